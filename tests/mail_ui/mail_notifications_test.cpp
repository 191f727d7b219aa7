// Desktop notifications raised by mail arriving while the page is open.
#include "mail_page_fixture.h"
#include "suite/mail/ui/mail_notifications.h"

namespace {

// The id doubles as thread id, so each message stands as its own thread, and it ends the subject,
// so the text of a notification tells which message raised it. The date is the same for all of
// them.
mail::MailMessage arriving(const QString &id, bool read, const QString &folder = QStringLiteral("inbox"))
{
    mail::MailMessage m;
    m.id = id;
    m.threadId = id;
    m.from = QStringLiteral("Léa Martin <lea@example.org>");
    m.subject = QStringLiteral("Objet ") + id;
    m.date = QStringLiteral("2030-01-01T10:00:00.000Z");
    m.read = read;
    m.folder = folder;
    return m;
}

} // namespace

class MailNotificationsTest : public MailPageTest
{
protected:
    // The whole batch goes in through one store update, so it counts as one change for the page.
    // Prepending one by one reverses the batch: {n1, n2} ends up as n2, n1 at the head of the
    // mailbox.
    void arrive(const QList<mail::MailMessage> &messages)
    {
        store.update([&](mail::MailState &state) {
            for (const mail::MailMessage &m : messages)
                state.emails.prepend(m);
        });
        settle();
    }
};

TEST_F(MailNotificationsTest, AsksOnceThenRaisesAtMostTwoPerChangeForNewUnreadInboxMail)
{
    open();
    EXPECT_EQ(notifier.asked, 1);
    EXPECT_TRUE(notifier.shown.isEmpty()) << "what was there when the page opened is not new";

    // Five arrive and three qualify: one of the others is already read and one lies in spam. The
    // limit of two then leaves one of n1, n2 and n3 without a notification.
    arrive({arriving(QStringLiteral("n1"), false), arriving(QStringLiteral("n2"), false), arriving(QStringLiteral("n3"), false),
            arriving(QStringLiteral("read"), true), arriving(QStringLiteral("spam"), false, QStringLiteral("spam"))});
    ASSERT_EQ(notifier.shown.size(), 2);
    // Matching only up to "Objet n" leaves open which two of the three were chosen, while still
    // ruling out the read and the spam message.
    for (const auto &[title, body] : notifier.shown) {
        EXPECT_EQ(title, "Nimbeo Mail — Nouveau message");
        EXPECT_TRUE(body.startsWith(QString::fromUtf8("Léa Martin\nObjet n"))) << body.toStdString();
    }

    // Another store change with no new mail. It would give the left-out message a second chance if
    // only shown messages were remembered as seen.
    store.markRead(QStringLiteral("n1"), true);
    settle();
    EXPECT_EQ(notifier.shown.size(), 2) << "messages already seen never notify again, even the one left out";

    // Going from 2 to 3 shows that the limit applies to each change and not to the page's
    // lifetime.
    arrive({arriving(QStringLiteral("n4"), false)});
    ASSERT_EQ(notifier.shown.size(), 3);
    EXPECT_EQ(notifier.shown.last().second, "Léa Martin\nObjet n4");
}

TEST_F(MailNotificationsTest, NothingIsShownWithoutPermission)
{
    notifier.answer = RecordingNotifier::Permission::Denied;
    open();
    arrive({arriving(QStringLiteral("n1"), false)});
    EXPECT_TRUE(notifier.shown.isEmpty());

    // The notifier outlives the page, so its count covers both calls to open(): one question from
    // the first and none from the second.
    notifier.current = RecordingNotifier::Permission::Granted;
    open();
    EXPECT_EQ(notifier.asked, 1) << "a decided person is not asked again";
}

TEST_F(MailNotificationsTest, EachIsTaggedWithItsMessageAndTakenAwayAfterSixSeconds)
{
    open();
    arrive({arriving(QStringLiteral("n1"), false), arriving(QStringLiteral("n2"), false)});
    // The order follows the mailbox, where the message prepended last comes first.
    EXPECT_EQ(notifier.tags, (QStringList{QStringLiteral("n2"), QStringLiteral("n1")}));
    // Stops one millisecond short, so the next step of 1 lands exactly on the limit. The clock is
    // moved by hand and the test does not wait.
    uiClock().advance(mail::NewMailNotifier::kShownMs - 1);
    EXPECT_TRUE(notifier.closed.isEmpty());
    uiClock().advance(1);
    EXPECT_EQ(notifier.closed, (QStringList{QStringLiteral("n2"), QStringLiteral("n1")}));
}

TEST_F(MailNotificationsTest, ThePersonsSwitchesChooseWhichMailNotifies)
{
    settings.set([](mail::MailSettings &s) { s.notifyOnlyImportant = true; });
    open();
    mail::MailMessage important = arriving(QStringLiteral("vip"), false);
    // The star is the only difference that matters between the two messages, so it is what passes
    // the important-only setting.
    important.starred = true;
    arrive({arriving(QStringLiteral("plain"), false), important});
    EXPECT_EQ(notifier.tags, QStringList{QStringLiteral("vip")});

    settings.set([](mail::MailSettings &s) { s.notifyNewMessage = false; });
    // A fresh id is needed because a message already seen stays silent anyway. The copy keeps its
    // star, so only the switch just turned off can hold it back.
    important.id = QStringLiteral("vip2");
    arrive({important});
    EXPECT_EQ(notifier.tags, QStringList{QStringLiteral("vip")}) << "new-message notifications off";
}
