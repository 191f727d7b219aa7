#pragma once
// What the composer starts from when answering or forwarding, and the files it accepts.
#include "mail_records.h"

#include <QTimeZone>

namespace mail {

enum class MailLanguage { French, English };

namespace mailcompose {

ComposeState reply(const MailMessage &message);
// The sender and every recipient, copies kept as copies, never the account itself.
ComposeState replyAll(const MailMessage &message, const QString &accountAddress);
ComposeState forward(const MailMessage &message, MailLanguage language = MailLanguage::French);
QString replySubject(const QString &subject);
QString forwardSubject(const QString &subject, MailLanguage language = MailLanguage::French);
// The body with the signature appended (after two line breaks when there is a body).
QString withSignature(const QString &body, const QString &signature, bool onTop = false);

inline constexpr qint64 maxAttachmentBytes = 25LL * 1024 * 1024;

// The extension in upper case, or "FILE".
QString attachmentType(const QString &fileName);
// "image", "video", "archive" or "document": which icon the chip shows.
QString attachmentKind(const QString &fileName);
// A new attachment holding the content as a data URL.
MailAttachment makeAttachment(const QString &fileName, const QByteArray &content);
// The content a data URL holds; empty when the attachment holds none.
QByteArray attachmentBytes(const MailAttachment &attachment);

struct AttachmentBatch
{
    QList<MailAttachment> accepted;
    QStringList errors;     // one alert text per refused file
    QStringList tooLarge;   // names of the files above the limit
    QStringList unreadable; // names of the files that could not be read
};
// Reads the chosen files; a file above 25 MiB or one that cannot be read is refused,
// the others are kept.
AttachmentBatch readAttachments(const QStringList &paths);
QString tooLargeMessage(const QString &fileName);

} // namespace mailcompose

enum class SnoozePreset { InOneHour, ThisEvening, TomorrowMorning, NextMonday };

namespace mailsnooze {

// When the preset ends, in the given zone's local time.
QDateTime until(SnoozePreset preset, const QDateTime &now, const QTimeZone &zone = QTimeZone::systemTimeZone());
// A custom snooze or schedule time must not lie in the past.
bool acceptable(const QDateTime &chosen, const QDateTime &now);

} // namespace mailsnooze

} // namespace mail
