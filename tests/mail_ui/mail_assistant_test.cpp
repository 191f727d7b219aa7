// The mail assistant panel against a chat-completions server on 127.0.0.1: what it sends
// about the open message, the streamed answer, and what the answer's buttons do.
#include "mail_page_fixture.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/model/ai/ai_answer.h"
#include "suite/mail/ui/body_editor.h"
#include "suite/mail/ui/mail_assistant_panel.h"
#include "support/fake_http_server.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Builds one server-sent event; the blank line ends it. The text goes into the JSON string
// unescaped, so a line break in the answer has to be written as \\n in the C++ source.
QByteArray piece(const char *text)
{
    return QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"") + text + "\"}}]}\n\n";
}

} // namespace

// First among the bases, so that the server stops after the frame's network connections
// close (a server stopping first waits for them to time out).
struct ChatServer
{
    FakeHttpServer server;
};

class MailAssistantTest : protected ChatServer, public MailPageTest
{
protected:
    void SetUp() override
    {
        MailPageTest::SetUp();
        // The handler returns the member `reply` as it stands when the request arrives, so a test
        // can replace it after SetUp() and before it clicks.
        server.on("POST", "/v1/chat/completions", [this](const FakeRequest &) {
            server.awaitOpenStreams();
            return reply;
        });
        server.start();
        aiBaseUrl = QUrl(server.baseUrl());
        aiSettings.setApiKey(QStringLiteral("sk-test"));
    }

    // The page with the assistant open on `id` (none: nothing selected).
    mail::MailAssistantPanel *openOn(const QString &id)
    {
        open();
        if (!id.isEmpty())
            clickRow(id);
        QTest::mouseClick(find<QToolButton>(QStringLiteral("assistantButton")), Qt::LeftButton);
        settle();
        EXPECT_TRUE(page->assistant()->isVisible());
        return page->assistant();
    }

    // Files a message whose plain text is longer than the request may carry. "Bonjour équipe , un
    // " takes 20 characters and 400 words such as "mot0 " take 2000, so FIN would start at offset
    // 2020, well past the 1500 limit.
    QString longMessage()
    {
        // Markup and runs of white space that the request must not carry.
        QString body = QStringLiteral("<div><p>Bonjour   <b>équipe</b>,</p>\n\n<ul><li>un</li></ul>");
        for (int i = 0; i < 400; ++i)
            body += QStringLiteral("<p>mot%1</p>").arg(i % 10);
        body += QStringLiteral("<p>FIN</p></div>");
        return store.receiveEmail(QStringLiteral("Léa Martin <lea@exemple.fr>"), {QStringLiteral("moi@exemple.fr"), QStringLiteral("b@exemple.fr")},
                                  QStringLiteral("Budget"), body);
    }

    // Reads the content of the last entry in the request's "messages" array, where the panel puts
    // the user's text. The request must already have reached the server, as at() needs a valid
    // index.
    QString userMessage(int request = 0) const
    {
        const QJsonArray messages = QJsonDocument::fromJson(server.requests().at(request).body).object().value("messages").toArray();
        return messages.last().toObject().value("content").toString();
    }

    // Returns at once when the panel is not busy, so it relies on the click before it having
    // already started the request. False means the answer was still running after five seconds.
    bool waitIdle(mail::MailAssistantPanel *panel) const
    {
        return QTest::qWaitFor([panel] { return !panel->answer().busy(); }, 5000);
    }

    // Finds visible children, so a null result also serves as the check that a button is hidden or
    // absent.
    template <class W>
    W *in(mail::MailAssistantPanel *panel, const char *name) const { return visibleChild<W>(*panel, QString::fromLatin1(name)); }

    // The default answer comes in two chunks 50 ms apart, which lets a test see the text half
    // finished. The second chunk carries both the last words and the [DONE] event. Joined and
    // decoded, the text is "Merci pour", a line break, then "le point."
    FakeResponse reply{200, "text/event-stream", {}, {piece("Merci"), piece(" pour\\nle point.") + "data: [DONE]\n\n"}, 50};
};

TEST_F(MailAssistantTest, WithoutAMessageTheQuickActionsAreOff)
{
    mail::MailAssistantPanel *panel = openOn({});
    EXPECT_EQ(in<QLabel>(panel, "aiSubject")->text(), "Aucun email sélectionné.");
    EXPECT_EQ(in<QLabel>(panel, "aiSender")->text(), "Ouvrez un email pour utiliser l'assistant IA.");
    EXPECT_FALSE(in<QPushButton>(panel, "aiAction0")->isEnabled());
    EXPECT_TRUE(in<QLabel>(panel, "aiIntro")->text().contains(QStringLiteral("Choisissez une action rapide")));
}

