/*
 * Turns a typed query into a filter and tests messages against it. parse splits the text with
 * tokens, sorts the pieces into operators and free words, and stores the texts in lower case;
 * matchesSearch then applies the conditions, all of which must hold, leaving the body text for
 * last. That text comes from plainText, either made on the spot or kept in a MailSearchCache,
 * which prune trims as messages go. advancedQuery goes the other way and writes form fields as a
 * query for parse.
 */
#include "mail_search.h"

#include "mail_time.h"

namespace mail {

namespace {

QString unquoted(QString text)
{
    text.remove(u'"');
    return text;
}

// "2026-03-25" is the start of that day in UTC; a full ISO time is taken as given.
qint64 parseBound(const QString &text)
{
    // QDate also accepts a longer ISO text and reads just its date part, hence the length test:
    // without it a time of day would be lost.
    const QDate day = QDate::fromString(text, Qt::ISODate);
    if (day.isValid() && text.size() == 10)
        return QDateTime(day, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
    return mailtime::toMs(text);
}

// Lets a bare less-than sign stay text: in "a < b" the space after it means no tag opens.
bool startsTag(QChar c) { return c.isLetter() || c == u'/' || c == u'!' || c == u'?'; }

QChar entity(const QStringView name)
{
    if (name == u"amp")
        return u'&';
    if (name == u"lt")
        return u'<';
    if (name == u"gt")
        return u'>';
    if (name == u"quot")
        return u'"';
    if (name == u"apos")
        return u'\'';
    if (name == u"nbsp")
        return u' ';
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.size() > 1 && (name[1] == u'x' || name[1] == u'X') ? name.mid(2).toUInt(&ok, 16)
                                                                                  : name.mid(1).toUInt(&ok, 10);
        // Stops below the surrogate range, so a result fits one char16_t; a higher code such as
        // #x1F600 gives a null QChar, which plainText takes as not decoded.
        if (ok && code > 0 && code < 0xD800)
            return QChar(char16_t(code));
    }
    return QChar();
}

} // namespace

bool MailSearchQuery::isBlank() const
{
    return from.isEmpty() && to.isEmpty() && subject.isEmpty() && !hasAttachment && !unread && !read && !starred
           && !hasBefore && !hasAfter && text.isEmpty();
}

MailSearchQuery MailSearchQuery::parse(const QString &query)
{
    MailSearchQuery q;
    QStringList words;
    for (const QString &token : mailsearch::tokens(query)) {
        // Operators are recognised before quotes are stripped: a quoted value after from: is still
        // a sender test, while a token that opens with a quote stays free text even if from:
        // follows. A repeated operator overwrites the earlier value.
        const QString lower = token.toLower();
        auto valueAfter = [&](qsizetype prefix) { return unquoted(lower.mid(prefix)); };
        if (lower.startsWith(QLatin1String("from:"))) {
            q.from = valueAfter(5);
        } else if (lower.startsWith(QLatin1String("to:"))) {
            q.to = valueAfter(3);
        } else if (lower.startsWith(QLatin1String("subject:"))) {
            q.subject = valueAfter(8);
        } else if (lower == QLatin1String("has:attachment")) {
            q.hasAttachment = true;
        } else if (lower.startsWith(QLatin1String("before:")) || lower.startsWith(QLatin1String("after:"))) {
            const bool before = lower.startsWith(u'b');
            // Cut from token, not lower, so the T and Z of an ISO time keep their case. The
            // prefixes are 7 and 6 characters long.
            const qint64 bound = parseBound(unquoted(token.mid(before ? 7 : 6)));
            if (bound == mailtime::invalid)
                continue;
            (before ? q.beforeMs : q.afterMs) = bound;
            (before ? q.hasBefore : q.hasAfter) = true;
        } else if (lower == QLatin1String("is:unread")) {
            q.unread = true;
        } else if (lower == QLatin1String("is:read")) {
            q.read = true;
        } else if (lower == QLatin1String("is:starred")) {
            q.starred = true;
        } else {
            const QString word = unquoted(lower);
            if (!word.isEmpty())
                words.append(word);
        }
    }
    // A quoted phrase can hold runs of spaces; they are collapsed here to match plainText, which
    // leaves single spaces.
    q.text = words.join(u' ').simplified();
    return q;
}

namespace mailsearch {

QStringList tokens(const QString &query)
{
    QStringList list;
    QString current;
    bool quoted = false;
    for (const QChar c : query) {
        // The quote stays in the token for parse to strip. An unclosed quote makes the rest of the
        // query one token.
        if (c == u'"')
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            if (!current.isEmpty())
                list.append(current);
            current.clear();
            continue;
        }
        current.append(c);
    }
    if (!current.isEmpty())
        list.append(current);
    return list;
}

QString plainText(const QString &html)
{
    // Every character read gives at most one out, so the text fits in the body's size.
    QString out(html.size(), Qt::Uninitialized);
    QChar *const begin = out.data();
    QChar *end = begin;
    bool space = true; // collapses runs and drops leading white space
    auto put = [&](QChar c) {
        if (c.isSpace()) {
            if (!space)
                *end++ = u' ';
            space = true;
        } else {
            *end++ = c;
            space = false;
        }
    };
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = html.at(i);
        if (c == u'<' && i + 1 < n && startsTag(html.at(i + 1))) {
            qsizetype close = html.indexOf(u'>', i + 1);
            if (close < 0)
                break; // an unfinished tag hides the rest, as a browser would
            // Script and style bodies are not text a reader sees.
            const QStringView tag = QStringView(html).mid(i + 1, close - i - 1);
            for (const QLatin1StringView hidden : {QLatin1StringView("script"), QLatin1StringView("style")}) {
                if (tag.startsWith(hidden, Qt::CaseInsensitive)
                    && (tag.size() == hidden.size() || !tag.at(hidden.size()).isLetterOrNumber())) {
                    const qsizetype end = html.indexOf(QLatin1String("</") + hidden, close, Qt::CaseInsensitive);
                    // Skips to the end of the closing tag; when there is none, n - 1 ends the
                    // outer loop and the rest stays hidden.
                    const qsizetype endClose = end < 0 ? -1 : html.indexOf(u'>', end);
                    close = endClose < 0 ? n - 1 : endClose;
                }
            }
            i = close;
            put(u' ');
        } else if (c == u'&') {
            const qsizetype semi = html.indexOf(u';', i + 1);
            // At most nine characters may stand between the ampersand and the semicolon, so an
            // ampersand in prose is not paired with a distant semicolon. The name #233 has four
            // and gives é.
            const QChar decoded = semi > i + 1 && semi - i <= 10 ? entity(QStringView(html).mid(i + 1, semi - i - 1)) : QChar();
            if (decoded.isNull()) {
                put(c);
            } else {
                // The decoded character goes straight out and i jumps past the entity, so an
                // escaped less-than sign comes out as text and is not read as the start of a tag.
                put(decoded);
                i = semi;
            }
        } else {
            put(c);
        }
    }
    if (end != begin && end[-1] == u' ')
        --end;
    out.truncate(end - begin);
    return out;
}

