/*
 * Turns the workspace state into JSON and back, answers lookups over its lists, and upgrades saved
 * objects of an older layout. Records refer to each other by id only: the columns, tasks and
 * milestones of all projects share one list per kind, and each query filters that list.
 * migrateTasksState works on the raw JSON object, ahead of fromJson. The done column is not stored
 * anywhere; it follows from the column orders, so changing an order can change which tasks count
 * as done.
 */
#include "tasks_state.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <algorithm>

namespace tasks {

namespace {

using L = QLatin1String;

// The ids that go through here are written even when empty, as null, unlike the records' optional
// texts, which are left out.
QJsonValue nullable(const QString &text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }

// The pointer leads into the caller's list and holds only until that list changes. The scan is
// linear and the first match wins.
template <class Record>
const Record *findById(const QList<Record> &records, const QString &id)
{
    // An empty id means "no reference" and must not match a record whose own id happens to be
    // empty.
    if (id.isEmpty())
        return nullptr;
    for (const Record &record : records)
        if (record.id == id)
            return &record;
    return nullptr;
}

} // namespace

QString TasksState::firstOfMonth(const QDate &date)
{
    // 2025-03-17 gives "2025-03-01".
    return QDate(date.year(), date.month(), 1).toString(Qt::ISODate);
}

QJsonObject TasksState::toJson() const
{
    QJsonObject object = toJsonWithoutTasks();
    object.insert(L("tasks"), json::fromRecords(tasks));
    return object;
}

QJsonObject TasksState::toJsonWithoutTasks() const
{
    // Starting from extra carries the unknown keys through a load and save; the known fields are
    // inserted afterwards so that they win over a key of the same name.
    QJsonObject object = extra;
    // toJson adds the tasks itself, and other callers write their own, so a tasks key held in
    // extra must not slip through.
    object.remove(L("tasks"));
    object.insert(L("projects"), json::fromRecords(projects));
    object.insert(L("columns"), json::fromRecords(columns));
    object.insert(L("milestones"), json::fromRecords(milestones));
    object.insert(L("selectedProjectId"), nullable(selectedProjectId));
    object.insert(L("selectedFilter"), selectedFilter);
    object.insert(L("selectedTaskId"), nullable(selectedTaskId));
    object.insert(L("view"), view);
    object.insert(L("focusMode"), focusMode);
    object.insert(L("calendarDate"), calendarDate);
    object.insert(L("showSearch"), showSearch);
    object.insert(L("showSettings"), showSettings);
    object.insert(L("showStats"), showStats);
    object.insert(L("showKeyboardShortcuts"), showKeyboardShortcuts);
    object.insert(L("showExport"), showExport);
    object.insert(L("contextMenuTaskId"), nullable(contextMenuTaskId));
    object.insert(L("contextMenuAnchor"), contextMenuAnchor);
    return object;
}

TasksState TasksState::fromJson(const QJsonObject &object)
{
    // The fresh state supplies the fallbacks: selectedFilter, view and calendarDate pass their own
    // default along, so a missing "view" stays "kanban".
    TasksState state;
    state.projects = json::records<TaskProject>(object, L("projects"));
    state.columns = json::records<TaskColumn>(object, L("columns"));
    state.tasks = json::records<Task>(object, L("tasks"));
    state.milestones = json::records<TaskMilestone>(object, L("milestones"));
    state.selectedProjectId = json::text(object, L("selectedProjectId"));
    state.selectedFilter = json::text(object, L("selectedFilter"), state.selectedFilter);
    state.selectedTaskId = json::text(object, L("selectedTaskId"));
    state.view = json::text(object, L("view"), state.view);
    state.focusMode = json::boolean(object, L("focusMode"));
    state.calendarDate = json::text(object, L("calendarDate"), state.calendarDate);
    state.showSearch = json::boolean(object, L("showSearch"));
    state.showSettings = json::boolean(object, L("showSettings"));
    state.showStats = json::boolean(object, L("showStats"));
    state.showKeyboardShortcuts = json::boolean(object, L("showKeyboardShortcuts"));
    state.showExport = json::boolean(object, L("showExport"));
    state.contextMenuTaskId = json::text(object, L("contextMenuTaskId"));
    const QJsonValue anchor = object.value(L("contextMenuAnchor"));
    // Anything but an object, a missing key included, becomes null.
    state.contextMenuAnchor = anchor.isObject() ? anchor : QJsonValue(QJsonValue::Null);
    // Each key read above must be listed here, or it would be kept in extra as well. A new field
    // therefore needs three entries: the insert in toJsonWithoutTasks, the read above and its key
    // in this list.
    state.extra = json::without(object, {L("projects"), L("columns"), L("tasks"), L("milestones"), L("selectedProjectId"),
                                         L("selectedFilter"), L("selectedTaskId"), L("view"), L("focusMode"),
                                         L("calendarDate"), L("showSearch"), L("showSettings"), L("showStats"),
                                         L("showKeyboardShortcuts"), L("showExport"), L("contextMenuTaskId"),
                                         L("contextMenuAnchor")});
    return state;
}

const Task *TasksState::task(const QString &id) const { return findById(tasks, id); }

// Through the list's non-const access, so that a list shared with a saved copy is
// detached before the task is changed.
Task *TasksState::task(const QString &id)
{
    for (Task &candidate : tasks)
        if (candidate.id == id)
            return &candidate;
    return nullptr;
}

const TaskProject *TasksState::project(const QString &id) const { return findById(projects, id); }

const TaskColumn *TasksState::column(const QString &id) const { return findById(columns, id); }

const TaskMilestone *TasksState::milestone(const QString &id) const { return findById(milestones, id); }

QList<TaskColumn> TasksState::projectColumns(const QString &projectId) const
{
    QList<TaskColumn> list;
    for (const TaskColumn &column : columns)
        if (column.projectId == projectId)
            list.append(column);
    // Stable, so columns with equal orders stay in insertion order; doneColumnId relies on the
    // same rule for ties.
    std::stable_sort(list.begin(), list.end(), [](const TaskColumn &a, const TaskColumn &b) { return a.order < b.order; });
    return list;
}

QString TasksState::doneColumnId(const QString &projectId) const
{
    const TaskColumn *done = nullptr;
    // With >= the later of two equal orders wins, which matches the last entry of projectColumns.
    // Example: deleting the first of four columns leaves orders 1, 2, 3; createColumn then gives
    // the new one order 3, and both methods take the new column as the last.
    for (const TaskColumn &column : columns)
        if (column.projectId == projectId && (!done || column.order >= done->order))
            done = &column;
    return done ? done->id : QString();
}

// Archived tasks keep their columnId and have to be filtered out here. The store uses the count as
// the order of a new task: 0 in an empty column.
int TasksState::activeTaskCount(const QString &columnId) const
{
    return int(std::count_if(tasks.cbegin(), tasks.cend(),
                             [&](const Task &task) { return !task.archived && task.columnId == columnId; }));
}

QJsonObject migrateTasksState(QJsonObject state, int fromVersion, const QDate &today)
{
    if (fromVersion >= 2)
        return state; // a newer layout: kept as it is rather than lost
    if (!state.value(L("milestones")).isArray())
        state.insert(L("milestones"), QJsonArray());
    // Set without looking at the saved value, unlike the lists, which are replaced only when they
    // are not arrays.
    state.insert(L("calendarDate"), TasksState::firstOfMonth(today));
    state.insert(L("showExport"), false);
    QJsonArray tasks = state.value(L("tasks")).toArray();
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        QJsonObject task = tasks[i].toObject();
        if (!task.contains(L("pinned")))
            task.insert(L("pinned"), false);
        for (const char *list : {"timeEntries", "comments", "activity", "blockedBy", "blocks"})
            if (!task.value(QLatin1String(list)).isArray())
                task.insert(QLatin1String(list), QJsonArray());
        // toObject() returned a copy, so the changed task has to be put back into the array, and
        // the array into the state below.
        tasks[i] = task;
    }
    state.insert(L("tasks"), tasks);
    return state;
}

} // namespace tasks
