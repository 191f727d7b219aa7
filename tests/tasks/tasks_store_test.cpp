/*
 * Checks the task store through its public calls, then through what it leaves in storage. The
 * fixture gives its tests a project with its columns on an in-memory key-value store; they change
 * tasks and read the result back from state(). The persistence and saved-text tests build their
 * own stores, because they restore a second one over the same storage or read the raw keys. There
 * the save is an envelope that names numbered task chunks, and savedStateOf() joins these into one
 * object that can be compared with toJson().
 */
#include "suite/tasks/model/tasks_store.h"
#include "support/temp_storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tasks;

namespace {

// The saved state as one object: the envelope's fields with the tasks read back from the
// chunks it names, in order.
QJsonObject savedStateOf(const frame::KeyValueStore &kv)
{
    // The get() result is dereferenced unchecked, so the store must have saved at least once
    // before this is called.
    QJsonObject state = QJsonDocument::fromJson(*kv.get("vellum-tasks")).object().value("state").toObject();
    QJsonArray tasks;
    for (const QJsonValue &number : state.value("taskChunks").toObject().value("chunks").toArray())
        for (const QJsonValue &task : QJsonDocument::fromJson(*kv.get("vellum-tasks/tasks/" + QString::number(number.toInteger()))).array())
            tasks.append(task);
    // Swapping the chunk list for the tasks themselves gives the object the same shape as
    // TasksState::toJson(), which the tests compare it with.
    state.remove("taskChunks");
    state.insert("tasks", tasks);
    return state;
}

// Counts the writes that reach the storage, by key.
class CountingStore final : public frame::MemoryKeyValueStore
{
public:
    void set(const QString &key, const QByteArray &value) override
    {
        // The key is noted before the write is passed on, so the list keeps the order of the
        // writes and repeats a key that is written twice.
        written.append(key);
        frame::MemoryKeyValueStore::set(key, value);
    }
    QStringList written;
};

QStringList titles(const QList<TaskColumn> &columns)
{
    QStringList list;
    for (const TaskColumn &column : columns)
        list << column.title;
    return list;
}

class TasksStoreTest : public ::testing::Test
{
protected:
    TasksStoreTest()
        : store(&kv)
    {
        project = store.createProject(QStringLiteral("Site"), QStringLiteral("#6366f1"), QStringLiteral("Folder"));
        columns = store.state().projectColumns(project.id);
    }

    // Creates the task, then patches it untracked, so its history holds just the creation entry.
    // The title argument replaces a title in the patch. The result is a copy taken at this moment;
    // later changes are seen through get().
    Task add(const QString &title, int column = 0, const QJsonObject &patch = {})
    {
        const Task task = *store.createTask(project.id, columns[column].id);
        QJsonObject fields = patch;
        fields.insert(QStringLiteral("title"), title);
        store.updateTask(task.id, fields, false);
        return *store.state().task(task.id);
    }

    // The id must exist, because the lookup result is dereferenced without a check.
    const Task &get(const QString &id) { return *store.state().task(id); }