QString lowered(QString text)
{
    // As QString::toLower, which is left the few characters whose lower case is not one
    // character of the same plane.
    QChar *const chars = text.data();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        const char16_t c = chars[i].unicode();
        if (c < 0x80) {
            if (c >= u'A' && c <= u'Z')
                chars[i] = QChar(char16_t(c + 32));
            continue;
        }
        const char32_t lower = QChar::toLower(char32_t(c));
        // U+0130 lowers to two characters and a surrogate is half a pair, so the whole string goes
        // to toLower; the part already lowered is unaffected.
        if (c == 0x130 || QChar::isSurrogate(c) || lower > 0xffff)
            return std::move(text).toLower();
        chars[i] = QChar(char16_t(lower));
    }
    return text;
}

QString advancedQuery(const QString &from, const QString &to, const QString &subject, bool attachment, bool unread,
                      bool starred, const QString &toDate, const QString &fromDate, const QString &words)
{
    QStringList parts;
    if (!from.trimmed().isEmpty())
        parts.append(QLatin1String("from:") + from.trimmed());
    if (!to.trimmed().isEmpty())
        parts.append(QLatin1String("to:") + to.trimmed());
    if (!subject.trimmed().isEmpty())
        parts.append(QLatin1String("subject:") + subject.trimmed());
    if (attachment)
        parts.append(QStringLiteral("has:attachment"));
    if (unread)
        parts.append(QStringLiteral("is:unread"));
    if (starred)
        parts.append(QStringLiteral("is:starred"));
    if (!toDate.isEmpty())
        parts.append(QLatin1String("before:") + toDate);
    if (!fromDate.isEmpty())
        parts.append(QLatin1String("after:") + fromDate);
    if (!words.trimmed().isEmpty())
        parts.append(words.simplified());
    return parts.join(u' ');
}

} // namespace mailsearch

