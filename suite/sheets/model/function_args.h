#pragma once
// Conversions of function arguments that must stay defined whatever the number: counts,
// positions and digits arrive as doubles that may be NaN, infinite, negative or huge.
#include <QDate>
#include <QString>
#include <cmath>
#include <optional>

namespace sheets {

// The whole part of n, held inside [lo, hi]; nullopt for NaN.
inline std::optional<qint64> wholeNumber(double n, qint64 lo, qint64 hi)
{
    if (std::isnan(n))
        return std::nullopt;
    const double t = std::trunc(n);
    if (t <= double(lo))
        return lo;
    if (t >= double(hi))
        return hi;
    return qint64(t);
}

// A text or a number read as a date: the shapes dd/mm/yyyy, dd-mm-yyyy, mm/yyyy and
// yyyy-mm-dd (optionally followed by a time), or a day count with 1 = 1900-01-01 that
// keeps the usual 29/02/1900 of spreadsheets.
struct DateParts
{
    int year = 1900;
    int month = 1;
    int day = 1;
    qint64 serial = 1;
};
struct CellValue;
std::optional<DateParts> dateOf(const CellValue &value);
DateParts dateFromSerial(qint64 serial);
qint64 serialFromDate(const QDate &date);

} // namespace sheets
