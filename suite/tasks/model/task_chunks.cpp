/*
 * Turns a task list into separately stored JSON chunks and back. plan() hands the saved layout and
 * the current list to the shared chunking code, with same() as the test for an unchanged task;
 * chunkText() and readChunk() convert the tasks of one chunk.
 */
#include "task_chunks.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace tasks {

namespace taskchunks {

using chunked::sameData;

// For the store "vellum-tasks" and number 3 this gives "vellum-tasks/tasks/3".
QString key(const QString &storeName, qint64 number)
{
    return storeName + QLatin1String("/tasks/") + QString::number(number);
}

// plan() relies on this test, so a Task field left out here would make a change to it look like no
// change. Each new field must be added.
bool same(const Task &a, const Task &b)
{
    return sameData(a.id, b.id) && sameData(a.projectId, b.projectId) && sameData(a.columnId, b.columnId)
           && sameData(a.title, b.title) && sameData(a.description, b.description) && sameData(a.priority, b.priority)
           && sameData(a.tags, b.tags) && sameData(a.subtasks, b.subtasks) && sameData(a.color, b.color)
           && a.order == b.order && sameData(a.createdAt, b.createdAt) && sameData(a.updatedAt, b.updatedAt)
           && a.archived == b.archived && a.pinned == b.pinned && sameData(a.timeEntries, b.timeEntries)
           && sameData(a.comments, b.comments) && sameData(a.activity, b.activity) && sameData(a.blockedBy, b.blockedBy)
           && sameData(a.blocks, b.blocks) && sameData(a.dueDate, b.dueDate) && sameData(a.recurrence, b.recurrence)
           && sameData(a.recurrenceEndDate, b.recurrenceEndDate) && sameData(a.assignee, b.assignee)
           && sameData(a.milestoneId, b.milestoneId) && a.estimatedHours == b.estimatedHours
           && sameData(a.reminder, b.reminder) && a.extra == b.extra;
}

Plan plan(const Layout &saved, const QList<Task> &tasks)
{
    // A task with its history and comments is a few kilobytes: small chunks keep one
    // change to a few dozen of them.
    return chunked::plan(saved, tasks, same, chunked::Sizes{32, 8});
}

QByteArray chunkText(const QList<Task> &tasks)
{
    return QJsonDocument(json::fromRecords(tasks)).toJson(QJsonDocument::Compact);
}

bool readChunk(const QByteArray &text, QList<Task> &tasks)
{
    // On failure the function returns before tasks is assigned, so the caller's list stays as it
    // was.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    // json::records looks a list up by key, so the bare array is wrapped in a temporary object.
    tasks = json::records<Task>(QJsonObject{{QStringLiteral("tasks"), document.array()}}, QLatin1StringView("tasks"));
    return true;
}

} // namespace taskchunks

} // namespace tasks
