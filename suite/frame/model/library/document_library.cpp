/*
 * Keeps the suite's documents in memory and saves each one as a row of its own, beside an envelope
 * that names the rows. Edits go through change(), which notes what happened so that
 * tellListeners() can announce it. write() compares the documents with m_savedDocs, the copy of
 * what was last stored, and touches only the rows the plan lists. installState() does the reverse
 * on loading and also accepts the older saved forms. m_stored and m_storedEnvelope describe the
 * last known saved layout and let a save notice a write by another process.
 */
#include "document_library.h"

#include "suite/common/json_fields.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QUuid>

namespace frame {

Q_LOGGING_CATEGORY(lcLibrary, "nimbeo.library")

namespace {

const QLatin1StringView rowsField("documentRows");
// Numbered rows, as an earlier version saved them.
const QLatin1StringView legacyRowsField("docRows");

} // namespace

// The form with all documents inline; write() saves stateText() instead, which names rows.
QJsonObject LibraryState::toJson() const
{
    QJsonArray list;
    for (const SuiteDocument &doc : docs)
        list.append(doc.toJson());
    QJsonObject object = extra;
    object.insert(QLatin1String("docs"), list);
    object.insert(QLatin1String("loaded"), loaded);
    return object;
}

LibraryState LibraryState::fromJson(const QJsonObject &object)
{
    LibraryState state;
    // Entries that are not objects are skipped, and the rest still load.
    for (const QJsonValue &doc : json::array(object, QLatin1String("docs")))
        if (doc.isObject())
            state.docs.append(SuiteDocument::fromJson(doc.toObject()));
    state.loaded = json::boolean(object, QLatin1String("loaded"));
    state.extra = json::without(object, {QLatin1String("docs"), QLatin1String("loaded")});
    return state;
}

DocumentLibrary::DocumentLibrary(KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-documents"), 0, kv)
{
}

SuiteDocument DocumentLibrary::createDoc(const QString &type)
{
    SuiteDocument doc;
    doc.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    doc.type = type.isEmpty() ? QStringLiteral("writer") : type;
    doc.createdAt = isoNow();
    doc.updatedAt = doc.createdAt;
    // The starting content is added only if a provider is installed; without one the deck is
    // created without that field.
    if (doc.type == QLatin1String("deck") && m_deckDefault)
        doc.fields.insert(QLatin1String("deckContent"), m_deckDefault());
    // The new document goes to the front of the list.
    change({LibraryChange::Created, doc.id, doc.type}, [&doc](LibraryState &state) { state.docs.prepend(doc); });
    return doc;
}

void DocumentLibrary::updateDoc(const QString &id, const QJsonObject &patch)
{
    // An unknown id changes nothing, but the library is saved all the same.
    const auto found = std::find_if(m_state.docs.cbegin(), m_state.docs.cend(),
                                    [&id](const SuiteDocument &doc) { return doc.id == id; });
    // For an unknown id this equals the size of the list, which the test inside the change then
    // catches.
    const qsizetype index = found - m_state.docs.cbegin();
    const QString type = found != m_state.docs.cend() ? found->type : QString();
    change({LibraryChange::Updated, id, type}, [&](LibraryState &state) {
        if (index >= state.docs.size())
            return;
        SuiteDocument &doc = state.docs[index];
        doc.apply(patch);
        // Set after the patch, so the time of this change wins over a time the patch may carry.
        doc.updatedAt = isoNow();
    });
}

std::optional<SuiteDocument> DocumentLibrary::getDoc(const QString &id) const
{
    for (const SuiteDocument &doc : m_state.docs)
        if (doc.id == id)
            return doc;
    return std::nullopt;
}

void DocumentLibrary::deleteDoc(const QString &id)
{
    // Read before the removal, because the notice needs the type of a document that is gone by
    // then. An unknown id is announced with an empty type.
    const std::optional<SuiteDocument> doc = getDoc(id);
    change({LibraryChange::Deleted, id, doc ? doc->type : QString()}, [&id](LibraryState &state) {
        state.docs.removeIf([&id](const SuiteDocument &doc) { return doc.id == id; });
    });
}

void DocumentLibrary::change(LibraryChange change, const std::function<void(LibraryState &)> &fn)
{
    // update() takes no description of the change, so it waits in this member for tellListeners().
    m_change = std::move(change);
    // Cleared whatever happens, so a later update() is never taken for this change.
    const auto clear = qScopeGuard([this] { m_change = {}; });
    update(fn);
}

void DocumentLibrary::tellListeners()
{
    PersistedStore::tellListeners();
    // An update() made without change() leaves kinds empty and is announced as Reset. The member
    // is emptied before the signal, so a plain update() made from a slot is not announced as this
    // change.
    const LibraryChange change = m_change.kinds ? std::exchange(m_change, {}) : LibraryChange{LibraryChange::Reset, {}, {}};
    Q_EMIT documentsChanged(change);
}

QByteArray DocumentLibrary::stateText(const libraryrows::Layout &layout) const
{
    QJsonObject saved = m_state.extra;
    saved.insert(QLatin1String("loaded"), m_state.loaded);
    saved.insert(rowsField, layout.toJson());
    return QJsonDocument(saved).toJson(QJsonDocument::Compact);
}

QByteArray DocumentLibrary::savedStateText() const
{
    // Plans against the layout in memory and does not look at the storage.
    return stateText(libraryrows::plan(name(), m_stored, m_savedDocs, m_state.docs).layout);
}

libraryrows::Layout DocumentLibrary::storedLayout(KeyValueStore &kv) const
{
    const std::optional<QByteArray> text = kv.get(name());
    // The same bytes as our last envelope mean that nobody else has saved since, so the layout in
    // memory still holds.
    if (!text || *text == m_storedEnvelope)
        return m_stored;
    // Another process wrote the library since: its rows are merged, not replaced.
    const QJsonValue rows = QJsonDocument::fromJson(*text).object().value(QLatin1String("state")).toObject().value(rowsField);
    if (!rows.isObject())
        return m_stored;
    qCInfo(lcLibrary) << "The library was saved by another process; its documents are kept";
    libraryrows::Layout stored = libraryrows::Layout::fromJson(rows.toObject());
    // Removals we still owe are added to the other process's list; otherwise those rows would stay
    // behind for good.
    for (const QString &key : std::as_const(m_stored.retired))
        if (!stored.retired.contains(key))
            stored.retired.append(key);
    return stored;
}

void DocumentLibrary::write(KeyValueStore &kv)
{
    libraryrows::Plan plan;
    QByteArray envelope;
    QStringList left;
    // Only local variables change inside the block. If it throws, m_savedDocs, m_stored and
    // m_storedEnvelope still describe the last good save, and the next one plans from there.
    kv.atomically([&] {
        plan = libraryrows::plan(name(), storedLayout(kv), m_savedDocs, m_state.docs);
        envelope = envelopeOf(stateText(plan.layout));
        // plan.write holds positions that count for both plan.names and the document list, so the
        // two must keep the same order.
        for (const qsizetype i : std::as_const(plan.write))
            kv.set(libraryrows::key(name(), plan.names.at(i)), libraryrows::rowText(m_state.docs.at(i)));
        kv.set(name(), envelope);
        // The envelope names the rows it retired, so a removal that fails is done by a
        // later save.
        for (const QString &key : std::as_const(plan.layout.retired)) {
            try {
                kv.remove(key);
            } catch (const StorageError &) {
                left.append(key);
            }
        }
    });
    for (const QString &row : std::as_const(plan.dropped))
        m_savedDocs.remove(row);
    // Brings the copy level with the storage; a row left out here would be compared with outdated
    // content at the next save.
    for (const qsizetype i : std::as_const(plan.write))
        m_savedDocs.insert(plan.names.at(i), m_state.docs.at(i));
    // Keeps only the removals that failed: of three retired rows with one failure, one key remains
    // for the next save.
    plan.layout.retired = left;
    m_stored = std::move(plan.layout);
    m_storedEnvelope = envelope;
}

void DocumentLibrary::installState(const QJsonObject &state)
{
    m_stored = {};
    m_savedDocs.clear();
    // Keeps the raw text, because storedLayout() compares bytes to notice a foreign save.
    m_storedEnvelope = storage() ? storage()->get(name()).value_or(QByteArray()) : QByteArray();
    const QJsonValue rows = state.value(rowsField);
    const QJsonValue legacyRows = state.value(legacyRowsField);
    if (!storage() || (!rows.isObject() && !legacyRows.isObject())) {
        // Saved whole by an earlier version: the first save splits it.
        PersistedStore::installState(state);
        return;
    }
    QJsonObject rest = state;
    rest.remove(QLatin1String("docs")); // the defaults' list, not the saved one
    rest.remove(rowsField);
    rest.remove(legacyRowsField);
    LibraryState next = LibraryState::fromJson(rest);
    if (rows.isObject()) {
        m_stored = libraryrows::Layout::fromJson(rows.toObject());
        QStringList keys;
        for (const QString &row : std::as_const(m_stored.rows))
            keys.append(libraryrows::key(name(), row));
        QStringList readable;
        next.docs = readRows(keys, &readable);
        // Named from the documents that were read. A row that failed to load gets no entry here,
        // while m_stored.rows still names it.
        const QStringList names = libraryrows::rowNames(next.docs);
        for (qsizetype i = 0; i < next.docs.size(); ++i)
            m_savedDocs.insert(names.at(i), next.docs.at(i));
    } else {
        // Numbered rows of an earlier version: the first save writes them under their ids
        // and removes the numbered ones it could read.
        QStringList keys, readable;
        libraryrows::legacyKeys(name(), legacyRows.toObject(), keys, m_stored.retired);
        next.docs = readRows(keys, &readable);
        // Only rows that were read are marked for removal. m_savedDocs stays empty, since no
        // document has been stored under its id yet.
        m_stored.retired.append(readable);
    }
    m_state = std::move(next);
}

// Needs a storage, which installState() has checked. The documents and the readable keys grow in
// step: with three keys and the second missing, two documents come back with the first and third
// keys.
QList<SuiteDocument> DocumentLibrary::readRows(const QStringList &keys, QStringList *readable) const
{
    QList<SuiteDocument> docs;
    docs.reserve(keys.size());
    for (const QString &key : keys) {
        const std::optional<QByteArray> text = storage()->get(key);
        // A row that cannot be read is left where it is: the envelope keeps naming it, and
        // nothing writes or removes it.
        if (!text) {
            qCWarning(lcLibrary).noquote() << "Saved document" << key << "is missing";
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(*text);
        if (!document.isObject()) {
            qCWarning(lcLibrary).noquote() << "Saved document" << key << "could not be read";
            continue;
        }
        docs.append(SuiteDocument::fromJson(document.object()));
        readable->append(key);
    }
    return docs;
}

} // namespace frame
