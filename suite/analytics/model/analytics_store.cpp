/*
 * Holds the dashboard's chosen section and period and checks both before they enter the state. The
 * setters and the reader of stored JSON apply the same two tests, so neither path can bring in a
 * value the other would refuse. Fields the reader does not know are kept aside and written back
 * with the rest.
 */
#include "analytics_store.h"

#include "suite/common/json_fields.h"

namespace analytics {

const QStringList &sectionKeys()
{
    static const QStringList keys{QStringLiteral("overview"), QStringLiteral("documents"), QStringLiteral("drive"),
                                  QStringLiteral("productivite"), QStringLiteral("collaboration"), QStringLiteral("contacts"),
                                  QStringLiteral("boards")};
    return keys;
}

QJsonObject AnalyticsState::toJson() const
{
    // The known keys are inserted after the unknown ones, so the current values win.
    QJsonObject object = extra;
    object.insert(QLatin1String("activeSection"), activeSection);
    object.insert(QLatin1String("dateRange"), dateRange);
    return object;
}

AnalyticsState AnalyticsState::fromJson(const QJsonObject &object)
{
    AnalyticsState state;
    const QString section = json::text(object, QLatin1String("activeSection"), state.activeSection);
    if (sectionKeys().contains(section))
        state.activeSection = section;
    const QString range = json::text(object, QLatin1String("dateRange"), state.dateRange);
    // A key passes only if turning it into a Range and back gives the same text; otherwise the
    // default 30d stays.
    if (rangeKey(rangeFromKey(range)) == range)
        state.dateRange = range;
    state.extra = json::without(object, {QLatin1String("activeSection"), QLatin1String("dateRange")});
    return state;
}

AnalyticsStore::AnalyticsStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-analytics"), 0, kv)
{
}

void AnalyticsStore::setActiveSection(const QString &section)
{
    if (sectionKeys().contains(section))
        update([&](AnalyticsState &state) { state.activeSection = section; });
}

void AnalyticsStore::setDateRange(const QString &range)
{
    if (rangeKey(rangeFromKey(range)) == range)
        update([&](AnalyticsState &state) { state.dateRange = range; });
}

} // namespace analytics
