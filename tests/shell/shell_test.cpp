/*
 * Checks the desktop shell at two levels. Window title and size, desktop shortcuts, confirmation
 * dialogs, outgoing links and command-line parsing are tested in process, and then the built
 * binary is run as a child process. The tests that need a Suite build it on a MemoryKeyValueStore,
 * whereas the Program fixture hands the child a temporary data directory through --data-dir and
 * can write settings there between two runs. Dialog answers travel through the event loop, so
 * those tests must let it run before they count callbacks.
 */
#include "shell/command_line.h"
#include "shell/desktop_shell.h"
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/shell/link_opener.h"
#include "support/temp_storage.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds a throwaway suite and window and keeps only the title. The program name goes in front
// because the window takes a whole argument list, argv style. Locals are destroyed in reverse
// order, so the window goes before the suite it refers to, and the suite before its store.
QString windowTitleFor(const QStringList &arguments)
{
    MemoryKeyValueStore kv;
    Suite suite(kv);
    MainWindow window(suite, QStringList{QStringLiteral("nimbeo")} + arguments);
    return window.windowTitle();
}

} // namespace

TEST(MainWindow, SizeAndLaunchTitle)
{
    EXPECT_EQ(windowTitleFor({}), QStringLiteral("Nimbeo"));
    EXPECT_EQ(windowTitleFor({QStringLiteral("--app=sheets")}), QStringLiteral("Nimbeo — Sheets"));
    // Only the first character is upper-cased, by the full Unicode mapping, where ß becomes two
    // letters: "ßx" gives "SSx".
    EXPECT_EQ(windowTitleFor({QStringLiteral("--app=ßx")}), QStringLiteral("Nimbeo — SSx"));
    // When the option is repeated the first value wins.
    EXPECT_EQ(windowTitleFor({QStringLiteral("--app=mail"), QStringLiteral("--app=deck")}), QStringLiteral("Nimbeo — Mail"));
    // The option needs two dashes and lower case; anything else leaves the bare title.
    EXPECT_EQ(windowTitleFor({QStringLiteral("-app=mail"), QStringLiteral("--APP=mail")}), QStringLiteral("Nimbeo"));

    MemoryKeyValueStore kv;
    Suite suite(kv);
    // An empty list, without even a program name, must still give a normal window.
    MainWindow window(suite, {});
    EXPECT_EQ(window.objectName(), QStringLiteral("main"));
    EXPECT_EQ(window.size(), QSize(1280, 800));
    EXPECT_EQ(window.minimumSize(), QSize(960, 600));
}

TEST(DesktopShell, ShortcutStartsTheAppAndRefusesUnknownIds)
{
    QTemporaryDir dir;
    // The label carries a line break followed by a would-be key. Each key of a desktop entry has
    // its own line, so a break kept as it is would add a second command to the shortcut.
    const ShortcutResult made = DesktopShell::createShortcut(QStringLiteral("sheets"), QStringLiteral("Nimbeo Sheets\nExec=evil"), dir.path());
    ASSERT_TRUE(made.ok) << qPrintable(made.error);
    QFile entry(made.path);
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("--app=sheets\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Nimbeo Sheets Exec=evil\n")));
    // Two matches are expected: the entry's own command and the label text found inside Name just
    // above.
    EXPECT_EQ(text.count(QStringLiteral("Exec=")), 2) << "the label stays on its Name line";

    // A path, a shell command and a null string: none of them is an app id.
    for (const QString &bad : {QStringLiteral("../../x"), QStringLiteral("sheets; rm -rf ~"), QString()}) {
        const ShortcutResult refused = DesktopShell::createShortcut(bad, QStringLiteral("x"), dir.path());
        EXPECT_FALSE(refused.ok);
    }
    // The single file is the sheets shortcut from above, so the refused ids left nothing behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
    // nullopt stands for an argument that was not given. It is refused like a bad id, and the
    // error for a missing label names the parameter.
    EXPECT_FALSE(DesktopShell::createShortcut(std::nullopt, QStringLiteral("x"), dir.path()).ok);
    EXPECT_TRUE(DesktopShell::createShortcut(QStringLiteral("mail"), std::nullopt, dir.path()).error.contains(QStringLiteral("appLabel")));
}

TEST(Dialogs, ConfirmedActionRunsOnlyAfterYes)
{
    Dialogs dialogs;
    int yes = 0, no = 0;
    // Plays the user: true for a question starting with "Oui", so the first confirm() takes its
    // yes callback and the second its no callback.
    dialogs.setAnswerer([](const QString &q) { return q.startsWith(QStringLiteral("Oui")); });
    dialogs.confirm(QStringLiteral("Oui ?"), [&] { ++yes; }, [&] { ++no; });
    dialogs.confirm(QStringLiteral("Non ?"), [&] { ++yes; }, [&] { ++no; });
    EXPECT_EQ(yes + no, 0) << "the answer arrives asynchronously";
    QTest::qWait(10);
    EXPECT_EQ(yes, 1);
    EXPECT_EQ(no, 1);
    EXPECT_EQ(dialogs.shown().size(), 2);
}

