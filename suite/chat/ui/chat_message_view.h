#pragma once
// The messages of the open conversation: questions on the right, answers on the left with
// their code blocks, copy and regenerate. A streamed fragment redraws the last answer only.
#include "suite/chat/model/chat_store.h"

#include <QScrollArea>

namespace frame {
struct FrameContext;
}
class QPropertyAnimation;
class QTimer;
class QVBoxLayout;

namespace chat {

class MessageBubble;

class ChatMessageView : public QScrollArea
{
    Q_OBJECT
public:
    explicit ChatMessageView(frame::FrameContext &frame, QWidget *parent = nullptr);

    // Shows the conversation (nullptr: nothing); the last answer carries the caret while
    // streaming.
    void show(const ChatConversation *conversation, bool streaming);
    // Draws every message again (after a theme switch).
    void redraw();

Q_SIGNALS:
    void regenerateRequested();

private:
    void scrollToEnd();
    void showEarlier();
    static void drop(QWidget *bubble);
    void blink();

    frame::FrameContext &m_frame;
    QWidget *m_column;
    QVBoxLayout *m_layout;
    QList<ChatMessage> m_messages;
    qsizetype m_first = 0; // the message of the first bubble
    QList<MessageBubble *> m_bubbles;
    QString m_conversationId;
    QPropertyAnimation *m_scroll;
    QTimer *m_blink;
    bool m_streaming = false;
    bool m_caretOn = true;
};

} // namespace chat
