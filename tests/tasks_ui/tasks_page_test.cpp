// The Tasks page as a person meets it: the board, the list, the month and the keyboard.
#include "tasks_fixture.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/task_reminders.h"
#include "suite/tasks/ui/kanban_board.h"
#include "suite/tasks/ui/task_detail_panel.h"
#include "suite/tasks/ui/task_list_view.h"
#include "suite/tasks/ui/task_month_view.h"
#include "suite/tasks/ui/tasks_sidebar.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

using namespace tasks;

namespace {

// Delivers one mouse event straight to the widget with QApplication::sendEvent, so its handlers
// have run when this returns. The position is in the widget's own coordinates, and the global one
// is derived from it.
void send(QWidget *target, QEvent::Type type, const QPoint &pos, Qt::MouseButtons buttons)
{
    // Qt gives a move no button of its own, only the buttons held meanwhile, while a press or a
    // release names the one that changed. Here that is the left button.
    QMouseEvent event(type, pos, target->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Press, move in small steps, release: what a hand on a mouse does.
void drag(QWidget *target, const QPoint &from, const QPoint &to, int steps = 12)
{
    send(target, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Multiplying before dividing keeps the steps even: over (5, 0) in 2 steps the moves land on
    // (3, 0), since Qt rounds 2.5 up, then on (5, 0). The last move thus falls exactly where the
    // button is released.
    for (int i = 1; i <= steps; ++i)
        send(target, QEvent::MouseMove, from + (to - from) * i / steps, Qt::LeftButton);
    send(target, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

// Counts days from the current date in UTC, as ISO text: todayText(-1) is yesterday. A local date
// could differ by one day around midnight.
QString todayText(int days = 0) { return QDateTime::currentDateTimeUtc().date().addDays(days).toString(Qt::ISODate); }

} // namespace

TEST_F(TasksPageTest, WithoutProjectsThePageWelcomes)
{
    open();
    EXPECT_EQ(page->mainView(), "welcome");
    EXPECT_TRUE(find<QLabel>("welcomeTitle"));
    EXPECT_EQ(find<QLabel>("welcomeTitle")->text(), "Bienvenue dans Tâches");
    EXPECT_TRUE(find<QLabel>("noProjects"));
    EXPECT_FALSE(find<QAbstractButton>("newTaskButton")) << "no project to create a task in";
}

TEST_F(TasksPageTest, TheTileOpensTheBoardOfTheChosenProject)
{
    makeProject();
    addTask("Maquette");
    // With no project chosen the page opens on the list, so the board seen later can come only
    // from the click on the project's tile.
    store.selectProject({});
    open();
    EXPECT_EQ(page->mainView(), "list");
    QTest::mouseClick(find<QAbstractButton>("project_" + projectId), Qt::LeftButton);
    settle();
    EXPECT_EQ(page->mainView(), "kanban");
    EXPECT_EQ(find<QLabel>("projectTitle")->text(), "/ Site");
    EXPECT_EQ(page->board()->cardOrder(column(0)).size(), 1);
    EXPECT_EQ(page->property("pageTitle").toString(), "Tâches — Nimbeo");
}

TEST_F(TasksPageTest, DraggingACardToAnotherColumnSavesItOnceWithoutActivity)
{
    makeProject();
    const QString a = addTask("Maquette");
    const QString b = addTask("Relecture", 1);
    open();
    KanbanBoard *board = page->board();
    const QRect card = board->cardRect(a);
    // A missing card would give an empty rectangle and the drag would start somewhere meaningless,
    // so the test stops here.
    ASSERT_FALSE(card.isNull());
    // A slip of a few pixels is a click, not a drag.
    drag(board, card.center(), card.center() + QPoint(5, 0), 2);
    settle();
    EXPECT_EQ(task(a).columnId, column(0));
    EXPECT_EQ(store.state().selectedTaskId, a);

    // Ten pixels above the middle of b is the upper part of its card, which puts a in front of it:
    // the order becomes a, b.
    const QPoint target = board->cardRect(b).center() - QPoint(0, 10);
    drag(board, board->cardRect(a).center(), target);
    settle();
    EXPECT_EQ(task(a).columnId, column(1));
    EXPECT_EQ(board->cardOrder(column(1)), (QStringList{a, b})) << "dropped on a card: in its place";
    ASSERT_TRUE(savedTask(a));
    EXPECT_EQ(savedTask(a)->columnId, column(1));
    // The single entry is the one written at creation. The drag sent twelve moves, each of which
    // could have added one.
    EXPECT_EQ(task(a).activity.size(), 1) << "moves write no activity, however many hovers preceded the drop";
    EXPECT_EQ(savedTask(a)->activity.size(), 1);
}

TEST_F(TasksPageTest, HoveringAnotherColumnMovesTheCardThereAtOnce)
{
    makeProject();
    const QString a = addTask("Maquette");
    addTask("Relecture", 2);
    open();
    KanbanBoard *board = page->board();
    const QPoint from = board->cardRect(a).center();
    const QPoint over = board->columnRect(column(2)).center();
    // The gesture is sent by hand, not with drag, so that the store can be inspected while the
    // button is still down.
    send(board, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 10; ++i)
        send(board, QEvent::MouseMove, from + (over - from) * i / 10, Qt::LeftButton);
    // No settle comes first: the move handlers ran inside send, so the store must already hold the
    // new column.
    EXPECT_EQ(task(a).columnId, column(2)) << "before the drop";
    EXPECT_EQ(board->cardOrder(column(2)).last(), a) << "at the end of the hovered column";
    send(board, QEvent::MouseButtonRelease, over, Qt::NoButton);
}

TEST_F(TasksPageTest, DroppingABlockedTaskOnDoneAsksAndARefusalLeavesIt)
{
    makeProject();
    const QString blocker = addTask("Back-end", 1);
    const QString a = addTask("Front-end");
    // The first argument is the task that waits, the second the one it waits for, as the question
    // below shows by naming Back-end.
    store.addDependency(a, blocker);
    // The refusal has to be in place before the drag, because the question comes up during the
    // gesture.
    answer = false;
    open();
    KanbanBoard *board = page->board();
    drag(board, board->cardRect(a).center(), board->columnRect(column(3)).center());
    settle();
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions.first(), "Cette tâche est bloquée par : Back-end.\nTerminer quand même ?");
    // On its way to the fourth column the pointer crosses the second and the third, yet a refusal
    // must leave the card where the drag began, not in the last column hovered.
    EXPECT_EQ(task(a).columnId, column(0));
}

TEST_F(TasksPageTest, DraggingAColumnHandleReordersTheColumns)
{
    makeProject();
    // The ids are copied first, since column(0) means whichever column stands first at the time of
    // the call.
    const QStringList before = {column(0), column(1), column(2), column(3)};
    open();
    KanbanBoard *board = page->board();
    const QRect handle = board->handleRect(column(0));
    // One width plus one gap brings the pointer to the same spot in the next column, and 20 pixels
    // more take it past. The column trades places with that neighbour alone: 0, 1, 2, 3 becomes 1,
    // 0, 2, 3.
    drag(board, handle.center(), handle.center() + QPoint(KanbanBoard::kColumnWidth + KanbanBoard::kColumnGap + 20, 0));
    settle();
    EXPECT_EQ((QStringList{column(0), column(1), column(2), column(3)}), (QStringList{before[1], before[0], before[2], before[3]}));
}

TEST_F(TasksPageTest, AddTaskAtTheEndOfAColumnAndWipLimitsShowTheirCount)
{
    makeProject();
    // With a limit of 1 the single task is still within bounds; the one added below makes 2 and
    // passes it.
    store.updateColumn(column(1), {{"wipLimit", 1}});
    addTask("Un", 1);
    open();
    KanbanBoard *board = page->board();
    QTest::mouseClick(board, Qt::LeftButton, {}, board->addTaskRect(column(1)).center());
    settle();
    EXPECT_EQ(board->cardOrder(column(1)).size(), 2);
    EXPECT_EQ(store.state().selectedTaskId, board->cardOrder(column(1)).last());
    EXPECT_TRUE(page->detail()->isVisible());
    // The header's count is painted: "2/1" on red once the limit is passed.
    const QImage shot = board->grab().toImage();
    // Drops 40 pixels at each side and 14 at the top, so the scan below runs 14 + 8 = 22 pixels
    // under the column's upper edge.
    const QRect header = board->columnRect(column(1)).adjusted(40, 14, -40, 0);
    bool red = false;
    // Looks along one row of pixels and stops at the first strong red. Widget coordinates serve as
    // image coordinates, which needs a device pixel ratio of 1.
    for (int x = header.left(); x < header.right() && !red; ++x) {
        const QColor c = shot.pixelColor(x, header.top() + 8);
        red = c.red() > 200 && c.green() < 100 && c.blue() < 100;
    }
    EXPECT_TRUE(red) << "an over-limit column marks its count";
}

TEST_F(TasksPageTest, TickingAWeeklyTaskInTheListMovesItToDoneWithoutANextOccurrence)
{
    makeProject();
    const QString weekly = addTask("Rapport", 0, {{"recurrence", "weekly"}, {"dueDate", todayText()}});
    store.setView("list");
    open();
    EXPECT_EQ(page->mainView(), "list");
    TaskListView *list = page->list();
    // The list is a scroll area, so its mouse events arrive at the viewport and doneCircleRect is
    // used in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->doneCircleRect(weekly).center());
    settle();
    EXPECT_EQ(task(weekly).columnId, column(3));
    EXPECT_EQ(store.state().tasks.size(), 1) << "the list's tick is a field change, not a completion on the board";
    EXPECT_EQ(task(weekly).activity.last().type, "status_change");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->doneCircleRect(weekly).center());
    settle();
    EXPECT_EQ(task(weekly).columnId, column(0)) << "a done task goes back to the first column";
}

TEST_F(TasksPageTest, WeekListLeavesOutYesterdayAndOtherProjects)
{
    makeProject();
    const QString late = addTask("Hier", 0, {{"dueDate", todayText(-1)}});
    const QString soon = addTask("Bientôt", 0, {{"dueDate", todayText(3)}});
    // makeProject replaces projectId, so the first project's id is kept for selectProject below.
    const QString mine = projectId;
    makeProject("Autre");
    // Seven days ahead is still within the week filter, so its far end is at least today + 7.
    const QString other = addTask("Ailleurs", 0, {{"dueDate", todayText(7)}});
    store.selectProject(mine);
    store.selectFilter("week");
    open();
    EXPECT_EQ(page->mainView(), "list");
    const QStringList rows = page->list()->rowIds();
    EXPECT_FALSE(rows.contains(late));
    EXPECT_TRUE(rows.contains(soon));
    EXPECT_TRUE(rows.contains(other)) << "quick filters ignore the open project";
}

TEST_F(TasksPageTest, ListSortsByHeaderAndKeepsMissingDatesLast)
{
    makeProject();
    const QString b = addTask("beta", 0, {{"priority", "low"}, {"dueDate", "2026-05-01"}});
    const QString a = addTask("Alpha", 0, {{"priority", "none"}});
    const QString c = addTask("Élan", 0, {{"priority", "high"}, {"dueDate", "2026-04-01"}});
    store.setView("list");
    open();
    TaskListView *list = page->list();
    EXPECT_EQ(list->rowIds(), (QStringList{a, b, c})) << "title ascending in French order by default";
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->headerRect(ListSort::Title).center());
    EXPECT_EQ(list->rowIds(), (QStringList{c, b, a}));
    // A newly chosen column starts ascending, and for priorities that means the highest first:
    // high, low, none.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->headerRect(ListSort::Priority).center());
    EXPECT_EQ(list->rowIds(), (QStringList{c, b, a}));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->headerRect(ListSort::Due).center());
    EXPECT_EQ(list->rowIds(), (QStringList{c, b, a}));
    // A second click on the same header reverses the dated rows, 1 May before 1 April, but leaves
    // the undated one at the end.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->headerRect(ListSort::Due).center());
    EXPECT_EQ(list->rowIds(), (QStringList{b, c, a})) << "descending, and still without a date last";
}

TEST_F(TasksPageTest, TrashRowsRestoreOrDeleteAfterAQuestion)
{
    makeProject();
    const QString a = addTask("Vieux");
    const QString b = addTask("Ancien");
    store.archiveTask(a);
    store.archiveTask(b);
    store.selectFilter("trash");
    open();
    EXPECT_EQ(find<QAbstractButton>("filter_trash")->isVisible(), true);
    TaskListView *list = page->list();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->actionRect(a, RowAction::Restore).center());
    settle();
    EXPECT_FALSE(task(a).archived);
    answer = false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->actionRect(b, RowAction::Delete).center());
    settle();
    EXPECT_EQ(questions.last(), "Supprimer définitivement ?");
    EXPECT_TRUE(store.state().task(b)) << "a refusal keeps it";
    answer = true;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->actionRect(b, RowAction::Delete).center());
    settle();
    EXPECT_FALSE(store.state().task(b));
}

