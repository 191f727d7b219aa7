// The windows of the Tasks page: export, search, statistics, settings, the context menu
// and the assistant on a real local HTTP server.
#include "tasks_fixture.h"
#include "support/fake_http_server.h"
#include "suite/tasks/ui/task_assistant_panel.h"
#include "suite/tasks/ui/tasks_ui_common.h"
#include "suite/tasks/ui/tasks_windows.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTemporaryDir>

using namespace tasks;

namespace {

// ISO date in UTC, a number of days from today; negative counts reach back, so -1 makes a task
// overdue.
QString todayText(int days = 0) { return QDateTime::currentDateTimeUtc().date().addDays(days).toString(Qt::ISODate); }

// The workbook as an independent reader sees it: each row's cells as [value, type].
QJsonArray readXlsx(const QString &path)
{
    // Debian's interpreter, where python3-openpyxl installs, even when another comes first on PATH.
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess python;
    // The path arrives as sys.argv[1]. openpyxl gives type 's' for text and 'f' for a formula,
    // which lets a test tell the two apart. A missing 'Tâches' sheet raises an error and so ends
    // with a non-zero code, as would a real date cell, which json.dumps cannot write: dates have
    // to be text.
    python.start(interpreter, {QStringLiteral("-c"), QStringLiteral(
        "import json, sys, openpyxl\n"
        "book = openpyxl.load_workbook(sys.argv[1])\n"
        "sheet = book['Tâches']\n"
        "print(json.dumps([[[c.value, c.data_type] for c in row] for row in sheet.iter_rows()]))\n"), path});
    // waitForFinished is also false when the interpreter could not start, so that case is reported
    // here as well.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read the file (tools/setup installs python3-openpyxl): "
                      << python.readAllStandardError().toStdString();
        // The failure is already recorded; the empty array makes the caller's count of rows stop
        // the test before it indexes anything.
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

} // namespace

// Runs exports without a file dialog. SetUp swaps the shared save chooser for one that notes the
// proposed file name in offeredName and returns chosenPath, so a test sets chosenPath before it
// clicks the export button. The temporary directory is deleted along with the fixture.
class TasksWindowsTest : public TasksPageTest
{
protected:
    void SetUp() override
    {
        TasksPageTest::SetUp();
        // Kept so TearDown can put it back: the replacement captures this and would dangle once
        // the fixture is gone.
        previousChooser = saveChooser();
        saveChooser() = [this](QWidget *, const QString &name) {
            offeredName = name;
            return chosenPath;
        };
    }
    void TearDown() override
    {
        TasksPageTest::TearDown();
        saveChooser() = previousChooser;
    }
    SaveChooser previousChooser;
    QString offeredName, chosenPath;
    QTemporaryDir dir;
};

TEST_F(TasksWindowsTest, ExportOfThreeTasksOpensInAnotherReaderWithFormulasAsText)
{
    makeProject();
    addTask("=1+1", 0, {{"priority", "high"}, {"tags", QJsonArray{"a", "b"}}});
    addTask("Relecture", 1, {{"dueDate", "2026-03-10"}});
    addTask("-5 degrés", 3);
    open();
    QTest::keyClick(page.get(), Qt::Key_E, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(find<QWidget>("exportWindow"));
    ASSERT_TRUE(find<QLabel>("exportCount"));
    EXPECT_EQ(find<QLabel>("exportCount")->text(), "3 tâches à exporter");
    EXPECT_EQ(find<QLabel>("exportFilters")->text(), "Filtres actifs : Site");
    auto *go = find<QAbstractButton>("exportGo");
    EXPECT_EQ(go->text(), "Exporter (3)");
    chosenPath = dir.filePath("sortie.xlsx");
    QTest::mouseClick(go, Qt::LeftButton);
    settle();
    EXPECT_EQ(offeredName, "vellum-taches.xlsx");
    EXPECT_FALSE(store.state().showExport) << "the window closes once the file is written";
    const QJsonArray rows = readXlsx(chosenPath);
    // The heading row plus the three tasks, in the order they were created.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].toArray().first().toArray().first().toString(), "Titre");
    EXPECT_EQ(rows[0].toArray().last().toArray().first().toString(), "Créée le");
    EXPECT_EQ(rows[0].toArray().size(), 13);
    // A cell is a [value, type] pair, so formula[0] is the text and formula[1] its type. In the
    // task rows, column 3 holds the priority, 4 the due date and 6 the tags.
    const QJsonArray formula = rows[1].toArray().first().toArray();
    EXPECT_EQ(formula[0].toString(), "=1+1");
    EXPECT_EQ(formula[1].toString(), "s") << "a text cell, never a formula";
    EXPECT_EQ(rows[1].toArray()[3].toArray()[0].toString(), "Haute");
    EXPECT_EQ(rows[1].toArray()[6].toArray()[0].toString(), "a, b");
    EXPECT_EQ(rows[2].toArray()[4].toArray()[0].toString(), "2026-03-10");
}

TEST_F(TasksWindowsTest, CsvExportGuardsFormulasAndTheWeekFilterKeepsEarlierDates)
{
    makeProject();
    addTask("=HYPERLINK(\"x\")", 0, {{"dueDate", todayText(-1)}});
    addTask("Plus tard", 0, {{"dueDate", todayText(30)}});
    // With no project chosen, the filter text below names the quick filter alone.
    store.selectProject({});
    store.selectFilter("week");
    open();
    EXPECT_TRUE(page->findChild<QWidget *>("taskList")->isVisible());
    store.setWindowOpen(TaskWindow::Export, true);
    settle();
    EXPECT_EQ(find<QLabel>("exportFilters")->text(), "Filtres actifs : week");
    EXPECT_EQ(find<QLabel>("exportCount")->text(), "1 tâche à exporter") << "due yesterday is exported, unlike the week list";
    QTest::mouseClick(find<QAbstractButton>("formatCsv"), Qt::LeftButton);
    chosenPath = dir.filePath("sortie.csv");
    QTest::mouseClick(find<QAbstractButton>("exportGo"), Qt::LeftButton);
    settle();
    EXPECT_EQ(offeredName, "vellum-taches.csv");
    QFile file(chosenPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Records end in CRLF and the empty piece after the last one is dropped, leaving the heading
    // and one task.
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith("Titre,Projet,Colonne,Priorité,Échéance"));
    // The title gets an apostrophe in front, so a spreadsheet takes it for text; its quotes are
    // doubled and the whole is quoted. Thus =HYPERLINK("x") becomes "'=HYPERLINK(""x"")".
    EXPECT_TRUE(lines[1].startsWith("\"'=HYPERLINK(\"\"x\"\")\",Site,")) << lines[1].toStdString();
}

TEST_F(TasksWindowsTest, AFailedExportSaysSoAndWritesNothing)
{
    makeProject();
    addTask("Un");
    open();
    store.setWindowOpen(TaskWindow::Export, true);
    settle();
    // The directory absent does not exist, so the file cannot be created there.
    chosenPath = dir.filePath("absent/sortie.xlsx");
    QTest::mouseClick(find<QAbstractButton>("exportGo"), Qt::LeftButton);
    settle();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_TRUE(dialogs.shown().last().startsWith("L'export a échoué")) << dialogs.shown().last().toStdString();
    EXPECT_TRUE(store.state().showExport) << "the window stays for another try";
    // Rules out both a leftover partial file and a directory made on the way.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(TasksWindowsTest, SearchFindsTitlesDescriptionsAndTagsAndOpensTheTask)
{
    makeProject();
    addTask("Préparer la demo");
    const QString target = addTask("Relire", 1, {{"description", "la DEMO du client"}});
    addTask("Autre", 0, {{"tags", QJsonArray{"demo-finale"}}});
    store.selectProject({});
    open();
    store.setWindowOpen(TaskWindow::Search, true);
    settle();
    QLineEdit *field = find<QLineEdit>("searchField");
    QTest::keyClicks(field, "demo");
    settle();
    // One match by title, one by description in capitals and one inside a longer tag, so the
    // search ignores case and accepts parts of words.
    EXPECT_EQ(find<QLabel>("searchFooter")->text(), "3 résultats");
    QTest::mouseClick(find<QAbstractButton>("searchResult_" + target), Qt::LeftButton);
    settle();
    EXPECT_FALSE(store.state().showSearch);
    EXPECT_EQ(store.state().selectedProjectId, projectId);
    EXPECT_EQ(store.state().selectedTaskId, target);
    store.setWindowOpen(TaskWindow::Search, true);
    settle();
    QTest::keyClicks(find<QLineEdit>("searchField"), "introuvable");
    settle();
    // French keeps the singular for zero.
    EXPECT_EQ(find<QLabel>("searchFooter")->text(), "0 résultat");
}

TEST_F(TasksWindowsTest, ContextMenuDuplicatesMovesAndStaysInsideTheWindow)
{
    makeProject();
    const QString a = addTask("Menu");
    open();
    store.openContextMenu(a, QPointF(1270, 790));
    settle();
    QWidget *menu = find<QWidget>("taskContextMenu");
    ASSERT_TRUE(menu);
    // Asked for at 1270 in a window 1280 wide, the menu is pushed left to 1280 - 188 = 1092 to
    // fit.
    EXPECT_EQ(menu->x(), 1280 - 188);
    EXPECT_LE(menu->geometry().bottom(), 800);
    QTest::mouseClick(find<QAbstractButton>("menuMove_" + column(2)), Qt::LeftButton);
    settle();
    EXPECT_EQ(task(a).columnId, column(2));
    EXPECT_TRUE(store.state().contextMenuTaskId.isEmpty());
    store.openContextMenu(a, QPointF(40, 40));
    settle();
    QTest::mouseClick(find<QAbstractButton>("menuDuplicate"), Qt::LeftButton);
    settle();
    ASSERT_EQ(store.state().tasks.size(), 2);
    EXPECT_EQ(store.state().tasks.last().title, "Menu (copie)");
}

TEST_F(TasksWindowsTest, SettingsSaveWipLimitsWhenLeftAndStatisticsCountTheWeek)
{
    makeProject();
    addTask("Un", 3);
    addTask("Deux");
    open();
    store.setWindowOpen(TaskWindow::Settings, true);
    settle();
    QLineEdit *wip = find<QLineEdit>("columnWip_" + column(1));
    ASSERT_TRUE(wip);
    QTest::keyClicks(wip, "3");
    // Typing alone changes nothing: the limit is saved on Return.
    EXPECT_FALSE(store.state().column(column(1))->wipLimit);
    QTest::keyClick(wip, Qt::Key_Return);
    settle();
    EXPECT_EQ(store.state().column(column(1))->wipLimit, 3);
    EXPECT_FALSE(find<QAbstractButton>("columnDelete_missing"));
    store.setWindowOpen(TaskWindow::Settings, false);
    store.setWindowOpen(TaskWindow::Stats, true);
    settle();
    EXPECT_EQ(find<QWidget>("statActive")->findChild<QLabel *>("value")->text(), "2");
    // One of the two tasks stands in the last column, which counts as done: 1 / 2 = 50 %.
    EXPECT_EQ(find<QWidget>("statCompletion")->findChild<QLabel *>("value")->text(), "50 %");
}

// Puts a local HTTP server in place of the assistant's service. SetUp registers the route, starts
// the server and then allows its host in network; a test passes the server's base URL to open.
class TasksAssistantTest : public TasksPageTest
{
protected:
    void SetUp() override
    {
        TasksPageTest::SetUp();
        // The answer is a stream of server-sent events cut into two pieces of text, so the panel
        // has to join "Étape 1" and ", étape 2" itself. The [DONE] event closes it.
        server.on("POST", "/v1/chat/completions", [](const FakeRequest &) {
            return FakeResponse{200, "text/event-stream", {},
                                {"data: {\"choices\":[{\"delta\":{\"content\":\"Étape 1\"}}]}\n",
                                 "data: {\"choices\":[{\"delta\":{\"content\":\", étape 2\"}}]}\n\ndata: [DONE]\n"},
                                50};
        });
        server.start();
        network.allowHost(QUrl(server.baseUrl()).host());
    }
    void TearDown() override
    {
        TasksPageTest::TearDown();
        // The frame's network outlives the server: closing its kept-alive connection now
        // spares the server's shutdown the wait for it.
        network.clearConnectionCache();
    }
    FakeHttpServer server;
};

TEST_F(TasksAssistantTest, AQuickActionStreamsItsAnswerAndAppliesIt)
{
    makeProject();
    const QString id = addTask("Migrer la base");
    store.selectTask(id);
    open(QUrl(server.baseUrl()));
    QTest::mouseClick(find<QAbstractButton>("aiButton"), Qt::LeftButton);
    TaskAssistantPanel *panel = page->assistantPanel();
    ASSERT_TRUE(panel->isVisible());
    auto *action = find<QAbstractButton>("aiAction1");
    ASSERT_TRUE(action->isEnabled());

    // Without a key the click must stop before the network: a message appears and the server
    // counts no request.
    QTest::mouseClick(action, Qt::LeftButton);
    EXPECT_EQ(panel->answerText(), "Aucune clé API Mistral configurée.\nRendez-vous dans Paramètres → IA.");
    EXPECT_EQ(server.requestCount(), 0);
    QLineEdit *key = find<QLineEdit>("aiKey");
    ASSERT_TRUE(key) << "the configuration unfolds";
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    QTest::keyClicks(key, "sk-test");
    // The key is stored while it is typed, without Return.
    EXPECT_EQ(ai.apiKey(), "sk-test");

    QTest::mouseClick(action, Qt::LeftButton);
    // The answer arrives through the event loop, so the check is repeated until it matches or
    // times out.
    QTRY_COMPARE(panel->answerText(), QString("Étape 1, étape 2"));
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().first().header("authorization"), "Bearer sk-test");
    // The last message carries the instruction, then a blank line and the task's details.
    const QString sent = QJsonDocument::fromJson(server.requests().first().body).object().value("messages").toArray().last()
                             .toObject().value("content").toString();
    EXPECT_TRUE(sent.startsWith("Décompose cette tâche en sous-tâches")) << sent.toStdString();
    EXPECT_TRUE(sent.contains("\n\n--- Tâche ---\nTitre : Migrer la base\nProjet : Site\nColonne : À faire"));
    QTRY_VERIFY(find<QAbstractButton>("aiApply"));
    QTest::mouseClick(find<QAbstractButton>("aiApply"), Qt::LeftButton);
    EXPECT_EQ(task(id).description, "Étape 1, étape 2");
}
