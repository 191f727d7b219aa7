/*
 * Turns HTML text into a tree of schema nodes. parseHtml bounds the nesting, lets gumbo build its
 * tree, finds the body and hands it to Reader, which copies what it needs before the gumbo tree is
 * freed. Reader walks in two modes that call each other: addBlockChild sorts children into blocks,
 * and addInline gathers text and marks into the textblock now open. Both share a Context, made
 * afresh for each container, which holds the finished blocks, the open one and the pattern for the
 * next. The free functions above Reader read tags, attributes and styles and keep no state of
 * their own.
 */
#include "html_reader.h"

#include "schema.h"
#include "suite/common/html/html_balance.h"
#include "url_policy.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>
#include <gumbo.h>

namespace richtext {
namespace {

using Marks = QList<Mark>;

// Gives the lower-case tag name, or an empty string for text, comments and other nodes without a
// tag. Callers compare the result directly, so an empty name simply matches nothing.
QString tagName(const GumboNode *node)
{
    if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
        return {};
    if (node->v.element.tag != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(node->v.element.tag));
    // Gumbo keeps no name for tags it does not know, so the name is cut from the source text. The
    // call narrows the piece in place, hence the local copy. The piece points into the parsed
    // buffer, which must still be alive here.
    GumboStringPiece piece = node->v.element.original_tag;
    gumbo_tag_from_original_text(&piece);
    return QString::fromUtf8(piece.data, int(piece.length)).toLower();
}

// Absent and empty are different answers: nullopt means the attribute is not there, while an empty
// string means it is there without a value. Marker attributes such as data-footnote-ref rely on
// this, since their presence alone counts.
std::optional<QString> attribute(const GumboNode *node, const char *name)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return std::nullopt;
    // Attribute names arrive lower-cased; ours are matched without regard to case.
    const GumboVector &attrs = node->v.element.attributes;
    for (unsigned i = 0; i < attrs.length; ++i) {
        const auto *attr = static_cast<const GumboAttribute *>(attrs.data[i]);
        if (qstricmp(attr->name, name) == 0)
            return QString::fromUtf8(attr->value);
    }
    return std::nullopt;
}

QString attributeOr(const GumboNode *node, const char *name, const QString &fallback = {})
{
    return attribute(node, name).value_or(fallback);
}

// Splits the style attribute into properties. Names are lower-cased for lookup, values keep their
// case, and when a property is repeated the last one wins because insert replaces the earlier
// entry.
QHash<QString, QString> styleOf(const GumboNode *node)
{
    QHash<QString, QString> style;
    const QString text = attributeOr(node, "style");
    for (const QString &declaration : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // A colon at 0 means an empty property name and -1 means no colon; both declarations are
        // skipped.
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon > 0)
            style.insert(declaration.left(colon).trimmed().toLower(), declaration.mid(colon + 1).trimmed());
    }
    return style;
}

// The leading number of a CSS length ("60px" → 60); nullopt when there is none.
std::optional<double> leadingNumber(const QString &text)
{
    // Digits before the point are optional, so ".5em" gives 0.5 and "-3px" gives -3, while "auto"
    // gives no match. The unit after the number is ignored, so callers treat px and pt alike.
    static const QRegularExpression number(QStringLiteral("^\\s*(-?\\d*\\.?\\d+)"));
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toDouble();
}

// An HTML attribute text read back as the attribute's kind.
QJsonValue typedValue(const AttrSpec &spec, const QString &text)
{
    // Undoes jsonValueText of the writer, guided by the kind the schema declares. Text that does
    // not fit a number or boolean falls back to the schema default instead of failing the whole
    // node.
    switch (spec.kind) {
    case AttrKind::Number: {
        bool ok = false;
        // The whole text must be a number here, unlike in leadingNumber: "3px" is refused and
        // yields the default.
        const double value = text.trimmed().toDouble(&ok);
        return ok ? QJsonValue(value) : spec.defaultValue;
    }
    case AttrKind::Boolean:
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
        return spec.defaultValue;
    case AttrKind::Json: {
        // QJsonDocument takes an array or object at the top, so the text is wrapped in brackets to
        // let a bare scalar through: 5 becomes [5] and yields 5. Exactly one element is required,
        // so empty text and "1,2" both give null, as does malformed JSON.
        const QJsonDocument doc = QJsonDocument::fromJson(QByteArray("[") + text.toUtf8() + QByteArray("]"));
        return doc.isArray() && doc.array().size() == 1 ? doc.array().first() : QJsonValue(QJsonValue::Null);
    }
    case AttrKind::Text:
        // The writer spells a null attribute as the word null. It is turned back into null only
        // where the schema default is null; elsewhere the word is ordinary text.
        if (text == QLatin1String("null") && spec.defaultValue.isNull())
            return QJsonValue::Null;
        return text;
    }
    return text;
}

