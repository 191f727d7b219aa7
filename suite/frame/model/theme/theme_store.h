/*
 * Declares the persisted light or dark choice, with the JSON conversions its store template calls.
 */
#pragma once
#include "suite/frame/model/store/persisted_store.h"

namespace frame {

struct ThemeState
{
    bool isDark = false;
    // Saved fields other than isDark, carried along so that the next save does not drop them.
    QJsonObject extra;

    QJsonObject toJson() const;
    static ThemeState fromJson(const QJsonObject &object);
};

// "vellum-theme": light or dark for every page.
class ThemeStore : public PersistedStore<ThemeState>
{
public:
    explicit ThemeStore(KeyValueStore *kv);

    bool isDark() const { return m_state.isDark; }
    void toggle();
    void setDark(bool dark);
};

} // namespace frame
