/*
 * Turns notes into the text of a chunk and back without building their content trees. chunkText
 * joins each note's saved content text with its other fields and two derived ones. readChunk goes
 * the other way: setContentsAside swaps each content object for null and notes its byte range, Qt
 * parses the small remainder, and appendNote gives each note its range of the original text.
 * Ranges and parsed items are matched by position, so there must be one range entry for each array
 * item, even if empty.
 */
#include "note_chunks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QVarLengthArray>
#include <cstring>

namespace notes::chunks {

using chunked::sameData;

namespace {

using L = QLatin1StringView;

const L plainField("plainText");
const L tasksField("taskProgress");

// A scanner that finds where JSON values end without building them: enough to set the
// content trees of a chunk aside. Every function returns the index after what it read,
// or -1 when the text is not what it expects.
struct Scanner
{
    const char *s;
    qsizetype n;

    qsizetype space(qsizetype i) const
    {
        while (i < n && (s[i] == ' ' || s[i] == '\n' || s[i] == '\r' || s[i] == '\t'))
            ++i;
        return i;
    }

    // Expects i at the opening quote. It jumps from quote to quote and stops at the first one that
    // is not escaped.
    qsizetype string(qsizetype i) const
    {
        const qsizetype start = i + 1;
        for (i = start; i < n;) {
            const auto *quote = static_cast<const char *>(std::memchr(s + i, '"', size_t(n - i)));
            if (!quote)
                return -1;
            const qsizetype at = quote - s;
            qsizetype slashes = at;
            while (slashes > start && s[slashes - 1] == '\\')
                --slashes;
            // An even run of backslashes is made of escaped backslashes, so the quote closes the
            // string; after an odd run the quote itself is escaped. One backslash before it means
            // read on, two mean the end.
            if ((at - slashes) % 2 == 0) // not escaped
                return at + 1;
            i = at + 1;
        }
        return -1;
    }

