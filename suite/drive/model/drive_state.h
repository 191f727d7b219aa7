#pragma once
// The saved state of "vellum-drive": the items, newest first, and the page's lasting
// choices. Selection, search, type filter and upload queue belong to the run (DriveStore).
#include "drive_item.h"

#include <QList>

namespace drive {

struct DriveState
{
    QList<DriveItem> items;
    QString viewMode = QStringLiteral("grid");     // grid, list
    QString sortBy = QStringLiteral("name");       // name, date, size, type
    QString sortDir = QStringLiteral("asc");       // asc, desc
    QString activeSection = QStringLiteral("drive"); // drive, recent, starred, trash
    QString currentFolderId;                       // empty: the root
    bool showInfoPanel = false;
    QJsonObject extra;

    const DriveItem *item(const QString &id) const;
    int indexOf(const QString &id) const;

    QJsonObject toJson() const;
    // Everything but the items, which are saved in chunks of their own.
    QJsonObject toJsonWithoutItems() const;
    static DriveState fromJson(const QJsonObject &object);
};

} // namespace drive
