/*
 * Reads LaTeX source into a tree of MathNode by recursive descent, with one cursor that the
 * reading methods share and move forward. row() gathers items until the token its caller waits
 * for, atom() reads one item and looks command names up in the tables, and argument() reads what a
 * command or script applies to. Groups, fences and matrix cells call row() again with another
 * stop. Trouble does not end the parse: fail() keeps the first error, and a part that cannot be
 * read usually becomes an Error node with its source text.
 */
#include "math_parser.h"

#include <QHash>

namespace math {
namespace {

using namespace Qt::StringLiterals;

// glyph points at a zero-terminated UTF-16 literal, which lives as long as the program, so the
// table can hold the bare pointer. The kind decides both slant and spacing in the layout.
struct Symbol
{
    const char16_t *glyph;
    Kind kind;
};

// Keyed by the command name without its backslash; the single-character keys serve escapes such as
// \{ and \%. The table is built on the first call and shared afterwards. atom() consults it before
// the other symbol tables, so a name entered here wins over the same name there.
const QHash<QString, Symbol> &symbols()
{
    static const QHash<QString, Symbol> table{
        // Greek: small letters are variables, capitals upright.
        {u"alpha"_s, {u"α", Kind::Letter}},      {u"beta"_s, {u"β", Kind::Letter}},     {u"gamma"_s, {u"γ", Kind::Letter}},
        {u"delta"_s, {u"δ", Kind::Letter}},      {u"epsilon"_s, {u"ϵ", Kind::Letter}},  {u"varepsilon"_s, {u"ε", Kind::Letter}},
        {u"zeta"_s, {u"ζ", Kind::Letter}},       {u"eta"_s, {u"η", Kind::Letter}},      {u"theta"_s, {u"θ", Kind::Letter}},
        {u"vartheta"_s, {u"ϑ", Kind::Letter}},   {u"iota"_s, {u"ι", Kind::Letter}},     {u"kappa"_s, {u"κ", Kind::Letter}},
        {u"lambda"_s, {u"λ", Kind::Letter}},     {u"mu"_s, {u"μ", Kind::Letter}},       {u"nu"_s, {u"ν", Kind::Letter}},
        {u"xi"_s, {u"ξ", Kind::Letter}},         {u"pi"_s, {u"π", Kind::Letter}},       {u"varpi"_s, {u"ϖ", Kind::Letter}},
        {u"rho"_s, {u"ρ", Kind::Letter}},        {u"varrho"_s, {u"ϱ", Kind::Letter}},   {u"sigma"_s, {u"σ", Kind::Letter}},
        {u"varsigma"_s, {u"ς", Kind::Letter}},   {u"tau"_s, {u"τ", Kind::Letter}},      {u"upsilon"_s, {u"υ", Kind::Letter}},
        {u"phi"_s, {u"ϕ", Kind::Letter}},        {u"varphi"_s, {u"φ", Kind::Letter}},   {u"chi"_s, {u"χ", Kind::Letter}},
        {u"psi"_s, {u"ψ", Kind::Letter}},        {u"omega"_s, {u"ω", Kind::Letter}},    {u"Gamma"_s, {u"Γ", Kind::Ordinary}},
        {u"Delta"_s, {u"Δ", Kind::Ordinary}},    {u"Theta"_s, {u"Θ", Kind::Ordinary}},  {u"Lambda"_s, {u"Λ", Kind::Ordinary}},
        {u"Xi"_s, {u"Ξ", Kind::Ordinary}},       {u"Pi"_s, {u"Π", Kind::Ordinary}},     {u"Sigma"_s, {u"Σ", Kind::Ordinary}},
        {u"Upsilon"_s, {u"Υ", Kind::Ordinary}},  {u"Phi"_s, {u"Φ", Kind::Ordinary}},    {u"Psi"_s, {u"Ψ", Kind::Ordinary}},
        {u"Omega"_s, {u"Ω", Kind::Ordinary}},
        // Ordinary symbols.
        {u"infty"_s, {u"∞", Kind::Ordinary}},    {u"partial"_s, {u"∂", Kind::Ordinary}}, {u"nabla"_s, {u"∇", Kind::Ordinary}},
        {u"hbar"_s, {u"ℏ", Kind::Ordinary}},     {u"ell"_s, {u"ℓ", Kind::Ordinary}},    {u"emptyset"_s, {u"∅", Kind::Ordinary}},
        {u"forall"_s, {u"∀", Kind::Ordinary}},   {u"exists"_s, {u"∃", Kind::Ordinary}}, {u"neg"_s, {u"¬", Kind::Ordinary}},
        {u"ldots"_s, {u"…", Kind::Ordinary}},    {u"cdots"_s, {u"⋯", Kind::Ordinary}},  {u"vdots"_s, {u"⋮", Kind::Ordinary}},
        {u"ddots"_s, {u"⋱", Kind::Ordinary}},    {u"dots"_s, {u"…", Kind::Ordinary}},   {u"prime"_s, {u"′", Kind::Ordinary}},
        {u"angle"_s, {u"∠", Kind::Ordinary}},    {u"degree"_s, {u"°", Kind::Ordinary}}, {u"Re"_s, {u"ℜ", Kind::Ordinary}},
        {u"Im"_s, {u"ℑ", Kind::Ordinary}},       {u"aleph"_s, {u"ℵ", Kind::Ordinary}},
        {u"square"_s, {u"□", Kind::Ordinary}},
        // Binary operators.
        {u"pm"_s, {u"±", Kind::Binary}},         {u"mp"_s, {u"∓", Kind::Binary}},       {u"times"_s, {u"×", Kind::Binary}},
        {u"div"_s, {u"÷", Kind::Binary}},        {u"cdot"_s, {u"·", Kind::Binary}},     {u"ast"_s, {u"∗", Kind::Binary}},
        {u"circ"_s, {u"∘", Kind::Binary}},       {u"bullet"_s, {u"•", Kind::Binary}},   {u"cup"_s, {u"∪", Kind::Binary}},
        {u"cap"_s, {u"∩", Kind::Binary}},        {u"wedge"_s, {u"∧", Kind::Binary}},    {u"vee"_s, {u"∨", Kind::Binary}},
        {u"oplus"_s, {u"⊕", Kind::Binary}},      {u"otimes"_s, {u"⊗", Kind::Binary}},   {u"setminus"_s, {u"∖", Kind::Binary}},
        // Relations and arrows.
        {u"leq"_s, {u"≤", Kind::Relation}},      {u"le"_s, {u"≤", Kind::Relation}},     {u"geq"_s, {u"≥", Kind::Relation}},
        {u"ge"_s, {u"≥", Kind::Relation}},       {u"neq"_s, {u"≠", Kind::Relation}},    {u"ne"_s, {u"≠", Kind::Relation}},
        {u"approx"_s, {u"≈", Kind::Relation}},   {u"equiv"_s, {u"≡", Kind::Relation}},  {u"sim"_s, {u"∼", Kind::Relation}},
        {u"simeq"_s, {u"≃", Kind::Relation}},    {u"cong"_s, {u"≅", Kind::Relation}},   {u"propto"_s, {u"∝", Kind::Relation}},
        {u"ll"_s, {u"≪", Kind::Relation}},       {u"gg"_s, {u"≫", Kind::Relation}},     {u"in"_s, {u"∈", Kind::Relation}},
        {u"notin"_s, {u"∉", Kind::Relation}},    {u"ni"_s, {u"∋", Kind::Relation}},     {u"subset"_s, {u"⊂", Kind::Relation}},
        {u"supset"_s, {u"⊃", Kind::Relation}},   {u"subseteq"_s, {u"⊆", Kind::Relation}}, {u"supseteq"_s, {u"⊇", Kind::Relation}},
        {u"perp"_s, {u"⊥", Kind::Relation}},     {u"parallel"_s, {u"∥", Kind::Relation}}, {u"mid"_s, {u"∣", Kind::Relation}},
        {u"to"_s, {u"→", Kind::Relation}},       {u"rightarrow"_s, {u"→", Kind::Relation}}, {u"leftarrow"_s, {u"←", Kind::Relation}},
        {u"gets"_s, {u"←", Kind::Relation}},     {u"leftrightarrow"_s, {u"↔", Kind::Relation}}, {u"Rightarrow"_s, {u"⇒", Kind::Relation}},
        {u"Leftarrow"_s, {u"⇐", Kind::Relation}}, {u"Leftrightarrow"_s, {u"⇔", Kind::Relation}}, {u"implies"_s, {u"⟹", Kind::Relation}},
        {u"iff"_s, {u"⟺", Kind::Relation}},     {u"mapsto"_s, {u"↦", Kind::Relation}}, {u"uparrow"_s, {u"↑", Kind::Relation}},
        {u"downarrow"_s, {u"↓", Kind::Relation}},
        // Delimiters written as commands.
        {u"{"_s, {u"{", Kind::Open}},            {u"}"_s, {u"}", Kind::Close}},         {u"langle"_s, {u"⟨", Kind::Open}},
        {u"rangle"_s, {u"⟩", Kind::Close}},      {u"lfloor"_s, {u"⌊", Kind::Open}},     {u"rfloor"_s, {u"⌋", Kind::Close}},
        {u"lceil"_s, {u"⌈", Kind::Open}},        {u"rceil"_s, {u"⌉", Kind::Close}},     {u"|"_s, {u"‖", Kind::Ordinary}},
        {u"vert"_s, {u"|", Kind::Ordinary}},     {u"Vert"_s, {u"‖", Kind::Ordinary}},
        // Characters TeX reserves.
        {u"%"_s, {u"%", Kind::Ordinary}},        {u"&"_s, {u"&", Kind::Ordinary}},      {u"#"_s, {u"#", Kind::Ordinary}},
        {u"$"_s, {u"$", Kind::Ordinary}},        {u"_"_s, {u"_", Kind::Ordinary}},
    };
    return table;
}

const QHash<QString, QString> &bigOperators()
{
    static const QHash<QString, QString> table{{u"sum"_s, u"∑"_s},    {u"prod"_s, u"∏"_s},     {u"coprod"_s, u"∐"_s},
                                               {u"int"_s, u"∫"_s},    {u"iint"_s, u"∬"_s},     {u"iiint"_s, u"∭"_s},
                                               {u"oint"_s, u"∮"_s},   {u"bigcup"_s, u"⋃"_s},   {u"bigcap"_s, u"⋂"_s},
                                               {u"bigoplus"_s, u"⨁"_s}, {u"bigotimes"_s, u"⨂"_s}, {u"bigvee"_s, u"⋁"_s},
                                               {u"bigwedge"_s, u"⋀"_s}};
    return table;
}

// Matches int, iint, iiint and oint by their ending. A new big operator whose name ends in "int"
// would also be treated as an integral, with its scripts at the side.
bool isIntegral(const QString &name) { return name.endsWith(QLatin1String("int")); }

// Names set upright as they are spelled, with scripts at the side in every style. Names that take
// their scripts above and below in display style belong in limitNames().
const QStringList &functionNames()
{
    static const QStringList names{u"sin"_s,  u"cos"_s,  u"tan"_s,  u"cot"_s,    u"sec"_s,    u"csc"_s,    u"arcsin"_s,
                                   u"arccos"_s, u"arctan"_s, u"sinh"_s, u"cosh"_s, u"tanh"_s, u"coth"_s, u"log"_s,
                                   u"ln"_s,   u"lg"_s,   u"exp"_s,  u"det"_s,    u"dim"_s,    u"ker"_s,    u"deg"_s,
                                   u"arg"_s,  u"hom"_s,  u"Pr"_s,   u"gcd"_s};
    return names;
}

const QStringList &limitNames()
{
    static const QStringList names{u"lim"_s, u"limsup"_s, u"liminf"_s, u"max"_s, u"min"_s, u"sup"_s, u"inf"_s, u"argmax"_s, u"argmin"_s};
    return names;
}

// Widths in em, mostly in eighteenths. The key " " stands for a backslash followed by a space, and
// the negative width of \! pulls the neighbours together: at 18 px it takes back 3 px.
const QHash<QString, double> &spaces()
{
    static const QHash<QString, double> table{{u","_s, 3 / 18.0}, {u":"_s, 4 / 18.0}, {u">"_s, 4 / 18.0}, {u";"_s, 5 / 18.0},
                                              {u"!"_s, -3 / 18.0}, {u" "_s, 6 / 18.0}, {u"quad"_s, 1.0}, {u"qquad"_s, 2.0},
                                              {u"thinspace"_s, 3 / 18.0}, {u"enspace"_s, 0.5}};
    return table;
}

// The name itself becomes the text of the accent node, and the layout picks the mark's height and
// position by comparing that text. A new name here gets the default height of 0.2 em, above the
// base.
const QStringList &accents()
{
    static const QStringList names{u"vec"_s, u"hat"_s, u"widehat"_s, u"bar"_s, u"overline"_s, u"underline"_s, u"dot"_s,
                                   u"ddot"_s, u"tilde"_s, u"widetilde"_s, u"overrightarrow"_s};
    return names;
}

// Commands that change only the look of what follows; we keep the default look.
const QStringList &ignored()
{
    // Only the command is dropped, not what follows it: in \big( the bracket is still read as a
    // plain opening bracket, and in \sum\limits_a the subscript still finds the sum as the last
    // item.
    static const QStringList names{u"displaystyle"_s, u"textstyle"_s, u"scriptstyle"_s, u"limits"_s, u"nolimits"_s,
                                   u"left."_s, u"middle"_s, u"big"_s, u"Big"_s, u"bigg"_s, u"Bigg"_s, u"bigl"_s,
                                   u"bigr"_s, u"Bigl"_s, u"Bigr"_s};
    return names;
}

// Letters outside the table pass through unchanged, so "RA" becomes "ℝA".
QString doubleStruck(const QString &text)
{
    static const QHash<QChar, QChar> letters{{u'R', u'ℝ'}, {u'N', u'ℕ'}, {u'Z', u'ℤ'}, {u'Q', u'ℚ'}, {u'C', u'ℂ'}, {u'P', u'ℙ'}, {u'H', u'ℍ'}};
    QString out;
    for (QChar c : text)
        out += letters.value(c, c);
    return out;
}

MathNode leaf(Kind kind, const QString &text)
{
    MathNode node;
    node.kind = kind;
    node.text = text;
    return node;
}

// Reads one source from front to back. It keeps only a reference to the string, so the source has
// to outlive the parser.
class Parser
{
public:
    explicit Parser(const QString &source) : m_src(source) {}