TEST_F(TasksPageTest, MonthStartsOnMondayAndADayClickCreatesATaskDueThatDay)
{
    makeProject();
    const QString first = addTask("Le premier", 0, {{"dueDate", "2026-03-01"}});
    // Fixing the month before the page opens keeps the test independent of today's date.
    store.setCalendarDate("2026-03-01");
    store.setView("calendar");
    open();
    TaskMonthView *month = page->monthView();
    EXPECT_EQ(month->titleText(), "mars 2026");
    // 1 March 2026 is a Sunday: the seventh cell of the first week.
    const QRect one = month->dayRect(QDate(2026, 3, 1));
    const QRect two = month->dayRect(QDate(2026, 3, 2));
    // The 7th is a Saturday, one column before Sunday, so the 1st may not lie to its left.
    EXPECT_GT(one.x(), month->dayRect(QDate(2026, 3, 7)).x() - 1);
    EXPECT_LT(two.x(), one.x()) << "Monday the 2nd opens the second row, on the left";
    EXPECT_TRUE(one.contains(month->chipRect(first).center())) << "the task due on the 1st sits in the cell numbered 1";
    // dayRect speaks in the month view's coordinates while the click goes to the grid inside it,
    // hence the subtraction of the grid's position.
    QTest::mouseClick(find<QWidget>("monthGrid"), Qt::LeftButton, {}, month->dayRect(QDate(2026, 3, 18)).center() - find<QWidget>("monthGrid")->pos() + QPoint(0, 30));
    settle();
    const Task &created = task(store.state().selectedTaskId);
    EXPECT_EQ(created.dueDate, "2026-03-18");
    EXPECT_EQ(created.activity.size(), 1) << "a due date from the calendar is untracked";
    QTest::mouseClick(find<QAbstractButton>("nextMonth"), Qt::LeftButton);
    EXPECT_EQ(month->titleText(), "avril 2026");
}

