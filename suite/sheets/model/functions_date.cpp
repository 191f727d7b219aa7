/*
 * Reads dates from numbers and texts and computes the date functions on them. dateOf is the common
 * entry: numbers go through dateFromSerial and texts through dateFromText, and both give a
 * DateParts holding the calendar fields together with the serial. The functions then use the
 * fields for year, month and day, and the serial for weekdays and day differences. Both directions
 * of the serial conversion must agree on the extra day 60, or dates would not survive a round
 * trip.
 */
#include "function_args.h"
#include "formula_functions.h"

#include <QDate>

namespace sheets {
namespace {

// The day counts of spreadsheets: 1 is 1900-01-01 and 60 the 29/02/1900 that never was,
// so every later date lies one day further than a plain count from 1899-12-31.
constexpr qint64 kFakeLeapDay = 60;
constexpr qint64 kLastSerial = 2958465; // 9999-12-31

// Serial 59 counted from 1899-12-31 gives 28/02/1900; serial 61 counted from one day earlier gives
// 01/03/1900. Serial 60 itself is handled by dateFromSerial before this is called.
QDate epochFor(qint64 serial) { return serial > kFakeLeapDay ? QDate(1899, 12, 30) : QDate(1899, 12, 31); }

// ASCII digits only, since the parser subtracts '0' from the code to get the value.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

// Reads runs of digits separated by "/" or "-"; the rest of the text (a time) is allowed
// after a space or "T".
std::optional<DateParts> dateFromText(QStringView text)
{
    text = text.trimmed();
    qsizetype end = text.size();
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u' ' || text[i] == u'T') {
            // What follows the cut is dropped without being checked.
            end = i;
            break;
        }
    const QStringView date = text.first(end);
    int parts[3] = {0, 0, 0};
    int widths[3] = {0, 0, 0};
    int count = 0;
    QChar separator;
    for (qsizetype i = 0; i < date.size();) {
        // Stops a fourth run of digits before it would be written past the end of parts.
        if (count == 3)
            return std::nullopt;
        const qsizetype start = i;
        // Taking at most four digits keeps the value small; a fifth digit is then refused below
        // because it is no separator.
        while (i < date.size() && isDigit(date[i]) && i - start < 4)
            parts[count] = parts[count] * 10 + (date[i++].unicode() - u'0');
        widths[count] = int(i - start);
        if (widths[count] == 0)
            return std::nullopt;
        ++count;
        if (i < date.size()) {
            if (date[i] != u'/' && date[i] != u'-')
                return std::nullopt;
            // Both separators must be the same, so 01/02-2024 is refused.
            if (!separator.isNull() && date[i] != separator)
                return std::nullopt;
            separator = date[i];
            ++i;
            // A trailing separator, as in "01/02/", is no date.
            if (i == date.size())
                return std::nullopt;
        }
    }
    // The day stays 1 for the mm/yyyy shape.
    int y = 0, m = 0, d = 1;
    // The widths tell the shapes apart: 3/4/2024 is 3 April, while a leading run of four digits
    // means year first and needs "-".
    if (count == 3 && widths[0] <= 2 && widths[1] <= 2 && widths[2] == 4) {
        d = parts[0];
        m = parts[1];
        y = parts[2];
    } else if (count == 3 && widths[0] == 4 && widths[1] <= 2 && widths[2] <= 2 && separator == u'-') {
        y = parts[0];
        m = parts[1];
        d = parts[2];
    } else if (count == 2 && widths[0] <= 2 && widths[1] == 4) {
        m = parts[0];
        y = parts[1];
    } else {
        return std::nullopt;
    }
    // QDate refuses this day because 1900 was no leap year, so it is answered before the validity
    // check.
    if (y == 1900 && m == 2 && d == 29)
        return DateParts{1900, 2, 29, kFakeLeapDay};
    const QDate q(y, m, d);
    if (!q.isValid())
        return std::nullopt;
    return DateParts{y, m, d, serialFromDate(q)};
}

} // namespace

// Inverse of dateFromSerial: 28/02/1900 gives 59, and 01/03/1900, a plain count of 60, gives 61.
// Dates before 1900 give 0 or less.
qint64 serialFromDate(const QDate &date)
{
    const qint64 serial = QDate(1899, 12, 31).daysTo(date);
    return serial >= kFakeLeapDay ? serial + 1 : serial;
}

DateParts dateFromSerial(qint64 serial)
{
    if (serial == kFakeLeapDay)
        return DateParts{1900, 2, 29, serial};
    const QDate q = epochFor(serial).addDays(serial);
    return DateParts{q.year(), q.month(), q.day(), serial};
}

