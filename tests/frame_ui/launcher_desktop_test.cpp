/*
 * Checks two launcher features: the release news dialog that appears after a delay, and the tile
 * button that makes a desktop shortcut. The news tests preset or read the last seen version in the
 * fixture's store, open the launcher, cut the delay short and then click through the dialog.
 * Closing the dialog writes the newest version back under a key that ends in the user's id, and
 * this value decides what the next opening shows. The shortcut tests replace the launcher's
 * createShortcut hook, so entries land in a temporary folder and can be read back as text.
 */
#include "suite_fixture.h"

#include "shell/desktop_shell.h"
#include "suite/frame/ui/pages/launcher/app_tile.h"
#include "suite/frame/ui/pages/launcher/release_news.h"
#include "suite/frame/ui/pages/launcher/release_news_dialog.h"
#include "support/ui_test.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {

// Works on whatever page is current, so a test has to navigate to the launcher before it asks for
// the timer or the dialog.
class ReleaseNewsTest : public SuiteFixture
{
protected:
    QString userId() { return suite.session().user()->id; }
    // Reads the store directly, without going through the dialog's code. nullopt means that no
    // news was closed yet for this user.
    std::optional<QByteArray> seen() { return storage.get(QStringLiteral("nimbeo_changelog_seen_") + userId()); }

    // Looks the timer up anew on the current page, as a pointer kept from an earlier visit may
    // belong to a destroyed launcher. Null on a page without that timer.
    QTimer *newsTimer() { return window.pages().currentPage()->findChild<QTimer *>(QStringLiteral("releaseNewsTimer")); }

    // Ends the launcher's delay before the news now instead of waiting it out.
    void endNewsDelay()
    {
        // The timer has to exist even when there is no news to show. A failed ASSERT leaves only
        // this helper, and the calling test goes on.
        QTimer *timer = newsTimer();
        ASSERT_TRUE(timer);
        // Restarting with 0 ms lets the timer fire on the next pass of the event loop. One that
        // has already fired is left alone, since starting it again would run its action twice.
        if (timer->isActive())
            timer->start(0);
        // The wait runs the event loop, without which the timeout would not be delivered. It ends
        // when the timer has become inactive.
        EXPECT_TRUE(QTest::qWaitFor([timer] { return !timer->isActive(); }));
    }

    // The launcher, then the dialog once its delay is over.
    frame::ReleaseNewsDialog *openNews()
    {
        go(QStringLiteral("/dashboard"));
        endNewsDelay();
        // May be null. The EXPECT below records that but still returns, so callers stop with their
        // own ASSERT_TRUE(dialog).
        frame::ReleaseNewsDialog *dialog = window.pages().currentPage()->findChild<frame::ReleaseNewsDialog *>();
        EXPECT_TRUE(dialog && dialog->isVisible());
        return dialog;
    }

    template <class T = QWidget>
    T *in(QWidget *dialog, const QString &name)
    {
        // A missing widget is reported by name and returned as null. ASSERT cannot be used here,
        // as it needs a function that returns void.
        T *found = dialog->findChild<T *>(name);
        EXPECT_TRUE(found) << qPrintable(name);
        return found;
    }
};

} // namespace

