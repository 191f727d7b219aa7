/*
 * Converts the theme state to and from JSON, and sends toggle() and setDark() through update(),
 * which saves and announces the change.
 */
#include "theme_store.h"

#include "suite/common/json_fields.h"

namespace frame {

QJsonObject ThemeState::toJson() const
{
    // Starting from extra keeps unknown fields in the saved text; isDark is inserted last, so it
    // wins over a field of that name.
    QJsonObject object = extra;
    object.insert(QLatin1String("isDark"), isDark);
    return object;
}

ThemeState ThemeState::fromJson(const QJsonObject &object)
{
    return {json::boolean(object, QLatin1String("isDark")), json::without(object, {QLatin1String("isDark")})};
}

ThemeStore::ThemeStore(KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-theme"), 0, kv)
{
}

void ThemeStore::toggle() { setDark(!m_state.isDark); }

void ThemeStore::setDark(bool dark)
{
    update([dark](ThemeState &state) { state.isDark = dark; });
}

} // namespace frame
