/*
 * Searches the raw entries of a sheet and rewrites the ones that match. The search, the single
 * replacement and the bulk replacement share one matching test, so they agree on what a hit is.
 * The bulk replacement takes a list of positions, as the search returns, and tests each cell again
 * before touching it, so a listed cell whose entry no longer matches stays as it is.
 */
#include "find_replace.h"

#include "workbook_ops.h"

#include <algorithm>

namespace sheets {
namespace {

Qt::CaseSensitivity sensitivity(const FindQuery &query)
{
    return query.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
}

bool matches(const QString &raw, const FindQuery &query)
{
    // Without this an empty query would match a blank entry, since every string contains the empty
    // one.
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
        // The call bounds the rows; columns are bounded only here.
        if (col < kGridCols && matches(cell->raw, query))
            out.push_back(CellPos{row, col});
    });
    return out;
}

int firstMatchFrom(const std::vector<CellPos> &matches, CellPos from)
{
    for (size_t i = 0; i < matches.size(); ++i) {
        const CellPos &m = matches[i];
        if (m.row > from.row || (m.row == from.row && m.col >= from.col))
            return int(i);
    }
    // Wraps round to the first match. The result is also 0 for an empty list, so callers check for
    // that before indexing.
    return 0;
}

QString replaceEntry(const QString &raw, const FindQuery &query, const QString &replacement)
{
    if (!matches(raw, query))
        return raw;
    if (query.wholeCell)
        return replacement;
    // QString::replace works in place, hence the copy. Inserted text is not searched again: "a" to
    // "aa" turns "banana" into "baanaanaa".
    QString out = raw;
    return out.replace(query.text, replacement, sensitivity(query));
}

Workbook ops::replaceMatches(const Workbook &wb, const std::vector<CellPos> &cells, const FindQuery &query,
                             const QString &replacement)
{
    // A few cells are set one by one, so the undo snapshot keeps sharing every other block.
    if (cells.size() <= 64)
        return editActiveSheet(wb, [&](Sheet &sheet) {
            for (const CellPos &pos : cells) {
                const CellPtr old = sheet.cells.get(pos.row, pos.col);
                if (!old || !matches(old->raw, query))
                    continue;
                const QString text = replaceEntry(old->raw, query, replacement);
                // The record is copied before its entry changes, because the workbook passed in
                // still holds the old one.
                auto cell = text.isEmpty() ? nullptr : std::make_shared<Cell>(*old);
                if (cell)
                    cell->raw = text;
                sheet.cells.set(pos.row, pos.col, std::move(cell));
            }
        });
    std::vector<quint64> chosen;
    chosen.reserve(cells.size());
    for (const CellPos &pos : cells)
        chosen.push_back(cellKey(pos.row, pos.col));
    // binary_search below needs sorted keys; a position listed twice does no harm.
    std::sort(chosen.begin(), chosen.end());
    // Many are rebuilt in one go: setting each one copies a block each time.
    std::vector<CellMap::Entry> entries;
    entries.reserve(size_t(wb.active().cells.size()));
    wb.active().cells.forEach([&](int row, int col, const CellPtr &cell) {
        const quint64 key = cellKey(row, col);
        if (!std::binary_search(chosen.begin(), chosen.end(), key) || !matches(cell->raw, query)) {
            // Untouched cells keep their existing pointer, so their records are shared and not
            // copied.
            entries.emplace_back(key, cell);
            return;
        }
        const QString text = replaceEntry(cell->raw, query, replacement);
        // An entry that ends up empty leaves no record in the rebuilt map.
        if (text.isEmpty())
            return;
        auto edited = std::make_shared<Cell>(*cell);
        edited->raw = text;
        entries.emplace_back(key, std::move(edited));
    });
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.cells = CellMap::fromEntries(std::move(entries)); });
}

} // namespace sheets
