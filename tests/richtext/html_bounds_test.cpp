// HTML the reader must survive: containers without content, and nesting far deeper than
// any document, read in linear time without deep recursion.
#include "model_fixture.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/common/richtext/model/html_writer.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace richtext;

namespace {

// Takes one string per top-level block, so a list or table gives its whole text as a single entry,
// and a block without text gives an empty string rather than no entry.
QStringList blockTexts(const Node &doc)
{
    QStringList texts;
    for (const Node &block : doc.content)
        texts << block.textContent();
    return texts;
}

// A node without children has depth 1. The recursion goes as deep as the tree, so it relies on the
// reader having bounded the nesting.
int depth(const Node &node)
{
    int deepest = 0;
    for (const Node &child : node.content)
        deepest = qMax(deepest, depth(child));
    return deepest + 1;
}

QString repeated(const char *piece, int times) { return QString::fromLatin1(piece).repeated(times); }

} // namespace

TEST(HtmlBounds, EmptyContainersAreDroppedAndTheirNeighboursKept)
{
    const struct
    {
        // Expected texts of {""} mean that one block is left but holds no text, which differs from
        // a dropped container: "<p>a</p><ul></ul><p>b</p>" must give two entries, not three.
        const char *html;
        QStringList texts;
    } cases[] = {
        {"<p>a</p><ul></ul><p>b</p>", {"a", "b"}},
        {"<p>a</p><ol></ol><p>b</p>", {"a", "b"}},
        {"<p>a</p><table></table><p>b</p>", {"a", "b"}},
        {"<p>a</p><table><tr></tr></table><p>b</p>", {"a", "b"}},
        {"<ul> </ul>", {""}},
        {"<ul>texte sans item</ul>", {"texte sans item"}},
        {"<p>a<ul></ul>b</p>", {"a", "b"}},
        {"<div><ol><li></li></ol></div>", {""}},
    };
    for (const auto &c : cases) {
        const Node doc = parseHtml(QString::fromUtf8(c.html));
        EXPECT_EQ(blockTexts(doc), c.texts) << c.html;
        EXPECT_TRUE(fitsContent(doc)) << c.html;
    }
}

TEST(HtmlBounds, HundredThousandNestedListsReadWithinTheBoundAndSaveBack)
{
    const QString html = repeated("<ul><li>", 100000) + QStringLiteral("au fond") + repeated("</li></ul>", 100000);
    const Node doc = parseHtml(html);
    EXPECT_TRUE(doc.textContent().contains(QLatin1String("au fond")));
    // Each list level costs two nodes, the list and its item, hence twice the limit. The 4 leaves
    // room for nodes outside those pairs, such as the doc, a paragraph and the text.
    EXPECT_LE(depth(doc), 2 * kMaxHtmlNesting + 4);
    // What was read can be stored and read again.
    const QByteArray stored = QJsonDocument(doc.toJson()).toJson(QJsonDocument::Compact);
    // QJsonDocument gives up on input nested too deeply, so a looser bound in the reader would
    // show here as a failed reread.
    const ReadResult reread = nodeFromJson(QJsonDocument::fromJson(stored).object());
    ASSERT_TRUE(reread.node) << reread.error.toStdString();
    EXPECT_EQ(*reread.node, doc);

    // Nothing is closed here, so all 50000 elements are still open at the "x". In HTML the slash
    // of "<div/>" does not close the element, so that case nests like "<div>".
    for (const char *open : {"<div>", "<blockquote>", "<b>", "<span>", "<table><tr><td>", "<div/>"}) {
        const Node deep = parseHtml(repeated(open, 50000) + QStringLiteral("x"));
        EXPECT_EQ(deep.textContent(), QStringLiteral("x")) << open;
    }
}

TEST(HtmlBounds, OrdinaryMarkupReadsAsBefore)
{
    EXPECT_EQ(parseHtml(toHtml(everyTypeDocument())), everyTypeDocument());

    // Elements the parser closes by themselves do not count as nesting.
    const Node items = parseHtml(QStringLiteral("<ul>") + repeated("<li>item", 500) + QStringLiteral("</ul>"));
    // Each <li> ends the one before it, so the 500 items are siblings in one list. Counted as
    // nesting, they could hit the limit and be flattened.
    ASSERT_EQ(items.content.size(), 1);
    EXPECT_EQ(items.content[0].content.size(), 500);
    EXPECT_EQ(parseHtml(repeated("<p>para", 300)).content.size(), 300);
    const Node rows = parseHtml(QStringLiteral("<table>") + repeated("<tr><td>a<td>b", 300) + QStringLiteral("</table>"));
    // A new <tr> ends both the open cell and the open row, which gives 300 rows side by side in
    // the one table.
    EXPECT_EQ(rows.content[0].content.size(), 300);
}
