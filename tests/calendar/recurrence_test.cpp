/*
 * Expands events and tasks over windows of days and compares what comes out, in local wall time
 * and as stored text. The series checks share one path: series builds an event, starts runs
 * expandOccurrences over it with a LocalClock, and the lines are compared with a literal list.
 * Other checks read the occurrences themselves for UTC text, the cap, calendar filtering and
 * tasks, and the last test converts single times between wall and UTC. The header included first
 * sets TZ during static initialisation, so the expected hours are Paris hours.
 */
#include "paris_time.h"
#include "suite/calendar/model/occurrence.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// The form of the strings matters: a time ending in Z is a UTC instant, one without it is already
// Paris wall time, and a bare date goes with allDay.
CalendarEvent series(const QString &start, const QString &end, Recurrence recurrence, int interval = 1,
                     std::optional<QDate> until = std::nullopt, bool allDay = false)
{
    CalendarEvent event;
    event.id = QStringLiteral("e1");
    event.title = QStringLiteral("Série");
    event.startDate = start;
    event.endDate = end;
    event.allDay = allDay;
    event.calendarId = QStringLiteral("cal");
    event.recurrence = recurrence;
    event.recurrenceInterval = interval;
    event.recurrenceEnd = until;
    return event;
}

// Both from and to belong to the window. An all-day start prints as 00:00, and no calendars are
// passed, so nothing is filtered out by visibility.
QStringList starts(const CalendarEvent &event, QDate from, QDate to)
{
    const LocalClock clock;
    QStringList out;
    for (const EventOccurrence &occurrence : expandOccurrences({event}, {}, TimeWindow::days(from, to), clock))
        out.append(wall::date(occurrence.startWall).toString(Qt::ISODate) + QLatin1Char(' ')
                   + wall::time(occurrence.startWall).toString(QStringLiteral("HH:mm")));
    return out;
}

} // namespace

TEST(Recurrence, FortnightlyUntilEndOfMayKeepsLocalTimeAcrossSpringChange)
{
    // 09:00 UTC is 10:00 in Paris before 29 March; the series stays at 10:00 after it.
    const CalendarEvent event = series(QStringLiteral("2026-03-03T09:00:00.000Z"), QStringLiteral("2026-03-03T10:00:00.000Z"),
                                       Recurrence::Weekly, 2, QDate(2026, 5, 31));
    // The step after 26 May would be 9 June, past the end date, so the list stops there although
    // the window runs to 31 July.
    EXPECT_EQ(starts(event, QDate(2026, 3, 1), QDate(2026, 7, 31)),
              (QStringList{"2026-03-03 10:00", "2026-03-17 10:00", "2026-03-31 10:00", "2026-04-14 10:00",
                           "2026-04-28 10:00", "2026-05-12 10:00", "2026-05-26 10:00"}));
    const LocalClock clock;
    const QList<EventOccurrence> april = expandOccurrences({event}, {}, TimeWindow::days(QDate(2026, 4, 1), QDate(2026, 4, 30)), clock);
    ASSERT_EQ(april.size(), 2);
    EXPECT_EQ(april[0].startText(clock), QStringLiteral("2026-04-14T08:00:00.000Z"));
    EXPECT_EQ(april[0].endText(clock), QStringLiteral("2026-04-14T09:00:00.000Z"));
}

