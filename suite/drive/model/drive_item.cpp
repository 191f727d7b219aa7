/*
 * Converts an item to and from its saved JSON object and sorts uploads into item types by MIME
 * type. Fields without a member here travel through extra: fromJson collects them and toJson
 * starts from them, so reading and saving again keeps them. A new member therefore has to be added
 * in three places: both conversions and the list of names kept out of extra.
 */
#include "drive_item.h"

#include "suite/common/json_fields.h"

namespace drive {

namespace {

using L = QLatin1StringView;

// An empty text becomes an explicit JSON null, so the key stays in the object, unlike with
// insertIfSet, which leaves it out.
QJsonValue nullable(const QString &text) { return text.isEmpty() ? QJsonValue() : QJsonValue(text); }

void insertIfSet(QJsonObject &o, L key, const QString &text)
{
    if (!text.isEmpty())
        o.insert(key, text);
}

} // namespace

bool DriveItem::isDocument() const
{
    return type == L("writer") || type == L("sheets") || type == L("deck");
}

QJsonObject DriveItem::toJson() const
{
    // Starting from extra lets the inserts below win over an entry of the same name.
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("name"), name);
    o.insert(L("type"), type);
    o.insert(L("parentId"), nullable(parentId));
    o.insert(L("size"), double(size));
    o.insert(L("starred"), starred);
    o.insert(L("trashedAt"), nullable(trashedAt));
    o.insert(L("createdAt"), createdAt);
    o.insert(L("updatedAt"), updatedAt);
    insertIfSet(o, L("docId"), docId);
    insertIfSet(o, L("color"), color);
    insertIfSet(o, L("mimeType"), mimeType);
    insertIfSet(o, L("storageKey"), storageKey);
    return o;
}

DriveItem DriveItem::fromJson(const QJsonObject &o)
{
    DriveItem item;
    item.id = json::text(o, L("id"));
    item.name = json::text(o, L("name"));
    item.type = json::text(o, L("type"), QStringLiteral("file"));
    item.parentId = json::text(o, L("parentId"));
    // With half of the qint64 maximum as the upper limit, two sizes at the limit still add up
    // without overflow.
    item.size = json::wholeNumber(o, L("size"), 0, std::numeric_limits<qint64>::max() / 2);
    item.starred = json::boolean(o, L("starred"));
    item.trashedAt = json::text(o, L("trashedAt"));
    item.createdAt = json::text(o, L("createdAt"));
    // createdAt is read first because it stands in for a missing updatedAt.
    item.updatedAt = json::text(o, L("updatedAt"), item.createdAt);
    item.docId = json::text(o, L("docId"));
    item.color = json::text(o, L("color"));
    item.mimeType = json::text(o, L("mimeType"));
    item.storageKey = json::text(o, L("storageKey"));
    // blobUrl was a per-run reference and is dropped on reading.
    item.extra = json::without(o, {L("id"), L("name"), L("type"), L("parentId"), L("size"), L("starred"), L("trashedAt"),
                                   L("createdAt"), L("updatedAt"), L("docId"), L("color"), L("mimeType"), L("storageKey"),
                                   L("blobUrl")});
    return item;
}

QString typeForMime(const QString &mimeType)
{
    // Lower case first, so "IMAGE/PNG" gives "image" as well; "text/plain" falls through to
    // "file".
    const QString mime = mimeType.toLower();
    if (mime.startsWith(L("image/")))
        return kImage;
    if (mime == L("application/pdf"))
        return kPdf;
    return kFile;
}

const QStringList &folderColors()
{
    static const QStringList colors = {QString(), QStringLiteral("#ef4444"), QStringLiteral("#f97316"), QStringLiteral("#eab308"),
                                       QStringLiteral("#22c55e"), QStringLiteral("#3b82f6"), QStringLiteral("#8b5cf6"),
                                       QStringLiteral("#ec4899")};
    return colors;
}

} // namespace drive
