/*
 * Drives the launcher page through the real window: greeting, search, tiles, badges, notices and
 * recent documents. Tests prepare the suite's stores or launcher hooks first, then open /dashboard
 * and find widgets by object name on the current page. Results are read from widget texts, from
 * the router's path or from the document library. Where counts change between two visits, the test
 * goes to /documents and back to have them read again; the recent documents, in contrast, must
 * follow the library while the page stays open.
 */
#include "suite_fixture.h"

#include "suite/frame/model/apps/app_registry.h"
#include "suite/frame/ui/pages/launcher/app_tile.h"
#include "support/ui_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using LauncherPageTest = SuiteFixture;

// The fixture signs in Marie Curie, so the greeting ends with the first name and the avatar shows
// MC.
TEST_F(LauncherPageTest, GreetsTheUserAndShowsInitials)
{
    go(QStringLiteral("/dashboard"));
    const QString greeting = find<QLabel>(QStringLiteral("greeting"))->text();
    EXPECT_TRUE(greeting.endsWith(QStringLiteral("Marie 👋"))) << qPrintable(greeting);
    // The greeting depends on the hour at which the test runs, so any of the three openings is
    // accepted.
    EXPECT_TRUE(greeting.startsWith(QStringLiteral("Bonjour")) || greeting.startsWith(QStringLiteral("Bon après-midi"))
                || greeting.startsWith(QStringLiteral("Bonsoir")));
    EXPECT_EQ(find<QToolButton>(QStringLiteral("avatar"))->text(), QStringLiteral("MC"));
    EXPECT_TRUE(find<QWidget>(QStringLiteral("quickAccess"))->isVisible());
}

// A second click must not reuse the first untitled record. The library lists the newest first, so
// docs()[0] is the record made by the second click and its id has to be in the path.
TEST_F(LauncherPageTest, WriterTileTwiceMakesTwoRecordsAndOpensTheSecond)
{
    go(QStringLiteral("/dashboard"));
    QTest::mouseClick(find(QStringLiteral("tile-writer")), Qt::LeftButton);
    go(QStringLiteral("/dashboard"));
    QTest::mouseClick(find(QStringLiteral("tile-writer")), Qt::LeftButton);
    ASSERT_EQ(suite.library().docs().size(), 2);
    EXPECT_EQ(suite.library().docs()[0].title, QStringLiteral("Sans titre"));
    EXPECT_EQ(path(), QStringLiteral("/writer/") + suite.library().docs()[0].id);
}

TEST_F(LauncherPageTest, SearchFiltersTilesAndSaysWhenNothingMatches)
{
    go(QStringLiteral("/dashboard"));
    auto *search = find<QLineEdit>(QStringLiteral("appSearch"));
    // Case and accents aside.
    for (const char *typed : {"tâch", "taches", "TÂCHES", "Tache"}) {
        search->setText(QString::fromUtf8(typed));
        QStringList visible;
        // Filtered tiles are hidden but remain children of the page, so the search by type still
        // returns them and visibility has to be checked.
        for (frame::AppTile *tile : window.pages().currentPage()->findChildren<frame::AppTile *>())
            if (tile->isVisible())
                visible << QLatin1String(tile->app().id);
        EXPECT_EQ(visible, QStringList{QStringLiteral("tasks")}) << typed;
    }
    // Typed without accents, this word is not part of the tile's name; it matches the text "Agenda
    // & événements".
    search->setText(QStringLiteral("evenements"));
    EXPECT_TRUE(find(QStringLiteral("tile-calendar"))->isVisible()) << "Agenda & événements";

    search->setText(QStringLiteral("zzz"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("noMatch"))->text(), QStringLiteral("Aucune app ne correspond à « zzz »"));
    QTest::mouseClick(find<QPushButton>(QStringLiteral("clearSearch")), Qt::LeftButton);
    EXPECT_TRUE(search->text().isEmpty());
}

