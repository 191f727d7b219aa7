// The assistant chat page in a real (offscreen) 1280 × 800 window: opening a conversation
// of 500 messages to its painted view, and one streamed fragment of an answer to the
// repainted view (what the page does for every piece the service sends).
#include "suite/chat/model/chat_session.h"
#include "suite/chat/model/chat_store.h"
#include "suite/chat/ui/chat_page.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "support/frame_parts.h"

#include <QApplication>
#include <QTcpServer>
#include <QTcpSocket>
#include <benchmark/benchmark.h>

namespace {

QString answer(int n)
{
    // Answers of the kind people get: prose, a list and, every third one, a code block.
    QString text = QStringLiteral("Voici une réponse détaillée numéro %1, avec du **gras**, de l'*italique* et "
                                  "un lien vers la documentation.\n\n- premier point\n- deuxième point\n- troisième point\n")
                       .arg(n);
    if (n % 3 == 0)
        text += QStringLiteral("\n```cpp\nint main()\n{\n    return %1;\n}\n```\n").arg(n);
    return text;
}

// A chat service that begins an answer and never ends it: the session streams for the
// whole benchmark, and the benchmark itself hands the store each further fragment.
class OpenAnswerServer : public QTcpServer
{
public:
    OpenAnswerServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *socket = nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                socket->readAll();
                if (socket->property("answered").toBool())
                    return;
                socket->setProperty("answered", true);
                socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nConnection: close\r\n\r\n"
                              "data: {\"choices\":[{\"delta\":{\"content\":\"Début \"}}]}\n\n");
            });
        });
    }
};

struct Workspace : FrameParts
{
    OpenAnswerServer server;
    frame::AiSettingsStore settings{nullptr};
    frame::AiService ai{network, settings};
    chat::ChatStore store{&storage};
    chat::ChatSession session{store, ai};
    QString longId;
    QString emptyId;
    std::unique_ptr<chat::ChatPage> page;

    Workspace()
    {
        emptyId = store.createConversation().id;
        longId = store.createConversation().id;
        for (int i = 0; i < 250; ++i) {
            store.addMessage(longId, QStringLiteral("user"), QStringLiteral("Question %1 : comment faire ceci ?").arg(i));
            store.addMessage(longId, QStringLiteral("assistant"), answer(i));
        }
        settings.setApiKey(QStringLiteral("clé"));
        ai.setBaseUrl(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())));
        store.setActiveConversation(emptyId);
        page = std::make_unique<chat::ChatPage>(frame, store, session, settings);
        page->resize(1280, 800);
        page->show();
        QApplication::processEvents();
    }

    void paint()
    {
        QApplication::processEvents();
        page->repaint();
    }
};

Workspace &workspace()
{
    static Workspace *space = new Workspace;
    return *space;
}

void BM_OpenLongConversation(benchmark::State &state)
{
    Workspace &space = workspace();
    for (auto _ : state) {
        space.store.setActiveConversation(space.longId);
        space.paint();
        state.PauseTiming();
        space.store.setActiveConversation(space.emptyId);
        space.paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenLongConversation)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StreamedFragment(benchmark::State &state)
{
    Workspace &space = workspace();
    space.store.setActiveConversation(space.longId);
    space.session.send(QStringLiteral("Encore une question ?"));
    for (int round = 0; round < 5000 && space.store.state().active()->messages.last().content.isEmpty(); ++round)
        QApplication::processEvents(QEventLoop::AllEvents, 1);
    if (!space.session.streaming()) {
        state.SkipWithError("the answer did not start");
        return;
    }
    space.paint();
    QString received = space.store.state().active()->messages.last().content;
    int n = 0;
    for (auto _ : state) {
        received += QStringLiteral("mot%1 ").arg(++n);
        if (n % 40 == 0)
            received += QStringLiteral("\n\n");
        space.store.streamLastMessage(space.longId, received);
        // The frame: the window lays out and paints what the fragment changed.
        QApplication::processEvents();
    }
    space.session.stop();
    space.store.finishStream();
}
BENCHMARK(BM_StreamedFragment)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace
