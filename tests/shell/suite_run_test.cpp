#include "shell/desktop_shell.h"
#include "shell/main_window.h"
#include "shell/nimbeo_application.h"
#include "shell/suite.h"
#include "suite/frame/ui/routing/page_host.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class SuiteRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        run.suite().session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        run.window().show();
    }

    void go(const QString &path)
    {
        run.suite().router().push(path);
        QApplication::processEvents();
    }

    QWidget *page() { return run.window().pages().currentPage(); }

    MemoryKeyValueStore storage;
    SuiteRun run{storage, {QStringLiteral("nimbeo"), QStringLiteral("--app=notes"), QStringLiteral("--data-dir"), QStringLiteral("/d")}};
};

} // namespace

TEST_F(SuiteRunTest, SignOutWritesPendingSavesAndLoadsEverythingAfreshAtLogin)
{
    const QString id = run.suite().library().createDoc().id;
    go(QStringLiteral("/writer/") + id);
    auto *title = page()->findChild<QLineEdit *>(QStringLiteral("writerTitle"));
    ASSERT_TRUE(title);
    QTest::keyClicks(title, QStringLiteral("Rapport"));
    // Saved behind the running suite's back: only a fresh restore can see it.
    storage.set(QStringLiteral("vellum-theme"), R"({"state":{"isDark":true},"version":0})");
    EXPECT_FALSE(run.suite().theme().isDark());

    QSignalSpy reloaded(&run, &SuiteRun::reloaded);
    go(QStringLiteral("/settings"));
    QTest::mouseClick(page()->findChild<QPushButton *>(QStringLiteral("settings-sign-out")), Qt::LeftButton);
    ASSERT_TRUE(reloaded.wait(5000));

    EXPECT_EQ(run.suite().router().current().path, QStringLiteral("/login"));
    EXPECT_FALSE(run.suite().session().isAuthenticated());
    EXPECT_TRUE(run.suite().theme().isDark());
    EXPECT_EQ(run.suite().library().getDoc(id)->title, QStringLiteral("Rapport"));
    EXPECT_TRUE(run.suite().launcher().updater) << "the shell's services come back with the new suite";
    EXPECT_TRUE(run.suite().launcher().createShortcut);
}

TEST(DesktopShell, ExitEndsTheRunWithItsCode)
{
    QTimer::singleShot(0, [] { DesktopShell::exit(7); });
    QTimer guard;
    guard.callOnTimeout([] { QCoreApplication::exit(99); });
    guard.start(5000);
    EXPECT_EQ(QApplication::exec(), 7);
}
