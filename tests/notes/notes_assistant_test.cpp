/*
 * Checks the notes assistant against a local HTTP server that gives one prepared reply, so both
 * the request and the resulting answer can be read. A question goes in through ask(), the test
 * waits until busy() turns false, and answer() then holds the text. Failures also arrive as text
 * in answer(), so the cases differ only in the wording expected.
 */
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/network/network_policy.h"
#include "suite/notes/model/note_records.h"
#include "suite/notes/model/notes_assistant.h"
#include "support/fake_http_server.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace notes;

namespace {

struct Fixture
{
    explicit Fixture(FakeResponse response) : settings(nullptr), assistant(policy, settings)
    {
        // The reply is captured by value because the handler runs after the constructor's
        // parameter is gone.
        server.on("POST", "/v1/chat/completions", [response](const FakeRequest &) { return response; });
        server.start();
        assistant.setBaseUrl(QUrl(server.baseUrl()));
    }
    QString askAndWait(const QString &question, const Note *note = nullptr, const QString &text = {})
    {
        // When no request starts there is nothing to wait for, and the answer already holds any
        // message for the user.
        if (!assistant.ask(question, note, text))
            return assistant.answer();
        EXPECT_TRUE(assistant.busy());
        // qWaitFor keeps the event loop running so that the reply can arrive; a wait of over 5
        // seconds fails the test.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !assistant.busy(); }, 5000));
        return assistant.answer();
    }

    FakeHttpServer server;
    frame::NetworkPolicy policy;
    frame::AiSettingsStore settings;
    NotesAssistant assistant;
};

} // namespace

TEST(NotesAssistant, SendsTheNoteAsContextWithTheFixedModelAndBearerKey)
{
    Fixture f(FakeResponse::json(200, R"({"choices":[{"message":{"role":"assistant","content":"Résumé court."}}]})"));
    f.settings.setApiKey("sk-test");
    Note note;
    // An empty title must reach the model as "Sans titre".
    note.title = "";
    EXPECT_EQ(f.askAndWait("Résume", &note, "Le texte"), "Résumé court.");
    ASSERT_EQ(f.server.requestCount(), 1);
    const FakeRequest request = f.server.requests().first();
    EXPECT_EQ(request.header("authorization"), "Bearer sk-test");
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    EXPECT_EQ(body["model"].toString(), "mistral-small-latest");
    const QJsonArray messages = body["messages"].toArray();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0]["role"].toString(), "system");
    // The title and the text passed to ask() go into the system message; the user message holds
    // the question alone.
    EXPECT_EQ(messages[0]["content"].toString(),
              "Tu es un assistant d'écriture pour l'app Notes d'Nimbeo. Voici la note sur laquelle l'utilisateur travaille :\n\n"
              "Titre : Sans titre\n\nLe texte\n\nRéponds de façon concise et utile en français.");
    EXPECT_EQ(messages[1]["content"].toString(), "Résume");
}

TEST(NotesAssistant, AnswersForEveryKindOfReply)
{
    struct Case
    {
        const char *name;
        FakeResponse response;
        const char *expected;
    };
    // A valid reply without choices has its own text, an error reply shows the service's own
    // message, and a body that is not JSON counts as a connection error even with status 200.
    const QList<Case> cases = {
        {"no choices", FakeResponse::json(200, R"({"choices":[]})"), "Pas de réponse."},
        {"error reply", FakeResponse::json(401, R"({"message":"Unauthorized","request_id":"x"})"), "Unauthorized"},
        {"not json", FakeResponse::text(200, "<html>"), "Erreur de connexion à l'IA."},
    };
    for (const Case &c : cases) {
        Fixture f(c.response);
        f.settings.setApiKey("k");
        EXPECT_EQ(f.askAndWait("Q"), QString::fromUtf8(c.expected)) << c.name;
    }
}

TEST(NotesAssistant, NoKeyBlankQuestionAndUnreachableService)
{
    Fixture f(FakeResponse::json(200, "{}"));
    // No key is set yet and the answer stays empty, so a blank question is turned away before the
    // key is looked at.
    EXPECT_FALSE(f.assistant.ask("  ", nullptr, {}));
    EXPECT_EQ(f.assistant.answer(), "");
    EXPECT_EQ(f.askAndWait("Q"), "Aucune clé API Mistral configurée.\nRendez-vous dans Paramètres → IA pour l'ajouter.");
    // A missing key is noticed before anything is sent.
    EXPECT_EQ(f.server.requestCount(), 0);
    f.settings.setApiKey("k");
    // Points at a loopback port where no server is expected, so the request fails to connect.
    f.assistant.setBaseUrl(QUrl("http://127.0.0.1:1"));
    EXPECT_EQ(f.askAndWait("Q"), "Erreur de connexion à l'IA.");
    EXPECT_EQ(NotesAssistant::context(nullptr, {}), "Aucune note sélectionnée.");
}