TEST_F(MailAssistantTest, TheRequestCarriesThePromptAndAtMost1500CharactersOfPlainBody)
{
    const QString id = longMessage();
    mail::MailAssistantPanel *panel = openOn(id);
    EXPECT_EQ(in<QLabel>(panel, "aiSubject")->text(), "Email sélectionné : Budget");
    EXPECT_EQ(in<QLabel>(panel, "aiSender")->text(), "Léa Martin");
    QTest::mouseClick(in<QPushButton>(panel, "aiAction0"), Qt::LeftButton);
    ASSERT_TRUE(waitIdle(panel));
    // Asserted, not just expected, because the lines below take the first request from the list.
    ASSERT_EQ(server.requestCount(), 1);
    EXPECT_EQ(server.requests().first().header("Authorization"), "Bearer sk-test");

    const QString sent = userMessage();
    // The exact opening of the message: the action's prompt, then the headers of the mail. What
    // follows it is the body alone, so the 1500 characters are counted without prompt or headers.
    const QString head = QStringLiteral("Résume cet email en 3-5 phrases claires et concises, en identifiant les points clés :\n\n--- Email ---\n"
                                        "De : Léa Martin <lea@exemple.fr>\nÀ : moi@exemple.fr, b@exemple.fr\nObjet : Budget\n\nContenu :\n");
    ASSERT_TRUE(sent.startsWith(head)) << sent.left(400).toStdString();
    const QString body = sent.mid(head.size());
    EXPECT_EQ(body.size(), 1500);
    // Tags turn into spaces and runs of white space shrink to one. That is why a space stands
    // before the comma: it comes from the closing b tag.
    EXPECT_TRUE(body.startsWith(QStringLiteral("Bonjour équipe , un mot0 mot1"))) << body.left(60).toStdString();
    EXPECT_FALSE(body.contains(u'<'));
    EXPECT_FALSE(body.contains(QStringLiteral("FIN"))) << "the end of a long body is cut";
}

TEST_F(MailAssistantTest, TheAnswerStreamsInAndBecomesAReply)
{
    const QString id = longMessage();
    mail::MailAssistantPanel *panel = openOn(id);
    QStringList seen;
    // Records the shown text at each change while waitIdle() turns the event loop. The final text
    // alone could not tell a streamed answer from one that appeared all at once.
    QObject::connect(&panel->answer(), &frame::AiAnswer::changed, panel, [&] { seen << panel->shownText(); });
    QTest::mouseClick(in<QPushButton>(panel, "aiAction1"), Qt::LeftButton);
    // No event has been processed since the click returned, so no piece can have arrived and the
    // waiting text is still there.
    EXPECT_EQ(panel->shownText(), "Génération en cours…");
    EXPECT_TRUE(in<QPushButton>(panel, "aiStop"));
    ASSERT_TRUE(waitIdle(panel));
    EXPECT_TRUE(seen.contains(QStringLiteral("Merci"))) << "the first piece shows before the rest";
    EXPECT_EQ(panel->shownText(), "Merci pour\nle point.");
    EXPECT_FALSE(in<QPushButton>(panel, "aiStop"));

    QTest::mouseClick(in<QPushButton>(panel, "aiCopy"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Merci pour\nle point.");
    EXPECT_EQ(in<QPushButton>(panel, "aiCopy")->text(), "✓");

    QTest::mouseClick(in<QPushButton>(panel, "aiCompose"), Qt::LeftButton);
    settle();
    ASSERT_TRUE(store.state().compose.open);
    EXPECT_EQ(store.state().compose.subject, "Re: Budget");
    EXPECT_EQ(store.state().compose.replyToId, id);
    // The line break in the answer becomes a br tag inside one paragraph, as the composer holds
    // HTML.
    EXPECT_EQ(store.state().compose.body, "<p>Merci pour<br>le point.</p>");
    EXPECT_TRUE(page->composer()->isVisible());

    QTest::mouseClick(in<QPushButton>(panel, "aiClear"), Qt::LeftButton);
    EXPECT_TRUE(panel->shownText().isEmpty());
    EXPECT_TRUE(in<QLabel>(panel, "aiIntro"));
}

TEST_F(MailAssistantTest, AQuestionSendsOnEnterAndStopKeepsWhatArrived)
{
    reply.chunks = {piece("Oui"), piece(", sans doute"), piece(" et plus.") + "data: [DONE]\n\n"};
    // A long gap between pieces, so that the stop falls after "Oui" and before the second piece.
    reply.chunkDelayMs = 400;
    mail::MailAssistantPanel *panel = openOn(longMessage());
    auto *question = in<QPlainTextEdit>(panel, "aiQuestion");
    question->setFocus();
    QTest::keyClicks(question, QStringLiteral("Urgent ?"));
    QTest::keyClick(question, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(server.requestCount(), 0) << "Shift+Enter is a new line";
    // Puts back the bare question, without the line break that Shift+Enter has just added.
    question->setPlainText(QStringLiteral("Urgent ?"));
    QTest::keyClick(question, Qt::Key_Return);
    EXPECT_TRUE(question->toPlainText().isEmpty());
    // Compares the whole answer, not its start: the test must act while "Oui" is all that has
    // arrived.
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->answer().answer() == QLatin1String("Oui"); }, 5000));
    QTest::mouseClick(in<QPushButton>(panel, "aiStop"), Qt::LeftButton);
    EXPECT_FALSE(panel->answer().busy());
    // Waits until the server sees its stream end, then drains the events still queued. A late
    // piece would have been handled by then, so the check on the text means something.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.streamsEnded() == 1; }, 5000));
    drainEvents();
    EXPECT_EQ(panel->shownText(), "Oui") << "nothing arrives after the stop";
    // A typed question takes the place of a quick action's prompt and is followed by the same mail
    // block.
    EXPECT_TRUE(userMessage().startsWith(QStringLiteral("Urgent ?\n\n--- Email ---\n")));
}