// Reads the attributes the schema lists for this type under their own names. One that is missing
// from the element is left out of the result. The type must be known to nodeSpec, because its
// result is used unchecked.
QJsonObject plainAttrs(const GumboNode *element, const QString &type)
{
    QJsonObject attrs;
    for (const AttrSpec &spec : nodeSpec(type)->attrs)
        if (std::optional<QString> value = attribute(element, spec.name.toLatin1().constData()))
            attrs.insert(spec.name, typedValue(spec, *value));
    return attrs;
}

// Collects raw text without collapsing blanks or keeping marks, which is what code blocks need. A
// br counts as a newline. It recurses once per level, so its stack use depends on the nesting
// bound set in parseHtml.
QString textOf(const GumboNode *node)
{
    if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA)
        return QString::fromUtf8(node->v.text.text);
    if (node->type != GUMBO_NODE_ELEMENT)
        return {};
    if (node->v.element.tag == GUMBO_TAG_BR)
        return QStringLiteral("\n");
    QString out;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        out += textOf(static_cast<const GumboNode *>(children.data[i]));
    return out;
}

// Elements listed here vanish with everything inside them, unlike unknown elements, whose text is
// kept. A tag added to this list therefore loses its content.
bool isDropped(const QString &tag)
{
    static const QStringList dropped{QStringLiteral("script"), QStringLiteral("style"), QStringLiteral("template"),
                                     QStringLiteral("head"), QStringLiteral("title"), QStringLiteral("noscript"),
                                     QStringLiteral("iframe"), QStringLiteral("object"), QStringLiteral("embed"),
                                     QStringLiteral("svg"), QStringLiteral("math"), QStringLiteral("input"),
                                     QStringLiteral("button"), QStringLiteral("select"), QStringLiteral("textarea"),
                                     QStringLiteral("meta"), QStringLiteral("link"), QStringLiteral("base")};
    return dropped.contains(tag);
}

// Unknown elements whose children are blocks: they are dropped and their blocks kept.
bool isTransparentBlock(const QString &tag)
{
    // A div gets as far as this list only after readTextblock and readBlock have declined it, so
    // divs that carry a known marker are not flattened.
    static const QStringList blocks{
        QStringLiteral("html"), QStringLiteral("body"), QStringLiteral("div"), QStringLiteral("section"),
        QStringLiteral("article"), QStringLiteral("main"), QStringLiteral("header"), QStringLiteral("footer"),
        QStringLiteral("nav"), QStringLiteral("aside"), QStringLiteral("figure"), QStringLiteral("form"),
        QStringLiteral("center"), QStringLiteral("dl"), QStringLiteral("dd"), QStringLiteral("dt"),
        QStringLiteral("details"), QStringLiteral("summary"), QStringLiteral("fieldset"), QStringLiteral("address"),
        QStringLiteral("hgroup"), QStringLiteral("figcaption"), QStringLiteral("label"), QStringLiteral("thead"),
        QStringLiteral("tbody"), QStringLiteral("tfoot"), QStringLiteral("tr"), QStringLiteral("td"),
        QStringLiteral("th"), QStringLiteral("caption"), QStringLiteral("li")};
    return blocks.contains(tag);
}

// Holds the two walks and no data members: all progress lives in the Context passed along, so
// nested calls for list items, cells and quotes cannot disturb the block being built outside them.
class Reader
{
public:
    // Reads the children of one container into a list of blocks, which may be empty; callers that
    // need at least one use filled or add a paragraph themselves. With skipTaskControls, label and
    // input directly under the container are passed over, since they are the checkbox of a task
    // item and not its text.
    QList<Node> blocksOf(const GumboNode *parent, bool skipTaskControls = false)
    {
        Context ctx;
        forChildren(parent, [&](const GumboNode *child) {
            if (skipTaskControls) {
                const QString tag = tagName(child);
                if (tag == QLatin1String("label") || tag == QLatin1String("input"))
                    return;
            }
            addBlockChild(ctx, child);
        });
        // Text left open by the last child becomes a block only here.
        ctx.finish();
        return ctx.blocks;
    }

private:
    // The state of one container being read. Content goes into the open textblock through current,
    // and finish moves that block to the list, so anything appended straight to blocks must come
    // after a finish or it would land before earlier text.
    struct Context
    {
        QList<Node> blocks;
        std::optional<Node> open; // the textblock being filled
        // True while the open block comes from an element such as p or h1. Such a block is kept
        // even when empty, whereas one opened for loose text is dropped if nothing remains in it.
        bool explicitBlock = false;
        // The type and attributes the next textblock starts with: a plain paragraph, unless an
        // enclosing textblock has put its own here.
        Node next = makeNode(QStringLiteral("paragraph"));

