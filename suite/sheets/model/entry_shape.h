#pragma once
// How a typed entry is stored: dates keep their text with a date format, "50%" becomes
// 0.5 as a percent, "1 234,50 €" becomes 1234.50 as currency.
#include "workbook.h"

#include <QString>
#include <optional>

namespace sheets {

struct EntryShape
{
    QString raw;
    QString numberFormat; // "date", "percent" or "currency"
    friend bool operator==(const EntryShape &, const EntryShape &) = default;
};

// Nothing for formulas and for text of no special shape.
std::optional<EntryShape> readEntryShape(const QString &text);

namespace ops {
// The entry typed into a cell of the active sheet, with its shape's number format laid
// over the cell's format; "" removes the record.
Workbook commitEntry(const Workbook &wb, int row, int col, const QString &text);
} // namespace ops

} // namespace sheets
