// The chat page against a chat-completions server on 127.0.0.1.
#include "suite/chat/model/chat_session.h"
#include "suite/chat/model/chat_store.h"
#include "suite/chat/ui/chat_page.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "support/fake_http_server.h"
#include "support/frame_parts.h"
#include "support/ui_test.h"
#include "suite/frame/ui/theme/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Builds one server-sent event around any text the tests use. Backslashes have to be doubled
// first: if quotes were done before, the backslash added for a quote would itself be doubled and
// the quote would end the JSON string early.
QByteArray piece(const QByteArray &text)
{
    QByteArray escaped = text;
    escaped.replace("\\", "\\\\").replace("\"", "\\\"").replace("\n", "\\n");
    return "data: {\"choices\":[{\"delta\":{\"content\":\"" + escaped + "\"}}]}\n\n";
}

// Fixture joining a real page, store and session to the fake server. `FrameParts` is a base class,
// so the network, storage and frame it provides are built before the members here and destroyed
// after them, which the references and pointers passed to `ai`, `store` and the page rely on.
class ChatPageTest : public ::testing::Test, protected FrameParts
{
protected:
    ChatPageTest() : ai(network, settings), store(&storage), session(store, ai)
    {
        settings.setApiKey("clé");
        // The handler reads the fixture's fields when a request comes in, so a test can change
        // `answer` or `refuse` between two questions. With the defaults the pieces are `Bonjo` and
        // the rest of the sentence.
        server.on("POST", "/v1/chat/completions", [this](const FakeRequest &) {
            if (refuse)
                return FakeResponse{401, "application/json", {{"Connection", "close"}}, {R"({"message":"Unauthorized"})"}, 0};
            // The frame's network outlives the server: no connection may stay open at the end.
            return FakeResponse{200, "text/event-stream", {{"Connection", "close"}},
                                {piece(answer.left(cutAt)), piece(answer.mid(cutAt)), "data: [DONE]\n\n"}, pieceDelayMs};
        });
        server.start();
        ai.setBaseUrl(QUrl(server.baseUrl()));
    }
    // The page refers to the store, session and settings, so it goes before the fixture's members
    // are destroyed.
    void TearDown() override { page.reset(); }

    // Tests that need an existing conversation fill the store before calling this. The fixed size
    // keeps checks on heights and scroll positions repeatable. Calling it again builds the new
    // page before the old one is destroyed, so for a moment both use the same store and session.
    chat::ChatPage &open()
    {
        page = std::make_unique<chat::ChatPage>(frame, store, session, settings);
        page->resize(1280, 800);
        page->show();
        drainEvents();
        return *page;
    }
    // Finds widgets by object name and keeps those not hidden within the page. A widget scrolled
    // out of view still counts. The list may be empty, and `first()` needs at least one entry, so
    // callers use it where the widget must exist.
    template <class W>
    QList<W *> visible(const QString &name) const
    {
        QList<W *> shown;
        for (W *w : page->findChildren<W *>(name))
            if (w->isVisibleTo(page.get()))
                shown.append(w);
        return shown;
    }
    // Joins the texts of the matching labels, one per line, so comparing with a single text also
    // shows that no second label is visible.
    QString shownText(const QString &name) const
    {
        QStringList texts;
        for (QLabel *l : visible<QLabel>(name))
            texts << l->text();
        return texts.join('\n');
    }
    // Draining events after the stream ends lets the page catch up with the session before its
    // widgets are read.
    void waitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !session.streaming(); }, 5000)); drainEvents(); }

    FakeHttpServer server;
    frame::AiSettingsStore settings{nullptr};
    frame::AiService ai;
    chat::ChatStore store;
    chat::ChatSession session;
    std::unique_ptr<chat::ChatPage> page;
    QByteArray answer = "Bonjour, voici **la** réponse.";
    // Counts bytes of UTF-8, not characters, so a cut must not fall inside an accented letter.
    qsizetype cutAt = 5; // the answer comes in two pieces
    int pieceDelayMs = 0;
    bool refuse = false;
};

