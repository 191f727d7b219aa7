#pragma once
// Small workbooks written as address -> entry lists, and their values.
#include "suite/sheets/model/evaluation.h"
#include "suite/sheets/model/workbook.h"

#include <QDateTime>
#include <initializer_list>
#include <utility>

namespace sheets::testing {

using Entries = std::initializer_list<std::pair<const char *, const char *>>;

Sheet sheetOf(const QString &name, Entries entries);
Workbook workbookOf(Entries entries);
Workbook workbookOfSheets(std::initializer_list<Sheet> sheets);

// A fixed local time for TODAY and NOW: 14/12/2026 09:05:07.
EvalEnv fixedClock();

// The value of one cell of the first sheet, through a fresh pass.
CellValue valueOf(const Workbook &wb, const char *address);
// The value of an entry typed into the first sheet of wb.
CellValue evaluate(const QString &entry, const Workbook &wb = Workbook::createDefault());

CellValue number(double n);
CellValue text(const char *t);
CellValue boolean(bool b);

} // namespace sheets::testing

// Readable failures.
namespace sheets {
void PrintTo(const CellValue &value, std::ostream *os);
}
