#include "document_library.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QUuid>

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
    if (doc.type == QLatin1String("deck") && m_deckDefault)
        doc.fields.insert(QLatin1String("deckContent"), m_deckDefault());
    update([&doc](LibraryState &state) { state.docs.prepend(doc); });
    return doc;
}

void DocumentLibrary::updateDoc(const QString &id, const QJsonObject &patch)
{
    update([&](LibraryState &state) {
        for (SuiteDocument &doc : state.docs) {
            if (doc.id == id) {
                doc.apply(patch);
                doc.updatedAt = isoNow();
            }
        }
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
    update([&id](LibraryState &state) {
        state.docs.removeIf([&id](const SuiteDocument &doc) { return doc.id == id; });
    });
}
