/*
 * Keeps the conversations in memory, converts them to and from JSON, and tells listeners of
 * changes. Edits to one conversation go through changeConversation(), which writes the whole state
 * at once; streamLastMessage() instead changes the text in place and leaves the write to
 * m_streamSave. Since both write the same state, a full update first discards the pending streamed
 * write. An edit aimed at an unknown conversation is ignored.
 */
#include "chat_store.h"

#include "suite/common/json_fields.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUuid>
#include <algorithm>

namespace chat {

namespace {

QString newId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }
// UTC in one fixed format, so comparing two of these strings as text compares their times;
// listed() sorts on that.
QString nowIso() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs); }

constexpr qint64 kStreamSaveMs = 1000;

} // namespace

QJsonObject ChatMessage::toJson() const
{
    return {{QLatin1String("id"), id},
            {QLatin1String("role"), role},
            {QLatin1String("content"), content},
            {QLatin1String("timestamp"), timestamp}};
}

ChatMessage ChatMessage::fromJson(const QJsonObject &object)
{
    ChatMessage message;
    message.id = json::text(object, QLatin1String("id"));
    message.role = json::text(object, QLatin1String("role"), QStringLiteral("user"));
    message.content = json::text(object, QLatin1String("content"));
    // JSON numbers are read as doubles, which hold milliseconds since 1970 exactly; a missing or
    // non-numeric value gives 0.
    message.timestamp = qint64(object.value(QLatin1String("timestamp")).toDouble());
    return message;
}

QJsonObject ChatConversation::toJson() const
{
    // Starting from the unknown fields kept by fromJson writes them back unchanged, and the known
    // ones inserted after win over any of the same name.
    QJsonObject object = extra;
    QJsonArray list;
    for (const ChatMessage &message : messages)
        list.append(message.toJson());
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("title"), title);
    object.insert(QLatin1String("messages"), list);
    object.insert(QLatin1String("pinned"), pinned);
    object.insert(QLatin1String("createdAt"), createdAt);
    object.insert(QLatin1String("updatedAt"), updatedAt);
    return object;
}

ChatConversation ChatConversation::fromJson(const QJsonObject &object)
{
    ChatConversation conversation;
    conversation.id = json::text(object, QLatin1String("id"));
    // A conversation saved without a title gets the default one, so autoRenameIfNeeded() can still
    // name it.
    conversation.title = json::text(object, QLatin1String("title"), ChatStore::defaultTitle());
    for (const QJsonValue &value : object.value(QLatin1String("messages")).toArray())
        conversation.messages.append(ChatMessage::fromJson(value.toObject()));
    conversation.pinned = object.value(QLatin1String("pinned")).toBool();
    conversation.createdAt = json::text(object, QLatin1String("createdAt"));
    // Read after createdAt, which stands in when the field is missing.
    conversation.updatedAt = json::text(object, QLatin1String("updatedAt"), conversation.createdAt);
    conversation.extra = json::without(object, {QLatin1String("id"), QLatin1String("title"), QLatin1String("messages"),
                                                QLatin1String("pinned"), QLatin1String("createdAt"),
                                                QLatin1String("updatedAt")});
    return conversation;
}

bool ChatConversation::matches(const QString &search) const
{
    if (search.isEmpty() || title.contains(search, Qt::CaseInsensitive))
        return true;
    return std::any_of(messages.begin(), messages.end(),
                       [&](const ChatMessage &m) { return m.content.contains(search, Qt::CaseInsensitive); });
}

QJsonObject ChatState::toJson() const
{
    QJsonObject object = extra;
    QJsonArray list;
    for (const ChatConversation &conversation : conversations)
        list.append(conversation.toJson());
    object.insert(QLatin1String("conversations"), list);
    return object;
}

ChatState ChatState::fromJson(const QJsonObject &object)
{
    ChatState state;
    for (const QJsonValue &value : object.value(QLatin1String("conversations")).toArray()) {
        ChatConversation conversation = ChatConversation::fromJson(value.toObject());
        // An entry without an id could never be found again, as conversation() treats an empty id
        // as none.
        if (!conversation.id.isEmpty())
            state.conversations.append(std::move(conversation));
    }
    // activeConversationId is left out of extra too, or a stored one would be written back by
    // toJson.
    state.extra = json::without(object, {QLatin1String("conversations"), QLatin1String("activeConversationId")});
    return state;
}

// The pointer leads into the list and is good only until the list changes, so copy what is needed
// before an edit.
const ChatConversation *ChatState::conversation(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const ChatConversation &conversation : conversations)
        if (conversation.id == id)
            return &conversation;
    return nullptr;
}

ChatStore::ChatStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-chat"), 0, kv),
      m_streamSave(
          kStreamSaveMs,
          [this] {
              // A storage error is turned into a status here instead of escaping from the save
              // callback.
              try {
                  rewrite();
                  return autosave::SaveStatus::Saved;
              } catch (const frame::StorageError &) {
                  return autosave::SaveStatus::Failed;
              }
          },
          kStreamSaveMs)
{
}

// Searches the state it is given, so it serves both the one passed in by update() and m_state
// itself.
ChatConversation *ChatStore::find(ChatState &state, const QString &id)
{
    for (ChatConversation &conversation : state.conversations)
        if (conversation.id == id)
            return &conversation;
    return nullptr;
}

