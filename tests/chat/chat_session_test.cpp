/*
 * Runs a `ChatSession` against a local fake HTTP server and checks both the messages kept in the
 * store and the request bodies the server received. A question goes from `send` through
 * `AiService` to the server, whose event stream fills the last message of the active conversation.
 * Replies arrive through the Qt event loop, so a test has to wait before it reads an answer. The
 * `refuse` and `slowMs` switches choose how the server replies and are set before the request they
 * concern.
 */
#include "suite/chat/model/chat_session.h"
#include "suite/chat/model/chat_store.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/network/network_policy.h"
#include "support/fake_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds one server-sent event. The text goes into the JSON as it is, so it must hold no quote,
// backslash or line break.
QByteArray piece(const char *text)
{
    return QByteArray("data: {\"choices\":[{\"delta\":{\"content\":\"") + text + "\"}}]}\n\n";
}

class ChatSessionTest : public ::testing::Test
{
protected:
    ChatSessionTest() : settings(nullptr), ai(policy, settings), store(nullptr), session(store, ai)
    {
        settings.setApiKey("clé");
        server.on("POST", "/v1/chat/completions", [this](const FakeRequest &) {
            if (refuse)
                return FakeResponse::json(401, R"({"message":"Unauthorized"})");
            server.awaitOpenStreams(); // earlier answers first
            return FakeResponse{200, "text/event-stream", {}, {piece("Bon"), piece("jour"), "data: [DONE]\n\n"}, slowMs};
        });
        server.start();
        ai.setBaseUrl(QUrl(server.baseUrl()));
    }

    // A failed ASSERT here returns from this helper alone; the test is marked failed but its body
    // carries on.
    void waitIdle() { ASSERT_TRUE(QTest::qWaitFor([&] { return !session.streaming(); }, 5000)); }
    // Dereferences the active conversation, so one must exist; `send` creates it when there is
    // none.
    const chat::ChatConversation &active() const { return *store.state().active(); }
    QJsonArray sentMessages(int request) const
    {
        return QJsonDocument::fromJson(server.requests().at(request).body).object().value("messages").toArray();
    }

    FakeHttpServer server;
    frame::NetworkPolicy policy;
    frame::AiSettingsStore settings;
    frame::AiService ai;
    chat::ChatStore store;
    chat::ChatSession session;
    bool refuse = false;
    int slowMs = 0;
};

TEST_F(ChatSessionTest, TheFirstQuestionCreatesTitlesAndStreamsTheAnswer)
{
    session.send("  Quelle heure est-il ?  ");
    EXPECT_TRUE(session.streaming());
    // Sent while the first answer is still streaming, so it is dropped: the test ends with one
    // request and two messages.
    session.send("Refusée pendant la réponse");
    waitIdle();
    ASSERT_EQ(active().messages.size(), 2);
    EXPECT_EQ(active().messages[0].content, "Quelle heure est-il ?");
    EXPECT_EQ(active().messages[1].role, "assistant");
    EXPECT_EQ(active().messages[1].content, "Bonjour");
    EXPECT_EQ(active().title, "Quelle heure est-il ?");
    EXPECT_EQ(server.requestCount(), 1);
    const QJsonArray sent = sentMessages(0);
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(sent[0].toObject().value("content").toString(), chat::ChatSession::systemPrompt());
    EXPECT_EQ(sent[1].toObject().value("content").toString(), "Quelle heure est-il ?");
}

TEST_F(ChatSessionTest, StopBeforeTheFirstFragmentLeavesNoEmptyAnswer)
{
    session.send("Question");
    // No event loop runs between `send` and `stop`, so no fragment can have arrived yet.
    session.stop();
    EXPECT_FALSE(session.streaming());
    ASSERT_EQ(active().messages.size(), 1);
    EXPECT_EQ(active().messages[0].role, "user");
    EXPECT_EQ(active().title, "Question");
}

TEST_F(ChatSessionTest, StopAfterAFragmentKeepsThePartialAnswer)
{
    // The pause between the pieces leaves time to see `Bon` alone and stop there.
    slowMs = 800;
    session.send("Question");
    ASSERT_TRUE(QTest::qWaitFor([&] { return active().messages.last().content == "Bon"; }, 5000));
    session.stop();
    slowMs = 0;
    session.send("Encore");
    waitIdle();
    ASSERT_EQ(active().messages.size(), 4);
    EXPECT_EQ(active().messages[1].content, "Bon");
    EXPECT_EQ(active().messages[3].content, "Bonjour");
}

TEST_F(ChatSessionTest, ALongConversationSendsTheLastTwentyMessagesAfterThePrompt)
{
    const QString id = store.createConversation().id;
    store.setActiveConversation(id);
    // Contents run from 0 to 29, and the new question makes 31 messages. The last twenty are 11 to
    // 29 plus `Dernière`, and the system prompt brings the request to 21.
    for (int i = 0; i < 30; ++i)
        store.addMessage(id, i % 2 ? "assistant" : "user", QString::number(i));
    session.send("Dernière");
    waitIdle();
    const QJsonArray sent = sentMessages(0);
    ASSERT_EQ(sent.size(), 21);
    EXPECT_EQ(sent[0].toObject().value("role").toString(), "system");
    EXPECT_EQ(sent[1].toObject().value("content").toString(), "11");
    EXPECT_EQ(sent[20].toObject().value("content").toString(), "Dernière");
}

TEST_F(ChatSessionTest, RegeneratingTwiceLeavesOneQuestionAndOneAnswer)
{
    session.send("Question");
    waitIdle();
    session.regenerate();
    waitIdle();
    session.regenerate();
    waitIdle();
    ASSERT_EQ(active().messages.size(), 2);
    EXPECT_EQ(active().messages[0].content, "Question");
    EXPECT_EQ(active().messages[1].content, "Bonjour");
    ASSERT_EQ(server.requestCount(), 3);
    // The third request holds the prompt and the question, so the replaced answer is not sent back
    // as context.
    const QJsonArray again = sentMessages(2);
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1].toObject().value("content").toString(), "Question");
}

TEST_F(ChatSessionTest, ARefusedKeyBecomesTheAnswerText)
{
    refuse = true;
    session.send("Question");
    waitIdle();
    const QString answer = active().messages.last().content;
    EXPECT_TRUE(answer.startsWith("⚠️ Erreur : ")) << answer.toStdString();
    EXPECT_TRUE(answer.contains("Unauthorized"));
    session.send("Encore"); // the conversation stays usable
    EXPECT_TRUE(session.streaming());
}

} // namespace
