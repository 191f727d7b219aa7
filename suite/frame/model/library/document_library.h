#pragma once
// "vellum-documents": Writer, Sheets and Deck documents and the launcher's placeholder
// records, newest created first. An update never moves a record.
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

private:
    std::function<QJsonValue()> m_deckDefault;
};
