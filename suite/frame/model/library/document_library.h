#pragma once
// "vellum-documents": Writer, Sheets and Deck documents and the launcher's placeholder
// records, newest created first. An update never moves a record.
//
// Saving: the envelope holds `loaded`, unknown fields and the list of rows; each document
// is a row of its own keyed by its id (see library_rows.h), so a change to one document
// writes its row and the envelope, in one transaction that first reads what the storage
// holds. A library saved whole as "docs", or in numbered rows, still loads, and is
// rewritten in rows by its next save.
#include "library_rows.h"
#include "suite_document.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QList>
#include <functional>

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

protected:
    QByteArray savedStateText() const override;
    void installState(const QJsonObject &state) override;
    void write(KeyValueStore &kv) override;

private:
    QByteArray stateText(const libraryrows::Layout &layout) const;
    // The documents of the rows under these keys; unreadable rows are skipped.
    QList<SuiteDocument> readRows(const QStringList &keys, QStringList *readable) const;
    // What the storage's envelope names now: ours when nobody wrote it since.
    libraryrows::Layout storedLayout(KeyValueStore &kv) const;

    std::function<QJsonValue()> m_deckDefault;
    libraryrows::Layout m_stored;                   // what the saved envelope names
    QByteArray m_storedEnvelope;                    // its text, as this run wrote or read it
    QHash<QString, SuiteDocument> m_savedDocs;      // row name → the document as saved
};