void ChatStore::changeConversation(const QString &id, const std::function<void(ChatConversation &)> &change, bool touch)
{
    // The unchecked dereference of find() below relies on this test.
    if (!m_state.conversation(id))
        return;
    m_streamSave.discard(); // the update below writes everything
    update([&](ChatState &state) {
        ChatConversation &conversation = *find(state, id);
        change(conversation);
        if (touch)
            conversation.updatedAt = nowIso();
    });
}

ChatConversation ChatStore::createConversation()
{
    ChatConversation conversation;
    conversation.id = newId();
    conversation.title = defaultTitle();
    conversation.createdAt = nowIso();
    conversation.updatedAt = conversation.createdAt;
    m_streamSave.discard();
    // Put first to keep the newest-created order. The new conversation does not become the active
    // one; that is left to the caller.
    update([&](ChatState &state) { state.conversations.prepend(conversation); });
    return conversation;
}

void ChatStore::deleteConversation(const QString &id)
{
    if (!m_state.conversation(id))
        return;
    m_streamSave.discard();
    update([&](ChatState &state) {
        state.conversations.removeIf([&](const ChatConversation &c) { return c.id == id; });
        // The active conversation passes to the newest one left: deleting an active A from A, B, C
        // makes B active, and deleting the last one leaves none.
        if (state.activeConversationId == id)
            state.activeConversationId = state.conversations.isEmpty() ? QString() : state.conversations.first().id;
    });
}

void ChatStore::renameConversation(const QString &id, const QString &title)
{
    changeConversation(id, [&](ChatConversation &c) { c.title = title; });
}

void ChatStore::pinConversation(const QString &id)
{
    // updatedAt is left alone, so unpinning puts the conversation back at its place by time of
    // change.
    changeConversation(id, [](ChatConversation &c) { c.pinned = !c.pinned; }, false);
}

void ChatStore::setActiveConversation(const QString &id)
{
    // Not saved: nothing to write, only listeners to tell.
    m_state.activeConversationId = m_state.conversation(id) ? id : QString();
    Q_EMIT changed();
}

void ChatStore::clearConversation(const QString &id)
{
    changeConversation(id, [](ChatConversation &c) { c.messages.clear(); });
}

// The message is returned even when the conversation is unknown and nothing was added.
ChatMessage ChatStore::addMessage(const QString &id, const QString &role, const QString &content)
{
    ChatMessage message{newId(), role, content, QDateTime::currentMSecsSinceEpoch()};
    changeConversation(id, [&](ChatConversation &c) { c.messages.append(message); });
    return message;
}

void ChatStore::updateLastMessage(const QString &id, const QString &content)
{
    const ChatConversation *conversation = m_state.conversation(id);
    // last() must not be called on an empty list, so this test comes before the change.
    if (!conversation || conversation->messages.isEmpty())
        return;
    changeConversation(id, [&](ChatConversation &c) { c.messages.last().content = content; });
}

void ChatStore::streamLastMessage(const QString &id, const QString &content)
{
    // Works on m_state directly, without update(), so the write comes later: from the scheduled
    // save, from finishStream() or with the next full update.
    ChatConversation *conversation = find(m_state, id);
    if (!conversation || conversation->messages.isEmpty())
        return;
    // In place: a fragment must not copy a long conversation.
    conversation->messages.last().content = content;
    conversation->updatedAt = nowIso();
    Q_EMIT changed();
    m_streamSave.schedule();
}

void ChatStore::deleteLastMessage(const QString &id)
{
    const ChatConversation *conversation = m_state.conversation(id);
    if (!conversation || conversation->messages.isEmpty())
        return;
    changeConversation(id, [](ChatConversation &c) { c.messages.removeLast(); });
}

void ChatStore::autoRenameIfNeeded(const QString &id)
{
    const ChatConversation *conversation = m_state.conversation(id);
    // Only the default title is replaced, so a title that was already changed stays.
    if (!conversation || conversation->title != defaultTitle())
        return;
    const auto question = std::find_if(conversation->messages.begin(), conversation->messages.end(),
                                       [](const ChatMessage &m) { return m.role == QLatin1String("user"); });
    if (question == conversation->messages.end())
        return;
    const QString trimmed = question->content.trimmed();
    // Counts UTF-16 units: an 80-letter question gives its first 60 letters and an ellipsis.
    QString title = trimmed.left(60);
    if (question->content.size() > 60)
        title += QStringLiteral("…");
    if (!title.isEmpty())
        renameConversation(id, title);
}

QList<const ChatConversation *> ChatStore::listed(const QString &search) const
{
    // The rows point into m_state and must not be kept across a change to the conversations.
    QList<const ChatConversation *> rows;
    const QString needle = search.trimmed();
    for (const ChatConversation &conversation : m_state.conversations)
        if (conversation.matches(needle))
            rows.append(&conversation);
    // Pinned rows come first, then the later updatedAt. The sort is stable, so rows that tie keep
    // the newest-created order of the list.
    std::stable_sort(rows.begin(), rows.end(), [](const ChatConversation *a, const ChatConversation *b) {
        if (a->pinned != b->pinned)
            return a->pinned;
        return a->updatedAt > b->updatedAt;
    });
    return rows;
}

} // namespace chat
