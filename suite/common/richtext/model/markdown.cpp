/*
 * Converts a JSON document tree to Markdown and back. For writing, blocksLines and blockLines call
 * each other down the tree and return lists of lines, so that a quote or list item can prefix the
 * lines of its children; InlineWriter produces the text inside a block. For reading, md4c reports
 * blocks, spans and text as events, and TreeBuilder keeps a stack of open nodes, adding each one
 * to its parent when it closes. Both directions put marks in the order of carriedMarks and drop
 * those that are not in it.
 */
#include "markdown.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>

#include <md4c.h>

namespace richtext {
namespace {

using L = QLatin1String;

// The marks Markdown carries, outermost first (the order the editor keeps them in).
const QStringList &carriedMarks()
{
    // "code" has to stay last: InlineWriter::text looks for it only at the end of a node's marks.
    static const QStringList marks{QStringLiteral("link"), QStringLiteral("bold"), QStringLiteral("italic"),
                                   QStringLiteral("strike"), QStringLiteral("code")};
    return marks;
}

// ---- writing ---------------------------------------------------------------------

QString escapeInline(const QString &text, bool inTable)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        // The ampersand is escaped so that a literal "&amp;" in the text is not read back as an
        // entity. A pipe matters only in a table, where it would end the cell.
        if (QStringLiteral("\\*_`[]<>&~").contains(c) || (inTable && c == QLatin1Char('|')))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

// Characters that open a block where a line starts ("# ", "> ", "- ", "1. ", "===").
QString escapeLineStart(const QString &line)
{
    static const QRegularExpression ordinal(QStringLiteral("^(\\d{1,9})([.)])"));
    if (line.isEmpty())
        return line;
    // "*", "`" and "~" are not in this set because escapeInline has already put a backslash before
    // them in the text.
    if (QStringLiteral("#>-+=").contains(line.front()))
        return QLatin1Char('\\') + line;
    // The backslash goes before the delimiter, since Markdown does not treat one before a digit as
    // an escape: "1. x" becomes "1\. x". Ten or more digits cannot start a list and are left
    // alone.
    if (const auto m = ordinal.match(line); m.hasMatch())
        return m.captured(1) + QLatin1Char('\\') + line.mid(m.capturedLength(1));
    return line;
}

// The fence is one backtick longer than the longest run inside, so nothing in the text can close
// it: "a`b" is fenced with two.
QString codeSpan(const QString &text)
{
    int longest = 0;
    int run = 0;
    for (const QChar c : text) {
        run = c == QLatin1Char('`') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    const QString fence(longest + 1, QLatin1Char('`'));
    // A backtick at the edge would merge with the fence. Readers strip one space from each end
    // when both are there, so the padding vanishes again, and text that has its own space at both
    // ends needs an extra pair to keep it.
    const bool pad = text.startsWith(QLatin1Char('`')) || text.endsWith(QLatin1Char('`'))
                     || (text.startsWith(QLatin1Char(' ')) && text.endsWith(QLatin1Char(' ')) && !text.trimmed().isEmpty());
    return pad ? fence + QLatin1Char(' ') + text + QLatin1Char(' ') + fence : fence + text + fence;
}

// Whitespace or parentheses would end or unbalance a bare link target, so such an address goes
// into angle brackets: "a b" becomes "<a b>".
QString destination(const QString &url)
{
    static const QRegularExpression needsAngles(QStringLiteral("[\\s()<>]"));
    if (!url.contains(needsAngles))
        return url;
    QString escaped = url;
    escaped.replace(QLatin1Char('<'), QStringLiteral("\\<")).replace(QLatin1Char('>'), QStringLiteral("\\>"));
    return QLatin1Char('<') + escaped + QLatin1Char('>');
}

// Includes the space that separates the title from the address, so the caller can append the
// result directly; an empty title adds nothing.
QString titled(const QString &title)
{
    if (title.isEmpty())
        return {};
    QString escaped = title;
    // Backslashes go first; the other way round, the ones added for the quotes would be doubled.
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return QStringLiteral(" \"") + escaped + QLatin1Char('"');
}

// The outer loop runs over carriedMarks, which sorts the marks whatever their order in the node. A
// link keeps only its href, so two links that differ in other attributes compare as equal and stay
// one link.
QJsonArray carried(const QJsonArray &marks)
{
    QJsonArray kept;
    for (const QString &type : carriedMarks())
        for (const QJsonValue &mark : marks)
            if (mark.toObject().value(L("type")).toString() == type)
                kept.append(type == L("link") ? QJsonObject{{L("type"), type}, {L("attrs"), QJsonObject{{L("href"), mark.toObject().value(L("attrs")).toObject().value(L("href"))}}}}
                                              : QJsonObject{{L("type"), type}});
    return kept;
}

// Writes inline content with marks opened and closed like a stack, so neighbouring text
// with the same mark shares one delimiter pair. Whitespace stays outside delimiters,
// where CommonMark needs it to see them.
class InlineWriter
{
public:
    explicit InlineWriter(bool inTable) : m_inTable(inTable) {}

    // Marks are closed before the last pending space is written, which keeps that space outside
    // the delimiters. The writer's state is not reset, so each call needs a new writer.
    QString write(const QJsonObject &node)
    {
        walk(node);
        closeTo(0);
        m_out += m_pendingSpace;
        return m_out;
    }

private:
    // Descends into inline nodes of other types, so their text is kept although the node itself
    // has no Markdown form.
    void walk(const QJsonObject &node)
    {
        for (const QJsonValue &value : node.value(L("content")).toArray()) {
            const QJsonObject child = value.toObject();
            const QString type = child.value(L("type")).toString();
            if (type == L("text"))
                text(child.value(L("text")).toString(), carried(child.value(L("marks")).toArray()));
            else if (type == L("hardBreak"))
                text(QStringLiteral("\n"), {});
            else
                walk(child);
        }
    }

    void text(const QString &text, QJsonArray marks)
    {
        // A code span is written in one piece and its content is not parsed for other marks, so
        // "code" is taken off here and never enters m_open.
        const bool code = !marks.isEmpty() && marks.last().toObject().value(L("type")).toString() == L("code");
        if (code)
            marks.removeLast();
        // Only the marks beyond the shared outer ones are closed. With bold and italic open and
        // bold alone wanted, common is 1: the italic ends and the bold runs on, as in "**a *b*
        // c**".
        qsizetype common = 0;
        while (common < m_open.size() && common < marks.size() && m_open.at(common) == marks.at(common))
            ++common;
        closeTo(common);
        // Delimiters do not stay open across a break; the next text opens its marks again. A table
        // row must fit on one line, so there the break becomes a space.
        if (text == L("\n")) {
            closeTo(0);
            m_pendingSpace.clear();
            m_out += m_inTable ? QStringLiteral(" ") : QStringLiteral("\\\n");
            return;
        }
        const qsizetype lead = leading(text);
        const QString core = text.trimmed();
        // This must come after closeTo and before the openers, so that whitespace falls between
        // the delimiters: a bold " b" is written as " **b".
        m_out += m_pendingSpace + text.left(lead);
        m_pendingSpace = core.isEmpty() ? QString() : text.mid(lead + core.size());
        // Text of whitespace alone opens no marks, as there would be nothing for the delimiters to
        // enclose.
        if (core.isEmpty()) {
            m_out += text.mid(lead);
            return;
        }
        for (qsizetype i = common; i < marks.size(); ++i) {
            m_open.append(marks.at(i));
            m_out += opener(marks.at(i).toObject());
        }
        m_out += code ? codeSpan(core) : escapeInline(core, m_inTable);
    }

    static qsizetype leading(const QString &text)
    {
        qsizetype n = 0;
        while (n < text.size() && text.at(n).isSpace())
            ++n;
        return n;
    }

    static QString opener(const QJsonObject &mark)
    {
        const QString type = mark.value(L("type")).toString();
        if (type == L("link"))
            return QStringLiteral("[");
        if (type == L("bold"))
            return QStringLiteral("**");
        if (type == L("italic"))
            return QStringLiteral("*");
        return QStringLiteral("~~");
    }

    // Closes from the innermost mark outwards until `depth` marks remain. A link's address is
    // written here, after its text; the other marks end with the same characters that open them.
    void closeTo(qsizetype depth)
    {
        while (m_open.size() > depth) {
            const QJsonObject mark = m_open.last().toObject();
            m_open.removeLast();
            const QString type = mark.value(L("type")).toString();
            m_out += type == L("link") ? QStringLiteral("](") + destination(mark.value(L("attrs")).toObject().value(L("href")).toString()) + QLatin1Char(')')
                                       : opener(mark);
        }
    }

    bool m_inTable;
    // The marks whose opener is in m_out but whose closer is not, outermost first.
    QJsonArray m_open;
    QString m_out;
    // Trailing whitespace of the last text, held back until it is known whether marks close before
    // it.
    QString m_pendingSpace;
};

// Splits at hard breaks, whose backslash stays at the end of its line. Every resulting line can
// open a block, so each is escaped at its start, not just the first.
QStringList inlineLines(const QJsonObject &node)
{
    QStringList lines = InlineWriter(false).write(node).split(QLatin1Char('\n'));
    for (QString &line : lines)
        line = escapeLineStart(line);
    return lines;
}

// Declared ahead because blocksLines and listLines reach it recursively for nested blocks.
QStringList blockLines(const QJsonObject &block, bool afterList = false);

bool isList(const QJsonObject &block)
{
    const QString type = block.value(L("type")).toString();
    return type == L("bulletList") || type == L("orderedList") || type == L("taskList");
}

// Blocks are separated by a blank line; in a list item a nested list follows its text
// directly, which keeps the list tight (unless it is numbered from other than 1: such a
// line cannot interrupt a paragraph).
QStringList blocksLines(const QJsonArray &blocks, bool inItem = false)
{
    QStringList lines;
    bool afterList = false;
    for (const QJsonValue &value : blocks) {
        const QStringList block = blockLines(value.toObject(), afterList);
        // A block without a Markdown form adds no blank line and leaves afterList as it was, so
        // lists on either side of it still count as neighbours.
        if (block.isEmpty())
            continue;
        const QJsonObject object = value.toObject();
        const bool follows = inItem && isList(object)
                             && (object.value(L("type")).toString() != L("orderedList") || object.value(L("attrs")).toObject().value(L("start")).toInt(1) == 1);
        if (!lines.isEmpty() && !follows)
            lines.append(QString());
        lines += block;
        afterList = isList(object);
    }
    return lines;
}

QStringList prefixed(const QStringList &lines, const QString &first, const QString &rest)
{
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &marker = i == 0 ? first : rest;
        // An empty line gets its marker without trailing whitespace: "> " becomes ">", and a list
        // indent becomes an empty line.
        out.append(lines.at(i).isEmpty() ? QString(marker).remove(QRegularExpression(QStringLiteral("\\s+$"))) : marker + lines.at(i));
    }
    // An item without any lines still writes its bare marker, or it would vanish from the list.
    if (out.isEmpty())
        out.append(first.trimmed());
    return out;
}

// A list right after another takes the other bullet ("*", ")"); with the same one,
// Markdown would read both as one list.
QStringList listLines(const QJsonObject &list, bool afterList)
{
    const QString bullet = afterList ? QStringLiteral("* ") : QStringLiteral("- ");
    const QString delimiter = afterList ? QStringLiteral(") ") : QStringLiteral(". ");
    const QString type = list.value(L("type")).toString();
    int number = list.value(L("attrs")).toObject().value(L("start")).toInt(1);
    QStringList lines;
    for (const QJsonValue &value : list.value(L("content")).toArray()) {
        const QJsonObject item = value.toObject();
        QString marker = bullet;
        if (type == L("orderedList"))
            marker = QString::number(number++) + delimiter;
        else if (type == L("taskList"))
            marker = bullet + (item.value(L("attrs")).toObject().value(L("checked")).toBool() ? QStringLiteral("[x] ") : QStringLiteral("[ ] "));
        // Continuation lines must line up with the item's text: "10. " needs four spaces. For a
        // task the text starts after the bullet, since "[ ] " is part of the content, hence 2.
        const QString indent(type == L("taskList") ? 2 : marker.size(), QLatin1Char(' '));
        lines += prefixed(blocksLines(item.value(L("content")).toArray(), true), marker, indent);
    }
    return lines;
}

// A cell can hold only one line, so its blocks are joined with spaces. The width of the table is
// that of its longest row.
QStringList tableLines(const QJsonObject &table)
{
    QList<QStringList> rows;
    qsizetype columns = 0;
    for (const QJsonValue &row : table.value(L("content")).toArray()) {
        QStringList cells;
        for (const QJsonValue &cell : row.toObject().value(L("content")).toArray()) {
            QStringList parts;
            for (const QJsonValue &inner : cell.toObject().value(L("content")).toArray())
                parts.append(InlineWriter(true).write(inner.toObject()));
            cells.append(parts.join(QLatin1Char(' ')).trimmed());
        }
        columns = std::max(columns, cells.size());
        rows.append(cells);
    }
    if (rows.isEmpty() || columns == 0)
        return {};
    QStringList lines;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        QStringList cells = rows.at(r);
        // Shorter rows are filled with empty cells up to the common column count.
        while (cells.size() < columns)
            cells.append(QString());
        lines.append(QStringLiteral("| ") + cells.join(QStringLiteral(" | ")) + QStringLiteral(" |"));
        // Markdown tables require a header, so the first row takes that place whatever the type of
        // its cells. Two columns give "| --- | --- |".
        if (r == 0)
            lines.append(QLatin1Char('|') + QStringList(columns, QStringLiteral(" --- ")).join(QLatin1Char('|')) + QLatin1Char('|'));
    }
    return lines;
}

// The text goes out unescaped, because nothing inside a fence is interpreted.
QStringList codeLines(const QJsonObject &block)
{
    QString code;
    for (const QJsonValue &child : block.value(L("content")).toArray())
        code += child.toObject().value(L("text")).toString();
    // Starting at 2 gives a fence of at least three backticks. Only a run at the start of a line
    // could close the block, so only those are measured: a line of four leads to a fence of five.
    int longest = 2;
    static const QRegularExpression fenceRun(QStringLiteral("^\\s*(`{3,})"), QRegularExpression::MultilineOption);
    for (auto it = fenceRun.globalMatch(code); it.hasNext();)
        longest = std::max(longest, int(it.next().capturedLength(1)));
    const QString fence(longest + 1, QLatin1Char('`'));
    QStringList lines{fence + block.value(L("attrs")).toObject().value(L("language")).toString()};
    // Splitting empty code would yield one empty line, so the two fences then follow each other
    // directly.
    if (!code.isEmpty())
        lines += code.split(QLatin1Char('\n'));
    lines.append(fence);
    return lines;
}

// Returns an empty list for a type it does not know, which blocksLines skips. `afterList` matters
// only to lists.
QStringList blockLines(const QJsonObject &block, bool afterList)
{
    const QString type = block.value(L("type")).toString();
    const QJsonObject attrs = block.value(L("attrs")).toObject();
    if (type == L("paragraph") || type == L("figureCaption") || type == L("textBox"))
        return inlineLines(block);
    if (type == L("heading")) {
        // A heading is a single line, so hard breaks in it become spaces.
        QString text = InlineWriter(false).write(block).replace(QStringLiteral("\\\n"), QStringLiteral(" "));
        // A "#" at the end could be read as the closing sequence of the heading and disappear; "C
        // #" is written as "C \#".
        if (text.endsWith(QLatin1Char('#')))
            text.insert(text.size() - 1, QLatin1Char('\\'));
        return {QString(qBound(1, attrs.value(L("level")).toInt(1), 6), QLatin1Char('#')) + QLatin1Char(' ') + text};
    }
    if (isList(block))
        return listLines(block, afterList);
    if (type == L("blockquote"))
        return prefixed(blocksLines(block.value(L("content")).toArray()), QStringLiteral("> "), QStringLiteral("> "));
    if (type == L("codeBlock"))
        return codeLines(block);
    if (type == L("horizontalRule"))
        return {QStringLiteral("---")};
    if (type == L("table"))
        return tableLines(block);
    if (type == L("image")) {
        const QString src = attrs.value(L("src")).toString();
        // An image without an address is left out altogether.
        if (src.isEmpty())
            return {};
        return {QStringLiteral("![") + escapeInline(attrs.value(L("alt")).toString(), false) + QStringLiteral("](") + destination(src)
                + titled(attrs.value(L("title")).toString()) + QLatin1Char(')')};
    }
    return {};
}

// ---- reading ---------------------------------------------------------------------

QString attribute(const MD_ATTRIBUTE &attr) { return QString::fromUtf8(attr.text, attr.size); }

// md4c hands entities over as written, with "&" and ";". A named one that is not in the table is
// returned unchanged and shows up as typed.
QString entity(const QString &raw)
{
    static const QHash<QString, QString> named{{QStringLiteral("&amp;"), QStringLiteral("&")}, {QStringLiteral("&lt;"), QStringLiteral("<")},
                                               {QStringLiteral("&gt;"), QStringLiteral(">")}, {QStringLiteral("&quot;"), QStringLiteral("\"")},
                                               {QStringLiteral("&apos;"), QStringLiteral("'")}, {QStringLiteral("&nbsp;"), QString(QChar(0xA0))}};
    if (const auto it = named.constFind(raw); it != named.constEnd())
        return *it;
    if (raw.startsWith(QStringLiteral("&#"))) {
        const bool hex = raw.size() > 2 && (raw.at(2) == QLatin1Char('x') || raw.at(2) == QLatin1Char('X'));
        bool ok = false;
        // Skips "&#" or "&#x" and cuts off the semicolon: "&#x41;" leaves "41", read as
        // hexadecimal 0x41, the letter A.
        const uint code = raw.mid(hex ? 3 : 2).chopped(1).toUInt(&ok, hex ? 16 : 10);
        // Zero, surrogates and values above the Unicode range are not valid characters and become
        // the replacement character, as does a number that fails to parse.
        if (ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
            const char32_t point = code;
            return QString::fromUcs4(&point, 1);
        }
        return QString(QChar(QChar::ReplacementCharacter));
    }
    return raw;
}

// A node that has been entered but not left. `content` collects its finished children as JSON
// until close() moves the node into its parent.
struct OpenNode
{
    QString type;
    QJsonObject attrs;
    QJsonArray content;
    bool implicit = false;      // a paragraph md4c leaves out (tight list items, table cells)
    bool dropWhenEmpty = false; // implicit, or the rest of a paragraph an image split
};

// Turns md4c's events into the tree. The top of m_stack is the node that receives content, so each
// enter must be matched by a leave. Paragraphs that md4c does not report are opened on demand by
// ensureInline and closed by closeImplicit before the next block event.
class TreeBuilder
{
public:
    // The document node at the bottom is never popped, so every other node has a parent to go
    // into.
    TreeBuilder() { m_stack.append({QStringLiteral("doc"), {}, {}, false, false}); }

