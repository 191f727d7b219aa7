/*
 * Works on the raw text of an entry by way of its tokens, without compiling or evaluating it.
 * referencedCells and shiftReferences cut off the "=" before tokenizing, so token spans are
 * offsets into the rest; nameSuggestions scans back from the end of the text instead. An entry
 * that does not start with "=" gives an empty list, or itself when shifting.
 */
#include "formula_text.h"

#include "formula.h"
#include "formula_functions.h"

namespace sheets {
namespace {

constexpr int kMaxSuggestions = 8;

void addRange(QList<CellPos> &out, const RangeTarget &range)
{
    if (range.single) {
        if (range.cell.valid)
            out.append({range.cell.row, range.cell.col});
        return;
    }
    // Rows count from 1 and columns from 0, hence the - 1 for columns alone. Without this cut a
    // range over the whole sheet would list cells far outside the grid.
    const int lastRow = std::min(range.maxRow(), kGridRows);
    const int lastCol = std::min(range.maxCol(), kGridCols - 1);
    for (int row = range.minRow(); row <= lastRow; ++row)
        for (int col = range.minCol(); col <= lastCol; ++col)
            out.append({row, col});
}

} // namespace

QList<CellPos> referencedCells(const QString &raw, const NamedRanges &names)
{
    QList<CellPos> out;
    if (!raw.startsWith(QLatin1Char('=')))
        return out;
    const QStringView text = QStringView(raw).sliced(1);
    std::vector<FormulaToken> tokens;
    tokenize(text, &names, tokens);
    QList<QString> sheetNames;
    for (const FormulaToken &t : tokens) {
        if (t.kind == TokenKind::Ref && t.sheet.isEmpty()) {
            if (const std::optional<CellPos> pos = parseAddress(t.first.in(text)))
                out.append(*pos);
        } else if (t.kind == TokenKind::Range && t.sheet.isEmpty()) {
            // A named range carries its sheet inside its own text, so whether it names one shows
            // after parsing, in the test below.
            const RangeTarget range = t.namedRange ? parseRangeText(*t.namedRange, sheetNames)
                                                   : parseRangeText(t.span.in(text), sheetNames);
            if (range.sheet < 0)
                addRange(out, range);
        }
    }
    return out;
}

QString shiftReferences(const QString &raw, int rows, int cols, const ShiftLimits &limits)
{
    if (!raw.startsWith(QLatin1Char('=')) || (rows == 0 && cols == 0))
        return raw;
    const QStringView text = QStringView(raw).sliced(1);
    std::vector<FormulaToken> tokens;
    tokenize(text, nullptr, tokens);
    QString out = QStringLiteral("=");
    qsizetype copied = 0;
    // Copies the untouched text since the last rewritten reference, then the moved one. A
    // reference left alone just returns, and its text goes out with the next copy. Spans must
    // therefore come in text order. One row and column on, A1+$B2 becomes B2+$B3.
    auto rewrite = [&](const Span &span) {
        if (span.isEmpty())
            return;
        const std::optional<WrittenRef> ref = readWrittenRef(span.in(text), limits.maxDigits);
        if (!ref)
            return;
        // Computed in 64 bits so that a large shift cannot wrap around before the limits are
        // tested.
        const qint64 col = ref->colAbsolute ? ref->col : qint64(ref->col) + cols;
        const qint64 row = ref->rowAbsolute ? ref->row : qint64(ref->row) + rows;
        if (col < 0 || col > limits.maxCol || row < 1 || row > limits.maxRow)
            return;
        out += text.sliced(copied, span.start - copied);
        if (ref->colAbsolute)
            out += QLatin1Char('$');
        out += columnLetters(int(col));
        if (ref->rowAbsolute)
            out += QLatin1Char('$');
        out += QString::number(row);
        copied = span.end;
    };
    for (const FormulaToken &t : tokens) {
        if (t.kind == TokenKind::Ref) {
            rewrite(t.first);
        } else if (t.kind == TokenKind::Range) {
            // The corners move independently: $A$1:A1 shifted one row down becomes $A$1:A2.
            rewrite(t.first);
            rewrite(t.second);
        }
    }
    out += text.sliced(copied);
    return out;
}

QList<NameSuggestion> nameSuggestions(const QString &text, const NamedRanges &names)
{
    QList<NameSuggestion> out;
    if (!text.startsWith(QLatin1Char('=')))
        return out;
    // The trailing name: a letter or "_", then letters, digits, "_" or ".".
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'.'; };
    qsizetype start = text.size();
    // Stops at 1 to leave out the "=".
    while (start > 1 && isNameChar(text[start - 1]))
        --start;
    // In "=2ab" the backward scan also takes the 2; this moves on to "ab". When no letter or "_"
    // follows, the name ends up empty.
    while (start < text.size() && !(text[start].isLetter() || text[start] == u'_'))
        ++start; // a name starts with a letter or "_"
    const QString name = text.sliced(start).toUpper();
    if (name.isEmpty() || std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isDigit(); }))
        return out;
    // Names are compared in upper case, and one already typed in full is not offered. Functions
    // come first, so named ranges get the places they leave.
    for (const QString &candidate : suggestedFunctionNames())
        if (out.size() < kMaxSuggestions && candidate.startsWith(name) && candidate != name)
            out.append({candidate, true});
    for (auto it = names.cbegin(); it != names.cend() && out.size() < kMaxSuggestions; ++it) {
        const QString candidate = it.key().toUpper();
        if (candidate.startsWith(name) && candidate != name)
            out.append({candidate, false});
    }
    return out;
}

} // namespace sheets
