// Writing and sending: reply all, the undo window, leaving the page while a message waits,
// attachments, links and forwarded bodies.
#include "mail_page_fixture.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/mail/model/mail_time.h"
#include "suite/mail/ui/body_editor.h"
#include "suite/mail/ui/undo_toast.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QToolButton>

// Goes through the whole undo path in the page: reply to all, type, send, undo. The composer must
// come back with the same recipients, subject and text, and the count of sent messages must not
// move at any step.
TEST_F(MailPageTest, ReplyAllSendUndoBringsEverythingBackAndNothingIsSent)
{
    open();
    const int sentBefore = sentCount();
    clickRow(QStringLiteral("email-002"));
    ASSERT_EQ(page->reader()->cards().size(), 3);
    QTest::mouseClick(find<QToolButton>("replyAllButton"), Qt::LeftButton);
    settle();
    mail::ComposerWindow *composer = page->composer();
    ASSERT_TRUE(composer->isVisible());
    const QStringList to = composer->toField()->recipients();
    ASSERT_EQ(to.size(), 2);
    for (const QString &party : to)
        EXPECT_FALSE(party.contains(store.state().account.email, Qt::CaseInsensitive)) << "never the account itself";
    EXPECT_EQ(composer->subjectField()->text(), "Re: Lancement de Nimbeo 2.0");
    composer->body()->editor()->setFocus();
    QTest::keyClicks(composer->body()->editor(), "Parfait, merci");
    // Kept before sending, as the composer closes and is filled again from the stored message on
    // undo.
    const QStringList typedTo = composer->toField()->recipients();

    QTest::mouseClick(find<QPushButton>("sendButton"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(composer->isVisible());
    ASSERT_TRUE(page->toast()->isVisible());
    EXPECT_EQ(find<QLabel>("toastText")->text(), "Message envoyé");
    // The toast already says the message is sent, yet nothing is filed until the window ends.
    EXPECT_EQ(sentCount(), sentBefore);

    QTest::mouseClick(page->toast()->undoButton(), Qt::LeftButton);
    settle();
    EXPECT_FALSE(page->toast()->isVisible());
    ASSERT_TRUE(composer->isVisible());
    EXPECT_EQ(composer->toField()->recipients(), typedTo);
    EXPECT_EQ(composer->subjectField()->text(), "Re: Lancement de Nimbeo 2.0");
    EXPECT_EQ(composer->body()->editor()->toPlainText(), "Parfait, merci");
    EXPECT_EQ(sentCount(), sentBefore) << "nothing filed in Envoyés";
    EXPECT_TRUE(store.state().outbox.isEmpty());
}

TEST_F(MailPageTest, AfterTheWindowTheReplyIsInSentInItsThread)
{
    // A window of 150 ms, so the test can wait for its end instead of the usual ten seconds.
    open(150);
    clickRow(QStringLiteral("email-002"));
    page->replyAll(QStringLiteral("email-002"));
    settle();
    QTest::keyClicks(page->composer()->body()->editor(), "Bien recu");
    QTest::mouseClick(find<QPushButton>("sendButton"), Qt::LeftButton);
    // Counted straight after the click, with no settle() between: turning the event loop here
    // could let the short window end and spoil the starting count.
    const int before = sentCount();
    // QTRY_COMPARE keeps processing events while it retries, which the send timer needs.
    QTRY_COMPARE(sentCount(), before + 1);
    const mail::MailMessage &sent = store.emails().last();
    // The reply carries the thread of the message it answers, so it shows up in that conversation.
    EXPECT_EQ(sent.threadId, "thread-launch");
    EXPECT_EQ(sent.subject, "Re: Lancement de Nimbeo 2.0");
    EXPECT_TRUE(sent.body.contains("Bien recu"));
    QTRY_VERIFY(!page->toast()->isVisible());
}

TEST_F(MailPageTest, LeavingThePageInsideTheWindowStillDeliversTheMessage)
{
    open();
    page->compose();
    settle();
    mail::ComposerWindow *composer = page->composer();
    composer->toField()->input()->setFocus();
    QTest::keyClicks(composer->toField()->input(), "nora@exemple.test");
    // Return turns the typed text into a recipient.
    QTest::keyClick(composer->toField()->input(), Qt::Key_Return);
    QTest::keyClicks(composer->subjectField(), "Avant de partir");
    QTest::mouseClick(find<QPushButton>("sendButton"), Qt::LeftButton);
    ASSERT_TRUE(page->toast()->isVisible());
    const int before = sentCount();
    // Destroying the page must send the pending message on the spot. The count is checked on the
    // next line without turning the event loop, so a send left to a timer would fail.
    page.reset(); // the route is left within the ten seconds
    EXPECT_EQ(sentCount(), before + 1);
    EXPECT_EQ(store.emails().last().to, QStringList{"nora@exemple.test"});
    // A second store on the same storage shows what was really saved. An empty outbox matters as
    // much as the filed message: one left there would still count as waiting.
    mail::MailStore reopened(&storage);
    reopened.restore();
    EXPECT_TRUE(reopened.state().outbox.isEmpty());
    EXPECT_EQ(reopened.emails().last().subject, "Avant de partir");
}

TEST_F(MailPageTest, RecipientChipsTakeSuggestionsAndBackspaceRemovesTheLast)
{
    // Fills the contacts that the suggestions below are drawn from.
    store.syncContacts();
    open();
    page->compose();
    settle();
    mail::RecipientField *to = page->composer()->toField();
    to->input()->setFocus();
    QTest::keyClicks(to->input(), "hug");
    ASSERT_TRUE(to->suggestions()->isVisible());
    QTest::keyClick(to->input(), Qt::Key_Return);
    ASSERT_EQ(to->recipients().size(), 1);
    // The angle bracket shows that Return took the suggestion, with name and address, and not the
    // three letters typed.
    EXPECT_TRUE(to->recipients().first().contains('<')) << to->recipients().first().toStdString();
    // A comma ends an address just as Return does, which brings the count to two.
    QTest::keyClicks(to->input(), "x@y.test,");
    EXPECT_EQ(to->recipients().size(), 2);
    // The input is empty after the comma, so Backspace has no letter to delete and takes the last
    // recipient instead.
    QTest::keyClick(to->input(), Qt::Key_Backspace);
    EXPECT_EQ(to->recipients().size(), 1);
}

TEST_F(MailPageTest, AFileAbove25MiBIsRefusedAndTheOthersAreKept)
{
    QTemporaryDir dir;
    QFile big(dir.filePath("film.mov"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // One byte over the limit: 25 * 1024 * 1024 is 26214400, and the file is 26214401 bytes long.
    // resize() sets the length without the test having to write the content.
    big.resize(25LL * 1024 * 1024 + 1);
    big.close();
    QFile small(dir.filePath("notes.txt"));
    ASSERT_TRUE(small.open(QIODevice::WriteOnly));
    small.write("bonjour");
    small.close();
    open();
    page->compose();
    settle();
    // Stands in for the file dialog, which would block the test. The large file comes first, to
    // show that refusing it does not stop the one after it.
    page->composer()->chooseFiles = [&] { return QStringList{big.fileName(), small.fileName()}; };
    QTest::mouseClick(find<QToolButton>("attachButton"), Qt::LeftButton);
    EXPECT_EQ(dialogs.shown().last(), "Le fichier « film.mov » dépasse la limite de 25 Mo.");
    ASSERT_EQ(page->composer()->state().attachments.size(), 1);
    EXPECT_EQ(page->composer()->state().attachments.first().name, "notes.txt");
}

TEST_F(MailPageTest, InsertLinkTakesOnlyWebMailAndTelephoneAddresses)
{
    open();
    page->compose();
    settle();
    mail::BodyEditor *body = page->composer()->body();
    // One answer only: the address must be refused before a label is asked for, since a second
    // question would call takeFirst() on an empty list.
    QStringList answers{"javascript:alert(1)"};
    body->askText = [&](const QString &, const QString &) { return answers.takeFirst(); };
    body->insertLink();
    EXPECT_EQ(dialogs.shown().last(), "Seuls les liens http, https, mailto et tel sont acceptés.");
    EXPECT_FALSE(body->html().contains("javascript"));
    // The answers are taken in the order of the questions, address first and then the text of the
    // link.
    answers = {"https://nimbeo.example/doc", "la doc"};
    body->insertLink();
    EXPECT_TRUE(body->html().contains("<a href=\"https://nimbeo.example/doc\">la doc</a>")) << body->html().toStdString();
}

TEST_F(MailPageTest, ForwardedBodiesEnterTheComposerSanitised)
{
    // Active content in three forms: an event attribute, a script element and a javascript: link.
    const QString id = store.receiveEmail("Eve <eve@exemple.test>", {"demo@nimbeo.example"}, "Piège",
                                          "<p onclick=\"steal()\">Texte</p><script>steal()</script><a href=\"javascript:x()\">lien</a>");
    open();
    page->forward(id);
    settle();
    const QString html = page->composer()->body()->html();
    EXPECT_TRUE(html.contains("Texte"));
    EXPECT_TRUE(html.contains("Message transféré"));
    // "steal" stands in both the attribute and the script, so the script's text has to go along
    // with its tags. The readable text is kept, as checked above.
    for (const char *bad : {"script", "steal", "javascript", "onclick"})
        EXPECT_FALSE(html.contains(bad)) << bad;
    EXPECT_EQ(page->composer()->subjectField()->text(), "Tr: Piège");
}

TEST_F(MailPageTest, FormattingIsSentAsTagsTheReaderKeeps)
{
    // With a window of zero the message is filed by the time settle() returns, with no wait in the
    // test.
    open(0);
    page->compose();
    settle();
    mail::ComposerWindow *composer = page->composer();
    composer->toField()->setRecipients({"nora@exemple.test"});
    QTextEdit *edit = composer->body()->editor();
    edit->setFocus();
    QTest::keyClicks(edit, "important");
    // The bold button acts on the selection, so the text is selected after typing.
    edit->selectAll();
    QTest::mouseClick(find<QToolButton>("boldButton"), Qt::LeftButton);
    QTest::mouseClick(find<QPushButton>("sendButton"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(store.emails().last().body.contains("<b>important</b>")) << store.emails().last().body.toStdString();
}

// Follows one draft from saving to reopening. The id given on the first save must come back with
// the draft, because it links the composer to the stored message.
TEST_F(MailPageTest, DraftsAreSavedAndReopenedFromTheDraftsFolder)
{
    open();
    page->compose();
    settle();
    mail::ComposerWindow *composer = page->composer();
    composer->toField()->setRecipients({"nora@exemple.test"});
    QTest::keyClicks(composer->subjectField(), "A finir");
    QTest::mouseClick(find<QToolButton>("draftButton"), Qt::LeftButton);
    EXPECT_TRUE(find<QLabel>("draftNotice"));
    const QString draft = composer->state().draftId;
    // Asserted because the next line looks the draft up by this id and uses the result directly.
    ASSERT_FALSE(draft.isEmpty());
    EXPECT_EQ(store.email(draft)->folder, "drafts");
    QTest::mouseClick(find<QToolButton>("closeComposer"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(composer->isVisible());

    store.selectFolder(QStringLiteral("drafts"));
    // The drafts list has to be laid out before its row can be clicked.
    settle();
    clickRow(draft);
    // In this folder a click on a row opens the composer, where other folders open the reader.
    ASSERT_TRUE(composer->isVisible());
    EXPECT_EQ(composer->subjectField()->text(), "A finir");
    EXPECT_EQ(composer->state().draftId, draft) << "sending will replace the draft";
}

TEST_F(MailPageTest, DiscardingAWrittenBodyAsksFirst)
{
    open();
    page->compose();
    settle();
    QTest::keyClicks(page->composer()->body()->editor(), "brouillon");
    // Sets the reply to the confirmation before the click, because the question is asked while the
    // click is handled. Refusing keeps the composer open; accepting closes it.
    answer = false;
    QTest::mouseClick(find<QToolButton>("discardButton"), Qt::LeftButton);
    settle();
    EXPECT_EQ(questions.last(), "Ignorer ce message ?");
    EXPECT_TRUE(page->composer()->isVisible());
    answer = true;
    QTest::mouseClick(find<QToolButton>("discardButton"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(page->composer()->isVisible());
}

TEST_F(MailPageTest, SendLaterFilesTheMessageInScheduledForThatTime)
{
    open();
    page->compose();
    settle();
    mail::ComposerWindow *composer = page->composer();
    composer->toField()->setRecipients({"nora@exemple.test"});
    QTest::keyClicks(composer->subjectField(), "Plus tard");
    QTest::mouseClick(find<QToolButton>("sendLaterButton"), Qt::LeftButton);
    // The time field is looked up after the click on "send later", which brings it up.
    QDateTimeEdit *when = find<QDateTimeEdit>("scheduleTime");
    ASSERT_TRUE(when);
    const QDateTime chosen = QDateTime::currentDateTime().addDays(1);
    when->setDateTime(chosen);
    QTest::mouseClick(find<QPushButton>("scheduleButton"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(composer->isVisible());
    // A scheduled message is read from the front of the list, while the tests above find sent ones
    // at the end.
    const mail::MailMessage &scheduled = store.emails().first();
    EXPECT_EQ(scheduled.folder, "scheduled");
    EXPECT_EQ(scheduled.subject, "Plus tard");
    // Compares whole minutes, so seconds lost in the time field do not matter: 90500 ms and 60000
    // ms both give 1 when divided by 60000.
    EXPECT_EQ(mail::mailtime::toMs(scheduled.scheduledFor) / 60000, chosen.toMSecsSinceEpoch() / 60000);
}
