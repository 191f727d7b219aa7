/*
 * Implements the text functions: each reads its arguments as text or numbers, works on a Qt string
 * and wraps the result as a cell value. Lengths and positions count UTF-16 units, and positions
 * seen by the user start at 1. Character counts go through one helper, so NaN, negative or huge
 * numbers never reach a raw cast. Number formatting has two stages: the format is parsed into a
 * small pattern, then the number is rounded on its decimal digits. A format that is not understood
 * leaves the value as its plain text.
 */
#include "function_args.h"
#include "formula_functions.h"

#include <charconv>

namespace sheets::fn {
namespace {

CellValue textValue(QString t) { return textResult(std::move(t)); }

QString arg0(CallArgs &args)
{
    args.require(1);
    return args.text(0);
}

// A count of characters: NaN or negative is no count; anything past the text is the text.
std::optional<qsizetype> countOf(double n)
{
    // Tested before truncation, so -0.5 is refused too, while 2.9 counts as 2.
    if (std::isnan(n) || n < 0)
        return std::nullopt;
    return qsizetype(*wholeNumber(n, 0, std::numeric_limits<int>::max()));
}

std::optional<double> numericText(const QString &text)
{
    QString copy = text;
    // Only the first comma becomes a point: "12,5" is read as 12.5. The work is done on a copy, so
    // the cell's text stays as typed.
    const qsizetype comma = copy.indexOf(QLatin1Char(','));
    if (comma >= 0)
        copy[comma] = QLatin1Char('.');
    return leadingNumber(copy);
}

// "0", "0.00", "#,##0", "0%", "#,##0.00" and the like: digits after the point, thousands
// grouping, per cent. nullopt when the format is not of that shape.
struct NumberPattern
{
    // The number of zeros before the point: "000" shows 7 as 007.
    int minIntegerDigits = 1;
    int decimals = 0;
    bool grouping = false;
    bool percent = false;
};

// Reads the format once from left to right: integer part, decimals, per cent sign. Anything left
// over at the end refuses the whole format.
std::optional<NumberPattern> numberPattern(const QString &format)
{
    NumberPattern p;
    qsizetype i = 0;
    const qsizetype n = format.size();
    int zeros = 0;
    bool integerPart = false;
    // "#,##0" gives one zero and grouping. The place of the comma does not matter: any comma here
    // switches on grouping by threes.
    while (i < n && (format[i] == u'#' || format[i] == u',' || format[i] == u'0')) {
        if (format[i] == u',')
            p.grouping = true;
        else if (format[i] == u'0')
            ++zeros;
        else if (zeros > 0)
            return std::nullopt; // "0#"
        integerPart = true;
        ++i;
    }
    // At least one 0 is needed before the point, so "#", ".00" and an empty format are refused.
    if (!integerPart || zeros == 0)
        return std::nullopt;
    p.minIntegerDigits = zeros;
    if (i < n && format[i] == u'.') {
        ++i;
        while (i < n && format[i] == u'0') {
            ++p.decimals;
            ++i;
        }
        if (p.decimals > 30)
            return std::nullopt;
    }
    if (i < n && format[i] == u'%') {
        p.percent = true;
        ++i;
    }
    if (i != n)
        return std::nullopt;
    return p;
}

// Decimal rounding (halves away from zero) of the shortest text of x, so 1.005 with two
// decimals gives 1.01 as it reads, not as the double happens to lie.
QString formatNumber(double x, const NumberPattern &p)
{
    if (p.percent)
        x *= 100;
    // Infinity and NaN have no digits to round. The test comes after the per cent step because
    // multiplying by 100 can overflow.
    if (!std::isfinite(x))
        return numberToText(x);
    // Large enough for any finite double in fixed notation: the largest has 309 digits and the
    // smallest need fewer than 350 characters, so the conversion cannot run out of room.
    char buffer[512];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    const size_t point = text.find('.');
    std::string integer = point == std::string::npos ? text : text.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : text.substr(point + 1);
    if (fraction.size() < size_t(p.decimals))
        fraction.append(size_t(p.decimals) - fraction.size(), '0');
    // The first dropped digit decides alone. For 1.005 with two decimals the fraction is "005":
    // the last 5 rounds "100" up to "101", which is cut into 1.01 below.
    const bool roundUp = fraction.size() > size_t(p.decimals) && fraction[size_t(p.decimals)] >= '5';
    fraction.resize(size_t(p.decimals));
    std::string digits = integer + fraction;
    if (roundUp) {
        // Carries through trailing nines. 9.99 with one decimal starts as "99", turns into "00",
        // and the inserted 1 makes "100", shown as 10.0.
        int k = int(digits.size()) - 1;
        while (k >= 0 && digits[size_t(k)] == '9')
            digits[size_t(k--)] = '0';
        if (k >= 0)
            ++digits[size_t(k)];
        else
            digits.insert(digits.begin(), '1');
    }
    // Split counted from the right, since a carry may have added a digit on the left.
    integer = digits.substr(0, digits.size() - size_t(p.decimals));
    fraction = digits.substr(digits.size() - size_t(p.decimals));
    // For an integer part of zeros only, find_first_not_of returns npos; the min turns that into
    // erasing everything, and the padding below puts back the required zeros.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    if (integer.size() < size_t(p.minIntegerDigits))
        integer.insert(0, size_t(p.minIntegerDigits) - integer.size(), '0');
    // Going from right to left keeps the remaining positions valid: 1234567 gets a comma at 4,
    // then at 1, giving 1,234,567. Stopping above 0 avoids a leading comma.
    if (p.grouping)
        for (int k = int(integer.size()) - 3; k > 0; k -= 3)
            integer.insert(size_t(k), 1, ',');
    std::string out;
    // The sign depends on the rounded digits, so -0.004 with two decimals shows 0.00 and not
    // -0.00.
    if (x < 0 && digits.find_first_not_of('0') != std::string::npos)
        out.push_back('-');
    out += integer;
    if (p.decimals > 0)
        out += "." + fraction;
    if (p.percent)
        out.push_back('%');
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

} // namespace

CellValue len(CallArgs &args) { return CellValue::fromNumber(double(arg0(args).size())); }
CellValue upper(CallArgs &args) { return textValue(arg0(args).toUpper()); }
CellValue lower(CallArgs &args) { return textValue(arg0(args).toLower()); }
CellValue trim(CallArgs &args) { return textValue(arg0(args).trimmed()); }

CellValue concat(CallArgs &args)
{
    QString out;
    bool tooLong = false;
    args.forEachValue([&](const CellValue &v, qint64 repeat) {
        if (v.isEmpty())
            return true;
        const QString t = toText(v);
        // Stops as soon as the result cannot be a text any more.
        if (t.size() > 0 && repeat > (kMaxTextLength - out.size()) / t.size()) {
            // With room for 10 characters, a text of 3 fits 3 times, so a repeat of 4 ends here.
            // Dividing the room avoids a product that could overflow, and the size test avoids
            // dividing by zero.
            tooLong = true;
            return false;
        }
        for (qint64 k = 0; k < repeat; ++k)
            out += t;
        return true;
    });
    return tooLong ? CellValue::error(errors::kValue) : textValue(out);
}

CellValue left(CallArgs &args)
{
    const QString t = arg0(args);
    // Without a count, one character is taken. A count past the end gives the whole text.
    const std::optional<qsizetype> n = args.has(1) ? countOf(args.number(1)) : 1;
    if (!n)
        return CellValue::error(errors::kValue);
    return textValue(t.left(*n));
}

CellValue right(CallArgs &args)
{
    const QString t = arg0(args);
    const std::optional<qsizetype> n = args.has(1) ? countOf(args.number(1)) : 1;
    if (!n)
        return CellValue::error(errors::kValue);
    return textValue(t.right(*n));
}

CellValue mid(CallArgs &args)
{
    args.require(3);
    const QString t = args.text(0);
    const double start = args.number(1);
    const std::optional<qsizetype> n = countOf(args.number(2));
    // The start must be at least 1 before truncation: 0.9 is an error, 2.7 means the second
    // character.
    if (!n || std::isnan(start) || start < 1)
        return CellValue::error(errors::kValue);
    const qsizetype from = qsizetype(*wholeNumber(start, 1, std::numeric_limits<int>::max())) - 1;
    // Starting past the end gives an empty text, not an error.
    if (from >= t.size())
        return textValue(QString());
    return textValue(t.mid(from, *n));
}

CellValue find(CallArgs &args)
{
    args.require(2);
    const QString needle = args.text(0);
    const QString haystack = args.text(1);
    // The search is case-sensitive. An empty needle is found at once and gives 1.
    const qsizetype at = haystack.indexOf(needle);
    if (at < 0)
        return CellValue::error(errors::kValue);
    return CellValue::fromNumber(double(at + 1));
}

CellValue substitute(CallArgs &args)
{
    args.require(3);
    QString t = args.text(0);
    const QString before = args.text(1);
    const QString after = args.text(2);
    // An empty search text would match between all characters; here the text comes back unchanged.
    if (before.isEmpty())
        return textValue(t);
    // Only a longer replacement can exceed the limit, so the resulting length is computed before
    // anything is built: "aaa" with "a" replaced by "bb" gives 3 + 3 * 1 = 6.
    if (after.size() > before.size()
        && t.size() + t.count(before) * (after.size() - before.size()) > kMaxTextLength)
        return CellValue::error(errors::kValue);
    return textValue(t.replace(before, after));
}

CellValue text(CallArgs &args)
{
    args.require(1);
    const CellValue v = args.value(0);
    if (!args.has(1))
        return textValue(toText(v));
    const QString format = args.text(1).trimmed();
    // The date format is tried before the number patterns. A value that cannot be read as a date
    // comes back as its plain text.
    if (format.compare(QLatin1String("dd/mm/yyyy"), Qt::CaseInsensitive) == 0) {
        if (const std::optional<DateParts> date = dateOf(v))
            return textValue(QStringLiteral("%1/%2/%3")
                                 .arg(date->day, 2, 10, QLatin1Char('0'))
                                 .arg(date->month, 2, 10, QLatin1Char('0'))
                                 .arg(date->year, 4, 10, QLatin1Char('0')));
        return textValue(toText(v));
    }
    if (const std::optional<NumberPattern> pattern = numberPattern(format)) {
        if (v.isNumber())
            return textValue(formatNumber(v.number, *pattern));
        // A text that reads as a number is formatted too: "12,5" with "0.00" gives 12.50. Other
        // kinds of value fall through to plain text.
        if (v.isText())
            if (const std::optional<double> n = numericText(v.text))
                return textValue(formatNumber(*n, *pattern));
    }
    return textValue(toText(v));
}

CellValue value(CallArgs &args)
{
    args.require(1);
    return CellValue::fromNumber(toNumber(args.value(0)));
}

CellValue hyperlink(CallArgs &args)
{
    args.require(1);
    // The result is only the text to show: the second argument if given, otherwise the first.
    return textValue(args.has(1) ? args.text(1) : args.text(0));
}

} // namespace sheets::fn