TEST_F(ChatPageTest, ASuggestionAsksItsQuestionAndTheAnswerShowsWithCopyAndRegenerate)
{
    open();
    ASSERT_EQ(visible<QPushButton>("suggestion").size(), 4);
    EXPECT_EQ(shownText("welcomeQuestion"), "Comment puis-je vous aider ?");
    EXPECT_EQ(shownText("conversationsEmpty"), "Aucune conversation");
    // The store starts empty, so the welcome view is showing; the click sends the full question
    // without going through the input field.
    QTest::mouseClick(visible<QPushButton>("suggestion").first(), Qt::LeftButton);
    waitIdle();
    const chat::ChatConversation &conversation = *store.state().active();
    EXPECT_EQ(conversation.messages.first().content, "Explique-moi le RGPD en 5 points clés, de façon simple et pratique.");
    EXPECT_TRUE(visible<QPushButton>("suggestion").isEmpty());
    EXPECT_TRUE(shownText("messageText").contains("Bonjour, voici <b>la</b> réponse."));
    EXPECT_TRUE(shownText("conversationTitle").startsWith("Explique-moi le RGPD"));
    ASSERT_EQ(visible<QToolButton>("regenerate").size(), 1);

    QToolButton *copy = visible<QToolButton>("copyAnswer").first();
    QTest::mouseClick(copy, Qt::LeftButton);
    // The clipboard gets the Markdown source, stars included, whereas the label shows the HTML
    // made from it.
    EXPECT_EQ(QApplication::clipboard()->text(), "Bonjour, voici **la** réponse.");
    EXPECT_EQ(copy->text(), "Copié");
    // The button returns to its first label by itself, with no further click.
    EXPECT_TRUE(QTest::qWaitFor([&] { return copy->text() == "Copier"; }, 3000));

    answer = "Autre réponse";
    QTest::mouseClick(visible<QToolButton>("regenerate").first(), Qt::LeftButton);
    waitIdle();
    // Still two messages: the new answer has taken the place of the old one.
    ASSERT_EQ(store.state().active()->messages.size(), 2);
    EXPECT_EQ(store.state().active()->messages.last().content, "Autre réponse");
}

TEST_F(ChatPageTest, AStreamingAnswerKeepsItsFinishedParagraphsWhileTheNextOneGrows)
{
    answer = "Premier paragraphe.\n\nSecond paragraphe";
    // `Second` starts at byte 21, so the cut is at 27: the first piece ends with `Second` and the
    // next one brings ` paragraphe`.
    cutAt = answer.indexOf("Second") + 6;
    pieceDelayMs = 300;
    open();
    QTest::mouseClick(visible<QPushButton>("suggestion").first(), Qt::LeftButton);
    // Searches the page afresh on each call, because labels may be replaced while the answer
    // grows.
    const auto labelWith = [&](const QString &text) -> QLabel * {
        for (QLabel *label : visible<QLabel>("messageText"))
            if (label->text().contains(text))
                return label;
        return nullptr;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelWith("Second") != nullptr; }, 3000));
    // A `QPointer` becomes null when its label is deleted, so it tells whether the finished
    // paragraph kept its widget or was rebuilt with the same text.
    QPointer<QLabel> finished = labelWith("Premier paragraphe.");
    ASSERT_TRUE(finished);
    EXPECT_FALSE(finished->text().contains("Second"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return labelWith("Second paragraphe") != nullptr; }, 3000));
    // Confirms that the check below looks at the live display and not at the one built when the
    // answer ends.
    EXPECT_TRUE(session.streaming());
    EXPECT_TRUE(finished) << "the finished paragraph was built again";
    waitIdle();
    ASSERT_TRUE(labelWith("Premier paragraphe."));
    // Once the stream is over the answer is laid out anew as a whole, and both paragraphs share
    // one label.
    EXPECT_TRUE(labelWith("Premier paragraphe.")->text().contains("Second paragraphe"));
}

