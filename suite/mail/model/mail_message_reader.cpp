/*
 * Parses a saved mailbox at two speeds. A cursor walks the UTF-8 text and fills each record in
 * place; the readers built on it accept only the fields and value kinds they know and fail on the
 * rest. A failed message is delimited by its brackets and handed alone to the JSON library, and if
 * even its extent is unclear the whole text is parsed again from the start. Both paths must give
 * the same records, so a change to the fields or defaults of MailMessage::fromJson has to be made
 * here too.
 */
#include "mail_message_reader.h"

#include "suite/common/json_fields.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <cctype>
#include <charconv>
#include <cstring>

namespace mail {

namespace mailreader {

namespace {

// A cursor over the text. Every reader returns false on anything it does not expect;
// the caller then reads that message the slow way.
class Cursor
{
public:
    Cursor(const char *begin, const char *end) : m_at(begin), m_end(end) {}

    // A text that recurs from message to message (a folder, an address): read once per
    // chunk and shared, which spares an allocation and its memory each time.
    bool sharedString(QString &into)
    {
        if (peek() != '"')
            return false;
        const char *start = m_at + 1;
        const char *end = static_cast<const char *>(std::memchr(start, '"', size_t(m_end - start)));
        // The first quote found may be an escaped one: in a\"b the slice ends with the backslash,
        // which sends the text to the general reader. Texts above 160 bytes go there too and are
        // not kept.
        if (!end || end - start > 160 || std::memchr(start, '\\', size_t(end - start)))
            return string(into);
        const QByteArrayView raw(start, end - start);
        const auto found = m_shared.constFind(raw);
        if (found != m_shared.cend()) {
            into = *found;
            m_at = end + 1;
            return true;
        }
        // string() moves the cursor past the text and refuses control characters, so a malformed
        // text is never stored.
        if (!string(into))
            return false;
        m_shared.insert(raw, into);
        return true;
    }

    const char *at() const { return m_at; }
    void moveTo(const char *at) { m_at = at; }

    // The next character that is not white space, left unread. The '\0' at the end of the text
    // lets callers compare without a bounds test.
    char peek()
    {
        skipSpace();
        return m_at < m_end ? *m_at : '\0';
    }

    bool take(char c)
    {
        if (peek() != c)
            return false;
        ++m_at;
        return true;
    }

    // On a mismatch only white space has been passed, so a caller can try another reading from the
    // same place, as readText does with null and then a string.
    bool literal(const char *word)
    {
        const size_t n = std::strlen(word);
        skipSpace();
        if (size_t(m_end - m_at) < n || std::memcmp(m_at, word, n) != 0)
            return false;
        m_at += n;
        return true;
    }

    // A key: its raw bytes, which never hold escapes in the messages this program writes.
    bool key(QByteArrayView &into)
    {
        if (!take('"'))
            return false;
        const char *start = m_at;
        while (m_at < m_end && *m_at != '"') {
            if (*m_at == '\\')
                return false;
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        // The view points into the text itself and is valid only as long as that text.
        into = QByteArrayView(start, m_at - start);
        ++m_at;
        return take(':');
    }

    bool string(QString &into)
    {
        if (!take('"'))
            return false;
        const char *start = m_at;
        while (m_at < m_end) {
            const unsigned char c = static_cast<unsigned char>(*m_at);
            if (c == '"') {
                into = QString::fromUtf8(start, m_at - start);
                ++m_at;
                return true;
            }
            // The cursor still stands on the backslash here; escaped() copies what came before it
            // and carries on from there.
            if (c == '\\')
                return escaped(start, into);
            if (c < 0x20)
                return false;
            ++m_at;
        }
        return false;
    }

    bool strings(QStringList &into)
    {
        if (!take('['))
            return false;
        if (take(']'))
            return true;
        do {
            QString text;
            if (!sharedString(text))
                return false;
            into.append(text);
        } while (take(','));
        return take(']');
    }

    bool number(double &into)
    {
        skipSpace();
        const auto [end, error] = std::from_chars(m_at, m_end, into);
        if (error != std::errc() || end == m_at)
            return false;
        m_at = end;
        return true;
    }

    bool boolean(bool &into)
    {
        // null reads as false, as toBool(false) does in MailMessage::fromJson.
        if (literal("true"))
            into = true;
        else if (literal("false") || literal("null"))
            into = false;
        else
            return false;
        return true;
    }

    // Moves past one value of any kind; false when the text is not valid enough to tell
    // where it ends.
    bool skipValue()
    {
        const char c = peek();
        if (c == '"') {
            ++m_at;
            // An escape is stepped over as two bytes so that an escaped quote does not end the
            // string. A backslash as the last byte carries the cursor beyond m_end, hence the test
            // with >= below.
            while (m_at < m_end && *m_at != '"')
                m_at += *m_at == '\\' ? 2 : 1;
            if (m_at >= m_end)
                return false;
            ++m_at;
            return true;
        }
        if (c == '{' || c == '[') {
            const char close = c == '{' ? '}' : ']';
            ++m_at;
            if (take(close))
                return true;
            do {
                if (c == '{') {
                    QByteArrayView ignored;
                    if (!key(ignored) && !skipEscapedKey())
                        return false;
                }
                if (!skipValue())
                    return false;
            } while (take(','));
            return take(close);
        }
        // Numbers, true, false and null: only the extent is found, and the JSON library judges the
        // value later.
        const char *start = m_at;
        while (m_at < m_end && (std::isalnum(static_cast<unsigned char>(*m_at)) || *m_at == '-' || *m_at == '+' || *m_at == '.'))
            ++m_at;
        return m_at != start;
    }

private:
    void skipSpace()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }

