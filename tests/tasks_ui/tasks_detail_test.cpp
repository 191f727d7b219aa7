// The detail panel: typed fields written once typing pauses, the stopwatch, manual time,
// subtasks, tags, comments and links.
#include "tasks_fixture.h"
#include "support/ui_test.h"
#include "suite/tasks/ui/task_detail_panel.h"
#include "suite/tasks/ui/task_detail_tabs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSpinBox>

using namespace tasks;

// Opens the page with one task already selected, so the detail panel shows it from the start. The
// order in SetUp() matters: adding a task needs a project and clears the selection, so the task is
// selected afterwards and the page is opened last.
class TasksDetailTest : public TasksPageTest
{
protected:
    void SetUp() override
    {
        TasksPageTest::SetUp();
        makeProject();
        id = addTask("Maquette");
        store.selectTask(id);
        open();
    }
    QString id;
};

TEST_F(TasksDetailTest, TypingATitleWritesOnceAfterThePause)
{
    auto *title = find<QPlainTextEdit>("detailTitle");
    ASSERT_TRUE(title);
    title->setFocus();
    // Moves the cursor to the end of the text, so the typed letters extend the title.
    QTest::keyClick(title, Qt::Key_End, Qt::ControlModifier);
    // Attached after the setup, so it counts only the store changes caused by the typing.
    QSignalSpy saves(&store, &frame::PersistedStoreBase::changed);
    QTest::keyClicks(title, " v2");
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(title->toPlainText(), "Maquette v2") << "Enter does not break the title";
    QTest::keyClicks(title, "!");
    EXPECT_EQ(saves.size(), 1) << "Enter wrote the title typed so far, and nothing else was written per keystroke";
    // Moves the interface clock by exactly the delay, which makes the pending title due without a
    // real wait.
    uiClock().advance(PendingPatch::kDelayMs);
    EXPECT_FALSE(page->detail()->pending().hasPending());
    EXPECT_EQ(task(id).title, "Maquette v2!");
    int titleChanges = 0;
    for (const TaskActivity &entry : task(id).activity)
        titleChanges += entry.field == "titre";
    // The first entry comes from Enter with \"Maquette v2\", the second from the pause after the
    // exclamation mark.
    EXPECT_EQ(titleChanges, 2) << "one entry per pause, not per letter";
    ASSERT_TRUE(savedTask(id));
    EXPECT_EQ(savedTask(id)->title, "Maquette v2!");
}

TEST_F(TasksDetailTest, PendingTextIsWrittenWhenAnotherTaskOpens)
{
    const QString other = addTask("Autre");
    store.selectTask(id);
    settle();
    // The clock is not advanced, so the name stays pending and the task is still unassigned.
    // Selecting another task must write it to the task it was typed for, not to the one being
    // opened.
    QTest::keyClicks(find<QLineEdit>("detailAssignee"), "Lucie");
    EXPECT_TRUE(task(id).assignee.isEmpty());
    store.selectTask(other);
    settle();
    EXPECT_EQ(task(id).assignee, "Lucie");
    EXPECT_EQ(find<QPlainTextEdit>("detailTitle")->toPlainText(), "Autre");
}

TEST_F(TasksDetailTest, StopwatchSavesWholeMinutesAndNothingUnderOne)
{
    TimeTab *time = page->detail()->timeTab();
    page->detail()->setTab(TaskDetailPanel::Time);
    auto *button = find<QAbstractButton>("stopwatchButton");
    QTest::mouseClick(button, Qt::LeftButton);
    // The stopwatch reads this counter and not the interface clock, so it has to be moved between
    // the two clicks. 59,000 ms is less than a full minute.
    clockMs += 59'000;
    EXPECT_EQ(time->stopwatchText(), "00:59");
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    EXPECT_TRUE(task(id).timeEntries.isEmpty()) << "59 s saves nothing";

    QTest::mouseClick(button, Qt::LeftButton);
    // 61 s is rounded down to 1 minute.
    clockMs += 61'000;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
    ASSERT_EQ(task(id).timeEntries.size(), 1);
    EXPECT_EQ(task(id).timeEntries.first().durationMin, 1);

    QTest::mouseClick(button, Qt::LeftButton);
    // 3,725 s is 1 hour, 2 minutes and 5 seconds; the saved entry drops the seconds and keeps 62
    // minutes.
    clockMs += 3'725'000;
    EXPECT_EQ(time->stopwatchText(), "01:02:05") << "hours show once there are some";
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(task(id).timeEntries.last().durationMin, 62);
}

TEST_F(TasksDetailTest, ManualEntryOfAnHourAndAHalfLogsNinetyMinutes)
{
    page->detail()->setTab(TaskDetailPanel::Time);
    settle();
    find<QSpinBox>("manualHours")->setValue(1);
    find<QSpinBox>("manualMinutes")->setValue(30);
    QTest::keyClicks(find<QLineEdit>("manualNote"), "Revue");
    QTest::mouseClick(find<QAbstractButton>("manualAdd"), Qt::LeftButton);
    settle();
    ASSERT_EQ(task(id).timeEntries.size(), 1);
    EXPECT_EQ(task(id).timeEntries.first().durationMin, 90);
    EXPECT_EQ(task(id).timeEntries.first().note, "Revue");
    EXPECT_EQ(find<QLabel>("historyTitle")->text(), "Historique — 1h30 total");
    // The first add has put the hour and minute fields back to zero, so a second click has no time
    // to log.
    QTest::mouseClick(find<QAbstractButton>("manualAdd"), Qt::LeftButton);
    EXPECT_EQ(task(id).timeEntries.size(), 1) << "zero adds nothing";
}

