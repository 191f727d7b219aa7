/*
 * Keeps conversations, messages and profiles in memory and announces changes through the
 * argument-free changed() signal, so views read the state again after it. Requests leave through
 * the connection and their results come back in callbacks; live events arrive through
 * eventReceived and go to apply(). Both ways end in addMessage(), which holds a message id once
 * per conversation. init() must have succeeded before emitTyping() sends anything, and destroy()
 * closes that session without emptying the lists.
 */
#include "messaging_store.h"

#include "messaging_connection.h"

#include <QJsonArray>
#include <algorithm>
#include <QLoggingCategory>

namespace messages {

// The category is defined in messaging_connection.cpp; declaring it here lets both files log under
// one name.
Q_DECLARE_LOGGING_CATEGORY(lcMessaging)

TeamMessage TeamMessage::fromJson(const QJsonObject &object)
{
    // Nothing is rejected here: a missing or mistyped field becomes an empty string and a missing
    // reactions array an empty list, so apply() has to test the id itself.
    TeamMessage message;
    message.id = object.value(QLatin1String("id")).toString();
    message.conversationId = object.value(QLatin1String("conversationId")).toString();
    message.content = object.value(QLatin1String("content")).toString();
    message.userId = object.value(QLatin1String("userId")).toString();
    message.createdAt = object.value(QLatin1String("createdAt")).toString();
    for (const QJsonValue &value : object.value(QLatin1String("reactions")).toArray()) {
        TeamReaction reaction{value[QLatin1String("emoji")].toString(), {}};
        for (const QJsonValue &user : value[QLatin1String("userIds")].toArray())
            reaction.userIds.append(user.toString());
        message.reactions.append(reaction);
    }
    return message;
}

MessagingStore::MessagingStore(MessagingConnection &connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    connect(&connection, &MessagingConnection::eventReceived, this, &MessagingStore::apply);
}

bool MessagingStore::available() const { return m_connection.isAvailable(); }

int MessagingStore::getTotalUnread() const
{
    int total = 0;
    for (const TeamConversation &c : m_conversations)
        total += c.unreadCount;
    return total;
}

// The pointer leads into m_conversations and is good only until setConversations() replaces the
// list, so use it at once and do not keep it.
TeamConversation *MessagingStore::conversation(const QString &id)
{
    for (TeamConversation &c : m_conversations)
        if (c.id == id)
            return &c;
    return nullptr;
}

void MessagingStore::setActiveConversation(const QString &id)
{
    m_activeConversationId = id;
    if (!id.isEmpty()) {
        // m_messages gets its entry from addMessage(), so a load that failed or brought no
        // messages leaves none, and selecting the conversation again repeats the request.
        if (!m_messages.contains(id) && m_connection.isAvailable()) {
            m_loadingMessages = true;
            m_connection.perform(QStringLiteral("loadMessages"), {{QStringLiteral("conversationId"), id}},
                                 [this, id](const std::optional<QJsonObject> &result) {
                                     m_loadingMessages = false;
                                     if (result)
                                         for (const QJsonValue &value : result->value(QLatin1String("messages")).toArray())
                                             addMessage(TeamMessage::fromJson(value.toObject()));
                                     Q_EMIT changed();
                                 });
        }
        // An id that is not in the list can still be active, but it has no count to clear and is
        // not reported as read.
        if (TeamConversation *c = conversation(id)) {
            c->unreadCount = 0;
            m_connection.perform(QStringLiteral("markAsRead"), {{QStringLiteral("conversationId"), id}}, {});
        }
    }
    Q_EMIT changed();
}

void MessagingStore::setReplyTo(const std::optional<TeamMessage> &message)
{
    m_replyTo = message;
    Q_EMIT changed();
}

void MessagingStore::emitTyping(const QString &conversationId)
{
    if (!m_initialized || m_userId.isEmpty() || !m_connection.isAvailable())
        return;
    m_connection.broadcast(QStringLiteral("typing"),
                           {{QStringLiteral("userId"), m_userId}, {QStringLiteral("convId"), conversationId}});
}

void MessagingStore::init(const QString &userId)
{
    if (!m_connection.isAvailable())
        return;
    m_userId = userId;
    m_initialized = true;
    m_connection.perform(QStringLiteral("init"), {{QStringLiteral("userId"), userId}}, {});
    Q_EMIT changed();
}

void MessagingStore::destroy()
{
    m_initialized = false;
    m_userId.clear();
    Q_EMIT changed();
}

QString MessagingStore::findProfile(const QString &email, const QString &fullName) const
{
    const QString name = fullName.trimmed();
    // The given name is trimmed but must then match exactly, case included, while the e-mail
    // ignores case. An empty argument is skipped, or it would match a profile whose own field is
    // empty.
    for (const TeamProfile &profile : m_profiles) {
        if (!email.isEmpty() && profile.email.compare(email, Qt::CaseInsensitive) == 0)
            return profile.id;
        if (!name.isEmpty() && profile.fullName == name)
            return profile.id;
    }
    return {};
}

void MessagingStore::openDM(const QString &userId, std::function<void(const QString &)> done)
{
    m_connection.perform(QStringLiteral("openDM"), {{QStringLiteral("userId"), userId}},
                         [done](const std::optional<QJsonObject> &result) {
                             // A failed call and an answer without conversationId both reach done
                             // as an empty string, so the caller has one case to test.
                             done(result ? result->value(QLatin1String("conversationId")).toString() : QString());
                         });
}

void MessagingStore::createChannel(const QString &name, const QString &description, bool isPrivate)
{
    if (!m_connection.isAvailable()) {
        qCWarning(lcMessaging) << "Real-time service not available: the channel was not created";
        return;
    }
    m_connection.perform(QStringLiteral("createChannel"),
                         {{QStringLiteral("name"), name},
                          {QStringLiteral("description"), description},
                          {QStringLiteral("private"), isPrivate}},
                         {});
}

void MessagingStore::addMessage(const TeamMessage &message)
{
    QList<TeamMessage> &list = m_messages[message.conversationId];
    for (const TeamMessage &held : std::as_const(list))
        if (held.id == message.id)
            return;
    list.append(message);
}

void MessagingStore::apply(const MessagingEvent &event)
{
    if (event.kind == MessagingEvent::NewMessage) {
        const TeamMessage message = TeamMessage::fromJson(event.message);
        // Without an id, duplicates could not be told apart: the second such message would pass
        // for a repeat of the first.
        if (message.id.isEmpty())
            return;
        // Although addMessage() also refuses a repeat, the check here ends the method before the
        // count and lastMessage change: an id delivered twice to an inactive conversation takes
        // unreadCount from 0 to 1, not 2.
        const auto held = m_messages.constFind(message.conversationId);
        if (held != m_messages.cend()
            && std::any_of(held->begin(), held->end(), [&](const TeamMessage &m) { return m.id == message.id; }))
            return;
        addMessage(message);
        if (TeamConversation *c = conversation(message.conversationId)) {
            c->lastMessage = {{QStringLiteral("content"), message.content},
                              {QStringLiteral("userId"), message.userId},
                              {QStringLiteral("createdAt"), message.createdAt}};
            if (c->id != m_activeConversationId)
                ++c->unreadCount;
        }
    } else {
        changeReaction(event, event.kind == MessagingEvent::ReactionAdded);
    }
    Q_EMIT changed();
}

void MessagingStore::changeReaction(const MessagingEvent &event, bool add)
{
    // The event names no conversation, so the lists are searched until the id turns up; for a
    // message not held, nothing changes.
    for (QList<TeamMessage> &list : m_messages) {
        for (TeamMessage &message : list) {
            if (message.id != event.messageId)
                continue;
            auto entry = std::find_if(message.reactions.begin(), message.reactions.end(),
                                      [&](const TeamReaction &r) { return r.emoji == event.emoji; });
            if (add) {
                if (entry == message.reactions.end())
                    message.reactions.append({event.emoji, {event.userId}});
                else if (!entry->userIds.contains(event.userId))
                    entry->userIds.append(event.userId);
            } else if (entry != message.reactions.end()) {
                entry->userIds.removeAll(event.userId);
                // Drops the reaction once its last user is gone: with users a and b, removing a
                // leaves b, and removing b drops the entry. The iterator entry is invalid after
                // removeIf(), so it must not be used below.
                message.reactions.removeIf([](const TeamReaction &r) { return r.userIds.isEmpty(); });
            }
            return;
        }
    }
}

void MessagingStore::setConversations(QList<TeamConversation> conversations)
{
    m_conversations = std::move(conversations);
    Q_EMIT changed();
}

void MessagingStore::setProfiles(const QList<TeamProfile> &profiles)
{
    m_profiles.clear();
    for (const TeamProfile &profile : profiles)
        m_profiles.insert(profile.id, profile);
    Q_EMIT changed();
}

} // namespace messages
