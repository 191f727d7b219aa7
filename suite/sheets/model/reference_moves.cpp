/*
 * Shifts the references in formulas and range texts after rows or columns are inserted or deleted.
 * Both entry points go through rewrite, which tokenizes the text, asks StructureChange for the new
 * indexes and splices only the changed spans into a copy. Text between the replaced spans,
 * including spacing, is carried over as written. A negative count means deletion throughout, so
 * "minus count" is the number of deleted lines.
 */
#include "reference_moves.h"

#include "formula_tokenizer.h"
#include "sheet_address.h"

namespace sheets {
namespace {

// A reference of the grid's range; names such as TOTAL or REVENU are none.
std::optional<WrittenRef> readRef(QStringView text)
{
    std::optional<WrittenRef> ref = readWrittenRef(text, 7);
    if (ref && (ref->row < 1 || ref->row > kMaxRow))
        return std::nullopt;
    return ref;
}

const QString kRefError = QStringLiteral("#REF!");

// Rewrites the tokens of text (a formula without its "="), replacing spans in order.
QString rewrite(QStringView text, const StructureChange &change, bool ownSheetChanged, const QString &changedSheet)
{
    std::vector<FormulaToken> tokens;
    tokenize(text, nullptr, tokens);
    const bool rows = change.axis == StructureChange::Axis::Rows;
    // Returns a reference to the row or the column, so one code path serves both axes and
    // assigning through it updates what text() writes.
    auto coord = [rows](WrittenRef &p) -> int & { return rows ? p.row : p.col; };
    QString out;
    // End of the last replaced span in text. Replacements must come left to right, since each one
    // first copies the gap from here to its start.
    qsizetype copied = 0;
    auto replace = [&](const Span &span, const QString &with) {
        out += text.sliced(copied, span.start - copied);
        out += with;
        copied = span.end;
    };
    for (const FormulaToken &t : tokens) {
        if (t.kind != TokenKind::Ref && t.kind != TokenKind::Range)
            continue;
        // A reference without a sheet name belongs to the formula's own sheet; a named one is
        // compared with changedSheet in any case.
        const bool onChanged = t.sheet.isEmpty() ? ownSheetChanged
                                                 : t.sheet.in(text).compare(changedSheet, Qt::CaseInsensitive) == 0;
        if (!onChanged || t.first.isEmpty())
            continue;
        std::optional<WrittenRef> first = readRef(t.first.in(text));
        if (!first)
            continue;
        if (t.kind == TokenKind::Ref) {
            const std::optional<int> moved = change.move(coord(*first));
            if (!moved) {
                replace(t.span, kRefError);
            } else if (*moved != coord(*first)) {
                coord(*first) = *moved;
                // Only the address part is replaced, while a deleted target above replaces the
                // token's whole span.
                replace(t.first, first->text());
            }
            continue;
        }
        std::optional<WrittenRef> second = readRef(t.second.in(text));
        if (!second)
            continue;
        int &a = coord(*first);
        int &b = coord(*second);
        const std::optional<std::pair<int, int>> span = change.moveSpan(std::min(a, b), std::max(a, b));
        if (!span) {
            replace(t.span, kRefError);
            continue;
        }
        // A range may be written backwards, and its order is kept. Inserting one row at 5 turns
        // B9:B2 into B10:B2: moveSpan gets 2 and 9, returns 2 and 10, and the larger goes back to
        // the first corner.
        const bool ordered = a <= b;
        const int newA = ordered ? span->first : span->second;
        const int newB = ordered ? span->second : span->first;
        if (newA == a && newB == b)
            continue;
        a = newA;
        b = newB;
        replace(t.first, first->text());
        replace(t.second, second->text());
    }
    if (copied == 0)
        return text.toString();
    out += text.sliced(copied);
    return out;
}

} // namespace

std::optional<int> StructureChange::move(int index) const
{
    if (index < at)
        return index;
    if (count > 0)
        return index + count;
    // Deleting 2 rows at 3 gives at 3 and count -2: rows 3 and 4 are gone, and row 5 becomes 3.
    if (index < at - count)
        return std::nullopt;
    return index + count;
}

std::optional<std::pair<int, int>> StructureChange::moveSpan(int lo, int hi) const
{
    if (count > 0)
        return std::pair{*move(lo), *move(hi)};
    const int firstDeleted = at;
    const int lastDeleted = at - count - 1;
    // An end inside the deleted stretch shrinks to the nearest survivor. With rows 3 and 4
    // deleted, 2..6 becomes 2..4 and 4..6 becomes 3..4, while 3..4 gives 3..2, an empty span
    // reported as nullopt.
    const int newLo = lo < firstDeleted ? lo : lo > lastDeleted ? lo + count : firstDeleted;
    const int newHi = hi < firstDeleted ? hi : hi > lastDeleted ? hi + count : firstDeleted - 1;
    if (newHi < newLo)
        return std::nullopt;
    return std::pair{newLo, newHi};
}

QString moveReferences(const QString &raw, const StructureChange &change, bool ownSheetChanged,
                       const QString &changedSheet)
{
    if (!raw.startsWith(QLatin1Char('=')) || change.count == 0)
        return raw;
    const QString body = rewrite(QStringView(raw).sliced(1), change, ownSheetChanged, changedSheet);
    return body.size() == raw.size() - 1 && QStringView(raw).sliced(1) == body ? raw : QLatin1Char('=') + body;
}

QString moveRangeText(const QString &text, const StructureChange &change, bool ownSheetChanged,
                      const QString &changedSheet)
{
    const QString moved = rewrite(text, change, ownSheetChanged, changedSheet);
    // One lost reference makes the whole stored range "#REF!", dropping whatever else the text
    // held.
    return moved.contains(kRefError) ? kRefError : moved;
}

} // namespace sheets