    // With Stop::End nothing but the end of the source ends the row, because a stray closing brace
    // is reported and skipped. The whole source is therefore consumed.
    ParsedFormula run()
    {
        ParsedFormula out;
        out.root = row(Stop::End);
        out.error = m_error;
        return out;
    }

private:
    // What ends a row besides the end of the source: nothing more, a closing brace, the end of a
    // matrix cell, or \right. row() leaves the ending token unread, so the caller must check which
    // one it met and step over it.
    enum class Stop { End, Brace, Cell, Right };

    // Keeps the first error, since later ones are often mere consequences of it, such as a missing
    // \right after a missing brace.
    void fail(MathError::Code code, const QString &detail = {})
    {
        if (!m_error)
            m_error = {code, detail};
    }
    bool atEnd() const { return m_pos >= m_src.size(); }
    // Returns a null character at the end, which equals none of the characters the callers compare
    // with, so they can test peek() without asking atEnd() first.
    QChar peek() const { return atEnd() ? QChar() : m_src[m_pos]; }
    void skipSpaces()
    {
        while (!atEnd() && m_src[m_pos].isSpace())
            ++m_pos;
    }
    bool startsWith(QLatin1StringView text) const { return QStringView(m_src).mid(m_pos).startsWith(text); }
    // A command at the position that is exactly `name` (not a longer one).
    bool atCommand(QLatin1StringView name) const
    {
        if (!startsWith(QLatin1String("\\")) || !QStringView(m_src).mid(m_pos + 1).startsWith(name))
            return false;
        // The next character must not be a letter, or \rightarrow inside \left( … \right) would
        // pass for \right and close the fence too early.
        const qsizetype after = m_pos + 1 + name.size();
        return after >= m_src.size() || !m_src[after].isLetter();
    }

