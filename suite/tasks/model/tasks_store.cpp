/*
 * Edits projects, columns, milestones and tasks and keeps the links between them consistent.
 * Methods that need an existing record look it up in m_state first and stop when it is missing;
 * the change itself then runs inside a single update() call, so the steps of a larger edit stay
 * together. Deleting a record also mends the references to it where needed: dependency lists,
 * column and milestone ids, the selection. Moving a task does the most work: it may ask about
 * unfinished blockers, renumbers the target column and can add the next copy of a repeating task.
 */
#include "tasks_store.h"

#include "suite/frame/model/library/suite_document.h"

#include <QJsonDocument>
#include <QSet>
#include <algorithm>

namespace tasks {

namespace {

using L = QLatin1String;

TaskActivity activityEntry(const QString &type, const QString &field = {}, const QString &oldValue = {},
                           const QString &newValue = {})
{
    // Filled by position in TaskActivity's member order. The first six members are all QString, so
    // reordering them in the struct would still compile and put the texts in the wrong fields.
    return {newTaskId(), type, field, oldValue, newValue, frame::isoNow(), {}};
}

// The French names of the tracked fields, in the order entries are written.
struct TrackedField
{
    const char *key;
    // Null marks the column, whose change updateTask writes as a "status_change" with column
    // titles instead of a "field_change" with a field name.
    const char16_t *name;
};
constexpr TrackedField trackedFields[] = {
    {"title", u"titre"},   {"description", u"description"}, {"priority", u"priorité"},
    {"dueDate", u"échéance"}, {"assignee", u"assigné"},        {"color", u"couleur"},
    {"columnId", nullptr}, {"milestoneId", u"jalon"},
};

// Reads through toJson so that a field can be picked by its JSON key. A field that is left out
// gives an empty text, the same as patchText gives for null, so clearing a field that was already
// absent counts as no change.
QString storedText(const Task &task, QLatin1StringView key)
{
    const QJsonValue value = task.toJson().value(key);
    return value.isString() ? value.toString() : QString();
}

QString patchText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    // Null, booleans, lists and objects all read as empty.
    return {};
}

// Drops the named tasks from every dependency list.
void forgetTasks(QList<Task> &tasks, const QSet<QString> &gone)
{
    if (gone.isEmpty())
        return;
    // True means the id is dropped: removeIf removes the entries for which this returns true.
    auto keep = [&](const QString &id) { return gone.contains(id); };
    for (Task &task : tasks) {
        task.blockedBy.removeIf(keep);
        task.blocks.removeIf(keep);
    }
}

// Starts with a "created" entry and equal creation and update times. The callers pass the column's
// active task count as order, which is the index after the last task when the orders run from 0
// without gaps.
Task newTask(const QString &projectId, const QString &columnId, int order)
{
    Task task;
    task.id = newTaskId();
    task.projectId = projectId;
    task.columnId = columnId;
    task.order = order;
    task.createdAt = frame::isoNow();
    task.updatedAt = task.createdAt;
    task.activity = {activityEntry(QStringLiteral("created"))};
    return task;
}

} // namespace

TasksStore::TasksStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-tasks"), 2, kv)
{
}

std::optional<QJsonObject> TasksStore::migrate(const QJsonObject &state, int fromVersion)
{
    return migrateTasksState(state, fromVersion, QDate::currentDate());
}

void TasksStore::afterRestore()
{
    // The selection is dropped, while the filter, the view and the other workspace fields stay as
    // they were loaded.
    m_state.selectedProjectId.clear();
    m_state.selectedTaskId.clear();
}

// The lookup before update() is what allows the callback to dereference state.task(id) unchecked;
// an unknown id returns without calling update() at all.
void TasksStore::changeTask(const QString &id, const std::function<void(Task &)> &change)
{
    if (!m_state.task(id))
        return;
    update([&](TasksState &state) { change(*state.task(id)); });
}

