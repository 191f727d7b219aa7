/*
 * Checks the shell in two ways. Most tests build the window, suite, dialogs or link opener inside
 * the test process on an in-memory key-value store and look at their state directly. The Program
 * tests start the built binary on a temporary data folder, so settings are seeded through the
 * test's own store before a run and read back through a reopened one afterwards. What those runs
 * show is judged by exit code, printed text, screenshot pixels and saved JSON.
 */
#include "shell/command_line.h"
#include "shell/desktop_shell.h"
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "program.h"
#include "suite/tasks/model/tasks_store.h"
#include "support/recording_notifier.h"
#include "support/temp_storage.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Puts the program name in front, so the arguments sit where a real argument list has them. The
// title is returned by value, so it outlives the window, the suite and the store, which are
// destroyed in that order.
QString windowTitleFor(const QStringList &arguments)
{
    frame::MemoryKeyValueStore kv;
    Suite suite(kv);
    MainWindow window(suite, QStringList{QStringLiteral("nimbeo")} + arguments);
    return window.windowTitle();
}

} // namespace

TEST(MainWindow, SizeAndLaunchTitle)
{
    EXPECT_EQ(windowTitleFor({}), QStringLiteral("Nimbeo"));
    // The title is made from the id with its first letter in upper case, after the program's name.
    EXPECT_EQ(windowTitleFor({QStringLiteral("--app=sheets")}), QStringLiteral("Nimbeo — Sheets"));
    // Upper-casing may lengthen the text: "ß" becomes "SS", so "ßx" gives "SSx". An id that names
    // no application still reaches the title.
    EXPECT_EQ(windowTitleFor({QStringLiteral("--app=ßx")}), QStringLiteral("Nimbeo — SSx"));
    // With the option given twice the first one counts, so mail wins over deck.
    EXPECT_EQ(windowTitleFor({QStringLiteral("--app=mail"), QStringLiteral("--app=deck")}), QStringLiteral("Nimbeo — Mail"));
    // One dash or another letter case is not the option, and the plain title stays.
    EXPECT_EQ(windowTitleFor({QStringLiteral("-app=mail"), QStringLiteral("--APP=mail")}), QStringLiteral("Nimbeo"));

    frame::MemoryKeyValueStore kv;
    Suite suite(kv);
    // An entirely empty list, without even a program name, must also build a window.
    MainWindow window(suite, {});
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.size(), QSize(1280, 800));
    EXPECT_EQ(window.minimumSize(), QSize(960, 600));
}

TEST(DesktopShell, ShortcutStartsTheAppAndRefusesUnknownIds)
{
    QTemporaryDir dir;
    const QString applications = dir.filePath(QStringLiteral("share/applications"));
    // A data folder whose name the Exec line must quote and escape.
    const QString data = dir.filePath(QStringLiteral("Mes données \"100%\" $HOME"));
    // The label carries a line break followed by a key. Written as it is, it would add a second
    // Exec line to the entry, so the break has to become a space.
    const ShortcutResult made = DesktopShell::createShortcut(QStringLiteral("sheets"), QStringLiteral("Nimbeo Sheets\nExec=evil"), data, applications);
    ASSERT_TRUE(made.ok) << qPrintable(made.error);
    QFile entry(made.path);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Nimbeo Sheets Exec=evil\n")));
    // Two matches are expected: the real Exec line and the harmless text inside the Name line.
    // This count alone does not tell where they are; the Name check above does.
    EXPECT_EQ(text.count(QStringLiteral("Exec=")), 2) << "the label stays on its Name line";
    // Without the C++ escaping the expected argument ends in \\"100%%\\" \\$HOME" and starts with
    // a plain quote. A quote or dollar inside the argument is escaped once for the quoting and its
    // backslash is doubled for the desktop file's string value, while a percent sign is doubled
    // because a single one starts a field code.
    const QString dataArgument = QStringLiteral("\"%1/Mes données \\\\\"100%%\\\\\" \\\\$HOME\"").arg(dir.path());
    EXPECT_TRUE(text.contains(QStringLiteral(" --data-dir ") + dataArgument + QStringLiteral(" --app=sheets\n"))) << qPrintable(text);
    // The icon the entry names is installed beside the user's icons.
    const QString icon = dir.filePath(QStringLiteral("share/icons/hicolor/scalable/apps/nimbeo.svg"));
    // The icon folder is found from the applications folder: share/applications leads to
    // share/icons beside it. The entry holds the full path, and the line breaks on both sides
    // prove that nothing else is on that line.
    EXPECT_TRUE(text.contains(QStringLiteral("\nIcon=") + icon + QLatin1Char('\n'))) << qPrintable(text);
    EXPECT_TRUE(QFile::exists(icon));

    // A path that climbs out of the folder, a shell command and an empty id. QString() is an id
    // that is present but empty, unlike the std::nullopt tried further down.
    for (const QString &bad : {QStringLiteral("../../x"), QStringLiteral("sheets; rm -rf ~"), QString()}) {
        const ShortcutResult refused = DesktopShell::createShortcut(bad, QStringLiteral("x"), data, applications);
        EXPECT_FALSE(refused.ok);
    }
    // The refused calls left no file behind, so the folder still holds just the sheets entry.
    EXPECT_EQ(QDir(applications).entryList(QDir::Files).size(), 1);
    EXPECT_FALSE(DesktopShell::createShortcut(std::nullopt, QStringLiteral("x"), data, applications).ok);
    // A missing label is reported by the name of the argument, so the caller can tell which one
    // was absent.
    EXPECT_TRUE(DesktopShell::createShortcut(QStringLiteral("mail"), std::nullopt, data, applications).error.contains(QStringLiteral("appLabel")));
}