    // Expects the cursor on the backslash and leaves it just after the name. A name is a run of
    // letters or one single other character: \alpha2 gives "alpha" and leaves the 2, \{ gives "{".
    // The result is empty when the backslash is the last character.
    QString commandName()
    {
        ++m_pos; // the backslash
        if (atEnd())
            return {};
        const qsizetype start = m_pos;
        if (!m_src[m_pos].isLetter())
            return QString(m_src[m_pos++]);
        while (!atEnd() && m_src[m_pos].isLetter())
            ++m_pos;
        return m_src.mid(start, m_pos - start);
    }

    // Each pass either stops at an ending token or moves the cursor on by at least one character,
    // which is what makes the loop finish. Any new branch has to keep to that.
    MathNode row(Stop stop)
    {
        MathNode out;
        for (;;) {
            skipSpaces();
            if (atEnd())
                break;
            const QChar c = peek();
            if (c == u'}') {
                if (stop == Stop::Brace)
                    break;
                fail(MathError::UnexpectedBrace);
                ++m_pos;
                continue;
            }
            // These three count only in a cell's own row. Inside braces or a fence within the cell
            // another stop applies, so an & there does not start a new cell.
            if (stop == Stop::Cell && (c == u'&' || startsWith(QLatin1String("\\\\")) || atCommand(QLatin1String("end"))))
                break;
            if (stop == Stop::Right && atCommand(QLatin1String("right")))
                break;
            if (c == u'^' || c == u'_') {
                ++m_pos;
                attachScript(out, c == u'^');
                continue;
            }
            if (c == u'\'') {
                ++m_pos;
                out.items.append(leaf(Kind::Ordinary, QStringLiteral("′")));
                continue;
            }
            // Nothing comes back for input that is read but has nothing to show, such as
            // \displaystyle or a stray &; the cursor has moved all the same.
            if (std::optional<MathNode> node = atom())
                out.items.append(std::move(*node));
        }
        return out;
    }

