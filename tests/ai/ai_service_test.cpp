/*
 * Runs the AI service against a local fake HTTP server and checks what a caller sees: the request
 * that goes out, the text pieces in order, and one end event. In the fixture, serve() sets the
 * canned answer and points the service at the server, run() starts a stream for the panel and
 * turns the event loop until Outcome has its end, and the test compares the recorded events. Cases
 * about replacing, cancelling or restarting call stream() themselves, because they must act while
 * a stream is open. The last case builds its own service over real storage and searches log and
 * disk for the key.
 */
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/network/network_policy.h"
#include "support/fake_http_server.h"
#include "support/temp_storage.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QTest>
#include <gtest/gtest.h>
#include <atomic>
#include <mutex>

namespace {

// Compact JSON keeps the event on a single line, and the blank line after it closes the event.
// dataLine("Un") gives data: {"choices":[{"delta":{"content":"Un"}}]} followed by two line feeds.
QByteArray dataLine(const QString &content)
{
    const QJsonObject delta{{QLatin1String("content"), content}};
    const QJsonObject choice{{QLatin1String("delta"), delta}};
    const QJsonObject event{{QLatin1String("choices"), QJsonArray{choice}}};
    return "data: " + QJsonDocument(event).toJson(QJsonDocument::Compact) + "\n\n";
}

// The chunks stay separate, so a test chooses where the bytes are cut, even in the middle of a
// line. Tests that must act in mid-stream pass a longer delay to keep it open.
FakeResponse streamed(const QList<QByteArray> &chunks, int delayMs = 30)
{
    return {200, "text/event-stream", {}, chunks, delayMs};
}

// What one stream delivered, in order: pieces, then "done" or "failed: …".
struct Outcome
{
    QStringList events;
    bool ended = false;

    // The lambdas hold this, so an Outcome must stay alive at the same address until its stream
    // has ended or been cancelled. Success and failure both set ended, which is the flag the waits
    // poll.
    frame::AiStreamHandlers handlers()
    {
        return {[this](const QString &piece) { events << piece; },
                [this] {
                    events << QStringLiteral("done");
                    ended = true;
                },
                [this](const QString &message) {
                    events << QStringLiteral("failed: ") + message;
                    ended = true;
                }};
    }
};

class AiServiceTest : public ::testing::Test
{
protected:
    // A null store keeps key and model in memory for the length of one test. service is built from
    // policy and settings, so it has to be declared after them; tests change both later and expect
    // the next request to follow.
    AiServiceTest()
        : settings(nullptr), service(policy, settings)
    {
        settings.setApiKey(QStringLiteral("sk-test-key"));
    }

    // The route is registered before the server starts, and the base URL is read only once it is
    // running.
    void serve(FakeHandler handler)
    {
        server.on("POST", "/v1/chat/completions", std::move(handler));
        server.start();
        service.setBaseUrl(QUrl(server.baseUrl()));
    }

    Outcome run(const QList<frame::ChatTurn> &turns = {frame::ChatTurn::user(QStringLiteral("Salut"))}, const QString &system = {})
    {
        Outcome outcome;
        service.stream(&panel, service.request(turns, system), outcome.handlers());
        // The service works through the event loop, so the wait has to keep it turning; a plain
        // sleep would deliver nothing. After 5 seconds without an end the test is marked as
        // failed.
        EXPECT_TRUE(QTest::qWaitFor([&] { return outcome.ended; }, 5000));
        return outcome;
    }

    FakeHttpServer server;
    frame::NetworkPolicy policy;
    frame::AiSettingsStore settings;
    frame::AiService service;
    QObject panel;
};

TEST_F(AiServiceTest, SendsTheHeadersAndBodyAndDeliversPiecesInOrder)
{
    settings.setModel(QStringLiteral("mistral-medium-latest"));
    serve([](const FakeRequest &) {
        // The [DONE] marker shares a chunk with the last piece and must leave no event of its own.
        return streamed({dataLine("Un"), dataLine(" deux"), dataLine(" trois") + "data: [DONE]\n\n"});
    });

    // Two turns become three messages, since an empty system text puts the default prompt in
    // front: system, then Q, then R.
    const Outcome outcome = run({frame::ChatTurn::user(QStringLiteral("Q")), frame::ChatTurn::assistant(QStringLiteral("R"))});
    EXPECT_EQ(outcome.events, (QStringList{"Un", " deux", " trois", "done"}));
    EXPECT_FALSE(service.isRunning(&panel));

    ASSERT_EQ(server.requestCount(), 1);
    const FakeRequest request = server.requests().first();
    EXPECT_EQ(request.path, "/v1/chat/completions");
    EXPECT_EQ(request.header("Authorization"), "Bearer sk-test-key");
    EXPECT_EQ(request.header("Content-Type"), "application/json");
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body.value("model").toString(), "mistral-medium-latest");
    EXPECT_EQ(body.value("stream"), QJsonValue(true));
    const QJsonArray messages = body.value("messages").toArray();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0].toObject().value("role").toString(), "system");
    EXPECT_EQ(messages[0].toObject().value("content").toString(), frame::AiService::defaultSystemPrompt());
    EXPECT_EQ(messages[2].toObject().value("content").toString(), "R");
}