// Both outcomes go through the same path: a yes runs the first callback, a no the second, and
// neither runs inside confirm() itself.
TEST(Dialogs, ConfirmedActionRunsOnlyAfterYes)
{
    frame::Dialogs dialogs;
    int yes = 0, no = 0;
    // Answers in place of a user: "Oui ?" gets true and "Non ?" gets false.
    dialogs.setAnswerer([](const QString &q) { return q.startsWith(QStringLiteral("Oui")); });
    dialogs.confirm(QStringLiteral("Oui ?"), [&] { ++yes; }, [&] { ++no; });
    dialogs.confirm(QStringLiteral("Non ?"), [&] { ++yes; }, [&] { ++no; });
    EXPECT_EQ(yes + no, 0) << "the answer arrives asynchronously";
    drainEvents();
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    // Both questions are recorded, whichever way they were answered.
    EXPECT_EQ(dialogs.shown().size(), 2);
}

// A question still open when its page is left must never call back into that page.
TEST(Dialogs, LeavingThePageDropsItsOpenQuestions)
{
    frame::MemoryKeyValueStore kv;
    Suite suite(kv);
    MainWindow window(suite, {QStringLiteral("nimbeo")});
    // Gives the suite a known page to ask from, which the push below then leaves.
    suite.router().replace(QStringLiteral("/login"));
    // Counts visible message boxes among the top-level widgets of the whole process, so a box left
    // open by another test would be counted too. The bool adds 0 or 1.
    const auto openBoxes = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<QMessageBox *>(w) && w->isVisible();
        return n;
    };
    // Counts a yes and a no alike: dropping a question must not pass for a refusal either.
    int answered = 0;
    // No answerer is set yet, so this question opens a real box and stays open.
    suite.dialogs().confirm(QStringLiteral("Supprimer ?"), [&] { ++answered; }, [&] { ++answered; });
    EXPECT_EQ(openBoxes(), 1);
    // From here questions are answered by themselves, but later. "Vider ?" therefore has a yes on
    // its way when the page is left, which is the second kind of question to drop.
    suite.dialogs().setAnswerer([](const QString &) { return true; });
    suite.dialogs().confirm(QStringLiteral("Vider ?"), [&] { ++answered; });

    // Events are drained after the push, so a late answer would have had its chance to arrive
    // before the counts are read.
    suite.router().push(QStringLiteral("/register"));
    drainEvents();
    EXPECT_EQ(openBoxes(), 0);
    EXPECT_EQ(answered, 0);

    // The answerer set before the page change still works, so the zero above comes from leaving
    // the page and not from a dialog service that stopped answering.
    suite.dialogs().confirm(QStringLiteral("Encore ?"), [&] { ++answered; });
    drainEvents();
    EXPECT_EQ(answered, 1) << "questions of the new page are answered";
}

