/*
 * Builds the tables of node and mark types from short literal rows and answers lookups by type
 * name from them. The file-local helpers turn each row into a spec, and nodeSpecs and markSpecs
 * build their list on the first call and keep it. nodeSpec and markSpec search those lists and
 * hand out pointers into them, which is sound because the lists are const and last until the
 * program ends. completeAttrs needs no table: it works on whatever attribute list it is given.
 */
#include "schema.h"

#include <QHash>

namespace richtext {
namespace {

using K = AttrKind;

// With no default given the attribute starts as JSON null, which stands for "not set" and differs
// from a default that is itself a string, as with captionType.
AttrSpec text(const char *name, QJsonValue def = QJsonValue::Null) { return {QString::fromLatin1(name), def, K::Text}; }
AttrSpec number(const char *name, QJsonValue def) { return {QString::fromLatin1(name), def, K::Number}; }
AttrSpec boolean(const char *name, bool def) { return {QString::fromLatin1(name), def, K::Boolean}; }

// Paragraph and heading both take this list, so an attribute added here reaches both. The indent
// of blockquote is declared on its own and does not follow.
QList<AttrSpec> textblockAttrs()
{
    return {text("textAlign"), text("lineHeight"), number("indent", 0), text("spaceBefore"), text("spaceAfter"),
            text("paragraphBorder")};
}

QList<NodeSpec> makeNodes()
{
    QList<AttrSpec> paragraph = textblockAttrs();
    paragraph.append(boolean("dropCap", false));
    QList<AttrSpec> heading{number("level", 1)};
    heading.append(textblockAttrs());
    heading.append(text("legalNumber"));
    // Header and body cells share one list, so they accept the same attributes. colwidth is
    // spelled out because the three helpers cover only the Text, Number and Boolean kinds.
    const QList<AttrSpec> cell{number("colspan", 1), number("rowspan", 1), {QStringLiteral("colwidth"), QJsonValue::Null, K::Json}};
    // ContentKind::None does not make a node an atom by itself; a leaf block such as
    // horizontalRule has to pass true for atom as well.
    const auto block = [](const char *name, ContentKind content, QList<AttrSpec> attrs = {}, bool atom = false) {
        return NodeSpec{QString::fromLatin1(name), false, atom, content, std::move(attrs)};
    };
    // Makes an atom without content each time. The text node is inline but no atom, so its row
    // below is written as a full NodeSpec instead.
    const auto inlineNode = [](const char *name, QList<AttrSpec> attrs = {}) {
        return NodeSpec{QString::fromLatin1(name), true, true, ContentKind::None, std::move(attrs)};
    };
    // Names must be unique: lookup returns the first match, so a second row with the same name
    // would never be found.
    return {
        block("doc", ContentKind::Blocks),
        block("paragraph", ContentKind::Inline, paragraph),
        block("heading", ContentKind::Inline, heading),
        block("blockquote", ContentKind::Blocks, {number("indent", 0)}),
        block("bulletList", ContentKind::ListItems),
        block("orderedList", ContentKind::ListItems, {number("start", 1), text("type")}),
        block("listItem", ContentKind::ItemBody),
        block("taskList", ContentKind::TaskItems),
        block("taskItem", ContentKind::ItemBody, {boolean("checked", false)}),
        block("codeBlock", ContentKind::Text, {text("language")}),
        block("horizontalRule", ContentKind::None, {}, true),
        block("image", ContentKind::None, {text("src"), text("alt"), text("title")}, true),
        block("table", ContentKind::Rows),
        block("tableRow", ContentKind::Cells),
        block("tableHeader", ContentKind::Blocks, cell),
        block("tableCell", ContentKind::Blocks, cell),
        block("pageBreak", ContentKind::None, {}, true),
        block("tocNode", ContentKind::None, {}, true),
        block("figureCaption", ContentKind::Inline, {text("captionType", QStringLiteral("figure"))}),
        block("equation", ContentKind::None, {text("latex", QString()), boolean("block", true)}, true),
        block("shape", ContentKind::None,
              {text("shapeType", QStringLiteral("rect")), number("width", 200), number("height", 120),
               text("fill", QStringLiteral("#bfdbfe")), text("stroke", QStringLiteral("#3b82f6")), number("strokeWidth", 2)},
              true),
        block("chart", ContentKind::None, {{QStringLiteral("chartData"), QJsonValue::Null, K::Json}}, true),
        block("textBox", ContentKind::Inline,
              {number("width", 240), number("height", 100), text("borderColor", QStringLiteral("#94a3b8")),
               text("bgColor", QStringLiteral("transparent"))}),
        block("drawingCanvas", ContentKind::None, {text("dataUrl", QString()), number("width", 600), number("height", 300)}, true),
        NodeSpec{QStringLiteral("text"), true, false, ContentKind::None, {}},
        inlineNode("hardBreak"),
        inlineNode("footnoteRef", {text("id"), number("number", 1)}),
        inlineNode("citation", {text("sourceId"), number("index", 1)}),
    };
}

QList<MarkSpec> makeMarks()
{
    const auto mark = [](const char *name, int rank, QList<AttrSpec> attrs = {}, bool stacks = false) {
        return MarkSpec{QString::fromLatin1(name), rank, std::move(attrs), stacks};
    };
    // Ranks rise with the rows, from 0 for link to 13 for code. A mark put between two others
    // needs the ranks after it moved up. Only comment stacks, so one text can carry two comments
    // with different commentId values.
    return {
        mark("link", 0, {text("href"), text("target"), text("rel", QStringLiteral("noopener noreferrer")), text("class")}),
        mark("bookmark", 1, {text("bookmarkId"), text("bookmarkLabel", QString())}),
        mark("comment", 2, {text("commentId")}, true),
        mark("trackedInsertion", 3),
        mark("trackedDeletion", 4),
        mark("textStyle", 5, {text("color"), text("fontFamily"), text("fontSize")}),
        mark("highlight", 6, {text("color")}),
        mark("bold", 7),
        mark("italic", 8),
        mark("underline", 9),
        mark("strike", 10),
        mark("superscript", 11),
        mark("subscript", 12),
        mark("code", 13),
    };
}

// Compares names exactly, case included, from the front of the list. The result is the address of
// an element, so the list passed in must outlive the pointer; a temporary list would leave it
// dangling.
template <class Spec>
const Spec *lookup(const QList<Spec> &specs, QStringView type)
{
    for (const Spec &spec : specs)
        if (spec.name == type)
            return &spec;
    return nullptr;
}

} // namespace

const QList<NodeSpec> &nodeSpecs()
{
    // A static inside the function is built on first use, and only once even with several threads,
    // so code that runs during static initialization elsewhere can already call this.
    static const QList<NodeSpec> specs = makeNodes();
    return specs;
}

const QList<MarkSpec> &markSpecs()
{
    static const QList<MarkSpec> specs = makeMarks();
    return specs;
}

// Gives null for an unknown type, so test the result before using it, as the text walker does.
const NodeSpec *nodeSpec(QStringView type) { return lookup(nodeSpecs(), type); }
const MarkSpec *markSpec(QStringView type) { return lookup(markSpecs(), type); }

// The result holds exactly the names in specs: a key of given that no spec names is dropped.
QJsonObject completeAttrs(const QList<AttrSpec> &specs, const QJsonObject &given)
{
    QJsonObject attrs;
    for (const AttrSpec &spec : specs) {
        const QJsonValue value = given.value(spec.name);
        // Only a missing key takes the default. For indent, {} gives 0 but {"indent": null} stays
        // null. The kind is not checked either, so a level given as the string "2" stays a string.
        attrs.insert(spec.name, value.isUndefined() ? spec.defaultValue : value);
    }
    return attrs;
}

} // namespace richtext
