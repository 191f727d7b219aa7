#pragma once
// One entry of Drive: a folder, a link to a library document or an uploaded file.
#include <QJsonObject>
#include <QString>

namespace drive {

inline constexpr QLatin1StringView kFolder{"folder"};
inline constexpr QLatin1StringView kImage{"image"};
inline constexpr QLatin1StringView kPdf{"pdf"};
inline constexpr QLatin1StringView kFile{"file"};

struct DriveItem
{
    QString id;
    QString name;
    QString type;     // folder, writer, sheets, deck, image, pdf, file
    QString parentId; // empty: the root (saved as null)
    qint64 size = 0;
    bool starred = false;
    QString trashedAt; // empty: not in the trash (saved as null)
    QString createdAt, updatedAt;
    QString docId;      // linked library document
    QString color;      // folder colour, "#rrggbb"
    QString mimeType;   // uploaded files
    QString storageKey; // the content's name in the content store
    QJsonObject extra;

    bool isFolder() const { return type == kFolder; }
    bool isTrashed() const { return !trashedAt.isEmpty(); }
    bool isDocument() const;
    bool hasContent() const { return !storageKey.isEmpty(); }

    QJsonObject toJson() const;
    static DriveItem fromJson(const QJsonObject &object);
};

// "image" for image/…, "pdf" for application/pdf, else "file".
QString typeForMime(const QString &mimeType);
// The fixed folder colours, "" first (the default).
const QStringList &folderColors();

} // namespace drive
