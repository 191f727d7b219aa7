#pragma once
// The changes a workbook goes through. Each takes a workbook and returns the next one,
// sharing everything it does not touch; none of them has side effects.
#include "workbook.h"

#include <functional>

namespace sheets::ops {

// The workbook with sheet index replaced by edit(copy of it).
Workbook editSheet(const Workbook &wb, int index, const std::function<void(Sheet &)> &edit);
inline Workbook editActiveSheet(const Workbook &wb, const std::function<void(Sheet &)> &edit)
{
    return editSheet(wb, wb.activeIndex(), edit);
}

// "" removes the record; any other text becomes raw and the rest of the record stays.
Workbook setCellText(const Workbook &wb, int row, int col, const QString &text);
// Every cell of the block keeps its record and gets its format merged with the patch
// (a null in the patch removes that field).
Workbook setFormat(const Workbook &wb, const CellRange &range, const QJsonObject &patch);
Workbook clearRange(const Workbook &wb, const CellRange &range);
Workbook setCells(const Workbook &wb, int sheetIndex, const CellMap &cells);
Workbook setColumnWidth(const Workbook &wb, int col, int px);
Workbook setRowHeight(const Workbook &wb, int row, int px);
Workbook setNamedRanges(const Workbook &wb, const QMap<QString, QString> &names);

Workbook addSheet(const Workbook &wb);
Workbook selectSheet(const Workbook &wb, int index);
// Ignored when the trimmed name is empty or the index is out of the list.
Workbook renameSheet(const Workbook &wb, int index, const QString &name);
Workbook duplicateSheet(const Workbook &wb, int index);
// Refused (the same workbook) when only one sheet is left.
Workbook deleteSheet(const Workbook &wb, int index);

} // namespace sheets::ops
