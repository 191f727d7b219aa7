/*
 * Walks the grid cell by cell for jumps and resolves a position to its merged block, only reading
 * the sheet.
 */
#include "grid_navigation.h"

namespace sheets {

CellPos jumpFrom(const Sheet &sheet, CellPos from, int dRow, int dCol)
{
    CellPos pos = from;
    for (;;) {
        // The step is tested before pos takes it, so a downward jump from row 500 returns the
        // starting cell.
        const CellPos next{pos.row + dRow, pos.col + dCol};
        if (next.row < 1 || next.row > kGridRows || next.col < 0 || next.col >= kGridCols)
            return pos;
        pos = next;
        const CellPtr cell = sheet.cells.get(pos.row, pos.col);
        if (cell && !cell->raw.isEmpty())
            return pos;
    }
}

CellRange mergeBlockAt(const Sheet &sheet, int row, int col)
{
    QString key = cellAddress(row, col);
    // coveringMerge skips a block's top-left cell, so that cell's own key is tried first.
    if (!sheet.merges.contains(key)) {
        const std::optional<QString> covering = sheet.coveringMerge(row, col);
        if (!covering)
            return CellRange{row, row, col, col};
        key = *covering;
    }
    const std::optional<CellPos> top = parseAddress(key);
    if (!top)
        return CellRange{row, row, col, col};
    const MergeSpan span = sheet.merges.value(key);
    // Spans count the anchor itself: "B2" spanning 2 rows and 3 columns gives rows 2 to 3 and
    // columns 1 to 3.
    return CellRange{top->row, top->row + span.rowSpan - 1, top->col, top->col + span.colSpan - 1};
}

} // namespace sheets
