/*
 * Runs the task assistant against a local HTTP server that streams one fixed answer in two pieces,
 * and checks what is sent and what is shown. A question travels from the assistant through the AI
 * service to the server, and the answer comes back piece by piece through the event loop. The
 * tests therefore wait with qWaitFor(), which keeps events running, until the assistant is no
 * longer busy.
 */
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/tasks/model/task_assistant.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"
#include "support/fake_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace tasks;

namespace {

class TaskAssistantTest : public ::testing::Test
{
protected:
    TaskAssistantTest()
        : settings(nullptr), ai(policy, settings), store(nullptr), assistant(ai, settings)
    {
        server.on("POST", "/v1/chat/completions", [this](const FakeRequest &) {
            // Holds back the second answer until the first stream has ended, so that any late
            // piece of the first is sent before it and would show up in the test.
            server.awaitOpenStreams(); // earlier answers first
            // Two chunks 100 ms apart make "Pre" visible before "mier" completes it. The first
            // ends in a single line break, so the client has to act on each line and not wait for
            // a blank one.
            return FakeResponse{200, "text/event-stream", {},
                                {"data: {\"choices\":[{\"delta\":{\"content\":\"Pre\"}}]}\n",
                                 "data: {\"choices\":[{\"delta\":{\"content\":\"mier\"}}]}\n\ndata: [DONE]\n"},
                                100};
        });
        server.start();
        ai.setBaseUrl(QUrl(server.baseUrl()));
        const TaskProject project = store.createProject("Site", "#6366f1", "Folder");
        task = *store.createTask(project.id, store.state().projectColumns(project.id)[0].id);
    }

    FakeHttpServer server;
    frame::NetworkPolicy policy;
    frame::AiSettingsStore settings;
    frame::AiService ai;
    TasksStore store;
    TaskAssistant assistant;
    Task task;
};

TEST_F(TaskAssistantTest, WithoutAKeyAsksForTheConfigurationAndSendsNothing)
{
    EXPECT_FALSE(assistant.ask("Résume", task, store.state()));
    EXPECT_EQ(assistant.message(), "Aucune clé API Mistral configurée.\nRendez-vous dans Paramètres → IA.");
    EXPECT_TRUE(assistant.showConfiguration());

    // With a key the next question is the first request the server sees.
    settings.setApiKey("k");
    // The server records whatever reaches it, so a total of one request below also proves that the
    // refused question sent nothing.
    ASSERT_TRUE(assistant.ask("Résume", task, store.state()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !assistant.busy(); }, 5000));
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(TaskAssistantTest, SendsOneUserMessageWithTheContextAndAccumulatesTheAnswer)
{
    settings.setApiKey("k");
    QStringList seen;
    // Keeps the message at every change, since the partial "Pre" is gone by the time the answer is
    // complete.
    QObject::connect(&assistant, &TaskAssistant::changed, [&] { seen << assistant.message(); });
    ASSERT_TRUE(assistant.ask("Résume", task, store.state()));
    EXPECT_EQ(assistant.message(), "Génération en cours…");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !assistant.busy(); }, 5000));
    EXPECT_EQ(assistant.message(), "Premier");
    EXPECT_FALSE(assistant.failed());
    EXPECT_TRUE(seen.contains("Pre"));

    const QJsonArray messages = QJsonDocument::fromJson(server.requests().first().body).object().value("messages").toArray();
    // Two messages go out, and the second is the user's. Its text is compared with taskAiPrompt()
    // itself, whose wording has its own test.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].toObject().value("role").toString(), "user");
    EXPECT_EQ(messages[1].toObject().value("content").toString(), taskAiPrompt("Résume", task, store.state()));
}

TEST_F(TaskAssistantTest, ANewQuestionReplacesTheRunningOne)
{
    settings.setApiKey("k");
    assistant.ask("un", task, store.state());
    // Seeing "Pre" means the first stream is in its pause, so the second question really does
    // interrupt a running answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return assistant.answer() == "Pre"; }, 5000));
    assistant.ask("deux", task, store.state());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !assistant.busy(); }, 5000));
    // Both streams have stopped, the first one whole or cut off. The answer is exactly "Premier",
    // with nothing left over from the first question.
    EXPECT_EQ(server.streamsEnded(), 2);
    EXPECT_EQ(assistant.answer(), "Premier");
    EXPECT_EQ(server.requestCount(), 2);
}

} // namespace
