/*
 * Searches the raw entries of a sheet and rewrites those that match. One matching test serves both
 * searching and replacing, so they agree on what counts as a hit. Positions come out in reading
 * order, which stepping to the next match depends on, and can then be passed on for replacement.
 */
#include "find_replace.h"

#include "workbook_ops.h"

namespace sheets {
namespace {

Qt::CaseSensitivity sensitivity(const FindQuery &query)
{
    return query.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool matches(const QString &raw, const FindQuery &query)
{
    if (raw.isEmpty())
        return false;
    if (query.wholeCell)
        return raw.compare(query.text, sensitivity(query)) == 0;
    return raw.contains(query.text, sensitivity(query));
}

} // namespace

std::vector<CellPos> findMatches(const Sheet &sheet, const FindQuery &query)
{
    std::vector<CellPos> out;
    if (query.text.isEmpty())
        return out;
    // Records past the grid cannot be shown or selected: they are left out.
    sheet.cells.forEachInRows(1, kGridRows, [&](int row, int col, const CellPtr &cell) {
        if (col < kGridCols && matches(cell->raw, query))
            out.push_back(CellPos{row, col});
    });
    return out;
}

// The search wraps: with matches at row 2 and row 5, starting from row 6 returns 0, the first one.
// An empty list also gives 0, so check the size before indexing.
int firstMatchFrom(const std::vector<CellPos> &matches, CellPos from)
{
    for (size_t i = 0; i < matches.size(); ++i) {
        const CellPos &m = matches[i];
        if (m.row > from.row || (m.row == from.row && m.col >= from.col))
            return int(i);
    }
    return 0;
}

QString replaceEntry(const QString &raw, const FindQuery &query, const QString &replacement)
{
    if (!matches(raw, query))
        return raw;
    if (query.wholeCell)
        return replacement;
    QString out = raw;
    // Inserted text is not searched again: replacing "a" by "ab" in "aa" gives "abab".
    return out.replace(query.text, replacement, sensitivity(query));
}

Workbook ops::replaceMatches(const Workbook &wb, const std::vector<CellPos> &cells, const FindQuery &query,
                             const QString &replacement)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        for (const CellPos &pos : cells) {
            const CellPtr old = sheet.cells.get(pos.row, pos.col);
            // The list may be older than the sheet, so cells since emptied or changed to no longer
            // match are skipped.
            if (!old || !matches(old->raw, query))
                continue;
            const QString text = replaceEntry(old->raw, query, replacement);
            if (text.isEmpty()) {
                sheet.cells.remove(pos.row, pos.col);
                continue;
            }
            // Stored records are shared between workbook versions, so the change goes into a copy,
            // which also keeps the record's other fields.
            auto cell = std::make_shared<Cell>(*old);
            cell->raw = text;
            sheet.cells.set(pos.row, pos.col, std::move(cell));
        }
    });
}

} // namespace sheets