    // Closes whatever is still open. Empty input yields a document with one empty paragraph, never
    // one without content.
    QJsonObject result()
    {
        while (m_stack.size() > 1)
            close();
        QJsonArray content = m_stack.first().content;
        if (content.isEmpty())
            content.append(QJsonObject{{L("type"), L("paragraph")}});
        return {{L("type"), L("doc")}, {L("content"), content}};
    }

    void enterBlock(MD_BLOCKTYPE type, void *detail)
    {
        // In a tight list item a nested list follows the text directly; the implicit paragraph has
        // to end first, or the list would land inside it.
        closeImplicit();
        switch (type) {
        // These have no node of their own: the document is already on the stack, and rows go
        // straight into the table. leaveBlock must skip the same three.
        case MD_BLOCK_DOC:
        case MD_BLOCK_THEAD:
        case MD_BLOCK_TBODY:
            return;
        case MD_BLOCK_QUOTE: open(QStringLiteral("blockquote")); return;
        case MD_BLOCK_UL: open(QStringLiteral("bulletList")); return;
        case MD_BLOCK_OL: {
            const unsigned start = static_cast<MD_BLOCK_OL_DETAIL *>(detail)->start;
            // A start of 1 is the default and is left out, matching the fallback used in writing.
            // The cap keeps the unsigned value within int.
            open(QStringLiteral("orderedList"), start != 1 ? QJsonObject{{L("start"), int(std::min(start, 999999999u))}} : QJsonObject());
            return;
        }
        case MD_BLOCK_LI: {
            const auto *li = static_cast<MD_BLOCK_LI_DETAIL *>(detail);
            if (li->is_task)
                open(QStringLiteral("taskItem"), {{L("checked"), li->task_mark != ' '}});
            else
                open(QStringLiteral("listItem"));
            return;
        }
        case MD_BLOCK_HR: open(QStringLiteral("horizontalRule")); return;
        case MD_BLOCK_H: open(QStringLiteral("heading"), {{L("level"), int(static_cast<MD_BLOCK_H_DETAIL *>(detail)->level)}}); return;
        case MD_BLOCK_CODE: {
            const QString language = attribute(static_cast<MD_BLOCK_CODE_DETAIL *>(detail)->lang);
            open(QStringLiteral("codeBlock"), language.isEmpty() ? QJsonObject() : QJsonObject{{L("language"), language}});
            return;
        }
        case MD_BLOCK_HTML:
        case MD_BLOCK_P: open(QStringLiteral("paragraph")); return;
        case MD_BLOCK_TABLE: open(QStringLiteral("table")); return;
        case MD_BLOCK_TR: open(QStringLiteral("tableRow")); return;
        case MD_BLOCK_TH: open(QStringLiteral("tableHeader")); return;
        case MD_BLOCK_TD: open(QStringLiteral("tableCell")); return;
        }
    }

