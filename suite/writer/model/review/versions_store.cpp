/*
 * Stores copies of documents in one shared list, where saveVersion puts a new copy ahead of the
 * same document's older ones and then trims that document to its limit. That order is what lets
 * the trimming find the oldest copy by position. getDocVersions and count read m_state; saving and
 * deleting go through update. When the library reports a deletion, deleteVersionsOf removes the
 * document's versions.
 */
#include "versions_store.h"

#include "suite/common/autosave/autosave_clock.h"
#include "suite/common/json_fields.h"
#include "suite/frame/model/library/document_library.h"

#include <QDateTime>
#include <QUuid>

namespace writer {

using namespace Qt::StringLiterals;

QJsonObject WriterVersion::toJson() const
{
    // Members overwrite extra, which carries the fields this code does not know.
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("documentId"_L1, documentId);
    o.insert("title"_L1, title);
    o.insert("content"_L1, content);
    o.insert("createdAt"_L1, createdAt);
    o.insert("label"_L1, label);
    o.insert("wordCount"_L1, wordCount);
    return o;
}

WriterVersion WriterVersion::fromJson(const QJsonObject &o)
{
    WriterVersion v;
    v.id = json::text(o, "id"_L1);
    v.documentId = json::text(o, "documentId"_L1);
    v.title = json::text(o, "title"_L1);
    v.content = o.value("content"_L1).toObject();
    v.createdAt = json::text(o, "createdAt"_L1);
    // Any label but "auto", a missing one included, is read as manual, so such a version is not
    // preferred for removal.
    v.label = json::text(o, "label"_L1) == "auto"_L1 ? u"auto"_s : u"manual"_s;
    v.wordCount = json::integer(o, "wordCount"_L1);
    v.extra = json::without(o, {"id"_L1, "documentId"_L1, "title"_L1, "content"_L1, "createdAt"_L1, "label"_L1, "wordCount"_L1});
    return v;
}

QJsonObject VersionsState::toJson() const
{
    QJsonObject o = extra;
    o.insert("versions"_L1, json::fromRecords(versions));
    return o;
}

VersionsState VersionsState::fromJson(const QJsonObject &o)
{
    return {json::records<WriterVersion>(o, "versions"_L1), json::without(o, {"versions"_L1})};
}

VersionsStore::VersionsStore(frame::KeyValueStore *kv, frame::DocumentLibrary *library)
    : PersistedStore(u"vellum-versions"_s, 0, kv)
{
    // With no library nothing is connected. The context object this ends the connection together
    // with the store.
    if (library)
        QObject::connect(library, &frame::DocumentLibrary::documentsChanged, this, [this](const frame::LibraryChange &change) {
            if (change.is(frame::LibraryChange::Deleted))
                deleteVersionsOf(change.id);
        });
}

WriterVersion VersionsStore::saveVersion(const QString &documentId, const QString &title, const QJsonObject &content,
                                         const QString &label, int wordCount)
{
    WriterVersion version;
    version.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    version.documentId = documentId;
    version.title = title;
    version.content = content;
    // UTC with milliseconds gives texts of one form that sort in time order, which getDocVersions
    // relies on.
    version.createdAt = QDateTime::fromMSecsSinceEpoch(autosave::AutosaveClock::current().nowMs(), Qt::UTC).toString(Qt::ISODateWithMs);
    version.label = label == "auto"_L1 ? u"auto"_s : u"manual"_s;
    version.wordCount = wordCount;
    update([&](VersionsState &state) {
        // The document's versions sit newest first in the list; others keep their places.
        const auto first = std::find_if(state.versions.begin(), state.versions.end(),
                                        [&](const WriterVersion &v) { return v.documentId == documentId; });
        // With the list A2, B1, A1, saving A3 gives A3, A2, B1, A1. A document without versions
        // yields end(), so its first one is appended.
        state.versions.insert(first - state.versions.begin(), version);
        int count = 0;
        // The scan runs from newest to oldest, so the last index written to each is the oldest
        // match; -1 means none was found.
        int oldest = -1, oldestAuto = -1;
        for (int i = 0; i < state.versions.size(); ++i) {
            if (state.versions[i].documentId != documentId)
                continue;
            ++count;
            oldest = i;
            if (state.versions[i].isAutomatic())
                oldestAuto = i;
        }
        // At 31 one version goes: the oldest automatic one, or the oldest of all if every one is
        // manual. If 30 manual versions are kept, a new automatic one is itself the one removed,
        // though it is still returned.
        if (count > kPerDocument)
            state.versions.removeAt(oldestAuto >= 0 ? oldestAuto : oldest);
    });
    return version;
}

QList<WriterVersion> VersionsStore::getDocVersions(const QString &documentId) const
{
    QList<WriterVersion> list;
    for (const WriterVersion &v : m_state.versions)
        if (v.documentId == documentId)
            list.append(v);
    // Equal times keep their list order, which already has the later save first.
    std::stable_sort(list.begin(), list.end(), [](const WriterVersion &a, const WriterVersion &b) { return a.createdAt > b.createdAt; });
    return list;
}

int VersionsStore::count(const QString &documentId) const
{
    return int(std::count_if(m_state.versions.cbegin(), m_state.versions.cend(),
                             [&](const WriterVersion &v) { return v.documentId == documentId; }));
}

void VersionsStore::deleteVersion(const QString &id)
{
    update([&](VersionsState &state) { state.versions.removeIf([&](const WriterVersion &v) { return v.id == id; }); });
}

void VersionsStore::deleteVersionsOf(const QString &documentId)
{
    // Skips update when the document has no versions.
    if (count(documentId) == 0)
        return;
    update([&](VersionsState &state) { state.versions.removeIf([&](const WriterVersion &v) { return v.documentId == documentId; }); });
}

} // namespace writer