// A question still open when its page is left must never call back into that page.
TEST(Dialogs, LeavingThePageDropsItsOpenQuestions)
{
    MemoryKeyValueStore kv;
    Suite suite(kv);
    MainWindow window(suite, {QStringLiteral("nimbeo")});
    suite.router().replace(QStringLiteral("/login"));
    // Counts message boxes that are visible now. A box that is hidden but not yet deleted is still
    // a top-level widget, hence the isVisible() test.
    const auto openBoxes = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<QMessageBox *>(w) && w->isVisible();
        return n;
    };
    // Yes and no callbacks raise the same counter, so 0 further down means that neither ran: a
    // dropped question is not the same as a no.
    int answered = 0;
    // No answerer is set yet, so this question opens a real box and stays open.
    suite.dialogs().confirm(QStringLiteral("Supprimer ?"), [&] { ++answered; }, [&] { ++answered; });
    EXPECT_EQ(openBoxes(), 1);
    // The next question gets its answer from the answerer, but only once the event loop runs, so
    // it is still pending when the page changes.
    suite.dialogs().setAnswerer([](const QString &) { return true; });
    suite.dialogs().confirm(QStringLiteral("Vider ?"), [&] { ++answered; });

    // Both kinds must go: the box on screen and the answer already on its way. The wait gives a
    // late callback time to show itself.
    suite.router().push(QStringLiteral("/register"));
    QTest::qWait(20);
    EXPECT_EQ(openBoxes(), 0);
    EXPECT_EQ(answered, 0);

    suite.dialogs().confirm(QStringLiteral("Encore ?"), [&] { ++answered; });
    QTest::qWait(10);
    EXPECT_EQ(answered, 1) << "questions of the new page are answered";
}

TEST(LinkOpener, OnlyFourSchemesLeaveTheSuite)
{
    LinkOpener links;
    QList<QUrl> opened;
    // Takes the place of the system's handler, so that the test starts no browser or mail program
    // and can see which links were passed on.
    links.setSystemHandler([&opened](const QUrl &url) { opened << url; });
    EXPECT_TRUE(links.open(QUrl(QStringLiteral("https://example.org"))));
    EXPECT_TRUE(links.open(QUrl(QStringLiteral("mailto:a@b.c"))));
    EXPECT_TRUE(links.open(QUrl(QStringLiteral("tel:+33123"))));
    // A path without a scheme is refused here as well, just like file and javascript.
    EXPECT_FALSE(links.open(QUrl(QStringLiteral("/documents"))));
    EXPECT_FALSE(links.open(QUrl(QStringLiteral("file:///etc/passwd"))));
    EXPECT_FALSE(links.open(QUrl(QStringLiteral("javascript:alert(1)"))));
    // Only the three accepted links reached the handler; a refused one returns false and is not
    // passed on.
    EXPECT_EQ(opened.size(), 3);
}

TEST(CommandLine, OptionsAndTheirForms)
{
    // Mixes both forms, "--name=value" and "--name value", to show that a value taken from the
    // next argument does not disturb the options after it.
    const CommandLine options = CommandLine::parse({QStringLiteral("nimbeo"), QStringLiteral("--app=mail"),
                                                    QStringLiteral("--data-dir"), QStringLiteral("/tmp/d"),
                                                    QStringLiteral("--route=/documents"), QStringLiteral("--screenshot"),
                                                    QStringLiteral("s.png")});
    EXPECT_EQ(options.dataDir, QStringLiteral("/tmp/d"));
    EXPECT_EQ(options.route, QStringLiteral("/documents"));
    EXPECT_EQ(options.screenshot, QStringLiteral("s.png"));
    EXPECT_TRUE(options.error.isEmpty());
    // An option that needs a value but ends the list is an error, not an empty value.
    EXPECT_FALSE(CommandLine::parse({QStringLiteral("nimbeo"), QStringLiteral("--route")}).error.isEmpty());
}

struct Finished
{
    int exitCode;
    QByteArray out;
    QByteArray err;
};

// Blocks until the program ends, for 30 seconds at most, and then reads both streams.
// NIMBEO_BINARY must be a string literal defined by the build.
Finished runProgram(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(NIMBEO_BINARY), arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// The real program, started on a data directory of its own.
class Program : public ::testing::Test
{
protected:
    Finished run(const QStringList &arguments)
    {
        return runProgram(QStringList{QStringLiteral("--data-dir"), storage.path()} + arguments);
    }
    // googletest makes a new fixture for each test, so runs within one test share this directory
    // and separate tests do not.
    TempStorage storage;
};

TEST_F(Program, ScreenshotWithoutDisplayFollowsTheSavedTheme)
{
    const QString light = storage.path() + QStringLiteral("/light.png");
    const Finished first = run({QStringLiteral("--route"), QStringLiteral("/dashboard"), QStringLiteral("--screenshot"), light});
    ASSERT_EQ(first.exitCode, 0) << first.err.constData();
    const QImage lightShot(light);
    EXPECT_EQ(lightShot.size(), QSize(1280, 800));

    // Written through the test's own store into the directory that the next process starts on.
    // That run gets no theme argument, so a dark picture can only come from this value.
    storage.store().set(QStringLiteral("vellum-theme"), R"({"state":{"isDark":true},"version":0})");
    const QString dark = storage.path() + QStringLiteral("/dark.png");
    ASSERT_EQ(run({QStringLiteral("--screenshot"), dark}).exitCode, 0);
    const QImage darkShot(dark);
    // The sign-in page's form side, away from its branding panel.
    EXPECT_LT(qGray(darkShot.pixel(1275, 795)), 80);
    // qGray runs from 0 for black to 255 for white; the wide gap between 80 and 170 tells the
    // themes apart without fixing exact colours.
    EXPECT_GT(qGray(lightShot.pixel(1275, 795)), 170);
}

TEST_F(Program, VersionAndUnusableDataDirectory)
{
    EXPECT_EQ(run({QStringLiteral("--version")}).out, QByteArray("Nimbeo 1.0.0\n"));
    // Calls runProgram() directly because run() would add its own --data-dir first. Linux lets
    // nobody create a directory under /proc, so this one cannot be made.
    const Finished failed = runProgram({QStringLiteral("--data-dir"), QStringLiteral("/proc/none")});
    EXPECT_NE(failed.exitCode, 0);
    EXPECT_TRUE(failed.err.contains("error while running Nimbeo Desktop"));
}