    void leaveBlock(MD_BLOCKTYPE type)
    {
        if (type == MD_BLOCK_DOC || type == MD_BLOCK_THEAD || type == MD_BLOCK_TBODY)
            return;
        // With the implicit paragraph gone, the top of the stack is the block being left, so
        // close() takes the right node.
        closeImplicit();
        close();
    }

    void enterSpan(MD_SPANTYPE type, void *detail)
    {
        switch (type) {
        case MD_SPAN_EM: m_marks.append(QJsonObject{{L("type"), L("italic")}}); return;
        case MD_SPAN_STRONG: m_marks.append(QJsonObject{{L("type"), L("bold")}}); return;
        case MD_SPAN_CODE: m_marks.append(QJsonObject{{L("type"), L("code")}}); return;
        case MD_SPAN_DEL: m_marks.append(QJsonObject{{L("type"), L("strike")}}); return;
        case MD_SPAN_A:
            m_marks.append(QJsonObject{{L("type"), L("link")}, {L("attrs"), QJsonObject{{L("href"), attribute(static_cast<MD_SPAN_A_DETAIL *>(detail)->href)}}}});
            return;
        case MD_SPAN_IMG: {
            const auto *img = static_cast<MD_SPAN_IMG_DETAIL *>(detail);
            // Images can be nested in an image's description. Only the outermost one sets the
            // attributes; the text of the inner ones goes into its alt.
            ++m_imageDepth;
            if (m_imageDepth == 1)
                m_image = {{L("src"), attribute(img->src)}, {L("alt"), QString()}, {L("title"), attribute(img->title)}};
            return;
        }
        // A span without a counterpart still gets an entry, so that leaveSpan removes the matching
        // one. addText ignores the empty type.
        default: m_marks.append(QJsonObject{{L("type"), QString()}}); return;
        }
    }

