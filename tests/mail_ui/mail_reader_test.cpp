// The reader: hostile bodies show their text and nothing runs or loads; links go out only
// for the web, mail and telephone; attachments are saved as they came.
#include "mail_page_fixture.h"
#include "suite/mail/model/mail_compose.h"
#include "suite/mail/ui/mail_body_view.h"
#include "suite/mail/ui/message_card.h"
#include "support/fake_http_server.h"

#include <QLabel>
#include <QFileInfo>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

TEST_F(MailPageTest, AHostileBodyShowsItsTextAndNothingRunsOrLoads)
{
    FakeHttpServer server;
    // Both addresses would answer with success, so an image, frame or background that did load
    // would show up in the request count at the end.
    server.on("GET", "/pixel.png", [](const FakeRequest &) { return FakeResponse::text(200, "x"); });
    server.on("GET", "/frame", [](const FakeRequest &) { return FakeResponse::text(200, "x"); });
    server.start();
    const QString base = server.baseUrl();
    // arg() fills every %1, so the image, the frame and the style background all point at the
    // local server.
    const QString hostile = QStringLiteral(
        "<p>Bonjour <b>Demo</b></p><script>document.title='pwned'</script>"
        "<img src=\"%1/pixel.png\" onerror=\"alert(1)\"><iframe src=\"%1/frame\"></iframe>"
        "<a href=\"javascript:alert(2)\">Cliquez ici</a><a href=\"https://nimbeo.example/ok\">Lien sûr</a>"
        "<div style=\"background:url(%1/pixel.png)\">Fin du message</div>").arg(base);
    const QString id = store.receiveEmail("Eve <eve@exemple.test>", {"demo@nimbeo.example"}, "Offre", hostile);
    QList<QUrl> opened;
    // Records the address instead of handing it to the system, so no browser starts during the
    // test.
    links.setSystemHandler([&](const QUrl &url) { opened.append(url); });
    open();
    clickRow(id);
    ASSERT_EQ(page->reader()->cards().size(), 1);
    mail::MailBodyView *body = page->reader()->cards().first()->body();
    const QString text = body->toPlainText();
    EXPECT_TRUE(text.contains("Bonjour Demo"));
    EXPECT_TRUE(text.contains("Cliquez ici"));
    EXPECT_TRUE(text.contains("Fin du message"));
    // The word occurs only inside the script, so its content must go along with the tag and not be
    // left as plain text.
    EXPECT_FALSE(text.contains("pwned"));
    const QString shown = body->toHtml();
    // The server's base address stands for all three loading attempts at once. "Cliquez ici" was
    // found above, so the link keeps its text while its target is gone.
    for (const QString &bad : {QStringLiteral("javascript"), QStringLiteral("onerror"), base, QStringLiteral("iframe")})
        EXPECT_FALSE(shown.contains(bad)) << bad.toStdString();

    // Clicking the links: the safe one goes to the system, the stripped one nowhere.
    Q_EMIT body->anchorClicked(QUrl(QStringLiteral("javascript:alert(2)")));
    // The signal is emitted directly, without going through the cleaned document, so the link
    // handler must refuse the javascript address on its own and let only the web one through.
    Q_EMIT body->anchorClicked(QUrl(QStringLiteral("https://nimbeo.example/ok")));
    EXPECT_EQ(opened, QList<QUrl>{QUrl(QStringLiteral("https://nimbeo.example/ok"))});
    // Gives any load already queued time to reach the server. Without it a count of zero would
    // prove little.
    settle();
    EXPECT_EQ(server.requestCount(), 0) << "the reader asks nothing of the network";
}

TEST_F(MailPageTest, AMailtoLinkOpensTheComposerHere)
{
    const QString id = store.receiveEmail("Eve <eve@exemple.test>", {"demo@nimbeo.example"}, "Contact",
                                          "<p><a href=\"mailto:ventes@exemple.test\">Écrivez-nous</a></p>");
    QList<QUrl> opened;
    links.setSystemHandler([&](const QUrl &url) { opened.append(url); });
    open();
    clickRow(id);
    Q_EMIT page->reader()->cards().first()->body()->anchorClicked(QUrl(QStringLiteral("mailto:ventes@exemple.test")));
    settle();
    // The system handler must not see the address, because the composer in this page takes it,
    // with the recipient already filled in.
    EXPECT_TRUE(opened.isEmpty());
    ASSERT_TRUE(page->composer()->isVisible());
    EXPECT_EQ(page->composer()->toField()->recipients(), QStringList{"ventes@exemple.test"});
}

TEST_F(MailPageTest, CardsFoldToAnExcerptAndShowTheirRecipientsOnDemand)
{
    open();
    clickRow(QStringLiteral("email-002"));
    mail::MessageCard *card = page->reader()->cards().first();
    QWidget *header = card->findChild<QWidget *>(QStringLiteral("cardHeader"));
    // The click goes to the card itself, at the centre of the header's area, and the same click
    // folds and unfolds.
    QTest::mouseClick(card, Qt::LeftButton, {}, header->geometry().center());
    EXPECT_TRUE(card->isFolded());
    QLabel *excerpt = card->findChild<QLabel *>(QStringLiteral("cardExcerpt"));
    EXPECT_TRUE(excerpt->isVisible());
    EXPECT_TRUE(excerpt->text().endsWith(QStringLiteral("…")));
    // At most 80 characters of text plus the ellipsis, which counts as one.
    EXPECT_LE(excerpt->text().size(), 81);
    QTest::mouseClick(card, Qt::LeftButton, {}, header->geometry().center());
    EXPECT_FALSE(card->isFolded());
    QTest::mouseClick(card->findChild<QPushButton *>(QStringLiteral("detailsToggle")), Qt::LeftButton);
    EXPECT_TRUE(card->findChild<QLabel *>(QStringLiteral("cardDetails"))->isVisible());
    EXPECT_TRUE(card->findChild<QLabel *>(QStringLiteral("cardDetails"))->text().startsWith("De :"));
}

