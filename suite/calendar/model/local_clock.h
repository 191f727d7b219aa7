#pragma once
// Local wall-clock times: milliseconds since 1970-01-01T00:00 of the local calendar, read
// as if that calendar had no zone. Recurrences step and views lay out in these units, so
// a 10:00 event stays at 10:00 across daylight-saving changes; instants (UTC) are only
// made when a time is written back.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>

namespace calendar {

namespace wall {

constexpr qint64 kMinuteMs = 60 * 1000;
constexpr qint64 kDayMs = 24 * 60 * kMinuteMs;

qint64 fromDate(QDate date);
qint64 fromDateTime(QDate date, QTime time);
QDate date(qint64 wall);
QTime time(qint64 wall);
int minuteOfDay(qint64 wall);

} // namespace wall

// Converts between instants and the wall clock of one time zone (the system's by default).
// Keeps the zone's transitions per year, so a conversion is a lookup, not a zone query.
class LocalClock
{
public:
    LocalClock();
    explicit LocalClock(const QTimeZone &zone);

    qint64 utcToWall(qint64 utcMs) const;
    // A wall time in a spring-forward gap moves forward by the gap; one that occurs twice
    // takes the earlier instant.
    qint64 wallToUtc(qint64 wallMs) const;

    qint64 nowWall() const;
    const QTimeZone &zone() const { return m_zone; }

private:
    struct Segment
    {
        qint64 fromUtc;
        qint64 offsetMs;
    };
    const QList<Segment> &segments(int year) const;

    QTimeZone m_zone;
    mutable QHash<int, QList<Segment>> m_years;
};

// The clock of a zone named by its IANA id, made once; null for an unknown zone.
const LocalClock *zoneClock(const QString &ianaId);

// What a stored start or end text means.
struct EntryTime
{
    bool valid = false;
    bool dateOnly = false;
    qint64 wall = 0;
};

// "YYYY-MM-DD" is a date; an instant with "Z" or an offset is converted to the wall clock;
// a date and time without zone is already local.
EntryTime parseEntryTime(const QString &text, const LocalClock &clock);

// "2026-04-03T12:00:00.000Z".
QString instantText(qint64 utcMs);
// The wall time as an instant text of the clock's zone.
QString wallToInstantText(qint64 wallMs, const LocalClock &clock);
// "2026-04-03T09:00:00": local, no zone.
QString localDateTimeText(qint64 wallMs);

} // namespace calendar
