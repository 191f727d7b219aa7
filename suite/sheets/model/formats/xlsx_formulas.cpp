#include "xlsx_formulas.h"

#include "suite/sheets/model/cell_value.h"
#include "suite/sheets/model/formula_functions.h"

#include <QRegularExpression>
#include <vector>

namespace sheets::xlsx {
namespace {

QString operatorText(OpKind op)
{
    switch (op) {
    case OpKind::Concat: return QStringLiteral("&");
    case OpKind::Percent: return QStringLiteral("%");
    case OpKind::Plus: return QStringLiteral("+");
    case OpKind::Minus: return QStringLiteral("-");
    case OpKind::Times: return QStringLiteral("*");
    case OpKind::Divide: return QStringLiteral("/");
    case OpKind::Power: return QStringLiteral("^");
    case OpKind::Equal: return QStringLiteral("=");
    case OpKind::NotEqual: return QStringLiteral("<>");
    case OpKind::Less: return QStringLiteral("<");
    case OpKind::Greater: return QStringLiteral(">");
    case OpKind::LessEqual: return QStringLiteral("<=");
    case OpKind::GreaterEqual: return QStringLiteral(">=");
    }
    return {};
}

// The name other programs know for the suite's function, where they differ in meaning.
QString exportName(int id, QStringView written)
{
    const QLatin1StringView name = functionName(id);
    if (name.isEmpty())
        return written.toString().toUpper();
    // The suite's SUMPRODUCT adds every number, which is what SUM does elsewhere.
    if (name == QLatin1String("SUMPRODUCT"))
        return QStringLiteral("SUM");
    // A newer function: files name it with the prefix that marks those.
    if (name == QLatin1String("CONCAT"))
        return QStringLiteral("_xlfn.CONCAT");
    return name;
}

bool startsPrimary(TokenKind k)
{
    return k == TokenKind::Num || k == TokenKind::Str || k == TokenKind::Bool || k == TokenKind::Ref
           || k == TokenKind::Range || k == TokenKind::Func || k == TokenKind::LParen;
}

bool endsOperand(const FormulaToken &t)
{
    return t.kind == TokenKind::Num || t.kind == TokenKind::Str || t.kind == TokenKind::Bool || t.kind == TokenKind::Ref
           || t.kind == TokenKind::Range || t.kind == TokenKind::RParen || (t.kind == TokenKind::Op && t.op == OpKind::Percent);
}

struct Group
{
    bool call = false;
    QLatin1StringView function;
    int commas = 0;
    bool content = false;
};

void closeGroup(QString &out, Group group)
{
    // "SUM(1;2;)": the suite drops a separator just before ")".
    if (out.endsWith(u',') && group.call) {
        out.chop(1);
        --group.commas;
    }
    // The suite's VLOOKUP matches exactly; elsewhere three arguments mean a sorted search.
    if (group.function == QLatin1String("VLOOKUP") && group.content && group.commas == 2)
        out += QLatin1String(",FALSE");
    out += u')';
}

} // namespace

QString exportFormula(const QString &raw, const NamedRanges &names)
{
    const QStringView text = QStringView(raw).sliced(raw.startsWith(u'=') ? 1 : 0);
    // One list per thread, kept: a workbook is written formula after formula.
    thread_local std::vector<FormulaToken> tokens;
    tokenize(text, &names, tokens);
    QString out;
    out.reserve(text.size() + 16);
    std::vector<Group> groups;
    bool operand = false;
    bool callOpening = false;
    QLatin1StringView pendingFunction;
    for (const FormulaToken &t : tokens) {
        if (startsPrimary(t.kind) && operand) {
            // Arguments written side by side are separate arguments; anything else left
            // over after the formula is not read.
            if (groups.empty() || !groups.back().call)
                break;
            out += u',';
            ++groups.back().commas;
        }
        if (!groups.empty())
            groups.back().content = true;
        switch (t.kind) {
        case TokenKind::Num:
            out += numberToText(t.number);
            break;
        case TokenKind::Str:
            out += t.brokenRef ? QStringLiteral("#REF!") : u'"' + t.span.in(text).toString() + u'"';
            break;
        case TokenKind::Bool:
            out += t.boolean ? QLatin1String("TRUE") : QLatin1String("FALSE");
            break;
        case TokenKind::Ref:
            out += t.span.in(text).toString().toUpper();
            break;
        case TokenKind::Range:
            out += t.namedRange ? *t.namedRange : t.span.in(text).toString().toUpper();
            break;
        case TokenKind::Func: {
            const int id = functionId(t.span.in(text));
            out += exportName(id, t.span.in(text));
            pendingFunction = functionName(id);
            callOpening = true;
            operand = false;
            continue;
        }
        case TokenKind::LParen:
            groups.push_back({callOpening, callOpening ? pendingFunction : QLatin1StringView(), 0, false});
            out += u'(';
            break;
        case TokenKind::RParen:
            if (groups.empty())
                goto done;
            closeGroup(out, groups.back());
            groups.pop_back();
            break;
        case TokenKind::Comma:
            if (groups.empty() || !groups.back().call)
                goto done;
            out += u',';
            ++groups.back().commas;
            break;
        case TokenKind::Op:
            out += operatorText(t.op);
            break;
        }
        callOpening = false;
        operand = endsOperand(t);
    }
done:
    // A missing closing parenthesis is tolerated by the suite, not by other programs.
    while (!groups.empty()) {
        closeGroup(out, groups.back());
        groups.pop_back();
    }
    return out;
}

std::optional<QString> importFormula(QStringView text)
{
    QString s;
    if (!text.contains(u'\'')) {
        s = text.toString();
    } else {
        s.reserve(text.size());
        // Quoted sheet names are dropped when the name needs no quotes in the suite.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c == u'"') {
                const qsizetype end = text.indexOf(u'"', i + 1);
                if (end < 0)
                    return std::nullopt;
                s += text.sliced(i, end - i + 1);
                i = end;
            } else if (c == u'\'') {
                const qsizetype end = text.indexOf(u'\'', i + 1);
                if (end < 0 || end + 1 >= text.size() || text[end + 1] != u'!')
                    return std::nullopt;
                const QStringView name = text.sliced(i + 1, end - i - 1);
                static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
                if (!plain.match(name).hasMatch())
                    return std::nullopt;
                s += name;
                i = end;
            } else {
                s += c;
            }
        }
    }
    // Files name newer functions with a prefix ("_xlfn.CONCAT").
    if (s.contains(QLatin1String("_xl"))) {
        s.remove(QLatin1String("_xlfn."));
        s.remove(QLatin1String("_xlws."));
    }

    // One list per thread, kept: files hold formulas by the hundred thousand.
    thread_local std::vector<FormulaToken> tokens;
    tokenize(s, nullptr, tokens);
    // Between tokens, which come in the order of the text, only spaces: the tokenizer skips
    // what it cannot read, and a formula with such characters means something else here.
    auto onlySpaces = [&s](int from, int to) {
        for (int i = std::max(0, from); i < std::min(int(s.size()), to); ++i)
            if (!s[i].isSpace())
                return false;
        return true;
    };
    int covered = 0;
    for (size_t k = 0; k < tokens.size(); ++k) {
        const FormulaToken &t = tokens[k];
        int start = t.span.start, end = t.span.end;
        if (t.kind == TokenKind::Str && !t.brokenRef) {
            --start;
            ++end;
            // "a""b" is one text with a quote elsewhere, two texts here.
            if (k + 1 < tokens.size() && tokens[k + 1].kind == TokenKind::Str && tokens[k + 1].span.start == end + 1)
                return std::nullopt;
        }
        if (!onlySpaces(covered, start))
            return std::nullopt;
        covered = std::max(covered, end);
        if (t.kind == TokenKind::Func && functionId(t.span.in(s)) < 0)
            return std::nullopt;
        if (t.kind == TokenKind::Num && t.span.end < s.size() && s[t.span.end].isLetter())
            return std::nullopt; // an exponent such as 1E5
        if (t.kind == TokenKind::Range) {
            auto hasDigit = [](QStringView part) { return std::any_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); }); };
            auto hasLetter = [](QStringView part) { return std::any_of(part.begin(), part.end(), [](QChar c) { return c.isLetter(); }); };
            const QStringView a = t.first.in(s), b = t.second.in(s);
            if (!hasDigit(a) || !hasDigit(b) || !hasLetter(a) || !hasLetter(b))
                return std::nullopt; // whole columns or rows
        }
    }
    if (!onlySpaces(covered, int(s.size())))
        return std::nullopt;
    return u'=' + s;
}

std::optional<double> wholeNumber(const QString &raw)
{
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty() || looksLikeDate(trimmed))
        return std::nullopt;
    QString text = trimmed;
    if (const qsizetype comma = text.indexOf(u','); comma >= 0)
        text[comma] = u'.';
    static const QRegularExpression number(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace sheets::xlsx
