/*
 * Writes a document tree as HTML that parseHtml can read back. toHtml passes each top node to
 * writeNode, which picks the element by node type and recurses through writeChildren, while inline
 * nodes go to writeInline and get their marks as nested tags. Everything is appended to one output
 * string, so the order of calls is the order of the markup. Many attributes are written twice in
 * effect, as a style or class for display and as a data attribute that the reader looks for.
 */
#include "html_writer.h"

#include "schema.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace richtext {
namespace {

QString escapeText(const QString &text) { return text.toHtmlEscaped(); }

// Spells a JSON value as attribute text, the form typedValue in the reader takes apart again.
// Strings are written bare, and both null and a missing value become the word null.
QString jsonValueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    // Fifteen significant digits keep 0.1 as "0.1", where seventeen would show rounding noise;
    // whole numbers such as 3 get no decimal point.
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("null");
    // QJsonDocument needs an array or object at the top, so the value is wrapped and the two
    // brackets are then cut off: [{"a":1}] leaves {"a":1}.
    const QJsonArray wrapped{value};
    const QByteArray json = QJsonDocument(wrapped).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.mid(1, json.size() - 2));
}

// An element being assembled. Attributes come out in the order they were set, and setting the same
// name twice writes it twice.
struct Tag
{
    QString name;
    QList<QPair<QString, QString>> attrs;

    // Returns the tag itself so that calls can be chained.
    Tag &set(const QString &attr, const QString &value)
    {
        attrs.append({attr, value});
        return *this;
    }
    // Values are escaped here, so callers pass them raw; escaping earlier would do it twice. Names
    // are written as they stand. An empty value still yields the attribute, as in
    // data-footnote-ref="", which the reader detects by presence.
    QString open() const
    {
        QString out = QLatin1Char('<') + name;
        for (const auto &[attr, value] : attrs)
            out += QLatin1Char(' ') + attr + QStringLiteral("=\"") + value.toHtmlEscaped() + QLatin1Char('"');
        return out + QLatin1Char('>');
    }
    QString close() const { return QStringLiteral("</") + name + QLatin1Char('>'); }
};

QString textAttr(const Node &node, const char *name) { return node.attrs.value(QLatin1String(name)).toString(); }
// Tells a real string from null or a missing attribute, so that unset attributes are left out of
// the markup.
bool hasText(const Node &node, const char *name) { return node.attrs.value(QLatin1String(name)).isString(); }

