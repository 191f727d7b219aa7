#pragma once
// Fill down and right, and the fill handle: a series continued from the selection, or
// its cells repeated with their formulas shifted by the distance they travel.
#include "workbook.h"

#include <QStringList>

namespace sheets {
class Evaluation;
}

namespace sheets::ops {

// A copy of a record whose formula moved by rows and columns, as filling moves it.
CellPtr shifted(const CellPtr &source, int rows, int cols);

// Each cell of the range (active sheet) takes the record above it, shifted one row;
// nothing when the range starts in row 1.
Workbook fillDown(const Workbook &wb, const CellRange &range);
// The same with the left neighbour; nothing when the range starts in column A.
Workbook fillRight(const Workbook &wb, const CellRange &range);

// The block the fill handle covers when released over a cell: the source grown towards
// it (down or up first, else right or left); the source itself when the cell lies inside.
CellRange fillTarget(const CellRange &source, CellPos release);

// Dragging the fill handle of source (active sheet) to release. values: the source's
// values as texts in reading order (empty as ""), as the grid shows them evaluated.
Workbook fillFromHandle(const Workbook &wb, const CellRange &source, CellPos release, const QStringList &values);
// The values fillFromHandle needs, read through an evaluation of wb's active sheet.
QStringList sourceValues(Evaluation &evaluation, const CellRange &source);

} // namespace sheets::ops