TEST_F(AiServiceTest, GivenSystemPromptReplacesTheDefault)
{
    serve([](const FakeRequest &) { return streamed({dataLine("x")}); });
    // With no turns, the given prompt is the whole conversation, so a size of 1 also shows that
    // the default prompt was not added beside it.
    run({}, QStringLiteral("Tu traduis."));
    const QJsonArray messages = QJsonDocument::fromJson(server.requests().first().body).object().value("messages").toArray();
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toObject().value("content").toString(), "Tu traduis.");
    // Three line feeds, so the default prompt has four lines.
    EXPECT_EQ(frame::AiService::defaultSystemPrompt().count(QLatin1Char('\n')), 3);
}

// The "done" event comes from the end of the response and not from the [DONE] line: a piece sent
// after that line is still delivered.
TEST_F(AiServiceTest, LineSplitAcrossChunksYieldsOnceAndDoneEndsNothing)
{
    const QByteArray line = dataLine("moitié");
    serve([&](const FakeRequest &) {
        // The first 15 bytes are data: {"choices, so the cut falls inside a JSON key. Neither half
        // can be parsed alone, and the piece must come out once.
        return streamed({line.left(15), line.mid(15) + "data: [DONE]\n\n", dataLine("après")});
    });
    EXPECT_EQ(run().events, (QStringList{"moitié", "après", "done"}));
}

// trimmed() takes away the line feeds after "b", so that line is never complete. It is dropped
// without an error, and the stream still ends with "done".
TEST_F(AiServiceTest, ALastLineWithoutLineEndIsIgnored)
{
    serve([](const FakeRequest &) { return streamed({dataLine("a"), dataLine("b").trimmed()}); });
    EXPECT_EQ(run().events, (QStringList{"a", "done"}));
}

// expected is the bare text; the test puts the "failed: " prefix of Outcome in front of it.
struct ErrorCase
{
    const char *name;
    int status;
    QByteArray contentType;
    QByteArray body;
    QString expected;
};

class AiServiceErrors : public AiServiceTest, public ::testing::WithParamInterface<ErrorCase>
{
};

TEST_P(AiServiceErrors, FailsWithTheServiceText)
{
    const ErrorCase c = GetParam();
    serve([&](const FakeRequest &) { return FakeResponse{c.status, c.contentType, {}, {c.body}, 0}; });
    EXPECT_EQ(run().events, QStringList{QStringLiteral("failed: ") + c.expected});
}

// The text is chosen in steps: a non-empty message in a JSON body wins, JSON without one gives the
// status code, and a body that is not JSON gives the HTTP status text. The 204 case is a success
// status, yet it fails too because there is nothing to stream. The names become part of the test
// names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, AiServiceErrors,
    ::testing::Values(ErrorCase{"JsonWithoutMessage", 500, "application/json", R"({"error":"boom"})", "Erreur Mistral 500"},
                      ErrorCase{"JsonMessage", 401, "application/json", R"({"message":"Unauthorized"})", "Unauthorized"},
                      ErrorCase{"NotJsonUsesStatusText", 503, "text/html", "<h1>down</h1>", "Service Unavailable"},
                      ErrorCase{"EmptyMessage", 429, "application/json", R"({"message":""})", "Erreur Mistral 429"},
                      ErrorCase{"NoBody", 204, "text/plain", "", "Stream non disponible"}),
    [](const ::testing::TestParamInfo<ErrorCase> &info) { return info.param.name; });

TEST(AiServiceErrorText, EmptyStatusTextFallsBackToTheCode)
{
    EXPECT_EQ(frame::AiService::errorText(502, {}, "not json"), "Erreur Mistral 502");
    // A message that is an object is shown as its compact JSON, and it still wins over the status
    // text "X".
    EXPECT_EQ(frame::AiService::errorText(422, "X", R"({"message":{"detail":"bad"}})"), R"({"detail":"bad"})");
}

