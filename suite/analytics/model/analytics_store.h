#pragma once
// "vellum-analytics": the section the dashboard shows and the period it covers.
#include "time_buckets.h"
#include "suite/frame/model/store/persisted_store.h"

namespace analytics {

// overview, documents, drive, productivite, collaboration, contacts, boards.
const QStringList &sectionKeys();

struct AnalyticsState
{
    QString activeSection = QStringLiteral("overview");
    QString dateRange = QStringLiteral("30d");
    QJsonObject extra;

    QJsonObject toJson() const;
    static AnalyticsState fromJson(const QJsonObject &object);
};

class AnalyticsStore : public frame::PersistedStore<AnalyticsState>
{
public:
    explicit AnalyticsStore(frame::KeyValueStore *kv);

    // An unknown section or range is ignored.
    void setActiveSection(const QString &section);
    void setDateRange(const QString &range);
    Range range() const { return rangeFromKey(m_state.dateRange); }
};

} // namespace analytics
