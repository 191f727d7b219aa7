/*
 * Converts between typed text, cell values and their number, text and boolean readings. Constants
 * and number coercion share one prefix parser that accepts a comma as the decimal point, while
 * text output goes through one number formatter. Dates are recognized before numbers and stay
 * text. Conversions do not report failure to the caller: unreadable text counts as 0 or false.
 */
#include "cell_value.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace sheets {
namespace {

// ASCII digits only, unlike QChar::isDigit; leadingNumber relies on this when it narrows
// characters to char.
bool isDigit(QChar c) { return c.unicode() >= u'0' && c.unicode() <= u'9'; }

} // namespace

bool operator==(const CellValue &a, const CellValue &b)
{
    if (a.type != b.type)
        return false;
    switch (a.type) {
    case CellValue::Type::Number:
        // NaN is unequal to itself in C++, so without the second test a NaN value would differ
        // from its own copy.
        return a.number == b.number || (std::isnan(a.number) && std::isnan(b.number));
    case CellValue::Type::Boolean:
        return a.boolean == b.boolean;
    case CellValue::Type::Text:
        return a.text == b.text;
    }
    return false;
}

// Reads the longest number at the start of the text and ignores the rest: " -3.5e2kg" gives -350,
// "12abc" gives 12, and "-" or "abc" give nothing.
std::optional<double> leadingNumber(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i].isSpace())
        ++i;
    const qsizetype start = i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (text.sliced(i).startsWith(u"Infinity"))
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    int digits = 0;
    while (i < n && isDigit(text[i]))
        ++i, ++digits;
    if (i < n && text[i] == u'.') {
        qsizetype j = i + 1;
        int fraction = 0;
        while (j < n && isDigit(text[j]))
            ++j, ++fraction;
        // The point needs a digit on at least one side, so "5." and ".5" are numbers and "." is
        // not.
        if (digits > 0 || fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (text[j] == u'+' || text[j] == u'-'))
            ++j;
        const qsizetype expStart = j;
        while (j < n && isDigit(text[j]))
            ++j;
        // The exponent is taken only if it has digits; "2em" stops after the 2.
        if (j > expStart)
            i = j;
    }
    // The literal is ASCII by construction.
    char buffer[128];
    std::string longBuffer;
    char *out = buffer;
    const qsizetype length = i - start;
    if (length >= qsizetype(sizeof buffer)) {
        longBuffer.resize(size_t(length));
        out = longBuffer.data();
    }
    qsizetype k = 0;
    // A leading plus is dropped because std::from_chars rejects it; a plus inside the exponent is
    // allowed and stays.
    for (qsizetype p = start; p < i; ++p)
        if (text[p] != u'+' || p != start)
            out[k++] = char(text[p].unicode());
    double value = 0;
    const auto result = std::from_chars(out, out + k, value);
    // std::from_chars leaves value unchanged here and does not say whether the number was too
    // large or too small.
    if (result.ec == std::errc::result_out_of_range) {
        // Past the double range one way or the other: the decimal exponent of the first
        // significant digit says which.
        long long exponent = 0;
        int intDigits = 0;
        int leadingZeros = 0;
        bool seenPoint = false;
        bool significant = false;
        for (qsizetype p = 0; p < k; ++p) {
            const char c = out[p];
            if (c == 'e' || c == 'E') {
                // Reading an integer also rejects a plus sign, so it is stepped over; a minus is
                // accepted.
                std::from_chars(out + p + 1 + (out[p + 1] == '+' ? 1 : 0), out + k, exponent);
                break;
            }
            if (c == '.') {
                seenPoint = true;
            } else if (c >= '0' && c <= '9') {
                if (c != '0')
                    significant = true;
                // Counts integer digits from the first nonzero one, or else the zeros between the
                // point and the first nonzero digit.
                if (!seenPoint && significant)
                    ++intDigits;
                else if (seenPoint && !significant)
                    ++leadingZeros;
            }
        }
        // "1e400" has one integer digit, giving 1 - 1 + 400 = 400 and so infinity. "0.001e-400"
        // has two leading zeros, giving -400 - 2 - 1 = -403 and so zero.
        const long long magnitude = intDigits > 0 ? intDigits - 1 + exponent : exponent - leadingZeros - 1;
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        if (negative)
            value = -value;
    }
    return value;
}

double toNumber(const CellValue &value)
{
    switch (value.type) {
    case CellValue::Type::Number:
        return value.number;
    case CellValue::Type::Boolean:
        return value.boolean ? 1 : 0;
    case CellValue::Type::Text:
        break;
    }
    if (value.text.isEmpty())
        return 0;
    // Only the first comma is replaced, so "1,5" gives 1.5. The text is copied only when there is
    // a comma to change.
    const qsizetype comma = value.text.indexOf(QLatin1Char(','));
    std::optional<double> n;
    if (comma < 0) {
        n = leadingNumber(value.text);
    } else {
        QString copy = value.text;
        copy[comma] = QLatin1Char('.');
        n = leadingNumber(copy);
    }
    return n.value_or(0);
}