    // Gives the last item a script. x_1^2 makes one Scripts node: the subscript wraps x, and the
    // superscript then fills the free place in it. With a second superscript, as in x^1^2, the
    // place is taken, so the whole node becomes the base of a new one. A script with nothing
    // before it gets an empty base.
    void attachScript(MathNode &list, bool sup)
    {
        if (list.items.isEmpty() || list.items.last().kind != Kind::Scripts
            || (sup ? list.items.last().hasSup : list.items.last().hasSub)) {
            MathNode scripts;
            scripts.kind = Kind::Scripts;
            scripts.items = {list.items.isEmpty() ? MathNode() : list.items.takeLast(), MathNode(), MathNode()};
            list.items.append(scripts);
        }
        // Parsing the argument builds nodes of its own and does not touch list, so this reference
        // stays valid across the call.
        MathNode &scripts = list.items.last();
        std::optional<MathNode> argument = this->argument();
        if (!argument) {
            // The wrapper stays in the list with its flag unset, so the layout shows the base with
            // no script on that side.
            fail(MathError::MissingArgument, sup ? QStringLiteral("^") : QStringLiteral("_"));
            return;
        }
        (sup ? scripts.hasSup : scripts.hasSub) = true;
        scripts.items[sup ? 2 : 1] = std::move(*argument);
    }

