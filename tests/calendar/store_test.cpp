/*
 * Runs the calendar store and its queries on in-memory data. Each store test builds its own
 * MemoryKeyValueStore with a CalendarStore on top, calls operations and then reads the state, the
 * events or the occurrences. Where persistence matters, it also reads the saved JSON or opens a
 * second store on the same key-value store. The query test needs no store: it passes event lists
 * straight to the query functions with a LocalClock.
 */
#include "paris_time.h"
#include "suite/calendar/model/calendar_queries.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Call it only once the store has saved, because the result of get is dereferenced directly. The
// returned object is the envelope holding version and state, not the state itself.
QJsonObject savedState(const frame::KeyValueStore &kv)
{
    return QJsonDocument::fromJson(*kv.get(QStringLiteral("vellum-calendar"))).object();
}

CalendarEvent timedEvent(const QString &title, const QString &calendar, const QString &start, const QString &end)
{
    CalendarEvent event;
    event.title = title;
    event.calendarId = calendar;
    event.startDate = start;
    event.endDate = end;
    return event;
}

} // namespace

TEST(CalendarStore, DefaultsHoldTheSamplesAndRoundTrip)
{
    frame::MemoryKeyValueStore kv;
    CalendarStore store(&kv);
    store.restore();
    EXPECT_EQ(store.events().size(), 8);
    ASSERT_EQ(store.calendars().size(), 3);
    EXPECT_EQ(store.calendars()[1].name, QStringLiteral("Travail"));
    EXPECT_EQ(store.state().currentDate, QDate::currentDate());
    QList<int> reminders;
    for (const CalendarEvent &event : store.events()) {
        reminders += event.reminders;
        // The first ten characters are the date in both forms a start can take, a bare date and a
        // timestamp. For a UTC timestamp that is the UTC day.
        const QDate day = QDate::fromString(event.startDate.left(10), Qt::ISODate);
        EXPECT_GE(day, QDate(2026, 3, 31));
        EXPECT_LE(day, QDate(2026, 4, 26));
    }
    for (int minutes : {10, 15, 30, 60, 1440})
        EXPECT_TRUE(reminders.contains(minutes)) << minutes;

    store.setView(CalendarView::Week);
    store.setCurrentDate(QDate(2026, 4, 15));
    store.changeUi([](CalendarUiState &ui) {
        ui.searchOpen = true;
        ui.searchQuery = QStringLiteral("lyon");
        ui.previewId = QStringLiteral("evt-1_0");
    });
    // Nothing waits between the setters and this read, so the changes must already be written when
    // the setters return.
    const QJsonObject saved = savedState(kv);
    EXPECT_EQ(saved.value(QLatin1String("version")).toInt(), 3);
    EXPECT_EQ(saved.value(QLatin1String("state"))[QLatin1String("view")].toString(), QStringLiteral("week"));

    CalendarStore reopened(&kv);
    reopened.restore();
    EXPECT_EQ(reopened.state().view, CalendarView::Week);
    EXPECT_EQ(reopened.state().currentDate, QDate(2026, 4, 15));
    EXPECT_TRUE(reopened.ui().searchOpen);
    EXPECT_EQ(reopened.ui().searchQuery, QStringLiteral("lyon"));
    EXPECT_TRUE(reopened.ui().previewId.isEmpty()) << "a preview does not outlive its run";
}

