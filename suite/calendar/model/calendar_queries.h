#pragma once
// Read-only questions about the calendar: conflicts, search, monthly statistics.
#include "calendar_event.h"
#include "occurrence.h"

namespace calendar {

namespace queries {

// Titles of the other stored timed events of the calendar whose span overlaps
// [startWall, endWall) (start < other end and end > other start).
QStringList conflicts(const QList<CalendarEvent> &events, const QString &calendarId, const QString &excludeId,
                      qint64 startWall, qint64 endWall, const LocalClock &clock);

constexpr int kSearchLimit = 50;

// Stored events of visible calendars whose title, description or location contains the
// query regardless of case, by start, at most 50. A blank query finds nothing.
QList<CalendarEvent> search(const QList<CalendarEvent> &events, const QList<EventCalendar> &calendars,
                            const QString &query, const LocalClock &clock);

struct CalendarCount
{
    QString calendarId;
    int count = 0;
    qint64 minutes = 0;
};

struct MonthStats
{
    QList<CalendarCount> perCalendar; // calendars with occurrences, in calendar order
    QList<CalendarCount> hours;       // timed minutes per calendar, largest first
    int perWeekday[7] = {};           // Sunday first
    int busiestWeekday = -1;          // 0 = Sunday; -1 without occurrences
    int total = 0;
    QList<EventOccurrence> nextSevenDays;
};

// Over the occurrences of the month of `today` and the span from now to the end of the
// seventh day ahead.
MonthStats monthStats(const QList<CalendarEvent> &events, const QList<EventCalendar> &calendars, qint64 nowWall,
                      const LocalClock &clock);

// "2h 30min", "2h" or "45min".
QString durationText(qint64 minutes);

} // namespace queries

} // namespace calendar
