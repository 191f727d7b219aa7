/*
 * Builds rich text trees by hand, from JSON and from HTML, writes them out again and compares. The
 * round-trip tests rest on everyTypeDocument(), and the first test keeps that sample complete:
 * apart from header cell attributes, whatever the schema lists must appear in it. A type or
 * attribute added to the schema therefore fails that test until the sample uses it. The readers
 * refuse bad input by returning a result without a node, while the HTML reader keeps what text it
 * can and drops the rest.
 */
#include "model_fixture.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/common/richtext/model/html_writer.h"
#include "suite/common/richtext/model/schema.h"
#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace richtext;

namespace {

// Gathers names into one flat set: "shape" for a type, "shape.width" for an attribute whose value
// differs from the schema's default. A shape with the default width of 200 adds only "shape",
// since a default would also come back from a reader that lost the value. Children are walked
// recursively into the same set.
void collectUse(const Node &node, QSet<QString> &used)
{
    used.insert(node.type);
    if (const NodeSpec *spec = nodeSpec(node.type))
        for (const AttrSpec &attr : spec->attrs)
            if (node.attrs.value(attr.name) != attr.defaultValue)
                used.insert(node.type + QLatin1Char('.') + attr.name);
    for (const Mark &mark : node.marks) {
        used.insert(mark.type);
        // The specification is dereferenced at once, so each mark in the tree has to be of a type
        // the schema knows; for nodes an unknown type just adds its name.
        for (const AttrSpec &attr : markSpec(mark.type)->attrs)
            if (mark.attrs.value(attr.name) != attr.defaultValue)
                used.insert(mark.type + QLatin1Char('.') + attr.name);
    }
    for (const Node &child : node.content)
        collectUse(child, used);
}

Node docFromHtml(const char *html) { return parseHtml(QString::fromUtf8(html)); }

} // namespace

TEST(DocumentTree, FixtureUsesEveryNodeAndMark)
{
    QSet<QString> used;
    collectUse(everyTypeDocument(), used);
    // The loop runs over the schema, not over the sample, so it is the schema that decides what
    // must be present.
    for (const NodeSpec &spec : nodeSpecs()) {
        EXPECT_TRUE(used.contains(spec.name)) << spec.name.toStdString();
        // Header cells share the cell attributes, which the fixture's data cells cover.
        for (const AttrSpec &attr : spec.attrs)
            EXPECT_TRUE(spec.name == QLatin1String("tableHeader") || used.contains(spec.name + QLatin1Char('.') + attr.name)) << (spec.name + QLatin1Char('.') + attr.name).toStdString();
    }
    for (const MarkSpec &spec : markSpecs()) {
        EXPECT_TRUE(used.contains(spec.name)) << spec.name.toStdString();
        for (const AttrSpec &attr : spec.attrs)
            EXPECT_TRUE(used.contains(spec.name + QLatin1Char('.') + attr.name)) << (spec.name + QLatin1Char('.') + attr.name).toStdString();
    }
}

TEST(DocumentTree, JsonRoundTripIsIdentical)
{
    const QJsonObject first = everyTypeDocument().toJson();
    const ReadResult again = nodeFromJson(first);
    // Has to stop the test here, because the lines below dereference the node.
    ASSERT_TRUE(again.node) << again.error.toStdString();
    EXPECT_EQ(again.node->toJson(), first);
    EXPECT_EQ(*again.node, everyTypeDocument());
}

TEST(DocumentTree, JsonWritesEveryAttributeOfAType)
{
    // The shape is given without attributes and must be written with all six defaults filled in.
    // The rule has none in the schema, so its JSON gets no "attrs" key at all, not an empty
    // object.
    const QJsonObject json = nodeFromJson(QJsonObject{
        {QStringLiteral("type"), QStringLiteral("doc")},
        {QStringLiteral("content"), QJsonArray{QJsonObject{{QStringLiteral("type"), QStringLiteral("shape")}},
                                               QJsonObject{{QStringLiteral("type"), QStringLiteral("horizontalRule")}}}}})
                                 .node->toJson();
    const QJsonObject shape = json[QLatin1String("content")][0].toObject();
    EXPECT_EQ(shape[QLatin1String("attrs")].toObject(),
              (QJsonObject{{QStringLiteral("shapeType"), QStringLiteral("rect")}, {QStringLiteral("width"), 200},
                           {QStringLiteral("height"), 120}, {QStringLiteral("fill"), QStringLiteral("#bfdbfe")},
                           {QStringLiteral("stroke"), QStringLiteral("#3b82f6")}, {QStringLiteral("strokeWidth"), 2}}));
    EXPECT_FALSE(json[QLatin1String("content")][1].toObject().contains(QLatin1String("attrs")));
}

