#pragma once
// The conversation column: "Nouvelle conversation", the search field and the list, each
// row with pin, inline rename and delete.
#include <QFrame>

namespace frame {
struct FrameContext;
}
class QLineEdit;
class QVBoxLayout;
class QLabel;

namespace chat {

class ChatStore;

class ChatSidebar : public QFrame
{
    Q_OBJECT
public:
    ChatSidebar(frame::FrameContext &frame, ChatStore &store, QWidget *parent = nullptr);

    // Rebuilds the rows when what they show changed (not on every streamed fragment).
    void refresh(bool force = false);

private:
    QWidget *row(const struct ChatConversation &conversation, bool active);

    frame::FrameContext &m_frame;
    ChatStore &m_store;
    QLineEdit *m_search;
    QWidget *m_rows;
    QVBoxLayout *m_rowLayout;
    QLabel *m_empty;
    QString m_shown;
};

} // namespace chat
