/*
 * Turns notes into Markdown or plain text files and reads such text back. Plain text goes through
 * writeBlocks(), which walks the document tree and appends lines, each behind the prefix of the
 * blocks around it; LineReader does the reverse, taking nesting from indentation. Markdown bodies
 * are left to richtext, while the title is handled here for both formats by titleAndBody(). The
 * reader knows fewer forms than the writer: a table row, for one, comes back as a plain paragraph.
 */
#include "note_exchange.h"

#include "suite/common/richtext/model/markdown.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace notes {
namespace {

using L = QLatin1String;

// Flattens a node to one string: a hard break becomes a space, and any other non-text node adds
// the text of its children, so marks and wrappers vanish. A node without text below it adds
// nothing.
QString inlineText(const QJsonObject &node)
{
    QString out;
    for (const QJsonValue &child : node.value(L("content")).toArray()) {
        const QJsonObject object = child.toObject();
        const QString type = object.value(L("type")).toString();
        if (type == L("text"))
            out += object.value(L("text")).toString();
        else if (type == L("hardBreak"))
            out += QLatin1Char(' ');
        else
            out += inlineText(object);
    }
    return out;
}

void writeBlocks(const QJsonArray &blocks, const QString &prefix, QStringList &lines);

// The first paragraph shares the marker's line; if the first child is something else, the marker
// stands alone. Further children are indented by two spaces, whatever the marker's width, which is
// enough for LineReader, as it asks only for more indentation than the item has. A nested bullet
// gives "- a" and "  - b".
void writeItem(const QJsonObject &item, const QString &marker, const QString &prefix, QStringList &lines)
{
    const QJsonArray children = item.value(L("content")).toArray();
    bool first = true;
    QJsonArray rest;
    for (const QJsonValue &child : children) {
        if (first && child.toObject().value(L("type")).toString() == L("paragraph")) {
            lines.append(prefix + marker + inlineText(child.toObject()));
            first = false;
            continue;
        }
        if (first) {
            lines.append(prefix + marker.trimmed());
            first = false;
        }
        rest.append(child);
    }
    writeBlocks(rest, prefix + QStringLiteral("  "), lines);
}

void writeBlocks(const QJsonArray &blocks, const QString &prefix, QStringList &lines)
{
    for (const QJsonValue &value : blocks) {
        const QJsonObject block = value.toObject();
        const QString type = block.value(L("type")).toString();
        const QJsonArray children = block.value(L("content")).toArray();
        if (type == L("paragraph") || type == L("figureCaption") || type == L("textBox")) {
            lines.append(prefix + inlineText(block));
        } else if (type == L("heading")) {
            // Clamped, so level 9 writes six hashes, and a missing level counts as 1.
            const int level = qBound(1, block.value(L("attrs")).toObject().value(L("level")).toInt(1), 6);
            lines.append(prefix + QString(level, QLatin1Char('#')) + QLatin1Char(' ') + inlineText(block));
        } else if (type == L("bulletList")) {
            for (const QJsonValue &item : children)
                writeItem(item.toObject(), QStringLiteral("- "), prefix, lines);
        } else if (type == L("orderedList")) {
            int number = block.value(L("attrs")).toObject().value(L("start")).toInt(1);
            for (const QJsonValue &item : children)
                writeItem(item.toObject(), QString::number(number++) + QStringLiteral(". "), prefix, lines);
        } else if (type == L("taskList")) {
            for (const QJsonValue &item : children) {
                const bool checked = item.toObject().value(L("attrs")).toObject().value(L("checked")).toBool();
                writeItem(item.toObject(), checked ? QStringLiteral("- [x] ") : QStringLiteral("- [ ] "), prefix, lines);
            }
        } else if (type == L("blockquote")) {
            // The longer prefix reaches nested blocks too, so a list in a quotation gives "> - a".
            writeBlocks(children, prefix + QStringLiteral("> "), lines);
        } else if (type == L("codeBlock")) {
            lines.append(prefix + QStringLiteral("```") + block.value(L("attrs")).toObject().value(L("language")).toString());
            // Split so that each code line gets the prefix; otherwise, inside a quotation or list,
            // only the first would.
            for (const QString &line : inlineText(block).split(QLatin1Char('\n')))
                lines.append(prefix + line);
            lines.append(prefix + QStringLiteral("```"));
        } else if (type == L("horizontalRule")) {
            lines.append(prefix + QStringLiteral("---"));
        } else if (type == L("table")) {
            // The first row is taken as the header and followed by the rule row: cells a and b
            // give "| a | b |" and then "| --- | --- |". Blocks within a cell are joined by spaces
            // to keep the row on one line.
            bool header = true;
            for (const QJsonValue &row : children) {
                QStringList cells;
                for (const QJsonValue &cell : row.toObject().value(L("content")).toArray()) {
                    QStringList parts;
                    for (const QJsonValue &inner : cell.toObject().value(L("content")).toArray())
                        parts.append(inlineText(inner.toObject()));
                    cells.append(parts.join(QLatin1Char(' ')));
                }
                lines.append(prefix + QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |"));
                if (header) {
                    lines.append(prefix + QStringLiteral("|") + QStringList(cells.size(), QStringLiteral(" --- ")).join(QLatin1Char('|')) + QStringLiteral("|"));
                    header = false;
                }
            }
        } else if (type == L("image")) {
            const QString alt = block.value(L("attrs")).toObject().value(L("alt")).toString();
            if (!alt.isEmpty())
                lines.append(prefix + alt);
        } else if (!children.isEmpty()) {
            // A container without a case above is passed through: its child blocks are written
            // with the same prefix and the container itself leaves no trace.
            writeBlocks(children, prefix, lines);
        }
    }
}

QString fileBase(const Note &note, const char *fallback)
{
    if (note.title.isEmpty())
        return QString::fromLatin1(fallback);
    // The title names a download; separators and control characters cannot be part of it.
    QString name = note.title;
    // Each such character becomes one underscore, so "a/b: c" gives "a_b_ c".
    static const QRegularExpression unsafe(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    name.replace(unsafe, QStringLiteral("_"));
    return name;
}

QJsonObject textNode(const QString &text) { return {{L("type"), L("text")}, {L("text"), text}}; }

QJsonObject block(const QString &type, const QString &text, const QJsonObject &attrs = {})
{
    QJsonObject node{{L("type"), type}};
    if (!attrs.isEmpty())
        node.insert(L("attrs"), attrs);
    if (!text.isEmpty())
        node.insert(L("content"), QJsonArray{textNode(text)});
    return node;
}

// Reads the structured line form back into blocks; indentation nests list items.
class LineReader
{
public:
    explicit LineReader(QStringList lines) : m_lines(std::move(lines)) {}

    // Reads from m_at, shared by the recursion, and stops before the first line indented less than
    // indent, leaving it to the caller. For "- a", "  - b", "- c", blocks(0) takes a, blocks(1)
    // takes b at depth 2 and stops at c, which blocks(0) then adds to its list. Blank lines are
    // skipped at any depth and do not end a list.
    QJsonArray blocks(int indent)
    {
        QJsonArray out;
        while (m_at < m_lines.size()) {
            const QString &line = m_lines.at(m_at);
            if (line.trimmed().isEmpty()) {
                ++m_at;
                continue;
            }
            const int depth = indentOf(line);
            if (depth < indent)
                break;
            const QString body = line.mid(depth);
            // Tested before m_at moves on, since appendItem() advances it itself.
            if (const std::optional<Item> item = itemOf(body)) {
                appendItem(out, *item, depth);
                continue;
            }
            ++m_at;
            if (body.startsWith(QStringLiteral("```"))) {
                QStringList code;
                // The fence's own indentation is cut from each code line; deeper indentation
                // stays. A fence that is never closed takes the remaining lines, and m_at then
                // ends one past the size, which the < tests allow for.
                while (m_at < m_lines.size() && !m_lines.at(m_at).trimmed().startsWith(QStringLiteral("```")))
                    code.append(m_lines.at(m_at++).mid(depth));
                ++m_at;
                out.append(block(QStringLiteral("codeBlock"), code.join(QLatin1Char('\n')),
                                 {{L("language"), body.mid(3).trimmed().isEmpty() ? QJsonValue() : QJsonValue(body.mid(3).trimmed())}}));
            } else if (body == QLatin1String("---")) {
                out.append(QJsonObject{{L("type"), L("horizontalRule")}});
            } else if (const int level = headingLevel(body)) {
                out.append(block(QStringLiteral("heading"), body.mid(level + 1).trimmed(), {{L("level"), level}}));
            } else if (body.startsWith(QStringLiteral("> "))) {
                // Neighbouring quoted lines are one quotation.
                QJsonObject quote{{L("type"), L("blockquote")}, {L("content"), QJsonArray()}};
                // Blank lines are skipped above, so quoted lines with only blanks between them
                // join as well. JSON values are copies, so the quotation is taken out, extended
                // and put back.
                if (!out.isEmpty() && out.last().toObject().value(L("type")).toString() == L("blockquote")) {
                    quote = out.last().toObject();
                    out.removeLast();
                }
                QJsonArray inner = quote.value(L("content")).toArray();
                inner.append(block(QStringLiteral("paragraph"), body.mid(2)));
                quote.insert(L("content"), inner);
                out.append(quote);
            } else {
                out.append(block(QStringLiteral("paragraph"), body));
            }
        }
        return out;
    }

private:
    struct Item
    {
        QString list;
        QString text;
        bool checked = false;
        int start = 1;
    };

    static int indentOf(const QString &line)
    {
        int n = 0;
        while (n < line.size() && line.at(n) == QLatin1Char(' '))
            ++n;
        return n;
    }

    // "## Plan" gives 2; "#tag" and a run of seven hashes give 0, which reads as a paragraph.
    static int headingLevel(const QString &body)
    {
        int level = 0;
        while (level < body.size() && body.at(level) == QLatin1Char('#'))
            ++level;
        return level >= 1 && level <= 6 && level < body.size() && body.at(level) == QLatin1Char(' ') ? level : 0;
    }

    static std::optional<Item> itemOf(const QString &body)
    {
        static const QRegularExpression task(QStringLiteral("^[-*] \\[([ xX])\\] ?(.*)$"));
        static const QRegularExpression bullet(QStringLiteral("^[-*] (.*)$"));
        // At most nine digits, so the number fits an int.
        static const QRegularExpression ordered(QStringLiteral("^(\\d{1,9})\\. (.*)$"));
        // The task pattern must come first, as the bullet pattern also matches "- [x] Buy" and
        // would keep "[x] Buy" as its text.
        if (const auto m = task.match(body); m.hasMatch())
            return Item{QStringLiteral("taskList"), m.captured(2), m.captured(1) != QLatin1String(" "), 1};
        if (const auto m = bullet.match(body); m.hasMatch())
            return Item{QStringLiteral("bulletList"), m.captured(1), false, 1};
        if (const auto m = ordered.match(body); m.hasMatch())
            return Item{QStringLiteral("orderedList"), m.captured(2), false, m.captured(1).toInt()};
        return std::nullopt;
    }

    void appendItem(QJsonArray &out, const Item &item, int depth)
    {
        // Moves past the item's line before anything else: the nested blocks(depth + 1) would stop
        // at it and the outer loop would read it again for ever.
        ++m_at;
        QJsonArray itemContent{block(QStringLiteral("paragraph"), item.text)};
        for (const QJsonValue &nested : blocks(depth + 1))
            itemContent.append(nested);
        QJsonObject itemNode{{L("type"), item.list == L("taskList") ? L("taskItem") : L("listItem")},
                             {L("content"), itemContent}};
        if (item.list == L("taskList"))
            itemNode.insert(L("attrs"), QJsonObject{{L("checked"), item.checked}});
        // Consecutive items of the same kind share one list.
        if (!out.isEmpty() && out.last().toObject().value(L("type")).toString() == item.list) {
            QJsonObject list = out.last().toObject();
            QJsonArray items = list.value(L("content")).toArray();
            items.append(itemNode);
            list.insert(L("content"), items);
            out.replace(out.size() - 1, list);
            return;
        }
        QJsonObject list{{L("type"), item.list}, {L("content"), QJsonArray{itemNode}}};
        // Only the number of the list's first item counts: "3. a" and "7. b" make one list with
        // start 3. A start of 1 is left out, as writeBlocks() assumes it.
        if (item.list == L("orderedList") && item.start != 1)
            list.insert(L("attrs"), QJsonObject{{L("start"), item.start}});
        out.append(list);
    }

    QStringList m_lines;
    qsizetype m_at = 0;
};

bool isUnderline(const QString &line)
{
    const QString trimmed = line.trimmed();
    return !trimmed.isEmpty() && trimmed.count(QLatin1Char('=')) == trimmed.size();
}

} // namespace

QString structuredText(const QJsonValue &content)
{
    QStringList lines;
    writeBlocks(content.toObject().value(L("content")).toArray(), QString(), lines);
    // Empty paragraphs at the end of the note would otherwise leave blank lines at the end of the
    // text.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines.join(QLatin1Char('\n'));
}

ExportedFile exportMarkdown(const Note &note)
{
    QString text;
    // The title is underlined to its own length, so "Plan" is followed by "====", by which
    // titleAndBody() recognises the line on import.
    if (!note.title.isEmpty())
        text = note.title + QLatin1Char('\n') + QString(note.title.size(), QLatin1Char('=')) + QStringLiteral("\n\n");
    text += richtext::toMarkdown(note.content);
    return {fileBase(note, "note") + QStringLiteral(".md"), QStringLiteral("text/markdown;charset=utf-8"), text.toUtf8()};
}

ExportedFile exportText(const Note &note)
{
    QString text;
    if (!note.title.isEmpty())
        text = note.title + QStringLiteral("\n\n");
    text += structuredText(note.content);
    return {fileBase(note, "note") + QStringLiteral(".txt"), QStringLiteral("text/plain;charset=utf-8"), text.toUtf8()};
}

namespace {

// The title line and the body's lines below it.
std::pair<QString, QStringList> titleAndBody(const QString &text)
{
    QString normalised = text;
    // Carriage returns go before the split, so Windows line ends leave nothing behind in the
    // lines. A byte order mark would otherwise become the first character of the title.
    normalised.remove(QLatin1Char('\r'));
    if (normalised.startsWith(QChar(0xFEFF)))
        normalised.remove(0, 1);
    QStringList lines = normalised.split(QLatin1Char('\n'));
    QString title;
    const QString first = lines.isEmpty() ? QString() : lines.takeFirst();
    // A first line made only of = signs is no title; from another one the leading hashes are cut,
    // so "# Plan" gives "Plan".
    if (!isUnderline(first)) {
        qsizetype hashes = 0;
        while (hashes < first.size() && first.at(hashes) == QLatin1Char('#'))
            ++hashes;
        title = first.mid(hashes).trimmed();
    }
    // Our own export underlines the title; the underline is not part of the body.
    if (!lines.isEmpty() && isUnderline(lines.first()))
        lines.removeFirst();
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty())
        lines.removeFirst();
    return {title, lines};
}

} // namespace

ImportedNote importNoteText(const QString &text)
{
    auto [title, lines] = titleAndBody(text);
    QJsonArray blocks = LineReader(lines).blocks(0);
    // An empty body still gets one empty paragraph, so the document is never without a block.
    if (blocks.isEmpty())
        blocks.append(QJsonObject{{L("type"), L("paragraph")}});
    return {title, QJsonObject{{L("type"), L("doc")}, {L("content"), blocks}}};
}

ImportedNote importMarkdown(const QString &text)
{
    auto [title, lines] = titleAndBody(text);
    return {title, richtext::readMarkdown(lines.join(QLatin1Char('\n')))};
}

} // namespace notes