TaskProject TasksStore::createProject(const QString &name, const QString &color, const QString &icon)
{
    // Built before the update so that its new id can link the four columns and the same record can
    // be returned.
    const TaskProject project{newTaskId(), name, color, icon, frame::isoNow(), {}};
    update([&](TasksState &state) {
        state.projects.append(project);
        const struct
        {
            const char16_t *title;
            const char *color;
        } defaults[] = {{u"À faire", "#64748b"}, {u"En cours", "#3b82f6"}, {u"En révision", "#f59e0b"}, {u"Terminé", "#10b981"}};
        // The columns get orders 0 to 3. "Terminé" has the highest and thereby becomes the
        // project's done column, where repeating tasks are renewed and blockers are checked.
        int order = 0;
        for (const auto &column : defaults)
            state.columns.append({newTaskId(), project.id, QString::fromUtf16(column.title),
                                  QString::fromLatin1(column.color), order++, std::nullopt, {}});
        state.selectedProjectId = project.id;
        state.selectedFilter = QStringLiteral("all");
    });
    return project;
}

void TasksStore::updateProject(const QString &id, const QJsonObject &patch)
{
    update([&](TasksState &state) {
        // patched() rebuilds the record from JSON and leaves its id alone, so links from columns,
        // tasks and milestones still hold. An unknown id changes no record.
        for (TaskProject &project : state.projects)
            if (project.id == id)
                project = patched(project, patch);
    });
}

void TasksStore::deleteProject(const QString &id)
{
    update([&](TasksState &state) {
        state.projects.removeIf([&](const TaskProject &project) { return project.id == id; });
        state.columns.removeIf([&](const TaskColumn &column) { return column.projectId == id; });
        state.milestones.removeIf([&](const TaskMilestone &milestone) { return milestone.projectId == id; });
        // The ids must be gathered before the tasks are removed. Tasks of other projects may list
        // them in blockedBy or blocks, and forgetTasks needs the ids to clear those entries.
        QSet<QString> gone;
        for (const Task &task : std::as_const(state.tasks))
            if (task.projectId == id)
                gone.insert(task.id);
        state.tasks.removeIf([&](const Task &task) { return task.projectId == id; });
        forgetTasks(state.tasks, gone);
        // Another selected project stays selected; only when the deleted one was selected does the
        // first remaining project take over, or none.
        if (state.selectedProjectId == id)
            state.selectedProjectId = state.projects.isEmpty() ? QString() : state.projects.first().id;
        state.selectedTaskId.clear();
    });
}

std::optional<TaskColumn> TasksStore::createColumn(const QString &projectId, const QString &title, const QString &color)
{
    if (!m_state.project(projectId))
        return std::nullopt;
    // The number of existing columns becomes the order: a project with orders 0 to 3 gets 4, and
    // the new column takes over the role of done column.
    const TaskColumn column{newTaskId(), projectId, title, color, int(m_state.projectColumns(projectId).size()),
                            std::nullopt, {}};
    update([&](TasksState &state) { state.columns.append(column); });
    return column;
}

void TasksStore::updateColumn(const QString &id, const QJsonObject &patch)
{
    update([&](TasksState &state) {
        for (TaskColumn &column : state.columns)
            if (column.id == id)
                column = patched(column, patch);
    });
}

bool TasksStore::deleteColumn(const QString &id)
{
    const TaskColumn *column = m_state.column(id);
    if (!column)
        return false;
    // A copy of the records, so it can still be read once the update removes the column; the
    // pointer above leads into the list being changed and must not be used after that.
    const QList<TaskColumn> siblings = m_state.projectColumns(column->projectId);
    // Without a column left its tasks would sit where no board shows them.
    if (siblings.size() < 2)
        return false;
    // The tasks go to the first column that remains: of A, B, C, deleting A sends them to B,
    // deleting B or C sends them to A. Archived tasks move too, so a restored task still has a
    // column.
    const QString target = siblings.first().id == id ? siblings.at(1).id : siblings.first().id;
    update([&](TasksState &state) {
        state.columns.removeIf([&](const TaskColumn &c) { return c.id == id; });
        for (Task &task : state.tasks)
            if (task.columnId == id)
                task.columnId = target;
    });
    return true;
}

