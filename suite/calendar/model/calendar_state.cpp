/*
 * Builds the calendar state for a first start, turns it into JSON and back, and fills the gaps in
 * older saved states. Writing begins from the unknown fields kept in extra and lays the known ones
 * over them; reading checks the values, replaces or bounds those out of range, and puts whatever
 * it does not recognise back into extra. Migration works on the raw JSON, before it is read into a
 * state, and adds missing keys with the same defaults the reader falls back on. The key constants
 * tie these steps together, so a new field has to be handled in each of them.
 */
#include "calendar_state.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace calendar {

namespace sample {
namespace {

// Timed samples pass UTC instants ending in Z and all-day samples pass plain dates; the texts are
// stored as given. The char pointers are read as Latin-1, so accented text has to come in through
// the QString parameters.
CalendarEvent make(const char *id, const QString &title, const char *start, const char *end, bool allDay,
                   const char *color, const char *calendar, Recurrence recurrence, QList<int> reminders,
                   const QString &location = {}, const QString &description = {})
{
    CalendarEvent event;
    event.id = QLatin1String(id);
    event.title = title;
    event.description = description;
    event.startDate = QLatin1String(start);
    event.endDate = QLatin1String(end);
    event.allDay = allDay;
    event.color = QLatin1String(color);
    event.calendarId = QLatin1String(calendar);
    event.location = location;
    event.recurrence = recurrence;
    event.reminders = std::move(reminders);
    return event;
}

} // namespace

// The ids are fixed rather than generated, and each calendar id used here must be one that
// calendars() returns, or the event would belong to no calendar.
QList<CalendarEvent> events()
{
    return {
        make("evt-1", QStringLiteral("Point d'équipe"), "2026-03-31T07:30:00.000Z", "2026-03-31T08:15:00.000Z", false,
             "green", "cal-work", Recurrence::Weekly, {10}, QStringLiteral("Salle Lumière"),
             QStringLiteral("Tour de table et priorités de la semaine.")),
        make("evt-2", QStringLiteral("Anniversaire de Léa"), "2026-04-08", "2026-04-08", true, "red", "cal-anniv",
             Recurrence::Yearly, {1440}),
        make("evt-3", QStringLiteral("Dentiste"), "2026-04-03T12:00:00.000Z", "2026-04-03T12:45:00.000Z", false,
             "teal", "cal-perso", Recurrence::None, {60}, QStringLiteral("12 rue des Lilas")),
        make("evt-4", QStringLiteral("Lundi de Pâques"), "2026-04-06", "2026-04-06", true, "yellow", "cal-perso",
             Recurrence::None, {}),
        make("evt-5", QStringLiteral("Salon du numérique"), "2026-04-14", "2026-04-16", true, "violet", "cal-work",
             Recurrence::None, {1440}, QStringLiteral("Paris Expo")),
        make("evt-6", QStringLiteral("Déjeuner avec Paul"), "2026-04-09T10:30:00.000Z", "2026-04-09T12:00:00.000Z",
             false, "orange", "cal-perso", Recurrence::None, {15, 30}, QStringLiteral("Le Petit Zinc")),
        make("evt-7", QStringLiteral("Revue de sprint"), "2026-04-17T12:00:00.000Z", "2026-04-17T13:30:00.000Z", false,
             "blue", "cal-work", Recurrence::None, {30}, {}, QStringLiteral("Démonstration des tickets terminés.")),
        make("evt-8", QStringLiteral("Week-end à Lyon"), "2026-04-24", "2026-04-26", true, "pink", "cal-perso",
             Recurrence::None, {}),
    };
}

QList<EventCalendar> calendars()
{
    // The name goes through fromUtf8, unlike the id and colour, so it may hold accented letters.
    // Visibility keeps the default of EventCalendar.
    auto make = [](const char *id, const char *name, const char *color) {
        EventCalendar calendar;
        calendar.id = QLatin1String(id);
        calendar.name = QString::fromUtf8(name);
        calendar.color = QLatin1String(color);
        return calendar;
    };
    return {make("cal-perso", "Personnel", "blue"), make("cal-work", "Travail", "green"),
            make("cal-anniv", "Anniversaires", "red")};
}

} // namespace sample

