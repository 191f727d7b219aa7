/*
 * Does the arithmetic between instants, wall times and stored texts. A wall value is a count of
 * days since 1970 times the day length, plus the time of day. LocalClock converts by searching a
 * list of offset segments that segments() builds for a year on first use and keeps in m_years,
 * even from const calls. parseEntryTime() brings stored texts onto a clock's wall time, and
 * wallToInstantText() takes them back.
 */
#include "local_clock.h"

#include <QDateTime>

#include <map>
#include <memory>

namespace calendar {

namespace wall {
namespace {
// The Julian day of 1970-01-01, so that this date maps to wall value 0.
constexpr qint64 kEpochJulianDay = 2440588;
} // namespace

qint64 fromDate(QDate date) { return (date.toJulianDay() - kEpochJulianDay) * kDayMs; }

qint64 fromDateTime(QDate date, QTime time) { return fromDate(date) + time.msecsSinceStartOfDay(); }

QDate date(qint64 value)
{
    // Division truncates towards zero, so times before 1970 need the step down: -1 gives day 0
    // with a negative remainder, hence 1969-12-31. time() makes the matching correction and reads
    // 23:59:59.999.
    qint64 days = value / kDayMs;
    if (value % kDayMs < 0)
        --days;
    return QDate::fromJulianDay(days + kEpochJulianDay);
}

QTime time(qint64 value)
{
    qint64 ms = value % kDayMs;
    if (ms < 0)
        ms += kDayMs;
    return QTime::fromMSecsSinceStartOfDay(int(ms));
}

int minuteOfDay(qint64 value) { return time(value).msecsSinceStartOfDay() / int(kMinuteMs); }

} // namespace wall

LocalClock::LocalClock() : m_zone(QTimeZone::systemTimeZone()) {}

LocalClock::LocalClock(const QTimeZone &zone) : m_zone(zone) {}

// Segments are in time order, and the first carries the offset already in force where the range
// begins. The reference points into m_years, so it must be used before another call, which may
// insert a year.
const QList<LocalClock::Segment> &LocalClock::segments(int year) const
{
    auto found = m_years.constFind(year);
    if (found != m_years.constEnd())
        return *found;
    // Two days either side cover every offset a zone can have.
    const QDateTime from = QDateTime(QDate(year, 1, 1).addDays(-2), QTime(0, 0), Qt::UTC);
    const QDateTime to = QDateTime(QDate(year + 1, 1, 1).addDays(2), QTime(0, 0), Qt::UTC);
    QList<Segment> list;
    const qint64 fromMs = from.toMSecsSinceEpoch();
    list.append({fromMs, qint64(m_zone.offsetFromUtc(from)) * 1000});
    if (m_zone.hasTransitions()) {
        for (const QTimeZone::OffsetData &transition : m_zone.transitions(from, to)) {
            const qint64 at = transition.atUtc.toMSecsSinceEpoch();
            // A transition exactly at the start of the range is already contained in the first
            // segment's offset.
            if (at > fromMs)
                list.append({at, qint64(transition.offsetFromUtc) * 1000});
        }
    }
    return *m_years.insert(year, list);
}

qint64 LocalClock::utcToWall(qint64 utcMs) const
{
    const QList<Segment> &list = segments(wall::date(utcMs).year());
    qint64 offset = list.first().offsetMs;
    for (const Segment &segment : list) {
        if (segment.fromUtc > utcMs)
            break;
        offset = segment.offsetMs;
    }
    return utcMs + offset;
}

qint64 LocalClock::wallToUtc(qint64 wallMs) const
{
    // The list is chosen by the wall year, although the instant may lie in the neighbouring year;
    // the two extra days at each end cover that.
    const QList<Segment> &list = segments(wall::date(wallMs).year());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const qint64 utc = wallMs - list[i].offsetMs;
        const bool afterStart = i == 0 || utc >= list[i].fromUtc;
        const bool beforeEnd = i + 1 == list.size() || utc < list[i + 1].fromUtc;
        // The first fit wins, which is the earlier instant of a repeated hour. In Paris, 02:30 on
        // 2026-10-25 fits +2 h as 00:30 UTC, before the change at 01:00 UTC, so the +1 h reading
        // is not tried.
        if (afterStart && beforeEnd)
            return utc;
    }
    // In a gap: read with the offset in force before it, which lands after the gap.
    for (qsizetype i = 1; i < list.size(); ++i) {
        const qint64 utc = wallMs - list[i - 1].offsetMs;
        // In Paris, 02:30 on 2026-03-29 does not exist: +1 h gives 01:30 UTC, after the change at
        // 01:00, and +2 h gives 00:30, before it. The result is 01:30 UTC, which the clock then
        // shows as 03:30.
        if (utc >= list[i].fromUtc && wallMs - list[i].offsetMs < list[i].fromUtc)
            return utc;
    }
    return wallMs - list.first().offsetMs;
}

qint64 LocalClock::nowWall() const { return utcToWall(QDateTime::currentMSecsSinceEpoch()); }

const LocalClock *zoneClock(const QString &ianaId)
{
    // Owned here so the clocks go with the program instead of outliving their only reference.
    static std::map<QString, std::unique_ptr<const LocalClock>> clocks;
    auto found = clocks.find(ianaId);
    if (found != clocks.end())
        return found->second.get();
    const QByteArray id = ianaId.toUtf8();
    auto clock = QTimeZone::isTimeZoneIdAvailable(id) ? std::make_unique<const LocalClock>(QTimeZone(id)) : nullptr;
    // An unknown id is stored as null too, so it is looked up in the zone database once. The
    // pointers stay valid as the map grows, since entries are not removed.
    return clocks.emplace(ianaId, std::move(clock)).first->second.get();
}

EntryTime parseEntryTime(const QString &text, const LocalClock &clock)
{
    EntryTime out;
    if (text.size() == 10) {
        const QDate date = QDate::fromString(text, Qt::ISODate);
        if (date.isValid()) {
            out.valid = true;
            out.dateOnly = true;
            out.wall = wall::fromDate(date);
        }
        return out;
    }
    const qsizetype tee = text.indexOf(QLatin1Char('T'));
    if (tee != 10)
        return out;
    // An offset sign is searched for only after the "T", because the hyphens of the date would
    // otherwise pass for one.
    const QStringView clockPart = QStringView(text).mid(11);
    const bool zoned = clockPart.endsWith(QLatin1Char('Z')) || clockPart.contains(QLatin1Char('+'))
                       || clockPart.contains(QLatin1Char('-'));
    if (zoned) {
        const QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!instant.isValid())
            return out;
        out.valid = true;
        out.wall = clock.utcToWall(instant.toMSecsSinceEpoch());
        return out;
    }
    const QDate date = QDate::fromString(text.left(10), Qt::ISODate);
    QTime time = QTime::fromString(clockPart.toString(), Qt::ISODateWithMs);
    if (!time.isValid())
        time = QTime::fromString(clockPart.toString(), QStringLiteral("HH:mm"));
    if (!date.isValid() || !time.isValid())
        return out;
    out.valid = true;
    out.wall = wall::fromDateTime(date, time);
    return out;
}

QString instantText(qint64 utcMs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).toString(Qt::ISODateWithMs);
}

QString wallToInstantText(qint64 wallMs, const LocalClock &clock) { return instantText(clock.wallToUtc(wallMs)); }

QString localDateTimeText(qint64 wallMs)
{
    return wall::date(wallMs).toString(Qt::ISODate) + QLatin1Char('T') + wall::time(wallMs).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace calendar
