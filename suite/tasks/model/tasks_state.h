#pragma once
// The whole state of "vellum-tasks": the data and what the workspace shows.
#include "task_records.h"

#include <QDate>
#include <QJsonValue>

namespace tasks {

struct TasksState
{
    QList<TaskProject> projects;
    QList<TaskColumn> columns;
    QList<Task> tasks; // in insertion order
    QList<TaskMilestone> milestones;
    QString selectedProjectId; // empty: none
    QString selectedFilter = QStringLiteral("all");
    QString selectedTaskId;
    QString view = QStringLiteral("kanban");
    bool focusMode = false;
    QString calendarDate = firstOfMonth(QDate::currentDate());
    bool showSearch = false;
    bool showSettings = false;
    bool showStats = false;
    bool showKeyboardShortcuts = false;
    bool showExport = false;
    QString contextMenuTaskId;
    QJsonValue contextMenuAnchor = QJsonValue::Null; // {"x":…,"y":…}
    QJsonObject extra;

    QJsonObject toJson() const;
    // Every field but `tasks`, for writers that serialise the tasks themselves.
    QJsonObject toJsonWithoutTasks() const;
    static TasksState fromJson(const QJsonObject &object);
    static QString firstOfMonth(const QDate &date);

    // Lookups; null or empty when there is no such record.
    const Task *task(const QString &id) const;
    Task *task(const QString &id);
    const TaskProject *project(const QString &id) const;
    const TaskColumn *column(const QString &id) const;
    const TaskMilestone *milestone(const QString &id) const;
    // The project's columns by order; the last one is its done column.
    QList<TaskColumn> projectColumns(const QString &projectId) const;
    QString doneColumnId(const QString &projectId) const;
    bool isDone(const Task &task) const { return !task.columnId.isEmpty() && task.columnId == doneColumnId(task.projectId); }
    int activeTaskCount(const QString &columnId) const;
};

// Brings a saved state of an older layout to version 2.
QJsonObject migrateTasksState(QJsonObject state, int fromVersion, const QDate &today);

} // namespace tasks
