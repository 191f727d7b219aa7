/*
 * Names the storage key of each message chunk and gives the general chunk planner its test for
 * equal messages.
 */
#include "mail_chunks.h"

namespace mail {

namespace mailchunks {

using chunked::sameData;

QString key(const QString &storeName, qint64 number)
{
    // Store "vellum-mail" and number 3 give "vellum-mail/emails/3".
    return storeName + QLatin1String("/emails/") + QString::number(number);
}

// plan() hands this to chunked::plan as its comparison. A field added to MailMessage has to be
// added here too, or two messages that differ only in it count as equal.
bool same(const MailMessage &a, const MailMessage &b)
{
    return sameData(a.id, b.id) && a.read == b.read && a.starred == b.starred && sameData(a.folder, b.folder)
           && sameData(a.threadId, b.threadId) && sameData(a.from, b.from) && sameData(a.to, b.to)
           && sameData(a.cc, b.cc) && sameData(a.bcc, b.bcc) && sameData(a.subject, b.subject)
           && sameData(a.body, b.body) && sameData(a.date, b.date) && sameData(a.attachments, b.attachments)
           && sameData(a.labelIds, b.labelIds) && sameData(a.snoozedUntil, b.snoozedUntil)
           && sameData(a.scheduledFor, b.scheduledFor) && sameData(a.mailboxId, b.mailboxId) && a.extra == b.extra;
}

Plan plan(const Layout &saved, const QList<MailMessage> &emails)
{
    return chunked::plan(saved, emails, same);
}

} // namespace mailchunks

} // namespace mail