TEST(DocumentTree, HtmlRoundTripIsIdentical)
{
    const Node doc = everyTypeDocument();
    const QString html = toHtml(doc);
    const Node back = parseHtml(html);
    // Sizes are compared first because the loop indexes both trees. Comparing block by block then
    // names the one that differs and prints the HTML it came from.
    ASSERT_EQ(back.content.size(), doc.content.size()) << html.toStdString();
    for (int i = 0; i < doc.content.size(); ++i)
        EXPECT_EQ(back.content[i].toJson(), doc.content[i].toJson()) << "block " << i << "\n" << html.toStdString();
}

TEST(DocumentTree, RefusesTreesThatDoNotFitTheSchema)
{
    const auto doc = [](QJsonArray content) {
        return QJsonObject{{QStringLiteral("type"), QStringLiteral("doc")}, {QStringLiteral("content"), content}};
    };
    const auto node = [](const char *type, QJsonArray content = {}) {
        QJsonObject object{{QStringLiteral("type"), QLatin1String(type)}};
        // An empty list leaves the key out, so node("video") is an object with nothing but its
        // type.
        if (!content.isEmpty())
            object.insert(QStringLiteral("content"), content);
        return object;
    };
    const QJsonObject emptyText{{QStringLiteral("type"), QStringLiteral("text")}, {QStringLiteral("text"), QString()}};
    const QJsonObject text{{QStringLiteral("type"), QStringLiteral("text")}, {QStringLiteral("text"), QStringLiteral("a")}};
    // One broken rule per entry, in order: an unknown type, an empty text, a paragraph inside a
    // paragraph, bare text in the document, a list holding no item, an item holding just a
    // heading, a row holding no cell, an unknown mark, and an item outside a list.
    const QList<QJsonObject> refused{
        doc({node("video")}),
        doc({node("paragraph", {emptyText})}),
        doc({node("paragraph", {node("paragraph")})}),
        doc({text}),
        doc({node("bulletList", {node("paragraph")})}),
        doc({node("bulletList", {node("listItem", {node("heading")})})}),
        doc({node("table", {node("tableRow", {node("paragraph")})})}),
        doc({node("paragraph", {QJsonObject{{QStringLiteral("type"), QStringLiteral("text")},
                                            {QStringLiteral("text"), QStringLiteral("a")},
                                            {QStringLiteral("marks"), QJsonArray{node("glow")}}}})}),
        doc({node("listItem", {node("paragraph")})}),
    };
    for (const QJsonObject &json : refused)
        EXPECT_FALSE(nodeFromJson(json).node) << json::compact(json).toStdString();
    // Text that begins like JSON but does not parse is refused and not taken for HTML. A number is
    // refused too, and so is a valid node that is not a "doc" at the root.
    EXPECT_FALSE(documentFromStored(QJsonValue(QStringLiteral("{not json"))).node);
    EXPECT_FALSE(documentFromStored(QJsonValue(42)).node);
    EXPECT_FALSE(documentFromStored(node("paragraph")).node);
}

TEST(DocumentTree, StoredContentForms)
{
    // Null stands for a note with nothing stored yet and gives the empty document. The other two
    // forms are both strings, so the reader has to tell HTML from JSON by the text itself.
    EXPECT_EQ(*documentFromStored(QJsonValue::Null).node, emptyDocument());
    const Node fromHtml = *documentFromStored(QStringLiteral("<h2>Titre</h2><p>Texte</p>")).node;
    ASSERT_EQ(fromHtml.content.size(), 2);
    EXPECT_EQ(fromHtml.content[0].attr(QLatin1String("level")).toInt(), 2);
    const Node fromJsonText = *documentFromStored(json::compact(everyTypeJson())).node;
    EXPECT_EQ(fromJsonText, everyTypeDocument());
}

