/*
 * Turns a flat list of messages into the rows one folder view shows, and formats the short labels
 * beside them. Messages pass the mailbox, folder and search tests, are sorted by date, then go
 * through the quick filter before threads are counted. Rows hold indexes into the caller's list,
 * so that list must keep its order while they are in use.
 */
#include "mail_list.h"

#include "mail_address.h"
#include "mail_folders.h"
#include "mail_time.h"

#include <QHash>
#include <cmath>

namespace mail {

namespace maillist {

bool inMailbox(const MailMessage &message, const QString &activeMailboxId)
{
    return message.mailboxId == activeMailboxId;
}

// Strictly later than now: at the very millisecond the snooze ends, the message is back in its
// folder. A time that does not parse counts as not snoozed.
bool isSnoozed(const MailMessage &message, qint64 nowMs)
{
    if (message.snoozedUntil.isEmpty())
        return false;
    const qint64 until = mailtime::toMs(message.snoozedUntil);
    return until != mailtime::invalid && until > nowMs;
}

// A snoozed message leaves every view but the snoozed one, whatever its folder or star.
bool inFolderView(const MailMessage &m, const QString &folder, qint64 nowMs)
{
    if (folder == mailfolders::starred)
        return m.starred && m.folder != mailfolders::trash && !isSnoozed(m, nowMs);
    if (folder == mailfolders::snoozed)
        return isSnoozed(m, nowMs);
    return m.folder == folder && !isSnoozed(m, nowMs);
}

QList<MailRow> rows(const QList<MailMessage> &messages, const MailListOptions &options, qint64 nowMs,
                    MailSearchCache *cache)
{
    const MailSearchQuery query = MailSearchQuery::parse(options.query);
    const bool search = !query.isBlank();

    struct Candidate
    {
        qsizetype index;
        qint64 date;
    };
    std::vector<Candidate> kept;
    for (qsizetype i = 0; i < messages.size(); ++i) {
        const MailMessage &m = messages.at(i);
        if (!inMailbox(m, options.activeMailboxId) || !inFolderView(m, options.folder, nowMs))
            continue;
        if (search && !matchesSearch(query, m, cache))
            continue;
        kept.push_back({i, mailtime::toMs(m.date)});
    }
    // The dates were parsed once above, not on each comparison. Stable, so messages with equal
    // dates keep their input order.
    std::stable_sort(kept.begin(), kept.end(), [](const Candidate &a, const Candidate &b) { return a.date > b.date; });

    QList<MailRow> result;
    result.reserve(qsizetype(kept.size()));
    QHash<QString, int> perThread;
    for (const Candidate &c : kept) {
        const MailMessage &m = messages.at(c.index);
        const bool pass = options.filter == QuickFilter::All || (options.filter == QuickFilter::Unread && !m.read)
                          || (options.filter == QuickFilter::Starred && m.starred)
                          || (options.filter == QuickFilter::Attachment && !m.attachments.isEmpty());
        if (!pass)
            continue;
        // Counted after the quick filter: a thread of five messages with two unread gets 2 under
        // the unread filter.
        ++perThread[m.threadId];
        result.append({c.index, 1});
    }
    QSet<QString> shown;
    QList<MailRow> grouped;
    for (MailRow &row : result) {
        const QString &thread = messages.at(row.index).threadId;
        row.threadCount = perThread.value(thread);
        if (options.groupByThread) {
            // Rows run from newest to oldest, so the first one met stands for its thread.
            if (shown.contains(thread))
                continue;
            shown.insert(thread);
            grouped.append(row);
        }
    }
    return options.groupByThread ? grouped : result;
}

QString dateLabel(const QString &isoDate, const QDateTime &now, const QTimeZone &zone)
{
    const qint64 ms = mailtime::toMs(isoDate);
    if (ms == mailtime::invalid)
        return {};
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(ms, zone);
    // Whole spans of 24 hours: 30 hours ago gives floor(1.25) = 1.
    const qint64 days = qint64(std::floor(double(now.toMSecsSinceEpoch() - ms) / 86400000.0));
    if (days == 0)
        return when.toString(QStringLiteral("HH:mm"));
    if (days == 1)
        return QStringLiteral("Hier");
    if (days < 7) {
        static const char *const names[] = {"lun", "mar", "mer", "jeu", "ven", "sam", "dim"};
        // dayOfWeek runs from 1 for Monday to 7 for Sunday.
        return QString::fromLatin1(names[when.date().dayOfWeek() - 1]);
    }
    return when.toString(QStringLiteral("dd/MM"));
}

QString excerpt(const QString &html, int length)
{
    // Cut after the tags are gone, so length counts visible characters.
    return mailsearch::plainText(html).left(length);
}

QString formatSize(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QLatin1String(" o");
    if (bytes < 1024 * 1024)
        return QString::number(qRound64(double(bytes) / 1024.0)) + QLatin1String(" Ko");
    return QString::number(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QLatin1String(" Mo");
}

QString initials(const QString &party)
{
    // Skipping empty parts guarantees that each word has a first character below.
    const QStringList words = mailaddress::displayName(party).split(u' ', Qt::SkipEmptyParts);
    QString letters;
    for (const QString &word : words.mid(0, 2))
        letters.append(word.at(0).toUpper());
    return letters;
}

QString countBadge(int count) { return count > 99 ? QStringLiteral("99+") : QString::number(count); }

} // namespace maillist

} // namespace mail
