#pragma once
// /messages/join/:channelId: an invitation to a channel. The link's last part is handed
// whole to the service, which decides; without the service the channel is not found.
#include <QWidget>

class MessagingStore;
class QVBoxLayout;
struct ChannelInvitation;
struct FrameContext;
struct RouteMatch;

class JoinChannelPage : public QWidget
{
    Q_OBJECT
public:
    JoinChannelPage(FrameContext &frame, MessagingStore &store, const RouteMatch &route, QWidget *parent = nullptr);

private:
    void showCard(QWidget *card);
    void showFound(const ChannelInvitation &invitation);

    FrameContext &m_frame;
    MessagingStore &m_store;
    QVBoxLayout *m_layout;
    QWidget *m_card = nullptr;
};