TEST(HtmlReader, ParseRules)
{
    Node doc = docFromHtml("<div data-type=\"page-break\"></div>");
    EXPECT_EQ(doc.content[0].type, QStringLiteral("pageBreak"));

    doc = docFromHtml("<p>a <span data-comment-id=\"c1\">b</span></p>");
    // The span starts a new run: "a " without marks, then "b" with the comment.
    ASSERT_EQ(doc.content[0].content.size(), 2);
    EXPECT_EQ(doc.content[0].content[1].marks, QList<Mark>{makeMark(QStringLiteral("comment"), {{QStringLiteral("commentId"), QStringLiteral("c1")}})});

    doc = docFromHtml("<p style=\"padding-left:60px\">x</p><blockquote style=\"padding-left: 95px\"><p>q</p></blockquote>");
    // Both results fit one level for every 30 pixels with the remainder dropped: 60 gives 2, and
    // 95 gives 3 with 5 left over. The space after the colon in the second style must not matter.
    EXPECT_EQ(doc.content[0].attr(QLatin1String("indent")).toInt(), 2);
    EXPECT_EQ(doc.content[1].attr(QLatin1String("indent")).toInt(), 3);

    doc = docFromHtml("<p>a</p><img src=\"file:///etc/passwd\"><img src=\"../secret.png\"><img src=\"http://x.org/a.png\">");
    // Only the paragraph is left. Images from a local file, a relative path or plain http vanish
    // as whole nodes, without leaving an empty image behind; data and https sources are kept.
    ASSERT_EQ(doc.content.size(), 1);

    doc = docFromHtml("<img src=\"data:image/png;base64,AAAA\" alt=\"p\">");
    EXPECT_EQ(doc.content[0].type, QStringLiteral("image"));
    EXPECT_EQ(doc.content[0].attr(QLatin1String("src")).toString(), QStringLiteral("data:image/png;base64,AAAA"));

    doc = docFromHtml("<div data-chart=\"{oops\"></div>");
    EXPECT_EQ(doc.content[0].type, QStringLiteral("chart"));
    // Chart data that cannot be parsed leaves the chart in its place with null data, so the rest
    // of the document still reads.
    EXPECT_TRUE(doc.content[0].attr(QLatin1String("chartData")).isNull());

    doc = docFromHtml("<pre><code class=\"language-python\">x = 1</code></pre>");
    EXPECT_EQ(doc.content[0].attr(QLatin1String("language")).toString(), QStringLiteral("python"));
    EXPECT_EQ(doc.content[0].textContent(), QStringLiteral("x = 1"));
}

TEST(HtmlReader, UnknownMarkupKeepsItsTextAndUnsafePartsGo)
{
    // The second link hides its scheme behind a leading space, mixed case and a real tab in the
    // middle of the word; it has to be recognised as a script address all the same.
    const Node doc = docFromHtml(
        "<article><blink>Bonjour</blink> <font color=red>le</font> <a href=\"javascript:alert(1)\">monde</a>"
        "<script>alert(2)</script><style>p{}</style> <a href=\" JaVa\tScript:x\">!</a>"
        " <b style=\"font-weight:normal\">n</b> <span style=\"font-weight:700\">g</span></article>"
        "<p onclick=\"x()\"><a href=\"https://ok.org\" onmouseover=\"y()\">ok</a></p>");
    ASSERT_EQ(doc.content.size(), 2);
    const Node &first = doc.content[0];
    // Link text stays when the link goes, but the contents of script and style go with their tags.
    EXPECT_EQ(first.textContent(), QStringLiteral("Bonjour le monde ! n g"));
    for (const Node &text : first.content)
        for (const Mark &mark : text.marks)
            EXPECT_NE(mark.type, QStringLiteral("link"));
    // The style outranks the tag: "n" sits in a b element of normal weight and is not bold, while
    // "g" is bold through its weight of 700 alone.
    EXPECT_EQ(first.content.last().marks, QList<Mark>{makeMark(QStringLiteral("bold"))});
    // value(0) gives an empty mark when there is none, so a lost link shows up as a failed
    // comparison and not as an index out of range.
    const Mark link = doc.content[1].content[0].marks.value(0);
    EXPECT_EQ(link.attrs.value(QLatin1String("href")).toString(), QStringLiteral("https://ok.org"));
    // The input has no rel, so the reader must add it.
    EXPECT_EQ(link.attrs.value(QLatin1String("rel")).toString(), QStringLiteral("noopener noreferrer"));
    EXPECT_FALSE(toHtml(doc).contains(QLatin1String("onclick")));
}