        // Opens a block from the pattern on first use, so a container without inline content
        // creates no stray paragraph.
        Node &current()
        {
            if (!open)
                open = next;
            return *open;
        }
        void finish()
        {
            if (!open)
                return;
            Node node = std::move(*open);
            // A moved-from optional still counts as holding a value, so without the reset the next
            // text would be added to the emptied block.
            open.reset();
            // Trailing blanks of a block are not text.
            while (!node.content.isEmpty() && node.content.last().isText()) {
                Node &last = node.content.last();
                // Only the ordinary space is cut; a no-break space at the end survives.
                while (last.text.endsWith(QLatin1Char(' ')))
                    last.text.chop(1);
                // A text that was nothing but blanks is removed and the one before it is trimmed
                // in turn, so "a " followed by " " ends as "a". A hard break or other inline node
                // stops the loop.
                if (!last.text.isEmpty())
                    break;
                node.content.removeLast();
            }
            joinTexts(node.content);
            // This is where an empty p is kept as an empty paragraph and an empty leftover of
            // loose text disappears.
            if (node.content.isEmpty() && !explicitBlock)
                return;
            blocks.append(std::move(node));
        }
    };

    template <class Fn>
    static void forChildren(const GumboNode *parent, Fn fn)
    {
        // The node data is a union, so reading the children of a text node would interpret the
        // wrong member.
        if (parent->type != GUMBO_NODE_ELEMENT && parent->type != GUMBO_NODE_TEMPLATE)
            return;
        const GumboVector &children = parent->v.element.children;
        for (unsigned i = 0; i < children.length; ++i)
            fn(static_cast<const GumboNode *>(children.data[i]));
    }

    static bool isText(const GumboNode *node)
    {
        return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA;
    }

    // Sorts one child of a block container. The order of the tests matters: marked elements are
    // claimed first, flattening comes later, and whatever is left is inline and goes into the open
    // or a new textblock.
    void addBlockChild(Context &ctx, const GumboNode *node)
    {
        if (isText(node)) {
            // Blanks between blocks are layout and open nothing, but once a textblock is open they
            // may separate words and have to go through. In "<b>a</b> <i>b</i>" the middle space
            // is kept for this reason.
            if (ctx.open || !QString::fromUtf8(node->v.text.text).trimmed().isEmpty())
                addInline(ctx, node, {});
            return;
        }
        if (node->type != GUMBO_NODE_ELEMENT)
            return;
        const QString tag = tagName(node);
        if (isDropped(tag))
            return;
        if (readTextblock(ctx, node, tag))
            return;
        if (std::optional<Node> block = readBlock(node, tag)) {
            // Loose text gathered so far must be closed first so that it stays ahead of this block
            // in the document.
            ctx.finish();
            ctx.blocks.append(std::move(*block));
            return;
        }
        if (tag == QLatin1String("img")) {
            addImage(ctx, node);
            return;
        }
        // A list or table without items or rows leaves only what text it holds.
        if (isTransparentBlock(tag) || readBlockLike(tag, node)) {
            // Closing before and after keeps text inside the element apart from its neighbours:
            // a<div>b</div>c becomes three paragraphs. The readBlockLike half of the test also
            // prevents endless recursion: an empty ul would otherwise go to addInline, which
            // recognises it as a block and sends it straight back here.
            ctx.finish();
            forChildren(node, [&](const GumboNode *child) { addBlockChild(ctx, child); });
            ctx.finish();
            return;
        }
        addInline(ctx, node, {});
    }

    // p, h1–h6, figure captions and text boxes: blocks whose children are inline.
    bool readTextblock(Context &ctx, const GumboNode *node, const QString &tag)
    {
        Node block;
        if (tag == QLatin1String("p") && attribute(node, "data-caption-type")) {
            // Tested ahead of the plain p below, which would otherwise claim captions as
            // paragraphs.
            block = makeNode(QStringLiteral("figureCaption"),
                             {{QStringLiteral("captionType"), attributeOr(node, "data-caption-type")}});
        } else if (tag == QLatin1String("p")) {
            block = makeNode(QStringLiteral("paragraph"), textblockAttrs(node, false));
        } else if (tag.size() == 2 && tag[0] == QLatin1Char('h') && tag[1] >= QLatin1Char('1') && tag[1] <= QLatin1Char('6')) {
            QJsonObject attrs = textblockAttrs(node, true);
            // The test above also keeps hr out, because its second letter is not a digit from 1 to
            // 6. For h3 the level is 3.
            attrs.insert(QStringLiteral("level"), tag[1].digitValue());
            block = makeNode(QStringLiteral("heading"), attrs);
        } else if (tag == QLatin1String("div") && attribute(node, "data-textbox")) {
            block = makeNode(QStringLiteral("textBox"), plainAttrs(node, QStringLiteral("textBox")));
        } else {
            return false;
        }
        ctx.finish();
        // This can run while an outer textblock is being split, so the outer pattern is put back
        // at the end. In <h1>a<p>b</p>c</h1> that is how c becomes a heading again after the
        // paragraph b.
        const Node saved = ctx.next;
        ctx.next = block;
        ctx.explicitBlock = true;
        // Opens the block even if the element has no children; otherwise finish would find nothing
        // to keep for an empty p.
        ctx.current();
        forChildren(node, [&](const GumboNode *child) { addInline(ctx, child, {}); });
        ctx.finish();
        ctx.explicitBlock = false;
        ctx.next = saved;
        return true;
    }

