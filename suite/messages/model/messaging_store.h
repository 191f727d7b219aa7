#pragma once
// The team messages the suite holds: in memory only, never saved. It reads and writes
// through its MessagingConnection and merges the events the service sends.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <optional>

namespace messages {

class MessagingConnection;
struct MessagingEvent;

struct TeamReaction
{
    QString emoji;
    QStringList userIds;
    bool operator==(const TeamReaction &) const = default;
};

struct TeamMessage
{
    QString id;
    QString conversationId;
    QString content;
    QString userId;
    QString createdAt;
    QList<TeamReaction> reactions;

    static TeamMessage fromJson(const QJsonObject &object);
};

struct TeamConversation
{
    QString id;
    int unreadCount = 0;
    QJsonObject lastMessage; // {content, userId, createdAt}
    QJsonObject fields;      // the service's other fields (name, type …)
};

struct TeamProfile
{
    QString id;
    QString email;
    QString fullName;
};

class MessagingStore : public QObject
{
    Q_OBJECT
public:
    explicit MessagingStore(MessagingConnection &connection, QObject *parent = nullptr);

    const QList<TeamConversation> &conversations() const { return m_conversations; }
    QList<TeamMessage> messages(const QString &conversationId) const { return m_messages.value(conversationId); }
    const QHash<QString, TeamProfile> &profiles() const { return m_profiles; }
    const QString &activeConversationId() const { return m_activeConversationId; }
    const std::optional<TeamMessage> &replyTo() const { return m_replyTo; }
    bool initialized() const { return m_initialized; }
    bool loadingMessages() const { return m_loadingMessages; }
    bool available() const;
    MessagingConnection &connection() const { return m_connection; }

    int getTotalUnread() const;
    void setActiveConversation(const QString &id);
    void setReplyTo(const std::optional<TeamMessage> &message);
    void emitTyping(const QString &conversationId);

    void init(const QString &userId);
    void destroy();
    // The member with that e-mail (any case) or full name; empty when none.
    QString findProfile(const QString &email, const QString &fullName) const;
    // The direct conversation with that member, through the service; empty without it.
    void openDM(const QString &userId, std::function<void(const QString &conversationId)> done);
    void createChannel(const QString &name, const QString &description, bool isPrivate);

    // Merges one event of the real-time service.
    void apply(const MessagingEvent &event);
    // Installs what the service listed (tests and the service's initial load).
    void setConversations(QList<TeamConversation> conversations);
    void setProfiles(const QList<TeamProfile> &profiles);

Q_SIGNALS:
    void changed();

private:
    TeamConversation *conversation(const QString &id);
    void addMessage(const TeamMessage &message);
    void changeReaction(const MessagingEvent &event, bool add);

    MessagingConnection &m_connection;
    QList<TeamConversation> m_conversations;
    QHash<QString, QList<TeamMessage>> m_messages;
    QHash<QString, TeamProfile> m_profiles;
    QHash<QString, QStringList> m_typingUsers; // conversation → user ids
    QString m_activeConversationId;
    QString m_userId;
    std::optional<TeamMessage> m_replyTo;
    bool m_initialized = false;
    bool m_loadingMessages = false;
};

} // namespace messages