void TasksStore::reorderColumns(const QString &projectId, const QStringList &ids)
{
    // The position in ids becomes the order: {c, a, b} gives c 0, a 1, b 2. Columns that are not
    // listed keep their order. Whichever column ends up with the highest order is the done column,
    // so this can change which tasks count as done.
    update([&](TasksState &state) {
        for (TaskColumn &column : state.columns) {
            const qsizetype index = ids.indexOf(column.id);
            if (column.projectId == projectId && index >= 0)
                column.order = int(index);
        }
    });
}

std::optional<TaskMilestone> TasksStore::createMilestone(const QString &projectId, const QString &name,
                                                         const QString &color, const QString &dueDate)
{
    if (!m_state.project(projectId))
        return std::nullopt;
    const TaskMilestone milestone{newTaskId(), projectId, name, color, dueDate, frame::isoNow(), {}};
    update([&](TasksState &state) { state.milestones.append(milestone); });
    return milestone;
}

void TasksStore::updateMilestone(const QString &id, const QJsonObject &patch)
{
    update([&](TasksState &state) {
        for (TaskMilestone &milestone : state.milestones)
            if (milestone.id == id)
                milestone = patched(milestone, patch);
    });
}

void TasksStore::deleteMilestone(const QString &id)
{
    update([&](TasksState &state) {
        state.milestones.removeIf([&](const TaskMilestone &milestone) { return milestone.id == id; });
        // The tasks themselves stay and only lose the link.
        for (Task &task : state.tasks)
            if (task.milestoneId == id)
                task.milestoneId.clear();
    });
}

std::optional<Task> TasksStore::createTask(const QString &projectId, const QString &columnId)
{
    const TaskColumn *column = m_state.column(columnId);
    // The column has to belong to the given project, or the task would carry a project and a
    // column that do not match.
    if (!m_state.project(projectId) || !column || column->projectId != projectId)
        return std::nullopt;
    const Task task = newTask(projectId, columnId, m_state.activeTaskCount(columnId));
    update([&](TasksState &state) {
        state.tasks.append(task);
        state.selectedTaskId = task.id;
    });
    return task;
}

// Compares the tracked fields with the patch before applying it, then adds the history entries to
// the patched task. With track false the patch and the new update time are applied without
// history.
void TasksStore::updateTask(const QString &id, const QJsonObject &patch, bool track)
{
    changeTask(id, [&](Task &task) {
        QList<TaskActivity> entries;
        for (const TrackedField &field : trackedFields) {
            const QLatin1StringView key(field.key);
            if (!track || !patch.contains(key))
                continue;
            // Both sides are compared as text, and a field patched to the value it already has
            // leaves no entry.
            const QString before = storedText(task, key);
            const QString after = patchText(patch.value(key));
            if (before == after)
                continue;
            if (!field.name) {
                // Titles are stored rather than ids, so the history stays readable after a column
                // is renamed or deleted. An unknown column gives an empty title.
                const TaskColumn *from = m_state.column(before);
                const TaskColumn *to = m_state.column(after);
                entries.append(activityEntry(QStringLiteral("status_change"), {}, from ? from->title : QString(),
                                             to ? to->title : QString()));
            } else if (key == L("priority")) {
                entries.append(activityEntry(QStringLiteral("field_change"), QString::fromUtf16(field.name),
                                             priorityLabel(before), priorityLabel(after)));
            } else {
                entries.append(activityEntry(QStringLiteral("field_change"), QString::fromUtf16(field.name), before, after));
            }
        }
        task = patched(task, patch);
        task.updatedAt = frame::isoNow();
        // Added after patched(), which rebuilds the whole task; entries put into the old one
        // earlier would be lost if the patch brought its own activity list.
        task.activity += entries;
    });
}