    // Gathers the attributes shared by paragraphs and headings. Only recognised values are set, so
    // an absent or odd style leaves the attribute out. Drop caps are read for paragraphs and legal
    // numbers for headings.
    static QJsonObject textblockAttrs(const GumboNode *node, bool heading)
    {
        const QHash<QString, QString> style = styleOf(node);
        QJsonObject attrs;
        const QString align = style.value(QStringLiteral("text-align")).toLower();
        if (align == QLatin1String("left") || align == QLatin1String("center") || align == QLatin1String("right")
            || align == QLatin1String("justify"))
            attrs.insert(QStringLiteral("textAlign"), align);
        if (style.contains(QStringLiteral("line-height")))
            attrs.insert(QStringLiteral("lineHeight"), style.value(QStringLiteral("line-height")));
        indentFromStyle(style, attrs);
        for (const auto &[css, name] : {std::pair{"margin-top", "spaceBefore"}, std::pair{"margin-bottom", "spaceAfter"}}) {
            const std::optional<double> value = leadingNumber(style.value(QLatin1String(css)));
            // Stored as a whole number in a string, because the writer emits spacing only when the
            // attribute is a string. "12.7pt" gives "12", while "0.5em" is cut to 0 and therefore
            // ignored.
            if (value && int(*value) > 0)
                attrs.insert(QLatin1String(name), QString::number(int(*value)));
        }
        static const QStringList borders{QStringLiteral("all"), QStringLiteral("bottom"), QStringLiteral("top"),
                                         QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("topbottom")};
        // The border comes from this attribute and not from the CSS. The accepted names are the
        // same six that borderStyle in the writer can draw.
        const QString border = attributeOr(node, "data-border");
        if (borders.contains(border))
            attrs.insert(QStringLiteral("paragraphBorder"), border);
        if (!heading && attributeOr(node, "data-drop-cap") == QLatin1String("true"))
            attrs.insert(QStringLiteral("dropCap"), true);
        if (heading && attribute(node, "data-legal-number"))
            attrs.insert(QStringLiteral("legalNumber"), attributeOr(node, "data-legal-number"));
        return attrs;
    }

    static void indentFromStyle(const QHash<QString, QString> &style, QJsonObject &attrs)
    {
        const std::optional<double> padding = leadingNumber(style.value(QStringLiteral("padding-left")));
        // One indent step is 30 pixels, the factor blockStyle multiplies by. 60px gives 2, 40px
        // rounds down to 1, 45px rounds up to 2, and the result is held between 0 and 10.
        if (padding)
            attrs.insert(QStringLiteral("indent"), qBound(0, int(std::lround(*padding / 30.0)), 10));
    }

    // Reads an element that forms a complete block by itself, without touching the Context. An
    // empty result means the element is no such block, or is a list or table with nothing usable
    // in it, and the caller then tries other ways.
    std::optional<Node> readBlock(const GumboNode *node, const QString &tag)
    {
        if (tag == QLatin1String("blockquote")) {
            QJsonObject attrs;
            indentFromStyle(styleOf(node), attrs);
            return makeNode(QStringLiteral("blockquote"), attrs, filled(blocksOf(node)));
        }
        if (tag == QLatin1String("ul") || tag == QLatin1String("ol"))
            return readList(node, tag);
        if (tag == QLatin1String("pre"))
            return readCode(node);
        if (tag == QLatin1String("hr"))
            return makeNode(QStringLiteral("horizontalRule"));
        if (tag == QLatin1String("table"))
            return readTable(node);
        // From here on the div is identified by its marker attributes. The blocks made from them
        // are built from attributes alone; children of the div are not visited.
        if (tag != QLatin1String("div"))
            return std::nullopt;
        const QString dataType = attributeOr(node, "data-type");
        if (dataType == QLatin1String("page-break"))
            return makeNode(QStringLiteral("pageBreak"));
        if (dataType == QLatin1String("toc"))
            return makeNode(QStringLiteral("tocNode"));
        if (attribute(node, "data-equation"))
            return makeNode(QStringLiteral("equation"), plainAttrs(node, QStringLiteral("equation")));
        if (attribute(node, "data-shape"))
            return makeNode(QStringLiteral("shape"), plainAttrs(node, QStringLiteral("shape")));
        // Chart data sits in the marker attribute itself and is converted by the first attribute
        // of the chart's schema entry, so that entry must come first there.
        if (std::optional<QString> chart = attribute(node, "data-chart"))
            return makeNode(QStringLiteral("chart"),
                            {{QStringLiteral("chartData"), typedValue(nodeSpec(u"chart")->attrs.first(), *chart)}});
        if (attribute(node, "data-drawing-canvas")) {
            QJsonObject attrs = plainAttrs(node, QStringLiteral("drawingCanvas"));
            const QString dataUrl = attrs.value(QLatin1String("dataUrl")).toString();
            // Only an inline image is accepted as the picture of a canvas; any other non-empty
            // value is blanked, while the canvas and its remaining attributes stay.
            if (!dataUrl.isEmpty() && !dataUrl.startsWith(QLatin1String("data:image/")))
                attrs.insert(QStringLiteral("dataUrl"), QString());
            return makeNode(QStringLiteral("drawingCanvas"), attrs);
        }
        return std::nullopt;
    }