// The service does not stop a request for lack of a key; the server's refusal is what the user
// reads. Both header spellings are accepted because the space after "Bearer" may be trimmed on the
// way. Any other header gets a 500 with an empty object, which would show up as "Erreur Mistral
// 500".
TEST_F(AiServiceTest, AnEmptyKeyIsStillSent)
{
    settings.setApiKey({});
    serve([](const FakeRequest &request) {
        return request.header("Authorization") == "Bearer"
                       || request.header("Authorization") == "Bearer "
                   ? FakeResponse::json(401, R"({"message":"No API key"})")
                   : FakeResponse::json(500, "{}");
    });
    EXPECT_EQ(run().events, QStringList{"failed: No API key"});
}

TEST_F(AiServiceTest, AHostOutsideTheAllowListIsNeverContacted)
{
    serve([](const FakeRequest &) { return streamed({dataLine("x")}); });
    policy.setAllowedHosts({QStringLiteral("api.mistral.ai")});
    const Outcome outcome = run();
    ASSERT_EQ(outcome.events.size(), 1);
    EXPECT_TRUE(outcome.events[0].startsWith("failed: L'accès à 127.0.0.1")) << outcome.events[0].toStdString();
    EXPECT_EQ(server.requestCount(), 0);
}

// A 307 asks the client to repeat the same POST, body and key included, at the new address. The
// second server has a matching route, so a followed redirect would raise its count. The empty body
// is not JSON, hence the status text as the failure.
TEST_F(AiServiceTest, ARedirectIsNotFollowed)
{
    FakeHttpServer elsewhere;
    elsewhere.on("POST", "/v1/chat/completions", [](const FakeRequest &) { return FakeResponse::json(200, "{}"); });
    elsewhere.start();
    serve([&](const FakeRequest &) {
        return FakeResponse{307, "text/plain", {{"Location", elsewhere.baseUrl().toUtf8() + "/v1/chat/completions"}}, {""}, 0};
    });
    EXPECT_EQ(run().events, QStringList{"failed: Temporary Redirect"});
    EXPECT_EQ(elsewhere.requestCount(), 0);
}

// One panel has at most one stream. The replaced one falls silent: after "vieux 1" it delivers
// neither further pieces nor "done" or "failed".
TEST_F(AiServiceTest, ANewerRequestOfThePanelSupersedesTheOlder)
{
    int calls = 0;
    std::mutex mutex;
    serve([&](const FakeRequest &) {
        {
            // The lock covers the count alone and is released before the wait below, so a waiting
            // handler does not block another one.
            std::lock_guard lock(mutex);
            if (calls++ == 0)
                return streamed({dataLine("vieux 1"), dataLine("vieux 2"), dataLine("vieux 3")}, 150);
        }
        // The new answer is held back until the old stream is over, so the count of ended streams
        // is settled when "neuf" arrives.
        server.awaitOpenStreams();
        return streamed({dataLine("neuf")});
    });

    Outcome older;
    Outcome newer;
    service.stream(&panel, service.request({frame::ChatTurn::user("1")}), older.handlers());
    // Waiting for the first piece makes sure the old stream is really under way; the 150 ms
    // between chunks leaves time to replace it before the second.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !older.events.isEmpty(); }, 5000));
    service.stream(&panel, service.request({frame::ChatTurn::user("2")}), newer.handlers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return newer.ended; }, 5000));
    EXPECT_EQ(server.streamsEnded(), 1);
    EXPECT_EQ(older.events, QStringList{"vieux 1"});
    EXPECT_EQ(newer.events, (QStringList{"neuf", "done"}));
}

// Streams are kept per panel object, so a second panel does not replace the first one's stream,
// and both receive their full text.
TEST_F(AiServiceTest, OtherPanelsRunSideBySide)
{
    serve([](const FakeRequest &) { return streamed({dataLine("a"), dataLine("b")}, 50); });
    QObject otherPanel;
    Outcome first;
    Outcome second;
    service.stream(&panel, service.request({}), first.handlers());
    service.stream(&otherPanel, service.request({}), second.handlers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return first.ended && second.ended; }, 5000));
    EXPECT_EQ(first.events, (QStringList{"a", "b", "done"}));
    EXPECT_EQ(second.events, first.events);
}

