#pragma once
// Occurrences: what the views draw. A recurring event gives one occurrence per repetition
// inside a window; tasks with a due date give all-day entries of a pseudo-calendar.
#include "calendar_event.h"
#include "local_clock.h"

#include <functional>

namespace calendar {

// A task as the calendar shows it; the tasks application fills these in.
struct DueTask
{
    QString id;
    QString title;
    QString description;
    QDate dueDate;
    bool archived = false;
};
using DueTaskProvider = std::function<QList<DueTask>()>;

inline QString tasksCalendarId() { return QStringLiteral("__tasks__"); }

struct EventOccurrence
{
    CalendarEvent event; // the series as stored; every action goes to it
    qint64 startWall = 0;
    qint64 endWall = 0; // all-day: the last day at 00:00
    bool isTask = false;

    bool allDay() const { return event.allDay; }
    QDate startDay() const { return wall::date(startWall); }
    // The last day the entry covers.
    QDate endDay() const;
    // The end used for drawing: never before the start.
    qint64 shownEndWall() const { return qMax(startWall, endWall); }
    // The event id and the occurrence start.
    QString id() const;
    // The occurrence's own start and end as stored texts (dates, or instants).
    QString startText(const LocalClock &clock) const;
    QString endText(const LocalClock &clock) const;
};

// An inclusive span of wall-clock time.
struct TimeWindow
{
    qint64 from = 0;
    qint64 to = 0;
    static TimeWindow days(QDate first, QDate last);
};

// At most this many occurrences of one series are made for one window.
constexpr int kOccurrenceCap = 1000;

// Occurrences of the events of visible calendars (and of unknown ones) that touch the
// window, sorted by start.
QList<EventOccurrence> expandOccurrences(const QList<CalendarEvent> &events, const QList<EventCalendar> &calendars,
                                         const TimeWindow &window, const LocalClock &clock);
// One series only, calendars not considered.
void expandEvent(const CalendarEvent &event, const TimeWindow &window, const LocalClock &clock,
                 QList<EventOccurrence> &out);

// The next start of a series after `start` (wall clock): days for daily and weekly steps,
// months or years with a missing day rolling over into the next month.
qint64 nextRecurrenceStart(qint64 start, Recurrence recurrence, int interval);

// Tasks with a due date inside the window, not archived, as teal all-day entries.
QList<EventOccurrence> taskOccurrences(const QList<DueTask> &tasks, const TimeWindow &window);

// Merges and sorts by start, all-day before timed on the same instant.
void sortOccurrences(QList<EventOccurrence> &list);

} // namespace calendar

Q_DECLARE_TYPEINFO(calendar::EventOccurrence, Q_RELOCATABLE_TYPE);
