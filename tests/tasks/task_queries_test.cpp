/*
 * Checks the functions that filter, count, export and describe tasks. The day is passed in as an
 * argument, so results don't depend on when the tests run. The fixture's tests share a set of six
 * tasks placed around that day in two projects, while the later ones build a small store of their
 * own or call the text and calendar functions directly. Expected texts are French, as shown to the
 * user.
 */
#include "suite/frame/model/i18n/translations.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace tasks;

namespace {

const QDate today(2025, 3, 10);

// Keeps the order of the tasks, so comparing the result checks the sorting as well as the
// selection.
QStringList titles(const QList<Task> &tasks)
{
    QStringList list;
    for (const Task &task : tasks)
        list << task.title;
    return list;
}

class TaskQueries : public ::testing::Test
{
protected:
    // The due dates sit on the edges of the filters: the day before today, today, exactly seven
    // days later and eight days later. One task has no date, and one is archived with a date long
    // past, so it would show up wherever archived tasks are not left out.
    TaskQueries()
        : store(nullptr)
    {
        p1 = store.createProject("Un", "#6366f1", "Folder");
        p2 = store.createProject("Deux", "#3b82f6", "Star");
        add(p1, 0, "hier", {{"dueDate", "2025-03-09"}});
        add(p1, 0, "aujourd'hui", {{"dueDate", "2025-03-10"}, {"priority", "high"}});
        add(p1, 3, "fini", {{"dueDate", "2025-03-17"}});
        add(p2, 1, "dans huit jours", {{"dueDate", "2025-03-18"}, {"priority", "high"}});
        add(p2, 3, "sans date", {});
        const Task archived = add(p2, 0, "à la corbeille", {{"dueDate", "2025-03-01"}});
        store.archiveTask(archived.id);
    }

    // Column 0 is the first column of a project, and 3 is the one the "done" filter picks up. The
    // task is read again at the end because the copy from createTask() lacks the patch.
    Task add(const TaskProject &project, int column, const QString &title, QJsonObject patch)
    {
        const Task task = *store.createTask(project.id, store.state().projectColumns(project.id)[column].id);
        patch.insert("title", title);
        store.updateTask(task.id, patch, false);
        return *store.state().task(task.id);
    }