// Maps a mark to the element the reader's marksOf recognises. A mark of some other type becomes a
// bare span, so the text inside it is still written.
Tag markTag(const Mark &mark)
{
    const QString &t = mark.type;
    const auto attr = [&](const char *name) { return mark.attrs.value(QLatin1String(name)); };
    if (t == QLatin1String("bold"))
        return {QStringLiteral("strong"), {}};
    if (t == QLatin1String("italic"))
        return {QStringLiteral("em"), {}};
    if (t == QLatin1String("underline"))
        return {QStringLiteral("u"), {}};
    if (t == QLatin1String("strike"))
        return {QStringLiteral("s"), {}};
    if (t == QLatin1String("code"))
        return {QStringLiteral("code"), {}};
    if (t == QLatin1String("superscript"))
        return {QStringLiteral("sup"), {}};
    if (t == QLatin1String("subscript"))
        return {QStringLiteral("sub"), {}};
    if (t == QLatin1String("link")) {
        Tag tag{QStringLiteral("a"), {}};
        for (const char *name : {"href", "target", "rel", "class"})
            if (attr(name).isString())
                tag.set(QLatin1String(name), attr(name).toString());
        return tag;
    }
    if (t == QLatin1String("highlight")) {
        Tag tag{QStringLiteral("mark"), {}};
        if (attr("color").isString()) {
            const QString colour = attr("color").toString();
            // The data attribute is what the reader takes the colour from; the style only makes it
            // visible.
            tag.set(QStringLiteral("data-color"), colour)
                .set(QStringLiteral("style"), QStringLiteral("background-color: %1; color: inherit").arg(colour));
        }
        return tag;
    }
    if (t == QLatin1String("textStyle")) {
        QStringList style;
        if (attr("color").isString())
            style << QStringLiteral("color: ") + attr("color").toString();
        if (attr("fontFamily").isString())
            style << QStringLiteral("font-family: ") + attr("fontFamily").toString();
        if (attr("fontSize").isString())
            style << QStringLiteral("font-size: ") + attr("fontSize").toString();
        Tag tag{QStringLiteral("span"), {}};
        // With none of the three values set, the span is written without a style.
        if (!style.isEmpty())
            tag.set(QStringLiteral("style"), style.join(QStringLiteral("; ")));
        return tag;
    }
    if (t == QLatin1String("comment")) {
        Tag tag{QStringLiteral("span"), {}};
        tag.set(QStringLiteral("class"), QStringLiteral("vellum-comment-mark"));
        if (attr("commentId").isString())
            tag.set(QStringLiteral("data-comment-id"), attr("commentId").toString());
        return tag;
    }
    if (t == QLatin1String("bookmark")) {
        Tag tag{QStringLiteral("a"), {}};
        // A null id is written as the word null, which marksOf turns back into null.
        tag.set(QStringLiteral("data-bookmark-id"), jsonValueText(attr("bookmarkId")))
            .set(QStringLiteral("data-bookmark-label"), attr("bookmarkLabel").toString())
            .set(QStringLiteral("class"), QStringLiteral("vellum-bookmark"));
        return tag;
    }
    if (t == QLatin1String("trackedInsertion") || t == QLatin1String("trackedDeletion")) {
        const bool insertion = t == QLatin1String("trackedInsertion");
        Tag tag{QStringLiteral("span"), {}};
        tag.set(QStringLiteral("data-tracked"), insertion ? QStringLiteral("insertion") : QStringLiteral("deletion"))
            .set(QStringLiteral("class"),
                 insertion ? QStringLiteral("vellum-tracked-insertion") : QStringLiteral("vellum-tracked-deletion"));
        return tag;
    }
    return {QStringLiteral("span"), {}};
}

// Attributes written under their own names ("plus the attributes").
void addPlainAttrs(Tag &tag, const Node &node)
{
    const NodeSpec *spec = nodeSpec(node.type);
    for (const AttrSpec &attr : spec->attrs)
        tag.set(attr.name, jsonValueText(node.attrs.value(attr.name)));
}

// Declared ahead because writeChildren and writeNode call each other.
void writeNode(const Node &node, QString &out);

void writeChildren(const Node &node, QString &out)
{
    for (const Node &child : node.content)
        writeNode(child, out);
}

// Writes one inline node wrapped in its marks. Each node opens and closes its own tags, so
// neighbours with the same marks are not joined: two bold texts give two strong elements.
void writeInline(const Node &node, QString &out)
{
    QList<Tag> tags;
    for (const Mark &mark : node.marks)
        tags.append(markTag(mark));
    for (const Tag &tag : tags)
        out += tag.open();
    const QString &t = node.type;
    if (node.isText()) {
        out += escapeText(node.text);
    } else if (t == QLatin1String("hardBreak")) {
        out += QStringLiteral("<br>");
    } else if (t == QLatin1String("footnoteRef")) {
        Tag tag{QStringLiteral("sup"), {}};
        const QString number = jsonValueText(node.attr(QLatin1String("number")));
        // The id goes into the data attribute, which the reader prefers over a plain id. The
        // number is also the visible text, which the reader falls back on.
        tag.set(QStringLiteral("data-footnote-ref"), QString())
            .set(QStringLiteral("data-footnote-id"), jsonValueText(node.attr(QLatin1String("id"))))
            .set(QStringLiteral("class"), QStringLiteral("vellum-footnote-ref"));
        addPlainAttrs(tag, node);
        out += tag.open() + escapeText(number) + tag.close();
    } else if (t == QLatin1String("citation")) {
        Tag tag{QStringLiteral("cite"), {}};
        const QString index = jsonValueText(node.attr(QLatin1String("index")));
        tag.set(QStringLiteral("data-source-id"), jsonValueText(node.attr(QLatin1String("sourceId"))))
            .set(QStringLiteral("data-index"), index)
            .set(QStringLiteral("class"), QStringLiteral("vellum-citation"));
        addPlainAttrs(tag, node);
        // The index is shown in brackets, so index 2 appears as [2].
        out += tag.open() + QLatin1Char('[') + escapeText(index) + QLatin1Char(']') + tag.close();
    }
    // Closing runs backwards so that the tags nest: bold then italic gives
    // <strong><em>x</em></strong>.
    for (auto it = tags.crbegin(); it != tags.crend(); ++it)
        out += it->close();
}