void TasksStore::deleteTask(const QString &id)
{
    if (!m_state.task(id))
        return;
    update([&](TasksState &state) {
        state.tasks.removeIf([&](const Task &task) { return task.id == id; });
        forgetTasks(state.tasks, {id});
        if (state.selectedTaskId == id)
            state.selectedTaskId.clear();
    });
}

std::optional<Task> TasksStore::duplicateTask(const QString &id)
{
    const Task *original = m_state.task(id);
    if (!original)
        return std::nullopt;
    // Starts from a full copy, so a field not reset below is carried over: description, tags,
    // dates, column, order and extra among them.
    Task copy = *original;
    copy.id = newTaskId();
    if (!copy.title.isEmpty())
        copy.title += QStringLiteral(" (copie)");
    // New ids, so that a subtask id does not stand for entries in two tasks.
    for (Subtask &subtask : copy.subtasks)
        subtask.id = newTaskId();
    copy.timeEntries.clear();
    copy.comments.clear();
    copy.activity = {activityEntry(QStringLiteral("created"))};
    // The other tasks' lists name only the original's id, so links kept here would be one-sided.
    copy.blockedBy.clear();
    copy.blocks.clear();
    copy.reminder.clear();
    copy.pinned = false;
    copy.archived = false;
    copy.createdAt = frame::isoNow();
    copy.updatedAt = copy.createdAt;
    update([&](TasksState &state) {
        state.tasks.append(copy);
        state.selectedTaskId = copy.id;
    });
    return copy;
}

// Returns an empty text when there is nothing to ask: the target is not the done column, or no
// listed blocker is still open. moveTask takes a non-empty text as the need for a confirmation.
QString TasksStore::blockerQuestion(const QString &id, const QString &columnId) const
{
    const Task *task = m_state.task(id);
    if (!task || task->blockedBy.isEmpty() || columnId != m_state.doneColumnId(task->projectId))
        return {};
    QStringList titles;
    for (const QString &blockerId : task->blockedBy) {
        const Task *blocker = m_state.task(blockerId);
        // A blocker counts as finished by the done column of its own project, which may be another
        // one. Ids without a task are passed over.
        if (blocker && !m_state.isDone(*blocker))
            titles << (blocker->title.isEmpty() ? QStringLiteral("Sans titre") : blocker->title);
    }
    if (titles.isEmpty())
        return {};
    return QStringLiteral("Cette tâche est bloquée par : %1.\nTerminer quand même ?").arg(titles.join(QStringLiteral(", ")));
}

QDate nextRecurrence(const QDate &due, const QString &recurrence)
{
    if (recurrence == L("daily"))
        return due.addDays(1);
    if (recurrence == L("weekly"))
        return due.addDays(7);
    // Qt takes the last day of a shorter month: 2025-01-31 gives 2025-02-28. The next step starts
    // from that date and gives 2025-03-28.
    if (recurrence == L("monthly"))
        return due.addMonths(1);
    if (recurrence == L("yearly"))
        return due.addYears(1);
    // An unknown or empty rule gives an invalid date, which moveTask reads as no further
    // occurrence.
    return {};
}

