#pragma once
// What each section of Drive lists, in what order, from the saved items.
// An item inside a trashed folder counts as trashed wherever it would be shown.
#include "drive_state.h"

#include <QHash>
#include <QSet>

namespace drive {

struct ViewQuery
{
    QString search;     // blank: none
    QString filterType; // empty: every type
    QString sortBy = QStringLiteral("name");
    QString sortDir = QStringLiteral("asc");
};

class DriveViews
{
public:
    explicit DriveViews(const DriveState &state);

    // With a search: matching items of every folder; otherwise the folder's items.
    QList<DriveItem> children(const QString &folderId, const ViewQuery &query) const;
    QList<DriveItem> recent(const ViewQuery &query) const;
    QList<DriveItem> starred(const ViewQuery &query) const;
    // Items trashed themselves (not those inside a trashed folder), latest first.
    QList<DriveItem> trash(const QString &search) const;
    QList<DriveItem> quickAccess() const;
    QList<DriveItem> folders(const QString &parentId) const;
    // Every visible folder by its parent (root: ""), each level by name: one pass for the tree.
    QHash<QString, QList<DriveItem>> folderTree() const;
    // From the root's first folder down to folderId itself.
    QList<DriveItem> breadcrumb(const QString &folderId) const;
    // The folders the items may move into: outside the trash, not one of them nor inside one.
    QList<DriveItem> moveTargets(const QString &parentId, const QStringList &movedIds) const;
    bool isInside(const QString &id, const QString &ancestorId) const;
    bool isHidden(const DriveItem &item) const;
    // Items per type of a listing before its type filter (the chips' counts).
    static QHash<QString, int> typeCounts(const QList<DriveItem> &items);

private:
    QList<const DriveItem *> visibleRefs(const std::function<bool(const DriveItem &)> &keep) const;
    QList<DriveItem> visible(const std::function<bool(const DriveItem &)> &keep) const;
    const DriveState &m_state;
    QHash<QString, int> m_index;
    mutable QHash<QString, bool> m_hidden;
};

void sortItems(QList<DriveItem> &items, const QString &sortBy, const QString &sortDir);
bool matchesSearch(const DriveItem &item, const QString &search);
// The item and everything inside it, the item first.
QStringList withDescendants(const DriveState &state, const QStringList &ids);
qint64 totalSize(const DriveState &state);

} // namespace drive