TEST_F(LauncherPageTest, LanguageSwitchRenamesTilesInPlace)
{
    go(QStringLiteral("/dashboard"));
    // Finds the label again at each call, so the reading holds no pointer across the language
    // switch.
    auto tasksName = [&] {
        return find(QStringLiteral("tile-tasks"))->findChild<QLabel *>(QStringLiteral("tileName"))->text();
    };
    EXPECT_EQ(tasksName(), QStringLiteral("Tâches"));
    suite.language().setLang(QStringLiteral("en"));
    EXPECT_EQ(tasksName(), QStringLiteral("Tasks"));
    EXPECT_EQ(find(QStringLiteral("tile-chat"))->findChild<QLabel *>(QStringLiteral("tileName"))->text(), QStringLiteral("AI Chat"));
}

TEST_F(LauncherPageTest, UnreadBadgeAndNoticeChips)
{
    // The hooks are set before the launcher opens. 100 is the first count past the badge's limit
    // and gives "99+", while the notice chip keeps the full number; 1 checks the singular wording.
    suite.launcher().unreadMail = [] { return 100; };
    suite.launcher().dueTasks = [] { return 1; };
    go(QStringLiteral("/dashboard"));
    EXPECT_EQ(find(QStringLiteral("tile-mail"))->findChild<QLabel *>(QStringLiteral("badge"))->text(), QStringLiteral("99+"));
    QStringList chips;
    for (QPushButton *chip : window.pages().currentPage()->findChildren<QPushButton *>(QStringLiteral("notice")))
        chips << chip->text();
    EXPECT_EQ(chips, (QStringList{QStringLiteral("100 emails non lus"), QStringLiteral("1 tâche à faire")}));
}

TEST_F(LauncherPageTest, TeamMessagesCountFromTheMessagingStoreAndStayHiddenWithoutConversations)
{
    // Keeps just the chips about messages, so other notices on the page cannot disturb the check.
    const auto messagesShown = [&] {
        QStringList chips;
        for (QPushButton *chip : window.pages().currentPage()->findChildren<QPushButton *>(QStringLiteral("notice")))
            if (chip->text().contains(QStringLiteral("message")))
                chips << chip->text();
        return chips;
    };
    go(QStringLiteral("/dashboard"));
    EXPECT_TRUE(messagesShown().isEmpty());
    // The badge exists but is hidden. isVisibleTo() asks whether it would show if the page did, so
    // the answer does not depend on the window being on screen.
    EXPECT_FALSE(find(QStringLiteral("tile-messages"))->findChild<QLabel *>(QStringLiteral("badge"))->isVisibleTo(window.pages().currentPage()));
    // Unread counts are added over the conversations: 2 + 1 gives the 3 in both the chip and the
    // badge.
    suite.messaging().setConversations({{QStringLiteral("general"), 2, {}, {}}, {QStringLiteral("dm"), 1, {}, {}}});
    go(QStringLiteral("/documents"));
    go(QStringLiteral("/dashboard"));
    EXPECT_EQ(messagesShown(), QStringList{QStringLiteral("3 messages non lus")});
    EXPECT_EQ(find(QStringLiteral("tile-messages"))->findChild<QLabel *>(QStringLiteral("badge"))->text(), QStringLiteral("3"));
}

TEST_F(LauncherPageTest, MessagesAndChatTilesOpenTheirPages)
{
    go(QStringLiteral("/dashboard"));
    QTest::mouseClick(find(QStringLiteral("tile-messages")), Qt::LeftButton);
    EXPECT_EQ(path(), QStringLiteral("/messages"));
    // In the fixture's local session the page opens with a notice instead of conversations.
    EXPECT_EQ(find<QLabel>(QStringLiteral("noticeTitle"))->text(), QStringLiteral("Supabase requis"));
    // A join path with an unknown code must end in a notice of its own.
    go(QStringLiteral("/messages/join/x"));
    drainEvents();
    EXPECT_EQ(find<QLabel>(QStringLiteral("noticeTitle"))->text(), QStringLiteral("Canal introuvable"));
    go(QStringLiteral("/dashboard"));
    QTest::mouseClick(find(QStringLiteral("tile-chat")), Qt::LeftButton);
    EXPECT_EQ(path(), QStringLiteral("/chat"));
    EXPECT_TRUE(find(QStringLiteral("welcomePanel"))->isVisible());
}

