/*
 * Turns the text of a formula, without its leading "=", into a Formula: a flat list of nodes that
 * point to each other by index, beside lists of strings, references, ranges, call arguments and
 * sheet names. compileFormula has the text tokenized, sizes the lists and runs a recursive-descent
 * Parser over the tokens; a -1 from one of its levels refuses the formula and travels up to run.
 * The parser can also note which row numbers move, and readsAsMovedFormula compares another text
 * with those notes to tell whether the same compiled formula serves it with its rows shifted.
 */
#include "formula.h"

#include "formula_functions.h"
#include "sheet_address.h"

#include <algorithm>

namespace sheets {
namespace {

// Nesting of parentheses and calls a formula may use before it is refused; keeps the
// reader's native stack small whatever the text.
constexpr int kMaxNesting = 200;

// Index of the sheet in names, added when it is new; -1 when no sheet is written. Names are
// compared in upper case, so Data!A1+DATA!B2 keeps one entry and both cells get the same index.
int sheetIndex(QStringView sheet, QList<QString> &names)
{
    if (sheet.isEmpty())
        return -1;
    const QString upper = sheet.toString().toUpper();
    const qsizetype found = names.indexOf(upper);
    if (found >= 0)
        return int(found);
    names.append(upper);
    return int(names.size()) - 1;
}

// Column from the letters of a part and row from its digits (1 without digits); every
// other character is dropped. Values past the limits are held at the limits.
void rangeCorner(QStringView part, int &row, int &col)
{
    // Letters are base 26 digits from 1 to 26: "AB12" gives 1 * 26 + 2 = 28, which is column 27
    // counted from 0, and row 12. Holding both values at each step keeps long input from
    // overflowing.
    qint64 c = 0;
    qint64 r = 0;
    bool digits = false;
    for (const QChar ch : part) {
        const char16_t u = ch.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z'))
            c = std::min<qint64>(c * 26 + ((u | 0x20) - u'a' + 1), kMaxCols);
        else if (u >= u'0' && u <= u'9') {
            r = std::min<qint64>(r * 10 + (u - u'0'), kMaxRow);
            digits = true;
        }
    }
    // Rows count from 1, so a written row 0 is raised to 1.
    row = digits ? int(std::max<qint64>(r, 1)) : 1;
    col = int(std::max<qint64>(c - 1, 0));
}

// Reads the tokens once, from left to right. From loosest to tightest the levels are comparison,
// concat, addsub, muldiv, power, percent, unary and primary; primary goes back to comparison for
// parentheses and arguments. The tokens and the formula are held by reference and must outlive the
// parser.
class Parser
{
public:
    Parser(QStringView text, const std::vector<FormulaToken> &tokens, Formula &f, bool rowsMove)
        : m_text(text), m_tokens(tokens), m_f(f), m_rowsMove(rowsMove)
    {
    }

    bool run()
    {
        if (m_tokens.empty())
            return false;
        m_f.root = comparison();
        return m_f.root >= 0;
    }

private:
    const FormulaToken *peek() const { return m_pos < m_tokens.size() ? &m_tokens[m_pos] : nullptr; }
    bool peekOp(OpKind op) const
    {
        const FormulaToken *t = peek();
        return t && t->kind == TokenKind::Op && t->op == op;
    }

    // Nodes are named by index because push_back may move the list. Operands are added before the
    // node that uses them, so the root comes last.
    int add(FormulaNode node)
    {
        m_f.nodes.push_back(node);
        return int(m_f.nodes.size()) - 1;
    }
    int binary(OpKind op, int left, int right)
    {
        FormulaNode node;
        node.type = NodeType::Binary;
        node.op = op;
        node.a = left;
        node.b = right;
        return add(node);
    }

    // Chains from the left: 1<2<3 becomes (1<2)<3. A failed operand sets left to -1, which ends
    // the loop; the levels below do the same.
    int comparison()
    {
        int left = concat();
        while (left >= 0) {
            const FormulaToken *t = peek();
            if (!t || t->kind != TokenKind::Op)
                break;
            const OpKind op = t->op;
            if (op != OpKind::Equal && op != OpKind::NotEqual && op != OpKind::Less && op != OpKind::Greater
                && op != OpKind::LessEqual && op != OpKind::GreaterEqual)
                break;
            ++m_pos;
            const int right = concat();
            left = right < 0 ? -1 : binary(op, left, right);
        }
        return left;
    }

