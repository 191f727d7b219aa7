/*
 * Drives a whole run of the suite inside the test process, with its window, router, session and
 * stores, and checks what crosses their borders: tiles that open pages, sign-out, restart,
 * quitting and refused writes. The fixture signs a user in and shows the window, after which tests
 * navigate, let events run and look at the current page. Sign-out and restart work through the
 * event loop and may replace the suite, so tests wait for a signal or an exit code and then ask
 * the run for its suite again. What was saved is checked by restoring a new library from the same
 * storage.
 */
#include "shell/desktop_shell.h"
#include "shell/main_window.h"
#include "shell/nimbeo_application.h"
#include "shell/quit_signals.h"
#include "shell/storage_alerts.h"
#include "suite/frame/model/store/watched_storage.h"
#include "support/storage_file.h"
#include "support/temp_storage.h"
#include "shell/suite.h"
#include "suite/frame/ui/routing/page_host.h"

#include "suite/frame/model/library/document_library.h"
#include "suite/analytics/ui/analytics_page.h"
#include "suite/draw/ui/draw_page.h"
#include "suite/mail/ui/composer_window.h"
#include "suite/mail/ui/mail_page.h"
#include "suite/meetings/ui/guest_join_page.h"
#include "suite/meetings/ui/video_page.h"
#include "suite/tasks/ui/tasks_page.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <csignal>
#include <unistd.h>

namespace {

class SuiteRunTest : public ::testing::Test
{
protected:
    // Signed in before any navigation, and shown because several tests check that widgets are
    // visible, which a child of a hidden window is not.
    void SetUp() override
    {
        run.suite().session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        run.window().show();
    }

    // The events are run so that the page change has taken effect before the test calls page().
    void go(const QString &path)
    {
        run.suite().router().push(path);
        QApplication::processEvents();
    }

    // Asked afresh at each call: a pointer kept across go() may belong to the page just left.
    QWidget *page() { return run.window().pages().currentPage(); }

    // Stands in for the installed program: writes its arguments to `marker`, one a line,
    // in a single rename so that the test never reads half a file.
    QString fakeProgram()
    {
        const QString script = scratch.filePath(QStringLiteral("nimbeo-again"));
        QFile file(script);
        // An EXPECT and not an ASSERT, as ASSERT can be used only in functions returning void.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // The shell names the files after its own path, so $0.marker is the very file marker()
        // points to. printf repeats its format for each argument, which gives the one line per
        // argument.
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.marker\"\n");
        // Closing writes out the buffer, and Linux refuses to execute a file that is still open
        // for writing.
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return script;
    }
    QString marker() const { return scratch.filePath(QStringLiteral("nimbeo-again.marker")); }

    // Runs the event loop until the run ends it; 99 when it never does.
    static int runLoop()
    {
        // Without this a run that does not end would hang the whole test program. The code 99
        // tells a timeout from a proper end with 0.
        QTimer guard;
        guard.callOnTimeout([] { QCoreApplication::exit(99); });
        guard.start(10000);
        return QApplication::exec();
    }

    QTemporaryDir scratch;

    // Declared before the run that uses it, so it is destroyed after it and can take the saves
    // made while the run closes.
    frame::MemoryKeyValueStore storage;
    // The first entry is the program name; the other three are what a restart has to pass on.
    SuiteRun run{storage, {QStringLiteral("nimbeo"), QStringLiteral("--app=notes"), QStringLiteral("--data-dir"), QStringLiteral("/d")}};
};

} // namespace

TEST_F(SuiteRunTest, SignOutWritesPendingSavesAndLoadsEverythingAfreshAtLogin)
{
    const QString id = run.suite().library().createDoc().id;
    go(QStringLiteral("/writer/") + id);
    auto *title = page()->findChild<QLineEdit *>(QStringLiteral("writerTitle"));
    ASSERT_TRUE(title);
    // Typing leaves a title change that may still be waiting for its delayed save when the user
    // signs out.
    QTest::keyClicks(title, QStringLiteral("Rapport"));
    // Saved behind the running suite's back: only a fresh restore can see it.
    storage.set(QStringLiteral("vellum-theme"), R"({"state":{"isDark":true},"version":0})");
    // The running suite goes on with the theme it loaded, which makes the true value further down
    // proof of a new load.
    EXPECT_FALSE(run.suite().theme().isDark());

    // The spy listens to the run, which stays, and not to the suite, which is replaced.
    QSignalSpy reloaded(&run, &SuiteRun::reloaded);
    go(QStringLiteral("/settings"));
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("settings-sign-out")), Qt::LeftButton);
    ASSERT_TRUE(reloaded.wait(5000));

    EXPECT_EQ(run.suite().router().current().path, QStringLiteral("/login"));
    EXPECT_EQ(run.window().windowTitle(), frame::PageHost::defaultTitle()) << "the settings page is left";
    EXPECT_FALSE(run.suite().session().isAuthenticated());
    EXPECT_TRUE(run.suite().theme().isDark());
    // Needs the right order: the old suite writes its pending title first, and the new one reads
    // the storage after that.
    EXPECT_EQ(run.suite().library().getDoc(id)->title, QStringLiteral("Rapport"));
    EXPECT_TRUE(run.suite().launcher().updater) << "the shell's services come back with the new suite";
    EXPECT_TRUE(run.suite().launcher().createShortcut);
}