TEST_F(MailPageTest, AnAttachmentIsSavedWithItsContent)
{
    QTemporaryDir dir;
    const mail::MailAttachment attachment = mail::mailcompose::makeAttachment(QStringLiteral("devis.txt"), "Total : 1 200 €");
    mail::ComposeState message;
    message.to = {"nora@exemple.test"};
    message.subject = "Devis";
    message.attachments = {attachment};
    const QString id = store.sendEmail(message);
    // Selected before open(), so the list already shows the sent folder and clickRow() can find
    // the new message.
    store.selectFolder(QStringLiteral("sent"));
    open();
    clickRow(id);
    // Replaces the question for a file name, so no file dialog opens. It must be in place before
    // the chip is clicked.
    page->reader()->chooseSavePath = [&](const QString &name) { return dir.filePath(name); };
    QPushButton *chip = find<QPushButton>("attachment-devis.txt");
    ASSERT_TRUE(chip);
    // The size is in bytes, not characters: the 15 characters include the euro sign, which takes 3
    // bytes in UTF-8, so 14 + 3 = 17.
    EXPECT_EQ(chip->text(), "devis.txt (17 o)");
    QTest::mouseClick(chip, Qt::LeftButton);
    QFile saved(dir.filePath("devis.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), QByteArray("Total : 1 200 €"));
}

// Twelve messages are built in one thread, four are shown and 12 - 4 = 8 wait behind the bar.
// Clicking the bar brings out the full thread in date order.
TEST_F(MailPageTest, ALongThreadOpensOnItsLatestMessagesWithTheOlderOnesBehindABar)
{
    store.update([](mail::MailState &s) {
        for (int i = 0; i < 12; ++i) {
            mail::MailMessage m;
            m.id = QStringLiteral("long-%1").arg(i);
            m.threadId = QStringLiteral("thread-long");
            m.from = QStringLiteral("Nora Haddad <nora@exemple.test>");
            m.to = {s.account.email};
            m.subject = QStringLiteral("Planning");
            m.body = QStringLiteral("<p>Version %1</p>").arg(i);
            // The days run from 10 to 21, so they always have two digits and the dates sort in the
            // order of i.
            m.date = QStringLiteral("2026-03-%1T09:00:00.000Z").arg(10 + i);
            m.read = true;
            s.emails.append(m);
        }
    });
    open();
    clickRow(QStringLiteral("long-11"));
    QList<mail::MessageCard *> cards = page->reader()->cards();
    ASSERT_EQ(cards.size(), 4) << "the first and the last three";
    EXPECT_EQ(cards.first()->messageId(), "long-0");
    // Only the ends are checked: the first card starts folded and the latest one is open with its
    // body readable.
    EXPECT_TRUE(cards.first()->isFolded());
    EXPECT_FALSE(cards.last()->isFolded());
    EXPECT_EQ(cards.last()->body()->toPlainText().trimmed(), "Version 11");
    QPushButton *older = find<QPushButton>("olderMessages");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->text(), "8 messages plus anciens");
    QTest::mouseClick(older, Qt::LeftButton);
    settle();
    // Fetched again because the earlier list is a copy from before the click and still holds four
    // cards.
    cards = page->reader()->cards();
    ASSERT_EQ(cards.size(), 12);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(cards.at(i)->messageId(), QStringLiteral("long-%1").arg(i)) << "oldest first";
}

TEST_F(MailPageTest, PrintingWritesTheWholeThreadSafely)
{
    store.receiveEmail("Eve <eve@exemple.test>", {"demo@nimbeo.example"}, "Imprimable", "<p>Texte imprimé</p><script>x()</script>");
    open();
    // Newly received mail stands first in the mailbox, so this is the message just added.
    clickRow(store.emails().first().id);
    const QString html = page->reader()->printableHtml();
    EXPECT_TRUE(html.contains("Imprimable"));
    EXPECT_TRUE(html.contains("Texte imprimé"));
    // Looks for the bare word, so neither the tag nor a leftover piece of it may appear in the
    // printed page.
    EXPECT_FALSE(html.contains("script"));
    QTemporaryDir dir;
    QPrinter printer;
    // PDF output needs no printer on the machine. The size check below shows that a document was
    // written, while its content is judged on the HTML above.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("fil.pdf"));
    page->reader()->print(printer);
    EXPECT_GT(QFileInfo(dir.filePath("fil.pdf")).size(), 500);
}

TEST_F(MailPageTest, SwitchingToDarkRedrawsTheOpenThread)
{
    open();
    clickRow(QStringLiteral("email-002"));
    // Kept only to compare addresses. The redraw may have destroyed this card, so it must not be
    // dereferenced afterwards.
    const mail::MessageCard *before = page->reader()->cards().first();
    QTest::mouseClick(find<QToolButton>("themeButton"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(themeStore.isDark());
    ASSERT_EQ(page->reader()->cards().size(), 3);
    EXPECT_NE(page->reader()->cards().first(), before) << "cards made again in the new palette";
}
