/*
 * Fills a store with a board whose shape depends only on the task number, so runs can be compared;
 * only the generated ids differ. The projects are created first, because the tasks take their
 * column ids from the state those calls leave behind. All tasks are then appended in a single
 * update.
 */
#pragma once
// A large tasks board for the benchmarks: `projects` projects of 4 columns, `tasks` tasks
// with subtasks, tags, comments and history, spread over the projects and their columns.
#include "suite/tasks/model/tasks_store.h"

#include <QDate>

namespace benchtasks {

using namespace tasks;

// At least one project is needed, since each task picks its own by a remainder over their number.
inline void fill(TasksStore &store, int tasks, int projectCount = 5)
{
    QStringList projects;
    for (int p = 0; p < projectCount; ++p)
        projects << store.createProject(QStringLiteral("Projet %1").arg(p), "#6366f1", "Folder").id;
    store.update([&](TasksState &state) {
        for (int i = 0; i < tasks; ++i) {
            const QString project = projects[i % projects.size()];
            const QList<TaskColumn> columns = state.projectColumns(project);
            Task task;
            task.id = newTaskId();
            task.projectId = project;
            // Dividing by the project count first keeps project and column independent: with 5
            // projects, task 7 goes to project 2, column 1.
            task.columnId = columns[(i / projects.size()) % columns.size()].id;
            task.title = QStringLiteral("Tâche numéro %1 à traiter").arg(i);
            task.description = QStringLiteral("Description de la tâche avec quelques détails. ").repeated(4);
            task.dueDate = QDate(2025, 3, 1).addDays(i % 60).toString(Qt::ISODate);
            task.priority = i % 3 ? QStringLiteral("medium") : QStringLiteral("high");
            // With 5 projects of 4 columns, 20 tasks make one round and share an order, one per
            // column. With a single project, five tasks in each column share it.
            task.order = i / 20;
            task.tags = QStringList{QStringLiteral("web"), QStringLiteral("client")}.mid(0, i % 3);
            task.createdAt = task.updatedAt = QStringLiteral("2025-03-01T10:00:00.000Z");
            for (int s = 0; s < 3; ++s)
                task.subtasks.append({newTaskId(), QStringLiteral("Étape %1").arg(s), s == 0, {}});
            for (int a = 0; a < 4; ++a)
                task.activity.append({newTaskId(), QStringLiteral("field_change"), QStringLiteral("titre"), "a", "b",
                                      task.createdAt, {}});
            task.comments.append({newTaskId(), QStringLiteral("Vu, je m'en occupe."), "Demo", task.createdAt, {}});
            state.tasks.append(task);
        }
    });
}

} // namespace benchtasks