TEST_F(TasksPageTest, KeysSwitchViewsAsTheShortcutsSay)
{
    makeProject();
    const QString a = addTask("Clavier");
    open();
    page->setFocus();
    const auto press = [&](Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(page.get(), key, mods);
        settle();
    };
    press(Qt::Key_C);
    EXPECT_EQ(page->mainView(), "calendar");
    press(Qt::Key_C);
    EXPECT_EQ(page->mainView(), "kanban");
    press(Qt::Key_V);
    EXPECT_EQ(page->mainView(), "list");
    // From the list, C opens the calendar; V then has to lead to the board and not back to the
    // list it came from.
    press(Qt::Key_C);
    press(Qt::Key_V);
    EXPECT_EQ(page->mainView(), "kanban") << "V from the calendar goes to the board";
    press(Qt::Key_F);
    EXPECT_FALSE(page->sidebar()->isVisible());
    press(Qt::Key_F);
    press(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(store.state().tasks.size(), 2);
    press(Qt::Key_Escape);
    EXPECT_TRUE(store.state().selectedTaskId.isEmpty());
    store.selectTask(a);
    settle();
    page->setFocus();
    press(Qt::Key_Delete);
    EXPECT_TRUE(task(a).archived);
    press(Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(store.state().showSearch);
    // The board was showing, so a V that got through would have switched to the list.
    press(Qt::Key_V);
    EXPECT_EQ(page->mainView(), "kanban") << "no view keys while a window is open";
    press(Qt::Key_Escape);
    EXPECT_FALSE(store.state().showSearch);
}

TEST_F(TasksPageTest, SidebarCountsAndCreatesProjects)
{
    makeProject();
    addTask("Urgent", 0, {{"priority", "high"}, {"dueDate", todayText()}});
    addTask("Calme");
    store.selectProject({});
    open();
    const auto count = [&](const QString &name) { return find<QAbstractButton>(name)->accessibleDescription(); };
    EXPECT_EQ(count("filter_today"), "1");
    EXPECT_EQ(count("filter_priority"), "1");
    EXPECT_EQ(count("project_" + projectId), "2");
    EXPECT_FALSE(find<QAbstractButton>("filter_trash")) << "no trash entry while the trash is empty";
    QTest::mouseClick(find<QAbstractButton>("addProject"), Qt::LeftButton);
    settle();
    QLineEdit *name = find<QLineEdit>("projectNameField");
    ASSERT_TRUE(name);
    // The surrounding spaces must be trimmed before the name is saved.
    QTest::keyClicks(name, "  Nouveau  ");
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    ASSERT_EQ(store.state().projects.size(), 2);
    EXPECT_EQ(store.state().projects.last().name, "Nouveau");
    EXPECT_EQ(store.state().projectColumns(store.state().projects.last().id).size(), 4);
    EXPECT_EQ(page->mainView(), "kanban");
}

TEST_F(TasksPageTest, InEnglishThePageSpeaksEnglish)
{
    // The language is set before the task exists, yet its history below keeps the French priority
    // names: the sentence is translated, the values are stored as text.
    language.setLang("en");
    makeProject();
    const QString id = addTask("Draft");
    store.updateTask(id, {{"priority", "high"}});
    store.selectTask(id);
    open();
    EXPECT_EQ(find<QLabel>("tasksTitle")->text(), "Tasks");
    EXPECT_EQ(find<QAbstractButton>("newTaskButton")->text(), "New task");
    EXPECT_EQ(find<QAbstractButton>("filter_today")->text(), "Today");
    EXPECT_EQ(find<QAbstractButton>("priority_high")->text(), "High");
    EXPECT_EQ(find<QPlainTextEdit>("detailTitle")->placeholderText(), "Task title…");
    QStringList lines;
    for (QLabel *line : page->findChildren<QLabel *>("activityLine"))
        lines << line->text();
    // The values are kept as they were written down.
    EXPECT_TRUE(lines.contains("🚩 priority changed: \"Aucune\" → \"Haute\"")) << lines.join('\n').toStdString();
    EXPECT_EQ(lines.first(), "✅ Task created");
}

TEST_F(TasksPageTest, ColumnRenameSavesANonBlankTitleAndEscapeKeepsTheOld)
{
    makeProject();
    open();
    KanbanBoard *board = page->board();
    board->startRename(column(1));
    QLineEdit *field = find<QLineEdit>("columnRenameField");
    ASSERT_TRUE(field);
    field->selectAll();
    QTest::keyClicks(field, "   ");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(store.state().column(column(1))->title, "En cours") << "a blank title is not saved";
    // The field is used again without reopening it, so a refused title has to leave the editor
    // open.
    field->selectAll();
    QTest::keyClicks(field, "Revue");
    QTest::keyClick(field, Qt::Key_Return);
    settle();
    EXPECT_EQ(store.state().column(column(1))->title, "Revue");
    board->startRename(column(2));
    QTest::keyClicks(find<QLineEdit>("columnRenameField"), "Perdu");
    QTest::keyClick(find<QLineEdit>("columnRenameField"), Qt::Key_Escape);
    settle();
    EXPECT_EQ(store.state().column(column(2))->title, "En révision");
    EXPECT_FALSE(find<QLineEdit>("columnRenameField"));
}