    bool skipEscapedKey()
    {
        if (!skipValue())
            return false;
        return take(':');
    }

    // The rest of a string that holds escapes, from start (just after the quote).
    bool escaped(const char *start, QString &into)
    {
        // The part before the first escape is copied as it stands; the rest is added as UTF-8 and
        // decoded once at the closing quote.
        QByteArray utf8(start, m_at - start);
        while (m_at < m_end) {
            const char c = *m_at++;
            if (c == '"') {
                into = QString::fromUtf8(utf8);
                return true;
            }
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                utf8.append(c);
                continue;
            }
            if (m_at == m_end)
                return false;
            switch (*m_at++) {
            case '"': utf8.append('"'); break;
            case '\\': utf8.append('\\'); break;
            case '/': utf8.append('/'); break;
            case 'b': utf8.append('\b'); break;
            case 'f': utf8.append('\f'); break;
            case 'n': utf8.append('\n'); break;
            case 'r': utf8.append('\r'); break;
            case 't': utf8.append('\t'); break;
            case 'u': {
                if (m_end - m_at < 4)
                    return false;
                unsigned code = 0;
                // All four digits must be consumed: 00g1 stops after two and is refused, while
                // 00e9 gives 0xe9, stored as the two bytes c3 a9.
                const auto [end, error] = std::from_chars(m_at, m_at + 4, code, 16);
                if (error != std::errc() || end != m_at + 4)
                    return false;
                m_at += 4;
                if (code >= 0xd800 && code <= 0xdfff)
                    return false; // surrogate pairs: left to the full parser
                const char16_t unit = char16_t(code);
                utf8.append(QStringView(&unit, 1).toUtf8());
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    const char *m_at;
    const char *m_end;
    // The keys are views into the text being read, so the text must outlive the cursor.
    QHash<QByteArrayView, QString> m_shared;
};

// An unknown field fails the attachment and with it the message, so that fromJson can keep that
// field in extra. An empty data text is left to fromJson as well.
bool readAttachment(Cursor &in, MailAttachment &a)
{
    if (!in.take('{'))
        return false;
    if (in.take('}'))
        return true;
    do {
        QByteArrayView key;
        if (!in.key(key))
            return false;
        bool ok = false;
        if (key == "id")
            ok = in.string(a.id);
        else if (key == "name")
            ok = in.string(a.name);
        else if (key == "type")
            ok = in.sharedString(a.type);
        else if (key == "size") {
            double size = 0;
            ok = in.number(size);
            a.size = json::clampedWhole(size, 0, kMaxAttachmentSize);
        } else if (key == "data")
            ok = in.string(a.data) && !a.data.isEmpty();
        if (!ok)
            return false;
    } while (in.take(','));
    return in.take('}');
}

bool readAttachments(Cursor &in, QList<MailAttachment> &into)
{
    if (!in.take('['))
        return false;
    if (in.take(']'))
        return true;
    do {
        MailAttachment a;
        if (!readAttachment(in, a))
            return false;
        into.append(std::move(a));
    } while (in.take(','));
    return in.take(']');
}

// A text field: a string, or null for "not set".
bool readText(Cursor &in, QString &into)
{
    return in.literal("null") || in.string(into);
}

bool readSharedText(Cursor &in, QString &into)
{
    return in.literal("null") || in.sharedString(into);
}

bool readList(Cursor &in, QStringList &into)
{
    return in.literal("null") || in.strings(into);
}

bool readMessage(Cursor &in, MailMessage &m)
{
    if (!in.take('{'))
        return false;
    if (!in.take('}')) {
        do {
            QByteArrayView key;
            if (!in.key(key))
                return false;
            bool ok = false;
            // The first letter picks the few names worth comparing, and the full name is still
            // compared in each case. An empty key maps to '\0' and fails in the default case.
            switch (key.size() ? key.front() : '\0') {
            case 'a':
                ok = key == "attachments" && readAttachments(in, m.attachments);
                break;
            case 'b':
                ok = key == "body" ? readText(in, m.body) : key == "bcc" && readList(in, m.bcc);
                break;
            case 'c':
                ok = key == "cc" && readList(in, m.cc);
                break;
            case 'd':
                ok = key == "date" && readText(in, m.date);
                break;
            case 'f':
                ok = key == "from" ? readSharedText(in, m.from) : key == "folder" && readSharedText(in, m.folder);
                break;
            case 'i':
                ok = key == "id" && readText(in, m.id);
                break;
            case 'l':
                ok = key == "labelIds" && readList(in, m.labelIds);
                break;
            case 'm':
                ok = key == "mailboxId" && readSharedText(in, m.mailboxId);
                break;
            case 'r':
                ok = key == "read" && in.boolean(m.read);
                break;
            case 's':
                ok = key == "subject"        ? readText(in, m.subject)
                     : key == "starred"      ? in.boolean(m.starred)
                     : key == "snoozedUntil" ? readText(in, m.snoozedUntil)
                                             : key == "scheduledFor" && readText(in, m.scheduledFor);
                break;
            case 't':
                ok = key == "threadId" ? readText(in, m.threadId) : key == "to" && readList(in, m.to);
                break;
            default:
                break;
            }
            if (!ok)
                return false; // an unknown field or an unexpected kind of value
        } while (in.take(','));
        if (!in.take('}'))
            return false;
    }
    // Only after the last field, since id may come after threadId in the object.
    // MailMessage::fromJson applies the same rule.
    if (m.threadId.isEmpty())
        m.threadId = m.id;
    return true;
}

// The slow path: the JSON library builds the entire document, and items that are not objects are
// passed over.
bool readWhole(QByteArrayView text, QList<MailMessage> &out)
{
    const QJsonDocument document = QJsonDocument::fromJson(text.toByteArray());
    if (!document.isArray())
        return false;
    const QJsonArray array = document.array();
    out.reserve(out.size() + array.size());
    for (const QJsonValue &item : array)
        if (item.isObject())
            out.append(MailMessage::fromJson(item.toObject()));
    return true;
}

} // namespace

bool readMessages(QByteArrayView text, QList<MailMessage> &out)
{
    // Messages from this call start at this index. The lambda cuts the list back to it before
    // parsing again, so no message appears twice and a failed call leaves the caller's own entries
    // as they were.
    const qsizetype before = out.size();
    auto whole = [&] {
        out.resize(before);
        return readWhole(text, out);
    };
    Cursor in(text.data(), text.data() + text.size());
    if (!in.take('['))
        return whole();
    if (!in.take(']')) {
        do {
            const char *start = in.at();
            out.emplaceBack();
            // continue goes to the loop condition, which takes the comma before the next message.
            if (in.peek() == '{' && readMessage(in, out.last()))
                continue;
            // Not in the usual shape: this message alone is read as JSON. Anything odder
            // sends the whole text to the full parser.
            in.moveTo(start);
            // In [1, {}] the item 1 is no object, so the whole text is parsed again and the 1 is
            // dropped there.
            if (in.peek() != '{' || !in.skipValue())
                return whole();
            const QJsonDocument item = QJsonDocument::fromJson(QByteArray(start, in.at() - start));
            if (!item.isObject())
                return whole();
            // Replaces the whole record, so fields half read by the fast attempt do not survive.
            out.last() = MailMessage::fromJson(item.object());
        } while (in.take(','));
        if (!in.take(']'))
            return whole();
    }
    // Text after the closing bracket is not valid JSON, and the full parser refuses it.
    if (in.peek() != '\0')
        return whole();
    return true;
}

} // namespace mailreader

} // namespace mail
