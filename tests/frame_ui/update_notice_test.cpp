/*
 * Runs the launcher's update card against a test server, from the offer through download and
 * installation to the restart request. The fixture hands the launcher an updater configured for
 * that server and a restart hook that merely counts. Tests call openLauncher() first, which finds
 * the page's update cycle, then offer(), which waits for an update, and then click the card's
 * buttons. Outcomes are read from the cycle's status, the card's texts and the program the server
 * helper reports as installed.
 */
#include "updater/update_server.h"

#include "suite_fixture.h"
#include "suite/frame/ui/pages/launcher/launcher_desktop.h"
#include "suite/frame/ui/pages/launcher/launcher_page.h"
#include "suite/frame/ui/pages/launcher/update_notice.h"
#include "suite/updater/update_cycle.h"
#include "support/ui_test.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace {

using Status = updater::UpdateCycle::Status;

class UpdateNoticeTest : public SuiteFixture
{
protected:
    void SetUp() override
    {
        SuiteFixture::SetUp();
        // Both hooks are in place before openLauncher(), since a launcher opened without an
        // updater has no update cycle and no card.
        suite.launcher().updater = &updater;
        suite.launcher().restart = [this] { ++restarts; };
    }

    // Fills launcher and cycle, which the other helpers and tests use unchecked. They refer to the
    // page open now and must not be used after leaving it.
    void openLauncher()
    {
        go(QStringLiteral("/dashboard"));
        launcher = qobject_cast<frame::LauncherPage *>(window.pages().currentPage());
        ASSERT_TRUE(launcher);
        cycle = launcher->desktop().updates();
        ASSERT_TRUE(cycle);
    }

    void offer()
    {
        // The answer comes through the event loop, so the status is awaited for up to 10 seconds.
        cycle->check();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cycle->status() == Status::Available; }, 10000));
    }

    frame::UpdateNotice *notice() { return find<frame::UpdateNotice>(QStringLiteral("updateNotice")); }

    QString text(const QString &name)
    {
        // A rebuilt card's old parts linger until deleted: the newest counts.
        const QList<QLabel *> labels = notice()->findChildren<QLabel *>(name);
        return labels.isEmpty() ? QStringLiteral("<none>") : labels.last()->text();
    }

    void click(const QString &name)
    {
        const QList<QAbstractButton *> buttons = notice()->findChildren<QAbstractButton *>(name);
        // The trailing void() gives the whole expression the type void, so the failure can be
        // recorded and the function left in one statement.
        if (buttons.isEmpty())
            return ADD_FAILURE() << "no button " << qPrintable(name), void();
        QTest::mouseClick(buttons.last(), Qt::LeftButton);
    }

    UpdateServer service;
    frame::NetworkPolicy network;
    // Declared after network and service because its constructor uses both.
    updater::Updater updater{network, service.config()};
    int restarts = 0;
    frame::LauncherPage *launcher = nullptr;
    updater::UpdateCycle *cycle = nullptr;
};

} // namespace

TEST_F(UpdateNoticeTest, OfferInstallAndRestart)
{
    openLauncher();
    EXPECT_FALSE(notice()->isVisible());
    offer();
    ASSERT_TRUE(notice()->isVisible());
    EXPECT_EQ(notice()->width(), 320);
    // QRect::right() is left + width - 1, hence the extra 1. With a launcher 1000 wide and a
    // margin of 20, the card's last column is 979; the bottom edge is worked out the same way with
    // 64.
    EXPECT_EQ(notice()->geometry().right(), launcher->width() - 20 - 1);
    EXPECT_EQ(notice()->geometry().bottom(), launcher->height() - 64 - 1);
    EXPECT_EQ(text(QStringLiteral("updateTitle")), QStringLiteral("Mise à jour disponible"));
    EXPECT_EQ(text(QStringLiteral("updateVersion")), QStringLiteral("v1.1.0"));
    EXPECT_EQ(text(QStringLiteral("updateNotes")), QStringLiteral("Nouveautés de la 1.1.0"));
    EXPECT_EQ(text(QStringLiteral("updateRestartNote")), QStringLiteral("L'app redémarrera automatiquement."));

    click(QStringLiteral("updateInstall"));
    // Stops on an error too, so a failed installation is reported with its message at once and not
    // after 20 seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return restarts > 0 || cycle->status() == Status::Error; }, 20000));
    EXPECT_EQ(restarts, 1) << qPrintable(cycle->error());
    // The hook restarts nothing, so the card remains at its last step and can still be read.
    EXPECT_EQ(text(QStringLiteral("updateProgressText")), QStringLiteral("Installation…"));
    EXPECT_EQ(service.program(), UpdateServer::newProgram());
}

