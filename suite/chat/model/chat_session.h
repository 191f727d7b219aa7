#pragma once
// The send / stop / regenerate cycle of the assistant chat. It outlives the page: an
// answer still streaming when the page closes keeps landing in the store.
#include "suite/frame/model/ai/chat_turn.h"

#include <QList>
#include <QObject>

namespace frame {
class AiService;
}

namespace chat {

class ChatStore;
struct ChatConversation;

class ChatSession : public QObject
{
    Q_OBJECT
public:
    // How many messages of the conversation go with a question.
    static constexpr int kHistoryLength = 20;

    ChatSession(ChatStore &store, frame::AiService &ai, QObject *parent = nullptr);

    static QString systemPrompt();
    // The messages sent: the last ones without the trailing empty answer, role and content.
    static QList<frame::ChatTurn> history(const ChatConversation &conversation);

    bool streaming() const { return m_streaming; }
    frame::AiService &ai() const { return m_ai; }

    // Ignored when empty after trimming or while an answer streams.
    void send(const QString &text);
    // Keeps what came; an answer with nothing in it yet is removed.
    void stop();
    // Asks the last question again in place of the last answer.
    void regenerate();

Q_SIGNALS:
    void streamingChanged(bool streaming);

private:
    void ask(const QString &conversationId);
    void finish();

    ChatStore &m_store;
    frame::AiService &m_ai;
    QString m_conversationId;
    QString m_received;
    bool m_streaming = false;
};

} // namespace chat
