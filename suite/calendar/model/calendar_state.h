#pragma once
// The whole "vellum-calendar" state: records, preferences and the interface state (open
// dialogs, preview, context menu, drag), all persisted.
#include "calendar_event.h"
#include "calendar_period.h"

#include <QPoint>

namespace calendar {

struct CalendarUiState
{
    bool editorOpen = false;
    QString editingEventId;   // empty: a new event
    QString proposedStart;    // empty: none; a date, or a local date-time
    bool settingsOpen = false;
    bool shortcutsOpen = false;
    bool goToDateOpen = false;
    bool searchOpen = false;
    QString searchQuery;
    bool statsOpen = false;
    QString previewId; // occurrence id
    QPoint previewAnchor;
    QString contextMenuId; // occurrence id
    QPoint contextMenuAnchor;
    QString draggedId;

    bool anyDialogOpen() const { return editorOpen || settingsOpen || shortcutsOpen || searchOpen || statsOpen; }
};

struct CalendarState
{
    QList<CalendarEvent> events;
    QList<EventCalendar> calendars;
    QDate currentDate;
    CalendarView view = CalendarView::Month;
    bool weekStartsMonday = true;
    CalendarView defaultView = CalendarView::Month;
    int hourHeight = 60;
    bool showWeekNumbers = false;
    int workHoursStart = 8;
    int workHoursEnd = 19;
    bool showWorkHours = true;
    bool showTasksAsEvents = false;
    CalendarUiState ui;
    QJsonObject extra;

    // Today's date, the sample events and the three sample calendars.
    static CalendarState defaults();
    QJsonObject toJson() const;
    static CalendarState fromJson(const QJsonObject &object);
};

namespace sample {
QList<CalendarEvent> events();
QList<EventCalendar> calendars();
} // namespace sample

// Brings a saved state of any other version to version 3: missing fields get their
// defaults, fields of a newer layout are kept.
QJsonObject migrateCalendarState(QJsonObject state, QDate today);

} // namespace calendar