    int concat()
    {
        int left = addsub();
        while (left >= 0 && peekOp(OpKind::Concat)) {
            ++m_pos;
            const int right = addsub();
            left = right < 0 ? -1 : binary(OpKind::Concat, left, right);
        }
        return left;
    }

    int addsub()
    {
        int left = muldiv();
        while (left >= 0 && (peekOp(OpKind::Plus) || peekOp(OpKind::Minus))) {
            const OpKind op = m_tokens[m_pos++].op;
            const int right = muldiv();
            left = right < 0 ? -1 : binary(op, left, right);
        }
        return left;
    }

    int muldiv()
    {
        int left = power();
        while (left >= 0 && (peekOp(OpKind::Times) || peekOp(OpKind::Divide))) {
            const OpKind op = m_tokens[m_pos++].op;
            const int right = power();
            left = right < 0 ? -1 : binary(op, left, right);
        }
        return left;
    }

    // Right-associative, built without recursion: 2^3^2 is 2^(3^2).
    int power()
    {
        const int first = percent();
        if (first < 0 || !peekOp(OpKind::Power))
            return first; // the common case, without a list
        std::vector<int> operands{first};
        while (operands.back() >= 0 && peekOp(OpKind::Power)) {
            ++m_pos;
            operands.push_back(percent());
        }
        if (operands.back() < 0)
            return -1;
        // Folds from the right end: for 2^3^2 the operands are 2, 3, 2, so 3^2 is added first and
        // then becomes the exponent of the leading 2.
        int right = operands.back();
        for (auto it = operands.rbegin() + 1; it != operands.rend(); ++it)
            right = binary(OpKind::Power, *it, right);
        return right;
    }

    // Binds tighter than ^, so 2^50% raises 2 to the power 0.5.
    int percent()
    {
        const int operand = unary();
        if (operand >= 0 && peekOp(OpKind::Percent)) {
            ++m_pos;
            FormulaNode node;
            node.type = NodeType::Percent;
            node.a = operand;
            return add(node);
        }
        return operand;
    }

    // The sign binds tighter than ^, so -A1^2 squares the negated cell. A plus leaves no node
    // behind.
    int unary()
    {
        if (peekOp(OpKind::Minus)) {
            ++m_pos;
            const int operand = primary();
            if (operand < 0)
                return -1;
            FormulaNode node;
            node.type = NodeType::Neg;
            node.a = operand;
            return add(node);
        }
        if (peekOp(OpKind::Plus))
            ++m_pos;
        return primary();
    }

    // Consumes at least one token when it succeeds, which is what lets the argument loop in call
    // end. A token that cannot start an operand, such as a comma, gives -1.
    int primary()
    {
        const FormulaToken *t = peek();
        if (!t)
            return -1;
        FormulaNode node;
        switch (t->kind) {
        case TokenKind::Num:
            ++m_pos;
            node.type = NodeType::Num;
            node.number = t->number;
            return add(node);
        case TokenKind::Str:
            ++m_pos;
            node.type = NodeType::Str;
            // The size before the append is the index the literal gets, so these two lines must
            // stay in this order; references and ranges below work alike.
            node.a = int(m_f.strings.size());
            m_f.strings.append(t->span.in(m_text).toString());
            return add(node);
        case TokenKind::Bool:
            ++m_pos;
            node.type = NodeType::Bool;
            node.number = t->boolean ? 1 : 0;
            return add(node);
        case TokenKind::Ref:
            ++m_pos;
            node.type = NodeType::Ref;
            node.a = int(m_f.refs.size());
            m_f.refs.push_back(parseRefText(t->sheet.in(m_text), t->first.in(m_text), m_f.sheetNames));
            // A reference without a readable address stays in the list as invalid and has no row
            // to move.
            if (m_f.refs.back().valid)
                m_f.refs.back().rowMoves = noteMovingRow(t->first, m_f.refs.back().row);
            return add(node);
        case TokenKind::Range:
            ++m_pos;
            node.type = NodeType::Range;
            node.a = int(m_f.ranges.size());
            // The text of a named range is not part of the formula text, so its rows are not noted
            // as moving.
            m_f.ranges.push_back(t->namedRange ? parseRangeText(*t->namedRange, m_f.sheetNames) : tokenRange(*t));
            return add(node);
        case TokenKind::Func:
            return call(*t);
        case TokenKind::LParen: {
            if (++m_depth > kMaxNesting)
                return -1;
            ++m_pos;
            const int inner = comparison();
            if (inner >= 0 && peek() && peek()->kind == TokenKind::RParen)
                ++m_pos; // a missing ")" is tolerated
            // Lowered on success alone: a failure ends the whole parse, so the count left behind
            // no longer matters.
            --m_depth;
            return inner;
        }
        default:
            return -1;
        }
    }