// Builds the start tag for paragraphs and headings. Border, drop cap and legal number need their
// own attributes, because the reader does not recover them from style or class.
Tag textblockTag(const Node &node, const QString &name)
{
    Tag tag{name, {}};
    const QString style = blockStyle(node);
    if (!style.isEmpty())
        tag.set(QStringLiteral("style"), style);
    if (hasText(node, "paragraphBorder"))
        tag.set(QStringLiteral("data-border"), textAttr(node, "paragraphBorder"));
    if (node.attr(QLatin1String("dropCap")).toBool())
        tag.set(QStringLiteral("data-drop-cap"), QStringLiteral("true")).set(QStringLiteral("class"), QStringLiteral("vellum-drop-cap"));
    if (hasText(node, "legalNumber"))
        tag.set(QStringLiteral("data-legal-number"), textAttr(node, "legalNumber"));
    return tag;
}

void writeWrapped(const Tag &tag, const Node &node, QString &out)
{
    out += tag.open();
    writeChildren(node, out);
    out += tag.close();
}

// Writes an optional colgroup and then all rows in a single tbody; header cells are told apart by
// th alone.
void writeTable(const Node &node, QString &out)
{
    out += QStringLiteral("<table>");
    if (!node.content.isEmpty()) {
        QStringList cols;
        bool known = false;
        // Column widths are taken from the first row, whose cells with their spans are expected to
        // cover the columns.
        for (const Node &cell : node.content.first().content) {
            const QJsonArray widths = cell.attr(QLatin1String("colwidth")).toArray();
            const int span = qMax(1, cell.attr(QLatin1String("colspan")).toInt(1));
            for (int i = 0; i < span; ++i) {
                // Past the end of the array, at gives an undefined value, so a cell with colspan 2
                // and widths [100] yields a 100px column followed by one without a width.
                const QJsonValue width = widths.at(i);
                known = known || width.isDouble();
                cols << (width.isDouble() ? QStringLiteral("<col style=\"width: %1px\">").arg(width.toInt()) : QStringLiteral("<col>"));
            }
        }
        // When no width is known the colgroup is left out altogether.
        if (known)
            out += QStringLiteral("<colgroup>") + cols.join(QString()) + QStringLiteral("</colgroup>");
    }
    out += QStringLiteral("<tbody>");
    for (const Node &row : node.content) {
        out += QStringLiteral("<tr>");
        for (const Node &cell : row.content) {
            Tag tag{cell.type == QLatin1String("tableHeader") ? QStringLiteral("th") : QStringLiteral("td"), {}};
            const int colspan = cell.attr(QLatin1String("colspan")).toInt(1);
            const int rowspan = cell.attr(QLatin1String("rowspan")).toInt(1);
            // A span of 1 is the default in HTML and is not written.
            if (colspan != 1)
                tag.set(QStringLiteral("colspan"), QString::number(colspan));
            if (rowspan != 1)
                tag.set(QStringLiteral("rowspan"), QString::number(rowspan));
            const QJsonArray widths = cell.attr(QLatin1String("colwidth")).toArray();
            if (!widths.isEmpty()) {
                QStringList list;
                for (const QJsonValue &w : widths)
                    list << QString::number(w.toInt());
                // Joined by commas, the form readTable splits: [100, 50] becomes "100,50".
                tag.set(QStringLiteral("data-colwidth"), list.join(QLatin1Char(',')));
            }
            writeWrapped(tag, cell, out);
        }
        out += QStringLiteral("</tr>");
    }
    out += QStringLiteral("</tbody></table>");
}

