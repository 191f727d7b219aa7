#pragma once
// Merged blocks and frozen panes of the active sheet.
#include "workbook.h"

namespace sheets::ops {

// Needs more than one cell: blocks overlapping the range give way to one block over it.
// The covered cells keep their records, hidden.
Workbook merge(const Workbook &wb, const CellRange &range);
// Removes the block whose top-left cell is pos.
Workbook unmerge(const Workbook &wb, CellPos pos);
bool isMergeAnchor(const Sheet &sheet, CellPos pos);

// Rows 1..activeRow stay on screen, or none when rows are frozen already.
Workbook toggleFreezeRows(const Workbook &wb, int activeRow);
// Columns A..activeCol stay on screen, or none when columns are frozen already.
Workbook toggleFreezeColumns(const Workbook &wb, int activeCol);

} // namespace sheets::ops
