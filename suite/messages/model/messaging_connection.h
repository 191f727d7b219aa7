#pragma once
// The one door to the hosted real-time service. A connection delivers the service's
// events and performs its operations; the store and the pages know nothing else of it,
// so a real service plugs in here alone.
//
// What arrives is display data: a user id in an event names who wrote or reacted, it
// grants nothing. An invitation is looked up by the whole token of its link, which the
// server checks (signature, expiry, membership); a bare channel id proves nothing.
#include <QJsonObject>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace messages {

struct MessagingEvent
{
    enum Kind { NewMessage, ReactionAdded, ReactionRemoved };
    Kind kind = NewMessage;
    QJsonObject message; // NewMessage: {id, conversationId, content, userId, createdAt}
    QString messageId;   // reactions
    QString emoji;
    QString userId;
};

struct ChannelInvitation
{
    QString channelId;
    QString name;
    bool alreadyMember = false;
};

class MessagingConnection : public QObject
{
    Q_OBJECT
public:
    using Reply = std::function<void(const std::optional<QJsonObject> &result)>;

    // False: no service is configured and every operation answers nothing.
    virtual bool isAvailable() const = 0;
    // An operation of the service ("sendMessage", "openDM", "joinChannel" …). The reply
    // comes later, nullopt when the operation failed or could not run.
    virtual void perform(const QString &operation, const QJsonObject &arguments, Reply reply) = 0;
    // A signal to the other members (typing); failures are not reported.
    virtual void broadcast(const QString &event, const QJsonObject &payload) = 0;
    // The channel an invitation link leads to, nullopt when the server refuses it.
    virtual void lookUpInvitation(const QString &token,
                                  std::function<void(const std::optional<ChannelInvitation> &)> done) = 0;

Q_SIGNALS:
    void eventReceived(const MessagingEvent &event);
};

// The connection used when no backend address is set.
class UnavailableMessagingConnection final : public MessagingConnection
{
    Q_OBJECT
public:
    bool isAvailable() const override { return false; }
    void perform(const QString &operation, const QJsonObject &arguments, Reply reply) override;
    void broadcast(const QString &, const QJsonObject &) override {}
    void lookUpInvitation(const QString &token, std::function<void(const std::optional<ChannelInvitation> &)> done) override;
};

// The connection of this build: the service at the configured address, or the unavailable one.
std::unique_ptr<MessagingConnection> openMessagingConnection();

} // namespace messages
