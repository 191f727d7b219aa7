/*
 * Prepares what the compose window starts from, turns files into attachments and back, and works
 * out snooze times. Replies and forwards are built as fresh ComposeState values from a message,
 * which itself stays unchanged. Attachments carry their content inside the record as a data URL,
 * which makeAttachment() writes and attachmentBytes() reads. The snooze functions take the current
 * time as an argument, so their result depends on their inputs alone.
 */
#include "mail_compose.h"

#include "mail_address.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>

namespace mail {

namespace mailcompose {

namespace {

// The address has to be trimmed and in lower case already, since addressOf() returns that form and
// the comparison is exact.
QStringList withoutAddress(const QStringList &parties, const QString &address)
{
    QStringList kept;
    for (const QString &party : parties)
        if (mailaddress::addressOf(party) != address)
            kept.append(party);
    return kept;
}

} // namespace

QString replySubject(const QString &subject)
{
    return subject.startsWith(QLatin1String("Re: ")) ? subject : QLatin1String("Re: ") + subject;
}

// Only the prefix of the given language is recognised: in English "Fwd: Plan" stays as it is,
// while "Tr: Plan" becomes "Fwd: Tr: Plan".
QString forwardSubject(const QString &subject, MailLanguage language)
{
    const QLatin1StringView prefix = language == MailLanguage::English ? QLatin1StringView("Fwd: ")
                                                                        : QLatin1StringView("Tr: ");
    return subject.startsWith(prefix) ? subject : prefix + subject;
}

ComposeState reply(const MailMessage &message)
{
    ComposeState c;
    c.open = true;
    c.to = {message.from};
    c.subject = replySubject(message.subject);
    c.replyToId = message.id;
    return c;
}

// Starts from reply() for the subject and the link to the message, then replaces the recipients.
// The account is dropped from both lists, so replying to all on one's own message goes to the
// people it was sent to.
ComposeState replyAll(const MailMessage &message, const QString &accountAddress)
{
    const QString self = accountAddress.trimmed().toLower();
    ComposeState c = reply(message);
    c.to = withoutAddress(QStringList{message.from} + message.to, self);
    c.cc = withoutAddress(message.cc, self);
    return c;
}

// Recipients and replyToId stay at their defaults: a forward isn't tied to the message as a reply.
ComposeState forward(const MailMessage &message, MailLanguage language)
{
    ComposeState c;
    c.open = true;
    c.subject = forwardSubject(message.subject, language);
    const QString title = language == MailLanguage::English ? QStringLiteral("Forwarded message")
                                                             : QStringLiteral("Message transféré");
    c.body = QLatin1String("<br><br><hr><p><strong>") + title + QLatin1String("</strong></p>") + message.body;
    return c;
}

// The separating breaks go in only when both parts have text, so an empty body or signature leaves
// no blank lines.
QString withSignature(const QString &body, const QString &signature, bool onTop)
{
    if (signature.isEmpty())
        return body;
    if (body.isEmpty())
        return signature;
    return onTop ? signature + QLatin1String("<br><br>") + body : body + QLatin1String("<br><br>") + signature;
}

QString attachmentType(const QString &fileName)
{
    // suffix() takes what follows the last dot: "notes.tar.gz" gives "GZ".
    const QString suffix = QFileInfo(fileName).suffix();
    return suffix.isEmpty() ? QStringLiteral("FILE") : suffix.toUpper();
}

QString attachmentKind(const QString &fileName)
{
    // Lower case lets "PHOTO.JPG" match the lists below; an unlisted or absent extension ends up
    // as "document".
    const QString ext = QFileInfo(fileName).suffix().toLower();
    static const QStringList images{"jpg", "jpeg", "png", "gif", "webp", "svg"};
    static const QStringList videos{"mp4", "mov", "avi", "mkv"};
    static const QStringList archives{"zip", "rar", "7z", "tar", "gz"};
    if (images.contains(ext))
        return QStringLiteral("image");
    if (videos.contains(ext))
        return QStringLiteral("video");
    if (archives.contains(ext))
        return QStringLiteral("archive");
    return QStringLiteral("document");
}

MailAttachment makeAttachment(const QString &fileName, const QByteArray &content)
{
    MailAttachment a;
    a.id = mailjson::newId();
    a.name = fileName;
    // This is the size of the raw content, not of the stored text, which base64 makes about a
    // third longer: 3 bytes take 4 characters.
    a.size = content.size();
    a.type = attachmentType(fileName);
    const QString mime = QMimeDatabase().mimeTypeForFileNameAndData(fileName, content).name();
    a.data = QLatin1String("data:") + mime + QLatin1String(";base64,") + QString::fromLatin1(content.toBase64());
    return a;
}

// Splits at the first comma: "data:text/plain;base64,SGk=" gives the bytes "Hi". Without the
// base64 mark the payload is read as percent-encoded, so "data:,a%20b" gives "a b". Text that
// isn't a data URL gives an empty array, the same as an empty file.
QByteArray attachmentBytes(const MailAttachment &attachment)
{
    const qsizetype comma = attachment.data.indexOf(u',');
    if (!attachment.data.startsWith(QLatin1String("data:")) || comma < 0)
        return {};
    const QString header = attachment.data.left(comma);
    const QByteArray payload = attachment.data.mid(comma + 1).toLatin1();
    return header.endsWith(QLatin1String(";base64")) ? QByteArray::fromBase64(payload) : QByteArray::fromPercentEncoding(payload);
}

QString tooLargeMessage(const QString &fileName)
{
    return QStringLiteral("Le fichier « %1 » dépasse la limite de 25 Mo.").arg(fileName);
}

// A file that fails doesn't stop the rest. Each failure is recorded twice, as a ready French
// message in errors and as a bare name in tooLarge or unreadable.
AttachmentBatch readAttachments(const QStringList &paths)
{
    AttachmentBatch batch;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        // Checked before opening, so an oversized file isn't read at all. A missing file reports
        // size 0, passes here and ends as unreadable.
        if (info.size() > maxAttachmentBytes) {
            batch.errors.append(tooLargeMessage(info.fileName()));
            batch.tooLarge.append(info.fileName());
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            batch.errors.append(QStringLiteral("Le fichier « %1 » n'a pas pu être lu.").arg(info.fileName()));
            batch.unreadable.append(info.fileName());
            continue;
        }
        // Reading one byte past the limit reveals a file that holds more than its reported size,
        // for instance one that has grown since, while still bounding the memory used. A file of
        // exactly the limit is accepted.
        const QByteArray content = file.read(maxAttachmentBytes + 1);
        if (content.size() > maxAttachmentBytes) {
            batch.errors.append(tooLargeMessage(info.fileName()));
            batch.tooLarge.append(info.fileName());
            continue;
        }
        batch.accepted.append(makeAttachment(info.fileName(), content));
    }
    return batch;
}

} // namespace mailcompose

