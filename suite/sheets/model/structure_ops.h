#pragma once
// Inserting and deleting rows and columns. Cells, sizes, merges, validations, rule and
// heat-map ranges move with their cells; every formula of the workbook that reads the
// changed sheet, and every named range, is rewritten so it keeps reading the same cells.
#include "reference_moves.h"
#include "workbook.h"

namespace sheets::ops {

Workbook changeStructure(const Workbook &wb, int sheetIndex, const StructureChange &change);

// The commands of the page: they act on the active sheet around one row or column.
inline Workbook insertRowAt(const Workbook &wb, int row) { return changeStructure(wb, wb.activeIndex(), StructureChange::insertRows(row)); }
inline Workbook deleteRow(const Workbook &wb, int row) { return changeStructure(wb, wb.activeIndex(), StructureChange::deleteRows(row)); }
inline Workbook insertColumnAt(const Workbook &wb, int col) { return changeStructure(wb, wb.activeIndex(), StructureChange::insertColumns(col)); }
inline Workbook deleteColumn(const Workbook &wb, int col) { return changeStructure(wb, wb.activeIndex(), StructureChange::deleteColumns(col)); }

} // namespace sheets::ops