TEST(HtmlReader, InlineContentAroundBlocksAndImages)
{
    const Node doc = docFromHtml("<p style=\"text-align:center\">avant<img src=\"https://x.org/i.png\">après</p>"
                                 "texte libre<ul><li>un<ul><li>deux</li></ul></li></ul>");
    // An image is a block of its own here, so it cuts the paragraph in three: "avant", the image,
    // "après". With the loose text, which gets its own paragraph, and the list that makes five.
    ASSERT_EQ(doc.content.size(), 5);
    EXPECT_EQ(doc.content[0].textContent(), QStringLiteral("avant"));
    EXPECT_EQ(doc.content[1].type, QStringLiteral("image"));
    EXPECT_EQ(doc.content[2].textContent(), QStringLiteral("après"));
    // The half after the image must inherit the alignment of the paragraph that was cut.
    EXPECT_EQ(doc.content[2].attr(QLatin1String("textAlign")).toString(), QStringLiteral("center"));
    EXPECT_EQ(doc.content[3].textContent(), QStringLiteral("texte libre"));
    const Node &item = doc.content[4].content[0];
    // The nested list stays inside the first item, after the paragraph for "un", and is not lifted
    // out beside it.
    ASSERT_EQ(item.content.size(), 2);
    EXPECT_EQ(item.content[1].type, QStringLiteral("bulletList"));
}

TEST(HtmlReader, ReadsSuiteAttributesAsTheirKinds)
{
    const Node doc = docFromHtml("<div data-equation=\"true\" latex=\"2\" block=\"false\"></div>"
                                 "<div data-shape=\"true\" width=\"80\" strokewidth=\"oops\"></div>"
                                 "<p><cite data-source-id=\"s1\">[x]</cite><sup data-footnote-ref data-footnote-id=\"n1\">4</sup></p>");
    // The schema decides the kind, not the look of the value: "2" stays a string for latex,
    // "false" becomes a boolean and "80" a number.
    EXPECT_EQ(doc.content[0].attr(QLatin1String("latex")), QJsonValue(QStringLiteral("2")));
    EXPECT_EQ(doc.content[0].attr(QLatin1String("block")), QJsonValue(false));
    EXPECT_EQ(doc.content[1].attr(QLatin1String("width")), QJsonValue(80));
    // A number that cannot be read falls back to the default of 2. The attribute is spelt in lower
    // case in the markup, since HTML names ignore case, yet it has to reach strokeWidth.
    EXPECT_EQ(doc.content[1].attr(QLatin1String("strokeWidth")), QJsonValue(2));
    const Node &citation = doc.content[2].content[0];
    // The markup gives no index, so this is the value for a missing one; the "[x]" inside is not
    // read as a number. The footnote below does take its number from its text.
    EXPECT_EQ(citation.attr(QLatin1String("index")).toInt(), 1);
    const Node &note = doc.content[2].content[1];
    EXPECT_EQ(note.attr(QLatin1String("id")).toString(), QStringLiteral("n1"));
    EXPECT_EQ(note.attr(QLatin1String("number")).toInt(), 4);
}

TEST(Marks, OverlappingCommentsKeepBothAnchorsThroughJsonAndHtml)
{
    const Mark one = makeMark(QStringLiteral("comment"), {{QStringLiteral("commentId"), QStringLiteral("c1")}});
    const Mark two = makeMark(QStringLiteral("comment"), {{QStringLiteral("commentId"), QStringLiteral("c2")}});
    const Mark bold = makeMark(QStringLiteral("bold"));
    // One order whatever the given one; the same comment twice is one mark; other types stay one of a kind.
    EXPECT_EQ(normalisedMarks({two, bold, one, two}), (QList<Mark>{one, two, bold}));
    // Two kinds remain from three marks: the repeated bold is dropped, and the italic stays.
    EXPECT_EQ(normalisedMarks({bold, makeMark(QStringLiteral("italic")), bold}).size(), 2);
    // Comment c1 covers "abcd" and c2 covers "cdef", so "cd" lies in both. Its marks are given as
    // c2, c1 and must read back as c1, c2.
    const Node doc = makeNode(QStringLiteral("doc"), {},
                              {makeNode(QStringLiteral("paragraph"), {},
                                        {makeText(QStringLiteral("ab"), {one}), makeText(QStringLiteral("cd"), {two, one}),
                                         makeText(QStringLiteral("ef"), {two})})});
    const Node fromJson = *nodeFromJson(doc.toJson()).node;
    EXPECT_EQ(fromJson, doc);
    EXPECT_EQ(fromJson.content[0].content[1].marks, (QList<Mark>{one, two}));
    // Takes the HTML path through the stored form, where both comment anchors on "cd" have to
    // survive as well.
    EXPECT_EQ(*documentFromStored(toHtml(doc)).node, doc) << qPrintable(toHtml(doc));
}