TEST_F(SuiteRunTest, ContactsMailActionOpensANewMailboxPageWithTheComposerAddressed)
{
    go(QStringLiteral("/dashboard"));
    // The launcher's entries are functions filled in by the shell; this is the one a contact's
    // mail action calls.
    run.suite().launcher().composeMail(QStringLiteral("marie@x.fr"));
    QApplication::processEvents();
    EXPECT_TRUE(run.suite().router().current().path.startsWith(QStringLiteral("/mail/")));
    // The cast gives null for any other page, including a placeholder shown at the same route.
    auto *mail = qobject_cast<mail::MailPage *>(page());
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->composer()->isVisible());
    EXPECT_EQ(mail->composer()->toField()->recipients(), QStringList{QStringLiteral("marie@x.fr")});
}

TEST_F(SuiteRunTest, TheTasksTileOpensTheTasksPage)
{
    go(QStringLiteral("/dashboard"));
    // Opens the application by its id, the way its tile does.
    run.suite().apps().open(QStringLiteral("tasks"));
    QApplication::processEvents();
    EXPECT_TRUE(run.suite().router().current().path.startsWith(QStringLiteral("/tasks/")));
    EXPECT_TRUE(qobject_cast<tasks::TasksPage *>(page())) << "the page, not the placeholder";
}

TEST_F(SuiteRunTest, TheDrawTileOpensTheLatestDrawingWhichTheDocumentsPageLists)
{
    go(QStringLiteral("/dashboard"));
    run.suite().apps().open(QStringLiteral("draw"));
    QApplication::processEvents();
    // Kept for two comparisons: with the route listed among the documents and with the route of
    // the second opening.
    const QString path = run.suite().router().current().path;
    ASSERT_TRUE(path.startsWith(QStringLiteral("/draw/")));
    EXPECT_TRUE(qobject_cast<draw::DrawPage *>(page())) << "the page, not the placeholder";
    EXPECT_EQ(run.window().windowTitle(), QStringLiteral("Draw — Nimbeo"));
    QStringList listed;
    // Goes through the sources registered with the suite, as a page listing all kinds of documents
    // would, and keeps the drawings.
    for (const frame::DocumentSource &source : run.suite().frame().documentSources)
        if (source.kind == QLatin1String("draw"))
            for (const frame::ListedDocument &item : source.list())
                listed.append(item.route);
    // Comparing whole lists also proves that opening the tile made exactly one drawing.
    EXPECT_EQ(listed, QStringList{path});
    go(QStringLiteral("/dashboard"));
    run.suite().apps().open(QStringLiteral("draw"));
    QApplication::processEvents();
    EXPECT_EQ(run.suite().router().current().path, path) << "the same drawing, not a new one";
}

TEST_F(SuiteRunTest, TheAnalyticsTileOpensTheDashboardsOverTheSuitesStores)
{
    go(QStringLiteral("/dashboard"));
    // Counted before the page opens, so the check below does not depend on how many documents a
    // new suite starts with.
    const int documents = int(run.suite().library().docs().size());
    run.suite().apps().open(QStringLiteral("analytics"));
    QApplication::processEvents();
    EXPECT_EQ(run.suite().router().current().path, QStringLiteral("/analytics"));
    ASSERT_TRUE(qobject_cast<analytics::AnalyticsPage *>(page())) << "the page, not the placeholder";
    EXPECT_EQ(run.window().windowTitle(), QStringLiteral("Analytique — Nimbeo"));
    // Made while the dashboards are already open: the figure has to follow the library without the
    // page being opened again.
    run.suite().library().createDoc(QStringLiteral("sheets"));
    QApplication::processEvents();
    auto *figure = page()->findChild<QLabel *>(QStringLiteral("stat_documents"));
    ASSERT_TRUE(figure);
    EXPECT_EQ(figure->text(), QString::number(documents + 1));
}