    RangeTarget tokenRange(const FormulaToken &t)
    {
        RangeTarget r;
        r.sheet = sheetIndex(t.sheet.in(m_text), m_f.sheetNames);
        rangeCorner(t.first.in(m_text), r.row1, r.col1);
        rangeCorner(t.second.in(m_text), r.row2, r.col2);
        // The first corner must be noted before the second, because readsAsMovedFormula walks
        // movingRows in text order.
        r.row1Moves = noteMovingRow(t.first, r.row1);
        r.row2Moves = noteMovingRow(t.second, r.row2);
        return r;
    }

    // Notes the row of a cell written plainly ("B7", "$B7": letters, then a row without "$"
    // or leading zero) as one that moves; any other spelling stays as written when shared.
    bool noteMovingRow(const Span &part, int row)
    {
        if (!m_rowsMove || part.isEmpty())
            return false;
        const QStringView text = part.in(m_text);
        qsizetype i = text.startsWith(u'$') ? 1 : 0;
        const qsizetype lettersStart = i;
        while (i < text.size() && ((text[i] >= u'A' && text[i] <= u'Z') || (text[i] >= u'a' && text[i] <= u'z')))
            ++i;
        // "$B7" has its letter at 1 and its digit at 2. In "B$7" the letters stop at the second
        // "$" sign's place, index 1, and the digit loop below refuses it.
        const qsizetype letters = i - lettersStart, digits = text.size() - i;
        if (letters < 1 || letters > 3 || digits < 1 || digits > 7 || text[i] == u'0')
            return false;
        for (qsizetype k = i; k < text.size(); ++k)
            if (text[k] < u'0' || text[k] > u'9')
                return false;
        // The span covers the digits alone, in offsets of the whole text: B7 written at offset 4
        // notes 5 to 6 with row 7.
        m_f.movingRows.push_back(MovingRow{part.start + int(i), part.end, row});
        return true;
    }

    // Copies the argument nodes as one unbroken run into the formula's args, node.b being its
    // start and argCount its length. In SUM(1,MAX(2,3),4) MAX finishes first and takes places 0
    // and 1; SUM then takes 2 to 4.
    int call(const FormulaToken &t)
    {
        if (++m_depth > kMaxNesting)
            return -1;
        // The tokenizer makes a Func token just when "(" directly follows the name, so the second
        // skipped token is there.
        m_pos += 2; // the name and its "("
        // The arguments of nested calls stack up in one list; this call's are its tail.
        const size_t base = m_args.size();
        // SUM(,1) is refused, as a comma starts no expression, while SUM(1,) stops at the ")" with
        // one argument.
        while (const FormulaToken *next = peek()) {
            if (next->kind == TokenKind::RParen)
                break;
            const int arg = comparison();
            if (arg < 0)
                return -1;
            m_args.push_back(arg);
            if (peek() && peek()->kind == TokenKind::Comma)
                ++m_pos;
        }
        if (peek())
            ++m_pos; // the ")", when present
        --m_depth;
        FormulaNode node;
        node.type = NodeType::Call;
        // An unknown name does not refuse the formula: its negative id becomes a name error on
        // evaluation.
        node.a = functionId(t.span.in(m_text));
        node.b = int(m_f.args.size());
        node.argCount = int(m_args.size() - base);
        m_f.args.insert(m_f.args.end(), m_args.begin() + qsizetype(base), m_args.end());
        // Cuts the list back to what the enclosing call had gathered, so that its next argument
        // lands right behind.
        m_args.resize(base);
        return add(node);
    }

