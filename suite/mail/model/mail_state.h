#pragma once
#include "mail_records.h"

namespace mail {

// The "vellum-mail" state. Empty texts stand for null ids.
struct MailState
{
    MailAccount account;
    QList<MailMessage> emails;
    QString selectedFolder = QStringLiteral("inbox");
    QString selectedEmailId;
    ComposeState compose;
    QString searchQuery;
    QStringList searchHistory; // newest first, at most 10
    QList<MailLabel> labels;
    QList<MailFolder> customFolders;
    QList<MailRule> rules;
    QList<MailContact> contacts;
    QString currentUserId;
    QString lastSendError;
    bool mailSetupDone = false;
    bool mailSetupChecked = false;
    QList<SharedMailbox> sharedMailboxes;
    QString activeMailboxId;
    // Messages announced as sent whose undo window has not ended.
    QList<OutgoingMessage> outbox;
    QJsonObject extra;

    // A new mailbox: the demonstration account, the samples and the default labels.
    static MailState initial();

    const MailMessage *message(const QString &id) const;
    MailMessage *message(const QString &id);

    QJsonObject toJson() const;
    // Everything but the messages, and only the fields that are saved.
    QJsonObject savedJsonWithoutEmails() const;
    static MailState fromJson(const QJsonObject &object);
};

namespace mailmigration {
// Brings a saved mailbox of an older version to version 5.
QJsonObject migrate(QJsonObject state, int fromVersion);
} // namespace mailmigration

} // namespace mail