TEST_F(ChatPageTest, EnterSendsShiftEnterBreaksTheLineAndTheFieldGrowsUpToItsLimit)
{
    open();
    auto *input = visible<QPlainTextEdit>("chatInput").first();
    QToolButton *send = visible<QToolButton>("sendButton").first();
    EXPECT_FALSE(send->isEnabled());
    // 40 is the height with a single line; the second line must make the field taller.
    EXPECT_EQ(input->height(), 40);
    input->setFocus();
    QTest::keyClicks(input, "Ligne 1");
    QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(input, "Ligne 2");
    EXPECT_TRUE(send->isEnabled());
    EXPECT_GT(input->height(), 40);
    // Return without Shift sends the text with its inner line break and empties the field.
    QTest::keyClick(input, Qt::Key_Return);
    waitIdle();
    EXPECT_EQ(store.state().active()->messages.first().content, "Ligne 1\nLigne 2");
    EXPECT_TRUE(input->toPlainText().isEmpty());
    // Twenty line breaks ask for more room than the field may take, so its height stops at 144.
    for (int i = 0; i < 20; ++i)
        QTest::keyClick(input, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(input->height(), 144);
}

TEST_F(ChatPageTest, MarkupInAnAnswerIsShownAsText)
{
    // The cut after five bytes puts `Voici` in the first piece and both tags in the second.
    // Finding the escaped forms matters as much as not finding the raw ones, since an empty label
    // would pass the first two checks.
    answer = "Voici <img src=x onerror=alert(1)> et <script>alert(2)</script>";
    open();
    session.send("Montre du HTML");
    waitIdle();
    const QString html = shownText("messageText");
    EXPECT_FALSE(html.contains("<img"));
    EXPECT_FALSE(html.contains("<script"));
    EXPECT_TRUE(html.contains("&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_TRUE(html.contains("&lt;script&gt;alert(2)&lt;/script&gt;"));
}

TEST_F(ChatPageTest, ARefusedKeyShowsTheServicesMessageAsTheAnswer)
{
    // The server answers 401 with a JSON body, and the page shows that body's `message` text after
    // the error prefix, in the place of an answer.
    refuse = true;
    open();
    session.send("Bonjour");
    waitIdle();
    EXPECT_TRUE(shownText("messageText").contains("⚠️ Erreur : Unauthorized"));
}

TEST_F(ChatPageTest, ALongConversationOpensAtItsLastAnswerWithItsCodeBlocks)
{
    const QString id = store.createConversation().id;
    // Odd numbers are answers, which gives 15 code blocks, the last one holding `print(29)`. `arg`
    // fills all three `%1` marks with the same number.
    for (int i = 0; i < 30; ++i)
        store.addMessage(id, i % 2 ? "assistant" : "user",
                         i % 2 ? QString("Réponse %1\n```python\nprint(%1)\n```\nFin %1").arg(i) : QString("Question %1").arg(i));
    store.setActiveConversation(id);
    open();
    auto *view = visible<QScrollArea>("messageView").first();
    // The page reaches the end after its layout has settled, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->verticalScrollBar()->value() == view->verticalScrollBar()->maximum(); }, 2000));
    // Value and maximum are also equal when both are 0, so this shows that the content really
    // overflows the view.
    EXPECT_GT(view->verticalScrollBar()->maximum(), 0);
    QList<QLabel *> code = page->findChildren<QLabel *>("codeText");
    ASSERT_EQ(code.size(), 15);
    QLabel *last = code.last();
    // Viewport coordinates: a top of at least 0 and a bottom within the viewport's height mean
    // that the whole block is in sight.
    const QPoint top = last->mapTo(view->viewport(), QPoint(0, 0));
    EXPECT_GE(top.y(), 0);
    EXPECT_LE(top.y() + last->height(), view->viewport()->height());
    EXPECT_EQ(last->text(), "print(29)");
}

TEST_F(ChatPageTest, EarlierMessagesOfAVeryLongConversationShowWhenTheReaderReachesTheTop)
{
    const QString id = store.createConversation().id;
    // Dividing by two numbers the pairs from 0 to 99, so the conversation runs from `Question 0`
    // to `Réponse 99`.
    for (int i = 0; i < 200; ++i)
        store.addMessage(id, i % 2 ? "assistant" : "user", QString(i % 2 ? "Réponse %1" : "Question %1").arg(i / 2));
    store.setActiveConversation(id);
    open();
    auto *view = visible<QScrollArea>("messageView").first();
    QScrollBar *bar = view->verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0 && bar->value() == bar->maximum(); }, 2000));
    EXPECT_TRUE(shownText("messageText").contains("Réponse 99"));
    // Compares whole lines of the label texts. It must be false at first, which shows that the
    // oldest messages are not put on the page at opening.
    const auto firstShown = [&] { return shownText("messageText").split('\n').contains("Question 0"); };
    EXPECT_FALSE(firstShown());
    // Scrolling to the top again and again reaches the first question, and each time the
    // message that was at the top stays in view.
    for (int step = 0; step < 10 && !firstShown(); ++step) {
        // When earlier messages are added above, the old top moves down and the bar must leave 0
        // to follow it. The next pass needs this too, because setting a scroll bar to the value it
        // already has emits no change signal.
        bar->setValue(0);
        drainEvents();
        EXPECT_GT(bar->value(), 0);
    }
    EXPECT_TRUE(firstShown());
}

