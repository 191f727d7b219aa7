/*
 * Turns the item list into separately saved JSON arrays and back: plan compares the items with the
 * last saved layout through same, chunkText writes one chunk's records, and readChunk parses one
 * back.
 */
#include "drive_chunks.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace drive {

namespace itemchunks {

using chunked::sameData;

QString key(const QString &storeName, qint64 number) { return storeName + QLatin1String("/items/") + QString::number(number); }

bool same(const DriveItem &a, const DriveItem &b)
{
    // A field added to DriveItem must be compared here too; otherwise two items differing only in
    // it count as equal when the plan is made.
    return sameData(a.id, b.id) && sameData(a.name, b.name) && sameData(a.type, b.type) && sameData(a.parentId, b.parentId)
           && a.size == b.size && a.starred == b.starred && sameData(a.trashedAt, b.trashedAt) && sameData(a.createdAt, b.createdAt)
           && sameData(a.updatedAt, b.updatedAt) && sameData(a.docId, b.docId) && sameData(a.color, b.color)
           && sameData(a.mimeType, b.mimeType) && sameData(a.storageKey, b.storageKey) && a.extra == b.extra;
}

Plan plan(const Layout &saved, const QList<DriveItem> &items) { return chunked::plan(saved, items, same); }

QByteArray chunkText(const QList<DriveItem> &items) { return QJsonDocument(json::fromRecords(items)).toJson(QJsonDocument::Compact); }

bool readChunk(const QByteArray &text, QList<DriveItem> &items)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    // json::records reads a named list from an object, so the bare array is wrapped first; a text
    // rejected above leaves items untouched.
    items = json::records<DriveItem>(QJsonObject{{QStringLiteral("items"), document.array()}}, QLatin1StringView("items"));
    items.removeIf([](const DriveItem &item) { return item.id.isEmpty(); });
    return true;
}

} // namespace itemchunks

} // namespace drive
