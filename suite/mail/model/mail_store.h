#pragma once
// "vellum-mail": the local mailbox. Every operation replaces what it changes and is
// saved at once; nothing is fetched from or sent to a server.
#include "mail_chunks.h"
#include "mail_list.h"
#include "mail_state.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QHash>

namespace mail {

// Saving: the selected fields in the envelope, the messages in chunks of their own (see
// mail_chunks.h), so one change to a large mailbox writes one chunk and the envelope.
class MailStoreBase : public frame::PersistedStore<MailState>
{
public:
    explicit MailStoreBase(frame::KeyValueStore *kv);

    // The clock the time-dependent operations read; tests fix it.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const { return m_clock(); }
    qint64 nowMs() const { return m_clock().toMSecsSinceEpoch(); }

protected:
    QByteArray savedStateText() const override;
    void installState(const QJsonObject &state) override;
    std::optional<QJsonObject> migrate(const QJsonObject &saved, int version) override;

private:
    // What the base store sees as its key-value store: the write of the envelope becomes
    // the writes of the new chunks, then of the envelope, then the removal of old chunks.
    class ChunkedStorage final : public frame::KeyValueStore
    {
    public:
        ChunkedStorage(MailStoreBase &store, frame::KeyValueStore *kv) : m_store(store), m_kv(kv) {}
        std::optional<QByteArray> get(const QString &key) const override { return m_kv->get(key); }
        void set(const QString &key, const QByteArray &value) override;
        void remove(const QString &key) override { m_kv->remove(key); }

    private:
        MailStoreBase &m_store;
        frame::KeyValueStore *m_kv;
    };

    struct CachedText
    {
        MailMessage message;
        QByteArray text;
    };

    void writeSaved(const QByteArray &envelope);
    QByteArray chunkText(const mailchunks::Chunk &chunk) const;
    QList<MailMessage> readChunks(mailchunks::Layout &layout) const;

    frame::KeyValueStore *m_kv;
    ChunkedStorage m_storage;
    mailchunks::Layout m_saved; // what the saved envelope names
    mutable std::optional<mailchunks::Plan> m_plan; // made with the envelope text, used by its write
    mutable QHash<QString, CachedText> m_texts;
    std::function<QDateTime()> m_clock;
};

class MailStore : public MailStoreBase
{
public:
    explicit MailStore(frame::KeyValueStore *kv);

    const QList<MailMessage> &emails() const { return m_state.emails; }
    const MailMessage *email(const QString &id) const { return m_state.message(id); }

    // Selection and search
    void selectFolder(const QString &folder);
    void selectEmail(const QString &id);
    void setSearchQuery(const QString &query);
    void addSearchHistory(const QString &query);

    // One message
    void markRead(const QString &id, bool read);
    void toggleStar(const QString &id);
    void moveToFolder(const QString &id, const QString &folder);
    void deleteEmail(const QString &id);
    void archiveEmail(const QString &id);
    void assignLabel(const QString &id, const QString &labelId);
    void removeLabel(const QString &id, const QString &labelId);
    void snoozeEmail(const QString &id, const QString &until);

    // Several messages
    void bulkArchive(const QStringList &ids);
    void bulkMove(const QStringList &ids, const QString &folder);
    void bulkDelete(const QStringList &ids);
    void bulkMarkRead(const QStringList &ids, bool read);
    void markAllRead(const QString &folder);

    // Writing
    void openCompose(const ComposeState &patch = {});
    void closeCompose();
    // Files the message in "sent"; returns its id.
    QString sendEmail(const ComposeState &message);
    QString saveDraft(const ComposeState &message);
    QString scheduleEmail(const ComposeState &message, const QString &scheduledFor);
    // Mail from a blocked address lands in the trash, whatever the rules say.
    QString receiveEmail(const QString &from, const QStringList &to, const QString &subject, const QString &body);
    // The lower-case addresses whose mail goes to the trash (the settings' list).
    void setBlockedSenders(std::function<QStringList()> blocked) { m_blockedSenders = std::move(blocked); }

    // The outbox of the undo window: a queued message is kept in the store until it is
    // sent or taken back, and one left over by a previous run is sent when restored.
    QString queueSend(const ComposeState &message);
    std::optional<ComposeState> cancelQueuedSend(const QString &outboxId);
    QString sendQueued(const QString &outboxId);
    void flushOutbox();

    // Timers
    void checkSnooze();
    void checkScheduled();

    // Reading
    QList<MailMessage> getThread(const QString &threadId) const;
    int unreadCount(const QString &folder) const;
    int getUnreadCount(const QString &folder) const { return unreadCount(folder); }
    QString getFolderLabel(const QString &folder) const;
    QList<MailContact> getContactSuggestions(const QString &query) const;
    QList<MailRow> listRows(const MailListOptions &options) const;

    // Labels, folders, rules, contacts
    MailLabel createLabel(const QString &name, const QString &color);
    void updateLabel(const QString &id, const QString &name, const QString &color);
    void deleteLabel(const QString &id);
    MailFolder createCustomFolder(const QString &name);
    void deleteCustomFolder(const QString &id);
    MailRule createRule(MailRule rule);
    void deleteRule(const QString &id);
    void toggleRule(const QString &id);
    void syncContacts();

    // Mailboxes and set-up
    void setActiveMailbox(const QString &id);
    void checkMailSetup();
    void completeMailSetup(const QString &email, const QString &name);
    void loadMail() {}
    void loadSharedMailboxes() {}
    void clearSendError();

protected:
    void afterRestore() override;

private:
    void changeMessages(const QStringList &ids, const std::function<void(MailMessage &)> &change);
    static void filed(MailState &state, MailMessage message, const ComposeState &from);

    mutable MailSearchCache m_search;
    std::function<QStringList()> m_blockedSenders;
};

} // namespace mail