TEST(LinkOpener, OnlyFourSchemesLeaveTheSuite)
{
    frame::LinkOpener links;
    QList<QUrl> opened;
    // Takes the place of the desktop's own handler, so that the test starts no browser or mail
    // program and can count what would have gone out.
    links.setSystemHandler([&opened](const QUrl &url) { opened << url; });
    EXPECT_TRUE(links.open(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_TRUE(links.open(QUrl(QStringLiteral("mailto:a@b.c"))));
    EXPECT_TRUE(links.open(QUrl(QStringLiteral("tel:+33123"))));
    // A path without a scheme is a route of the suite, not something for the system.
    EXPECT_FALSE(links.open(QUrl(QStringLiteral("/documents"))));
    EXPECT_FALSE(links.open(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(links.open(QUrl(QStringLiteral("javascript:alert(1)"))));
    // The three refused links must not reach the handler at all; a false result alone would not
    // show that.
    EXPECT_EQ(opened.size(), 3);
}

TEST(CommandLine, OptionsAndTheirForms)
{
    // Mixes the two forms of an option, "--route=/documents" in one argument and "--data-dir"
    // followed by its value in the next. The --app option passes through without being taken for
    // an error.
    const CommandLine options = CommandLine::parse({QStringLiteral("nimbeo"), QStringLiteral("--app=mail"),
                                                    QStringLiteral("--data-dir"), QStringLiteral("/tmp/d"),
                                                    QStringLiteral("--route=/documents"), QStringLiteral("--screenshot"),
                                                    QStringLiteral("s.png")});
    EXPECT_EQ(options.dataDir, QStringLiteral("/tmp/d"));
    EXPECT_EQ(options.route, QStringLiteral("/documents"));
    EXPECT_EQ(options.screenshot, QStringLiteral("s.png"));
    EXPECT_TRUE(options.error.isEmpty());
    // An option at the end of the list has no next argument to take its value from, which must
    // give an error and not an empty route.
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("nimbeo"), QStringLiteral("--route")}).error.isEmpty());
}

TEST_F(Program, ScreenshotWithoutDisplayFollowsTheSavedTheme)
{
    const QString light = storage.path() + QStringLiteral("/light.png");
    // Run on a folder where no theme was saved, so this is the default look.
    const Finished first = run({QStringLiteral("--route"), QStringLiteral("/dashboard"), QStringLiteral("--screenshot"), light});
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    const QImage lightShot(light);
    EXPECT_EQ(lightShot.size(), QSize(1280, 800));

    // Stored between the two runs: the second process finds it when it starts, with no page or
    // click involved.
    storage.store().set(QStringLiteral("vellum-theme"), R"({"state":{"isDark":true},"version":0})");
    const QString dark = storage.path() + QStringLiteral("/dark.png");
    ASSERT_EQ(run({QStringLiteral("--screenshot"), dark}).exitCode, 0);
    const QImage darkShot(dark);
    // The sign-in page's form side, away from its branding panel.
    EXPECT_LT(qGray(darkShot.pixel(1275, 795)), 80);
    // The point lies near the bottom right corner of the 1280 by 800 picture. Gray runs from 0 to
    // 255, and the wide gap between 80 and 170 lets the exact shades change while a light page
    // still cannot pass for a dark one.
    EXPECT_GT(qGray(lightShot.pixel(1275, 795)), 170);
}

TEST_F(Program, Version)
{
    // The whole output is compared, line break included, so any other text printed on standard
    // output fails here.
    EXPECT_EQ(run({QStringLiteral("--version")}).out, QByteArray("Nimbeo 1.0.0\n"));
}

// Every value of `seeded`, at any depth, is in `saved` as it was; `saved` may add defaults.
void expectKept(const QJsonValue &seeded, const QJsonValue &saved, const QString &where)
{
    // Walks the seeded value, not the saved one, which is why extra keys in the saved objects go
    // unnoticed. The path grows on the way down, so a failure reads like
    // contacts.contacts[0].pronouns. A failed ASSERT ends just the current call, and the siblings
    // are still compared.
    if (seeded.isObject()) {
        ASSERT_TRUE(saved.isObject()) << qPrintable(where);
        const QJsonObject object = seeded.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            expectKept(it.value(), saved.toObject().value(it.key()), where + QLatin1Char('.') + it.key());
    } else if (seeded.isArray()) {
        ASSERT_TRUE(saved.isArray()) << qPrintable(where);
        // Lists are held to more than objects: same length and same order, since elements are
        // paired by index. Defaults may be added inside an element but not as new elements.
        ASSERT_EQ(saved.toArray().size(), seeded.toArray().size()) << qPrintable(where);
        for (qsizetype i = 0; i < seeded.toArray().size(); ++i)
            expectKept(seeded.toArray().at(i), saved.toArray().at(i), where + QStringLiteral("[%1]").arg(i));
    } else {
        // A key missing from the saved object arrives here as an undefined value, which differs
        // from null, so a seeded null must come back as a real null.
        EXPECT_EQ(saved, seeded) << qPrintable(where);
    }
}

TEST_F(Program, StoresOfANewerVersionComeBackUnchanged)
{
    // Written by a later version of the program: fields this one does not know, at every level.
    const QJsonObject contacts{
        {"contacts", QJsonArray{QJsonObject{{"id", "c1"}, {"firstName", "Ada"}, {"lastName", "Lovelace"}, {"archived", false},
                                            {"customFields", QJsonObject{}}, {"pronouns", "elle"}}}},
        {"groups", QJsonArray{}}, {"customFieldDefs", QJsonArray{QJsonObject{{"id", "f1"}, {"label", "Badge"}}}},
        {"laterSetting", QJsonObject{{"sync", true}}}};
    // The unknown fields sit beside the events as well as inside one, and a null is among the
    // known ones, to show that neither level is rebuilt from known fields alone.
    const QJsonObject calendar{
        {"events", QJsonArray{QJsonObject{{"id", "e1"}, {"title", "Revue"}, {"start", "2026-05-04T09:00:00.000Z"},
                                          {"end", "2026-05-04T10:00:00.000Z"}, {"allDay", false}, {"recurrenceInterval", 2},
                                          {"recurrenceEnd", QJsonValue::Null}, {"attendeesLater", QJsonArray{"a@b.c"}}}}},
        {"hourHeight", 80}, {"showWorkHours", false}, {"timeZonesLater", QJsonArray{"Europe/Paris"}}};
    // The stored form wraps the state together with a version number.
    const auto envelope = [](const QJsonObject &state, int version) {
        return QJsonDocument(QJsonObject{{"state", state}, {"version", version}}).toJson(QJsonDocument::Compact);
    };
    storage.store().set(QStringLiteral("vellum-contacts"), envelope(contacts, 3));
    storage.store().set(QStringLiteral("vellum-calendar"), envelope(calendar, 4));

    // A start and a quit.
    const Finished finished = run({QStringLiteral("--screenshot"), storage.path() + QStringLiteral("/shot.png")});
    ASSERT_EQ(finished.exitCode, 0) << finished.err.constData();

    // Reopens the store to read what the other process wrote. The version is left out of the
    // comparison, and get() is dereferenced unchecked because both keys were seeded above.
    const auto savedState = [this](const QString &key) {
        return QJsonDocument::fromJson(*storage.reopen().get(key)).object().value(QLatin1String("state")).toObject();
    };
    expectKept(contacts, savedState(QStringLiteral("vellum-contacts")), QStringLiteral("contacts"));
    expectKept(calendar, savedState(QStringLiteral("vellum-calendar")), QStringLiteral("calendar"));
}

TEST_F(Program, ASecondStartHandsItsApplicationToTheFirstAndEnds)
{
    storage.store().set(QStringLiteral("vellum-auth"),
                        R"({"state":{"user":{"id":"u1","name":"Marie Curie","email":"marie@example.org"},"isAuthenticated":true},"version":0})");
    storage.reopen();
    // Another process writes the library, so each call reopens the store and restores a new
    // library from it. A library kept between calls would go on showing its first reading.
    const auto libraryTypes = [this] {
        QStringList types;
        frame::DocumentLibrary library(&storage.reopen());
        library.restore();
        for (const frame::SuiteDocument &doc : library.docs())
            types.append(doc.type);
        return types;
    };

    QProcess first;
    // Started directly and not through runProgram(), which waits for the end: this process has to
    // stay alive while the second one comes and goes.
    first.start(QStringLiteral(NIMBEO_BINARY), {QStringLiteral("--data-dir"), storage.path(), QStringLiteral("--app=writer")});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor([&] { return libraryTypes() == QStringList{QStringLiteral("writer")}; }, 20000))
        << "the first start opens its own application";

    // runProgram() returns once the process has ended or 30 s have passed, and the first process
    // must still be running afterwards.
    const Finished second = runProgram({QStringLiteral("--data-dir"), storage.path(), QStringLiteral("--app=sheets")});
    EXPECT_EQ(second.exitCode, 0) << second.err.constData();
    EXPECT_EQ(first.state(), QProcess::Running) << "the second start ended, the first runs on";
    // The newer document is listed first, so sheets comes before writer although it was opened
    // later.
    EXPECT_TRUE(QTest::qWaitFor([&] { return libraryTypes() == (QStringList{QStringLiteral("sheets"), QStringLiteral("writer")}); }, 10000))
        << "the first opened Sheets as its tile does";

    // On Unix this sends SIGTERM. Left to its default action the signal would be reported as a
    // crash exit, so the two checks below need the program to catch it and leave by itself.
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(10000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(libraryTypes(), (QStringList{QStringLiteral("sheets"), QStringLiteral("writer")})) << "every document is in the store";
    EXPECT_EQ(run({QStringLiteral("--screenshot"), storage.path() + QStringLiteral("/after.png")}).exitCode, 0)
        << "the folder is free once the first has ended";
}

// Task reminders run from the start of the program, with no Tasks page open: one due in
// 20 s is shown at the first check, once; one two minutes ahead waits for its time.
TEST(Suite, TaskRemindersFireWithoutTheTasksPage)
{
    frame::MemoryKeyValueStore kv;
    QString soon;
    QString later;
    {
        // The block ends the seeding store before the suite is built, which then has to learn of
        // the tasks from kv alone.
        tasks::TasksStore seeded(&kv);
        seeded.restore();
        const QString project = seeded.createProject(QStringLiteral("Site"), QStringLiteral("#6366f1"), QStringLiteral("Folder")).id;
        const QString column = seeded.state().projectColumns(project).at(0).id;
        soon = seeded.createTask(project, column)->id;
        seeded.updateTask(soon, {{QStringLiteral("title"), QStringLiteral("Appeler le client")}}, false);
        seeded.setReminder(soon, QStringLiteral("2026-03-10T09:00"));
        // Left without a title on purpose: its reminder must fall back to a placeholder.
        later = seeded.createTask(project, column)->id;
        seeded.setReminder(later, QStringLiteral("2026-03-10T09:02"));
    }
    auto recording = std::make_unique<RecordingNotifier>();
    // The suite takes ownership of the notifier below, so a reference is kept for reading its
    // records. It is good for as long as the suite lives.
    RecordingNotifier &notifier = *recording;
    QDateTime now(QDate(2026, 3, 10), QTime(8, 59, 40));
    // The clock reads the local variable at each call, so changing now moves the suite's time. At
    // 08:59:40 the first reminder is 20 s ahead and the second 140 s. The test calls no check
    // before the next lines: building the suite is enough.
    Suite suite(kv, {std::move(recording), [&now] { return now; }});
    EXPECT_EQ(notifier.asked, 1);
    ASSERT_EQ(notifier.shown.size(), 1);
    EXPECT_EQ(notifier.shown[0].first, QStringLiteral("Rappel : Appeler le client"));
    EXPECT_EQ(notifier.shown[0].second, QStringLiteral("Nimbeo Tâches"));
    suite.taskReminders().check();
    EXPECT_EQ(notifier.shown.size(), 1) << "shown once";
    // The time becomes 09:01:40, again 20 s before the second reminder, the same distance at which
    // the first was shown.
    now = now.addSecs(120);
    suite.taskReminders().check();
    ASSERT_EQ(notifier.shown.size(), 2);
    EXPECT_EQ(notifier.shown[1].first, QStringLiteral("Rappel : Tâche sans titre"));
    // A new store restored from kv shows that the clearing was saved; the suite's own memory would
    // not prove it.
    tasks::TasksStore reread(&kv);
    reread.restore();
    EXPECT_TRUE(reread.state().task(soon)->reminder.isEmpty()) << "a shown reminder is cleared";
    EXPECT_TRUE(reread.state().task(later)->reminder.isEmpty());
}