QString numberToText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // Catches negative zero too, which would otherwise come out as "-0".
    if (value == 0)
        return QStringLiteral("0");
    // Shortest round-trip digits in scientific form, then laid out as decimal or exponent.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view sci(buffer, size_t(result.ptr - buffer));
    const bool negative = sci.front() == '-';
    const size_t ePos = sci.find('e');
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < ePos; ++i)
        if (sci[i] != '.')
            digits.push_back(sci[i]);
    int exponent = 0;
    std::from_chars(sci.data() + ePos + 1 + (sci[ePos + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
    const int k = int(digits.size());
    // 1500 is "1.5e+03" in scientific form: the digits are "15", k is 2 and n is 4, so two zeros
    // are appended. 12.5 has digits "125" and n = 2, which puts the point after the second digit.
    const int n = exponent + 1; // position of the decimal point relative to the digits
    std::string out;
    if (negative)
        out.push_back('-');
    if (k <= n && n <= 21) {
        out += digits;
        out.append(size_t(n - k), '0');
    } else if (0 < n && n <= 21) {
        out.append(digits, 0, size_t(n));
        out.push_back('.');
        out.append(digits, size_t(n), std::string::npos);
    } else if (-6 < n && n <= 0) {
        out += "0.";
        out.append(size_t(-n), '0');
        out += digits;
    } else {
        // Very large and very small values keep an exponent: 1e21 has n = 22 and prints as
        // "1e+21", 1e-7 has n = -6 and prints as "1e-7".
        out.push_back(digits[0]);
        if (k > 1) {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('e');
        out.push_back(n - 1 >= 0 ? '+' : '-');
        out += std::to_string(std::abs(n - 1));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString toText(const CellValue &value)
{
    switch (value.type) {
    case CellValue::Type::Number:
        return numberToText(value.number);
    case CellValue::Type::Boolean:
        // Booleans are shown in French here, while exportText writes true and false. toBoolean
        // reads this form back.
        return value.boolean ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
    case CellValue::Type::Text:
        break;
    }
    return value.text;
}

bool toBoolean(const CellValue &value)
{
    switch (value.type) {
    case CellValue::Type::Number:
        return value.number != 0;
    case CellValue::Type::Boolean:
        return value.boolean;
    case CellValue::Type::Text:
        break;
    }
    // Other text is false, even "1".
    return value.text.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0
           || value.text.compare(QLatin1String("VRAI"), Qt::CaseInsensitive) == 0;
}

// Checks the shape, not the calendar: "12/5/2024" and "3-2024" match, and so does "99/99/2024",
// but "2024-05-01" fails on its four-digit start.
bool looksLikeDate(QStringView text)
{
    // \d{1,2}[/-]\d{1,2}[/-]\d{4} or \d{1,2}[/-]\d{4}, whole text.
    auto digitRun = [&text](qsizetype &i) {
        const qsizetype start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        return int(i - start);
    };
    auto separator = [&text](qsizetype &i) {
        if (i < text.size() && (text[i] == u'/' || text[i] == u'-')) {
            ++i;
            return true;
        }
        return false;
    };
    qsizetype i = 0;
    const int first = digitRun(i);
    if (first < 1 || first > 2 || !separator(i))
        return false;
    const int second = digitRun(i);
    // A four-digit second group ends the short month and year form, so nothing may follow it.
    if (second == 4 && i == text.size())
        return true;
    if (second < 1 || second > 2 || !separator(i))
        return false;
    return digitRun(i) == 4 && i == text.size();
}

CellValue constantValue(const QString &raw)
{
    if (raw.isEmpty())
        return {};
    // Must come before the number test, since leadingNumber would read "12/5/2024" as 12. The text
    // is kept untrimmed.
    if (looksLikeDate(QStringView(raw).trimmed()))
        return CellValue::fromText(raw);
    const qsizetype comma = raw.indexOf(QLatin1Char(','));
    std::optional<double> n;
    // The same comma rule as in toNumber, but text without a leading number stays text here
    // instead of becoming 0.
    if (comma < 0) {
        n = leadingNumber(raw);
    } else {
        QString copy = raw;
        copy[comma] = QLatin1Char('.');
        n = leadingNumber(copy);
    }
    if (n && !QStringView(raw).trimmed().isEmpty())
        return CellValue::fromNumber(*n);
    return CellValue::fromText(raw);
}

QString exportText(const CellValue &value)
{
    if (value.isBool())
        return value.boolean ? QStringLiteral("true") : QStringLiteral("false");
    return toText(value);
}

} // namespace sheets
