#pragma once
// "nimbeo-ai-settings": the chat model every AI feature uses, and the user's key.
//
// The key is held by this object for the run only: it is not part of the state, so it is
// never written to storage, and nothing here logs it.
#include "suite/frame/model/store/persisted_store.h"

#include <QList>

namespace frame {

struct AiModel
{
    QString id;
    QString label;
    QString description;
};

// The models offered, in the order the settings show them.
const QList<AiModel> &aiModels();
QString defaultAiModel();

struct AiSettingsState
{
    QString model = defaultAiModel();
    QJsonObject extra;

    QJsonObject toJson() const;
    static AiSettingsState fromJson(const QJsonObject &object);
};

class AiSettingsStore : public PersistedStore<AiSettingsState>
{
public:
    explicit AiSettingsStore(KeyValueStore *kv);

    const QString &apiKey() const { return m_apiKey; }
    bool hasApiKey() const { return !m_apiKey.trimmed().isEmpty(); }
    const QString &model() const { return m_state.model; }

    // Tells the listeners; writes nothing.
    void setApiKey(const QString &key);
    void setModel(const QString &id);

private:
    QString m_apiKey;
};

} // namespace frame