    // One argument: a group, a command, or a single character.
    std::optional<MathNode> argument()
    {
        skipSpaces();
        // The closing brace or & is left unread because it belongs to the enclosing row, which
        // needs it to end its group or cell.
        if (atEnd() || peek() == u'}' || peek() == u'&')
            return std::nullopt;
        if (peek() == u'{')
            return group();
        if (peek() == u'\\')
            return atom();
        // Takes exactly one character and, unlike atom(), does not gather a number: \frac12 is one
        // half, and x^10 raises only the 1.
        const QChar c = m_src[m_pos++];
        return character(c);
    }

    // Expects the cursor on the opening brace. The inner row ends only at its closing brace or at
    // the end of the source, so anything but a brace afterwards means the source ran out.
    std::optional<MathNode> group()
    {
        ++m_pos; // {
        MathNode content = row(Stop::Brace);
        if (peek() != u'}') {
            fail(MathError::MissingBrace);
            return std::nullopt;
        }
        ++m_pos;
        return content;
    }

    // The raw text of a braced argument (for \text and \begin).
    std::optional<QString> rawGroup()
    {
        skipSpaces();
        if (peek() != u'{')
            return std::nullopt;
        // Counts braces so that inner pairs stay in the text: {a{b}c} gives a{b}c. If no brace
        // opens here only spaces have been skipped; if the group never closes the cursor ends up
        // at the end of the source.
        int depth = 0;
        const qsizetype start = m_pos + 1;
        for (; !atEnd(); ++m_pos) {
            if (m_src[m_pos] == u'{')
                ++depth;
            else if (m_src[m_pos] == u'}' && --depth == 0) {
                ++m_pos;
                return m_src.mid(start, m_pos - 1 - start);
            }
        }
        return std::nullopt;
    }