    void leaveSpan(MD_SPANTYPE type)
    {
        if (type != MD_SPAN_IMG) {
            if (!m_marks.isEmpty())
                m_marks.removeLast();
            return;
        }
        if (--m_imageDepth > 0)
            return;
        QJsonObject attrs = m_image;
        if (attrs.value(L("title")).toString().isEmpty())
            attrs.remove(L("title"));
        const QJsonObject image{{L("type"), L("image")}, {L("attrs"), attrs}};
        // An image is a block here: the paragraph around it is split.
        if (m_stack.last().type == L("paragraph") && m_stack.size() > 1) {
            // The remainder replaces the split paragraph, so later text and the leave event still
            // find one open. "a ![x](u) b" becomes paragraph, image, paragraph; if nothing follows
            // the image, the empty remainder is dropped.
            OpenNode rest{m_stack.last().type, m_stack.last().attrs, {}, m_stack.last().implicit, true};
            // With nothing before the image, the paragraph is removed without leaving an empty
            // node in front.
            if (m_stack.last().content.isEmpty())
                m_stack.removeLast();
            else
                close();
            m_stack.last().content.append(image);
            m_stack.append(rest);
        } else {
            // A node that is not a paragraph, such as a heading, is not split; only the image's
            // description stays, as text.
            addText(m_image.value(L("alt")).toString());
        }
    }