// A number's fraction is cut off, so 45292.75 is 01/01/2024. Numbers must lie from 1 up to the end
// of the last day; the finite check also keeps NaN, which passes both comparisons, away from the
// integer cast.
std::optional<DateParts> dateOf(const CellValue &value)
{
    if (value.isNumber()) {
        if (!std::isfinite(value.number) || value.number < 1 || value.number >= double(kLastSerial + 1))
            return std::nullopt;
        return dateFromSerial(qint64(value.number));
    }
    if (value.isText() && !value.text.isEmpty())
        return dateFromText(value.text);
    return std::nullopt;
}

namespace fn {
namespace {

CellValue num(double n) { return CellValue::fromNumber(n); }

std::optional<DateParts> dateArg(CallArgs &args, int i)
{
    args.require(i + 1);
    return dateOf(args.value(i));
}

QDate calendarDate(const DateParts &d)
{
    // The fake leap day counts as the day before 1 March for spans in months and years.
    return d.serial == kFakeLeapDay ? QDate(1900, 2, 28) : QDate(d.year, d.month, d.day);
}

} // namespace

CellValue today(CallArgs &args)
{
    // Written in a shape that dateFromText reads back, so the result can feed the other date
    // functions; the same holds for now, whose time is cut at the space.
    return CellValue::fromText(args.evaluation().now().date().toString(QStringLiteral("dd/MM/yyyy")));
}

CellValue now(CallArgs &args)
{
    return CellValue::fromText(args.evaluation().now().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")));
}

CellValue year(CallArgs &args)
{
    const std::optional<DateParts> d = dateArg(args, 0);
    return d ? num(d->year) : CellValue::error(errors::kValue);
}

CellValue month(CallArgs &args)
{
    const std::optional<DateParts> d = dateArg(args, 0);
    return d ? num(d->month) : CellValue::error(errors::kValue);
}

CellValue day(CallArgs &args)
{
    const std::optional<DateParts> d = dateArg(args, 0);
    return d ? num(d->day) : CellValue::error(errors::kValue);
}

CellValue weekday(CallArgs &args)
{
    const std::optional<DateParts> d = dateArg(args, 0);
    // Clamping to -1 and 100 keeps far-off types outside the accepted codes, so they still end in
    // the error below.
    const std::optional<qint64> type = args.has(1) ? wholeNumber(args.number(1), -1, 100) : 1;
    if (!d || !type)
        return CellValue::error(errors::kValue);
    // The second modulo is for texts dated before 1900, whose serials can be negative. Serial
    // 45292 gives 45298 % 7 = 1, a Monday.
    const int sunday0 = int(((d->serial + 6) % 7 + 7) % 7); // 0 = Sunday
    const int monday0 = (sunday0 + 6) % 7;                  // 0 = Monday
    switch (*type) {
    case 1:
    case 17:
        return num(sunday0 + 1);
    case 2:
    case 11:
        return num(monday0 + 1);
    case 3:
        return num(monday0);
    default:
        // For type 12 the week starts on Tuesday, so a Monday gives (0 - 1 + 7) % 7 + 1 = 7.
        if (*type >= 12 && *type <= 16) // weeks starting Tuesday .. Saturday
            return num((monday0 - int(*type - 11) + 7) % 7 + 1);
        return CellValue::error(errors::kValue);
    }
}

CellValue datedif(CallArgs &args)
{
    args.require(3);
    const std::optional<DateParts> start = dateOf(args.value(0));
    const std::optional<DateParts> end = dateOf(args.value(1));
    const QString unit = args.text(2).trimmed().toUpper();
    if (!start || !end || start->serial > end->serial)
        return CellValue::error(errors::kValue);
    // Days come from the serials, so 28/02/1900 to 01/03/1900 counts 61 - 59 = 2.
    if (unit == QLatin1String("D"))
        return num(double(end->serial - start->serial));
    const QDate a = calendarDate(*start);
    const QDate b = calendarDate(*end);
    int months = (b.year() - a.year()) * 12 + (b.month() - a.month());
    // A month counts only once its day is reached: 15/01/2024 to 14/03/2025 is 14 - 1 = 13 months,
    // hence 1 year.
    if (b.day() < a.day())
        --months;
    if (unit == QLatin1String("M"))
        return num(months);
    if (unit == QLatin1String("Y"))
        return num(months / 12);
    return CellValue::error(errors::kValue);
}

} // namespace fn
} // namespace sheets
