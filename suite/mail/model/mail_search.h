#pragma once
// The search field's little language: from:, to:, subject:, has:attachment, before:,
// after:, is:unread|read|starred and free words, with "double quotes" keeping words together.
#include "mail_records.h"

#include <QHash>

namespace mail {

struct MailSearchQuery
{
    QString from;    // lower case; empty: any
    QString to;
    QString subject;
    bool hasAttachment = false;
    bool unread = false;
    bool read = false;
    bool starred = false;
    qint64 beforeMs = 0; // 0: no bound
    qint64 afterMs = 0;
    bool hasBefore = false;
    bool hasAfter = false;
    QString text; // free words, lower case, single spaces

    bool isBlank() const;
    static MailSearchQuery parse(const QString &query);
};

namespace mailsearch {

QStringList tokens(const QString &query);
// The body as text: tags become spaces, common entities are decoded, white space collapsed.
// Markup is never interpreted, only skipped.
QString plainText(const QString &html);
// The same as text.toLower(), quicker for text of the common scripts.
QString lowered(QString text);
// "from:a to:b …" from the advanced search form, values as typed.
QString advancedQuery(const QString &from, const QString &to, const QString &subject, bool attachment, bool unread,
                      bool starred, const QString &toDate, const QString &fromDate, const QString &words);

} // namespace mailsearch

// The lower-cased "sender subject body-text" of each message, kept while those fields stay
// the same, so a search over many messages strips each body once.
class MailSearchCache
{
public:
    const QString &haystack(const MailMessage &message);
    void prune(const QList<MailMessage> &messages);

private:
    struct Entry
    {
        QString from, subject, body, text;
    };
    QHash<QString, Entry> m_entries;
};

bool matchesSearch(const MailSearchQuery &query, const MailMessage &message, MailSearchCache *cache = nullptr);

} // namespace mail
