#pragma once
// "vellum-tasks" (version 2): projects, their board columns, tasks and milestones, and
// what the workspace shows. Every operation saves at once.
//
// Invariants kept by the operations:
// - dependencies are symmetric: A in B.blockedBy exactly when B in A.blocks, and no list
//   names a task that no longer exists;
// - a project always keeps at least one column;
// - the selection names an existing task or nothing.
#include "task_chunks.h"
#include "tasks_state.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QHash>
#include <QPointF>
#include <functional>

namespace tasks {

enum class TaskWindow { Search, Settings, Stats, KeyboardShortcuts, Export };

class TasksStore : public frame::PersistedStore<TasksState>
{
public:
    using Confirm = std::function<bool(const QString &question)>;

    explicit TasksStore(frame::KeyValueStore *kv);

    // Projects, columns and milestones
    TaskProject createProject(const QString &name, const QString &color, const QString &icon);
    void updateProject(const QString &id, const QJsonObject &patch);
    void deleteProject(const QString &id);
    std::optional<TaskColumn> createColumn(const QString &projectId, const QString &title, const QString &color);
    void updateColumn(const QString &id, const QJsonObject &patch);
    // False (and nothing changes) for the last column of a project.
    bool deleteColumn(const QString &id);
    void reorderColumns(const QString &projectId, const QStringList &ids);
    std::optional<TaskMilestone> createMilestone(const QString &projectId, const QString &name, const QString &color,
                                                 const QString &dueDate = {});
    void updateMilestone(const QString &id, const QJsonObject &patch);
    void deleteMilestone(const QString &id);

    // Tasks
    std::optional<Task> createTask(const QString &projectId, const QString &columnId);
    // The patch names fields by their JSON names; null or "" clears an optional field.
    void updateTask(const QString &id, const QJsonObject &patch, bool track = true);
    void deleteTask(const QString &id);
    std::optional<Task> duplicateTask(const QString &id);
    // The question to ask before moving the task into columnId, or an empty text.
    QString blockerQuestion(const QString &id, const QString &columnId) const;
    // Asks confirm when blockerQuestion() is not empty; no confirm counts as a refusal.
    // Moving into the done column repeats a recurring task. False when nothing moved.
    bool moveTask(const QString &id, const QString &columnId, int index, const Confirm &confirm = {});
    void archiveTask(const QString &id);
    void restoreTask(const QString &id);
    void emptyTrash();

    // Parts of a task
    void addSubtask(const QString &id, const QString &title);
    void toggleSubtask(const QString &id, const QString &subtaskId);
    void deleteSubtask(const QString &id, const QString &subtaskId);
    void setReminder(const QString &id, const QString &value);
    void togglePinned(const QString &id);
    // False for a duration that is not positive.
    bool addTimeEntry(const QString &id, int minutes, const QString &note = {});
    void deleteTimeEntry(const QString &id, const QString &entryId);
    void addComment(const QString &id, const QString &text);
    void deleteComment(const QString &id, const QString &commentId);
    void addDependency(const QString &taskId, const QString &blockerId);
    void removeDependency(const QString &taskId, const QString &blockerId);

    // What the workspace shows
    void selectProject(const QString &id);
    void selectFilter(const QString &filter);
    void selectTask(const QString &id);
    void setView(const QString &view);
    void toggleFocusMode();
    void setCalendarDate(const QString &date);
    void setWindowOpen(TaskWindow window, bool open);
    void openContextMenu(const QString &taskId, const QPointF &anchor);
    void closeContextMenu();
    void loadTasks() {}

protected:
    std::optional<QJsonObject> migrate(const QJsonObject &state, int fromVersion) override;
    void afterRestore() override;
    // The tasks go in chunks (task_chunks.h): a save writes the chunks holding changed
    // tasks, then the envelope, which names them.
    QByteArray savedStateText() const override;
    void write(frame::KeyValueStore &kv) override;
    void installState(const QJsonObject &state) override;

private:
    // Applies change to the task named id; nothing (and no save) for an unknown id.
    void changeTask(const QString &id, const std::function<void(Task &)> &change);
    QByteArray stateText(const taskchunks::Plan &plan) const;

    taskchunks::Layout m_saved; // what the saved envelope names
};

// The next due date of a repetition: +1 day, +7 days, +1 month (clamped to the month's
// last day) or +1 year; invalid for an unknown recurrence.
QDate nextRecurrence(const QDate &due, const QString &recurrence);

} // namespace tasks
