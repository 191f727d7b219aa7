#pragma once
// "vellum-documents": Writer, Sheets and Deck documents and the launcher's placeholder
// records, newest created first. An update never moves a record.
//
// Saving: the envelope holds `loaded`, unknown fields and the list of rows; each document
// is a row of its own (see library_rows.h), so a change to one document writes its row and
// the envelope, in one transaction. A library saved whole as "docs" still loads, and is
// split by its next save.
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
    QList<SuiteDocument> readRows(libraryrows::Layout &layout) const;

    std::function<QJsonValue()> m_deckDefault;
    libraryrows::Layout m_saved; // what the saved envelope names
};
