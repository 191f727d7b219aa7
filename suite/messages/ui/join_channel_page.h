#pragma once
// /messages/join/:channelId: an invitation to a channel. The link's last part is handed
// whole to the service, which decides; without the service the channel is not found.
#include <QWidget>

namespace frame {
struct FrameContext;
struct RouteMatch;
}

class QVBoxLayout;

namespace messages {

class MessagingStore;
struct ChannelInvitation;

class JoinChannelPage : public QWidget
{
    Q_OBJECT
public:
    JoinChannelPage(frame::FrameContext &frame, MessagingStore &store, const frame::RouteMatch &route, QWidget *parent = nullptr);

private:
    void showCard(QWidget *card);
    void showFound(const ChannelInvitation &invitation);

    frame::FrameContext &m_frame;
    MessagingStore &m_store;
    QVBoxLayout *m_layout;
    QWidget *m_card = nullptr;
};

} // namespace messages