    // Classes a character typed directly. The kind drives the spacing later, so + gets room as a
    // binary sign and = as a relation. The hyphen and the asterisk are replaced by the true minus
    // and the centred operator star; anything not listed is ordinary and gets no gap of its own.
    MathNode character(QChar c)
    {
        if (c.isLetter())
            return leaf(Kind::Letter, QString(c));
        if (c.isDigit())
            return leaf(Kind::Number, QString(c));
        switch (c.unicode()) {
        case u'+': return leaf(Kind::Binary, QStringLiteral("+"));
        case u'-': return leaf(Kind::Binary, QStringLiteral("−"));
        case u'*': return leaf(Kind::Binary, QStringLiteral("∗"));
        case u'=': case u'<': case u'>': return leaf(Kind::Relation, QString(c));
        case u':': return leaf(Kind::Relation, QString(c));
        case u',': case u';': return leaf(Kind::Punct, QString(c));
        case u'(': case u'[': return leaf(Kind::Open, QString(c));
        case u')': case u']': return leaf(Kind::Close, QString(c));
        default: return leaf(Kind::Ordinary, QString(c));
        }
    }

    // An error node holding the source from `start` to here, shown as it was typed.
    MathNode faulty(qsizetype start) const
    {
        // Takes everything up to the cursor, so callers must first move past all the text that is
        // to be shown as faulty.
        return leaf(Kind::Error, m_src.mid(start, m_pos - start));
    }

