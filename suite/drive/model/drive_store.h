#pragma once
// "vellum-drive": folders, links to library documents and uploaded files. Every change of
// the items or of the page's lasting choices is saved at once; selection, search, type
// filter belong to the run and are told by viewChanged(); the upload queue, also of the run,
// by uploadQueueChanged(), which touches only the upload panel.
// Removing items for good also removes the contents no remaining item names.
#include "drive_chunks.h"
#include "drive_state.h"
#include "drive_uploads.h"
#include "drive_views.h"
#include "suite/frame/model/store/persisted_store.h"

#include <functional>

namespace drive {

class ContentStore;

struct UploadEntry
{
    QString id, name;
    bool done = false;
};

class DriveStore : public frame::PersistedStore<DriveState>
{
    Q_OBJECT
public:
    // contents may be null: items then carry no content.
    DriveStore(frame::KeyValueStore *kv, const ContentStore *contents);

    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    const ContentStore *contents() const { return m_contents; }

    // Without a parent the item goes into the current folder.
    DriveItem createFolder(const QString &name, const std::optional<QString> &parentId = std::nullopt);
    DriveItem createLinkedDoc(const QString &type, const QString &name, const QString &docId,
                              const std::optional<QString> &parentId = std::nullopt);
    // An upload whose content the content store already holds under storageKey.
    DriveItem addUploadedFile(const QString &name, const QString &mimeType, qint64 size, const QString &storageKey,
                              const std::optional<QString> &parentId = std::nullopt);
    // Links for documents no item links yet, at the root, in one save; returns how many.
    int linkDocuments(const QList<DriveItem> &links);

    void renameItem(const QString &id, const QString &name);
    // Refused (false) when the target is the item itself, inside it, or not a folder.
    bool moveItem(const QString &id, const QString &parentId);
    bool bulkMove(const QStringList &ids, const QString &parentId);
    void toggleStar(const QString &id);
    void bulkStar(const QStringList &ids, bool starred);
    void trashItem(const QString &id) { bulkTrash({id}); }
    void bulkTrash(const QStringList &ids);
    void restoreItem(const QString &id) { bulkRestore({id}); }
    void bulkRestore(const QStringList &ids);
    // Folders go with everything inside them.
    void deleteForever(const QString &id) { bulkDeleteForever({id}); }
    void bulkDeleteForever(const QStringList &ids);
    void emptyTrash();
    std::optional<DriveItem> duplicateItem(const QString &id);
    void setFolderColor(const QString &id, const QString &color);

    void setViewMode(const QString &mode);
    void setSortBy(const QString &key, const std::optional<QString> &dir = std::nullopt);
    void setCurrentFolder(const QString &id);
    void setActiveSection(const QString &section);
    void setShowInfoPanel(bool show);

    // The run's state.
    const QStringList &selectedIds() const { return m_selected; }
    void setSelected(const QStringList &ids);
    void toggleSelect(const QString &id, bool additive);
    void clearSelection() { setSelected({}); }
    const QString &searchQuery() const { return m_search; }
    void setSearch(const QString &query);
    const QString &filterType() const { return m_filterType; }
    void setFilterType(const QString &type);
    const QList<UploadEntry> &uploadQueue() const { return m_uploads; }
    QString addToUploadQueue(const QString &name);
    void markUploadDone(const QString &id);
    void clearUploadQueue();
    // The copies of accepted files into the content store.
    DriveUploads &uploads() { return m_uploader; }

    // The listing of the active section with the run's search, filter and sort.
    QList<DriveItem> listed() const { return listed(views()); }
    // The same through views the caller already holds (they cache what they worked out).
    QList<DriveItem> listed(const DriveViews &views) const;
    ViewQuery query() const;
    DriveViews views() const { return DriveViews(m_state); }
    bool hasDocId(const QString &docId) const;
    QString stamp() const;

Q_SIGNALS:
    void viewChanged();
    void uploadQueueChanged();

protected:
    void afterRestore() override;
    QByteArray savedStateText() const override;
    void write(frame::KeyValueStore &kv) override;
    void installState(const QJsonObject &state) override;

private:
    DriveItem newItem(const QString &type, const QString &name, const std::optional<QString> &parentId) const;
    void prepend(const DriveItem &item);
    void unselect(const QStringList &ids);
    // Removes the contents of the removed items that no remaining item names.
    void releaseContents(const QList<DriveItem> &removed);
    void clearRunFilters();
    QByteArray stateText(const itemchunks::Plan &plan) const;

    const ContentStore *m_contents;
    std::function<QDateTime()> m_clock;
    QStringList m_selected;
    QString m_search, m_filterType;
    QList<UploadEntry> m_uploads;
    itemchunks::Layout m_saved; // what the saved envelope names
    DriveUploads m_uploader; // last: a copy still running at the end is recorded into the state above
};

} // namespace drive
