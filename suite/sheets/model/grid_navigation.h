#pragma once
// Moving around the 500 x 26 grid: Ctrl+arrow jumps and merged blocks.
#include "sheet.h"

namespace sheets {

// From the neighbour in the direction, on while cells are empty, stopping at the first
// cell with text or at the grid's edge.
CellPos jumpFrom(const Sheet &sheet, CellPos from, int dRow, int dCol);

// The block a position belongs to: the merge covering it, or the cell alone.
CellRange mergeBlockAt(const Sheet &sheet, int row, int col);

} // namespace sheets
