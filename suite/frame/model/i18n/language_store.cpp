/*
 * Converts the language choice to and from its saved JSON and changes it through the store's
 * update().
 */
#include "language_store.h"

#include "suite/common/json_fields.h"

namespace frame {

QJsonObject LanguageState::toJson() const
{
    QJsonObject object = extra;
    // Inserted after the unknown fields, so the current language replaces any "lang" among them.
    object.insert(QLatin1String("lang"), lang);
    return object;
}

LanguageState LanguageState::fromJson(const QJsonObject &object)
{
    return {json::text(object, QLatin1String("lang"), QStringLiteral("fr")),
            json::without(object, {QLatin1String("lang")})};
}

LanguageStore::LanguageStore(KeyValueStore *kv)
    : PersistedStore(QStringLiteral("nimbeo-language"), 0, kv)
{
}

void LanguageStore::setLang(const QString &code)
{
    update([&code](LanguageState &state) { state.lang = code; });
}

} // namespace frame
