/*
 * Reads typed values from JSON objects without reporting errors: a missing key or a value of
 * another type gives the caller's fallback, or an empty list for arrays. integer() goes through
 * wholeNumber() to clampedWhole(), where the double becomes a whole number.
 */
#include "json_fields.h"

#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>

namespace json {

QString text(const QJsonObject &object, QLatin1StringView key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
    // A missing key gives an undefined value, which fails the type check just as null does. An
    // empty string passes and is returned as it is.
    return value.isString() ? value.toString() : fallback;
}

bool boolean(const QJsonObject &object, QLatin1StringView key, bool fallback)
{
    const QJsonValue value = object.value(key);
    return value.isBool() ? value.toBool() : fallback;
}

double number(const QJsonObject &object, QLatin1StringView key, double fallback)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? value.toDouble() : fallback;
}

qint64 clampedWhole(double value, qint64 min, qint64 max, qint64 fallback)
{
    if (std::isnan(value))
        return fallback;
    // Compared as doubles first: only a value inside the range is converted.
    if (value <= double(min))
        return min;
    // double(max) may round up: 2^63 - 1 becomes 2^63. The >= therefore matters, as converting
    // 2^63 itself would overflow.
    if (value >= double(max))
        return max;
    // The conversion cuts towards zero, -6.9 to -6; the clamp covers bounds that were rounded as
    // doubles.
    return std::clamp(qint64(value), min, max);
}

qint64 wholeNumber(const QJsonObject &object, QLatin1StringView key, qint64 min, qint64 max, qint64 fallback)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? clampedWhole(value.toDouble(), min, max, fallback) : fallback;
}

int integer(const QJsonObject &object, QLatin1StringView key, int fallback)
{
    return int(wholeNumber(object, key, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), fallback));
}

QJsonArray array(const QJsonObject &object, QLatin1StringView key) { return object.value(key).toArray(); }

QStringList strings(const QJsonObject &object, QLatin1StringView key)
{
    QStringList list;
    for (const QJsonValue &value : object.value(key).toArray())
        if (value.isString())
            list.append(value.toString());
    return list;
}

QJsonObject without(QJsonObject object, std::initializer_list<QLatin1StringView> known)
{
    // Works on the by-value copy, so the caller's object is unchanged; absent keys are ignored.
    for (const QLatin1StringView key : known)
        object.remove(key);
    return object;
}

QString compact(const QJsonObject &object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

QString compact(const QJsonArray &array)
{
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

} // namespace json
