#pragma once
// "vellum-chat": the assistant conversations. Only the conversations are saved; the open
// one is forgotten at a restart.
//
// A streamed answer grows in memory and is written at most once a second, then at once
// when the answer ends (finishStream), so a crash mid-answer loses at most a second.
#include "suite/common/autosave/autosave.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QList>

namespace chat {

struct ChatMessage
{
    QString id;
    QString role; // "user" or "assistant"
    QString content;
    qint64 timestamp = 0; // ms since 1970

    QJsonObject toJson() const;
    static ChatMessage fromJson(const QJsonObject &object);
};

struct ChatConversation
{
    QString id;
    QString title;
    QList<ChatMessage> messages;
    bool pinned = false;
    QString createdAt;
    QString updatedAt;
    QJsonObject extra;

    QJsonObject toJson() const;
    static ChatConversation fromJson(const QJsonObject &object);
    bool matches(const QString &search) const;
};

struct ChatState
{
    QList<ChatConversation> conversations; // newest created first
    QString activeConversationId;          // not saved
    QJsonObject extra;

    QJsonObject toJson() const;
    static ChatState fromJson(const QJsonObject &object);
    const ChatConversation *conversation(const QString &id) const;
    const ChatConversation *active() const { return conversation(activeConversationId); }
};

class ChatStore : public frame::PersistedStore<ChatState>
{
public:
    explicit ChatStore(frame::KeyValueStore *kv);

    static QString defaultTitle() { return QStringLiteral("Nouvelle conversation"); }

    ChatConversation createConversation();
    void deleteConversation(const QString &id);
    void renameConversation(const QString &id, const QString &title);
    void pinConversation(const QString &id);
    void setActiveConversation(const QString &id);
    void clearConversation(const QString &id);
    ChatMessage addMessage(const QString &id, const QString &role, const QString &content);
    void updateLastMessage(const QString &id, const QString &content);
    void deleteLastMessage(const QString &id);
    void autoRenameIfNeeded(const QString &id);
    void loadConversations() {}

    // The last message takes the streamed text: listeners are told now, the write waits.
    void streamLastMessage(const QString &id, const QString &content);
    // Writes what streaming left unsaved.
    void finishStream() { m_streamSave.flush(); }

    // Pinned first, then the most recently changed; filtered by title and message text.
    QList<const ChatConversation *> listed(const QString &search) const;

private:
    ChatConversation *find(ChatState &state, const QString &id);
    void changeConversation(const QString &id, const std::function<void(ChatConversation &)> &change,
                            bool touch = true);

    autosave::Autosave m_streamSave;
};

} // namespace chat