    // Quotes and table cells get at least one block, so an empty td becomes a cell with an empty
    // paragraph.
    static QList<Node> filled(QList<Node> blocks)
    {
        if (blocks.isEmpty())
            blocks.append(makeNode(QStringLiteral("paragraph")));
        return blocks;
    }

    // Every element child that is not dropped becomes an item, whatever its tag, and text directly
    // inside the list is passed over. Without items the result is empty, so that addBlockChild
    // walks the element again and rescues its loose text.
    std::optional<Node> readList(const GumboNode *node, const QString &tag)
    {
        const bool task = attributeOr(node, "data-type") == QLatin1String("taskList");
        QList<Node> items;
        forChildren(node, [&](const GumboNode *child) {
            if (isText(child) || child->type != GUMBO_NODE_ELEMENT || isDropped(tagName(child)))
                return;
            QList<Node> body = blocksOf(child, task);
            // An item has to begin with a paragraph. One that starts with a nested list or a
            // heading gets an empty paragraph in front.
            if (body.isEmpty() || body.first().type != QLatin1String("paragraph"))
                body.prepend(makeNode(QStringLiteral("paragraph")));
            if (task) {
                const bool checked = attributeOr(child, "data-checked") == QLatin1String("true");
                items.append(makeNode(QStringLiteral("taskItem"), {{QStringLiteral("checked"), checked}}, body));
            } else {
                items.append(makeNode(QStringLiteral("listItem"), {}, body));
            }
        });
        if (items.isEmpty())
            return std::nullopt;
        if (task)
            return makeNode(QStringLiteral("taskList"), {}, items);
        if (tag == QLatin1String("ul"))
            return makeNode(QStringLiteral("bulletList"), {}, items);
        QJsonObject attrs;
        if (std::optional<double> start = leadingNumber(attributeOr(node, "start")))
            attrs.insert(QStringLiteral("start"), int(*start));
        if (std::optional<QString> type = attribute(node, "type"))
            attrs.insert(QStringLiteral("type"), *type);
        return makeNode(QStringLiteral("orderedList"), attrs, items);
    }

