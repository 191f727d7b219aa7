/*
 * Works out the block of rows to sort, turns each key value into a collation key, sorts a list of
 * row indices by those keys and rebuilds the cell map with every row's cells at their new place.
 * The workbook comes back as it was when there is no level, no row or no change of order. Of the
 * sheet, only the cells are replaced.
 */
#include "sort_rows.h"

#include "evaluation.h"
#include "fill_ops.h"
#include "workbook_ops.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>

namespace sheets::ops {

Workbook sortRows(const Workbook &wb, Evaluation &evaluation, const std::vector<SortLevel> &levels)
{
    if (levels.empty())
        return wb;
    const Sheet &sheet = wb.active();
    int lastRow = 0;
    // The raw entry decides, not the value: a formula that gives an empty text still belongs to
    // the block.
    while (lastRow < kGridRows) {
        const CellPtr cell = sheet.cells.get(lastRow + 1, levels.front().column);
        if (!cell || cell->raw.isEmpty())
            break;
        ++lastRow;
    }
    if (lastRow == 0)
        return wb;

    const size_t rowCount = size_t(lastRow);
    // One flat list, row after row: with 2 levels, the second key of the third row is at 2 * 2 + 1
    // = 5.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(rowCount * levels.size());
    QCollator collator(QLocale(QLocale::French, QLocale::France));
    collator.setNumericMode(true);
    for (int row = 1; row <= lastRow; ++row)
        for (const SortLevel &level : levels)
            keys.push_back(collator.sortKey(toText(evaluation.value(row, level.column))));

    std::vector<int> order(rowCount);
    for (size_t i = 0; i < rowCount; ++i)
        order[i] = int(i);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t l = 0; l < levels.size(); ++l) {
            const int c = keys[size_t(a) * levels.size() + l].compare(keys[size_t(b) * levels.size() + l]);
            if (c != 0)
                return levels[l].descending ? c > 0 : c < 0;
        }
        return false;
    });
    if (std::is_sorted(order.begin(), order.end()))
        return wb;

    // Rebuilt in one go: setting 13,000 records one by one copies a block each time.
    std::vector<int> destination(rowCount);
    // Inverts order, which lists old rows by new place: order {2, 0, 1} gives destination {2, 3,
    // 1}, so old row 3 goes to row 1.
    for (size_t i = 0; i < rowCount; ++i)
        destination[size_t(order[i])] = int(i) + 1;
    std::vector<CellMap::Entry> entries;
    entries.reserve(size_t(sheet.cells.size()));
    sheet.cells.forEach([&](int row, int col, const CellPtr &cell) {
        if (row > lastRow || col >= kGridCols) {
            entries.emplace_back(cellKey(row, col), cell);
            return;
        }
        const int to = destination[size_t(row - 1)];
        entries.emplace_back(cellKey(to, col), to == row ? cell : shifted(cell, to - row, 0));
    });
    return editActiveSheet(wb, [&](Sheet &edited) { edited.cells = CellMap::fromEntries(std::move(entries)); });
}

} // namespace sheets::ops