    void text(MD_TEXTTYPE type, const QString &text)
    {
        // Inside an image, text belongs to its alt attribute and not to the surrounding block.
        if (m_imageDepth > 0) {
            m_image.insert(L("alt"), m_image.value(L("alt")).toString() + (type == MD_TEXT_ENTITY ? entity(text) : text));
            return;
        }
        switch (type) {
        case MD_TEXT_NULLCHAR: addText(QString(QChar(QChar::ReplacementCharacter))); return;
        case MD_TEXT_BR: ensureInline().content.append(QJsonObject{{L("type"), L("hardBreak")}}); return;
        // A line break in the source that is not a hard break only separates words.
        case MD_TEXT_SOFTBR: addText(QStringLiteral(" ")); return;
        case MD_TEXT_ENTITY: addText(entity(text)); return;
        default: addText(text); return;
        }
    }

private:
    void open(const QString &type, const QJsonObject &attrs = {}) { m_stack.append({type, attrs, {}, false, false}); }

    // Takes the top node off the stack, brings it into the form the document expects and appends
    // it to its parent.
    void close()
    {
        OpenNode node = m_stack.takeLast();
        if (node.dropWhenEmpty && node.content.isEmpty())
            return;
        // md4c ends every code line with a newline, so the last one is removed: "a\nb\n" becomes
        // "a\nb". Code that is empty after that leaves a block without content, not an empty text
        // node.
        if (node.type == L("codeBlock") && !node.content.isEmpty()) {
            QJsonObject text = node.content.last().toObject();
            QString code = text.value(L("text")).toString();
            if (code.endsWith(QLatin1Char('\n')))
                code.chop(1);
            text.insert(L("text"), code);
            node.content = code.isEmpty() ? QJsonArray() : QJsonArray{text};
        }
        // Markdown has no separate task list, so the type is settled only here, once all items are
        // known. If every item is a task it becomes a taskList; in a mixed list all items turn
        // into plain ones and lose their checked state.
        if (node.type == L("bulletList") && !node.content.isEmpty()) {
            bool tasks = true;
            for (const QJsonValue &item : std::as_const(node.content))
                tasks = tasks && item.toObject().value(L("type")).toString() == L("taskItem");
            if (tasks) {
                node.type = QStringLiteral("taskList");
            } else {
                for (qsizetype i = 0; i < node.content.size(); ++i) {
                    QJsonObject item = node.content.at(i).toObject();
                    item.insert(L("type"), L("listItem"));
                    item.remove(L("attrs"));
                    node.content.replace(i, item);
                }
            }
        }
        // Cells and items always hold at least one block, so an empty one gets an empty paragraph.
        if ((node.type == L("tableHeader") || node.type == L("tableCell") || node.type == L("listItem") || node.type == L("taskItem"))
            && node.content.isEmpty())
            node.content.append(QJsonObject{{L("type"), L("paragraph")}});
        QJsonObject object{{L("type"), node.type}};
        if (!node.attrs.isEmpty())
            object.insert(L("attrs"), node.attrs);
        if (!node.content.isEmpty())
            object.insert(L("content"), node.content);
        m_stack.last().content.append(object);
    }