    // Reads one item from the cursor. An empty result means the input was consumed but adds
    // nothing to the row, not that reading failed; failures come back as Error nodes and are
    // recorded with fail().
    std::optional<MathNode> atom()
    {
        const qsizetype start = m_pos;
        const QChar c = peek();
        if (c == u'{') {
            std::optional<MathNode> content = group();
            if (!content)
                return faulty(start);
            return content;
        }
        // Reached only where & does not separate cells, since a cell's row stops before it; it is
        // then dropped.
        if (c == u'&') {
            ++m_pos;
            return std::nullopt;
        }
        if (c != u'\\') {
            ++m_pos;
            // A point belongs to the number only if a digit follows: 3.14 is one node, while "3."
            // gives 3 and then a separate full stop, as at the end of a sentence.
            if (c.isDigit()) {
                // A number with its decimal point reads as one.
                while (!atEnd() && (peek().isDigit() || (peek() == u'.' && m_pos + 1 < m_src.size() && m_src[m_pos + 1].isDigit())))
                    ++m_pos;
                return leaf(Kind::Number, m_src.mid(start, m_pos - start));
            }
            return character(c);
        }
        const QString name = commandName();
        if (name.isEmpty()) {
            fail(MathError::UnknownCommand, QStringLiteral("\\"));
            return faulty(start);
        }
        if (name == QLatin1String("\\")) // a line break outside a matrix
            return std::nullopt;
        if (ignored().contains(name))
            return std::nullopt;
        if (const auto it = symbols().constFind(name); it != symbols().constEnd())
            return leaf(it->kind, QString::fromUtf16(it->glyph));
        if (const auto it = spaces().constFind(name); it != spaces().constEnd()) {
            MathNode space = leaf(Kind::Space, {});
            space.space = *it;
            return space;
        }
        if (const auto it = bigOperators().constFind(name); it != bigOperators().constEnd()) {
            MathNode op = leaf(Kind::BigOp, *it);
            // The layout reads this flag twice over: for scripts above and below in display style,
            // and to tell integrals from the other operators when scaling and shifting.
            op.limits = !isIntegral(name);
            return op;
        }
        if (functionNames().contains(name) || limitNames().contains(name)) {
            MathNode function = leaf(Kind::Function, name == QLatin1String("limsup") ? QStringLiteral("lim sup")
                                                     : name == QLatin1String("liminf") ? QStringLiteral("lim inf")
                                                                                       : name);
            function.limits = limitNames().contains(name);
            return function;
        }
        if (name == QLatin1String("frac") || name == QLatin1String("dfrac") || name == QLatin1String("tfrac")
            || name == QLatin1String("cfrac") || name == QLatin1String("binom")) {
            std::optional<MathNode> num = argument();
            // The second argument is read only if the first was found, so the faulty text ends
            // where the first gap was noticed.
            std::optional<MathNode> den = num ? argument() : std::nullopt;
            if (!num || !den) {
                fail(MathError::MissingArgument, QLatin1Char('\\') + name);
                return faulty(start);
            }
            MathNode fraction = leaf(Kind::Fraction, name);
            fraction.items = {std::move(*num), std::move(*den)};
            if (name != QLatin1String("binom"))
                return fraction;
            fraction.text = QStringLiteral("binom");
            // The layout leaves out the bar for a fraction whose text is "binom". The parentheses
            // come from an ordinary fence around it, so they grow with the content like any other
            // pair.
            MathNode fenced = leaf(Kind::Fenced, {});
            fenced.open = QStringLiteral("(");
            fenced.close = QStringLiteral(")");
            fenced.items = {fraction};
            return fenced;
        }
        if (name == QLatin1String("sqrt")) {
            std::optional<MathNode> index;
            skipSpaces();
            if (peek() == u'[') {
                ++m_pos;
                const qsizetype close = m_src.indexOf(u']', m_pos);
                if (close < 0) {
                    fail(MathError::MissingBrace, QStringLiteral("]"));
                    // With no closing bracket there is no telling where the index ends, so the
                    // whole rest of the source goes into the error node.
                    m_pos = m_src.size();
                    return faulty(start);
                }
                // row() has no stop for a closing bracket, so the index is cut out and read by a
                // parser of its own. The temporary string lives until the end of this statement,
                // long enough for the reference that parser holds.
                index = Parser(m_src.mid(m_pos, close - m_pos)).run().root;
                m_pos = close + 1;
            }
            std::optional<MathNode> radicand = argument();
            if (!radicand) {
                fail(MathError::MissingArgument, QStringLiteral("\\sqrt"));
                return faulty(start);
            }
            MathNode root = leaf(Kind::Root, {});
            // The radicand comes first and the index, if there is one, second: \sqrt[3]{x} gives
            // {x, 3}. The layout tells the two cases apart by the number of items.
            root.items = {std::move(*radicand)};
            if (index)
                root.items.append(std::move(*index));
            return root;
        }
        if (accents().contains(name)) {
            std::optional<MathNode> base = argument();
            if (!base) {
                fail(MathError::MissingArgument, QLatin1Char('\\') + name);
                return faulty(start);
            }
            MathNode accent = leaf(Kind::Accent, name);
            accent.items = {std::move(*base)};
            return accent;
        }
        if (name == QLatin1String("text") || name == QLatin1String("textrm") || name == QLatin1String("mathrm")
            || name == QLatin1String("operatorname") || name == QLatin1String("mathbf") || name == QLatin1String("textbf")
            || name == QLatin1String("mathit") || name == QLatin1String("mathbb") || name == QLatin1String("mbox")) {
            const std::optional<QString> raw = rawGroup();
            if (!raw) {
                fail(MathError::MissingArgument, QLatin1Char('\\') + name);
                return faulty(start);
            }
            // Spaces are kept in text commands but dropped in the math ones, so \text{if x} shows
            // "if x" while \mathrm{d x} shows "dx".
            const bool keepSpaces = name.startsWith(QLatin1String("text")) || name == QLatin1String("mbox");
            QString shown = keepSpaces ? *raw : QString(*raw).remove(u' ');
            if (name == QLatin1String("mathbb"))
                shown = doubleStruck(shown);
            // The kind selects look and spacing: Letter is set italic, Function gets a thin gap
            // before an operand that follows, and Text is upright.
            MathNode text = leaf(name == QLatin1String("mathit") ? Kind::Letter
                                 : name == QLatin1String("operatorname") ? Kind::Function
                                                                         : Kind::Text,
                                 shown);
            text.bold = name == QLatin1String("mathbf") || name == QLatin1String("textbf");
            return text;
        }
        if (name == QLatin1String("left"))
            return fenced(start);
        if (name == QLatin1String("right")) {
            fail(MathError::MissingRight, QStringLiteral("\\left"));
            // Reads the delimiter only to move the cursor past it, so that the error node holds
            // \right) and not just \right.
            delimiter();
            return faulty(start);
        }
        if (name == QLatin1String("begin"))
            return environment(start);
        // Only the command itself becomes faulty. Its arguments are read as ordinary input
        // afterwards, so \foo{x} shows \foo as an error and then a normal x.
        fail(MathError::UnknownCommand, QLatin1Char('\\') + name);
        return faulty(start);
    }

    // The delimiter after \left or \right: a character, or a command naming one.
    std::optional<QString> delimiter()
    {
        skipSpaces();
        if (atEnd())
            return std::nullopt;
        if (peek() != u'\\')
            return QString(m_src[m_pos++]);
        const QString name = commandName();
        // Braces are returned as plain characters and \| as the double bar; other commands give
        // the glyph from the symbol table, so \langle yields ⟨. A command missing from the table
        // yields nothing, though its name has been consumed.
        if (name == QLatin1String("{") || name == QLatin1String("}") || name == QLatin1String("|"))
            return name == QLatin1String("|") ? QStringLiteral("‖") : name;
        if (const auto it = symbols().constFind(name); it != symbols().constEnd())
            return QString::fromUtf16(it->glyph);
        return std::nullopt;
    }