// Chooses the markup for one node. A type the schema does not know writes nothing, and its content
// is skipped with it.
void writeNode(const Node &node, QString &out)
{
    const QString &t = node.type;
    const NodeSpec *spec = nodeSpec(t);
    if (!spec)
        return;
    // Tested first because text and the other inline nodes need their marks handled before their
    // own markup.
    if (spec->isInline) {
        writeInline(node, out);
    } else if (t == QLatin1String("paragraph")) {
        writeWrapped(textblockTag(node, QStringLiteral("p")), node, out);
    } else if (t == QLatin1String("heading")) {
        // HTML has six heading levels, so a level of 9 is written as h6 and a missing one as h1.
        const int level = qBound(1, node.attr(QLatin1String("level")).toInt(1), 6);
        writeWrapped(textblockTag(node, QStringLiteral("h%1").arg(level)), node, out);
    } else if (t == QLatin1String("blockquote")) {
        Tag tag{QStringLiteral("blockquote"), {}};
        const QString style = blockStyle(node);
        if (!style.isEmpty())
            tag.set(QStringLiteral("style"), style);
        writeWrapped(tag, node, out);
    } else if (t == QLatin1String("bulletList")) {
        writeWrapped({QStringLiteral("ul"), {}}, node, out);
    } else if (t == QLatin1String("orderedList")) {
        Tag tag{QStringLiteral("ol"), {}};
        const int start = node.attr(QLatin1String("start")).toInt(1);
        // Numbering from 1 is the HTML default, so the attribute appears only for other starts.
        if (start != 1)
            tag.set(QStringLiteral("start"), QString::number(start));
        if (hasText(node, "type"))
            tag.set(QStringLiteral("type"), textAttr(node, "type"));
        writeWrapped(tag, node, out);
    } else if (t == QLatin1String("listItem")) {
        writeWrapped({QStringLiteral("li"), {}}, node, out);
    } else if (t == QLatin1String("taskList")) {
        // The reader tells a task list from a bullet list by this attribute alone.
        writeWrapped(Tag{QStringLiteral("ul"), {}}.set(QStringLiteral("data-type"), QStringLiteral("taskList")), node, out);
    } else if (t == QLatin1String("taskItem")) {
        const bool checked = node.attr(QLatin1String("checked")).toBool();
        Tag tag{QStringLiteral("li"), {}};
        tag.set(QStringLiteral("data-type"), QStringLiteral("taskItem"))
            .set(QStringLiteral("data-checked"), checked ? QStringLiteral("true") : QStringLiteral("false"));
        // The label holds only the checkbox, and the content goes into a div beside it. When read
        // back, blocksOf skips the label and flattens the div, while the state comes from
        // data-checked.
        out += tag.open() + QStringLiteral("<label><input type=\"checkbox\"") + (checked ? QStringLiteral(" checked=\"checked\"") : QString())
            + QStringLiteral("><span></span></label><div>");
        writeChildren(node, out);
        out += QStringLiteral("</div>") + tag.close();
    } else if (t == QLatin1String("codeBlock")) {
        Tag code{QStringLiteral("code"), {}};
        if (hasText(node, "language"))
            code.set(QStringLiteral("class"), QStringLiteral("language-") + textAttr(node, "language"));
        // The text is written as one escaped string and not through writeChildren, so marks inside
        // code produce no tags.
        const QString text = node.textContent();
        // A newline right after <pre> is dropped by HTML readers.
        out += QStringLiteral("<pre>") + code.open() + (text.startsWith(QLatin1Char('\n')) ? QStringLiteral("\n") : QString())
            + escapeText(text) + code.close() + QStringLiteral("</pre>");
    } else if (t == QLatin1String("horizontalRule")) {
        out += QStringLiteral("<hr>");
    } else if (t == QLatin1String("image")) {
        Tag tag{QStringLiteral("img"), {}};
        for (const char *name : {"src", "alt", "title"})
            if (hasText(node, name))
                tag.set(QLatin1String(name), textAttr(node, name));
        tag.set(QStringLiteral("class"), QStringLiteral("vellum-image"));
        // An img has no end tag, so only the opening part is written.
        out += tag.open();
    } else if (t == QLatin1String("table")) {
        writeTable(node, out);
    } else if (t == QLatin1String("pageBreak")) {
        out += QStringLiteral("<div data-type=\"page-break\" class=\"vellum-page-break\"></div>");
    } else if (t == QLatin1String("tocNode")) {
        out += QStringLiteral("<div data-type=\"toc\"></div>");
    } else if (t == QLatin1String("figureCaption")) {
        Tag tag{QStringLiteral("p"), {}};
        // This attribute is what makes the reader take the p for a caption instead of a paragraph.
        tag.set(QStringLiteral("data-caption-type"), jsonValueText(node.attr(QLatin1String("captionType"))))
            .set(QStringLiteral("class"), QStringLiteral("vellum-figure-caption"));
        writeWrapped(tag, node, out);
    } else {
        // The suite's objects: a div carrying a marker attribute and its attributes.
        const char *marker = t == QLatin1String("equation") ? "data-equation"
            : t == QLatin1String("shape")                   ? "data-shape"
            : t == QLatin1String("textBox")                 ? "data-textbox"
            : t == QLatin1String("drawingCanvas")           ? "data-drawing-canvas"
            : t == QLatin1String("chart")                   ? "data-chart"
                                                            : nullptr;
        // Schema types without markup of their own at this point write nothing. Table rows and
        // cells are such types: they are written by writeTable and not through here.
        if (!marker)
            return;
        Tag tag{QStringLiteral("div"), {}};
        if (t == QLatin1String("chart")) {
            // The chart's data is the value of its marker, so no further attributes are added.
            tag.set(QLatin1String(marker), jsonValueText(node.attr(QLatin1String("chartData"))));
        } else {
            // The reader checks these markers for presence, so both the empty value and true
            // serve. The object's data follows under the schema's names.
            tag.set(QLatin1String(marker), t == QLatin1String("drawingCanvas") ? QString() : QStringLiteral("true"));
            addPlainAttrs(tag, node);
        }
        writeWrapped(tag, node, out);
    }
}

} // namespace