TEST(Recurrence, MonthEndRollsOverAndGoesOnFromTheRolledDate)
{
    const CalendarEvent event = series(QStringLiteral("2026-03-31T14:00:00"), QStringLiteral("2026-03-31T15:00:00"),
                                       Recurrence::Monthly);
    // 31 April becomes 1 May, and the later steps start from the 1st. Counting from 31 March each
    // time would bring back 31 May, which must not appear.
    EXPECT_EQ(starts(event, QDate(2026, 3, 1), QDate(2026, 11, 30)),
              (QStringList{"2026-03-31 14:00", "2026-05-01 14:00", "2026-06-01 14:00", "2026-07-01 14:00",
                           "2026-08-01 14:00", "2026-09-01 14:00", "2026-10-01 14:00", "2026-11-01 14:00"}));
    // Across the autumn change the local hour stays; the instant moves by an hour.
    const LocalClock clock;
    // The last day of the window counts in full: 14:00 on 1 November is still found. Paris is at
    // UTC+2 on 1 October and at UTC+1 on 1 November, so the same 14:00 gives 12:00Z and then
    // 13:00Z.
    const auto around = expandOccurrences({event}, {}, TimeWindow::days(QDate(2026, 10, 1), QDate(2026, 11, 1)), clock);
    ASSERT_EQ(around.size(), 2);
    EXPECT_EQ(around[0].startText(clock), QStringLiteral("2026-10-01T12:00:00.000Z"));
    EXPECT_EQ(around[1].startText(clock), QStringLiteral("2026-11-01T13:00:00.000Z"));
}

