#pragma once
// /messages: the team messages. Without the hosted service it shows what is missing and
// the way back. Opening the page starts the store's session, leaving it ends it.
#include <QWidget>

namespace frame {
struct FrameContext;
struct RouteMatch;
}

namespace messages {

class MessagingStore;

class MessagesPage : public QWidget
{
    Q_OBJECT
public:
    MessagesPage(frame::FrameContext &frame, MessagingStore &store, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~MessagesPage() override;

private:
    void selectRequestedConversation();

    MessagingStore &m_store;
    QString m_dm; // the conversation Contacts asked for, selected once it exists
};

// The centred card both pages show: an icon, a title, a text and one button.
QWidget *messagesNotice(const QString &icon, const QString &title, const QString &text, const QString &button,
                        std::function<void()> clicked);

} // namespace messages