    // Tight list items and table cells hold their text without a paragraph.
    OpenNode &ensureInline()
    {
        // `type` refers into the stack and must not be used after the append, which can move the
        // nodes. The same holds for the reference returned here.
        const QString &type = m_stack.last().type;
        if (type == L("listItem") || type == L("taskItem") || type == L("tableHeader") || type == L("tableCell"))
            m_stack.append({QStringLiteral("paragraph"), {}, {}, true, true});
        return m_stack.last();
    }

    void closeImplicit()
    {
        if (m_stack.last().implicit)
            close();
    }

    void addText(const QString &text)
    {
        if (text.isEmpty())
            return;
        OpenNode &node = ensureInline();
        // Code arrives in several pieces, which are joined into a single text node without marks.
        if (node.type == L("codeBlock")) {
            const QString code = node.content.isEmpty() ? QString() : node.content.last().toObject().value(L("text")).toString();
            node.content = QJsonArray{QJsonObject{{L("type"), L("text")}, {L("text"), code + text}}};
            return;
        }
        // Takes at most one mark of each type, in the fixed order, so bold nested in bold counts
        // once and equal formatting always compares as equal.
        QJsonArray marks;
        for (const QString &type : carriedMarks())
            for (const QJsonValue &mark : std::as_const(m_marks))
                if (mark.toObject().value(L("type")).toString() == type) {
                    marks.append(mark);
                    break;
                }
        // Text with the same marks joins the previous node: "a&amp;b" arrives in three pieces and
        // ends up as one text "a&b".
        if (!node.content.isEmpty()) {
            QJsonObject last = node.content.last().toObject();
            if (last.value(L("type")).toString() == L("text") && last.value(L("marks")).toArray() == marks) {
                last.insert(L("text"), last.value(L("text")).toString() + text);
                node.content.replace(node.content.size() - 1, last);
                return;
            }
        }
        QJsonObject textNode{{L("type"), L("text")}, {L("text"), text}};
        if (!marks.isEmpty())
            textNode.insert(L("marks"), marks);
        node.content.append(textNode);
    }