TEST(CalendarStore, MigratesVersionTwoAndKeepsUnknownFields)
{
    frame::MemoryKeyValueStore kv;
    // The old event lacks recurrenceInterval and recurrenceEnd, and the state lacks hourHeight and
    // the work hours, so defaults have to fill them in. The custom and futureField entries must
    // survive being written back.
    const QJsonObject oldEvent{{"id", "old"}, {"title", "Ancien"}, {"startDate", "2026-04-02"}, {"endDate", "2026-04-02"},
                               {"allDay", true}, {"calendarId", "cal-perso"}, {"recurrence", "weekly"}, {"custom", 7}};
    const QJsonObject state{{"events", QJsonArray{oldEvent}}, {"currentDate", "2020-01-01"}, {"view", "agenda"},
                            {"weekStartsMonday", false}, {"futureField", "x"}};
    kv.set(QStringLiteral("vellum-calendar"),
           QJsonDocument(QJsonObject{{"state", state}, {"version", 2}}).toJson(QJsonDocument::Compact));
    CalendarStore store(&kv);
    // Must come before restore: migration replaces the saved 2020-01-01 with today, whereas a
    // version 3 state keeps its date, as the reopened store above shows.
    store.setToday([] { return QDate(2026, 4, 20); });
    store.restore();
    EXPECT_EQ(store.state().currentDate, QDate(2026, 4, 20));
    EXPECT_EQ(store.state().view, CalendarView::Agenda);
    EXPECT_FALSE(store.state().weekStartsMonday);
    EXPECT_EQ(store.state().hourHeight, 60);
    EXPECT_EQ(store.state().workHoursEnd, 19);
    ASSERT_EQ(store.events().size(), 1);
    EXPECT_EQ(store.events()[0].recurrenceInterval, 1);
    // No setter has run since restore, so restoring itself must have written the migrated state.
    const QJsonObject saved = savedState(kv)[QLatin1String("state")].toObject();
    EXPECT_EQ(saved[QLatin1String("futureField")].toString(), QStringLiteral("x"));
    const QJsonObject savedEvent = saved[QLatin1String("events")][0].toObject();
    EXPECT_EQ(savedEvent[QLatin1String("custom")].toInt(), 7);
    // isNull is false for a missing key, so this asks for an explicit null in the saved event.
    EXPECT_TRUE(savedEvent[QLatin1String("recurrenceEnd")].isNull());
    EXPECT_EQ(savedState(kv)[QLatin1String("version")].toInt(), 3);
}

TEST(CalendarStore, EventOperationsActOnTheSeries)
{
    frame::MemoryKeyValueStore kv;
    CalendarStore store(&kv);
    CalendarEvent fields = timedEvent(QStringLiteral("Cours"), QStringLiteral("cal-perso"),
                                      QStringLiteral("2026-04-06T08:00:00.000Z"), QStringLiteral("2026-04-06T09:00:00.000Z"));
    fields.recurrence = Recurrence::Weekly;
    fields.recurrenceInterval = 0;
    const CalendarEvent created = store.createEvent(fields);
    EXPECT_EQ(created.recurrenceInterval, 1);
    EXPECT_FALSE(created.recurrenceEnd.has_value());

    // The series runs on Mondays, so this week holds just its 13 April occurrence; the filter by
    // id leaves out the sample events. The pointer taken below points into this list, which must
    // outlive it.
    const QList<EventOccurrence> april = store.occurrences(QDate(2026, 4, 13), QDate(2026, 4, 19));
    const EventOccurrence *third = nullptr;
    for (const EventOccurrence &occurrence : april)
        if (occurrence.event.id == created.id)
            third = &occurrence;
    ASSERT_NE(third, nullptr);

    // An occurrence id stands for its whole series. The id in the patch has to be ignored,
    // otherwise the lookup by created.id would fail.
    store.updateEvent(third->id(), {{"title", "Cours de piano"}, {"id", "hijack"}});
    EXPECT_EQ(store.event(created.id)->title, QStringLiteral("Cours de piano"));

    // Dragging the 13 April occurrence to the 15th at 10:30 moves the series by 2 days, 30 min.
    store.moveEvent(third->id(), 2, 30);
    EXPECT_EQ(store.event(created.id)->startDate, QStringLiteral("2026-04-08T08:30:00.000Z"));
    EXPECT_EQ(store.event(created.id)->endDate, QStringLiteral("2026-04-08T09:30:00.000Z"));

    // The second argument is the new end in minutes from local midnight. The event starts at 10:30
    // in Paris, so 00:10 is raised to 11:00, which is 09:00Z.
    store.resizeEvent(created.id, 10); // before start + 30 min
    EXPECT_EQ(store.event(created.id)->endDate, QStringLiteral("2026-04-08T09:00:00.000Z"));
    // 1530 minutes lies past the end of the day and is held to 24:00 local, which is 22:00Z in
    // April.
    store.resizeEvent(created.id, 24 * 60 + 90);
    EXPECT_EQ(store.event(created.id)->endDate, QStringLiteral("2026-04-08T22:00:00.000Z"));

    // The occurrence id was taken before the move and names a start the series no longer has, yet
    // it still leads to the series.
    const std::optional<CalendarEvent> copy = store.duplicateEvent(third->id());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->title, QStringLiteral("Cours de piano (copie)"));
    EXPECT_NE(copy->id, created.id);

    store.deleteEvent(third->id());
    EXPECT_EQ(store.event(created.id), nullptr);
    EXPECT_NE(store.event(copy->id), nullptr);
}

