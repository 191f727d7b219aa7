/*
 * Exercises the delay between sending a message and filing it, over a real MailStore. Each test
 * hands a ComposeState to UndoSend::send(), then ends the window one way: undo() gives the message
 * back and reopens the composer, the timer runs out, a second send() pushes the first out, or
 * destruction flushes what waits. The outcome is read from the store as the number of sent
 * messages, the outbox and the composer state.
 */
#include "mail_fixture.h"

#include "suite/mail/model/undo_send.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

// The undo window runs on a timer: these tests need an event loop.
QCoreApplication &application()
{
    // Static, because QCoreApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "mail_tests";
    static char *argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv); // lives as long as the test program
    return *QCoreApplication::instance();
}

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    // Turning the event loop here is what lets the timer fire; a plain sleep would wait out the
    // time with nothing sent.
    while (!done() && timer.elapsed() < ms)
        application().processEvents(QEventLoop::AllEvents, 10);
    return done();
}

mail::ComposeState outgoing()
{
    mail::ComposeState m;
    m.to = {QStringLiteral("Bob Carmin <bob@exemple.test>")};
    m.subject = QStringLiteral("Compte rendu");
    m.body = QStringLiteral("<p>Voici</p>");
    m.attachments = {mail::MailAttachment{QStringLiteral("a1"), QStringLiteral("cr.pdf"), 4, QStringLiteral("PDF"),
                                    QStringLiteral("data:application/pdf;base64,AAAA"), {}}};
    return m;
}

int sentCount(const mail::MailStore &store)
{
    return int(std::count_if(store.emails().cbegin(), store.emails().cend(),
                             [](const mail::MailMessage &m) { return m.folder == QLatin1String("sent"); }));
}

} // namespace

TEST(UndoSend, UndoWithinTheWindowReopensTheComposerAndFilesNothing)
{
    application();
    MailBox box;
    mail::MailStore &store = *box.store;
    mail::UndoSend undo(store, 10000);
    undo.send(outgoing());
    EXPECT_TRUE(undo.isPending());
    EXPECT_FALSE(store.state().compose.open);
    EXPECT_GT(undo.remaining(), 0.9);

    const std::optional<mail::ComposeState> back = undo.undo();
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->to, outgoing().to);
    EXPECT_EQ(back->subject, outgoing().subject);
    EXPECT_EQ(back->body, outgoing().body);
    EXPECT_EQ(back->attachments, outgoing().attachments);
    EXPECT_TRUE(store.state().compose.open);
    EXPECT_EQ(store.state().compose.subject, outgoing().subject);
    EXPECT_FALSE(undo.isPending());
    // The mailbox starts with two sent messages, so 2 means nothing was filed and 3 means one was.
    EXPECT_EQ(sentCount(store), 2);
    EXPECT_TRUE(store.state().outbox.isEmpty());
    EXPECT_FALSE(undo.undo().has_value());
}

TEST(UndoSend, TheWindowEndingSendsOnce)
{
    application();
    MailBox box;
    mail::MailStore &store = *box.store;
    mail::UndoSend undo(store, 50);
    int sent = 0;
    QObject::connect(&undo, &mail::UndoSend::sent, [&] { ++sent; });
    undo.send(outgoing());
    // Still 2 right after send(): filing happens when the 50 ms are over.
    EXPECT_EQ(sentCount(store), 2);
    ASSERT_TRUE(waitFor([&] { return !undo.isPending(); }, 5000));
    EXPECT_EQ(sentCount(store), 3);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(store.state().outbox.isEmpty());
    // With nothing pending, flush() must not file the message again.
    undo.flush();
    EXPECT_EQ(sentCount(store), 3);
}

TEST(UndoSend, LeavingThePageSendsWhatIsPending)
{
    application();
    MailBox box;
    mail::MailStore &store = *box.store;
    {
        mail::UndoSend undo(store, 10000);
        undo.send(outgoing());
        mail::ComposeState second = outgoing();
        second.subject = QStringLiteral("Deuxième");
        undo.send(second); // the first one goes at once
        EXPECT_EQ(sentCount(store), 3);
        // An open composer here shows that the destructor's send does not close or overwrite it.
        store.openCompose({}); // the user starts another message meanwhile
    }
    EXPECT_EQ(sentCount(store), 4);
    EXPECT_TRUE(store.state().outbox.isEmpty());
    EXPECT_TRUE(store.state().compose.open) << "sending the pending message leaves the composer alone";
}
