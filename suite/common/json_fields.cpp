/*
 * Reads members by strict type: a value of another type counts as missing and is not converted, so
 * "5" is no number and 1 is no boolean. A missing key reads as undefined and takes the same way.
 */
#include "json_fields.h"

#include <QJsonDocument>

namespace json {

QString text(const QJsonObject &object, QLatin1StringView key, const QString &fallback)
{
    const QJsonValue value = object.value(key);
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

// The fallback covers a missing or non-numeric member; a number that is not a whole int, such as
// 2.5, reads as 0.
int integer(const QJsonObject &object, QLatin1StringView key, int fallback)
{
    const QJsonValue value = object.value(key);
    return value.isDouble() ? value.toInt() : fallback;
}

// A missing member or one that is not an array gives an empty array.
QJsonArray array(const QJsonObject &object, QLatin1StringView key) { return object.value(key).toArray(); }

QStringList strings(const QJsonObject &object, QLatin1StringView key)
{
    QStringList list;
    for (const QJsonValue &value : object.value(key).toArray())
        if (value.isString())
            list.append(value.toString());
    return list;
}

// The object is taken by value, so removing keys leaves the caller's object unchanged; keys it
// does not hold are ignored.
QJsonObject without(QJsonObject object, std::initializer_list<QLatin1StringView> known)
{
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
