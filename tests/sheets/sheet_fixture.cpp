/*
 * Builds small workbooks in memory and evaluates cells or typed entries in them for the tests.
 * Entries become cells, cells a sheet, and sheets a workbook; valueOf and evaluate then open a new
 * pass over its first sheet with a fixed clock, so date results do not depend on the day of the
 * run.
 */
#include "sheet_fixture.h"

#include <ostream>

namespace sheets::testing {

Sheet sheetOf(const QString &name, Entries entries)
{
    Sheet sheet = Sheet::create(name);
    // Only the raw entry is set, with no format. Addresses must be valid, since the position is
    // used unchecked.
    for (const auto &[address, raw] : entries) {
        const std::optional<CellPos> pos = parseAddress(QString::fromLatin1(address));
        auto cell = std::make_shared<Cell>();
        cell->raw = QString::fromUtf8(raw);
        sheet.cells.set(pos->row, pos->col, cell);
    }
    return sheet;
}

Workbook workbookOf(Entries entries)
{
    return workbookOfSheets({sheetOf(QStringLiteral("Feuil1"), entries)});
}

Workbook workbookOfSheets(std::initializer_list<Sheet> sheets)
{
    Workbook wb;
    for (const Sheet &sheet : sheets)
        wb.sheets.append(std::make_shared<const Sheet>(sheet));
    return wb;
}

EvalEnv fixedClock()
{
    return EvalEnv{[] { return QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7)); }};
}

CellValue valueOf(const Workbook &wb, const char *address)
{
    Evaluation pass(wb, 0, nullptr, fixedClock());
    const CellPos pos = *parseAddress(QString::fromLatin1(address));
    return pass.value(pos.row, pos.col);
}

CellValue evaluate(const QString &entry, const Workbook &wb)
{
    Evaluation pass(wb, 0, nullptr, fixedClock());
    return pass.evaluateEntry(entry);
}

CellValue number(double n) { return CellValue::fromNumber(n); }
CellValue text(const char *t) { return CellValue::fromText(QString::fromUtf8(t)); }
CellValue boolean(bool b) { return CellValue::fromBool(b); }

} // namespace sheets::testing

namespace sheets {
// Must stay in the namespace of CellValue, where GoogleTest finds it by argument-dependent lookup.
// Naming the type tells the number 5 from the text "5".
void PrintTo(const CellValue &value, std::ostream *os)
{
    switch (value.type) {
    case CellValue::Type::Number:
        *os << "number " << numberToText(value.number).toStdString();
        break;
    case CellValue::Type::Boolean:
        *os << (value.boolean ? "true" : "false");
        break;
    case CellValue::Type::Text:
        *os << "text \"" << value.text.toStdString() << '"';
        break;
    }
}
} // namespace sheets