TEST_F(TasksDetailTest, SubtasksAndTagsFromTheirFields)
{
    QLineEdit *subtask = find<QLineEdit>("newSubtask");
    QTest::keyClicks(subtask, "Esquisse");
    QTest::keyClick(subtask, Qt::Key_Return);
    // A title of spaces alone adds no subtask, so the list still holds one.
    QTest::keyClicks(subtask, "   ");
    QTest::keyClick(subtask, Qt::Key_Return);
    settle();
    ASSERT_EQ(task(id).subtasks.size(), 1);
    QCheckBox *box = find<QCheckBox>("subtask_" + task(id).subtasks.first().id);
    ASSERT_TRUE(box);
    // A point near the left edge lands on the box itself; the default click position would be the
    // middle of the widget.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    settle();
    EXPECT_TRUE(task(id).subtasks.first().done);
    EXPECT_EQ(find<QLabel>("subtaskCount")->text(), "1/1");

    // The first is trimmed before it is stored, so the second counts as a duplicate and is
    // ignored: three entries leave two tags.
    for (const char *typed : {" design ", "design", "web"}) {
        QTest::keyClicks(find<QLineEdit>("newTag"), typed);
        QTest::keyClick(find<QLineEdit>("newTag"), Qt::Key_Return);
        settle();
    }
    EXPECT_EQ(task(id).tags, (QStringList{"design", "web"}));
}

TEST_F(TasksDetailTest, MovingToAnotherProjectTakesItsFirstColumnAndDropsTheMilestone)
{
    // Kept aside because the next makeProject() overwrites projectId.
    const QString first = projectId;
    const QString milestone = store.createMilestone(first, "Bêta", "#22c55e")->id;
    store.updateTask(id, {{"milestoneId", milestone}});
    makeProject("Autre");
    const QString target = projectId;
    store.selectTask(id);
    settle();
    QComboBox *project = find<QComboBox>("detailProject");
    project->setCurrentIndex(project->findData(target));
    // Setting the index from code does not emit activated(), which Qt keeps for a choice by the
    // user, so the test emits it by hand.
    Q_EMIT project->activated(project->currentIndex());
    settle();
    EXPECT_EQ(task(id).projectId, target);
    EXPECT_EQ(task(id).columnId, store.state().projectColumns(target).first().id);
    EXPECT_TRUE(task(id).milestoneId.isEmpty());
}

TEST_F(TasksDetailTest, CommentsAndActivityReadInOrder)
{
    page->detail()->setTab(TaskDetailPanel::Activity);
    // Tracked by default, so it adds the priority line looked for below.
    store.updateTask(id, {{"priority", "high"}});
    settle();
    auto *field = find<QPlainTextEdit>("commentField");
    EXPECT_FALSE(find<QAbstractButton>("commentSend")->isEnabled());
    QTest::keyClicks(field, "Pret pour revue");
    // Plain Enter would be text in this field; Ctrl+Enter sends the comment.
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    settle();
    ASSERT_EQ(task(id).comments.size(), 1);
    QStringList lines;
    for (QLabel *line : page->findChildren<QLabel *>("activityLine"))
        lines << line->text();
    // The oldest entry comes first.
    EXPECT_EQ(lines.first(), "✅ Tâche créée");
    EXPECT_TRUE(lines.contains("🚩 priorité modifié : \"Aucune\" → \"Haute\"")) << lines.join('\n').toStdString();
    EXPECT_EQ(ActivityTab::activityLine(frame, "status_change", "colonne", "", "En cours"), "📋 Déplacée vers \"En cours\"");
    // With an empty old value the line leaves out the part before the arrow, but an empty new
    // value is still shown as a pair of quotes.
    EXPECT_EQ(ActivityTab::activityLine(frame, "field_change", "assigné", "", ""), "👤 assigné modifié → \"\"");
}

TEST_F(TasksDetailTest, LinksSearchTheProjectAndLinkBothWays)
{
    const QString blocker = addTask("Back-end API");
    const QString blocked = addTask("Déploiement");
    store.selectTask(id);
    page->detail()->setTab(TaskDetailPanel::Links);
    settle();
    QLineEdit *search = find<QLineEdit>("linkSearch");
    // Lower case finds \"Back-end API\", so the search ignores case.
    QTest::keyClicks(search, "back");
    settle();
    QTest::mouseClick(find<QAbstractButton>("linkResult_" + blocker), Qt::LeftButton);
    settle();
    // Without a direction chosen, the picked task becomes the blocker of the open one.
    EXPECT_EQ(task(id).blockedBy, QStringList{blocker});
    EXPECT_EQ(task(blocker).blocks, QStringList{id});
    EXPECT_TRUE(search->text().isEmpty());
    QTest::mouseClick(find<QAbstractButton>("directionBlocks"), Qt::LeftButton);
    QTest::keyClicks(find<QLineEdit>("linkSearch"), "zzz");
    settle();
    // Selects the text that matched nothing, so the next letters replace it instead of extending
    // it.
    QTest::keyClick(find<QLineEdit>("linkSearch"), Qt::Key_A, Qt::ControlModifier);
    // Matches in the middle of \"Déploiement\", so the search is not limited to the start of a
    // title.
    QTest::keyClicks(find<QLineEdit>("linkSearch"), "ploie");
    settle();
    QTest::mouseClick(find<QAbstractButton>("linkResult_" + blocked), Qt::LeftButton);
    settle();
    EXPECT_EQ(task(blocked).blockedBy, QStringList{id});
    // Removing the link from one side must clear both tasks.
    QTest::mouseClick(find<QAbstractButton>("unlink_" + blocker), Qt::LeftButton);
    settle();
    EXPECT_TRUE(task(id).blockedBy.isEmpty());
    EXPECT_TRUE(task(blocker).blocks.isEmpty());
}
