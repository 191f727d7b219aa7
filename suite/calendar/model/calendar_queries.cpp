/*
 * Answers questions about stored events without changing them: which ones overlap a span, which
 * match a text, and how a month adds up. Conflicts and search read the stored events directly, so
 * a repeating event counts once, at its stored start, while the statistics first expand events
 * into occurrences. Times are compared as wall-clock milliseconds obtained through the LocalClock
 * the caller passes in, so both sides of a comparison must come from the same clock.
 */
#include "calendar_queries.h"

#include <algorithm>

namespace calendar {

namespace queries {

QStringList conflicts(const QList<CalendarEvent> &events, const QString &calendarId, const QString &excludeId,
                      qint64 startWall, qint64 endWall, const LocalClock &clock)
{
    QStringList titles;
    for (const CalendarEvent &event : events) {
        if (event.allDay || event.id == excludeId || event.calendarId != calendarId)
            continue;
        const EntryTime start = parseEntryTime(event.startDate, clock);
        const EntryTime end = parseEntryTime(event.endDate, clock);
        if (!start.valid || !end.valid)
            continue;
        // Both tests are strict, so events that merely touch do not conflict: 09:00-10:00 and
        // 10:00-11:00 can stand side by side.
        if (startWall < end.wall && endWall > start.wall)
            titles.append(event.title);
    }
    return titles;
}

QList<CalendarEvent> search(const QList<CalendarEvent> &events, const QList<EventCalendar> &calendars,
                            const QString &query, const LocalClock &clock)
{
    const QString needle = query.trimmed();
    if (needle.isEmpty())
        return {};
    // Hidden ids are collected rather than visible ones, so an event whose calendar is not in the
    // list can still be found.
    QStringList hidden;
    for (const EventCalendar &calendar : calendars)
        if (!calendar.visible)
            hidden.append(calendar.id);
    QList<QPair<qint64, CalendarEvent>> found;
    for (const CalendarEvent &event : events) {
        if (hidden.contains(event.calendarId))
            continue;
        if (event.title.contains(needle, Qt::CaseInsensitive) || event.description.contains(needle, Qt::CaseInsensitive)
            || event.location.contains(needle, Qt::CaseInsensitive))
            found.append({parseEntryTime(event.startDate, clock).wall, event});
    }
    // The sort comes before the cut at kSearchLimit, so the earliest matches are kept; equal
    // starts stay in stored order.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<CalendarEvent> out;
    for (qsizetype i = 0; i < found.size() && i < kSearchLimit; ++i)
        out.append(found[i].second);
    return out;
}

MonthStats monthStats(const QList<CalendarEvent> &events, const QList<EventCalendar> &calendars, qint64 nowWall,
                      const LocalClock &clock)
{
    MonthStats stats;
    const QDate today = wall::date(nowWall);
    const QDate first(today.year(), today.month(), 1);
    const QList<EventOccurrence> month =
        expandOccurrences(events, calendars, TimeWindow::days(first, first.addDays(first.daysInMonth() - 1)), clock);

    QHash<QString, CalendarCount> counts;
    for (const EventOccurrence &occurrence : month) {
        // Occurrences that began in the previous month are not this month's.
        if (occurrence.startDay() < first)
            continue;
        CalendarCount &count = counts[occurrence.event.calendarId];
        count.calendarId = occurrence.event.calendarId;
        ++count.count;
        if (!occurrence.allDay())
            count.minutes += (occurrence.shownEndWall() - occurrence.startWall) / wall::kMinuteMs;
        // Qt numbers Monday 1 to Sunday 7; the remainder puts Sunday at 0 and leaves Monday at 1
        // to Saturday at 6.
        ++stats.perWeekday[occurrence.startDay().dayOfWeek() % 7];
        ++stats.total;
    }
    QStringList order;
    for (const EventCalendar &calendar : calendars)
        order.append(calendar.id);
    // Calendars that have occurrences but no entry in the list follow the known ones, so their
    // counts still appear.
    for (const EventOccurrence &occurrence : month)
        if (!order.contains(occurrence.event.calendarId))
            order.append(occurrence.event.calendarId);
    for (const QString &id : order) {
        if (!counts.contains(id))
            continue;
        stats.perCalendar.append(counts.value(id));
        if (counts.value(id).minutes > 0)
            stats.hours.append(counts.value(id));
    }
    std::stable_sort(stats.hours.begin(), stats.hours.end(),
                     [](const CalendarCount &a, const CalendarCount &b) { return a.minutes > b.minutes; });
    // The strict comparison gives a tie to the earlier index: with 3 on Monday and 3 on Thursday,
    // Monday (1) stays.
    for (int day = 0; day < 7; ++day)
        if (stats.perWeekday[day] > 0 && (stats.busiestWeekday < 0 || stats.perWeekday[day] > stats.perWeekday[stats.busiestWeekday]))
            stats.busiestWeekday = day;

    // The window ends one millisecond before midnight of the eighth day: from 3 April it runs to
    // the end of 10 April.
    const TimeWindow next{nowWall, wall::fromDate(today.addDays(8)) - 1};
    // Timed occurrences already under way are left out, but an all-day one of today stays although
    // the day has begun.
    for (const EventOccurrence &occurrence : expandOccurrences(events, calendars, next, clock))
        if (occurrence.startWall >= nowWall || (occurrence.allDay() && occurrence.startDay() >= today))
            stats.nextSevenDays.append(occurrence);
    return stats;
}

QString durationText(qint64 minutes)
{
    // 150 minutes give "2h 30min", 120 give "2h", and 0 falls through to "0min".
    const qint64 hours = minutes / 60;
    const qint64 rest = minutes % 60;
    if (hours > 0 && rest > 0)
        return QStringLiteral("%1h %2min").arg(hours).arg(rest);
    if (hours > 0)
        return QStringLiteral("%1h").arg(hours);
    return QStringLiteral("%1min").arg(rest);
}

} // namespace queries

} // namespace calendar