    // The store is built with a pointer to this one, so it must be declared first: it is then
    // built before the store and destroyed after it.
    frame::MemoryKeyValueStore kv;
    TasksStore store;
    TaskProject project;
    QList<TaskColumn> columns;
};

TEST_F(TasksStoreTest, ANewProjectHasFourColumnsTheLastOneDone)
{
    EXPECT_EQ(titles(columns), (QStringList{"À faire", "En cours", "En révision", "Terminé"}));
    EXPECT_EQ(columns[0].color, "#64748b");
    EXPECT_EQ(columns[3].color, "#10b981");
    EXPECT_EQ(store.state().doneColumnId(project.id), columns[3].id);
    EXPECT_EQ(store.state().selectedProjectId, project.id);
    EXPECT_EQ(store.state().selectedFilter, "all");
}

struct RecurrenceCase
{
    // Becomes part of the test name, so it may hold only letters and digits and must differ from
    // case to case.
    const char *name;
    QString recurrence;
    QString due;
    QString end;
    QString next; // empty: no copy
};

class Recurrence : public TasksStoreTest, public ::testing::WithParamInterface<RecurrenceCase>
{
};

// Each case moves a recurring task from the second column into the last one and looks for a copy
// appended to the task list. The moved task itself keeps its due date; only the copy gets the next
// one.
TEST_P(Recurrence, MovingIntoDoneSpawnsTheNextOccurrenceInTheFirstColumn)
{
    const RecurrenceCase c = GetParam();
    // Takes order 0 in the first column, so the copy must come out with order 1 rather than 0.
    add(QStringLiteral("déjà là"), 0);
    QJsonObject fields{{"dueDate", c.due}, {"recurrence", c.recurrence}, {"priority", "high"}, {"tags", QJsonArray{"a"}}};
    // Without an end date the field is left out of the patch altogether, which stands for a
    // recurrence that does not stop.
    if (!c.end.isEmpty())
        fields.insert("recurrenceEndDate", c.end);
    const Task task = add(QStringLiteral("Rapport"), 1, fields);
    store.addComment(task.id, QStringLiteral("note"));

    ASSERT_TRUE(store.moveTask(task.id, columns[3].id, 0));
    EXPECT_EQ(get(task.id).columnId, columns[3].id);
    EXPECT_EQ(get(task.id).dueDate, c.due);

    const QList<Task> &tasks = store.state().tasks;
    // When nothing is spawned, just the task already there and the moved one remain.
    if (c.next.isEmpty()) {
        EXPECT_EQ(tasks.size(), 2);
        return;
    }
    ASSERT_EQ(tasks.size(), 3);
    const Task &copy = tasks.last();
    EXPECT_NE(copy.id, task.id);
    EXPECT_EQ(copy.columnId, columns[0].id);
    EXPECT_EQ(copy.order, 1); // after the task already there
    EXPECT_EQ(copy.dueDate, c.next);
    EXPECT_EQ(copy.title, "Rapport");
    EXPECT_EQ(copy.priority, "high");
    EXPECT_EQ(copy.recurrence, c.recurrence);
    EXPECT_TRUE(copy.comments.isEmpty());
    // The copy starts its own history and does not inherit the comment or the comment entry of the
    // original.
    ASSERT_EQ(copy.activity.size(), 1);
    EXPECT_EQ(copy.activity[0].type, "created");
}

// The end date is inclusive: a week after 2025-03-10 is 2025-03-17, which is dropped when the end
// is the 15th but kept when the end is the 17th. Month and year steps clamp to the last valid day,
// so 2025-01-31 gives 2025-02-28, and 2024-02-29 gives 2025-02-28.
INSTANTIATE_TEST_SUITE_P(
    Rules, Recurrence,
    ::testing::Values(RecurrenceCase{"Weekly", "weekly", "2025-03-10", "", "2025-03-17"},
                      RecurrenceCase{"WeeklyPastTheEnd", "weekly", "2025-03-10", "2025-03-15", ""},
                      RecurrenceCase{"WeeklyOnTheEnd", "weekly", "2025-03-10", "2025-03-17", "2025-03-17"},
                      RecurrenceCase{"Daily", "daily", "2024-12-31", "", "2025-01-01"},
                      RecurrenceCase{"MonthlyClampsToTheMonthEnd", "monthly", "2025-01-31", "", "2025-02-28"},
                      RecurrenceCase{"YearlyFromLeapDay", "yearly", "2024-02-29", "", "2025-02-28"}),
    [](const ::testing::TestParamInfo<RecurrenceCase> &info) { return info.param.name; });

TEST_F(TasksStoreTest, ARecurringTaskWithoutDueDateOrNotIntoDoneSpawnsNothing)
{
    const Task noDate = add("a", 0, {{"recurrence", "weekly"}});
    const Task dated = add("b", 0, {{"recurrence", "weekly"}, {"dueDate", "2025-03-10"}});
    // One task reaches the done column without a due date to count from; the other has a date but
    // stops in the third column. Either condition alone is not enough, so the count stays at 2.
    store.moveTask(noDate.id, columns[3].id, 0);
    store.moveTask(dated.id, columns[2].id, 0);
    EXPECT_EQ(store.state().tasks.size(), 2);
}

TEST_F(TasksStoreTest, ATaskBlockedByAnUnfinishedTaskAsksBeforeItIsDone)
{
    const Task blocker = add(QStringLiteral("X"), 1);
    const Task untitled = add(QString(), 2);
    const Task finished = add(QStringLiteral("Fini"), 3);
    const Task task = add(QStringLiteral("T"), 0);
    // The third one already sits in the done column, so it is linked as a blocker too but must not
    // appear in the question.
    for (const Task &other : {blocker, untitled, finished})
        store.addDependency(task.id, other.id);

    QStringList asked;
    // The callback gets the question and its answer decides the move. Returning false must leave
    // the task where it was, which the column check below confirms.
    EXPECT_FALSE(store.moveTask(task.id, columns[3].id, 0, [&](const QString &q) {
        asked << q;
        return false;
    }));
    EXPECT_EQ(asked, QStringList{"Cette tâche est bloquée par : X, Sans titre.\nTerminer quand même ?"});
    EXPECT_EQ(get(task.id).columnId, columns[0].id);
    EXPECT_FALSE(store.moveTask(task.id, columns[3].id, 0)); // no one to ask counts as no

    EXPECT_TRUE(store.moveTask(task.id, columns[1].id, 0)); // not the done column: no question
    // The done column holds a single task, so index 5 lies past its end; the move is still
    // accepted.
    EXPECT_TRUE(store.moveTask(task.id, columns[3].id, 5, [](const QString &) { return true; }));
    EXPECT_EQ(get(task.id).columnId, columns[3].id);

    store.moveTask(blocker.id, columns[3].id, 0);
    store.moveTask(untitled.id, columns[3].id, 0);
    // An empty question means nothing blocks the move; this holds once both unfinished blockers
    // are in the done column.
    EXPECT_TRUE(store.blockerQuestion(task.id, columns[3].id).isEmpty());
}

TEST_F(TasksStoreTest, MoveInsertsAtTheIndexAndRenumbersTheTargetColumn)
{
    const Task a = add("a", 1);
    const Task b = add("b", 1);
    const Task c = add("c", 1);
    const Task moving = add("m", 0);
    // An archived task keeps no place in the numbering. With it skipped, inserting at index 1
    // gives 0, 1, 2 for the first task, the moved one and the last one; if it counted, the last
    // one would get 3.
    store.archiveTask(b.id);
    store.moveTask(moving.id, columns[1].id, 1);
    EXPECT_EQ(get(a.id).order, 0);
    EXPECT_EQ(get(moving.id).order, 1);
    EXPECT_EQ(get(c.id).order, 2);
    // Index 99 is clamped to the end. The task is taken out of its own column first, so the two
    // left behind become 0 and 1 and it gets 2.
    store.moveTask(a.id, columns[1].id, 99);
    EXPECT_EQ(get(a.id).order, 2);
    EXPECT_EQ(get(moving.id).order, 0);
    // A move writes no history.
    EXPECT_EQ(get(moving.id).activity.size(), 1);
}

TEST_F(TasksStoreTest, DependenciesStaySymmetricAndVanishWithTheirTasks)
{
    const Task a = add("a");
    const Task b = add("b");
    const Task c = add("c");
    store.addDependency(a.id, b.id);
    // Adding the same link again must not list the id twice, and a few lines on a link from a task
    // to itself is ignored.
    store.addDependency(a.id, b.id);
    // The first argument is the blocked task and the second its blocker, so this one shows up in
    // the blocks list of the second.
    store.addDependency(c.id, a.id);
    store.addDependency(a.id, a.id);
    EXPECT_EQ(get(a.id).blockedBy, QStringList{b.id});
    EXPECT_EQ(get(b.id).blocks, QStringList{a.id});
    EXPECT_EQ(get(a.id).blocks, QStringList{c.id});

    store.removeDependency(a.id, b.id);
    EXPECT_TRUE(get(a.id).blockedBy.isEmpty());
    EXPECT_TRUE(get(b.id).blocks.isEmpty());

    store.addDependency(a.id, b.id);
    // Deleting a task must also remove its id from the lists of the others, or they would stay
    // blocked by a task that no longer exists.
    store.deleteTask(b.id);
    EXPECT_TRUE(get(a.id).blockedBy.isEmpty());

    // Emptying the trash is a deletion too.
    store.archiveTask(a.id);
    store.emptyTrash();
    EXPECT_EQ(store.state().tasks.size(), 1);
    EXPECT_TRUE(get(c.id).blockedBy.isEmpty());
}

TEST_F(TasksStoreTest, DeletingAColumnMovesItsTasksAndTheLastColumnStays)
{
    const Task task = add("a", 0);
    // The tasks of a deleted column are not lost: they go to the first column that remains, here
    // the former second one. Removing the third and fourth then leaves a single column, and
    // deleting that is refused because its tasks would have nowhere to go.
    EXPECT_TRUE(store.deleteColumn(columns[0].id));
    EXPECT_EQ(get(task.id).columnId, columns[1].id);
    EXPECT_TRUE(store.deleteColumn(columns[2].id));
    EXPECT_TRUE(store.deleteColumn(columns[3].id));
    EXPECT_FALSE(store.deleteColumn(columns[1].id));
    EXPECT_EQ(store.state().projectColumns(project.id).size(), 1);
    EXPECT_EQ(get(task.id).columnId, columns[1].id);
}

TEST_F(TasksStoreTest, TrackedUpdatesWriteFrenchActivityEntries)
{
    const Task task = *store.createTask(project.id, columns[0].id);
    // Tracked updates are not merged: three title changes in a row give three entries, each with
    // the previous title as its old value.
    for (const char *title : {"a", "ab", "abc"})
        store.updateTask(task.id, {{"title", title}});
    // The title is the one already set, so it adds no entry. The priority and the column add one
    // each, in that order.
    store.updateTask(task.id, {{"title", "abc"}, {"priority", "high"}, {"columnId", columns[1].id}});
    store.updateTask(task.id, {{"assignee", "Léa"}});
    store.updateTask(task.id, {{"assignee", ""}});
    // These two fields are stored but write no history, and the due date below is written with
    // tracking off.
    store.updateTask(task.id, {{"recurrence", "daily"}, {"estimatedHours", 1.5}});
    store.updateTask(task.id, {{"dueDate", "2025-03-10"}}, false);

    const QList<TaskActivity> &activity = get(task.id).activity;
    // One creation, three titles, one priority, one column move and two assignee changes make 8.
    ASSERT_EQ(activity.size(), 8);
    EXPECT_EQ(activity[0].type, "created");
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(activity[i].field, "titre");
    EXPECT_EQ(activity[3].oldValue, "ab");
    EXPECT_EQ(activity[4].field, "priorité");
    EXPECT_EQ(activity[4].oldValue, "Aucune");
    EXPECT_EQ(activity[4].newValue, "Haute");
    EXPECT_EQ(activity[5].type, "status_change");
    EXPECT_EQ(activity[5].oldValue, "À faire");
    EXPECT_EQ(activity[5].newValue, "En cours");
    EXPECT_EQ(activity[7].field, "assigné");
    EXPECT_EQ(activity[7].newValue, "");
    // An empty value is left out of the JSON instead of being written as an empty string. The same
    // goes for the old value of the first title change, which started from an empty title.
    EXPECT_FALSE(activity[7].toJson().contains("newValue"));
    EXPECT_FALSE(activity[1].toJson().contains("oldValue"));

    EXPECT_EQ(get(task.id).estimatedHours, 1.5);
    EXPECT_TRUE(get(task.id).assignee.isEmpty());
}

TEST_F(TasksStoreTest, DuplicateKeepsTheContentAndStartsAFreshHistory)
{
    const Task task = add("Plan", 1, {{"priority", "low"}, {"reminder", "2025-03-10T09:00"}});
    const Task blocker = add("B");
    // The spaces around the title are trimmed when the subtask is added, so the copy shows the
    // bare word.
    store.addSubtask(task.id, QStringLiteral("  étape  "));
    store.addTimeEntry(task.id, 30);
    store.addComment(task.id, QStringLiteral("vu"));
    store.addDependency(task.id, blocker.id);
    store.togglePinned(task.id);

    const Task copy = *store.duplicateTask(task.id);
    EXPECT_EQ(copy.title, "Plan (copie)");
    EXPECT_EQ(copy.priority, "low");
    EXPECT_EQ(copy.order, get(task.id).order);
    ASSERT_EQ(copy.subtasks.size(), 1);
    EXPECT_EQ(copy.subtasks[0].title, "étape");
    // Subtasks are copied under new ids, so one id never refers to a subtask in both tasks.
    EXPECT_NE(copy.subtasks[0].id, get(task.id).subtasks[0].id);
    EXPECT_TRUE(copy.timeEntries.isEmpty() && copy.comments.isEmpty() && copy.blockedBy.isEmpty());
    EXPECT_TRUE(copy.reminder.isEmpty());
    EXPECT_FALSE(copy.pinned);
    EXPECT_EQ(copy.activity.size(), 1);
    EXPECT_EQ(store.state().selectedTaskId, copy.id);
    // An untitled task stays untitled: the suffix is not added to an empty title.
    EXPECT_EQ(store.duplicateTask(add("").id)->title, "");
    EXPECT_FALSE(store.duplicateTask(QStringLiteral("nope")));
}

TEST_F(TasksStoreTest, PartsOfATask)
{
    const Task task = add("t");
    // Zero minutes is refused and leaves no entry, so the two entries of 45 that follow add up to
    // 90, and deleting one leaves 45.
    EXPECT_FALSE(store.addTimeEntry(task.id, 0));
    EXPECT_TRUE(store.addTimeEntry(task.id, 45, QStringLiteral("revue")));
    store.addTimeEntry(task.id, 45);
    EXPECT_EQ(get(task.id).loggedMinutes(), 90);
    store.deleteTimeEntry(task.id, get(task.id).timeEntries[0].id);
    EXPECT_EQ(get(task.id).loggedMinutes(), 45);

    store.addComment(task.id, QStringLiteral("Bonjour"));
    const TaskComment comment = get(task.id).comments.at(0);
    EXPECT_EQ(comment.author, "Demo");
    EXPECT_EQ(get(task.id).activity.last().type, "comment");
    EXPECT_EQ(get(task.id).activity.last().newValue, "Bonjour");
    store.deleteComment(task.id, comment.id);
    EXPECT_TRUE(get(task.id).comments.isEmpty());
    // Deleting the comment leaves its history entry in place.
    EXPECT_EQ(get(task.id).activity.last().type, "comment");

    store.addSubtask(task.id, QStringLiteral("s"));
    const QString sub = get(task.id).subtasks[0].id;
    store.toggleSubtask(task.id, sub);
    EXPECT_TRUE(get(task.id).subtasks[0].done);
    store.deleteSubtask(task.id, sub);
    EXPECT_TRUE(get(task.id).subtasks.isEmpty());

    const auto milestone = store.createMilestone(project.id, QStringLiteral("V1"), QStringLiteral("#f43f5e"));
    store.updateTask(task.id, {{"milestoneId", milestone->id}});
    // Tasks that pointed to the milestone have the field cleared, so no task keeps the id of a
    // deleted one.
    store.deleteMilestone(milestone->id);
    EXPECT_TRUE(get(task.id).milestoneId.isEmpty());
}

TEST_F(TasksStoreTest, DeletingAProjectTakesItsDataAndSelectsAnother)
{
    const Task task = add("a");
    const TaskProject other = store.createProject("Autre", "#3b82f6", "Star");
    const Task elsewhere = *store.createTask(other.id, store.state().projectColumns(other.id)[0].id);
    // A link across projects: deleting the first project must also clean up the task that survives
    // in the other.
    store.addDependency(elsewhere.id, task.id);
    // Creating a project selects it, so the first one is selected again to make the deletion hit
    // the current selection.
    store.selectProject(project.id);
    store.deleteProject(project.id);
    EXPECT_EQ(store.state().selectedProjectId, other.id);
    // The four columns left belong to the other project; the deleted one took its own with it.
    EXPECT_EQ(store.state().columns.size(), 4);
    EXPECT_EQ(store.state().tasks.size(), 1);
    EXPECT_TRUE(get(elsewhere.id).blockedBy.isEmpty());
}

TEST(TasksStorePersistence, RestoreClearsTheSelectionsAndKeepsUnknownFields)
{
    TempStorage storage;
    QString taskId;
    {
        TasksStore store(&storage.store());
        store.restore();
        const TaskProject project = store.createProject("P", "#6366f1", "Folder");
        taskId = store.createTask(project.id, store.state().projectColumns(project.id)[0].id)->id;
        // No field of the task has this name, so it must travel through extra and come back from
        // there.
        store.updateTask(taskId, {{"custom", "kept"}}, false);
        store.setView("list");
    }
    TasksStore again(&storage.reopen());
    again.restore();
    EXPECT_TRUE(again.state().selectedProjectId.isEmpty());
    EXPECT_TRUE(again.state().selectedTaskId.isEmpty());
    EXPECT_EQ(again.state().view, "list");
    EXPECT_EQ(again.state().task(taskId)->extra.value("custom").toString(), "kept");
    const QByteArray saved = *storage.store().get("vellum-tasks");
    // Checks the raw bytes: the version is the last key of the envelope.
    EXPECT_TRUE(saved.endsWith(",\"version\":2}"));
}

TEST(TasksStorePersistence, MigratesAVersionOneLayout)
{
    frame::MemoryKeyValueStore kv;
    // In this layout the tasks sit inline in the state, without chunks, and the task lacks the
    // pinned flag and its lists.
    kv.set("vellum-tasks", R"({"state":{"projects":[{"id":"p","name":"P","color":"#6366f1","icon":"Star","createdAt":""}],
        "columns":[{"id":"c","projectId":"p","title":"À faire","color":"#64748b","order":0}],
        "tasks":[{"id":"t","projectId":"p","columnId":"c","title":"Vieux","priority":"high"}],
        "calendarDate":"2020-05-01","showExport":true,"selectedFilter":"week"},"version":1})");
    TasksStore store(&kv);
    store.restore();
    const Task &task = *store.state().task("t");
    EXPECT_EQ(task.title, "Vieux");
    EXPECT_FALSE(task.pinned);
    // The saved month and the open export view are dropped on restore, while the chosen filter is
    // kept.
    EXPECT_EQ(store.state().calendarDate, TasksState::firstOfMonth(QDate::currentDate()));
    EXPECT_FALSE(store.state().showExport);
    EXPECT_EQ(store.state().selectedFilter, "week");
    // Restoring alone writes the new layout back; no change was made to the store in between.
    EXPECT_EQ(QJsonDocument::fromJson(*kv.get("vellum-tasks")).object().value("version").toInt(), 2);
    const QJsonObject saved = savedStateOf(kv);
    const QJsonObject savedTask = saved.value("tasks").toArray().at(0).toObject();
    for (const char *list : {"timeEntries", "comments", "activity", "blockedBy", "blocks"})
        EXPECT_TRUE(savedTask.value(QLatin1String(list)).isArray()) << list;
    EXPECT_TRUE(saved.value("milestones").isArray());
}

} // namespace

