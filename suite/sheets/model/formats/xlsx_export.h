#pragma once
// A workbook as an XLSX file: every sheet in order with its cells (numbers, texts,
// booleans, formulas with the values the suite computes for them), column widths, row
// heights, merges, frozen panes and cell formats. Written whole or not at all; every sheet is
// evaluated and written out on a core of its own.
#include "suite/sheets/model/workbook.h"

#include <QString>
#include <QStringList>

namespace sheets::xlsx {

// The names the sheets get in the file: valid there (at most 31 characters, none of
// []:*?/\) and distinct without regard to case, so two sheets of one name both go out.
QStringList fileSheetNames(const Workbook &workbook);

bool writeWorkbook(const Workbook &workbook, const QString &path, QString *error = nullptr);

} // namespace sheets::xlsx
