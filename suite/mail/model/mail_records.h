#pragma once
// The mailbox's plain records. Each keeps the fields it does not know in `extra`, so a
// newer program's data survives a round trip through this one.
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace mail {

// Sizes read from stored or imported JSON are clamped to this (2^53, a JSON number's
// exact range).
constexpr qint64 kMaxAttachmentSize = qint64(1) << 53;

struct MailAttachment
{
    QString id;
    QString name;
    qint64 size = 0;
    QString type = QStringLiteral("FILE");
    QString data; // a data URL; null when the content is not held (sample attachments)
    QJsonObject extra;

    bool hasContent() const { return !data.isEmpty(); }
    bool operator==(const MailAttachment &) const = default;
    QJsonObject toJson() const;
    static MailAttachment fromJson(const QJsonObject &object);
};

struct MailMessage
{
    QString id;
    QString threadId;
    QString from;
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body; // HTML from outside: never shown unsanitised
    QString date; // ISO 8601, UTC
    bool read = false;
    bool starred = false;
    QString folder = QStringLiteral("inbox");
    QList<MailAttachment> attachments;
    QStringList labelIds;
    QString snoozedUntil; // empty: not snoozed
    QString scheduledFor; // empty: not scheduled
    QString mailboxId;    // empty: the user's own mailbox
    QJsonObject extra;

    bool operator==(const MailMessage &) const = default;
    QJsonObject toJson() const;
    static MailMessage fromJson(const QJsonObject &object);
};

// Moved in memory as plain bytes when a list grows: every member is a shared pointer.

struct MailLabel
{
    QString id;
    QString name;
    QString color;
    QJsonObject extra;

    bool operator==(const MailLabel &) const = default;
    QJsonObject toJson() const;
    static MailLabel fromJson(const QJsonObject &object);
};

struct MailFolder
{
    QString id;
    QString name;
    QJsonObject extra;

    bool operator==(const MailFolder &) const = default;
    QJsonObject toJson() const;
    static MailFolder fromJson(const QJsonObject &object);
};

struct MailRuleAction
{
    QString type;    // "move", "star", "label" or "markRead"
    QString payload; // folder id for "move", label id for "label"

    bool operator==(const MailRuleAction &) const = default;
};

struct MailRule
{
    QString id;
    QString name;
    bool enabled = true;
    QString field = QStringLiteral("from");        // "from", "to" or "subject"
    QString op = QStringLiteral("contains");       // "contains" or "equals"
    QString value;
    QList<MailRuleAction> actions;
    QJsonObject extra;

    bool operator==(const MailRule &) const = default;
    QJsonObject toJson() const;
    static MailRule fromJson(const QJsonObject &object);
};

struct MailContact
{
    QString id; // the address
    QString name;
    QString email; // lower case
    int sentCount = 0;
    QJsonObject extra;

    bool operator==(const MailContact &) const = default;
    QJsonObject toJson() const;
    static MailContact fromJson(const QJsonObject &object);
};

struct MailAccount
{
    QString email;
    QString name;
    QJsonObject extra;

    bool operator==(const MailAccount &) const = default;
    QJsonObject toJson() const;
    static MailAccount fromJson(const QJsonObject &object);
};

struct SharedMailbox
{
    QString id;
    QString displayName;
    QString email;
    QString color;
    bool canSend = false;
    QJsonObject extra;

    bool operator==(const SharedMailbox &) const = default;
    QJsonObject toJson() const;
    static SharedMailbox fromJson(const QJsonObject &object);
};

// What the composer holds, and what a message waiting to be sent carries.
struct ComposeState
{
    bool open = false;
    QStringList to;
    QStringList cc;
    QStringList bcc;
    QString subject;
    QString body;
    QString replyToId; // empty: not a reply
    QString draftId;   // empty: not saved as a draft
    QList<MailAttachment> attachments;

    bool isBlank() const { return to.isEmpty() && subject.isEmpty() && body.isEmpty(); }
    bool operator==(const ComposeState &) const = default;
    QJsonObject toJson() const;
    static ComposeState fromJson(const QJsonObject &object);
};

// A message the user was told is sent, kept until its undo window ends.
struct OutgoingMessage
{
    QString id;
    QString queuedAt;
    ComposeState message;

    bool operator==(const OutgoingMessage &) const = default;
    QJsonObject toJson() const;
    static OutgoingMessage fromJson(const QJsonObject &object);
};

namespace mailjson {
QJsonValue nullable(const QString &text);
QString newId();
} // namespace mailjson

} // namespace mail

Q_DECLARE_TYPEINFO(mail::MailAttachment, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(mail::MailMessage, Q_RELOCATABLE_TYPE);
