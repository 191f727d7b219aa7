#pragma once
// Small readers for JSON records: typed fields with defaults, and the fields a record
// does not know, which are kept and written back.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <initializer_list>

namespace json {

QString text(const QJsonObject &object, QLatin1StringView key, const QString &fallback = {});
bool boolean(const QJsonObject &object, QLatin1StringView key, bool fallback = false);
double number(const QJsonObject &object, QLatin1StringView key, double fallback = 0);
int integer(const QJsonObject &object, QLatin1StringView key, int fallback = 0);
QJsonArray array(const QJsonObject &object, QLatin1StringView key);
// The texts of an array member; other items are skipped. Write back with QJsonArray::fromStringList.
QStringList strings(const QJsonObject &object, QLatin1StringView key);

// A copy of object without the named keys.
QJsonObject without(QJsonObject object, std::initializer_list<QLatin1StringView> known);

QString compact(const QJsonObject &object);
QString compact(const QJsonArray &array);

} // namespace json
