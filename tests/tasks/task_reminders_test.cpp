/*
 * Runs the reminder check against a clock the tests set and a notifier that records what it is
 * given, so no test waits for real time. The fixture builds a store on null storage with one
 * project, and addTask() puts a task with a reminder into its first column. A test then calls
 * start(), and check() where a second pass matters, and compares the recorded notifications and
 * the reminders left in the store.
 */
#include "suite/tasks/model/task_reminders.h"
#include "suite/tasks/model/tasks_store.h"
#include "support/recording_notifier.h"

#include <gtest/gtest.h>

using namespace tasks;

namespace {

class TaskRemindersTest : public ::testing::Test
{
protected:
    TaskRemindersTest()
        : store(nullptr), reminders(store, notifier)
    {
        // The lambda reads the member at call time, so a test can move the time after
        // construction.
        reminders.setClock([this] { return now; });
        project = store.createProject("P", "#6366f1", "Folder");
    }

    QString addTask(const QString &title, const QDateTime &reminder, const QString &description = {})
    {
        const Task task = *store.createTask(project.id, store.state().projectColumns(project.id)[0].id);
        store.updateTask(task.id, {{"title", title}, {"description", description}}, false);
        store.setReminder(task.id, reminder.toString("yyyy-MM-ddTHH:mm"));
        return task.id;
    }

    QDateTime now = QDateTime(QDate(2025, 3, 10), QTime(9, 0, 0));
    // Members are built in declaration order, and reminders takes the store and the notifier, so
    // both must stay above it.
    TasksStore store;
    RecordingNotifier notifier;
    TaskReminders reminders;
    TaskProject project;
};

TEST_F(TaskRemindersTest, AReminderSoonAheadIsShownOnceAndCleared)
{
    now = QDateTime(QDate(2025, 3, 10), QTime(8, 59, 40)); // the reminder is 20 s ahead
    const QString id = addTask("Appeler", QDateTime(QDate(2025, 3, 10), QTime(9, 0)), QString(100, QLatin1Char('d')));
    const QString later = addTask("Plus tard", QDateTime(QDate(2025, 3, 10), QTime(9, 5)));

    reminders.start();
    EXPECT_EQ(notifier.asked, 1);
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown[0].first, "Rappel : Appeler");
    // The 100-character description is cut to 80 characters plus an ellipsis.
    EXPECT_EQ(notifier.shown[0].second, QString(80, QLatin1Char('d')) + "…");
    EXPECT_TRUE(store.state().task(id)->reminder.isEmpty());
    EXPECT_FALSE(store.state().task(later)->reminder.isEmpty());

    reminders.check();
    EXPECT_EQ(notifier.shown.size(), 1);
}

TEST_F(TaskRemindersTest, AReminderMissedWhileClosedIsShownLate)
{
    addTask("", now.addSecs(-3 * 3600));
    reminders.start();
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown[0], (QPair<QString, QString>{"Rappel : Tâche sans titre", "Nimbeo Tâches"}));
}

TEST_F(TaskRemindersTest, NothingIsShownForArchivedTasksOrWithoutPermission)
{
    const QString archived = addTask("a", now);
    store.archiveTask(archived);
    const QString id = addTask("b", now);
    // The refusal must be in place before start(), which is what asks for permission.
    notifier.answer = frame::DesktopNotifier::Permission::Denied;
    reminders.start();
    reminders.check();
    EXPECT_EQ(notifier.asked, 1);
    EXPECT_TRUE(notifier.shown.isEmpty());
    EXPECT_FALSE(store.state().task(id)->reminder.isEmpty());
}

} // namespace
