/*
 * Splits the text of a formula into tokens in one pass from left to right. Tokens hold spans into
 * the text rather than copies, so the same text must be at hand when they are read. Cells, ranges,
 * names and function names are told apart here by the character that follows the name; whether a
 * cell address is valid is left to later steps. No input is refused: what starts no token is
 * skipped, and the parser judges the order of the tokens.
 */
#include "formula_tokenizer.h"

#include "cell_value.h"

namespace sheets {
namespace {

bool isAsciiLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
// Letters beyond ASCII count as well, so a sheet may be called Données.
bool isLetter(QChar c) { return isAsciiLetter(c.unicode()) || (c.unicode() > 127 && c.isLetter()); }
// ASCII digits alone, unlike QChar::isDigit, because values are computed by subtracting u'0'.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }
bool isNameChar(QChar c) { return isLetter(c) || isDigit(c) || c == u'$' || c == u'_' || c == u'.'; }
// Narrower than isNameChar: a cell after "!" or ":" ends at a "_" or ".".
bool isCellChar(QChar c) { return isLetter(c) || isDigit(c) || c == u'$'; }

// The sizes are compared first, which settles most names without a case-insensitive comparison.
bool equalsUpper(QStringView name, QLatin1StringView word)
{
    return name.size() == word.size() && name.compare(word, Qt::CaseInsensitive) == 0;
}

// The value of a number token: whole numbers of up to 15 digits directly (exactly), the
// rest by the leading-number rule.
double numberValue(QStringView digits)
{
    const bool negative = digits.startsWith(u'-');
    const QStringView body = negative ? digits.sliced(1) : digits;
    // Fifteen digits stay below 2^53, so the conversion to double is exact, and the sum cannot
    // overflow. A "." clears plain and leaves the number to leadingNumber.
    if (body.size() <= 15) {
        qint64 whole = 0;
        bool plain = !body.isEmpty();
        for (const QChar c : body) {
            if (!isDigit(c)) {
                plain = false;
                break;
            }
            whole = whole * 10 + (c.unicode() - u'0');
        }
        if (plain)
            return negative ? -double(whole) : double(whole);
    }
    return leadingNumber(digits).value_or(0);
}

} // namespace

// Clears out before filling it. A token for a named range points into names, so names must stay
// unchanged while the tokens are in use.
void tokenize(QStringView text, const NamedRanges *names, std::vector<FormulaToken> &out)
{
    out.clear();
    const int n = int(text.size());
    int i = 0;
    // True where an operand is expected, at the start or after an operator, "(" or a comma. It
    // makes the minus in 3*-2 part of the number, while in A1-2 it stays an operator.
    auto unaryPosition = [&out] {
        if (out.empty())
            return true;
        const TokenKind k = out.back().kind;
        return k == TokenKind::Op || k == TokenKind::LParen || k == TokenKind::Comma;
    };
    auto scan = [&](int from, auto pred) {
        int j = from;
        while (j < n && pred(text[j]))
            ++j;
        return j;
    };
    while (i < n) {
        const QChar c = text[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        FormulaToken t;
        if (c == u'"') {
            int j = i + 1;
            while (j < n && text[j] != u'"')
                ++j;
            t.kind = TokenKind::Str;
            t.span = {i + 1, j};
            out.push_back(t);
            // Steps over the closing quote; a literal without one runs to the end of the text.
            i = j < n ? j + 1 : j;
            continue;
        }
        if (c == u'#' && text.sliced(i).startsWith(QLatin1String("#REF!"), Qt::CaseInsensitive)) {
            // Takes the place of an operand so that parsing can go on; the brokenRef flag is what
            // later makes the whole formula a reference error.
            t.kind = TokenKind::Str;
            t.span = {i, i + 5};
            t.brokenRef = true;
            out.push_back(t);
            i += 5;
            continue;
        }
        if (isDigit(c) || (c == u'-' && i + 1 < n && isDigit(text[i + 1]) && unaryPosition())) {
            const int j = scan(i + 1, [](QChar x) { return isDigit(x) || x == u'.'; });
            t.kind = TokenKind::Num;
            t.span = {i, j};
            t.number = numberValue(text.sliced(i, j - i));
            out.push_back(t);
            i = j;
            continue;
        }
        if (isLetter(c) || c == u'$') {
            const int nameEnd = scan(i + 1, isNameChar);
            // Data!A1:B2 gives the sheet Data, first A1 and second B2. The "!" is tested before
            // the ":" because it comes right after the sheet name.
            if (nameEnd < n && text[nameEnd] == u'!') {
                const int cellEnd = scan(nameEnd + 1, isCellChar);
                t.sheet = {i, nameEnd};
                t.first = {nameEnd + 1, cellEnd};
                int end = cellEnd;
                if (cellEnd < n && text[cellEnd] == u':') {
                    end = scan(cellEnd + 1, isCellChar);
                    t.second = {cellEnd + 1, end};
                    t.kind = TokenKind::Range;
                } else {
                    t.kind = TokenKind::Ref;
                }
                t.span = {i, end};
                out.push_back(t);
                i = end;
                continue;
            }
            if (nameEnd < n && text[nameEnd] == u':') {
                const int end = scan(nameEnd + 1, isCellChar);
                t.kind = TokenKind::Range;
                // "$" signs stay inside the spans, so later steps can tell absolute parts.
                t.first = {i, nameEnd};
                t.second = {nameEnd + 1, end};
                t.span = {i, end};
                out.push_back(t);
                i = end;
                continue;
            }
            const QStringView name = text.sliced(i, nameEnd - i);
            t.span = {i, nameEnd};
            if (equalsUpper(name, QLatin1String("TRUE")) || equalsUpper(name, QLatin1String("VRAI"))) {
                t.kind = TokenKind::Bool;
                t.boolean = true;
            } else if (equalsUpper(name, QLatin1String("FALSE")) || equalsUpper(name, QLatin1String("FAUX"))) {
                t.kind = TokenKind::Bool;
            } else if (nameEnd < n && text[nameEnd] == u'(') {
                // The "(" must follow without a space and gets a token of its own; the parser
                // skips both together.
                t.kind = TokenKind::Func;
            } else {
                t.kind = TokenKind::Ref;
                // A name that matches nothing else is taken for a cell, and the parser finds out
                // whether it is one.
                t.first = t.span;
                if (names && !names->isEmpty()) {
                    // The name is looked up in upper case, so the keys must be in upper case to be
                    // found.
                    const auto found = names->constFind(name.toString().toUpper());
                    if (found != names->cend()) {
                        t.kind = TokenKind::Range;
                        t.namedRange = &found.value();
                    }
                }
            }
            out.push_back(t);
            i = nameEnd;
            continue;
        }
        t.span = {i, i + 1};
        switch (c.unicode()) {
        case u'(':
            t.kind = TokenKind::LParen;
            break;
        case u')':
            t.kind = TokenKind::RParen;
            break;
        case u',':
        case u';':
            t.kind = TokenKind::Comma;
            break;
        case u'&': t.op = OpKind::Concat; break;
        case u'%': t.op = OpKind::Percent; break;
        case u'+': t.op = OpKind::Plus; break;
        case u'-': t.op = OpKind::Minus; break;
        case u'*': t.op = OpKind::Times; break;
        case u'/': t.op = OpKind::Divide; break;
        case u'^': t.op = OpKind::Power; break;
        case u'=': t.op = OpKind::Equal; break;
        case u'<':
        case u'>': {
            const bool less = c == u'<';
            // At the end of the text this is a null character, which matches neither test below.
            const QChar next = i + 1 < n ? text[i + 1] : QChar();
            if (next == u'=') {
                t.op = less ? OpKind::LessEqual : OpKind::GreaterEqual;
                t.span.end = i + 2;
            } else if (less && next == u'>') {
                t.op = OpKind::NotEqual;
                t.span.end = i + 2;
            } else {
                t.op = less ? OpKind::Less : OpKind::Greater;
            }
            break;
        }
        default:
            ++i; // a character that starts nothing
            // Goes on with the outer loop, past the push_back below, so that no token is added for
            // it.
            continue;
        }
        out.push_back(t);
        i = t.span.end;
    }
}

} // namespace sheets
