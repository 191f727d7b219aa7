/*
 * Answers the questions the task pages ask, without changing the state: which tasks a filter
 * shows, how dates and durations read, what the month grid holds, what the assistant is told and
 * what is exported. The functions hold no state of their own. Filters share dueBetween() and
 * tasksWhere(), which copy matching tasks in the order of the list. Only the two month steps read
 * the clock, and only when their date is unreadable; the others take today from the caller.
 */
#include "task_queries.h"

#include "suite/common/relative_time.h"

#include <QDateTime>
#include <QLocale>
#include <algorithm>

namespace tasks {

namespace {

using L = QLatin1String;

// Gives an invalid date for empty or malformed text, which the callers test instead of an error.
QDate dateOf(const QString &text) { return QDate::fromString(text, Qt::ISODate); }

// Both ends are included. An invalid from leaves the lower end open, and a task without a readable
// due date does not match.
bool dueBetween(const Task &task, const QDate &from, const QDate &to)
{
    const QDate due = dateOf(task.dueDate);
    return due.isValid() && (!from.isValid() || due >= from) && due <= to;
}

template <class Keep>
QList<Task> tasksWhere(const TasksState &state, Keep keep)
{
    QList<Task> list;
    for (const Task &task : state.tasks)
        if (keep(task))
            list.append(task);
    return list;
}

} // namespace

// Archived tasks appear only under "trash"; the other filters each have to exclude them.
QList<Task> filteredTasks(const TasksState &state, const QString &filter, const QDate &today)
{
    if (filter == L("trash"))
        return tasksWhere(state, [](const Task &task) { return task.archived; });
    if (filter == L("today"))
        return tasksWhere(state, [&](const Task &t) { return !t.archived && dueBetween(t, today, today); });
    // Today plus the seven following days, eight in all. Overdue tasks are left out by the lower
    // end.
    if (filter == L("week"))
        return tasksWhere(state, [&](const Task &t) { return !t.archived && dueBetween(t, today, today.addDays(7)); });
    if (filter == L("priority"))
        return tasksWhere(state, [](const Task &t) { return !t.archived && t.priority == L("high"); });
    if (filter == L("done"))
        return tasksWhere(state, [&](const Task &t) { return !t.archived && state.isDone(t); });
    // Reached by "all" and by any filter name not known above. An empty project id means all
    // projects.
    const QString &project = state.selectedProjectId;
    return tasksWhere(state, [&](const Task &t) { return !t.archived && (project.isEmpty() || t.projectId == project); });
}

int dueTaskCount(const TasksState &state, const QDate &today)
{
    // The empty from date leaves the past open, so overdue tasks are counted too, whichever
    // project or column they are in.
    return int(std::count_if(state.tasks.cbegin(), state.tasks.cend(),
                             [&](const Task &task) { return !task.archived && dueBetween(task, {}, today); }));
}

QString dueLabel(const QString &dueDate, const QDate &today)
{
    const QDate due = dateOf(dueDate);
    if (!due.isValid())
        return {};
    if (due == today)
        return QStringLiteral("Aujourd'hui");
    if (due == today.addDays(1))
        return QStringLiteral("Demain");
    return frenchShortDate(due, false);
}

// A task due today is not yet overdue, and one without a readable date is not overdue either.
bool isOverdue(const QString &dueDate, const QDate &today)
{
    const QDate due = dateOf(dueDate);
    return due.isValid() && due < today;
}

QString loggedTimeText(int minutes)
{
    if (minutes < 60)
        return QStringLiteral("%1min").arg(minutes);
    // The rest is padded to two digits: 65 gives 1 and 5, shown as "1h05" and not "1h5".
    const int rest = minutes % 60;
    return rest == 0 ? QStringLiteral("%1h").arg(minutes / 60)
                     : QStringLiteral("%1h%2").arg(minutes / 60).arg(rest, 2, 10, QLatin1Char('0'));
}

// Needs a valid date, since dayOfWeek() is 0 for an invalid one and the list size would be -1. The
// result is a multiple of seven cells, so a page can cut it into weeks.
QList<QDate> calendarCells(const QDate &anyDayOfMonth)
{
    const QDate first(anyDayOfMonth.year(), anyDayOfMonth.month(), 1);
    // Default QDate values are invalid and serve as blanks. A month of 30 days that starts on a
    // Wednesday (3) gets 2 blanks, then 30 days, then 3 more blanks to reach 35.
    QList<QDate> cells(first.dayOfWeek() - 1); // Monday first
    for (int day = 1; day <= first.daysInMonth(); ++day)
        cells.append(QDate(first.year(), first.month(), day));
    while (cells.size() % 7 != 0)
        cells.append(QDate());
    return cells;
}

QString previousMonth(const QString &calendarDate)
{
    const QDate date = dateOf(calendarDate);
    // addMonths() shortens the day where needed, so 31 March goes to the end of February and not
    // past it. An unreadable date counts from the current month.
    return TasksState::firstOfMonth((date.isValid() ? date : QDate::currentDate()).addMonths(-1));
}

QString nextMonth(const QString &calendarDate)
{
    const QDate date = dateOf(calendarDate);
    const QDate first = date.isValid() ? QDate(date.year(), date.month(), 1) : QDate::currentDate();
    return TasksState::firstOfMonth(first.addMonths(1));
}

// Optional lines are left out when they have nothing to say, while the title line is always there.
// Priority and due date go in as stored, not as the labels shown to the user.
QString taskAiPrompt(const QString &question, const Task &task, const TasksState &state)
{
    QStringList lines{QStringLiteral("--- Tâche ---")};
    lines << QStringLiteral("Titre : ") + (task.title.isEmpty() ? QStringLiteral("(sans titre)") : task.title);
    // The lookup can give null when the project id matches nothing, so the pointer is tested
    // before the name.
    if (const TaskProject *project = state.project(task.projectId); project && !project->name.isEmpty())
        lines << QStringLiteral("Projet : ") + project->name;
    if (const TaskColumn *column = state.column(task.columnId); column && !column->title.isEmpty())
        lines << QStringLiteral("Colonne : ") + column->title;
    if (!task.priority.isEmpty() && task.priority != L("none"))
        lines << QStringLiteral("Priorité : ") + task.priority;
    if (!task.dueDate.isEmpty())
        lines << QStringLiteral("Échéance : ") + task.dueDate;
    if (!task.description.isEmpty())
        lines << QStringLiteral("Description : ") + task.description;
    if (!task.subtasks.isEmpty()) {
        QStringList items;
        // The boxes tell the assistant what is finished: "[x] a, [ ] b" means a is done and b is
        // open.
        for (const Subtask &subtask : task.subtasks)
            items << (subtask.done ? QStringLiteral("[x] ") : QStringLiteral("[ ] ")) + subtask.title;
        lines << QStringLiteral("Sous-tâches : ") + items.join(QStringLiteral(", "));
    }
    if (!task.tags.isEmpty())
        lines << QStringLiteral("Étiquettes : ") + task.tags.join(QStringLiteral(", "));
    return question + QStringLiteral("\n\n") + lines.join(QLatin1Char('\n'));
}

QStringList exportHeader()
{
    return {QStringLiteral("Titre"),       QStringLiteral("Projet"),     QStringLiteral("Colonne"),
            QStringLiteral("Priorité"),    QStringLiteral("Échéance"),   QStringLiteral("Assigné"),
            QStringLiteral("Tags"),        QStringLiteral("Sous-tâches"), QStringLiteral("Temps logué"),
            QStringLiteral("Jalon"),       QStringLiteral("Récurrence"), QStringLiteral("Épinglée"),
            QStringLiteral("Créée le")};
}

// Differs from filteredTasks(): here the open project narrows every quick filter except "trash",
// and the filter is read from the state.
QList<Task> exportedTasks(const TasksState &state, const QDate &today)
{
    const QString &filter = state.selectedFilter;
    if (filter == L("trash"))
        return tasksWhere(state, [](const Task &task) { return task.archived; });
    const QString &project = state.selectedProjectId;
    return tasksWhere(state, [&](const Task &t) {
        if (t.archived || (!project.isEmpty() && t.projectId != project))
            return false;
        if (filter == L("today"))
            return dueBetween(t, today, today);
        // No lower end, so overdue tasks are exported together with those of the next seven days.
        if (filter == L("week"))
            return dueBetween(t, {}, today.addDays(7));
        if (filter == L("priority"))
            return t.priority == L("high");
        if (filter == L("done"))
            return state.isDone(t);
        return true;
    });
}

// The cells of each row follow the order of exportHeader(). Nothing checks this at run time, so a
// column must be added at the same place in both.
QList<QStringList> exportRows(const TasksState &state, const QDate &today)
{
    const QLocale french(QLocale::French, QLocale::France);
    QList<QStringList> rows;
    for (const Task &task : exportedTasks(state, today)) {
        // These three pointers are null when the id is unset or matches nothing; the cell is then
        // left empty.
        const TaskProject *project = state.project(task.projectId);
        const TaskColumn *column = state.column(task.columnId);
        const TaskMilestone *milestone = state.milestone(task.milestoneId);
        // Feeds the "done/total" cell: two finished out of five gives "2/5", and a task without
        // subtasks gives "0/0".
        const int done = int(std::count_if(task.subtasks.cbegin(), task.subtasks.cend(), [](const Subtask &s) { return s.done; }));
        const int logged = task.loggedMinutes();
        const QDateTime created = QDateTime::fromString(task.createdAt, Qt::ISODateWithMs);
        rows.append({task.title.isEmpty() ? QStringLiteral("Sans titre") : task.title,
                     project ? project->name : QString(),
                     column ? column->title : QString(),
                     priorityLabel(task.priority),
                     task.dueDate,
                     task.assignee,
                     task.tags.join(QStringLiteral(", ")),
                     QStringLiteral("%1/%2").arg(done).arg(task.subtasks.size()),
                     logged > 0 ? loggedTimeText(logged) : QString(),
                     milestone ? milestone->name : QString(),
                     task.recurrence,
                     task.pinned ? QStringLiteral("Oui") : QString(),
                     created.isValid() ? french.toString(created.toLocalTime().date(), QStringLiteral("dd/MM/yyyy"))
                                       : QString()});
    }
    return rows;
}

} // namespace tasks