// Returns false without changing anything when the task or column is unknown or the question is
// not accepted. index is the place among the column's other active tasks, with the moved one not
// counted.
bool TasksStore::moveTask(const QString &id, const QString &columnId, int index, const Confirm &confirm)
{
    const Task *found = m_state.task(id);
    if (!found || !m_state.column(columnId))
        return false;
    const QString question = blockerQuestion(id, columnId);
    // Without a confirm function a blocked task is refused, not moved silently.
    if (!question.isEmpty() && !(confirm && confirm(question)))
        return false;
    // confirm may have run other operations: read the task again.
    found = m_state.task(id);
    if (!found)
        return false;
    // Keeps the values from before the move; the next occurrence below is built from them.
    const Task moved = *found;

    std::optional<Task> next;
    const QList<TaskColumn> columns = m_state.projectColumns(moved.projectId);
    const bool intoDone = !columns.isEmpty() && columns.last().id == columnId;
    const QDate due = QDate::fromString(moved.dueDate, Qt::ISODate);
    // A due date is required, since the next one is counted from it.
    if (intoDone && !moved.recurrence.isEmpty() && due.isValid()) {
        const QDate nextDue = nextRecurrence(due, moved.recurrence);
        const QDate end = QDate::fromString(moved.recurrenceEndDate, Qt::ISODate);
        // The end date itself still counts: weekly from 2025-03-10 with an end of 2025-03-17 gives
        // one more task, an end of 2025-03-16 gives none. An empty or unreadable end date sets no
        // limit.
        if (nextDue.isValid() && (!end.isValid() || nextDue <= end)) {
            Task copy = newTask(moved.projectId, columns.first().id, m_state.activeTaskCount(columns.first().id));
            const Task blank = copy;
            // Takes over everything from the moved task, so that title, tags, subtasks, milestone
            // and the repeat rule carry on; the lines below then put back from blank what has to
            // be new. The reminder is among these and ends up empty.
            copy = moved;
            for (auto field : {&Task::id, &Task::columnId, &Task::createdAt, &Task::updatedAt, &Task::reminder})
                copy.*field = blank.*field;
            copy.activity = blank.activity;
            copy.comments.clear();
            copy.timeEntries.clear();
            copy.archived = false;
            copy.pinned = false;
            copy.blockedBy.clear();
            copy.blocks.clear();
            copy.order = blank.order;
            copy.dueDate = nextDue.toString(Qt::ISODate);
            next = copy;
        }
    }

    update([&](TasksState &state) {
        // Pointers into state.tasks: the list must not grow or shrink while they are in use.
        QList<Task *> column;
        for (Task &task : state.tasks)
            if (task.columnId == columnId && !task.archived && task.id != id)
                column.append(&task);
        std::stable_sort(column.begin(), column.end(), [](const Task *a, const Task *b) { return a->order < b->order; });
        Task *target = state.task(id);
        target->columnId = columnId;
        target->updatedAt = frame::isoNow();
        // The index is clamped, so -1 puts the task first and a large number puts it last. With A,
        // B and C in the column, moving C to 0 inserts it before A, B and the loop numbers C 0, A
        // 1, B 2.
        column.insert(std::clamp<qsizetype>(index, 0, column.size()), target);
        for (qsizetype i = 0; i < column.size(); ++i)
            column[i]->order = int(i);
        // Has to come last: append may move the tasks in memory and leave the pointers in column
        // dangling.
        if (next)
            state.tasks.append(*next);
    });
    return true;
}

void TasksStore::archiveTask(const QString &id)
{
    if (!m_state.task(id))
        return;
    // The task stays in the list with its column and its dependency links, which is what lets
    // restoreTask bring it back by clearing one flag. emptyTrash is where the links go.
    update([&](TasksState &state) {
        state.task(id)->archived = true;
        if (state.selectedTaskId == id)
            state.selectedTaskId.clear();
    });
}

void TasksStore::restoreTask(const QString &id)
{
    if (!m_state.task(id))
        return;
    update([&](TasksState &state) {
        state.task(id)->archived = false;
        state.selectedTaskId = id;
    });
}

void TasksStore::emptyTrash()
{
    update([](TasksState &state) {
        QSet<QString> gone;
        // As in deleteProject, the ids are read while the tasks still exist, then used to clear
        // the dependency lists of those that stay.
        for (const Task &task : std::as_const(state.tasks))
            if (task.archived)
                gone.insert(task.id);
        state.tasks.removeIf([](const Task &task) { return task.archived; });
        forgetTasks(state.tasks, gone);
        state.selectedTaskId.clear();
    });
}

} // namespace tasks