TEST(Recurrence, TableOfSeries)
{
    struct Case
    {
        const char *name;
        CalendarEvent event;
        QDate from, to;
        QStringList expected;
    };
    // Some dates need working out. 31 January 2001 plus a month is 31 February, which rolls to 3
    // March, so that series falls on the 3rd from then on. The all-day weekly event of 1 to 3
    // April recurs on 8 to 10 April and so touches a window of 10 April alone. The 2020 series
    // starts at 07:00Z, 08:00 in winter Paris, and keeps 08:00 in April.
    const QList<Case> cases = {
        {"leap day rolls to 1 March",
         series("2024-02-29", "2024-02-29", Recurrence::Yearly, 1, std::nullopt, true), QDate(2024, 1, 1), QDate(2027, 12, 31),
         {"2024-02-29 00:00", "2025-03-01 00:00", "2026-03-01 00:00", "2027-03-01 00:00"}},
        {"until is the whole local day",
         series("2026-04-01T20:00:00", "2026-04-01T21:00:00", Recurrence::Daily, 1, QDate(2026, 4, 3)), QDate(2026, 3, 1), QDate(2026, 4, 30),
         {"2026-04-01 20:00", "2026-04-02 20:00", "2026-04-03 20:00"}},
        {"every three days, window in the middle",
         series("2026-01-01T08:00:00", "2026-01-01T09:00:00", Recurrence::Daily, 3), QDate(2026, 1, 10), QDate(2026, 1, 16),
         {"2026-01-10 08:00", "2026-01-13 08:00", "2026-01-16 08:00"}},
        {"multi-day occurrence reaching into the window",
         series("2026-04-01", "2026-04-03", Recurrence::Weekly, 1, std::nullopt, true), QDate(2026, 4, 10), QDate(2026, 4, 10),
         {"2026-04-08 00:00"}},
        {"daily series from years ago still reaches the window",
         series("2020-01-01T07:00:00.000Z", "2020-01-01T07:30:00.000Z", Recurrence::Daily), QDate(2026, 4, 1), QDate(2026, 4, 3),
         {"2026-04-01 08:00", "2026-04-02 08:00", "2026-04-03 08:00"}},
        {"monthly from years ago",
         series("2001-01-31T10:00:00", "2001-01-31T11:00:00", Recurrence::Monthly), QDate(2026, 4, 1), QDate(2026, 5, 31),
         {"2026-04-03 10:00", "2026-05-03 10:00"}},
        {"not recurring, ends inside",
         series("2026-03-30", "2026-04-02", Recurrence::None, 1, std::nullopt, true), QDate(2026, 4, 2), QDate(2026, 4, 5),
         {"2026-03-30 00:00"}},
        {"end before start still shows at its start",
         series("2026-04-02T10:00:00", "2026-04-01T10:00:00", Recurrence::None), QDate(2026, 4, 2), QDate(2026, 4, 2),
         {"2026-04-02 10:00"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(starts(c.event, c.from, c.to), c.expected) << c.name;
}

TEST(Recurrence, CapLimitsOneWindowAndAllDayDatesHoldInEveryZone)
{
    const CalendarEvent daily = series("2026-01-01", "2026-01-01", Recurrence::Daily, 1, std::nullopt, true);
    const LocalClock clock;
    // These six years hold 2191 days, 29 February 2028 among them, so the daily series would give
    // 2191 occurrences without the cap.
    const auto many = expandOccurrences({daily}, {}, TimeWindow::days(QDate(2026, 1, 1), QDate(2031, 12, 31)), clock);
    EXPECT_EQ(many.size(), kOccurrenceCap);

    CalendarEvent birthday = series("2026-04-08", "2026-04-08", Recurrence::None, 1, std::nullopt, true);
    // Midnight of 8 April in Auckland is still 7 April in UTC, so an all-day date passed through
    // UTC would slip by a day. It must stay a plain date, found on its own day and written without
    // a time.
    for (const char *zone : {"Pacific/Auckland", "America/Los_Angeles", "UTC"}) {
        const LocalClock other{QTimeZone(zone)};
        const auto found = expandOccurrences({birthday}, {}, TimeWindow::days(QDate(2026, 4, 8), QDate(2026, 4, 8)), other);
        ASSERT_EQ(found.size(), 1) << zone;
        EXPECT_EQ(found[0].startText(other), QStringLiteral("2026-04-08")) << zone;
    }
}

TEST(Recurrence, HiddenCalendarsAndVisibleTasks)
{
    CalendarEvent event = series("2026-04-08", "2026-04-08", Recurrence::None, 1, std::nullopt, true);
    EventCalendar hidden;
    hidden.id = QStringLiteral("cal");
    hidden.visible = false;
    const LocalClock clock;
    const TimeWindow april = TimeWindow::days(QDate(2026, 4, 1), QDate(2026, 4, 30));
    EXPECT_TRUE(expandOccurrences({event}, {hidden}, april, clock).isEmpty());
    // Only a calendar listed as not visible hides its events; an event whose calendar is not in
    // the list stays shown.
    event.calendarId = QStringLiteral("unknown");
    EXPECT_EQ(expandOccurrences({event}, {hidden}, april, clock).size(), 1);

    // Only t1 qualifies: t2 is dropped for its true flag, t3 for its invalid date and t4 because 1
    // June is outside April.
    const QList<DueTask> tasks = {{"t1", "Rendre le rapport", "Version finale", QDate(2026, 4, 9), false},
                                  {"t2", "Archivée", "", QDate(2026, 4, 9), true},
                                  {"t3", "Sans échéance", "", QDate(), false},
                                  {"t4", "Plus tard", "", QDate(2026, 6, 1), false}};
    const auto shown = taskOccurrences(tasks, april);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].event.title, QStringLiteral("☑ Rendre le rapport"));
    EXPECT_EQ(shown[0].event.description, QStringLiteral("Version finale"));
    EXPECT_EQ(shown[0].event.calendarId, tasksCalendarId());
    EXPECT_EQ(shown[0].event.color, QStringLiteral("teal"));
    EXPECT_TRUE(shown[0].isTask && shown[0].allDay());
}

TEST(LocalClock, GapsAndRepeatsAroundChanges)
{
    const LocalClock clock;
    // 02:30 on 29 March 2026 does not exist in Paris: it is read as 03:30 summer time.
    const qint64 gap = wall::fromDateTime(QDate(2026, 3, 29), QTime(2, 30));
    EXPECT_EQ(instantText(clock.wallToUtc(gap)), QStringLiteral("2026-03-29T01:30:00.000Z"));
    // 02:30 on 25 October happens twice: the earlier one is taken.
    const qint64 twice = wall::fromDateTime(QDate(2026, 10, 25), QTime(2, 30));
    // The earlier 02:30 is still at UTC+2, giving 00:30Z; the later one, at UTC+1, would be
    // 01:30Z.
    EXPECT_EQ(instantText(clock.wallToUtc(twice)), QStringLiteral("2026-10-25T00:30:00.000Z"));
    const qint64 utc = QDateTime(QDate(2026, 7, 1), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch();
    EXPECT_EQ(wall::time(clock.utcToWall(utc)), QTime(12, 0));
    EXPECT_EQ(clock.wallToUtc(clock.utcToWall(utc)), utc);
}