    std::optional<MathNode> fenced(qsizetype start)
    {
        const std::optional<QString> open = delimiter();
        if (!open) {
            fail(MathError::MissingArgument, QStringLiteral("\\left"));
            return faulty(start);
        }
        MathNode content = row(Stop::Right);
        // Inner \left … \right pairs were consumed whole by nested calls, so a \right found here
        // belongs to this \left. If it is absent, the row ran to the end of the source.
        if (!atCommand(QLatin1String("right"))) {
            fail(MathError::MissingRight, QStringLiteral("\\left"));
            return faulty(start);
        }
        commandName();
        const std::optional<QString> close = delimiter();
        MathNode node = leaf(Kind::Fenced, {});
        // A full stop means an invisible delimiter and is stored as an empty string, for which the
        // layout leaves a narrow blank. A missing closing delimiter is treated the same way.
        node.open = *open == QLatin1String(".") ? QString() : *open;
        node.close = !close || *close == QLatin1String(".") ? QString() : *close;
        node.items = {std::move(content)};
        return node;
    }

    std::optional<MathNode> environment(qsizetype start)
    {
        const std::optional<QString> env = rawGroup();
        if (!env) {
            fail(MathError::MissingArgument, QStringLiteral("\\begin"));
            return faulty(start);
        }
        if (*env == QLatin1String("array"))
            rawGroup(); // column alignments: every column is centred
        MathNode matrix = leaf(Kind::Matrix, *env);
        // Starts with one empty row, so that rows.last() is valid before the first cell is read.
        QList<QList<MathNode>> rows(1);
        for (;;) {
            rows.last().append(row(Stop::Cell));
            if (atEnd()) {
                fail(MathError::MissingEnd, *env);
                return faulty(start);
            }
            if (peek() == u'&') {
                ++m_pos;
            } else if (atCommand(QLatin1String("end"))) {
                break;
            } else {
                // row(Stop::Cell) ends at the end of the source, at &, at \end or at a double
                // backslash. The first three are ruled out by now, so stepping over two characters
                // is right.
                m_pos += 2; // the "\\" between rows
                rows.append(QList<MathNode>());
            }
        }
        commandName();
        const std::optional<QString> closing = rawGroup();
        if (!closing || *closing != *env) {
            fail(MathError::MissingEnd, *env);
            return faulty(start);
        }
        // A "\\" before \end leaves an empty last row.
        if (rows.size() > 1 && rows.last().size() == 1 && rows.last().first().items.isEmpty())
            rows.removeLast();
        int columns = 1;
        for (const QList<MathNode> &cells : rows)
            columns = qMax(columns, int(cells.size()));
        QList<MathNode> cells;
        for (QList<MathNode> &line : rows) {
            // Short rows are padded with empty nodes because the layout finds a cell by row *
            // columns + column. Rows of 3 and 1 cells become 6 cells in 3 columns; without the
            // padding later cells would slide into the wrong row.
            line.resize(columns);
            cells.append(line);
        }
        matrix.items = cells;
        matrix.columns = columns;
        // Environments that bring their own fence. Other names come back as a bare matrix,
        // whatever the name is. cases has no closing side, and its name, kept as the matrix text,
        // makes the layout align its cells left.
        static const QHash<QString, std::pair<QString, QString>> fences{
            {u"pmatrix"_s, {u"("_s, u")"_s}}, {u"bmatrix"_s, {u"["_s, u"]"_s}}, {u"Bmatrix"_s, {u"{"_s, u"}"_s}},
            {u"vmatrix"_s, {u"|"_s, u"|"_s}}, {u"Vmatrix"_s, {u"‖"_s, u"‖"_s}}, {u"cases"_s, {u"{"_s, QString()}}};
        const auto fence = fences.constFind(*env);
        if (fence == fences.constEnd())
            return matrix;
        MathNode node = leaf(Kind::Fenced, {});
        node.open = fence->first;
        node.close = fence->second;
        node.items = {std::move(matrix)};
        return node;
    }

    const QString &m_src;
    qsizetype m_pos = 0;
    MathError m_error;
};

} // namespace

ParsedFormula parseLatex(const QString &source) { return Parser(source).run(); }

} // namespace math
