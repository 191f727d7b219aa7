/*
 * Edits merged blocks and frozen panes by handing editActiveSheet a lambda that changes the active
 * sheet, and returns the resulting workbook. Calls that would change no merge return wb before any
 * edit starts. Merges are keyed by top-left address, so an anchor test is a plain key lookup.
 */
#include "layout_ops.h"

#include "workbook_ops.h"

namespace sheets::ops {

Workbook merge(const Workbook &wb, const CellRange &range)
{
    if (range.minRow == range.maxRow && range.minCol == range.maxCol)
        return wb;
    return editActiveSheet(wb, [&](Sheet &sheet) {
        // Overlapping blocks go first, so the new block shares no cell with a readable old one. A
        // key that parses to no address counts as not overlapping and stays. erase returns the
        // next iterator, which keeps the loop valid.
        for (auto it = sheet.merges.begin(); it != sheet.merges.end();) {
            const std::optional<CellPos> top = parseAddress(it.key());
            const bool overlaps = top && top->row <= range.maxRow && top->row + it->rowSpan - 1 >= range.minRow
                                  && top->col <= range.maxCol && top->col + it->colSpan - 1 >= range.minCol;
            it = overlaps ? sheet.merges.erase(it) : std::next(it);
        }
        sheet.merges.insert(cellAddress(range.minRow, range.minCol),
                            MergeSpan{range.maxRow - range.minRow + 1, range.maxCol - range.minCol + 1, {}});
    });
}

bool isMergeAnchor(const Sheet &sheet, CellPos pos) { return sheet.merges.contains(cellAddress(pos)); }

Workbook unmerge(const Workbook &wb, CellPos pos)
{
    if (!isMergeAnchor(wb.active(), pos))
        return wb;
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.merges.remove(cellAddress(pos)); });
}

Workbook toggleFreezeRows(const Workbook &wb, int activeRow)
{
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.freezeRows = sheet.freezeRows > 0 ? 0 : activeRow; });
}

Workbook toggleFreezeColumns(const Workbook &wb, int activeCol)
{
    // Columns count from 0, so the index plus one is the number frozen: column 2 (C) freezes 3.
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.freezeCols = sheet.freezeCols > 0 ? 0 : activeCol + 1; });
}

} // namespace sheets::ops
