#pragma once
// Small readers for JSON records: typed fields with defaults, and the fields a record
// does not know, which are kept and written back.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace json {

QString text(const QJsonObject &object, QLatin1StringView key, const QString &fallback = {});
bool boolean(const QJsonObject &object, QLatin1StringView key, bool fallback = false);
double number(const QJsonObject &object, QLatin1StringView key, double fallback = 0);
// Whole numbers, clamped to their range: a stored or imported 6.7e71 becomes the largest
// value instead of an undefined conversion. A fraction is cut; NaN gives the fallback.
int integer(const QJsonObject &object, QLatin1StringView key, int fallback = 0);
qint64 wholeNumber(const QJsonObject &object, QLatin1StringView key, qint64 min, qint64 max, qint64 fallback = 0);
qint64 clampedWhole(double value, qint64 min, qint64 max, qint64 fallback = 0);
QJsonArray array(const QJsonObject &object, QLatin1StringView key);
// The texts of an array member; other items are skipped. Write back with QJsonArray::fromStringList.
QStringList strings(const QJsonObject &object, QLatin1StringView key);

// A copy of object without the named keys.
QJsonObject without(QJsonObject object, std::initializer_list<QLatin1StringView> known);

// Record lists: any type with toJson() and a static fromJson(QJsonObject). Items that
// are not objects are skipped on reading.
template <class Record>
QJsonArray fromRecords(const QList<Record> &records)
{
    QJsonArray array;
    for (const Record &record : records)
        array.append(record.toJson());
    return array;
}

template <class Record>
QList<Record> records(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonArray items = array(object, key);
    QList<Record> list;
    list.reserve(items.size());
    for (const QJsonValue &item : items)
        if (item.isObject())
            list.append(Record::fromJson(item.toObject()));
    return list;
}

QString compact(const QJsonObject &object);
QString compact(const QJsonArray &array);

} // namespace json