TEST_F(UpdateNoticeTest, ABadPackageShowsTheFailureAndChangesNothing)
{
    // Changes one byte of what the server delivers, before the download starts, so the signature
    // no longer fits the content.
    service.served[5] = '#';
    openLauncher();
    offer();
    click(QStringLiteral("updateInstall"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cycle->status() == Status::Error; }, 20000));
    EXPECT_EQ(text(QStringLiteral("updateTitle")), QStringLiteral("Mise à jour échouée"));
    EXPECT_EQ(text(QStringLiteral("updateError")), QStringLiteral("Signature invalide"));
    EXPECT_EQ(service.program(), UpdateServer::installedProgram());
    EXPECT_EQ(restarts, 0);
    // Dismissing the failure hides the card and returns the cycle to Idle.
    click(QStringLiteral("updateDismiss"));
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_EQ(cycle->status(), Status::Idle);
}

TEST_F(UpdateNoticeTest, UnknownLengthShowsZeroPercentUntilTheDownloadEnds)
{
    // A chunked answer announces no total size, so no percentage can be worked out and the card
    // stays at 0%.
    service.chunked = true;
    openLauncher();
    offer();
    QStringList shown;
    // Connected after the card, so it reads what the card has just drawn.
    QObject::connect(cycle, &updater::UpdateCycle::changed, [&] {
        // Several changes may draw the same text; storing it only when it differs from the last
        // leaves the sequence of distinct steps.
        const QString now = text(QStringLiteral("updateProgressText"));
        if (shown.isEmpty() || shown.last() != now)
            shown << now;
    });
    click(QStringLiteral("updateInstall"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return restarts > 0 || cycle->status() == Status::Error; }, 20000));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Téléchargement… 0%"), QStringLiteral("Installation…")}));
}

TEST_F(UpdateNoticeTest, LaterDismissesAndLeavingStopsTheSchedule)
{
    openLauncher();
    auto *first = launcher->findChild<QTimer *>(QStringLiteral("firstUpdateCheck"));
    auto *every = launcher->findChild<QTimer *>(QStringLiteral("updateCheckEvery"));
    ASSERT_TRUE(first && every);
    // Read before any waiting, while the first check is still pending. The intervals are in
    // milliseconds: 5 seconds for the first check, then 4 × 60 × 60 × 1000 = 14400000, four hours,
    // for the repeated one.
    EXPECT_TRUE(first->isActive() && first->isSingleShot());
    EXPECT_EQ(first->interval(), 5000);
    EXPECT_TRUE(every->isActive());
    EXPECT_EQ(every->interval(), 14400000);

    offer();
    click(QStringLiteral("updateLater"));
    EXPECT_FALSE(notice()->isVisible());
    EXPECT_FALSE(cycle->update());

    // Taken while the timers are alive; they turn null when the page's timers are destroyed, which
    // shows that no check can follow.
    QPointer<QTimer> firstAlive(first), everyAlive(every);
    go(QStringLiteral("/documents"));
    drainEvents();
    EXPECT_FALSE(firstAlive);
    EXPECT_FALSE(everyAlive);
}

// Uses the base fixture, which sets neither updater nor shortcut hook, so the launcher must leave
// out the card, its timers and the buttons.
TEST_F(SuiteFixture, OutsideTheShellThereIsNoUpdateNoticeNorShortcutButton)
{
    go(QStringLiteral("/dashboard"));
    auto *launcher = qobject_cast<frame::LauncherPage *>(window.pages().currentPage());
    ASSERT_TRUE(launcher);
    EXPECT_FALSE(launcher->desktop().updates());
    EXPECT_FALSE(launcher->findChild<frame::UpdateNotice *>());
    EXPECT_FALSE(launcher->findChild<QTimer *>(QStringLiteral("firstUpdateCheck")));
    EXPECT_TRUE(launcher->findChildren<QToolButton *>(QStringLiteral("shortcut")).isEmpty());
}