namespace {

// These texts are the saved format: renaming one makes the reader miss the value in existing
// states and carry the old key along in extra. A new key belongs in toJson, in fromJson and in the
// list given to json::without.
const QLatin1StringView kEvents("events"), kCalendars("calendars"), kCurrentDate("currentDate"), kView("view"),
    kWeekStartsMonday("weekStartsMonday"), kDefaultView("defaultView"), kHourHeight("hourHeight"),
    kShowWeekNumbers("showWeekNumbers"), kWorkStart("workHoursStart"), kWorkEnd("workHoursEnd"),
    kShowWorkHours("showWorkHours"), kShowTasks("showTasksAsEvents"), kEditorOpen("isEventModalOpen"),
    kEditingId("editingEventId"), kProposedStart("proposedStart"), kSettingsOpen("isSettingsOpen"),
    kShortcutsOpen("isShortcutsOpen"), kGoToDateOpen("isGoToDateOpen"), kSearchOpen("isSearchOpen"),
    kSearchQuery("searchQuery"), kStatsOpen("isStatsOpen"), kPreviewId("previewEventId"),
    kPreviewAnchor("previewAnchor"), kMenuId("contextMenuEventId"), kMenuAnchor("contextMenuAnchor"),
    kDraggedId("draggedEventId");

// An absent id or date is saved as JSON null rather than as an empty string.
QJsonValue nullable(const QString &text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }

// An anchor has a meaning only while its owner, the preview or the menu, is open. With an empty
// owner id null is written, whatever point is still held in the state.
QJsonValue pointJson(const QString &owner, QPoint point)
{
    if (owner.isEmpty())
        return QJsonValue::Null;
    return QJsonObject{{QStringLiteral("x"), point.x()}, {QStringLiteral("y"), point.y()}};
}

// A null or malformed value becomes an empty object, whose missing coordinates read as 0, so the
// result is (0, 0).
QPoint pointFrom(const QJsonValue &value)
{
    const QJsonObject object = value.toObject();
    return {object.value(QLatin1String("x")).toInt(), object.value(QLatin1String("y")).toInt()};
}

// The same four heights that CalendarStore::setHourHeight accepts. Here another value falls back
// to 60, so a saved 70 becomes 60, because a state being read needs some height.
int validHourHeight(int value)
{
    return (value == 40 || value == 60 || value == 80 || value == 100) ? value : 60;
}

} // namespace

// Fields not set here, such as the view and the work hours, keep the initial values of the struct.
// The date is read from the system clock at the moment of the call.
CalendarState CalendarState::defaults()
{
    CalendarState state;
    state.events = sample::events();
    state.calendars = sample::calendars();
    state.currentDate = QDate::currentDate();
    return state;
}

QJsonObject CalendarState::toJson() const
{
    // Starting from extra carries unknown fields through a load and save. The inserts below
    // replace a key of the same name, so a known field wins over a leftover.
    QJsonObject object = extra;
    QJsonArray eventList;
    for (const CalendarEvent &event : events)
        eventList.append(event.toJson());
    QJsonArray calendarList;
    for (const EventCalendar &calendar : calendars)
        calendarList.append(calendar.toJson());
    object.insert(kEvents, eventList);
    object.insert(kCalendars, calendarList);
    // The ISO form, such as 2026-04-03, is the one fromJson parses; another format would make the
    // reader fall back to the current day.
    object.insert(kCurrentDate, currentDate.toString(Qt::ISODate));
    object.insert(kView, viewKey(view));
    object.insert(kWeekStartsMonday, weekStartsMonday);
    object.insert(kDefaultView, viewKey(defaultView));
    object.insert(kHourHeight, hourHeight);
    object.insert(kShowWeekNumbers, showWeekNumbers);
    object.insert(kWorkStart, workHoursStart);
    object.insert(kWorkEnd, workHoursEnd);
    object.insert(kShowWorkHours, showWorkHours);
    object.insert(kShowTasks, showTasksAsEvents);
    object.insert(kEditorOpen, ui.editorOpen);
    object.insert(kEditingId, nullable(ui.editingEventId));
    object.insert(kProposedStart, nullable(ui.proposedStart));
    object.insert(kSettingsOpen, ui.settingsOpen);
    object.insert(kShortcutsOpen, ui.shortcutsOpen);
    object.insert(kGoToDateOpen, ui.goToDateOpen);
    object.insert(kSearchOpen, ui.searchOpen);
    object.insert(kSearchQuery, ui.searchQuery);
    object.insert(kStatsOpen, ui.statsOpen);
    object.insert(kPreviewId, nullable(ui.previewId));
    object.insert(kPreviewAnchor, pointJson(ui.previewId, ui.previewAnchor));
    object.insert(kMenuId, nullable(ui.contextMenuId));
    object.insert(kMenuAnchor, pointJson(ui.contextMenuId, ui.contextMenuAnchor));
    object.insert(kDraggedId, nullable(ui.draggedId));
    return object;
}