TEST(CalendarStore, AllDayMovesByDaysAndCalendarsOwnTheirEvents)
{
    frame::MemoryKeyValueStore kv;
    CalendarStore store(&kv);
    // evt-5 is one of the samples, present without restore. It covers 14 to 16 April, so three
    // days on it covers 17 to 19; both ends move and stay bare dates.
    store.moveEvent(QStringLiteral("evt-5"), 3, 0);
    EXPECT_EQ(store.event(QStringLiteral("evt-5"))->startDate, QStringLiteral("2026-04-17"));
    EXPECT_EQ(store.event(QStringLiteral("evt-5"))->endDate, QStringLiteral("2026-04-19"));

    const EventCalendar sport = store.createCalendar(QStringLiteral("  Sport "), QStringLiteral("nope"));
    EXPECT_EQ(sport.name, QStringLiteral("Sport"));
    EXPECT_EQ(sport.color, QStringLiteral("blue"));
    store.deleteCalendar(QStringLiteral("cal-work"));
    EXPECT_EQ(store.calendars().size(), 3);
    for (const CalendarEvent &event : store.events())
        EXPECT_NE(event.calendarId, QStringLiteral("cal-work"));

    store.toggleCalendarVisibility(QStringLiteral("cal-perso"));
    store.setTaskProvider([] { return QList<DueTask>{{"t1", "Payer le loyer", "", QDate(2026, 4, 5), false}}; });
    // The provider alone is not enough: tasks stay out until the toggle below turns them on.
    const auto hiddenWithoutTasks = store.occurrences(QDate(2026, 4, 1), QDate(2026, 4, 30));
    for (const EventOccurrence &occurrence : hiddenWithoutTasks)
        EXPECT_NE(occurrence.event.calendarId, QStringLiteral("cal-perso"));
    EXPECT_FALSE(std::any_of(hiddenWithoutTasks.begin(), hiddenWithoutTasks.end(), [](const auto &o) { return o.isTask; }));
    store.toggleShowTasksAsEvents();
    const auto withTasks = store.occurrences(QDate(2026, 4, 1), QDate(2026, 4, 30));
    EXPECT_TRUE(std::any_of(withTasks.begin(), withTasks.end(), [](const auto &o) { return o.isTask; }));
}

TEST(CalendarStore, NavigationFollowsTheView)
{
    frame::MemoryKeyValueStore kv;
    CalendarStore store(&kv);
    store.setToday([] { return QDate(2026, 4, 15); });
    store.setCurrentDate(QDate(2026, 3, 31));
    // Moving by a month clamps to its last day, 30 April, unlike a monthly recurrence, which rolls
    // over to 1 May.
    store.navigateNext();
    EXPECT_EQ(store.state().currentDate, QDate(2026, 4, 30));
    store.setView(CalendarView::Week);
    store.navigatePrev();
    EXPECT_EQ(store.state().currentDate, QDate(2026, 4, 23));
    // Changing the default also switches the current view, so the next step moves by one day.
    store.setDefaultView(CalendarView::Day);
    EXPECT_EQ(store.state().view, CalendarView::Day);
    store.navigateNext();
    EXPECT_EQ(store.state().currentDate, QDate(2026, 4, 24));
    store.goToToday();
    EXPECT_EQ(store.state().currentDate, QDate(2026, 4, 15));
    store.setWorkHours(20, 9);
    EXPECT_EQ(store.state().workHoursStart, 20);
    EXPECT_EQ(store.state().workHoursEnd, 21) << "the end stays after the start";
    store.setHourHeight(55);
    EXPECT_EQ(store.state().hourHeight, 60);
}