    QStringView m_text;
    const std::vector<FormulaToken> &m_tokens;
    Formula &m_f;
    bool m_rowsMove;
    size_t m_pos = 0;
    int m_depth = 0;
    std::vector<int> m_args;
};

} // namespace

RefTarget parseRefText(QStringView sheet, QStringView cell, QList<QString> &sheetNames)
{
    RefTarget r;
    r.sheet = sheetIndex(sheet, sheetNames);
    if (const std::optional<CellPos> pos = parseAddress(cell)) {
        r.valid = true;
        r.row = pos->row;
        r.col = pos->col;
    }
    return r;
}

// Splits at the first ":" and looks for "!" before it: "Data!A1:B2" gives the sheet Data and the
// corners A1 and B2. Without a ":" the text is one cell, kept with its validity and copied to both
// corners.
RangeTarget parseRangeText(QStringView text, QList<QString> &sheetNames)
{
    const qsizetype colon = text.indexOf(u':');
    const QStringView firstPart = colon < 0 ? text : text.first(colon);
    const qsizetype bang = firstPart.indexOf(u'!');
    const QStringView sheet = bang < 0 ? QStringView() : firstPart.first(bang);
    const QStringView firstCell = bang < 0 ? firstPart : firstPart.sliced(bang + 1);
    RangeTarget r;
    if (colon < 0) {
        r.single = true;
        r.cell = parseRefText(sheet, firstCell, sheetNames);
        r.sheet = r.cell.sheet;
        r.row1 = r.row2 = r.cell.row;
        r.col1 = r.col2 = r.cell.col;
        return r;
    }
    r.sheet = sheetIndex(sheet, sheetNames);
    rangeCorner(firstCell, r.row1, r.col1);
    rangeCorner(text.sliced(colon + 1), r.row2, r.col2);
    return r;
}

// Whether text is source with its moving rows raised by rows and nothing else changed. source must
// be the text the formula was compiled from, since the noted offsets point into it. For B7*2, rows
// 3 and text B10*2, "B" matches, 10 is 7 + 3 and "*2" matches, so the answer is true.
bool readsAsMovedFormula(const Formula &formula, QStringView source, QStringView text, int rows)
{
    qsizetype i = 0, j = 0;
    for (const MovingRow &moving : formula.movingRows) {
        const qsizetype same = moving.start - i;
        if (text.size() - j < same || source.sliced(i, same) != text.sliced(j, same))
            return false;
        j += same;
        qint64 row = 0;
        // Reads at most eight digits: enough to see that there are more than seven, too few to
        // overflow row.
        qsizetype k = j;
        for (; k < text.size() && k - j <= 7 && text[k] >= u'0' && text[k] <= u'9'; ++k)
            row = row * 10 + (text[k].unicode() - u'0');
        // noteMovingRow takes no row with a leading zero for a moving one, so such a spelling
        // cannot match here either.
        if (k == j || k - j > 7 || text[j] == u'0' || row != qint64(moving.row) + rows || row > kMaxRow)
            return false;
        i = moving.end;
        j = k;
    }
    return source.sliced(i) == text.sliced(j);
}

FormulaPtr compileFormula(QStringView text, const NamedRanges *names)
{
    // Kept per thread so that its storage is reused from call to call; tokenize clears it first.
    thread_local std::vector<FormulaToken> tokens;
    tokenize(text, names, tokens);
    auto f = std::make_shared<Formula>();
    f->nodes.reserve(tokens.size() + 1);
    // One allocation per list rather than its growth steps.
    size_t refs = 0, ranges = 0, calls = 0;
    for (const FormulaToken &t : tokens) {
        refs += t.kind == TokenKind::Ref;
        ranges += t.kind == TokenKind::Range;
        // SUM(1,2,3) counts one call and two commas, the room its three arguments need.
        calls += t.kind == TokenKind::Func || t.kind == TokenKind::Comma;
    }
    f->refs.reserve(refs);
    f->ranges.reserve(ranges);
    f->args.reserve(calls);
    // A named range may be spelt like a cell, so with names no row is taken for one.
    Parser parser(text, tokens, *f, !names || names->isEmpty());
    // A refused formula is still returned; ok and brokenRef tell the evaluation which error to
    // answer with.
    f->ok = parser.run();
    f->brokenRef = std::any_of(tokens.cbegin(), tokens.cend(), [](const FormulaToken &t) { return t.brokenRef; });
    return f;
}

} // namespace sheets