TEST_F(SuiteRunTest, TheVideoTileAndContactsCallOpenMeetingsAndGuestsReachTheJoinPage)
{
    go(QStringLiteral("/dashboard"));
    run.suite().apps().open(QStringLiteral("video"));
    QApplication::processEvents();
    EXPECT_EQ(run.suite().router().current().path, QStringLiteral("/video"));
    EXPECT_TRUE(qobject_cast<meetings::VideoPage *>(page())) << "the page, not the placeholder";

    // Leaves the video page first, so that finding it again below is the work of startMeeting().
    go(QStringLiteral("/contacts"));
    run.suite().launcher().startMeeting(QStringLiteral("Ada Lovelace — Appel"));
    QApplication::processEvents();
    EXPECT_EQ(run.suite().router().current().path, QStringLiteral("/video"));
    ASSERT_TRUE(qobject_cast<meetings::VideoPage *>(page()));
    // The meeting's title has to arrive on the waiting screen, and that screen has to be the one
    // showing.
    auto *roomName = page()->findChild<QLabel *>(QStringLiteral("prejoinRoomName"));
    ASSERT_TRUE(roomName);
    EXPECT_TRUE(roomName->isVisible());
    EXPECT_EQ(roomName->text(), QStringLiteral("Ada Lovelace — Appel"));

    // From here there is no session: someone invited to a meeting has no account to sign in with.
    run.suite().session().logout();
    for (const char *path : {"/join/abc-defg-hij", "/join"}) {
        go(QLatin1String(path));
        EXPECT_EQ(run.suite().router().current().path, QLatin1String(path)) << "not behind the sign-in";
        EXPECT_TRUE(qobject_cast<meetings::GuestJoinPage *>(page())) << path;
    }
    // The video page itself also opens without a session.
    go(QStringLiteral("/video"));
    EXPECT_TRUE(qobject_cast<meetings::VideoPage *>(page()));
}

TEST_F(SuiteRunTest, RestartAfterAnUpdateWritesPendingSavesThenStartsTheProgramAgain)
{
    // Replaces the program to be started, so the restart runs the script above and not another
    // copy of the test.
    run.setProgram(fakeProgram());
    const QString id = run.suite().library().createDoc().id;
    go(QStringLiteral("/writer/") + id);
    QTest::keyClicks(page()->findChild<QLineEdit *>(QStringLiteral("writerTitle")), QStringLiteral("Avant"));

    // What the update notice calls once the new program is in place.
    QTimer::singleShot(0, [this] { run.suite().launcher().restart(); });
    // A 0 means that the restart ended the event loop by itself, well before the 10 s guard.
    EXPECT_EQ(runLoop(), 0);

    // The new program runs on its own and may still be starting when the loop has ended, so its
    // file is waited for.
    ASSERT_TRUE(QTest::qWaitFor([this] { return QFile::exists(marker()); }, 5000));
    QFile started(marker());
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll(), QByteArray("--app=notes\n--data-dir\n/d\n")) << "the same arguments, without the program name";
    // Restored from the storage alone: the typed title was written before the program was started
    // again.
    frame::DocumentLibrary saved(&storage);
    saved.restore();
    EXPECT_EQ(saved.getDoc(id)->title, QStringLiteral("Avant"));
}

TEST_F(SuiteRunTest, QtOwnTextsFollowTheInterfaceLanguage)
{
    // A dialog's standard button and a text field's context menu.
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    // The contexts are those of Qt's own classes, so these texts come from Qt's translations and
    // not from the suite's.
    const auto undo = [] { return QCoreApplication::translate("QLineEdit", "&Undo"); };
    EXPECT_EQ(cancel(), QStringLiteral("Annuler"));
    EXPECT_EQ(undo(), QStringLiteral("&Annuler"));
    run.suite().language().setLang(QStringLiteral("en"));
    // The English text is the source text itself, which translate() returns when no installed
    // translation has it. The French one must therefore have been taken out.
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(undo(), QStringLiteral("&Undo"));
    // Going back shows that the translation can be installed again after its removal.
    run.suite().language().setLang(QStringLiteral("fr"));
    EXPECT_EQ(cancel(), QStringLiteral("Annuler"));
}

TEST_F(SuiteRunTest, RestartThatCannotStartTheProgramKeepsTheRunGoing)
{
    // No such file exists, so starting it has to fail.
    run.setProgram(scratch.filePath(QStringLiteral("missing-program")));
    go(QStringLiteral("/settings"));
    QSignalSpy reloaded(&run, &SuiteRun::reloaded);
    run.restart();
    // An exit would end this wait too.
    ASSERT_TRUE(reloaded.wait(5000));
    // The pending saves and the reload have happened, but the user is back on the page the restart
    // was asked from.
    EXPECT_EQ(run.suite().router().current().path, QStringLiteral("/settings"));
    // The restart can be tried again, as the action is present after the reload.
    EXPECT_TRUE(run.suite().launcher().restart);
}

