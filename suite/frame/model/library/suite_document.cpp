/*
 * Converts a library record to and from JSON and applies partial updates to it. Keys without a
 * member of their own are kept in `fields`, so they survive a load followed by a save.
 */
#include "suite_document.h"

#include "suite/common/json_fields.h"

#include <QDateTime>

namespace frame {

QString isoNow() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

QJsonObject SuiteDocument::toJson() const
{
    // Starting from `fields` lets the members overwrite any key of the same name there.
    QJsonObject object = fields;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("title"), title);
    object.insert(QLatin1String("content"), content);
    object.insert(QLatin1String("type"), type);
    object.insert(QLatin1String("createdAt"), createdAt);
    object.insert(QLatin1String("updatedAt"), updatedAt);
    return object;
}

SuiteDocument SuiteDocument::fromJson(const QJsonObject &object)
{
    SuiteDocument doc;
    doc.id = json::text(object, QLatin1String("id"));
    doc.title = json::text(object, QLatin1String("title"), doc.title);
    doc.type = json::text(object, QLatin1String("type"), doc.type);
    doc.createdAt = json::text(object, QLatin1String("createdAt"));
    // Read after createdAt, which stands in when the record has no update time.
    doc.updatedAt = json::text(object, QLatin1String("updatedAt"), doc.createdAt);
    doc.content = object.value(QLatin1String("content"));
    // Inserting an undefined value into a QJsonObject removes the key, so null is what keeps
    // "content" in the saved record.
    if (doc.content.isUndefined())
        doc.content = QJsonValue::Null;
    doc.fields = json::without(object, {QLatin1String("id"), QLatin1String("title"), QLatin1String("type"),
                                        QLatin1String("createdAt"), QLatin1String("updatedAt"), QLatin1String("content")});
    return doc;
}

// Members the patch does not name keep their values. An updatedAt in the patch is dropped rather
// than stored in `fields`.
void SuiteDocument::apply(const QJsonObject &patch)
{
    for (auto it = patch.constBegin(); it != patch.constEnd(); ++it) {
        const QString &key = it.key();
        if (key == QLatin1String("title"))
            title = it.value().toString();
        else if (key == QLatin1String("type"))
            type = it.value().toString();
        else if (key == QLatin1String("content"))
            content = it.value();
        else if (key == QLatin1String("createdAt"))
            createdAt = it.value().toString();
        else if (key == QLatin1String("id"))
            id = it.value().toString();
        else if (key != QLatin1String("updatedAt"))
            fields.insert(key, it.value());
    }
}

} // namespace frame