    QList<OpenNode> m_stack;
    // The spans open at this point, in the order they were entered, including those with an empty
    // type.
    QJsonArray m_marks;
    QJsonObject m_image;
    int m_imageDepth = 0;
};

} // namespace

// Reads only the "content" of the given value, so anything that is not an object gives an empty
// string. The result has no newline added at its end.
QString toMarkdown(const QJsonValue &content)
{
    return blocksLines(content.toObject().value(L("content")).toArray()).join(QLatin1Char('\n'));
}

QJsonObject readMarkdown(const QString &text, bool autolinks)
{
    TreeBuilder builder;
    MD_PARSER parser{};
    // MD_FLAG_NOHTML makes raw HTML come through as ordinary text. The tree has its own nodes for
    // tables, tasks and strikethrough, which plain CommonMark lacks.
    parser.flags = MD_FLAG_TABLES | MD_FLAG_TASKLISTS | MD_FLAG_STRIKETHROUGH | MD_FLAG_NOHTML;
    if (autolinks)
        parser.flags |= MD_FLAG_PERMISSIVEAUTOLINKS;
    // The callbacks are C function pointers, so the lambdas cannot capture; the builder reaches
    // them through `data`. Returning 0 lets the parser go on, any other value would stop it.
    parser.enter_block = [](MD_BLOCKTYPE type, void *detail, void *data) {
        static_cast<TreeBuilder *>(data)->enterBlock(type, detail);
        return 0;
    };
    parser.leave_block = [](MD_BLOCKTYPE type, void *, void *data) {
        static_cast<TreeBuilder *>(data)->leaveBlock(type);
        return 0;
    };
    parser.enter_span = [](MD_SPANTYPE type, void *detail, void *data) {
        static_cast<TreeBuilder *>(data)->enterSpan(type, detail);
        return 0;
    };
    parser.leave_span = [](MD_SPANTYPE type, void *, void *data) {
        static_cast<TreeBuilder *>(data)->leaveSpan(type);
        return 0;
    };
    parser.text = [](MD_TEXTTYPE type, const MD_CHAR *chars, MD_SIZE size, void *data) {
        static_cast<TreeBuilder *>(data)->text(type, QString::fromUtf8(chars, size));
        return 0;
    };
    // The bytes need a variable of their own, since md4c reads from this buffer during the whole
    // parse. The size is counted in bytes, not characters.
    const QByteArray utf8 = text.toUtf8();
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &builder);
    return builder.result();
}

} // namespace richtext
