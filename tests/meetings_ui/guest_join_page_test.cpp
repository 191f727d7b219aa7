// /join and /join/:code: the checks in their order, the code field's filter, and what a
// successful join keeps for the window's lifetime.
#include "fake_media.h"
#include "suite/meetings/model/meeting_server.h"
#include "suite/meetings/model/meetings_store.h"
#include "suite/meetings/ui/guest_join_page.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace meetings;

namespace {

// The store outlives the pages, so a second open() acts like coming back to the page within the
// same window. The page is declared last and is therefore destroyed before the route, devices and
// store it was given.
class GuestJoinPageTest : public ::testing::Test, protected FrameParts
{
protected:
    GuestJoinPage &open(const QString &path, const MeetingServer &server = {})
    {
        // The old page goes before the route it was built from is overwritten.
        page.reset();
        // The path has to match a known route, since the result is dereferenced at once.
        route = *frame::Router::match(path);
        page = std::make_unique<GuestJoinPage>(frame, store, route, server, &devices);
        page->resize(1280, 800);
        page->show();
        drainEvents();
        return *page;
    }
    QLineEdit *field(const char *name) { return page->findChild<QLineEdit *>(name); }
    // A hidden label counts as no error, whatever text it still holds.
    QString error() const
    {
        auto *label = page->findChild<QLabel *>("guestError");
        return label->isVisible() ? label->text() : QString();
    }
    void submit()
    {
        QTest::mouseClick(page->findChild<QPushButton *>("joinAsGuest"), Qt::LeftButton);
        drainEvents();
    }