namespace {

// A save rewrites only the chunks of changed tasks; what is saved must still say what the
// state holds.
TEST(TasksStoreSavedText, MatchesTheStateAfterEveryKindOfChange)
{
    frame::MemoryKeyValueStore kv;
    TasksStore store(&kv);
    // Reads the storage anew at each call, so every comparison sees the latest save.
    auto savedState = [&] { return savedStateOf(kv); };
    const TaskProject project = store.createProject("P", "#6366f1", "Folder");
    const QList<TaskColumn> columns = store.state().projectColumns(project.id);
    const QString a = store.createTask(project.id, columns[0].id)->id;
    const QString b = store.createTask(project.id, columns[0].id)->id;
    EXPECT_EQ(savedState(), store.state().toJson());
    store.updateTask(a, {{"title", "un"}});
    store.moveTask(b, columns[1].id, 0);
    store.addDependency(a, b);
    EXPECT_EQ(savedState(), store.state().toJson());
    // The task already there goes from order 0 to 1. Its chunk must be written again as well, or
    // the saved order would still say 0.
    store.moveTask(a, columns[1].id, 0); // renumbers b without touching its dates
    EXPECT_EQ(savedState(), store.state().toJson());
    store.deleteTask(b);
    store.archiveTask(a);
    EXPECT_EQ(savedState(), store.state().toJson());
    store.emptyTrash();
    EXPECT_EQ(savedState(), store.state().toJson());
    EXPECT_TRUE(savedState().value("tasks").toArray().isEmpty());
}

} // namespace

