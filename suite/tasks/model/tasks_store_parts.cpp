// The parts of a task (subtasks, time, comments, dependencies) and the workspace state.
#include "tasks_store.h"

#include "suite/frame/model/library/suite_document.h"

namespace tasks {

// A title that is blank after trimming ends here without a save; otherwise the trimmed text is
// stored under a fresh id, not done yet.
void TasksStore::addSubtask(const QString &id, const QString &title)
{
    const QString trimmed = title.trimmed();
    if (trimmed.isEmpty())
        return;
    changeTask(id, [&](Task &task) {
        task.subtasks.append({newTaskId(), trimmed, false, {}});
        task.updatedAt = frame::isoNow();
    });
}

void TasksStore::toggleSubtask(const QString &id, const QString &subtaskId)
{
    // An unknown subtaskId flips nothing, but updatedAt still moves on because it is set outside
    // the loop.
    changeTask(id, [&](Task &task) {
        for (Subtask &subtask : task.subtasks)
            if (subtask.id == subtaskId)
                subtask.done = !subtask.done;
        task.updatedAt = frame::isoNow();
    });
}

void TasksStore::deleteSubtask(const QString &id, const QString &subtaskId)
{
    changeTask(id, [&](Task &task) {
        task.subtasks.removeIf([&](const Subtask &subtask) { return subtask.id == subtaskId; });
        task.updatedAt = frame::isoNow();
    });
}

void TasksStore::setReminder(const QString &id, const QString &value)
{
    // Goes through updateTask by JSON name, so an empty value clears the reminder, as for other
    // optional fields there.
    updateTask(id, {{QLatin1String("reminder"), value}}, false);
}

void TasksStore::togglePinned(const QString &id)
{
    // The current value is read before the update so that its opposite can go into the patch; an
    // unknown id ends here.
    if (const Task *task = m_state.task(id))
        updateTask(id, {{QLatin1String("pinned"), !task->pinned}}, false);
}

bool TasksStore::addTimeEntry(const QString &id, int minutes, const QString &note)
{
    // changeTask reports nothing back, so the task is looked up first. That lets the final true
    // mean an entry was really added; 0 or -5 minutes gives false.
    if (minutes <= 0 || !m_state.task(id))
        return false;
    changeTask(id, [&](Task &task) {
        task.timeEntries.append({newTaskId(), minutes, note.trimmed(), frame::isoNow(), {}});
        task.updatedAt = frame::isoNow();
    });
    return true;
}

void TasksStore::deleteTimeEntry(const QString &id, const QString &entryId)
{
    changeTask(id, [&](Task &task) {
        task.timeEntries.removeIf([&](const TimeEntry &entry) { return entry.id == entryId; });
        task.updatedAt = frame::isoNow();
    });
}

void TasksStore::addComment(const QString &id, const QString &text)
{
    // Trimming serves just the blank check: the comment keeps its text as typed, outer spaces and
    // line breaks included.
    if (text.trimmed().isEmpty())
        return;
    changeTask(id, [&](Task &task) {
        // One timestamp is shared by the comment, its activity entry and updatedAt, so the three
        // agree exactly. The comment and the activity entry each get an id of their own.
        const QString now = frame::isoNow();
        task.comments.append({newTaskId(), text, QStringLiteral("Demo"), now, {}});
        task.activity.append({newTaskId(), QStringLiteral("comment"), {}, {}, text, now, {}});
        task.updatedAt = now;
    });
}

void TasksStore::deleteComment(const QString &id, const QString &commentId)
{
    changeTask(id, [&](Task &task) {
        task.comments.removeIf([&](const TaskComment &comment) { return comment.id == commentId; });
    });
}

void TasksStore::addDependency(const QString &taskId, const QString &blockerId)
{
    // Both tasks must exist before the update starts, since the pointers inside it are used
    // without a null check. A task can't block itself.
    if (taskId == blockerId || !m_state.task(taskId) || !m_state.task(blockerId))
        return;
    update([&](TasksState &state) {
        Task *task = state.task(taskId);
        Task *blocker = state.task(blockerId);
        // Each side is checked on its own, so a repeated call adds no duplicate and a link present
        // on one side gets its other half. With taskId A and blockerId B, B joins A.blockedBy and
        // A joins B.blocks.
        if (!task->blockedBy.contains(blockerId))
            task->blockedBy.append(blockerId);
        if (!blocker->blocks.contains(taskId))
            blocker->blocks.append(taskId);
    });
}

void TasksStore::removeDependency(const QString &taskId, const QString &blockerId)
{
    update([&](TasksState &state) {
        // The two sides are cleaned independently, so the link goes from the remaining task even
        // when the other one no longer exists.
        if (Task *task = state.task(taskId))
            task->blockedBy.removeAll(blockerId);
        if (Task *blocker = state.task(blockerId))
            blocker->blocks.removeAll(taskId);
    });
}

void TasksStore::selectProject(const QString &id)
{
    // The filter returns to "all" and the task selection is emptied in the same update, so no
    // selection carries over from the project shown before.
    update([&](TasksState &state) {
        state.selectedProjectId = id;
        state.selectedFilter = QStringLiteral("all");
        state.selectedTaskId.clear();
    });
}

void TasksStore::selectFilter(const QString &filter)
{
    // Clears the selected task, which may not match the new filter, but leaves selectedProjectId
    // as it is.
    update([&](TasksState &state) {
        state.selectedFilter = filter;
        state.selectedTaskId.clear();
    });
}

void TasksStore::selectTask(const QString &id)
{
    // The id is stored without a lookup: pass an existing task's id, or an empty text to select
    // nothing.
    update([&](TasksState &state) { state.selectedTaskId = id; });
}

void TasksStore::setView(const QString &view)
{
    update([&](TasksState &state) { state.view = view; });
}

void TasksStore::toggleFocusMode()
{
    update([](TasksState &state) { state.focusMode = !state.focusMode; });
}

void TasksStore::setCalendarDate(const QString &date)
{
    update([&](TasksState &state) { state.calendarDate = date; });
}

void TasksStore::setWindowOpen(TaskWindow window, bool open)
{
    // Each window has its own flag, so opening one doesn't close another.
    update([&](TasksState &state) {
        switch (window) {
        case TaskWindow::Search: state.showSearch = open; break;
        case TaskWindow::Settings: state.showSettings = open; break;
        case TaskWindow::Stats: state.showStats = open; break;
        case TaskWindow::KeyboardShortcuts: state.showKeyboardShortcuts = open; break;
        case TaskWindow::Export: state.showExport = open; break;
        }
    });
}

void TasksStore::openContextMenu(const QString &taskId, const QPointF &anchor)
{
    // There is one task id and one anchor, so opening the menu on another task replaces the
    // previous one. The point is kept as a JSON object with x and y.
    update([&](TasksState &state) {
        state.contextMenuTaskId = taskId;
        state.contextMenuAnchor = QJsonObject{{QLatin1String("x"), anchor.x()}, {QLatin1String("y"), anchor.y()}};
    });
}

void TasksStore::closeContextMenu()
{
    // Task id and anchor are reset together, so no old position stays behind without its task.
    update([](TasksState &state) {
        state.contextMenuTaskId.clear();
        state.contextMenuAnchor = QJsonValue::Null;
    });
}

} // namespace tasks
