#pragma once
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace frame {

// One record of the document library. Application content (sheetsContent, deckContent,
// header, footer, pageSettings …) and any field an application adds live in `fields`.
struct SuiteDocument
{
    QString id;
    QString title = QStringLiteral("Sans titre");
    QString type = QStringLiteral("writer");
    QString createdAt;
    QString updatedAt;
    QJsonValue content = QJsonValue::Null;
    QJsonObject fields;

    QJsonValue field(QLatin1StringView name) const { return fields.value(name); }

    QJsonObject toJson() const;
    static SuiteDocument fromJson(const QJsonObject &object);
    // Sets the named members; title, type, content and the times go to their own fields.
    void apply(const QJsonObject &patch);
};

// Now in UTC, ISO 8601 with milliseconds.
QString isoNow();

} // namespace frame
