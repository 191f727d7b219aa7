/*
 * Supplies the list of chat models and keeps the chosen one as persisted state, with the key
 * beside it in memory. A model change goes through update() on the state, while a key change
 * bypasses the state and only emits changed().
 */
#include "ai_settings.h"

#include "suite/common/json_fields.h"

namespace frame {

const QList<AiModel> &aiModels()
{
    static const QList<AiModel> models{
        {QStringLiteral("mistral-small-latest"), QStringLiteral("Mistral Small"),
         QStringLiteral("Rapide · idéal pour reformulation et traduction")},
        {QStringLiteral("mistral-medium-latest"), QStringLiteral("Mistral Medium"),
         QStringLiteral("Équilibré · rédaction et analyse")},
        {QStringLiteral("mistral-large-latest"), QStringLiteral("Mistral Large"),
         QStringLiteral("Le plus puissant · tâches complexes")},
    };
    return models;
}

QString defaultAiModel() { return QStringLiteral("mistral-small-latest"); }

QJsonObject AiSettingsState::toJson() const
{
    // Starts from the unknown fields, so they survive a load and save; model is inserted last and
    // wins over a field of the same name.
    QJsonObject object = extra;
    object.insert(QLatin1String("model"), model);
    return object;
}

AiSettingsState AiSettingsState::fromJson(const QJsonObject &object)
{
    AiSettingsState state;
    // state.model already holds the default id, which serves as the fallback.
    state.model = json::text(object, QLatin1String("model"), state.model);
    // A key found in an older saved text is dropped, so it is not written back.
    state.extra = json::without(object, {QLatin1String("model"), QLatin1String("apiKey")});
    return state;
}

AiSettingsStore::AiSettingsStore(KeyValueStore *kv)
    : PersistedStore(QStringLiteral("nimbeo-ai-settings"), 0, kv)
{
}

void AiSettingsStore::setApiKey(const QString &key)
{
    // Setting the same key again emits nothing, so listeners react to real changes only.
    if (key == m_apiKey)
        return;
    m_apiKey = key;
    Q_EMIT changed();
}

void AiSettingsStore::setModel(const QString &id)
{
    update([&id](AiSettingsState &state) { state.model = id; });
}

} // namespace frame
