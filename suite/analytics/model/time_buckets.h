#pragma once
// The period a dashboard covers, the buckets its time charts count in, and the trend of a
// figure against the period before. Days are UTC calendar days, as the stored times are
// UTC texts: a record always lands in the bucket of its own date, whatever the zone.
#include <QDate>
#include <QList>
#include <QString>
#include <limits>
#include <optional>

namespace analytics {

enum class Range { Week, Month, Quarter, Year, All };

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;
constexpr qint64 kNoTime = std::numeric_limits<qint64>::min();

// "7d", "30d", "3m", "1y", "all"; an unknown key is "30d".
Range rangeFromKey(QStringView key);
QString rangeKey(Range range);
const QList<Range> &allRanges();
// 7, 30, 90, 365; 0 for All.
int rangeDays(Range range);
// Whether a record created at that time counts in the range: always with All.
bool inRange(qint64 createdMs, Range range, qint64 nowMs);

// Milliseconds since 1970 of a stored ISO text, kNoTime when unreadable.
qint64 timeOf(const QString &iso);
// updatedAt, or createdAt when it is empty or unreadable.
qint64 updatedOrCreated(const QString &updatedAt, const QString &createdAt);

enum class BucketKind { Day, Week, Month };

struct Bucket
{
    QDate first; // the first UTC day it covers
    QDate last;  // the last one, included
};

class Timeline
{
public:
    Timeline(Range range, qint64 nowMs);

    BucketKind kind() const { return m_kind; }
    const QList<Bucket> &buckets() const { return m_buckets; }
    int size() const { return int(m_buckets.size()); }
    // The bucket holding that time, or -1.
    int indexOf(qint64 ms) const;
    // Counts of the times per bucket, oldest first.
    QList<int> count(const QList<qint64> &times) const;
    // "03/12" for days and weeks; "déc. 26" or "Dec 26" for months.
    QString label(int index, QStringView lang) const;
    QStringList labels(QStringView lang) const;

private:
    BucketKind m_kind;
    QList<Bucket> m_buckets;
    qint64 m_firstDay = 0; // days since 1970 of the first bucket's first day
};

struct Trend
{
    int current = 0;
    int previous = 0;
    int percent = 0; // 0 when previous is 0
    // Nothing is shown for a figure that had nothing to compare with.
    bool shown() const { return previous > 0 || percent != 0; }
};

// Records dated in the range's last days against those of the same span before; none for All.
std::optional<Trend> trendOf(const QList<qint64> &times, Range range, qint64 nowMs);

// Half up to a whole number, as every rounding of the dashboards.
qint64 roundHalfUp(double value);
// part / whole × 100 to a whole number; 0 when whole is 0.
int wholePercent(qint64 part, qint64 whole);

} // namespace analytics
