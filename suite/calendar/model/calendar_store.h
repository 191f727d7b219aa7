#pragma once
// "vellum-calendar" (version 3): events, calendars, preferences and the interface state.
// Every operation saves at once. Ids given to event operations may name an occurrence;
// they act on the event that produced it.
#include "calendar_state.h"
#include "occurrence.h"
#include "suite/frame/model/store/persisted_store.h"

namespace calendar {

class CalendarStore : public frame::PersistedStore<CalendarState>
{
public:
    explicit CalendarStore(frame::KeyValueStore *kv);

    // Where the tasks with a due date come from; none until the tasks application is wired.
    void setTaskProvider(DueTaskProvider provider) { m_tasks = std::move(provider); }
    // Tests pin the day.
    void setToday(std::function<QDate()> today) { m_today = std::move(today); }
    QDate today() const { return m_today(); }

    const QList<CalendarEvent> &events() const { return m_state.events; }
    const QList<EventCalendar> &calendars() const { return m_state.calendars; }
    const CalendarUiState &ui() const { return m_state.ui; }
    const CalendarEvent *event(const QString &idOrOccurrenceId) const;
    const EventCalendar *calendar(const QString &id) const;

    // Occurrences of visible calendars in the window, with the tasks when they are shown.
    QList<EventOccurrence> occurrences(const TimeWindow &window, const LocalClock &clock) const;
    QList<EventOccurrence> occurrences(QDate first, QDate last) const;

    CalendarEvent createEvent(CalendarEvent fields);
    void updateEvent(const QString &id, const QJsonObject &patch);
    void deleteEvent(const QString &id);
    std::optional<CalendarEvent> duplicateEvent(const QString &id);
    // Moves the whole series by whole days and minutes (a dragged occurrence's offset).
    void moveEvent(const QString &id, int days, int minutes);
    // Sets the end to a time of the start's day, between start + 30 min and 24:00.
    void resizeEvent(const QString &id, int endMinute);
    // Creates each event in the first calendar, in blue. An event whose UID (or exported
    // id) is already stored updates that one in place, keeping its calendar and colour.
    struct ImportCounts
    {
        int added = 0;
        int updated = 0;
        int unchanged = 0;
        int removed = 0; // parts of a series the file no longer has
    };
    ImportCounts importEvents(const QList<CalendarEvent> &events);

    EventCalendar createCalendar(const QString &name, const QString &color, bool visible = true);
    void updateCalendar(const QString &id, const QJsonObject &patch);
    void deleteCalendar(const QString &id);
    void toggleCalendarVisibility(const QString &id);

    void setView(CalendarView view);
    void setCurrentDate(QDate date);
    void goToToday();
    void navigatePrev();
    void navigateNext();
    void setDefaultView(CalendarView view);
    void setWeekStartsMonday(bool monday);
    void setHourHeight(int pixels);
    void setShowWeekNumbers(bool show);
    void setWorkHours(int start, int end);
    void setShowWorkHours(bool show);
    void toggleShowTasksAsEvents();

    // The interface state: one setter for all the dialogs keeps this class small.
    void changeUi(const std::function<void(CalendarUiState &)> &change);
    void openEditor(const QString &eventId = {}, const QString &proposedStart = {});
    void closeEditor();
    void openSearch();
    void closeAllPopups();

protected:
    std::optional<QJsonObject> migrate(const QJsonObject &state, int fromVersion) override;
    void afterRestore() override;

private:
    QString resolveId(const QString &id) const;

    DueTaskProvider m_tasks;
    std::function<QDate()> m_today;
};

} // namespace calendar