TEST(TasksStoreSavedText, OneTitleChangeAmongManyTasksWritesOneChunkAndTheEnvelope)
{
    CountingStore kv;
    QString middle;
    {
        TasksStore store(&kv);
        const TaskProject project = store.createProject("P", "#6366f1", "Folder");
        const QString column = store.state().projectColumns(project.id)[0].id;
        // All 2000 tasks are added inside one update, not through 2000 separate calls.
        store.update([&](TasksState &state) {
            for (int i = 0; i < 2000; ++i) {
                Task task;
                task.id = newTaskId();
                task.projectId = project.id;
                task.columnId = column;
                task.title = QStringLiteral("Tâche %1").arg(i);
                task.order = i;
                state.tasks.append(task);
            }
        });
        middle = store.state().tasks.at(1000).id;
    }
    TasksStore store(&kv);
    store.restore();
    ASSERT_EQ(store.state().tasks.size(), 2000);
    // Drops the keys written while the list was built and restored, so the count below covers the
    // title change alone.
    kv.written.clear();
    store.updateTask(middle, {{"title", "Renommée"}});
    // The chunk is written first and the envelope last, so the envelope never names a chunk that
    // has not been written yet.
    ASSERT_EQ(kv.written.size(), 2) << kv.written.join(u' ').toStdString();
    EXPECT_TRUE(kv.written[0].startsWith("vellum-tasks/tasks/"));
    EXPECT_EQ(kv.written[1], "vellum-tasks");
    TasksStore again(&kv);
    again.restore();
    EXPECT_EQ(again.state().task(middle)->title, "Renommée");
    EXPECT_EQ(again.state().tasks.size(), 2000);
    EXPECT_EQ(savedStateOf(kv), store.state().toJson());
}