TEST(QuitSignals, TermAndIntWriteWhatWasTypedJustBeforeThenEndTheRun)
{
    // Both signals go through the same steps, with a new storage and run each, so nothing saved
    // for the first can pass for the second.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        frame::MemoryKeyValueStore storage;
        // Held by pointer so that it can be destroyed in the middle of the test, before the
        // storage is examined.
        auto run = std::make_unique<SuiteRun>(storage, QStringList{QStringLiteral("nimbeo")});
        // As main() wires it.
        QuitSignals quitSignals;
        // The exit code is 0: being told to stop is a normal end, unlike the guard's 99.
        QObject::connect(&quitSignals, &QuitSignals::received, [] { QCoreApplication::exit(0); });
        run->suite().session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        run->window().show();
        const QString id = run->suite().library().createDoc().id;
        run->suite().router().push(QStringLiteral("/writer/") + id);
        QApplication::processEvents();
        auto *title = run->window().pages().currentPage()->findChild<QLineEdit *>(QStringLiteral("writerTitle"));
        ASSERT_TRUE(title);
        QTest::keyClicks(title, QStringLiteral("Compte rendu"));
        // Well inside the title's pause before its save.
        QTimer::singleShot(300, [signal] { ::kill(::getpid(), signal); });
        QTimer guard;
        guard.callOnTimeout([] { QCoreApplication::exit(99); });
        guard.start(10000);
        ASSERT_EQ(QApplication::exec(), 0);
        // Ends the run as leaving the program would. The typed title must be in the storage once
        // this returns, whether written here or on the way out of the loop.
        run.reset();

        frame::DocumentLibrary saved(&storage);
        saved.restore();
        EXPECT_EQ(saved.getDoc(id)->title, QStringLiteral("Compte rendu"));
    }
}

TEST(StorageAlerts, ARefusedWriteIsToldOnceAndTheBarStaysUntilWritesAreTakenAgain)
{
    TempStorage dir;
    frame::WatchedStorage storage(dir.store());
    SuiteRun run(storage, {QStringLiteral("nimbeo")});
    // Only the folder is filled in, which stands for an opening without trouble, so showOpening()
    // has nothing to say.
    frame::OpenedStorage opened;
    opened.folder = dir.path();
    StorageAlerts alerts(run, storage, opened);
    run.window().show();
    alerts.showOpening();
    EXPECT_TRUE(run.window().notice().isEmpty()) << "nothing to tell";
    // Looks for the alert boxes by object name under the window, anew at each call, so it gives
    // the current number.
    const auto alertsShown = [&run] { return run.window().findChildren<QMessageBox *>(QStringLiteral("storageAlert")); };
    EXPECT_TRUE(alertsShown().isEmpty());

    StorageFile file(dir.path());
    file.refuseWrites("%");
    // The error reaches the caller, yet the document remains in the library's memory. Two are made
    // this way, and the final count relies on both.
    EXPECT_THROW(run.suite().library().createDoc(), frame::StorageError);
    EXPECT_THROW(run.suite().library().createDoc(), frame::StorageError);
    ASSERT_EQ(alertsShown().size(), 1) << "told once, not at every refused write";
    EXPECT_TRUE(alertsShown().first()->text().startsWith(QStringLiteral("Vos dernières modifications n'ont pas pu être enregistrées")));
    EXPECT_EQ(run.window().notice(), QStringLiteral("Vos modifications ne sont pas enregistrées : le stockage les refuse."));
    // Saving the language is refused as well, but the interface changes all the same, and the bar
    // already on screen is put into the new language.
    EXPECT_THROW(run.suite().language().setLang(QStringLiteral("en")), frame::StorageError);
    EXPECT_EQ(run.window().notice(), QStringLiteral("Your changes are not being saved: the storage refuses them."));

    file.allowWrites();
    // One accepted write is enough to take the bar away. The library is saved as a whole, so the
    // two earlier documents go in with this one.
    run.suite().library().createDoc();
    EXPECT_TRUE(run.window().notice().isEmpty()) << "saved again";
    // A second store on the same folder reads what is really in the file: two refused documents
    // and the accepted one make 3.
    frame::SqliteKeyValueStore second(dir.path());
    frame::DocumentLibrary saved(&second);
    saved.restore();
    EXPECT_EQ(saved.docs().size(), 3) << "what was refused stayed on screen and went in with the next save";
}

TEST(DesktopShell, ExitEndsTheRunWithItsCode)
{
    // Queued so that it runs inside the event loop, since an exit requested before exec() would
    // have no effect.
    QTimer::singleShot(0, [] { DesktopShell::exit(7); });
    QTimer guard;
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(5000);
    // The 7 must come through unchanged; 99 would mean that the guard had to end the loop.
    EXPECT_EQ(QApplication::exec(), 7);
}
