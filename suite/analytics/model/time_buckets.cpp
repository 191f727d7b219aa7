/*
 * Places record times in the day, week or month buckets of a chart, and compares a period with the
 * one before it. Stored texts become milliseconds through timeOf, with kNoTime standing for an
 * unreadable one, which both the bucket search and the trend skip. A Timeline fixes its buckets
 * when built and is only read afterwards. Its buckets are whole UTC days, whereas trends and
 * inRange count back from the exact moment given.
 */
#include "time_buckets.h"

#include "suite/mail/model/mail_time.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace analytics {

namespace {

struct RangeRow
{
    Range range;
    const char *key;
    int days;
};

constexpr RangeRow kRanges[] = {
    {Range::Week, "7d", 7}, {Range::Month, "30d", 30}, {Range::Quarter, "3m", 90}, {Range::Year, "1y", 365}, {Range::All, "all", 0},
};

const RangeRow &row(Range range)
{
    for (const RangeRow &r : kRanges)
        if (r.range == range)
            return r;
    // A range without a row falls back on the second one, so Month has to stay there.
    return kRanges[1];
}

const QDate &epoch()
{
    static const QDate day(1970, 1, 1);
    return day;
}

// Rounds down, also below zero, where C++ division would round towards zero: one millisecond
// before 1970 gives day -1, not day 0. b must be positive.
qint64 floorDiv(qint64 a, qint64 b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

qint64 dayNumber(qint64 ms) { return floorDiv(ms, kDayMs); }

// num / den half up, exactly (den > 0).
qint64 quotientHalfUp(qint64 num, qint64 den) { return floorDiv(2 * num + den, 2 * den); }

const char *const kFrenchMonths[] = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                     "juil.", "août", "sept.", "oct.", "nov.", "déc."};

} // namespace

Range rangeFromKey(QStringView key)
{
    for (const RangeRow &r : kRanges)
        if (key == QLatin1StringView(r.key))
            return r.range;
    return Range::Month;
}

QString rangeKey(Range range) { return QString::fromLatin1(row(range).key); }

const QList<Range> &allRanges()
{
    // The page uses positions in this list as button ids.
    static const QList<Range> ranges{Range::Week, Range::Month, Range::Quarter, Range::Year, Range::All};
    return ranges;
}

int rangeDays(Range range) { return row(range).days; }

bool inRange(qint64 createdMs, Range range, qint64 nowMs)
{
    if (range == Range::All)
        return true;
    // The limit itself is included, and a time after now counts too.
    return createdMs != kNoTime && createdMs >= nowMs - rangeDays(range) * kDayMs;
}

qint64 timeOf(const QString &iso)
{
    if (iso.isEmpty())
        return kNoTime;
    const qint64 ms = mail::mailtime::toMs(iso);
    return ms == mail::mailtime::invalid ? kNoTime : ms;
}

qint64 updatedOrCreated(const QString &updatedAt, const QString &createdAt)
{
    const qint64 updated = timeOf(updatedAt);
    return updated != kNoTime ? updated : timeOf(createdAt);
}

Timeline::Timeline(Range range, qint64 nowMs)
{
    const QDate today = epoch().addDays(dayNumber(nowMs));
    switch (range) {
    case Range::Week:
    case Range::Month: {
        m_kind = BucketKind::Day;
        const int days = rangeDays(range);
        // Today is the last bucket: on 10 March, Week runs from 4 to 10 March.
        for (int i = days - 1; i >= 0; --i)
            m_buckets.append({today.addDays(-i), today.addDays(-i)});
        break;
    }
    case Range::Quarter:
        // Oldest first: the last bucket is the week that ends today.
        m_kind = BucketKind::Week;
        // Thirteen weeks make 91 days, from today - 90 to today.
        for (int i = 12; i >= 0; --i)
            m_buckets.append({today.addDays(-(7 * i + 6)), today.addDays(-7 * i)});
        break;
    case Range::Year:
    case Range::All: {
        m_kind = BucketKind::Month;
        // With All the chart stops at 24 months, so older records are missing from it though they
        // count in the totals.
        const int months = range == Range::Year ? 12 : 24;
        // Stepping from the first of the month keeps addMonths from shortening dates such as the
        // 31st.
        const QDate thisMonth(today.year(), today.month(), 1);
        for (int i = months - 1; i >= 0; --i) {
            const QDate first = thisMonth.addMonths(-i);
            m_buckets.append({first, first.addMonths(1).addDays(-1)});
        }
        break;
    }
    }
    m_firstDay = epoch().daysTo(m_buckets.first().first);
}

int Timeline::indexOf(qint64 ms) const
{
    if (ms == kNoTime)
        return -1;
    const qint64 offset = dayNumber(ms) - m_firstDay;
    // Must come before the division by 7, as -3 / 7 is 0 and would put an older record in the
    // first week.
    if (offset < 0)
        return -1;
    qint64 index = 0;
    switch (m_kind) {
    case BucketKind::Day:
        index = offset;
        break;
    case BucketKind::Week:
        index = offset / 7;
        break;
    case BucketKind::Month: {
        const QDate day = epoch().addDays(dayNumber(ms));
        const QDate first = m_buckets.first().first;
        // Months are counted across years: from April 2023 to January 2024 is 12 - 3 = 9.
        index = (day.year() - first.year()) * 12 + (day.month() - first.month());
        break;
    }
    }
    // Times past the last bucket are left out.
    return index < m_buckets.size() ? int(index) : -1;
}

QList<int> Timeline::count(const QList<qint64> &times) const
{
    QList<int> counts(m_buckets.size(), 0);
    for (qint64 ms : times) {
        const int i = indexOf(ms);
        if (i >= 0)
            ++counts[i];
    }
    return counts;
}

QString Timeline::label(int index, QStringView lang) const
{
    const QDate first = m_buckets.at(index).first;
    if (m_kind != BucketKind::Month)
        return first.toString(QStringLiteral("dd/MM"));
    const QString year = QString::number(first.year() % 100).rightJustified(2, u'0');
    if (lang == u"en")
        return QLocale(QLocale::English).monthName(first.month(), QLocale::ShortFormat) + u' ' + year;
    return QString::fromUtf8(kFrenchMonths[first.month() - 1]) + u' ' + year;
}

QStringList Timeline::labels(QStringView lang) const
{
    QStringList all;
    for (int i = 0; i < size(); ++i)
        all.append(label(i, lang));
    return all;
}

std::optional<Trend> trendOf(const QList<qint64> &times, Range range, qint64 nowMs)
{
    if (range == Range::All)
        return std::nullopt;
    const qint64 span = rangeDays(range) * kDayMs;
    const qint64 currentFrom = nowMs - span;
    const qint64 previousFrom = currentFrom - span;
    Trend trend;
    for (qint64 ms : times) {
        if (ms == kNoTime)
            continue;
        // There is no upper limit, so a time after now counts as current.
        if (ms >= currentFrom)
            ++trend.current;
        else if (ms >= previousFrom)
            ++trend.previous;
    }
    // Half up also for a fall: 5 after 8 is -37.5 percent, which becomes -37. Without earlier
    // records the percentage stays 0.
    if (trend.previous > 0)
        trend.percent = int(quotientHalfUp(100LL * (trend.current - trend.previous), trend.previous));
    return trend;
}

// Halves go upwards, also below zero: 2.5 gives 3 and -2.5 gives -2.
qint64 roundHalfUp(double value) { return qint64(std::floor(value + 0.5)); }

int wholePercent(qint64 part, qint64 whole)
{
    return whole > 0 ? int(quotientHalfUp(100 * part, whole)) : 0;
}

} // namespace analytics
