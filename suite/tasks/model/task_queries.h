#pragma once
// What the pages read out of the tasks state. "Today" is always the local calendar day,
// passed in so that pages, the launcher and tests agree on it.
#include "tasks_state.h"

#include <QDate>
#include <QList>

namespace tasks {

// The quick filter's tasks (insertion order): "all", "today", "week", "priority", "done"
// or "trash". Filters other than "all" ignore the open project.
QList<Task> filteredTasks(const TasksState &state, const QString &filter, const QDate &today);

// Tasks the launcher counts as due: not archived, with a due date not after today.
int dueTaskCount(const TasksState &state, const QDate &today);

// "Aujourd'hui", "Demain" or "3 déc."; empty without a readable date.
QString dueLabel(const QString &dueDate, const QDate &today);
bool isOverdue(const QString &dueDate, const QDate &today);

// "45min", "2h", "1h30".
QString loggedTimeText(int minutes);

// The cells of the month grid shown for calendarDate: weeks from Monday, with invalid
// dates for the blanks before the first day and after the last.
QList<QDate> calendarCells(const QDate &anyDayOfMonth);
QString previousMonth(const QString &calendarDate);
QString nextMonth(const QString &calendarDate);

// The prompt sent to the assistant: the question, a blank line, then the task context.
QString taskAiPrompt(const QString &question, const Task &task, const TasksState &state);

// Export: the column names and one row per exported task for the state's filter and
// open project.
QStringList exportHeader();
QList<Task> exportedTasks(const TasksState &state, const QDate &today);
QList<QStringList> exportRows(const TasksState &state, const QDate &today);

} // namespace tasks
