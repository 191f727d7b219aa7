#pragma once
// "vellum-documents": Writer, Sheets and Deck documents and the launcher's placeholder
// records, newest created first. An update never moves a record.
//
// Saving: the envelope holds `loaded`, unknown fields and the list of rows; each document
// is a row of its own keyed by its id (see library_rows.h), so a change to one document
// writes its row and the envelope, in one transaction that first reads what the storage
// holds. A library saved whole as "docs", or in numbered rows, still loads, and is
// rewritten in rows by its next save.
//
// Listeners: documentsChanged() says which record changed and how (changed() still
// comes first, for listeners that redraw everything). A change made through update() or
// replace() is announced as a Reset.
#include "library_change.h"
#include "library_rows.h"
#include "suite_document.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QList>
#include <functional>

namespace frame {

struct LibraryState
{
    QList<SuiteDocument> docs;
    bool loaded = false;
    QJsonObject extra;

    QJsonObject toJson() const;
    static LibraryState fromJson(const QJsonObject &object);
};

class DocumentLibrary : public PersistedStore<LibraryState>
{
    Q_OBJECT
public:
    explicit DocumentLibrary(KeyValueStore *kv);

    // Deck installs the content a new presentation starts with.
    void setDeckDefaultContent(std::function<QJsonValue()> factory) { m_deckDefault = std::move(factory); }

    const QList<SuiteDocument> &docs() const { return m_state.docs; }
    SuiteDocument createDoc(const QString &type = QStringLiteral("writer"));
    void updateDoc(const QString &id, const QJsonObject &patch);
    std::optional<SuiteDocument> getDoc(const QString &id) const;
    void deleteDoc(const QString &id);
    void loadDocs() {}

Q_SIGNALS:
    void documentsChanged(const LibraryChange &change);

protected:
    QByteArray savedStateText() const override;
    void installState(const QJsonObject &state) override;
    void write(KeyValueStore &kv) override;
    void tellListeners() override;

private:
    // update() announcing `change` instead of a Reset.
    void change(LibraryChange change, const std::function<void(LibraryState &)> &fn);
    QByteArray stateText(const libraryrows::Layout &layout) const;
    // The documents of the rows under these keys; unreadable rows are skipped.
    QList<SuiteDocument> readRows(const QStringList &keys, QStringList *readable) const;
    // What the storage's envelope names now: ours when nobody wrote it since.
    libraryrows::Layout storedLayout(KeyValueStore &kv) const;

    std::function<QJsonValue()> m_deckDefault;
    libraryrows::Layout m_stored;                   // what the saved envelope names
    QByteArray m_storedEnvelope;                    // its text, as this run wrote or read it
    QHash<QString, SuiteDocument> m_savedDocs;      // row name → the document as saved
    LibraryChange m_change;                         // what the update under way did; a Reset when unset
};

} // namespace frame