// NIMBEO_CHAT_SHOTS=DIR writes the page with a long conversation, light and dark, for review.
TEST_F(ChatPageTest, ScreenshotsOfALongConversation)
{
    const QString dir = qEnvironmentVariable("NIMBEO_CHAT_SHOTS");
    // An unset variable reads as an empty string, so an ordinary run skips this test. The folder
    // must already exist, since saving an image does not create it.
    if (dir.isEmpty())
        GTEST_SKIP() << "NIMBEO_CHAT_SHOTS not set";
    const char *questions[] = {"Comment lire un fichier CSV en Python ?", "Et en C++ avec Qt ?",
                               "Peux-tu résumer les différences ?"};
    const char *answers[] = {
        "Voici une façon **simple** avec le module `csv` :\n\n```python\nimport csv\n\nwith open('clients.csv', newline='') as f:\n"
        "    for row in csv.DictReader(f):\n        print(row['nom'], row['ville'])\n```\n\n- `DictReader` lit l'en-tête\n- chaque ligne devient un *dictionnaire*",
        "Avec Qt, on lit ligne par ligne :\n\n```cpp\nQFile file(\"clients.csv\");\nif (file.open(QIODevice::ReadOnly | QIODevice::Text)) {\n"
        "    QTextStream in(&file);\n    while (!in.atEnd())\n        qDebug() << in.readLine().split(',');\n}\n```",
        "## En résumé\n\n1. **Python** : court, idéal pour des scripts.\n2. **C++/Qt** : plus verbeux, mais rapide et typé.\n3. Pour des guillemets "
        "dans les champs, préférez un vrai lecteur CSV.\n\nVoulez-vous un exemple qui gère les `;` comme séparateur ?"};
    const QString id = store.createConversation().id;
    // Two rounds of three exchanges give twelve messages, enough to show code, lists and headings
    // in one long conversation.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 3; ++i) {
            store.addMessage(id, "user", questions[i]);
            store.addMessage(id, "assistant", QString::fromUtf8(answers[i]));
        }
    store.renameConversation(id, "Lire un fichier CSV");
    for (const char *title : {"Email de relance client", "RGPD en 5 points", "Plan de la réunion d'équipe"})
        store.renameConversation(store.createConversation().id, title);
    store.setActiveConversation(id);
    for (bool dark : {false, true}) {
        // The theme is applied first so that the page is built with it; `open` then replaces the
        // page from the previous pass.
        frame::theme::apply(*qApp, dark);
        open();
        QTest::qWait(400);
        page->grab().save(dir + (dark ? "/chat-dark.png" : "/chat-light.png"));
    }
    // The application object is shared with the tests that run after this one, so the light theme
    // is put back.
    frame::theme::apply(*qApp, false);
}

TEST_F(ChatPageTest, SearchAndRenameInTheList)
{
    const QString id = store.createConversation().id;
    store.addMessage(id, "user", "Parlons budget");
    store.renameConversation(id, "Budget");
    store.setActiveConversation(id);
    open();
    auto *search = visible<QLineEdit>("conversationSearch").first();
    // A search without a match has its own text, different from the one shown when there are no
    // conversations at all.
    search->setText("introuvable");
    drainEvents();
    EXPECT_EQ(shownText("conversationsEmpty"), "Aucun résultat");
    // The title is `Budget`, so this match comes from the message body, with case ignored.
    search->setText("parlons");
    drainEvents();
    EXPECT_EQ(shownText("conversationTitle"), "Budget");

    QTest::mouseClick(visible<QToolButton>("renameConversation").first(), Qt::LeftButton);
    drainEvents();
    auto *field = visible<QLineEdit>("renameField").first();
    field->setText("  Budget 2027  ");
    // Return commits the new title, and the outer spaces are trimmed before it is stored.
    QTest::keyClick(field, Qt::Key_Return);
    drainEvents();
    EXPECT_EQ(store.state().conversation(id)->title, "Budget 2027");

    QTest::mouseClick(visible<QToolButton>("renameConversation").first(), Qt::LeftButton);
    drainEvents();
    // The field is looked up again, as the one from the first rename may no longer exist.
    field = visible<QLineEdit>("renameField").first();
    field->setText("Oublié");
    // Escape drops the typed text, so the title from the first rename stays.
    QTest::keyClick(field, Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(store.state().conversation(id)->title, "Budget 2027");
}

} // namespace