    // Builds a code block from raw text. A language class on the pre wins, and otherwise the first
    // direct code child that names one is used.
    static Node readCode(const GumboNode *pre)
    {
        QString language;
        const auto languageOf = [](const GumboNode *element) {
            // Classes are tried in order and the nine characters of the prefix are cut off, so
            // "wide language-cpp" yields "cpp".
            for (const QString &cls : attributeOr(element, "class").split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (cls.startsWith(QLatin1String("language-")))
                    return cls.mid(9);
            return QString();
        };
        language = languageOf(pre);
        forChildren(pre, [&](const GumboNode *child) {
            if (language.isEmpty() && tagName(child) == QLatin1String("code"))
                language = languageOf(child);
        });
        QJsonObject attrs;
        if (!language.isEmpty())
            attrs.insert(QStringLiteral("language"), language);
        QString text = textOf(pre);
        // Line ends are made uniform so that each counts as one character in the block.
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        Node block = makeNode(QStringLiteral("codeBlock"), attrs);
        if (!text.isEmpty())
            block.content.append(makeText(text));
        return block;
    }

    // Collects rows directly under the table and inside its sections into one flat list. It does
    // not descend into cells, so a table nested in a cell is read by blocksOf as part of that cell
    // and its rows do not mix with the outer ones.
    std::optional<Node> readTable(const GumboNode *table)
    {
        QList<Node> rows;
        // A std::function is used because the lambda has to call itself for thead, tbody and
        // tfoot.
        std::function<void(const GumboNode *)> collect = [&](const GumboNode *parent) {
            forChildren(parent, [&](const GumboNode *child) {
                const QString tag = tagName(child);
                if (tag == QLatin1String("thead") || tag == QLatin1String("tbody") || tag == QLatin1String("tfoot")) {
                    collect(child);
                } else if (tag == QLatin1String("tr")) {
                    QList<Node> cells;
                    forChildren(child, [&](const GumboNode *cell) {
                        const QString cellTag = tagName(cell);
                        if (cellTag != QLatin1String("td") && cellTag != QLatin1String("th"))
                            return;
                        QJsonObject attrs;
                        // A missing or non-numeric span is left out, and 0 or a negative one is
                        // raised to 1.
                        for (const char *name : {"colspan", "rowspan"})
                            if (std::optional<double> span = leadingNumber(attributeOr(cell, name)))
                                attrs.insert(QLatin1String(name), qMax(1, int(*span)));
                        if (std::optional<QString> widths = attribute(cell, "data-colwidth")) {
                            QJsonArray list;
                            // "120,80" becomes [120, 80]. Empty entries are skipped, and an entry
                            // that is not a whole number becomes 0, since that is what toInt
                            // returns on failure.
                            for (const QString &width : widths->split(QLatin1Char(','), Qt::SkipEmptyParts))
                                list.append(width.trimmed().toInt());
                            if (!list.isEmpty())
                                attrs.insert(QStringLiteral("colwidth"), list);
                        }
                        const QString type = cellTag == QLatin1String("th") ? QStringLiteral("tableHeader") : QStringLiteral("tableCell");
                        cells.append(makeNode(type, attrs, filled(blocksOf(cell))));
                    });
                    // A row without cells is not kept.
                    if (!cells.isEmpty())
                        rows.append(makeNode(QStringLiteral("tableRow"), {}, cells));
                }
            });
        };
        collect(table);
        if (rows.isEmpty())
            return std::nullopt;
        return makeNode(QStringLiteral("table"), {}, rows);
    }

    void addImage(Context &ctx, const GumboNode *node)
    {
        const QString src = attributeOr(node, "src");
        // A refused source leaves before the break below, so the text on both sides of the image
        // stays in one block.
        if (!isAllowedImageSource(src))
            return;
        QJsonObject attrs{{QStringLiteral("src"), src}};
        for (const char *name : {"alt", "title"})
            if (std::optional<QString> value = attribute(node, name))
                attrs.insert(QLatin1String(name), *value);
        // The image is a block of its own here, so the text before it must be closed and listed
        // first.
        breakForBlock(ctx);
        ctx.blocks.append(makeNode(QStringLiteral("image"), attrs));
    }

    // Images and blocks met among inline content end the text block around them; the
    // text after them continues in a block of the same kind.
    static void breakForBlock(Context &ctx)
    {
        // Taken before finish, which clears the open block. Only type and attributes are copied,
        // so the continuation starts without content.
        const Node continuation = ctx.open ? makeNode(ctx.open->type, ctx.open->attrs) : ctx.next;
        // A block that has received nothing yet should leave no empty shell: <p><img></p> gives
        // just the image.
        if (ctx.open && ctx.open->content.isEmpty())
            ctx.explicitBlock = false;
        ctx.finish();
        // The continuation is kept only if content follows, so <p>a<img></p> ends with the image
        // and not with an empty paragraph.
        ctx.explicitBlock = false;
        ctx.next = continuation;
    }

    // Collapses blanks as HTML does, also across element borders. No-break spaces are not in the
    // pattern and stay as they are.
    void appendText(Context &ctx, QString text, const Marks &marks)
    {
        static const QRegularExpression blanks(QStringLiteral("[ \\t\\n\\r\\f]+"));
        text.replace(blanks, QStringLiteral(" "));
        Node &block = ctx.current();
        // A leading space is redundant at the start of a block, after text that ends in a space
        // and after a hard break. In "<b>a </b> b" the second text loses its space and the result
        // reads "a b". The empty check comes first because last needs an element.
        const bool atStart = block.content.isEmpty()
            || (block.content.last().isText() && block.content.last().text.endsWith(QLatin1Char(' ')))
            || block.content.last().type == QLatin1String("hardBreak");
        if (atStart && text.startsWith(QLatin1Char(' ')))
            text.remove(0, 1);
        if (text.isEmpty())
            return;
        block.content.append(makeText(text, codeExcludesOthers(marks)));
    }

    // Code text carries no other mark: bold around code leaves only the code mark. This is applied
    // per text, so siblings outside the code element keep their marks.
    static Marks codeExcludesOthers(const Marks &marks)
    {
        for (const Mark &mark : marks)
            if (mark.type == QLatin1String("code"))
                return {mark};
        return marks;
    }

    // Returns the marks one element adds by its tag, style or attributes; the caller joins them
    // with those inherited. One element may add several, such as a span with both a comment id and
    // a colour.
    static Marks marksOf(const GumboNode *node, const QString &tag)
    {
        Marks added;
        const QHash<QString, QString> style = styleOf(node);
        const QString weight = style.value(QStringLiteral("font-weight")).toLower();
        // Matches bold, bolder and numeric weights such as 500 or 700, but not 400.
        static const QRegularExpression boldWeight(QStringLiteral("^(bold(er)?|[5-9]\\d{2,})$"));
        // A b element whose style says normal is not bold, while strong is bold regardless of its
        // style.
        if (tag == QLatin1String("strong") || (tag == QLatin1String("b") && weight != QLatin1String("normal"))
            || boldWeight.match(weight).hasMatch())
            added << makeMark(QStringLiteral("bold"));
        if (tag == QLatin1String("em") || tag == QLatin1String("i")
            || style.value(QStringLiteral("font-style")).toLower() == QLatin1String("italic"))
            added << makeMark(QStringLiteral("italic"));
        if (tag == QLatin1String("u"))
            added << makeMark(QStringLiteral("underline"));
        if (tag == QLatin1String("s") || tag == QLatin1String("del") || tag == QLatin1String("strike")
            || style.value(QStringLiteral("text-decoration")).contains(QLatin1String("line-through"))
            || style.value(QStringLiteral("text-decoration-line")).contains(QLatin1String("line-through")))
            added << makeMark(QStringLiteral("strike"));
        if (tag == QLatin1String("code"))
            added << makeMark(QStringLiteral("code"));
        if (tag == QLatin1String("sup"))
            added << makeMark(QStringLiteral("superscript"));
        if (tag == QLatin1String("sub"))
            added << makeMark(QStringLiteral("subscript"));
        if (tag == QLatin1String("a")) {
            // A bookmark id takes precedence over href. An anchor with neither an id nor an
            // allowed link adds no mark, and its text is still read.
            if (std::optional<QString> id = attribute(node, "data-bookmark-id")) {
                added << makeMark(QStringLiteral("bookmark"),
                                  {{QStringLiteral("bookmarkId"), *id == QLatin1String("null") ? QJsonValue() : QJsonValue(*id)},
                                   {QStringLiteral("bookmarkLabel"), attributeOr(node, "data-bookmark-label")}});
            } else if (std::optional<QString> href = attribute(node, "href"); href && isAllowedLink(*href)) {
                QJsonObject attrs{{QStringLiteral("href"), *href}};
                for (const char *name : {"target", "rel", "class"})
                    if (std::optional<QString> value = attribute(node, name))
                        attrs.insert(QLatin1String(name), *value);
                added << makeMark(QStringLiteral("link"), attrs);
            }
        }
        if (tag == QLatin1String("mark")) {
            QJsonObject attrs;
            // The colour is read from this attribute alone; the background style the writer puts
            // beside it is not consulted.
            if (std::optional<QString> colour = attribute(node, "data-color"))
                attrs.insert(QStringLiteral("color"), *colour);
            added << makeMark(QStringLiteral("highlight"), attrs);
        }
        if (tag == QLatin1String("span")) {
            if (std::optional<QString> id = attribute(node, "data-comment-id"))
                added << makeMark(QStringLiteral("comment"), {{QStringLiteral("commentId"), *id}});
            const QString tracked = attributeOr(node, "data-tracked");
            if (tracked == QLatin1String("insertion"))
                added << makeMark(QStringLiteral("trackedInsertion"));
            else if (tracked == QLatin1String("deletion"))
                added << makeMark(QStringLiteral("trackedDeletion"));
            // Colour, family and size share a single mark, which is added only if at least one of
            // them is set.
            QJsonObject textStyle;
            for (const auto &[css, name] : {std::pair{"color", "color"}, std::pair{"font-family", "fontFamily"},
                                            std::pair{"font-size", "fontSize"}})
                if (style.contains(QLatin1String(css)))
                    textStyle.insert(QLatin1String(name), style.value(QLatin1String(css)));
            if (!textStyle.isEmpty())
                added << makeMark(QStringLiteral("textStyle"), textStyle);
        }
        return added;
    }

    // Adds one node to the open textblock, with marks inherited from the elements around it. The
    // special elements are tested before the general path at the end, which would read a footnote
    // reference as superscript text and a citation as plain text.
    void addInline(Context &ctx, const GumboNode *node, const Marks &marks)
    {
        if (isText(node)) {
            appendText(ctx, QString::fromUtf8(node->v.text.text), marks);
            return;
        }
        if (node->type != GUMBO_NODE_ELEMENT)
            return;
        const QString tag = tagName(node);
        if (isDropped(tag))
            return;
        if (tag == QLatin1String("br")) {
            Node hardBreak = makeNode(QStringLiteral("hardBreak"));
            hardBreak.marks = normalisedMarks(marks);
            ctx.current().content.append(hardBreak);
            return;
        }
        if (tag == QLatin1String("img")) {
            addImage(ctx, node);
            return;
        }
        if (tag == QLatin1String("sup") && attribute(node, "data-footnote-ref")) {
            QJsonObject attrs;
            // The data attribute is preferred and id is the fallback. The word null stands for no
            // id, as the writer spells it.
            const QString id = attributeOr(node, "data-footnote-id", attributeOr(node, "id"));
            if (!id.isEmpty() && id != QLatin1String("null"))
                attrs.insert(QStringLiteral("id"), id);
            std::optional<double> number = leadingNumber(attributeOr(node, "number"));
            // Without a usable number attribute the visible text is tried, so a sup showing 3
            // gives 3; failing that, the number is 1.
            if (!number)
                number = leadingNumber(textOf(node));
            attrs.insert(QStringLiteral("number"), number ? int(*number) : 1);
            Node ref = makeNode(QStringLiteral("footnoteRef"), attrs);
            ref.marks = normalisedMarks(marks);
            ctx.current().content.append(ref);
            return;
        }
        if (tag == QLatin1String("cite") && attribute(node, "data-source-id")) {
            QJsonObject attrs;
            const QString source = attributeOr(node, "data-source-id");
            if (source != QLatin1String("null"))
                attrs.insert(QStringLiteral("sourceId"), source);
            // The bracketed text inside the cite is not read, because the writer produces it again
            // from the index.
            std::optional<double> index = leadingNumber(attributeOr(node, "data-index", attributeOr(node, "index")));
            attrs.insert(QStringLiteral("index"), index ? int(*index) : 1);
            Node citation = makeNode(QStringLiteral("citation"), attrs);
            citation.marks = normalisedMarks(marks);
            ctx.current().content.append(citation);
            return;
        }
        // A block met among inline content ends the text block around it.
        if (readBlockLike(tag, node)) {
            breakForBlock(ctx);
            // Kept aside because reading the block can change the pattern; text that follows must
            // continue in the kind of block that was interrupted.
            const Node continuation = ctx.next;
            addBlockChild(ctx, node);
            ctx.finish();
            ctx.next = continuation;
            return;
        }
        // Works on a copy, so marks added here reach the children but not the siblings that come
        // after.
        Marks inner = marks;
        inner.append(marksOf(node, tag));
        inner = normalisedMarks(inner);
        forChildren(node, [&](const GumboNode *child) { addInline(ctx, child, inner); });
    }

    // Tells addInline which elements must interrupt running text. A div counts only with one of
    // the markers; met among inline content, a plain div is read through as if it were inline. The
    // node must be an element, since its attributes are accessed directly.
    static bool readBlockLike(const QString &tag, const GumboNode *node)
    {
        static const QStringList blockTags{QStringLiteral("p"), QStringLiteral("h1"), QStringLiteral("h2"),
                                           QStringLiteral("h3"), QStringLiteral("h4"), QStringLiteral("h5"),
                                           QStringLiteral("h6"), QStringLiteral("ul"), QStringLiteral("ol"),
                                           QStringLiteral("pre"), QStringLiteral("hr"), QStringLiteral("table"),
                                           QStringLiteral("blockquote")};
        if (blockTags.contains(tag))
            return true;
        return tag == QLatin1String("div") && node->v.element.attributes.length > 0
            && (attribute(node, "data-type") || attribute(node, "data-equation") || attribute(node, "data-shape")
                || attribute(node, "data-chart") || attribute(node, "data-textbox") || attribute(node, "data-drawing-canvas"));
    }
};

// Searches depth first and returns the first body, or null if there is none. Nodes other than
// elements are not entered.
const GumboNode *findBody(const GumboNode *node)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return nullptr;
    if (node->v.element.tag == GUMBO_TAG_BODY)
        return node;
    const GumboVector &children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i)
        if (const GumboNode *body = findBody(static_cast<const GumboNode *>(children.data[i])))
            return body;
    return nullptr;
}

} // namespace

Node parseHtml(const QString &html)
{
    const QByteArray raw = html.toUtf8();
    // The bound is applied before parsing because findBody, textOf and the Reader all recurse with
    // the depth of the tree.
    const QByteArray utf8 = htmlsafe::balanced(std::string_view(raw.constData(), size_t(raw.size())), kMaxHtmlNesting);
    // The tree keeps pointers into utf8, which tagName follows for unknown tags, so the buffer
    // must outlive the output.
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, utf8.constData(), size_t(utf8.size()));
    QList<Node> blocks;
    if (const GumboNode *body = findBody(output->root))
        blocks = Reader().blocksOf(body);
    // Must come after the walk. The blocks hold their own strings by now, so nothing in them
    // refers to the freed tree.
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    if (blocks.isEmpty())
        return emptyDocument();
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

} // namespace richtext