    qsizetype value(qsizetype i) const
    {
        if (i >= n)
            return -1;
        if (s[i] == '"')
            return string(i);
        // A number, true, false or null runs to the next delimiter and is not checked; it stays in
        // the remaining text, where Qt's parser judges it.
        if (s[i] != '{' && s[i] != '[') {
            while (i < n && s[i] != ',' && s[i] != '}' && s[i] != ']' && s[i] != ' ' && s[i] != '\n' && s[i] != '\r' && s[i] != '\t')
                ++i;
            return i;
        }
        QVarLengthArray<char, 64> open; // the brackets still open, to catch a mismatch
        for (; i < n; ++i) {
            const char c = s[i];
            if (c == '"') {
                i = string(i);
                if (i < 0)
                    return -1;
                // string returned the index after the closing quote, and the loop adds one more,
                // so without this step the next character would be skipped.
                --i;
            } else if (c == '{' || c == '[') {
                // Keeps the closing bracket that is expected, so a mismatch such as [} shows in
                // one comparison.
                open.append(c == '{' ? '}' : ']');
            } else if (c == '}' || c == ']') {
                if (open.isEmpty() || open.back() != c)
                    return -1;
                open.removeLast();
                if (open.isEmpty())
                    return i + 1;
            }
        }
        return -1;
    }
};

struct Span
{
    qsizetype begin = -1;
    qsizetype end = -1;
};

// The chunk's text with every content object replaced by null, and where each was.
bool setContentsAside(const QByteArray &text, QByteArray &rest, QList<Span> &contents)
{
    const Scanner scan{text.constData(), text.size()};
    qsizetype i = scan.space(0);
    if (i >= scan.n || scan.s[i] != '[')
        return false;
    // Only a first guess at the size without contents; the array grows if it is too small.
    rest.reserve(text.size() / 4);
    qsizetype copied = 0;
    i = scan.space(i + 1);
    if (i < scan.n && scan.s[i] == ']') {
        rest = text;
        return scan.space(i + 1) == scan.n;
    }
    while (true) {
        // Begins as -1, -1 and is appended in that form for an item without a content object,
        // which keeps the entries in step with the array.
        Span content;
        if (i < scan.n && scan.s[i] == '{') {
            i = scan.space(i + 1);
            while (i < scan.n && scan.s[i] != '}') {
                const qsizetype keyEnd = scan.s[i] == '"' ? scan.string(i) : -1;
                if (keyEnd < 0)
                    return false;
                // Compares the raw key with its quotes. Only the item's own keys get here, since
                // value skips nested objects whole; a "content" deeper down is not mistaken for
                // the note's.
                const bool isContent = QByteArrayView(text).sliced(i, keyEnd - i) == QByteArrayView("\"content\"");
                i = scan.space(keyEnd);
                if (i >= scan.n || scan.s[i] != ':')
                    return false;
                const qsizetype begin = scan.space(i + 1);
                const qsizetype end = scan.value(begin);
                if (end < 0)
                    return false;
                // A content that is not an object, such as null, stays in the text for the parser.
                if (isContent && scan.s[begin] == '{') {
                    content = {begin, end};
                    // Copies what lies between the last content and this one. For
                    // [{"content":{"a":1},"id":"x"}], begin is 12 and end 19: rest becomes
                    // [{"content":null and copied 19, and the final append adds ,"id":"x"}].
                    rest.append(text.constData() + copied, begin - copied).append("null");
                    copied = end;
                }
                i = scan.space(end);
                if (i < scan.n && scan.s[i] == ',')
                    i = scan.space(i + 1);
                else if (i >= scan.n || scan.s[i] != '}')
                    return false;
            }
            if (i >= scan.n)
                return false;
            i = scan.space(i + 1);
        } else {
            i = scan.value(i);
            if (i < 0)
                return false;
            i = scan.space(i);
        }
        contents.append(content);
        if (i < scan.n && scan.s[i] == ',') {
            i = scan.space(i + 1);
            continue;
        }
        if (i < scan.n && scan.s[i] == ']' && scan.space(i + 1) == scan.n)
            break;
        return false;
    }
    rest.append(text.constData() + copied, text.size() - copied);
    return true;
}

void appendNote(const QJsonObject &saved, const QByteArray &text, const Span &span, QList<Note> &notes)
{
    QJsonObject fields = saved;
    std::optional<QString> plain;
    std::optional<TaskProgress> tasks;
    // take removes the derived fields, so Note::fromJson sees only the note's own. If either is
    // absent or of the wrong shape, its optional stays empty and fromSavedText gets no value for
    // it.
    const QJsonValue plainValue = fields.take(plainField);
    if (plainValue.isString())
        plain = plainValue.toString();
    const QJsonValue tasksValue = fields.take(tasksField);
    if (tasksValue.isArray() && tasksValue.toArray().size() == 2)
        tasks = TaskProgress{tasksValue[0].toInt(), tasksValue[1].toInt()};
    Note note = Note::fromJson(fields);
    // Without a range the note keeps whatever content fromJson gave it.
    if (span.begin >= 0)
        note.content = NoteContent::fromSavedText(text.sliced(span.begin, span.end - span.begin), plain, tasks);
    notes.append(std::move(note));
}

} // namespace

QString key(const QString &storeName, qint64 number)
{
    return storeName + QLatin1String("/notes/") + QString::number(number);
}

// plan uses this to tell changed notes from saved ones. A field added to Note must be compared
// here as well, or a change to it alone would pass as no change.
bool same(const Note &a, const Note &b)
{
    return sameData(a.id, b.id) && a.content.isSameAs(b.content) && sameData(a.title, b.title)
           && sameData(a.updatedAt, b.updatedAt) && sameData(a.notebookId, b.notebookId) && sameData(a.tags, b.tags)
           && a.pinned == b.pinned && a.archived == b.archived && sameData(a.color, b.color)
           && sameData(a.createdAt, b.createdAt) && sameData(a.reminder, b.reminder) && a.extra == b.extra;
}

Plan plan(const Layout &saved, const QList<Note> &notes)
{
    return chunked::plan(saved, notes, same);
}

QByteArray chunkText(const QList<Note> &notes)
{
    QByteArray text;
    text.append('[');
    for (const Note &note : notes) {
        // More than the opening bracket means a note is already there, so a comma is due.
        if (text.size() > 1)
            text.append(',');
        QJsonObject fields = note.fieldsJson();
        const TaskProgress tasks = note.content.taskProgress();
        fields.insert(plainField, note.content.plainText());
        fields.insert(tasksField, QJsonArray{tasks.total, tasks.done});
        // The content goes in as its saved text, which an unchanged tree already has.
        const QByteArray rest = QJsonDocument(fields).toJson(QJsonDocument::Compact);
        text.append("{\"content\":").append(note.content.savedText());
        // Splices two objects into one: rest loses its opening brace and follows the content.
        // Content {"a":1} and a rest beginning {"id":"x" give {"content":{"a":1},"id":"x" and so
        // on. A size of 2 would be an empty {}, which needs no comma.
        if (rest.size() > 2)
            text.append(',');
        text.append(rest.constData() + 1, rest.size() - 1);
    }
    text.append(']');
    return text;
}

bool readChunk(const QByteArray &text, QList<Note> &notes)
{
    QByteArray rest;
    QList<Span> contents;
    // If the scanner gives up, Qt parses the whole text instead, contents included, and alone
    // decides whether it is valid. rest and contents may be half filled by then, so both are
    // reset.
    if (!setContentsAside(text, rest, contents)) {
        rest = text;
        contents.clear();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(rest, &error);
    // Returns before notes is touched, so a failed read adds nothing to the caller's list.
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return false;
    const QJsonArray items = document.array();
    notes.reserve(notes.size() + items.size());
    // The index counts skipped items too: in [5, {...}] the note is item 1 and takes entry 1.
    // After the fallback contents is empty and each note gets an empty Span.
    for (qsizetype i = 0; i < items.size(); ++i)
        if (items.at(i).isObject())
            appendNote(items.at(i).toObject(), text, i < contents.size() ? contents.at(i) : Span{}, notes);
    return true;
}

} // namespace notes::chunks