CalendarState CalendarState::fromJson(const QJsonObject &object)
{
    // Events and calendars start out empty here, unlike in defaults(), so a saved state without
    // events does not bring the samples back.
    CalendarState state;
    // Entries that are not objects are skipped, so one damaged entry does not cost the others.
    for (const QJsonValue &value : json::array(object, kEvents))
        if (value.isObject())
            state.events.append(CalendarEvent::fromJson(value.toObject()));
    for (const QJsonValue &value : json::array(object, kCalendars))
        if (value.isObject())
            state.calendars.append(EventCalendar::fromJson(value.toObject()));
    state.currentDate = QDate::fromString(json::text(object, kCurrentDate), Qt::ISODate);
    // A missing or unreadable date gives today, so the views and the navigation start from a valid
    // date.
    if (!state.currentDate.isValid())
        state.currentDate = QDate::currentDate();
    // An unknown key gives the month view, here and for the default view below.
    state.view = viewFromKey(json::text(object, kView));
    state.weekStartsMonday = json::boolean(object, kWeekStartsMonday, true);
    state.defaultView = viewFromKey(json::text(object, kDefaultView));
    state.hourHeight = validHourHeight(json::integer(object, kHourHeight, 60));
    state.showWeekNumbers = json::boolean(object, kShowWeekNumbers);
    // The start is an hour from 0 to 23 and the end one from 1 to 24, where 24 means the end of
    // the day. A saved start of 30 becomes 23 and a saved end of 0 becomes 1.
    state.workHoursStart = qBound(0, json::integer(object, kWorkStart, 8), 23);
    state.workHoursEnd = qBound(1, json::integer(object, kWorkEnd, 19), 24);
    state.showWorkHours = json::boolean(object, kShowWorkHours, true);
    state.showTasksAsEvents = json::boolean(object, kShowTasks);
    CalendarUiState &ui = state.ui;
    ui.editorOpen = json::boolean(object, kEditorOpen);
    ui.editingEventId = json::text(object, kEditingId);
    ui.proposedStart = json::text(object, kProposedStart);
    ui.settingsOpen = json::boolean(object, kSettingsOpen);
    ui.shortcutsOpen = json::boolean(object, kShortcutsOpen);
    ui.goToDateOpen = json::boolean(object, kGoToDateOpen);
    ui.searchOpen = json::boolean(object, kSearchOpen);
    ui.searchQuery = json::text(object, kSearchQuery);
    ui.statsOpen = json::boolean(object, kStatsOpen);
    ui.previewId = json::text(object, kPreviewId);
    ui.previewAnchor = pointFrom(object.value(kPreviewAnchor));
    ui.contextMenuId = json::text(object, kMenuId);
    ui.contextMenuAnchor = pointFrom(object.value(kMenuAnchor));
    ui.draggedId = json::text(object, kDraggedId);
    // A key left out of this list would land in extra as well as in its own field.
    state.extra = json::without(object, {kEvents, kCalendars, kCurrentDate, kView, kWeekStartsMonday, kDefaultView,
                                         kHourHeight, kShowWeekNumbers, kWorkStart, kWorkEnd, kShowWorkHours,
                                         kShowTasks, kEditorOpen, kEditingId, kProposedStart, kSettingsOpen,
                                         kShortcutsOpen, kGoToDateOpen, kSearchOpen, kSearchQuery, kStatsOpen,
                                         kPreviewId, kPreviewAnchor, kMenuId, kMenuAnchor, kDraggedId});
    return state;
}

// Works on its own copy of the state and returns it. Running it again on the result with the same
// day changes nothing, since the keys are then present and the date is the same.
QJsonObject migrateCalendarState(QJsonObject state, QDate today)
{
    // Whatever the saved version, a newer one too, only what is missing is filled in.
    auto fill = [&state](QLatin1StringView key, const QJsonValue &value) {
        // Presence is what counts, not the value: a key saved as null or with an odd value is left
        // for fromJson to handle.
        if (!state.contains(key))
            state.insert(key, value);
    };
    fill(kHourHeight, 60);
    fill(kShowWeekNumbers, false);
    fill(kWorkStart, 8);
    fill(kWorkEnd, 19);
    fill(kShowWorkHours, true);
    fill(kShowTasks, false);
    // Without an events key none is created; fromJson then reads an empty list.
    if (state.contains(kEvents)) {
        QJsonArray events = state.value(kEvents).toArray();
        for (qsizetype i = 0; i < events.size(); ++i) {
            QJsonObject event = events[i].toObject();
            // An interval of 1 repeats at each step of the recurrence, and the null end below sets
            // no last date, so an older repeating event goes on as before.
            if (!event.contains(QLatin1String("recurrenceInterval")))
                event.insert(QLatin1String("recurrenceInterval"), 1);
            if (!event.contains(QLatin1String("recurrenceEnd")))
                event.insert(QLatin1String("recurrenceEnd"), QJsonValue::Null);
            events[i] = event;
        }
        // toArray gave a copy, so the changed list has to be put back for the additions to count.
        state.insert(kEvents, events);
    }
    // Unlike the fields above, the date is replaced even when present, so a migrated calendar
    // opens on the given day.
    state.insert(kCurrentDate, today.toString(Qt::ISODate));
    return state;
}

} // namespace calendar
