/*
 * Expands stored events into the occurrences that touch a window, in wall time of the viewing
 * clock. expandOccurrences() leaves out hidden calendars, runs expandEvent() on the rest and sorts
 * the result. expandEvent() first hands a timed series of another zone to expandInOwnZone(), which
 * calls it back with that zone's clock and converts what it gets. taskOccurrences() builds
 * matching entries for due tasks but does not sort them, so a merged list needs sortOccurrences().
 */
#include "occurrence.h"

#include <algorithm>
#include <limits>

namespace calendar {

// endWall can lie before startWall when the stored end does; the start day is then the last day
// too.
QDate EventOccurrence::endDay() const { return wall::date(qMax(startWall, endWall)); }

// The wall start tells the occurrences of one series apart, so the id changes when the start moves
// or another clock is used.
QString EventOccurrence::id() const { return event.id + QLatin1Char('_') + QString::number(startWall); }

QString EventOccurrence::startText(const LocalClock &clock) const
{
    // All-day entries are written as dates without passing through UTC, which could move them to a
    // neighbouring day.
    if (allDay())
        return startDay().toString(Qt::ISODate);
    return wallToInstantText(startWall, clock);
}

QString EventOccurrence::endText(const LocalClock &clock) const
{
    if (allDay())
        return wall::date(endWall).toString(Qt::ISODate);
    return wallToInstantText(endWall, clock);
}

TimeWindow TimeWindow::days(QDate first, QDate last)
{
    // Both ends of a window are inclusive: a single day runs from 00:00 to 23:59:59.999.
    return {wall::fromDate(first), wall::fromDate(last.addDays(1)) - 1};
}

namespace {

// Adds months the way a day that does not exist overflows: 31 March + 1 month is 1 May.
QDate addMonthsRolling(QDate date, int months)
{
    // Months are counted from year 0 so that a year change needs no special case. November 2026
    // plus 3 is 24325, which divides into year 2027 with remainder 1, February.
    const int index = date.year() * 12 + (date.month() - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const QDate first(year, month, 1);
    const int day = date.day();
    if (day <= first.daysInMonth())
        return QDate(year, month, day);
    // The surplus days run on into the next month: 31 January 2026 plus one month is 1 February
    // plus 30 days, 3 March.
    return first.addDays(day - 1);
}

int stepDays(Recurrence recurrence, int interval)
{
    return recurrence == Recurrence::Weekly ? 7 * interval : interval;
}

int monthsPerStep(Recurrence recurrence, int interval)
{
    return recurrence == Recurrence::Yearly ? 12 * interval : interval;
}

int monthIndex(QDate date) { return date.year() * 12 + date.month() - 1; }

} // namespace

qint64 nextRecurrenceStart(qint64 start, Recurrence recurrence, int interval)
{
    // A stored interval of 0 or less counts as 1; otherwise the series would stand still or run
    // backwards.
    interval = qMax(1, interval);
    switch (recurrence) {
    case Recurrence::Daily:
    case Recurrence::Weekly:
        return start + stepDays(recurrence, interval) * wall::kDayMs;
    case Recurrence::Monthly:
    case Recurrence::Yearly: {
        // Steps from the given occurrence, not from the first one, so a roll-over lasts: 31
        // January 2026 is followed by 3 March and then 3 April.
        const QDate date = addMonthsRolling(wall::date(start), monthsPerStep(recurrence, interval));
        return wall::fromDate(date) + wall::time(start).msecsSinceStartOfDay();
    }
    case Recurrence::None:
        break;
    }
    return start;
}

namespace {

// A timed series of another zone steps on that zone's clock; its occurrences are then
// read on the local one.
bool expandInOwnZone(const CalendarEvent &event, const TimeWindow &window, const LocalClock &clock,
                     QList<EventOccurrence> &out)
{
    // False tells expandEvent() to go on with `clock`. Dates have no zone to convert, and a single
    // event does not step.
    if (event.allDay || !event.isRecurring() || event.timeZone.isEmpty()
        || event.timeZone == QString::fromUtf8(clock.zone().id()))
        return false;
    const LocalClock *own = zoneClock(event.timeZone);
    if (!own)
        return false;
    // Zones differ by less than two days; the margin is trimmed after conversion.
    const TimeWindow wide{own->utcToWall(clock.wallToUtc(window.from)) - 2 * wall::kDayMs,
                          own->utcToWall(clock.wallToUtc(window.to)) + 2 * wall::kDayMs};
    CalendarEvent local = event;
    // With the zone cleared, the nested expandEvent() does not come back here, which ends the
    // recursion.
    local.timeZone.clear();
    QList<EventOccurrence> theirs;
    expandEvent(local, wide, *own, theirs);
    for (EventOccurrence &occurrence : theirs) {
        // Puts back the event with its zone, as the nested call copied the one without.
        occurrence.event = event;
        // A 10:00 series in New York shows at 16:00 on a Paris clock, but at 15:00 from 8 to 28
        // March 2026, when only New York has changed to summer time.
        occurrence.startWall = clock.utcToWall(own->wallToUtc(occurrence.startWall));
        occurrence.endWall = clock.utcToWall(own->wallToUtc(occurrence.endWall));
        if (occurrence.startWall <= window.to && occurrence.shownEndWall() >= window.from)
            out.append(std::move(occurrence));
    }
    return true;
}

} // namespace

void expandEvent(const CalendarEvent &event, const TimeWindow &window, const LocalClock &clock,
                 QList<EventOccurrence> &out)
{
    if (expandInOwnZone(event, window, clock, out))
        return;
    const EntryTime start = parseEntryTime(event.startDate, clock);
    if (!start.valid)
        return;
    EntryTime end = parseEntryTime(event.endDate, clock);
    if (!end.valid)
        end = start;
    // A stored end before the start shows the entry at its start.
    const qint64 span = qMax<qint64>(0, end.wall - start.wall);
    // All-day entries cover their last day entirely.
    const qint64 reach = event.allDay ? span + wall::kDayMs - 1 : span;

    // An exclusion removes an occurrence only when both wall times agree to the millisecond. A
    // text that is only a date stands for midnight, and texts that do not parse are ignored.
    QList<qint64> excluded;
    for (const QString &text : event.excludedStarts)
        if (const EntryTime time = parseEntryTime(text, clock); time.valid)
            excluded.append(time.wall);

    auto add = [&](qint64 at) {
        if (excluded.contains(at))
            return;
        EventOccurrence occurrence;
        occurrence.event = event;
        occurrence.startWall = at;
        // Keeps the stored difference even when it is negative, unlike `span`, which serves the
        // window tests.
        occurrence.endWall = at + (end.wall - start.wall);
        out.append(std::move(occurrence));
    };

    if (!event.isRecurring()) {
        if (start.wall <= window.to && start.wall + reach >= window.from)
            add(start.wall);
        return;
    }

    const int interval = qMax(1, event.recurrenceInterval);
    // The last millisecond of the end day. It is compared with starts, so an occurrence that
    // begins that day is kept even if it ends later.
    const qint64 until = event.recurrenceEnd ? wall::fromDate(event.recurrenceEnd->addDays(1)) - 1
                                             : std::numeric_limits<qint64>::max();
    qint64 at = start.wall;
    // Steps that end before the window are skipped by arithmetic rather than walked, so a
    // series that began long ago still reaches the window within the cap.
    if (event.recurrence == Recurrence::Daily || event.recurrence == Recurrence::Weekly) {
        const qint64 step = stepDays(event.recurrence, interval) * wall::kDayMs;
        // For a one-hour daily event and a window 100 days after its start, the division gives 99
        // and the skip is 98, so the walk begins two steps early. The spare step keeps truncation
        // from jumping over an occurrence, and a negative result means no skip.
        const qint64 skip = (window.from - reach - at) / step - 1;
        if (skip > 0)
            at += skip * step;
    } else {
        // A roll-over can only happen from a day after the 28th, and it leaves the series on
        // an early day; from there on every step lands on the same day of the month.
        while (wall::date(at).day() > 28 && at + reach < window.from && at <= window.to)
            at = nextRecurrenceStart(at, event.recurrence, interval);
        const int perStep = monthsPerStep(event.recurrence, interval);
        // The month difference ignores the day, hence the step less. For a short monthly event
        // from 15 January 2020 and a window from 1 April 2026, `from - reach` falls in March: 74
        // months, less one, lands on 15 February 2026.
        const int skip = (monthIndex(wall::date(window.from - reach)) - monthIndex(wall::date(at))) / perStep - 1;
        // One long jump equals many single steps only when no step can roll over, which holds up
        // to the 28th. A later day here means the loop above has already reached the window.
        if (skip > 0 && wall::date(at).day() <= 28) {
            const QDate moved = addMonthsRolling(wall::date(at), skip * perStep);
            at = wall::fromDate(moved) + wall::time(at).msecsSinceStartOfDay();
        }
    }

    // The cap counts steps, including excluded starts and those still before the window, so the
    // loop ends even for a series without an end day.
    for (int made = 0; made < kOccurrenceCap && at <= window.to && at <= until; ++made) {
        if (at + reach >= window.from)
            add(at);
        at = nextRecurrenceStart(at, event.recurrence, interval);
    }
}

QList<EventOccurrence> expandOccurrences(const QList<CalendarEvent> &events, const QList<EventCalendar> &calendars,
                                         const TimeWindow &window, const LocalClock &clock)
{
    // Collects the hidden calendars rather than the visible ones, so an event whose calendar is
    // not in the list is still shown.
    QStringList hidden;
    for (const EventCalendar &calendar : calendars)
        if (!calendar.visible)
            hidden.append(calendar.id);
    QList<EventOccurrence> out;
    for (const CalendarEvent &event : events)
        if (!hidden.contains(event.calendarId))
            expandEvent(event, window, clock, out);
    sortOccurrences(out);
    return out;
}

QList<EventOccurrence> taskOccurrences(const QList<DueTask> &tasks, const TimeWindow &window)
{
    QList<EventOccurrence> out;
    for (const DueTask &task : tasks) {
        if (task.archived || !task.dueDate.isValid())
            continue;
        const qint64 at = wall::fromDate(task.dueDate);
        // A task fills its whole due day, so it is left out only if that day lies entirely outside
        // the window.
        if (at > window.to || at + wall::kDayMs - 1 < window.from)
            continue;
        EventOccurrence occurrence;
        occurrence.isTask = true;
        // The prefix keeps a task's id apart from the id of an event with the same number or text.
        occurrence.event.id = QStringLiteral("task-") + task.id;
        occurrence.event.title = QStringLiteral("☑ ") + task.title;
        occurrence.event.description = task.description;
        occurrence.event.allDay = true;
        occurrence.event.color = QStringLiteral("teal");
        occurrence.event.calendarId = tasksCalendarId();
        occurrence.event.startDate = task.dueDate.toString(Qt::ISODate);
        occurrence.event.endDate = occurrence.event.startDate;
        occurrence.startWall = at;
        occurrence.endWall = at;
        out.append(std::move(occurrence));
    }
    return out;
}

void sortOccurrences(QList<EventOccurrence> &list)
{
    // All-day entries come before timed ones with the same start. The stable sort leaves remaining
    // ties in input order, so the list does not reshuffle between expansions.
    std::stable_sort(list.begin(), list.end(), [](const EventOccurrence &a, const EventOccurrence &b) {
        if (a.startWall != b.startWall)
            return a.startWall < b.startWall;
        return a.allDay() && !b.allDay();
    });
}

} // namespace calendar
