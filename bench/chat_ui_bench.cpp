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

struct Workspace : FrameParts
{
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
    space.store.addMessage(space.longId, QStringLiteral("assistant"), QString());
    space.paint();
    QString received;
    int n = 0;
    for (auto _ : state) {
        received += QStringLiteral("mot%1 ").arg(++n);
        if (n % 40 == 0)
            received += QStringLiteral("\n\n");
        space.store.streamLastMessage(space.longId, received);
        space.paint();
    }
    space.store.finishStream();
}
BENCHMARK(BM_StreamedFragment)->Unit(benchmark::kMillisecond)->Iterations(400);

} // namespace