namespace mailsnooze {

QDateTime until(SnoozePreset preset, const QDateTime &now, const QTimeZone &zone)
{
    // The zone decides which day is today: 23:30 UTC is already the next day one hour further
    // east.
    const QDateTime local = now.toTimeZone(zone);
    const QDate today = local.date();
    switch (preset) {
    case SnoozePreset::InOneHour: {
        const QDateTime later = local.addSecs(3600);
        const int minute = later.time().minute();
        // Rounds up to the next quarter and keeps exact quarters: minute 7 gives 21 / 15 * 15 =
        // 15, minute 0 gives 0 and minute 50 gives 60.
        const int rounded = (minute + 14) / 15 * 15;
        const QDateTime hour(later.date(), QTime(later.time().hour(), 0), zone);
        // Adding seconds carries a rounded value of 60 into the next hour, or past midnight into
        // the next day; QTime wouldn't accept 60 as a minute.
        return hour.addSecs(qint64(rounded) * 60);
    }
    // Stays at 20:00 of the current day even when that has passed; acceptable() returns false for
    // such a time.
    case SnoozePreset::ThisEvening:
        return QDateTime(today, QTime(20, 0), zone);
    case SnoozePreset::TomorrowMorning:
        return QDateTime(today.addDays(1), QTime(9, 0), zone);
    case SnoozePreset::NextMonday: {
        const int ahead = 8 - today.dayOfWeek(); // Monday → 7, Sunday → 1
        return QDateTime(today.addDays(ahead), QTime(9, 0), zone);
    }
    }
    return local;
}

// The present moment itself still passes; an invalid date doesn't.
bool acceptable(const QDateTime &chosen, const QDateTime &now) { return chosen.isValid() && chosen >= now; }

} // namespace mailsnooze

} // namespace mail