TEST_F(AiServiceTest, CancellingOrDestroyingThePanelDeliversNothingMore)
{
    std::atomic<int> calls = 0;
    serve([&](const FakeRequest &) {
        // Calls 0 and 1 get the slow answers that are cut short; the third waits until both of
        // those streams have closed.
        if (calls++ < 2)
            return streamed({dataLine("1"), dataLine("2")}, 150);
        server.awaitOpenStreams();
        return streamed({dataLine("fin")});
    });

    Outcome cancelled;
    service.stream(&panel, service.request({}), cancelled.handlers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !cancelled.events.isEmpty(); }, 5000));
    service.cancel(&panel);
    EXPECT_FALSE(service.isRunning(&panel));

    Outcome orphan;
    auto gone = std::make_unique<QObject>();
    service.stream(gone.get(), service.request({}), orphan.handlers());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !orphan.events.isEmpty(); }, 5000));
    // After reset() this is only an address to look up, and it must not be dereferenced.
    QObject *goneKey = gone.get();
    gone.reset();
    EXPECT_FALSE(service.isRunning(goneKey));

    // This run also gives the two stopped streams time to deliver something late, so the checks on
    // their events mean more after it.
    EXPECT_EQ(run().events, (QStringList{"fin", "done"}));
    EXPECT_EQ(server.streamsEnded(), 2);
    EXPECT_EQ(cancelled.events, QStringList{"1"});
    EXPECT_EQ(orphan.events, QStringList{"1"});
}

// The new stream is registered for the same panel while the first one is still inside its done
// handler. If the service cleared the panel's entry after calling the handler, it would drop the
// new stream and second would not end.
TEST_F(AiServiceTest, AStreamMayBeStartedAgainFromItsOwnEnd)
{
    serve([](const FakeRequest &) { return streamed({dataLine("x")}); });
    Outcome second;
    Outcome first;
    frame::AiStreamHandlers handlers = first.handlers();
    handlers.done = [&] {
        first.ended = true;
        service.stream(&panel, service.request({}), second.handlers());
    };
    service.stream(&panel, service.request({}), handlers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second.ended; }, 5000));
    EXPECT_EQ(second.events, (QStringList{"x", "done"}));
}

// A Qt message handler is a plain function and cannot capture anything, so the lines are collected
// in globals. Messages may come from any thread, hence the mutex.
std::mutex logMutex;
QStringList logLines;

void captureLog(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    std::lock_guard lock(logMutex);
    logLines << QString::fromUtf8(context.category ? context.category : "") + QLatin1Char(' ') + message;
}

TEST(AiServiceSecrets, TheKeyNeverReachesTheLogOrTheDisk)
{
    const QString key = QStringLiteral("sk-never-written-7f3a9");
    TempStorage storage;
    FakeHttpServer server;
    server.on("POST", "/v1/chat/completions", [](const FakeRequest &) {
        return FakeResponse::json(401, R"({"detail":"invalid"})");
    });
    server.start();

    // Debug output is switched on for every category, so the search also covers the most talkative
    // logging of Qt's network code.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureLog);
    {
        // The inner block destroys service, policy and settings while the capture is still
        // installed, so whatever they log on the way out is searched too.
        frame::AiSettingsStore settings(&storage.store());
        settings.restore();
        frame::NetworkPolicy policy;
        frame::AiService service(policy, settings);
        service.setBaseUrl(QUrl(server.baseUrl()));
        settings.setApiKey(key);
        settings.setModel(QStringLiteral("mistral-large-latest"));
        QObject panel;
        QString failure;
        service.stream(&panel, service.request({frame::ChatTurn::user("x")}), {{}, {}, [&](const QString &m) { failure = m; }});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !failure.isEmpty(); }, 5000));
        EXPECT_EQ(failure, "Erreur Mistral 401");
        // Shows that the key was really in use; without this, finding it nowhere would prove
        // nothing.
        EXPECT_EQ(server.requests().first().header("Authorization"), "Bearer " + key.toUtf8());
    }
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules({});

    {
        std::lock_guard lock(logMutex);
        EXPECT_FALSE(logLines.isEmpty()); // the failure was logged, without the key
        for (const QString &line : std::as_const(logLines))
            EXPECT_FALSE(line.contains(key)) << line.toStdString();
    }
    storage.reopen();
    QDirIterator files(storage.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_FALSE(bytes.contains(key.toUtf8())) << file.fileName().toStdString();
        // QString holds UTF-16, so a raw copy of the key would have two bytes per character and
        // slip past the UTF-8 search above.
        const QByteArray utf16(reinterpret_cast<const char *>(key.utf16()), key.size() * 2);
        EXPECT_FALSE(bytes.contains(utf16)) << file.fileName().toStdString();
    }
}

} // namespace