TEST_F(MailAssistantTest, AServiceErrorShowsItsMessageAndLeavesTheMailboxAlone)
{
    // A plain JSON error instead of an event stream; the panel has to show its "message" text, not
    // the raw body.
    reply = FakeResponse::json(401, R"({"message":"Unauthorized"})");
    mail::MailAssistantPanel *panel = openOn(longMessage());
    const QList<mail::MailMessage> before = store.emails();
    QTest::mouseClick(in<QPushButton>(panel, "aiAction2"), Qt::LeftButton);
    ASSERT_TRUE(waitIdle(panel));
    EXPECT_EQ(panel->shownText(), "Unauthorized");
    // An error is not an answer, so it cannot be turned into a reply.
    EXPECT_FALSE(in<QPushButton>(panel, "aiCompose"));
    EXPECT_EQ(store.emails(), before);
}

TEST_F(MailAssistantTest, WithoutAKeyItAsksForOneInAHiddenField)
{
    // Cleared before the panel opens, to undo the key that SetUp() stored.
    aiSettings.setApiKey({});
    mail::MailAssistantPanel *panel = openOn(longMessage());
    QTest::mouseClick(in<QPushButton>(panel, "aiAction0"), Qt::LeftButton);
    EXPECT_EQ(panel->shownText(), "Aucune clé API Mistral configurée.\nRendez-vous dans Paramètres → IA.");
    EXPECT_EQ(server.requestCount(), 0);
    auto *key = in<QLineEdit>(panel, "aiKey");
    ASSERT_TRUE(key) << "the key area opens by itself";
    EXPECT_EQ(key->echoMode(), QLineEdit::Password);
    EXPECT_EQ(key->placeholderText(), "Clé API Mistral…");
    QTest::keyClicks(key, QStringLiteral("sk-new"));
    // Neither Enter nor a change of focus comes before this check, so the key is stored as it is
    // typed.
    EXPECT_EQ(aiSettings.apiKey(), "sk-new");
    // Model buttons are named "aiModel_" followed by the model's id, which ties the checked button
    // to the setting.
    EXPECT_TRUE(panel->findChild<QPushButton *>(QStringLiteral("aiModel_") + aiSettings.model())->isChecked()) << "the model in use is shown";
    QPushButton *model = nullptr;
    // Takes whichever visible model is not in use, the last one found, so the test depends on no
    // particular model name.
    for (QPushButton *button : panel->findChildren<QPushButton *>())
        if (button->isVisible() && button->objectName().startsWith(QLatin1String("aiModel_")) && !button->isChecked())
            model = button;
    ASSERT_TRUE(model);
    EXPECT_FALSE(model->text().contains(QStringLiteral("Mistral")));
    QTest::mouseClick(model, Qt::LeftButton);
    EXPECT_EQ(QStringLiteral("aiModel_") + aiSettings.model(), model->objectName());
    EXPECT_TRUE(model->isChecked());

    QTest::mouseClick(in<QPushButton>(panel, "aiAction0"), Qt::LeftButton);
    ASSERT_TRUE(waitIdle(panel));
    // The first click sent nothing, so the first request on the server is the one made with the
    // new key and model.
    EXPECT_EQ(server.requests().first().header("Authorization"), "Bearer sk-new");
    EXPECT_EQ(QJsonDocument::fromJson(server.requests().first().body).object().value("model").toString(), aiSettings.model());
}
