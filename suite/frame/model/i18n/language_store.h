/*
 * Keeps the chosen interface language as a small persisted state, with French as the default.
 */
#pragma once
#include "suite/frame/model/store/persisted_store.h"

namespace frame {

struct LanguageState
{
    QString lang = QStringLiteral("fr");
    // Saved fields other than "lang", kept so that saving does not lose them.
    QJsonObject extra;

    QJsonObject toJson() const;
    static LanguageState fromJson(const QJsonObject &object);
};

// "nimbeo-language": the interface language, "fr" or "en".
class LanguageStore : public PersistedStore<LanguageState>
{
public:
    explicit LanguageStore(KeyValueStore *kv);

    const QString &lang() const { return m_state.lang; }
    void setLang(const QString &code);
};

} // namespace frame