    TasksStore store;
    TaskProject p1;
    TaskProject p2;
};

TEST_F(TaskQueries, QuickFiltersUseTheLocalToday)
{
    const TasksState &state = store.state();
    EXPECT_EQ(titles(filteredTasks(state, "today", today)), QStringList{"aujourd'hui"});
    // The week runs from today to the seventh day after it: the 17th is in, the 18th is out, and
    // so is yesterday. A task in the done column still counts.
    EXPECT_EQ(titles(filteredTasks(state, "week", today)), (QStringList{"aujourd'hui", "fini"}));
    EXPECT_EQ(titles(filteredTasks(state, "priority", today)), (QStringList{"aujourd'hui", "dans huit jours"}));
    EXPECT_EQ(titles(filteredTasks(state, "done", today)), (QStringList{"fini", "sans date"}));
    EXPECT_EQ(titles(filteredTasks(state, "trash", today)), QStringList{"à la corbeille"});
    // With p2 open, "all" shrinks to its two live tasks. The empty id below closes the project,
    // which leaves five of the six, the archived one being left out.
    store.selectProject(p2.id);
    EXPECT_EQ(titles(filteredTasks(store.state(), "all", today)), (QStringList{"dans huit jours", "sans date"}));
    store.selectProject({});
    EXPECT_EQ(filteredTasks(store.state(), "all", today).size(), 5);
}

TEST_F(TaskQueries, TheLauncherCountsTasksDueTodayOrEarlierButNotArchivedOnes)
{
    // Due on the 9th and the 10th makes 2. The archived task, due on the 1st, would make it 3. A
    // day earlier only the 9th remains.
    EXPECT_EQ(dueTaskCount(store.state(), today), 2);
    EXPECT_EQ(dueTaskCount(store.state(), today.addDays(-1)), 1);
    EXPECT_EQ(dueTaskCount(store.state(), QDate(2025, 2, 1)), 0);
    // The launcher's chip for one due task.
    const frame::Translations &tables = frame::Translations::compiledIn();
    EXPECT_EQ(tables.text("fr", u"dashboard", u"dueTasks", {{"n", 1}}), "1 tâche à faire");
}

TEST_F(TaskQueries, ExportFollowsTheFilterAndTheOpenProject)
{
    store.selectProject(p1.id);
    store.selectFilter("week");
    // Export keeps overdue tasks in the week, within the open project.
    EXPECT_EQ(titles(exportedTasks(store.state(), today)), (QStringList{"hier", "aujourd'hui", "fini"}));
    // The archived task belongs to p2 while p1 is open, so exporting the trash isn't limited to
    // the open project.
    store.selectFilter("trash");
    EXPECT_EQ(titles(exportedTasks(store.state(), today)), QStringList{"à la corbeille"});
}

// One task has nearly every field filled and the other is left as created, so the two rows show
// both the labels and what stands in for missing values.
TEST(TaskExportRows, HoldTheLabelsOfEveryColumn)
{
    TasksStore store(nullptr);
    const TaskProject project = store.createProject("Site", "#6366f1", "Folder");
    const TaskColumn first = store.state().projectColumns(project.id)[0];
    const Task task = *store.createTask(project.id, first.id);
    const auto milestone = store.createMilestone(project.id, "V1", "#f43f5e");
    store.updateTask(task.id, {{"priority", "medium"}, {"dueDate", "2025-03-10"}, {"assignee", "Léa"},
                               {"tags", QJsonArray{"web", "urgent"}}, {"milestoneId", milestone->id},
                               {"recurrence", "weekly"}, {"createdAt", "2025-03-01T12:00:00.000Z"}});
    store.addSubtask(task.id, "a");
    store.addSubtask(task.id, "b");
    // One of the two subtasks is ticked, which gives "1/2" in the row.
    store.toggleSubtask(task.id, store.state().task(task.id)->subtasks[0].id);
    store.addTimeEntry(task.id, 90);
    store.togglePinned(task.id);
    store.createTask(project.id, first.id);

    EXPECT_EQ(exportHeader().size(), 13);
    const QList<QStringList> rows = exportRows(store.state(), QDate(2025, 3, 10));
    ASSERT_EQ(rows.size(), 2);
    // The export shows the local date. Noon UTC already falls on 2 March in zones twelve or more
    // hours ahead, so the expected text is worked out the same way instead of being written down.
    const QString created = QDateTime::fromString("2025-03-01T12:00:00.000Z", Qt::ISODateWithMs)
                                .toLocalTime()
                                .date()
                                .toString("dd/MM/yyyy");
    EXPECT_EQ(rows[0], (QStringList{"Sans titre", "Site", "À faire", "Moyenne", "2025-03-10", "Léa", "web, urgent", "1/2",
                                    "1h30", "V1", "weekly", "Oui", created}));
    EXPECT_EQ(rows[1][7], "0/0");
    // No logged time leaves the cell empty, although loggedTimeText(0) gives "0min".
    EXPECT_EQ(rows[1][8], "");
    EXPECT_EQ(rows[1][3], "Aucune");
}

TEST(TaskTexts, LoggedTime)
{
    // Full hours drop the minutes, as 120 gives "2h". Otherwise the minutes take two digits: 125
    // is 2 × 60 + 5, so "2h05".
    const QList<QPair<int, QString>> cases{{0, "0min"}, {45, "45min"}, {59, "59min"}, {60, "1h"},
                                           {90, "1h30"}, {120, "2h"},   {125, "2h05"}, {601, "10h01"}};
    for (const auto &[minutes, text] : cases)
        EXPECT_EQ(loggedTimeText(minutes), text) << minutes;
}

TEST(TaskTexts, DueLabelsAndOverdue)
{
    EXPECT_EQ(dueLabel("2025-03-10", today), "Aujourd'hui");
    EXPECT_EQ(dueLabel("2025-03-11", today), "Demain");
    // From the day after tomorrow on, a short date replaces the words; an empty due date gives an
    // empty label.
    EXPECT_EQ(dueLabel("2025-12-03", today), "3 déc.");
    EXPECT_EQ(dueLabel("", today), "");
    EXPECT_TRUE(isOverdue("2025-03-09", today));
    // A task due today is not overdue yet, and one without a date never is.
    EXPECT_FALSE(isOverdue("2025-03-10", today));
    EXPECT_FALSE(isOverdue("", today));
}

TEST(TaskCalendar, MonthGridStartsOnMondayAndFillsTheWeeks)
{
    // March 2025 starts on a Saturday and has 31 days.
    const QList<QDate> cells = calendarCells(QDate(2025, 3, 17));
    // Five blank cells, Monday to Friday, come before the 1st: 5 + 31 = 36, filled up to six full
    // weeks of 7, so 42. Day n is at index n + 4, which puts the 31st at 35 and blanks from 36 on.
    ASSERT_EQ(cells.size(), 42);
    EXPECT_FALSE(cells[4].isValid());
    EXPECT_EQ(cells[5], QDate(2025, 3, 1));
    EXPECT_EQ(cells[35], QDate(2025, 3, 31));
    EXPECT_FALSE(cells[36].isValid());
    // September 2025 starts on a Monday.
    EXPECT_EQ(calendarCells(QDate(2025, 9, 1)).first(), QDate(2025, 9, 1));
    EXPECT_EQ(nextMonth("2025-12-01"), "2026-01-01");
    EXPECT_EQ(previousMonth("2025-01-01"), "2024-12-01");
    // The result is the first of the month, whatever the day given, so the 31st can't overflow a
    // shorter February.
    EXPECT_EQ(nextMonth("2025-01-31"), "2025-02-01");
}

TEST(TaskAiPrompt, AddsTheContextLinesThatHaveValues)
{
    TasksStore store(nullptr);
    const TaskProject project = store.createProject("Site", "#6366f1", "Folder");
    const TaskColumn column = store.state().projectColumns(project.id)[1];
    Task task = *store.createTask(project.id, column.id);
    // A new task has no title, so a placeholder stands in; the lines for priority, due date,
    // description, subtasks and tags are left out, not printed empty.
    EXPECT_EQ(taskAiPrompt("Q", task, store.state()),
              "Q\n\n--- Tâche ---\nTitre : (sans titre)\nProjet : Site\nColonne : En cours");

    store.updateTask(task.id, {{"title", "Refonte"}, {"priority", "high"}, {"dueDate", "2025-03-10"},
                               {"description", "Tout"}, {"tags", QJsonArray{"a", "b"}}});
    store.addSubtask(task.id, "un");
    store.addSubtask(task.id, "deux");
    store.toggleSubtask(task.id, store.state().task(task.id)->subtasks[0].id);
    // The task is fetched from the store again: the local copy dates from its creation and has
    // none of the changes above.
    EXPECT_EQ(taskAiPrompt("Résume", *store.state().task(task.id), store.state()),
              "Résume\n\n--- Tâche ---\nTitre : Refonte\nProjet : Site\nColonne : En cours\nPriorité : high\n"
              "Échéance : 2025-03-10\nDescription : Tout\nSous-tâches : [x] un, [ ] deux\nÉtiquettes : a, b");
}

} // namespace

// Zero takes the plural here, though common French plural rules treat it as singular; only n = 1
// gives "1 tâche".
TEST(TaskTranslations, ExportCountTakesThePluralForZero)
{
    const frame::Translations &tables = frame::Translations::compiledIn();
    EXPECT_EQ(tables.text("fr", u"tasks", u"exportCount", {{"n", 0}}), "0 tâches à exporter");
    EXPECT_EQ(tables.text("fr", u"tasks", u"exportCount", {{"n", 1}}), "1 tâche à exporter");
    EXPECT_EQ(tables.text("en", u"tasks", u"exportCount", {{"n", 2}}), "2 tasks to export");
}