// The numbers are positions in the release table, newest first. A known version shows what is
// newer than it: 0.9.0 is at position 2, so 0 and 1 are shown; 0.6.0 is at position 4, so 0 to 3.
// The newest version, or one absent from the table such as 0.7.0, gives position 0 alone, and no
// stored version gives the two newest.
TEST(ReleaseNews, SelectionRule)
{
    struct Case { std::optional<QString> lastSeen; QList<int> shown; };
    const Case cases[] = {
        {std::nullopt, {0, 1}},
        {QStringLiteral("1.1.0"), {0}},
        {QStringLiteral("0.7.0"), {0}},
        {QStringLiteral("1.0.0"), {0}},
        {QStringLiteral("0.9.0"), {0, 1}},
        {QStringLiteral("0.6.0"), {0, 1, 2, 3}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frame::releases::shownFor(c.lastSeen), c.shown) << qPrintable(c.lastSeen.value_or(QStringLiteral("none")));
    // Pins the table's order and content, because the positions expected above mean nothing
    // without them. A release added to the table changes both lists.
    QStringList versions;
    for (const frame::Release &release : frame::releases::table())
        versions << release.version;
    EXPECT_EQ(versions, (QStringList{QStringLiteral("1.1.0"), QStringLiteral("1.0.0"), QStringLiteral("0.9.0"),
                                     QStringLiteral("0.8.0"), QStringLiteral("0.6.0")}));
}

// With nothing stored, the dialog presents 1.1.0 and folds 1.0.0 behind the toggle, hence "1
// version précédente".
TEST_F(ReleaseNewsTest, FirstTimeShowsTheTwoNewestAndClosingIsRemembered)
{
    frame::ReleaseNewsDialog *dialog = openNews();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("newsTitle"))->text(), QStringLiteral("Quoi de neuf dans Nimbeo ?"));
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("newsVersion"))->text(), QStringLiteral("v1.1.0"));
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("newsDate"))->text(), QStringLiteral("1 juin 2026"));
    auto *toggle = in<QPushButton>(dialog, QStringLiteral("newsToggle"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Voir aussi 1 version précédente"));
    EXPECT_FALSE(in(dialog, QStringLiteral("newsOlder"))->isVisible());
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(toggle->text(), QStringLiteral("Réduire"));
    EXPECT_TRUE(in(dialog, QStringLiteral("release-1.0.0"))->isVisible());
    // Unfolding the older release must not count as having seen the news; the version is stored on
    // closing.
    EXPECT_FALSE(seen());

    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("newsGotIt")), Qt::LeftButton);
    EXPECT_EQ(seen(), QByteArray("1.1.0"));

    // Leaves and comes back to open the launcher a second time. The delay still has to be ended
    // before the check, or the dialog would be missing merely because it was too early.
    go(QStringLiteral("/documents"));
    go(QStringLiteral("/dashboard"));
    endNewsDelay();
    EXPECT_FALSE(window.pages().currentPage()->findChild<frame::ReleaseNewsDialog *>());
}

TEST_F(ReleaseNewsTest, InEnglishEveryTextOfTheDialogIsEnglish)
{
    // The language is set before the launcher opens, so the dialog is built in English from the
    // start.
    suite.language().setLang(QStringLiteral("en"));
    frame::ReleaseNewsDialog *dialog = openNews();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("newsTitle"))->text(), QStringLiteral("What's new in Nimbeo?"));
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("newsDate"))->text(), QStringLiteral("1 June 2026"));
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("newsSummary"))->text(),
              QStringLiteral("Signed updates, desktop shortcuts and release news with every version."));
    auto *toggle = in<QPushButton>(dialog, QStringLiteral("newsToggle"));
    EXPECT_EQ(toggle->text(), QStringLiteral("Show 1 earlier release"));
    QTest::mouseClick(toggle, Qt::LeftButton);
    // Gathers the text of all labels in the older release's block, so the checks do not depend on
    // their order or object names.
    QStringList older;
    for (const QLabel *label : in(dialog, QStringLiteral("release-1.0.0"))->findChildren<QLabel *>())
        older << label->text();
    EXPECT_TRUE(older.contains(QStringLiteral("Sixteen apps brought together in one launcher"))) << qPrintable(older.join(u'|'));
    EXPECT_TRUE(older.contains(QStringLiteral("10 May 2026")));
    EXPECT_TRUE(older.contains(QStringLiteral("Improved")));
}