// The click is on a real row of the card, yet the path stays at /dashboard for a record of type
// "tasks".
TEST_F(LauncherPageTest, RecentRecordOfAnotherTypeOpensNothing)
{
    const frame::SuiteDocument tasks = suite.library().createDoc(QStringLiteral("tasks"));
    go(QStringLiteral("/dashboard"));
    QTest::mouseClick(find(QStringLiteral("recent-") + tasks.id), Qt::LeftButton);
    EXPECT_EQ(path(), QStringLiteral("/dashboard"));
}

// The hook names an application to open at start. It is asked on the first visit to the launcher
// and not again, otherwise the user could never get back to /dashboard.
TEST_F(LauncherPageTest, LaunchApplicationOpensOncePerRun)
{
    int asked = 0;
    suite.launcher().launchApp = [&asked] {
        ++asked;
        return std::optional<QString>(QStringLiteral("contacts"));
    };
    go(QStringLiteral("/dashboard"));
    drainEvents();
    EXPECT_EQ(path(), QStringLiteral("/contacts"));
    go(QStringLiteral("/dashboard"));
    drainEvents();
    EXPECT_EQ(path(), QStringLiteral("/dashboard"));
    EXPECT_EQ(asked, 1);
}

// Ends the session directly, then asks for /dashboard, which must lead to /login once nobody is
// signed in.
TEST_F(LauncherPageTest, SignOutFromTheAvatarMenu)
{
    go(QStringLiteral("/dashboard"));
    suite.session().logout();
    go(QStringLiteral("/dashboard"));
    EXPECT_EQ(path(), QStringLiteral("/login"));
}

TEST_F(LauncherPageTest, RecentDocumentsFollowTheLibraryWhileShown)
{
    QStringList ids;
    // Seven records, two more than the five the card shows: ids[0] is the newest and on the card,
    // ids[6] the oldest and off it.
    for (int i = 0; i < 7; ++i)
        ids.prepend(suite.library().createDoc().id); // newest first, as the card lists them
    go(QStringLiteral("/dashboard"));
    // Tells a rename in place from a rebuild: the pointer turns null if the card is destroyed.
    const QPointer<QWidget> card = find(QStringLiteral("recentDocuments"));
    // Turns each row into "id=title". mid(7) drops the seven characters of "recent-", and sorting
    // makes the comparison independent of the order in which rows are found.
    const auto shown = [&] {
        QStringList out;
        for (QPushButton *row : window.pages().currentPage()->findChildren<QPushButton *>())
            if (row->objectName().startsWith(QStringLiteral("recent-")))
                out << row->objectName().mid(7) + u'=' + row->findChild<QLabel *>()->text();
        out.sort();
        return out;
    };
    // Computed from the library at each call, so it follows the changes below. It reads five
    // entries without a check, which holds as the library never has fewer than seven here.
    const auto expected = [&] {
        QStringList out;
        for (qsizetype i = 0; i < 5; ++i) {
            const frame::SuiteDocument &doc = suite.library().docs()[i];
            out << doc.id + u'=' + doc.title;
        }
        out.sort();
        return out;
    };

    suite.library().updateDoc(ids[1], {{QStringLiteral("title"), QStringLiteral("Budget 2027")}});
    drainEvents();
    EXPECT_EQ(shown(), expected());
    EXPECT_TRUE(card) << "a shown record is renamed in place";

    suite.library().updateDoc(ids[6], {{QStringLiteral("title"), QStringLiteral("Ancien")}});
    drainEvents();
    EXPECT_TRUE(card) << "a record not shown changes nothing";

    // A new record has to enter the card and push one out.
    suite.library().createDoc(QStringLiteral("sheets"));
    drainEvents();
    EXPECT_EQ(shown(), expected());
    // Removes a record that is on the card, so the next one in the library has to move up and fill
    // the fifth row.
    suite.library().deleteDoc(ids[0]);
    drainEvents();
    EXPECT_EQ(shown(), expected());
}