TEST(CalendarQueries, ConflictsSearchAndStatistics)
{
    const LocalClock clock;
    QList<CalendarEvent> events = {
        timedEvent("Réunion budget", "w", "2026-04-15T08:00:00.000Z", "2026-04-15T09:00:00.000Z"),
        timedEvent("Suivi client", "w", "2026-04-15T09:00:00.000Z", "2026-04-15T10:00:00.000Z"),
        timedEvent("Autre agenda", "p", "2026-04-15T08:00:00.000Z", "2026-04-15T09:00:00.000Z"),
        timedEvent("Revue", "w", "2026-04-20T12:00:00.000Z", "2026-04-20T14:30:00.000Z"),
    };
    events[1].location = QStringLiteral("Chez BUDGET SA");
    // Ids equal to the index let the second conflict check exclude event 0, the budget meeting
    // itself, and find nothing else.
    for (int i = 0; i < events.size(); ++i)
        events[i].id = QString::number(i);
    // 09:30–10:30 local = 07:30–08:30 UTC: overlaps the budget meeting only.
    const qint64 start = wall::fromDateTime(QDate(2026, 4, 15), QTime(9, 30));
    EXPECT_EQ(queries::conflicts(events, "w", "x", start, start + 60 * wall::kMinuteMs, clock), QStringList{"Réunion budget"});
    EXPECT_TRUE(queries::conflicts(events, "w", "0", start, start + 60 * wall::kMinuteMs, clock).isEmpty());

    EventCalendar hidden;
    hidden.id = QStringLiteral("p");
    hidden.visible = false;
    // One match comes from the title and the other from the location, BUDGET, so case does not
    // count. A blank query finds nothing, and 80 matches are cut to 50.
    const auto found = queries::search(events, {hidden}, QStringLiteral("budget"), clock);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].title, QStringLiteral("Réunion budget"));
    EXPECT_TRUE(queries::search(events, {}, QStringLiteral("  "), clock).isEmpty());
    QList<CalendarEvent> many(80, events[0]);
    EXPECT_EQ(queries::search(many, {}, QStringLiteral("réunion"), clock).size(), 50);

    const qint64 now = wall::fromDateTime(QDate(2026, 4, 15), QTime(12, 0));
    // For w the durations are 1 h, 1 h and 2 h 30, hence 4h 30min. Three of the four events fall
    // on Wednesday 15 April. The one from 11:00 to 12:00 local ends exactly at now, so only the 20
    // April one is left for the coming seven days.
    const queries::MonthStats stats = queries::monthStats(events, {}, now, clock);
    EXPECT_EQ(stats.total, 4);
    ASSERT_EQ(stats.perCalendar.size(), 2);
    EXPECT_EQ(stats.perCalendar[0].calendarId, QStringLiteral("w"));
    EXPECT_EQ(stats.perCalendar[0].count, 3);
    EXPECT_EQ(stats.busiestWeekday, 3) << "Wednesday";
    EXPECT_EQ(stats.perWeekday[3], 3);
    ASSERT_EQ(stats.hours.size(), 2);
    EXPECT_EQ(queries::durationText(stats.hours[0].minutes), QStringLiteral("4h 30min"));
    EXPECT_EQ(queries::durationText(60), QStringLiteral("1h"));
    EXPECT_EQ(queries::durationText(45), QStringLiteral("45min"));
    ASSERT_EQ(stats.nextSevenDays.size(), 1);
    EXPECT_EQ(stats.nextSevenDays[0].event.title, QStringLiteral("Revue"));
}