// Guards the translations when a release is added: both languages need a summary and the same
// number of changes, and each text must differ between them, which catches a text left
// untranslated.
TEST_F(ReleaseNewsTest, EveryReleaseHasItsTextsInBothLanguages)
{
    for (const frame::Release &release : frame::releases::table()) {
        // The same translator object serves both passes and follows the current language, so the
        // French texts have to be read before the switch.
        suite.language().setLang(QStringLiteral("fr"));
        const QString frenchSummary = frame::releases::summary(suite.frame().tr, release);
        const QList<frame::ReleaseChange> french = frame::releases::changes(suite.frame().tr, release);
        suite.language().setLang(QStringLiteral("en"));
        const QString englishSummary = frame::releases::summary(suite.frame().tr, release);
        const QList<frame::ReleaseChange> english = frame::releases::changes(suite.frame().tr, release);
        SCOPED_TRACE(qPrintable(release.version));
        EXPECT_FALSE(frenchSummary.isEmpty());
        EXPECT_NE(englishSummary, frenchSummary);
        // The raw list is read in English here and must match the table's change kinds one to one.
        // The next ASSERT keeps french.at(i) within range in the loop.
        EXPECT_EQ(suite.frame().tr.list(u"releases", release.version).size(), release.changeKinds.size());
        ASSERT_EQ(english.size(), french.size());
        for (qsizetype i = 0; i < english.size(); ++i) {
            EXPECT_FALSE(french.at(i).text.isEmpty());
            EXPECT_NE(english.at(i).text, french.at(i).text);
        }
    }
}

TEST_F(ReleaseNewsTest, LastSeenDecidesWhatIsShown)
{
    // 0.9.0 is the third release in the table, so 1.1.0 is presented, 1.0.0 goes behind the toggle
    // and 0.9.0 itself is left out.
    storage.set(QStringLiteral("nimbeo_changelog_seen_") + userId(), "0.9.0");
    frame::ReleaseNewsDialog *dialog = openNews();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(in<QLabel>(dialog, QStringLiteral("newsVersion"))->text(), QStringLiteral("v1.1.0"));
    QTest::mouseClick(in<QPushButton>(dialog, QStringLiteral("newsToggle")), Qt::LeftButton);
    EXPECT_TRUE(in(dialog, QStringLiteral("release-1.0.0"))->isVisible());
    EXPECT_FALSE(dialog->findChild<QWidget *>(QStringLiteral("release-0.9.0")));
    // The backdrop closes it too.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(seen(), QByteArray("1.1.0"));

    // Overwrites the 1.1.0 that closing has just stored. 0.0.1 is not in the table, so a single
    // release is shown and no toggle exists.
    storage.set(QStringLiteral("nimbeo_changelog_seen_") + userId(), "0.0.1");
    go(QStringLiteral("/documents"));
    dialog = openNews();
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(dialog->findChild<QPushButton *>(QStringLiteral("newsToggle"))) << "an unknown version shows the newest only";
    QTest::mouseClick(in<QToolButton>(dialog, QStringLiteral("newsClose")), Qt::LeftButton);
    EXPECT_EQ(seen(), QByteArray("1.1.0"));
}

TEST_F(ReleaseNewsTest, LeavingBeforeTheDelayShowsNothing)
{
    go(QStringLiteral("/dashboard"));
    // QPointer turns null when the timer is destroyed, so it can still be tested after the page is
    // gone, where a raw pointer would dangle.
    const QPointer<QTimer> timer = newsTimer();
    ASSERT_TRUE(timer && timer->isActive());
    go(QStringLiteral("/documents"));
    drainEvents();
    EXPECT_FALSE(timer) << "the delay ends with the launcher: nothing can show later";
    EXPECT_FALSE(window.pages().currentPage()->findChild<frame::ReleaseNewsDialog *>());
    EXPECT_FALSE(seen());
}

namespace {

// Each test gets its own temporary folder, removed with the fixture, so no entry reaches the real
// desktop.
class ShortcutTest : public SuiteFixture
{
protected:
    void SetUp() override
    {
        SuiteFixture::SetUp();
        // Set before a test opens the launcher, as a launcher opened without this hook has no
        // shortcut buttons. The real DesktopShell code runs, but with both of its paths inside the
        // temporary folder; its result is repacked into the reply type the frame expects.
        suite.launcher().createShortcut = [this](const QString &appId, const QString &appLabel) {
            labels << appLabel;
            const ShortcutResult result = DesktopShell::createShortcut(appId, appLabel, folder.filePath(QStringLiteral("data")), folder.path());
            return frame::ShortcutReply{result.ok, result.error};
        };
    }