// Gives the CSS for a border name, or an empty string for a name it does not know, which
// blockStyle then leaves out.
QString borderStyle(const QString &border)
{
    const QString stroke = QStringLiteral("1.5px solid #374151");
    if (border == QLatin1String("all"))
        return QStringLiteral("border: ") + stroke;
    // Both places take the same stroke, since one arg call fills every %1.
    if (border == QLatin1String("topbottom"))
        return QStringLiteral("border-top: %1; border-bottom: %1").arg(stroke);
    if (border == QLatin1String("bottom") || border == QLatin1String("top") || border == QLatin1String("left")
        || border == QLatin1String("right"))
        return QStringLiteral("border-%1: %2").arg(border, stroke);
    return {};
}

// Joins the block's set attributes into one style text, empty if there are none. Values go in
// unescaped, because Tag::open escapes the finished attribute.
QString blockStyle(const Node &node)
{
    QStringList style;
    if (hasText(node, "textAlign"))
        style << QStringLiteral("text-align: ") + textAttr(node, "textAlign");
    if (hasText(node, "lineHeight"))
        style << QStringLiteral("line-height: ") + textAttr(node, "lineHeight");
    const int indent = node.attr(QLatin1String("indent")).toInt();
    // Indent 2 becomes 60px, which indentFromStyle divides by 30 to get 2 again. Zero writes
    // nothing.
    if (indent > 0)
        style << QStringLiteral("padding-left: %1px").arg(indent * 30);
    // The attribute holds a bare number, so "12" becomes 12pt, and the reader drops the unit
    // again.
    if (hasText(node, "spaceBefore"))
        style << QStringLiteral("margin-top: %1pt").arg(textAttr(node, "spaceBefore"));
    if (hasText(node, "spaceAfter"))
        style << QStringLiteral("margin-bottom: %1pt").arg(textAttr(node, "spaceAfter"));
    if (hasText(node, "paragraphBorder")) {
        const QString border = borderStyle(textAttr(node, "paragraphBorder"));
        if (!border.isEmpty())
            style << border;
    }
    return style.join(QStringLiteral("; "));
}

// The document node itself has no markup; only its children are written.
QString toHtml(const Node &doc) { return toHtml(doc.content); }

QString toHtml(const QList<Node> &nodes)
{
    QString out;
    for (const Node &node : nodes)
        writeNode(node, out);
    return out;
}

} // namespace richtext
