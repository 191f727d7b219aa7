/*
 * Owns the calendar state and carries out the changes to it: events, calendars, preferences,
 * navigation, dialogs and imports. Changes go through update with a function that edits the state;
 * the constructor and afterRestore write to it directly instead. Ids coming from the views may
 * name an occurrence, so the event methods first reduce them to the id of the stored event, which
 * means that they act on a whole series. Lookups return pointers into the state's own lists, so a
 * caller takes what it needs before changing those lists.
 */
#include "calendar_store.h"

#include "ics_writer.h"

#include <QUuid>

namespace calendar {

namespace {

// A UUID without braces holds hex digits and hyphens but no underscore, which resolveId relies on
// when it cuts an occurrence id at the last one.
QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// Moves a stored start or end text by days and minutes, keeping its form.
QString shifted(const QString &text, bool allDay, int days, int minutes, const LocalClock &clock)
{
    const EntryTime time = parseEntryTime(text, clock);
    // A text that cannot be read is returned unchanged, so a move does not destroy it.
    if (!time.valid)
        return text;
    // Whole days have no time to shift, so the minutes are ignored and the result stays a plain
    // date: 2026-04-24 moved by 2 days is 2026-04-26.
    if (allDay || time.dateOnly)
        return wall::date(time.wall).addDays(days).toString(Qt::ISODate);
    // The sum is made in wall time and turned into an instant afterwards, so 09:00 moved by a day
    // stays 09:00 even when the clocks change in between.
    const qint64 moved = time.wall + days * wall::kDayMs + minutes * wall::kMinuteMs;
    return wallToInstantText(moved, clock);
}

} // namespace

// The clock function is held as a member and called each time the day is needed, so a program left
// running past midnight sees the new date.
CalendarStore::CalendarStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-calendar"), 3, kv), m_today([] { return QDate::currentDate(); })
{
    // Gives the store a complete state, samples included, before anything has been restored.
    m_state = CalendarState::defaults();
}

// The saved version is ignored, because migrateCalendarState decides by which fields are missing.
// A result is always returned, so no version is turned down here.
std::optional<QJsonObject> CalendarStore::migrate(const QJsonObject &state, int)
{
    return migrateCalendarState(state, today());
}

// Open dialogs and the search text are kept as restored. The two anchors may stay too, since
// toJson writes null for them once the ids are empty.
void CalendarStore::afterRestore()
{
    // A drag, preview or menu cannot outlive the run that showed it.
    m_state.ui.previewId.clear();
    m_state.ui.contextMenuId.clear();
    m_state.ui.draggedId.clear();
}

// A full match is tried first, so a stored id that itself contains an underscore is not cut.
// Otherwise the part after the last underscore goes: evt-1_5 gives evt-1. The result is not
// checked, so it may name no event.
QString CalendarStore::resolveId(const QString &id) const
{
    for (const CalendarEvent &event : m_state.events)
        if (event.id == id)
            return id;
    const qsizetype cut = id.lastIndexOf(QLatin1Char('_'));
    return cut > 0 ? id.left(cut) : id;
}

// Accepts a stored id or an occurrence id and gives null when neither leads to an event. The
// pointer is good until the event list changes.
const CalendarEvent *CalendarStore::event(const QString &idOrOccurrenceId) const
{
    const QString id = resolveId(idOrOccurrenceId);
    for (const CalendarEvent &event : m_state.events)
        if (event.id == id)
            return &event;
    return nullptr;
}

const EventCalendar *CalendarStore::calendar(const QString &id) const
{
    for (const EventCalendar &calendar : m_state.calendars)
        if (calendar.id == id)
            return &calendar;
    return nullptr;
}

QList<EventOccurrence> CalendarStore::occurrences(const TimeWindow &window, const LocalClock &clock) const
{
    QList<EventOccurrence> list = expandOccurrences(m_state.events, m_state.calendars, window, clock);
    // Tasks need both the preference and a source function; without a source the preference has no
    // effect. They are appended at the end, so the merged list has to be sorted again.
    if (m_state.showTasksAsEvents && m_tasks) {
        list.append(taskOccurrences(m_tasks(), window));
        sortOccurrences(list);
    }
    return list;
}

QList<EventOccurrence> CalendarStore::occurrences(QDate first, QDate last) const
{
    return occurrences(TimeWindow::days(first, last), LocalClock());
}

CalendarEvent CalendarStore::createEvent(CalendarEvent fields)
{
    // An id given by the caller is replaced, and an interval below 1 is raised to 1. The returned
    // copy carries the new id.
    fields.id = newId();
    fields.recurrenceInterval = qMax(1, fields.recurrenceInterval);
    update([&fields](CalendarState &state) { state.events.append(fields); });
    return fields;
}

void CalendarStore::updateEvent(const QString &id, const QJsonObject &patch)
{
    const QString target = resolveId(id);
    QJsonObject clean = patch;
    // The id is taken out of the patch, so an update cannot give the event another identity.
    clean.remove(QLatin1String("id"));
    update([&](CalendarState &state) {
        for (CalendarEvent &event : state.events)
            if (event.id == target)
                event.apply(clean);
    });
}

// Given an occurrence id, this removes the stored event and with it the whole series.
void CalendarStore::deleteEvent(const QString &id)
{
    const QString target = resolveId(id);
    update([&target](CalendarState &state) {
        state.events.removeIf([&target](const CalendarEvent &event) { return event.id == target; });
    });
}

std::optional<CalendarEvent> CalendarStore::duplicateEvent(const QString &id)
{
    const CalendarEvent *source = event(id);
    if (!source)
        return std::nullopt;
    // The copy is made before the append, which may move the list's storage and leave source
    // dangling.
    CalendarEvent copy = *source;
    copy.id = newId();
    copy.title += QStringLiteral(" (copie)");
    update([&copy](CalendarState &state) { state.events.append(copy); });
    return copy;
}

void CalendarStore::moveEvent(const QString &id, int days, int minutes)
{
    const CalendarEvent *found = event(id);
    if (!found || (days == 0 && minutes == 0))
        return;
    const LocalClock clock;
    // Both texts are worked out before the update, from the same clock and with the same shift, so
    // the wall-clock length stays the same. For a repeating event the stored start moves, and the
    // series with it.
    const QString start = shifted(found->startDate, found->allDay, days, minutes, clock);
    const QString end = shifted(found->endDate, found->allDay, days, minutes, clock);
    updateEvent(found->id, {{QStringLiteral("startDate"), start}, {QStringLiteral("endDate"), end}});
}

void CalendarStore::resizeEvent(const QString &id, int endMinute)
{
    const CalendarEvent *found = event(id);
    if (!found || found->allDay)
        return;
    const LocalClock clock;
    const EntryTime start = parseEntryTime(found->startDate, clock);
    if (!start.valid)
        return;
    const int startMinute = wall::minuteOfDay(start.wall);
    // Minutes count from midnight of the start day. An event starting at 09:00 (540) and dragged
    // to 550 ends at 570, which is 09:30, because 30 minutes is the least length; 1440 is the
    // midnight closing the day.
    endMinute = qBound(startMinute + 30, endMinute, 24 * 60);
    const qint64 end = wall::fromDate(wall::date(start.wall)) + endMinute * wall::kMinuteMs;
    updateEvent(found->id, {{QStringLiteral("endDate"), wallToInstantText(end, clock)}});
}

namespace {

// What an import brings: everything but the id, what it is known by, and the user's
// calendar and colour.
QJsonObject importedFields(const CalendarEvent &event)
{
    // Compared as JSON, so a field that toJson writes takes part in the comparison unless it is
    // removed here.
    QJsonObject fields = event.toJson();
    for (const char *key : {"id", "uid", "recurrenceId", "calendarId", "color"})
        fields.remove(QLatin1String(key));
    return fields;
}

// The keys an event answers to when a file is imported again: the UID it came with (and
// the occurrence it replaces), and the UID our export gives it.
QStringList matchingKeys(const CalendarEvent &event)
{
    // The line break separates UID and replaced occurrence. The export key has nothing after it,
    // so it matches a file event that replaces no occurrence.
    QStringList keys{event.id + QLatin1Char('@') + ics::uidDomain() + QLatin1Char('\n')};
    if (!event.uid.isEmpty())
        keys.prepend(event.uid + QLatin1Char('\n') + event.recurrenceId);
    return keys;
}

} // namespace

CalendarStore::ImportCounts CalendarStore::importEvents(const QList<CalendarEvent> &events)
{
    ImportCounts counts;
    if (events.isEmpty())
        return counts;
    // New events go to the first calendar, or get an empty calendar id when there is none.
    const QString calendarId = m_state.calendars.isEmpty() ? QString() : m_state.calendars.first().id;
    update([&](CalendarState &state) {
        // The stored events of each UID and occurrence, in order; the file's are paired
        // with them one by one (a rule brought in as several series keeps its order).
        QHash<QString, QList<qsizetype>> stored;
        // Positions are stored, so the list must keep its length and order until the pairing is
        // done. That is why new events wait in added and removals wait in gone.
        for (qsizetype i = 0; i < state.events.size(); ++i)
            for (const QString &key : matchingKeys(state.events[i]))
                stored[key].append(i);
        QSet<qsizetype> matched;
        QSet<QString> seenKeys;
        QList<CalendarEvent> added;
        for (CalendarEvent event : events) {
            // The interval is corrected before the comparison, so a file with 0 does not count as
            // a change against a stored 1.
            event.recurrenceInterval = qMax(1, event.recurrenceInterval);
            const QString key = event.uid + QLatin1Char('\n') + event.recurrenceId;
            seenKeys.insert(key);
            qsizetype found = -1;
            // An event without a UID cannot be recognised, so it is added on each import.
            if (!event.uid.isEmpty())
                for (qsizetype index : stored.value(key))
                    if (!matched.contains(index)) {
                        found = index;
                        break;
                    }
            if (found >= 0) {
                matched.insert(found);
                CalendarEvent &existing = state.events[found];
                if (importedFields(existing) == importedFields(event)) {
                    ++counts.unchanged;
                } else {
                    // The file decides the content, while the id, calendar and colour stay the
                    // user's. The stored UID is kept even when empty, as for an event made here
                    // and matched through its export key.
                    const CalendarEvent kept = existing;
                    existing = event;
                    existing.id = kept.id;
                    existing.calendarId = kept.calendarId;
                    existing.color = kept.color;
                    existing.uid = kept.uid;
                    existing.recurrenceId = kept.recurrenceId;
                    ++counts.updated;
                }
                continue;
            }
            event.id = newId();
            event.color = QStringLiteral("blue");
            event.calendarId = calendarId;
            added.append(event);
        }
        // What the file no longer has of a UID it brings goes.
        QSet<qsizetype> gone;
        // If two stored events share a key and the file brings one, the first is paired and the
        // second goes. Keys the file does not mention are untouched, and a set counts a position
        // reached through two keys once.
        for (const QString &key : seenKeys)
            for (qsizetype index : stored.value(key))
                if (!matched.contains(index))
                    gone.insert(index);
        counts.removed = int(gone.size());
        // Going from the end keeps the lower positions valid while entries are removed.
        for (qsizetype i = state.events.size() - 1; i >= 0; --i)
            if (gone.contains(i))
                state.events.removeAt(i);
        state.events += added;
        counts.added = int(added.size());
    });
    return counts;
}

EventCalendar CalendarStore::createCalendar(const QString &name, const QString &color, bool visible)
{
    EventCalendar calendar;
    calendar.id = newId();
    calendar.name = name.trimmed();
    // An unknown colour becomes blue, so a new calendar starts with one that eventcolor knows.
    calendar.color = eventcolor::isKnown(color) ? color : QStringLiteral("blue");
    calendar.visible = visible;
    update([&calendar](CalendarState &state) { state.calendars.append(calendar); });
    return calendar;
}

// Fields absent from the patch stay as they are, and an unknown id changes nothing.
void CalendarStore::updateCalendar(const QString &id, const QJsonObject &patch)
{
    update([&](CalendarState &state) {
        for (EventCalendar &calendar : state.calendars) {
            if (calendar.id != id)
                continue;
            if (patch.contains(QLatin1String("name")))
                calendar.name = patch.value(QLatin1String("name")).toString();
            if (patch.contains(QLatin1String("color")))
                calendar.color = patch.value(QLatin1String("color")).toString();
            if (patch.contains(QLatin1String("visible")))
                calendar.visible = patch.value(QLatin1String("visible")).toBool();
        }
    });
}

void CalendarStore::deleteCalendar(const QString &id)
{
    // The calendar and its events go in one update, so no step in between shows events without
    // their calendar.
    update([&id](CalendarState &state) {
        state.calendars.removeIf([&id](const EventCalendar &calendar) { return calendar.id == id; });
        state.events.removeIf([&id](const CalendarEvent &event) { return event.calendarId == id; });
    });
}

void CalendarStore::toggleCalendarVisibility(const QString &id)
{
    update([&id](CalendarState &state) {
        for (EventCalendar &calendar : state.calendars)
            if (calendar.id == id)
                calendar.visible = !calendar.visible;
    });
}

void CalendarStore::setView(CalendarView view)
{
    update([view](CalendarState &state) { state.view = view; });
}

void CalendarStore::setCurrentDate(QDate date)
{
    // An invalid date is ignored and the current one stays, which also covers the navigation
    // methods below.
    if (!date.isValid())
        return;
    update([date](CalendarState &state) { state.currentDate = date; });
}

void CalendarStore::goToToday() { setCurrentDate(today()); }

// The step depends on the view. In the month view 31 March 2026 goes back to 28 February, and
// going forward again gives 28 March, as the original day is not remembered.
void CalendarStore::navigatePrev() { setCurrentDate(period::navigate(m_state.view, m_state.currentDate, -1)); }

void CalendarStore::navigateNext() { setCurrentDate(period::navigate(m_state.view, m_state.currentDate, 1)); }

void CalendarStore::setDefaultView(CalendarView view)
{
    update([view](CalendarState &state) {
        // Choosing a default view also switches to it at once.
        state.defaultView = view;
        state.view = view;
    });
}

void CalendarStore::setWeekStartsMonday(bool monday)
{
    update([monday](CalendarState &state) { state.weekStartsMonday = monday; });
}

void CalendarStore::setHourHeight(int pixels)
{
    // Other heights are refused and the present one stays, whereas reading a saved state replaces
    // them with 60.
    if (pixels != 40 && pixels != 60 && pixels != 80 && pixels != 100)
        return;
    update([pixels](CalendarState &state) { state.hourHeight = pixels; });
}

void CalendarStore::setShowWeekNumbers(bool show)
{
    update([show](CalendarState &state) { state.showWeekNumbers = show; });
}

void CalendarStore::setWorkHours(int start, int end)
{
    start = qBound(0, start, 23);
    // The end is bounded after the start and from it, so there is at least one hour between them:
    // 18 and 10 become 18 and 19, and a start of 23 leaves 24 as the one possible end.
    end = qBound(start + 1, end, 24);
    update([start, end](CalendarState &state) {
        state.workHoursStart = start;
        state.workHoursEnd = end;
    });
}

void CalendarStore::setShowWorkHours(bool show)
{
    update([show](CalendarState &state) { state.showWorkHours = show; });
}

void CalendarStore::toggleShowTasksAsEvents()
{
    update([](CalendarState &state) { state.showTasksAsEvents = !state.showTasksAsEvents; });
}

void CalendarStore::changeUi(const std::function<void(CalendarUiState &)> &change)
{
    update([&change](CalendarState &state) { change(state.ui); });
}

void CalendarStore::openEditor(const QString &eventId, const QString &proposedStart)
{
    // An id that leads to no event opens the editor as for a new one. Otherwise the stored id is
    // kept, so the editor works on the series even when an occurrence was clicked.
    const CalendarEvent *found = eventId.isEmpty() ? nullptr : event(eventId);
    changeUi([&](CalendarUiState &ui) {
        ui.editorOpen = true;
        ui.editingEventId = found ? found->id : QString();
        ui.proposedStart = proposedStart;
        ui.previewId.clear();
        ui.contextMenuId.clear();
    });
}

void CalendarStore::closeEditor()
{
    changeUi([](CalendarUiState &ui) {
        ui.editorOpen = false;
        // Both texts are cleared so that the next opening does not inherit an event or a proposed
        // start.
        ui.editingEventId.clear();
        ui.proposedStart.clear();
    });
}

void CalendarStore::openSearch()
{
    changeUi([](CalendarUiState &ui) {
        ui.searchOpen = true;
        // Each search starts blank, whatever was typed the last time.
        ui.searchQuery.clear();
    });
}

// Closes the preview and the context menu; open dialogs are left alone.
void CalendarStore::closeAllPopups()
{
    changeUi([](CalendarUiState &ui) {
        ui.previewId.clear();
        ui.contextMenuId.clear();
    });
}

} // namespace calendar