const QString &MailSearchCache::haystack(const MailMessage &message)
{
    // Makes an empty entry for a new id; this may move the table, so a reference returned earlier
    // must not be kept across calls.
    Entry &entry = m_entries[message.id];
    // The text has at least the two joining spaces once built, so null means not built yet.
    if (entry.text.isNull() || entry.from != message.from || entry.subject != message.subject
        || entry.body != message.body) {
        entry.from = message.from;
        entry.subject = message.subject;
        entry.body = message.body;
        entry.text = mailsearch::lowered(message.from + u' ' + message.subject + u' ' + mailsearch::plainText(message.body));
    }
    return entry.text;
}

void MailSearchCache::prune(const QList<MailMessage> &messages)
{
    // Stale entries are tolerated until the entries outnumber the messages, which keeps most of
    // the work out of calls where nothing has gone.
    if (m_entries.size() <= messages.size())
        return;
    QHash<QString, Entry> kept;
    for (const MailMessage &message : messages) {
        auto found = m_entries.find(message.id);
        if (found != m_entries.end())
            kept.insert(message.id, std::move(*found));
    }
    m_entries = std::move(kept);
}

bool matchesSearch(const MailSearchQuery &q, const MailMessage &m, MailSearchCache *cache)
{
    if (!q.from.isEmpty() && !m.from.contains(q.from, Qt::CaseInsensitive))
        return false;
    if (!q.to.isEmpty() && !m.to.join(u' ').contains(q.to, Qt::CaseInsensitive))
        return false;
    if (!q.subject.isEmpty() && !m.subject.contains(q.subject, Qt::CaseInsensitive))
        return false;
    if (q.hasAttachment && m.attachments.isEmpty())
        return false;
    // Asking for both is:unread and is:read rejects every message.
    if ((q.unread && m.read) || (q.read && !m.read) || (q.starred && !m.starred))
        return false;
    // Both bounds are exclusive: a message of 2026-03-25T16:20Z passes after:2026-03-25 and fails
    // before:2026-03-25. A message whose date cannot be read fails either bound.
    if (q.hasBefore || q.hasAfter) {
        const qint64 date = mailtime::toMs(m.date);
        if (date == mailtime::invalid || (q.hasBefore && date >= q.beforeMs) || (q.hasAfter && date <= q.afterMs))
            return false;
    }
    if (q.text.isEmpty())
        return true;
    // A case-sensitive search is enough, as both sides are already in lower case. The free words
    // must appear together and in order, as one run of text.
    if (cache)
        return cache->haystack(m).contains(q.text);
    const QString text = (m.from + u' ' + m.subject + u' ' + mailsearch::plainText(m.body)).toLower();
    return text.contains(q.text);
}

} // namespace mail