    MeetingsStore store{&storage};
    FakeMediaDevices devices;
    frame::RouteMatch route;
    std::unique_ptr<GuestJoinPage> page;
};

TEST_F(GuestJoinPageTest, TheCodeAndTheFirstNameAreCheckedInOrder)
{
    open("/join");
    // The fake devices return no preview widget, so the page has to say so.
    EXPECT_EQ(page->findChild<QLabel *>("previewUnavailable")->text(), "Aperçu indisponible");
    const struct
    {
        // With both fields empty the code is the one complained about, which shows that it is
        // checked first. Spaces alone count as empty, and the third row has a well-formed code so
        // that the check reaches the name.
        const char *code, *name, *error;
    } cases[] = {
        {"", "", "Entrez un code de réunion."},
        {"   ", "Pierre", "Entrez un code de réunion."},
        {"abc-defg-hij", "  ", "Entrez votre prénom."},
    };
    for (const auto &c : cases) {
        field("guestCode")->setText(c.code);
        field("guestFirstName")->setText(c.name);
        submit();
        EXPECT_EQ(error(), c.error) << c.code << "/" << c.name;
        // After a refusal the button has its usual label again, ready for another try.
        EXPECT_EQ(page->findChild<QPushButton *>("joinAsGuest")->text(), "Rejoindre en tant qu'invité");
    }
    // Refused attempts must leave no room and no guest name behind.
    EXPECT_TRUE(store.state().rooms.isEmpty());
    EXPECT_EQ(store.state().guestName, "");
}

TEST_F(GuestJoinPageTest, TypingKeepsOnlyWhatACodeCanHoldAndAWholeCodeIsAccepted)
{
    open("/join");
    QLineEdit *code = field("guestCode");
    code->setFocus();
    // Letters are lowered as they are typed. The code's 3 + 1 + 4 + 1 + 3 = 12 characters fill the
    // field, so the KLM typed next is dropped.
    QTest::keyClicks(code, "ABC-DEFG-HIJ");
    EXPECT_EQ(code->text(), "abc-defg-hij");
    QTest::keyClicks(code, "KLM");
    EXPECT_EQ(code->text(), "abc-defg-hij");
    code->clear();
    // The space, the underscore and the exclamation mark are skipped one by one while the letters
    // around them stay; no hyphen is put in for the user.
    QTest::keyClicks(code, "ab c_d!");
    EXPECT_EQ(code->text(), "abcd");
}

TEST_F(GuestJoinPageTest, JoiningByTheLinkKeepsTheGuestAndOpensTheRoom)
{
    const MeetingRoom room = store.createRoom("Point hebdo");
    // Starting from another page means that the /video found at the end comes from the join
    // itself.
    router.push("/dashboard");
    open("/join/" + room.code.toUpper());
    EXPECT_EQ(field("guestCode")->text(), room.code);
    QTest::keyClicks(field("guestFirstName"), " Pierre ");
    // Return in the name field submits just as the button does.
    QTest::keyClick(field("guestFirstName"), Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(error(), "");
    EXPECT_EQ(store.state().guestName, "Pierre");
    EXPECT_EQ(store.state().activeRoomId, room.id);
    EXPECT_EQ(router.current().path, "/video");
    // The code belongs to an existing room, so no guest room is added beside it.
    EXPECT_EQ(store.state().rooms.size(), 1);
}

TEST_F(GuestJoinPageTest, AnUnknownCodeJoinedTwiceMakesOneGuestRoom)
{
    // Each round builds a new page, so it is the shared store that has to recognise the code the
    // second time.
    for (int i = 0; i < 2; ++i) {
        open("/join/ABC-DEFG-HIJ");
        field("guestFirstName")->setText("Pierre");
        submit();
    }
    ASSERT_EQ(store.state().rooms.size(), 1);
    EXPECT_EQ(store.state().rooms[0].name, "Réunion abc-defg-hij");
    EXPECT_EQ(store.state().activeRoomId, "guest-abc-defg-hij");
}

TEST_F(GuestJoinPageTest, SigningInKeepsTheCodeForAfterwards)
{
    open("/join/abc-defg-hij");
    auto *account = page->findChild<QPushButton *>("joinWithAccount");
    EXPECT_EQ(account->text(), "Se connecter à Nimbeo");
    QTest::mouseClick(account, Qt::LeftButton);
    EXPECT_EQ(router.current().path, "/login");
    // The session is opened directly, without going through the login page.
    session.openLocalSession("Camille Martin", "camille@exemple.fr");
    // This path carries no code: the one shown below must have been kept outside the first page,
    // which is destroyed here.
    open("/join");
    EXPECT_EQ(field("guestCode")->text(), "abc-defg-hij");
    EXPECT_EQ(page->findChild<QPushButton *>("joinWithAccount")->text(), "Rejoindre avec mon compte Nimbeo");
}

TEST_F(GuestJoinPageTest, TheSmallestWindowShowsTheWholeCardWithoutOverlaps)
{
    open("/join");
    page->resize(960, 600);
    drainEvents();
    // A layout that needed more height would have pushed the page beyond 600.
    EXPECT_EQ(page->height(), 600);
    // Positions are mapped to the page, so widgets with different parents can be compared.
    const auto top = [this](QWidget *w) { return w->mapTo(page.get(), QPoint(0, 0)).y(); };
    QWidget *preview = page->findChild<QWidget *>("cameraPreview");
    EXPECT_LE(top(preview) + preview->height(), top(field("guestCode")) - 16) << "the preview leaves room for the code's label";
    QWidget *footer = page->findChild<QWidget *>("guestFooter");
    EXPECT_LE(top(footer) + footer->height(), 600);
}

TEST_F(GuestJoinPageTest, TheFooterSaysWhereAudioAndVideoGo)
{
    // The label is looked up at each call because open() replaces the page and its widgets.
    auto footer = [this] { return page->findChild<QLabel *>("guestFooter")->text(); };
    open("/join");
    EXPECT_TRUE(footer().startsWith("En rejoignant, vous acceptez que votre caméra et micro soient activés.\n"));
    EXPECT_FALSE(footer().contains("aucune donnée n'est transmise"));
    EXPECT_TRUE(footer().contains("aucun serveur de réunion n'est configuré"));
    // With a server set, the footer names its host, without the scheme.
    open("/join", MeetingServer(QUrl("https://visio.exemple.fr")));
    EXPECT_TRUE(footer().contains("passent par le serveur de réunion visio.exemple.fr, et par lui seul."));
}

} // namespace