    QToolButton *shortcutOf(const QString &app)
    {
        return find(QStringLiteral("tile-") + app)->findChild<QToolButton *>(QStringLiteral("shortcut"));
    }

    // Sends the enter or leave event straight to the tile, so the result does not depend on where
    // the real pointer is. sendEvent() delivers at once, and visibility can be checked on the next
    // line.
    void hover(QWidget *tile, bool in)
    {
        QEvent leave(QEvent::Leave);
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QApplication::sendEvent(tile, in ? static_cast<QEvent *>(&enter) : &leave);
    }

    // Gives an empty string when the entry was not written, so the content checks fail instead of
    // the read.
    QString entry(const QString &app)
    {
        QFile file(folder.filePath(QStringLiteral("nimbeo-%1.desktop").arg(app)));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QTemporaryDir folder;
    QStringList labels;
};

} // namespace

TEST_F(ShortcutTest, TheButtonMakesADesktopEntryAndTurnsGreen)
{
    go(QStringLiteral("/dashboard"));
    QWidget *tile = find(QStringLiteral("tile-tasks"));
    QToolButton *button = shortcutOf(QStringLiteral("tasks"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isVisible());
    hover(tile, true);
    EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(button->toolTip(), QStringLiteral("Créer un raccourci bureau"));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(path(), QStringLiteral("/dashboard")) << "the application is not opened";
    EXPECT_EQ(labels, QStringList{QStringLiteral("Nimbeo Tâches")});
    const QString text = entry(QStringLiteral("tasks"));
    EXPECT_TRUE(text.contains(QStringLiteral("Name=Nimbeo Tâches\n"))) << qPrintable(text);
    // The leading space and the line end pin the argument as a whole and as the last on its line:
    // "--app=tasks2" would not match.
    EXPECT_TRUE(text.contains(QStringLiteral(" --app=tasks\n"))) << qPrintable(text);
    EXPECT_TRUE(qobject_cast<frame::AppTile *>(tile)->shortcutMade());
    hover(tile, false);
    EXPECT_TRUE(button->isVisible()) << "a made shortcut stays shown";

    // Switches while the launcher is open. The next shortcut must take its label and tooltip from
    // the new language, without a new visit.
    suite.language().setLang(QStringLiteral("en"));
    hover(find(QStringLiteral("tile-notes")), true);
    QTest::mouseClick(shortcutOf(QStringLiteral("notes")), Qt::LeftButton);
    EXPECT_EQ(labels.last(), QStringLiteral("Nimbeo Notes"));
    EXPECT_EQ(shortcutOf(QStringLiteral("notes"))->toolTip(), QStringLiteral("Create a desktop shortcut"));
}

TEST_F(ShortcutTest, AFailureChangesNothingOnScreen)
{
    // Replaces the hook from SetUp() before the launcher opens, so the click gets a refusal and no
    // file is written.
    suite.launcher().createShortcut = [](const QString &, const QString &) { return frame::ShortcutReply{false, QStringLiteral("Non supporté sur cet OS")}; };
    go(QStringLiteral("/dashboard"));
    QWidget *tile = find(QStringLiteral("tile-tasks"));
    hover(tile, true);
    QTest::mouseClick(shortcutOf(QStringLiteral("tasks")), Qt::LeftButton);
    EXPECT_FALSE(qobject_cast<frame::AppTile *>(tile)->shortcutMade());
    // The button goes away with the pointer again, unlike after a success, where it stays.
    hover(tile, false);
    EXPECT_FALSE(shortcutOf(QStringLiteral("tasks"))->isVisible());
    EXPECT_EQ(path(), QStringLiteral("/dashboard"));
}
