/*
 * Holds the Drive page's items and choices, edits them and saves the items in chunks. The editing
 * methods change m_state through update(), while selection, search, filter and upload queue are
 * plain members announced by signals. On loading, installState rebuilds the items from their
 * chunks and keeps the layout in m_saved; write plans against that layout and then replaces it, so
 * m_saved has to match what is stored. Permanent deletion takes items out of the state first and
 * frees their contents afterwards.
 */
#include "drive_store.h"

#include "content_store.h"

#include "suite/frame/model/store/chunked_save.h"

#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>
#include <QUuid>

Q_LOGGING_CATEGORY(lcDriveStore, "nimbeo.drive.store")

namespace drive {

namespace {

using L = QLatin1StringView;

const QLatin1StringView kChunksField("itemChunks");

bool isOneOf(const QString &value, std::initializer_list<L> allowed)
{
    return std::any_of(allowed.begin(), allowed.end(), [&value](L a) { return value == a; });
}

} // namespace

DriveStore::DriveStore(frame::KeyValueStore *kv, const ContentStore *contents)
    : PersistedStore(QStringLiteral("vellum-drive"), 1, kv),
      m_contents(contents),
      m_clock([] { return QDateTime::currentDateTimeUtc(); }),
      m_uploader(*this)
{
}

QByteArray DriveStore::stateText(const itemchunks::Plan &plan) const
{
    QJsonObject saved = m_state.toJsonWithoutItems();
    saved.insert(kChunksField, plan.layout.toJson());
    return QJsonDocument(saved).toJson(QJsonDocument::Compact);
}

// Makes a plan only for the text: m_saved stays as it is, since nothing is written here.
QByteArray DriveStore::savedStateText() const { return stateText(itemchunks::plan(m_saved, m_state.items)); }

void DriveStore::write(frame::KeyValueStore &kv)
{
    itemchunks::Plan plan = itemchunks::plan(m_saved, m_state.items);
    // The envelope is built while the plan is still whole, because the next statement moves it
    // away. The layout returned there becomes the base the next plan is compared with.
    const QByteArray envelope = envelopeOf(stateText(plan));
    m_saved = chunked::save(kv, name(), std::move(plan), envelope, itemchunks::key,
                            [](const itemchunks::Chunk &chunk) { return itemchunks::chunkText(chunk.records); });
}

void DriveStore::installState(const QJsonObject &state)
{
    const QJsonValue layoutValue = state.value(kChunksField);
    if (!layoutValue.isObject() || !storage()) {
        // Saved whole by an earlier version: the first save splits it.
        m_saved = {};
        PersistedStore::installState(state);
        return;
    }
    QJsonObject rest = state;
    // Left in, the chunk field would be taken for an unknown one and end up in extra.
    rest.remove(kChunksField);
    DriveState next = DriveState::fromJson(rest);
    itemchunks::Layout layout = itemchunks::Layout::fromJson(layoutValue.toObject());
    next.items = chunked::load(*storage(), name(), layout, itemchunks::key, itemchunks::readChunk, [](const QString &key) {
        qCWarning(lcDriveStore).noquote() << "Saved Drive items" << key << "could not be read";
    });
    m_saved = std::move(layout);
    m_state = std::move(next);
}

void DriveStore::afterRestore()
{
    // The folder saved as current may be missing or not be a folder; the page then opens at the
    // root.
    const DriveItem *folder = m_state.item(m_state.currentFolderId);
    if (!folder || !folder->isFolder())
        m_state.currentFolderId.clear();
}

QString DriveStore::stamp() const
{
    // UTC text of fixed width, so comparing two stamps as text also orders them by time.
    return m_clock().toUTC().toString(Qt::ISODateWithMs);
}

DriveItem DriveStore::newItem(const QString &type, const QString &name, const std::optional<QString> &parentId) const
{
    DriveItem item;
    item.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    item.name = name.trimmed();
    item.type = type;
    // No value means the current folder, while a value holding an empty text means the root.
    // Nothing is added to the state yet; callers fill in the rest and add the item themselves.
    item.parentId = parentId.value_or(m_state.currentFolderId);
    item.createdAt = item.updatedAt = stamp();
    return item;
}

void DriveStore::prepend(const DriveItem &item)
{
    update([&item](DriveState &s) { s.items.prepend(item); });
}

DriveItem DriveStore::createFolder(const QString &name, const std::optional<QString> &parentId)
{
    DriveItem folder = newItem(kFolder, name, parentId);
    prepend(folder);
    return folder;
}

DriveItem DriveStore::createLinkedDoc(const QString &type, const QString &name, const QString &docId,
                                      const std::optional<QString> &parentId)
{
    DriveItem link = newItem(type, name, parentId);
    link.docId = docId;
    prepend(link);
    return link;
}

DriveItem DriveStore::addUploadedFile(const QString &name, const QString &mimeType, qint64 size, const QString &storageKey,
                                      const std::optional<QString> &parentId)
{
    DriveItem file = newItem(typeForMime(mimeType), name, parentId);
    file.mimeType = mimeType;
    file.size = size;
    file.storageKey = storageKey;
    prepend(file);
    return file;
}

int DriveStore::linkDocuments(const QList<DriveItem> &links)
{
    if (links.isEmpty())
        return 0;
    update([&](DriveState &s) {
        for (const DriveItem &link : links) {
            // Each link only lends its type, name and docId: the item gets a fresh id, and the
            // explicit empty parent puts it at the root instead of the current folder.
            DriveItem item = newItem(link.type, link.name, QString());
            item.docId = link.docId;
            s.items.prepend(item);
        }
    });
    return int(links.size());
}

void DriveStore::renameItem(const QString &id, const QString &name)
{
    const QString trimmed = name.trimmed();
    const int i = m_state.indexOf(id);
    if (trimmed.isEmpty() || i < 0)
        return;
    update([&](DriveState &s) {
        s.items[i].name = trimmed;
        s.items[i].updatedAt = stamp();
    });
}

bool DriveStore::moveItem(const QString &id, const QString &parentId)
{
    return bulkMove({id}, parentId);
}

bool DriveStore::bulkMove(const QStringList &ids, const QString &parentId)
{
    // The root needs no check. For a folder, the whole batch is checked before a single item
    // moves: with A containing B, moving X and A into B is refused and X stays too.
    if (!parentId.isEmpty()) {
        const DriveItem *target = m_state.item(parentId);
        if (!target || !target->isFolder())
            return false;
        const DriveViews views(m_state);
        for (const QString &id : ids)
            if (id == parentId || views.isInside(parentId, id))
                return false;
    }
    const QSet<QString> moving(ids.begin(), ids.end());
    update([&](DriveState &s) {
        for (DriveItem &item : s.items)
            if (moving.contains(item.id) && item.parentId != parentId) {
                // Items already in the target are passed over, so their updatedAt does not change.
                item.parentId = parentId;
                item.updatedAt = stamp();
            }
    });
    if (ids.size() > 1)
        clearSelection();
    return true;
}

void DriveStore::toggleStar(const QString &id)
{
    const int i = m_state.indexOf(id);
    if (i >= 0)
        update([i](DriveState &s) { s.items[i].starred = !s.items[i].starred; });
}

void DriveStore::bulkStar(const QStringList &ids, bool starred)
{
    const QSet<QString> chosen(ids.begin(), ids.end());
    update([&](DriveState &s) {
        for (DriveItem &item : s.items)
            if (chosen.contains(item.id))
                item.starred = starred;
    });
}

void DriveStore::bulkTrash(const QStringList &ids)
{
    const QSet<QString> chosen(ids.begin(), ids.end());
    const QString now = stamp();
    update([&](DriveState &s) {
        // Only the ids given are marked, not what a trashed folder holds, and an item already in
        // the trash keeps its earlier time.
        for (DriveItem &item : s.items)
            if (chosen.contains(item.id) && !item.isTrashed())
                item.trashedAt = now;
    });
    unselect(ids);
}

void DriveStore::bulkRestore(const QStringList &ids)
{
    const QSet<QString> chosen(ids.begin(), ids.end());
    update([&](DriveState &s) {
        for (DriveItem &item : s.items)
            if (chosen.contains(item.id))
                item.trashedAt.clear();
    });
    unselect(ids);
}

void DriveStore::bulkDeleteForever(const QStringList &ids)
{
    // Descendants are worked out while the folders are still in the list, since the parent links
    // vanish with them.
    const QStringList doomedIds = withDescendants(m_state, ids);
    const QSet<QString> doomed(doomedIds.begin(), doomedIds.end());
    QList<DriveItem> removed;
    update([&](DriveState &s) {
        s.items.removeIf([&](const DriveItem &item) {
            if (!doomed.contains(item.id))
                return false;
            removed.append(item);
            return true;
        });
        if (doomed.contains(s.currentFolderId))
            s.currentFolderId.clear();
    });
    unselect(doomedIds);
    // Has to follow the update, as releaseContents takes whatever is still in m_state.items to be
    // in use.
    releaseContents(removed);
}

void DriveStore::emptyTrash()
{
    QStringList trashed;
    for (const DriveItem &item : m_state.items)
        if (item.isTrashed())
            trashed.append(item.id);
    // A trashed folder takes along the items inside it, even those not marked as trashed
    // themselves.
    bulkDeleteForever(trashed);
}

void DriveStore::releaseContents(const QList<DriveItem> &removed)
{
    if (!m_contents)
        return;
    QSet<QString> keys;
    for (const DriveItem &item : removed)
        if (item.hasContent())
            keys.insert(item.storageKey);
    // Keys still named by an item are spared, trashed items included. If two items share one
    // content, deleting the first keeps the file and deleting the second removes it.
    for (const DriveItem &item : m_state.items)
        keys.remove(item.storageKey);
    for (const QString &key : keys)
        m_contents->remove(key);
}

std::optional<DriveItem> DriveStore::duplicateItem(const QString &id)
{
    const DriveItem *original = m_state.item(id);
    if (!original)
        return std::nullopt;
    // original points into the item list, so it is read before prepend changes that list. Passing
    // its parent, even an empty one, keeps the copy beside it rather than in the current folder.
    DriveItem copy = newItem(original->type, QStringLiteral("Copie de ") + original->name, original->parentId);
    copy.size = original->size;
    copy.color = original->color;
    copy.mimeType = original->mimeType;
    prepend(copy);
    return copy;
}

void DriveStore::setFolderColor(const QString &id, const QString &color)
{
    const int i = m_state.indexOf(id);
    // The empty text is in the list too, so it resets the colour.
    if (i >= 0 && folderColors().contains(color))
        update([&](DriveState &s) { s.items[i].color = color; });
}

void DriveStore::setViewMode(const QString &mode)
{
    if (isOneOf(mode, {L("grid"), L("list")}))
        update([&](DriveState &s) { s.viewMode = mode; });
}

void DriveStore::setSortBy(const QString &key, const std::optional<QString> &dir)
{
    if (!isOneOf(key, {L("name"), L("date"), L("size"), L("type")}))
        return;
    // Without a valid dir, choosing the current key again flips the direction and a new key starts
    // ascending: from name ascending, "name" gives desc, a second "name" asc, and "date" asc. This
    // is worked out before the update, which overwrites the old key.
    QString direction;
    if (dir && isOneOf(*dir, {L("asc"), L("desc")}))
        direction = *dir;
    else
        direction = m_state.sortBy == key && m_state.sortDir == L("asc") ? QStringLiteral("desc") : QStringLiteral("asc");
    update([&](DriveState &s) {
        s.sortBy = key;
        s.sortDir = direction;
    });
}

void DriveStore::setCurrentFolder(const QString &id)
{
    clearRunFilters();
    update([&](DriveState &s) {
        s.currentFolderId = id;
        // listed() uses the current folder only in the drive section, hence the switch.
        s.activeSection = QStringLiteral("drive");
    });
}

void DriveStore::setActiveSection(const QString &section)
{
    if (!isOneOf(section, {L("drive"), L("recent"), L("starred"), L("trash")}))
        return;
    clearRunFilters();
    // currentFolderId is left alone, so going back to "drive" shows the folder left earlier.
    update([&](DriveState &s) { s.activeSection = section; });
}

void DriveStore::setShowInfoPanel(bool show)
{
    update([show](DriveState &s) { s.showInfoPanel = show; });
}

void DriveStore::clearRunFilters()
{
    m_selected.clear();
    m_search.clear();
    m_filterType.clear();
    Q_EMIT viewChanged();
}

void DriveStore::setSelected(const QStringList &ids)
{
    m_selected = ids;
    Q_EMIT viewChanged();
}

void DriveStore::toggleSelect(const QString &id, bool additive)
{
    if (additive) {
        if (!m_selected.removeOne(id))
            m_selected.append(id);
    } else {
        // Picking the sole selected item again clears the selection; with a and b selected,
        // picking a leaves just a.
        m_selected = m_selected == QStringList{id} ? QStringList() : QStringList{id};
    }
    Q_EMIT viewChanged();
}

void DriveStore::unselect(const QStringList &ids)
{
    const QSet<QString> gone(ids.begin(), ids.end());
    if (m_selected.removeIf([&gone](const QString &id) { return gone.contains(id); }) > 0)
        Q_EMIT viewChanged();
}

void DriveStore::setSearch(const QString &query)
{
    m_search = query;
    Q_EMIT viewChanged();
}

void DriveStore::setFilterType(const QString &type)
{
    m_filterType = type;
    Q_EMIT viewChanged();
}

QString DriveStore::addToUploadQueue(const QString &name)
{
    // A fresh id per entry keeps two uploads of the same file name apart for markUploadDone.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_uploads.append({id, name, false});
    Q_EMIT uploadQueueChanged();
    return id;
}

void DriveStore::markUploadDone(const QString &id)
{
    for (UploadEntry &entry : m_uploads)
        if (entry.id == id)
            entry.done = true;
    Q_EMIT uploadQueueChanged();
}

void DriveStore::clearUploadQueue()
{
    // Only empties the list and stops no copy; a later markUploadDone for a cleared id matches
    // nothing.
    m_uploads.clear();
    Q_EMIT uploadQueueChanged();
}

ViewQuery DriveStore::query() const
{
    return {m_search, m_filterType, m_state.sortBy, m_state.sortDir};
}

QList<DriveItem> DriveStore::listed(const DriveViews &v) const
{
    const QString &section = m_state.activeSection;
    if (section == L("recent"))
        return v.recent(query());
    if (section == L("starred"))
        return v.starred(query());
    // The trash follows the search only; the type filter and sort choice are not passed on.
    if (section == L("trash"))
        return v.trash(m_search);
    return v.children(m_state.currentFolderId, query());
}

bool DriveStore::hasDocId(const QString &docId) const
{
    return std::any_of(m_state.items.begin(), m_state.items.end(), [&docId](const DriveItem &item) { return item.docId == docId; });
}

} // namespace drive
