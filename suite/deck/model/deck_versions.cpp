/*
 * Keeps saved deck contents in one list shared by all decks and converts that list to and from
 * JSON. Changes go through update(), while reads use m_state directly. The order of the list
 * stands for age: saveVersion() appends at the end and trims from the front, and getVersions()
 * walks backwards. With a library, the store also remembers which decks it has seen, so that it
 * can tell a removed deck from one that was never there.
 */
#include "deck_versions.h"

#include "suite/common/json_fields.h"
#include "suite/frame/model/library/document_library.h"

#include <QDateTime>
#include <QUuid>

namespace deck {

using namespace Qt::StringLiterals;

namespace {

// Ids of deck documents only; the library holds other types too, and their coming and going does
// not matter here.
QSet<QString> deckIds(const frame::DocumentLibrary &library)
{
    QSet<QString> ids;
    for (const frame::SuiteDocument &doc : library.docs())
        if (doc.type == "deck"_L1)
            ids.insert(doc.id);
    return ids;
}

} // namespace

QJsonObject DeckVersion::toJson() const
{
    // Starting from extra carries unknown keys through a load and save. The known fields are
    // inserted afterwards and win over a key of the same name.
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("docId"_L1, docId);
    // JSON numbers are doubles, which hold present-day millisecond times exactly.
    o.insert("timestamp"_L1, static_cast<double>(timestamp));
    o.insert("label"_L1, label);
    o.insert("data"_L1, data);
    if (automatic)
        o.insert("automatic"_L1, true);
    return o;
}

DeckVersion DeckVersion::fromJson(const QJsonObject &o)
{
    DeckVersion v;
    v.id = json::text(o, "id"_L1);
    v.docId = json::text(o, "docId"_L1);
    v.timestamp = static_cast<qint64>(json::number(o, "timestamp"_L1));
    v.label = json::text(o, "label"_L1);
    v.data = o.value("data"_L1).toObject();
    v.automatic = json::boolean(o, "automatic"_L1);
    // Each key read above must be listed here. If "automatic" stayed in extra, a version whose
    // flag was cleared would still be written as automatic, because toJson() only inserts the key
    // when it is true.
    v.extra = json::without(o, {"id"_L1, "docId"_L1, "timestamp"_L1, "label"_L1, "data"_L1, "automatic"_L1});
    return v;
}

QJsonObject DeckVersionsState::toJson() const
{
    QJsonObject o = extra;
    QJsonArray list;
    for (const DeckVersion &v : versions)
        list.append(v.toJson());
    o.insert("versions"_L1, list);
    return o;
}

DeckVersionsState DeckVersionsState::fromJson(const QJsonObject &o)
{
    DeckVersionsState state;
    // An entry that is not an object is skipped, and the rest of the list still loads.
    for (const QJsonValue &v : json::array(o, "versions"_L1))
        if (v.isObject())
            state.versions.append(DeckVersion::fromJson(v.toObject()));
    state.extra = json::without(o, {"versions"_L1});
    return state;
}

DeckVersionStore::DeckVersionStore(frame::KeyValueStore *kv, frame::DocumentLibrary *library)
    : PersistedStore(u"vellum-deck-versions"_s, 0, kv), m_library(library)
{
    // Without a library, versions go only through the delete calls and the limit.
    if (!m_library)
        return;
    m_knownDecks = deckIds(*m_library);
    QObject::connect(m_library, &frame::DocumentLibrary::documentsChanged, this,
                     [this](const frame::LibraryChange &change) { libraryChanged(change); });
}

void DeckVersionStore::restore()
{
    frame::PersistedStoreBase::restore();
    // Decks loaded since construction must be in the set, or a later Reset would not notice that
    // they are gone.
    if (m_library)
        m_knownDecks = deckIds(*m_library);
}

DeckVersion DeckVersionStore::saveVersion(const QString &docId, const QJsonObject &data, const QString &label,
                                          bool automatic, qint64 nowMs)
{
    DeckVersion version;
    version.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    version.docId = docId;
    // Any negative time means now; 0 is taken as a real time.
    version.timestamp = nowMs >= 0 ? nowMs : QDateTime::currentMSecsSinceEpoch();
    version.label = label.trimmed().isEmpty() ? defaultLabel(version.timestamp) : label;
    version.data = data;
    version.automatic = automatic;
    // Adding and trimming are one update. The list is oldest first, so the first match of each
    // kind is the oldest.
    update([&](DeckVersionsState &state) {
        state.versions.append(version);
        int count = 0;
        int oldestAuto = -1;
        int oldest = -1;
        for (int i = 0; i < state.versions.size(); ++i) {
            const DeckVersion &v = state.versions[i];
            if (v.docId != docId)
                continue;
            ++count;
            if (oldest < 0)
                oldest = i;
            if (oldestAuto < 0 && v.automatic)
                oldestAuto = i;
        }
        // One removal is enough because each call adds one version. With 50 versions, one of them
        // automatic at index 3, a new manual one makes 51 and index 3 goes. With 50 manual ones, a
        // new automatic version is itself the only automatic one and goes at once.
        if (count > kPerDeck)
            state.versions.removeAt(oldestAuto >= 0 ? oldestAuto : oldest);
    });
    return version;
}

QList<DeckVersion> DeckVersionStore::getVersions(const QString &docId) const
{
    QList<DeckVersion> list;
    for (auto it = m_state.versions.crbegin(); it != m_state.versions.crend(); ++it)
        if (it->docId == docId)
            list.append(*it);
    return list;
}

void DeckVersionStore::deleteVersion(const QString &id)
{
    update([&id](DeckVersionsState &state) {
        state.versions.removeIf([&id](const DeckVersion &v) { return v.id == id; });
    });
}

void DeckVersionStore::deleteVersionsOf(const QString &docId)
{
    // Looking first avoids an update when the deck has no versions, as on the second of two calls
    // for the same deleted deck.
    const bool any = std::any_of(m_state.versions.cbegin(), m_state.versions.cend(),
                                 [&docId](const DeckVersion &v) { return v.docId == docId; });
    if (!any)
        return;
    update([&docId](DeckVersionsState &state) {
        state.versions.removeIf([&docId](const DeckVersion &v) { return v.docId == docId; });
    });
}

QString DeckVersionStore::defaultLabel(qint64 ms)
{
    // The label is stored as text, so it keeps the time zone in force when it was made.
    return QDateTime::fromMSecsSinceEpoch(ms).toLocalTime().toString(u"dd/MM/yyyy HH:mm:ss"_s);
}

void DeckVersionStore::libraryChanged(const frame::LibraryChange &change)
{
    if (!change.concerns(u"deck"_s))
        return;
    if (change.is(frame::LibraryChange::Created)) {
        m_knownDecks.insert(change.id);
        return;
    }
    if (change.is(frame::LibraryChange::Deleted)) {
        // Forgotten here so that a later Reset does not count the deck as gone a second time.
        m_knownDecks.remove(change.id);
        deleteVersionsOf(change.id);
        return;
    }
    if (!change.is(frame::LibraryChange::Reset))
        return; // an edit of a deck leaves its versions as they are
    // Only decks seen in the library and gone from it since lose their versions, so a
    // library that failed to load never empties this store.
    const QSet<QString> now = deckIds(*m_library);
    // With a and b known and b and c present now, only a is gone; c simply becomes known.
    const QSet<QString> gone = m_knownDecks - now;
    m_knownDecks = now;
    for (const QString &id : gone)
        deleteVersionsOf(id);
}

} // namespace deck
