/*
 * Turns a cell value into its French display text. The value's type decides first, then the number
 * format. Number branches hand over to frenchNumber with their own decimal limit, except finite
 * currency amounts, which keep two fixed decimals, and plain whole numbers below 1e15, which stay
 * ungrouped. Nothing is kept between calls.
 */
#include "display_value.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace sheets {

namespace {

const QChar kNarrowSpace(0x202F);
const QChar kNoBreakSpace(0x00A0);

} // namespace

QString frenchNumber(double value, int maxDecimals, bool grouped)
{
    if (std::isnan(value))
        return QStringLiteral("NaN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞");
    // The exact decimal expansion, rounded to maxDecimals; to_chars is far cheaper than a
    // bignum conversion on the paint path.
    char digits[400];
    // The largest finite double has 309 whole digits, so with the point the buffer leaves room for
    // 90 decimals. written.ec is not read, so maxDecimals must stay within that.
    const std::to_chars_result written =
        std::to_chars(digits, digits + sizeof digits, std::abs(value), std::chars_format::fixed, maxDecimals);
    std::string_view text(digits, size_t(written.ptr - digits));
    // Without a point the zeros are whole digits: 100 at 0 decimals must not shrink to 1.
    if (text.find('.') != std::string_view::npos) {
        while (text.ends_with('0'))
            text.remove_suffix(1);
        if (text.ends_with('.'))
            text.remove_suffix(1);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    // Judged after rounding: -0.0004 at 3 decimals leaves "0" and gets no sign.
    const bool negative = value < 0 && (whole != "0" || !fraction.empty());
    QString out;
    out.reserve(qsizetype(text.size() + whole.size() / 3 + 2));
    if (negative)
        out += QLatin1Char('-');
    for (size_t i = 0; i < whole.size(); ++i) {
        // For 1234567 the gaps fall at i = 1 and i = 4, with 6 and 3 digits left.
        if (grouped && i > 0 && (whole.size() - i) % 3 == 0)
            out += kNarrowSpace;
        out += QLatin1Char(whole[i]);
    }
    if (!fraction.empty()) {
        out += QLatin1Char(',');
        out += QLatin1String(fraction.data(), qsizetype(fraction.size()));
    }
    return out;
}

QString displayValue(const CellValue &value, const QString &numberFormat)
{
    if (value.isBool())
        return value.boolean ? QStringLiteral("VRAI") : QStringLiteral("FAUX");
    if (!value.isNumber())
        return value.text;
    const double x = value.number;
    if (numberFormat == QLatin1String("currency")) {
        // Infinity and NaN have no point to split at below.
        if (!std::isfinite(x))
            return frenchNumber(x, 2, true) + kNoBreakSpace + QStringLiteral("€");
        QString text = QString::number(std::abs(x), 'f', 2);
        const qsizetype point = text.indexOf(QLatin1Char('.'));
        QString whole = text.left(point);
        // Going from the right keeps the positions still to come valid.
        for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
            whole.insert(i, kNarrowSpace);
        // -0,001 rounds to zero: no sign before it.
        const bool negative = x < 0 && text != QLatin1String("0.00");
        return (negative ? QStringLiteral("-") : QString()) + whole + QLatin1Char(',') + text.mid(point + 1) + kNoBreakSpace
            + QStringLiteral("€");
    }
    if (numberFormat == QLatin1String("percent"))
        return frenchNumber(x * 100, 2, true) + kNoBreakSpace + QLatin1Char('%');
    if (numberFormat == QLatin1String("number"))
        return frenchNumber(x, 3, true);
    // The bound keeps the cast within qint64. 1234567 shows ungrouped, while 1234.5 goes on to
    // frenchNumber and is grouped.
    if (std::isfinite(x) && x == std::floor(x) && std::abs(x) < 1e15)
        return QString::number(qint64(x));
    return frenchNumber(x, 10, true);
}

} // namespace sheets
