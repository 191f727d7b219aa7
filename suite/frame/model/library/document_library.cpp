/*
 * Keeps the documents in memory and saves each one as a row of its own, next to an envelope that
 * records the layout of the rows. Changes go through update(). write() has libraryrows::plan()
 * compare m_saved, the layout last loaded or written, with the current documents, then stores rows
 * and envelope inside one atomically() call. installState() goes the other way, from envelope to
 * rows, and sets m_saved to match what it could read.
 */
#include "document_library.h"

#include "suite/common/json_fields.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QUuid>

Q_LOGGING_CATEGORY(lcLibrary, "nimbeo.library")

namespace {

const QLatin1StringView rowsField("docRows");

} // namespace

// Puts the documents inline under "docs"; the envelope made by stateText() has a row layout in
// their place.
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
    // Only a deck gets starting content, and only once a default has been installed.
    if (doc.type == QLatin1String("deck") && m_deckDefault)
        doc.fields.insert(QLatin1String("deckContent"), m_deckDefault());
    // New documents go to the front of the list. The caller gets a copy, so later changes must go
    // through updateDoc().
    update([&doc](LibraryState &state) { state.docs.prepend(doc); });
    return doc;
}

void DocumentLibrary::updateDoc(const QString &id, const QJsonObject &patch)
{
    update([&](LibraryState &state) {
        for (SuiteDocument &doc : state.docs) {
            if (doc.id == id) {
                doc.apply(patch);
                // Stamped after the patch, so the current time wins over any updatedAt in it. An
                // unknown id changes no document.
                doc.updatedAt = isoNow();
            }
        }
    });
}

// Returns a copy; changing it does not change the library.
std::optional<SuiteDocument> DocumentLibrary::getDoc(const QString &id) const
{
    for (const SuiteDocument &doc : m_state.docs)
        if (doc.id == id)
            return doc;
    return std::nullopt;
}

void DocumentLibrary::deleteDoc(const QString &id)
{
    update([&id](LibraryState &state) {
        state.docs.removeIf([&id](const SuiteDocument &doc) { return doc.id == id; });
    });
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
    // Plans without storing the result: m_saved stays as it is, so asking for the text does not
    // count as a save.
    return stateText(libraryrows::plan(m_saved, m_state.docs).layout);
}

void DocumentLibrary::write(KeyValueStore &kv)
{
    libraryrows::Plan plan = libraryrows::plan(m_saved, m_state.docs);
    // Built before any removal is tried, so it lists every retired row, including those that are
    // then removed.
    const QByteArray envelope = envelopeOf(stateText(plan.layout));
    QList<qint64> left;
    kv.atomically([&] {
        // New rows go under keys the saved envelope does not name: until the envelope is
        // written, the saved library is the old one, whole.
        for (const qsizetype i : std::as_const(plan.fresh)) {
            const libraryrows::Row &row = plan.layout.rows.at(i);
            kv.set(libraryrows::key(name(), row.number), libraryrows::rowText(row.doc));
        }
        kv.set(name(), envelope);
        // The envelope names the rows it retired, so a removal that fails is done by a
        // later save.
        for (const qint64 number : std::as_const(plan.layout.retired)) {
            try {
                kv.remove(libraryrows::key(name(), number));
            } catch (const StorageError &) {
                // Only a failed removal is tolerated here; a failed set() is not caught and leaves
                // this block.
                left.append(number);
            }
        }
    });
    // If rows 4 and 7 are retired and removing 7 fails, only 7 is kept for the next plan.
    plan.layout.retired = left;
    // Reached only when atomically() returns normally. After an exception m_saved still describes
    // the previous save, and the next write plans against that.
    m_saved = std::move(plan.layout);
}

void DocumentLibrary::installState(const QJsonObject &state)
{
    const QJsonValue rows = state.value(rowsField);
    // Without a storage the rows can't be fetched, so this case also takes the plain path.
    if (!rows.isObject() || !storage()) {
        // Saved whole by an earlier version: the first save splits it.
        m_saved = {};
        PersistedStore::installState(state);
        return;
    }
    QJsonObject rest = state;
    rest.remove(QLatin1String("docs")); // the defaults' list, not the saved one
    rest.remove(rowsField);
    LibraryState next = LibraryState::fromJson(rest);
    libraryrows::Layout layout = libraryrows::Layout::fromJson(rows.toObject());
    // readRows() also drops unreadable rows from the layout, so it must run before the layout
    // moves to m_saved. Both members change only after the reading, and an exception on the way
    // leaves them as they were.
    next.docs = readRows(layout);
    m_saved = std::move(layout);
    m_state = std::move(next);
}

// Gives the documents in row order and trims the layout to the same rows: of rows 3, 5 and 8 with
// 5 missing, the layout keeps 3 and 8 and the list has two documents.
QList<SuiteDocument> DocumentLibrary::readRows(libraryrows::Layout &layout) const
{
    QList<libraryrows::Row> readable;
    readable.reserve(layout.rows.size());
    QList<SuiteDocument> docs;
    docs.reserve(layout.rows.size());
    for (libraryrows::Row &row : layout.rows) {
        const QString key = libraryrows::key(name(), row.number);
        const std::optional<QByteArray> text = storage()->get(key);
        // A row that cannot be read is left where it is: never overwritten (its number is
        // below next) nor removed (it is not retired).
        if (!text) {
            qCWarning(lcLibrary).noquote() << "Saved document" << key << "is missing";
            continue;
        }
        const QJsonDocument document = QJsonDocument::fromJson(*text);
        if (!document.isObject()) {
            qCWarning(lcLibrary).noquote() << "Saved document" << key << "could not be read";
            continue;
        }
        // The row keeps its document as well, since plan() later receives the layout as the saved
        // side of the comparison.
        row.doc = SuiteDocument::fromJson(document.object());
        docs.append(row.doc);
        // The move comes last, because the document has to be copied out of the row first.
        readable.append(std::move(row));
    }
    layout.rows = std::move(readable);
    return docs;
}
