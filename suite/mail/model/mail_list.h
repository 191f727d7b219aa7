#pragma once
// The message list: which messages a folder view shows, in which order, and how rows
// are labelled.
#include "mail_search.h"

#include <QTimeZone>

namespace mail {

enum class QuickFilter { All, Unread, Starred, Attachment };

struct MailListOptions
{
    QString folder = QStringLiteral("inbox");
    QString activeMailboxId; // empty: the user's own mailbox
    QString query;
    QuickFilter filter = QuickFilter::All;
    bool groupByThread = false;
};

struct MailRow
{
    qsizetype index = 0; // into the message list the rows were built from
    int threadCount = 1; // messages of its thread among the filtered rows
};

namespace maillist {

bool inMailbox(const MailMessage &message, const QString &activeMailboxId);
bool isSnoozed(const MailMessage &message, qint64 nowMs);
// The folder view alone: "starred", "snoozed" or a real folder.
bool inFolderView(const MailMessage &message, const QString &folder, qint64 nowMs);

// Mailbox, folder view, search, newest first, quick filter, then thread counts (and one
// row per thread when grouping).
QList<MailRow> rows(const QList<MailMessage> &messages, const MailListOptions &options, qint64 nowMs,
                    MailSearchCache *cache = nullptr);

// "14:05" today, "Hier", "mar" within the week, else "24/03".
QString dateLabel(const QString &isoDate, const QDateTime &now, const QTimeZone &zone = QTimeZone::systemTimeZone());
// The first `length` characters of the body as text.
QString excerpt(const QString &html, int length);
// "512 o", "42 Ko", "1.5 Mo".
QString formatSize(qint64 bytes);
// Two initials of a sender's display name.
QString initials(const QString &party);
// "99+" above 99.
QString countBadge(int count);

} // namespace maillist

} // namespace mail
