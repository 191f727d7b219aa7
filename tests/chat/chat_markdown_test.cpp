/*
 * Feeds Markdown-like answer text to `chatBlocks` and `chatInlineHtml` and compares the HTML and
 * code they return. `chatBlocks` splits text into Rich and Code blocks at the fences, while
 * `chatInlineHtml` handles the marks inside one line. Input tags must come out escaped, with
 * Markdown still applied around them.
 */
#include "suite/chat/model/chat_markdown.h"

#include <gtest/gtest.h>

namespace {

const chat::ChatInk ink{"#eeeeee"};

TEST(ChatMarkdown, HtmlInAnAnswerStaysText)
{
    const QList<chat::ChatBlock> blocks = chat::chatBlocks("<img src=x onerror=alert(1)> et <script>alert(2)</script>\n- <b>**gras**</b>", ink);
    ASSERT_EQ(blocks.size(), 1);
    const QString &html = blocks[0].html;
    EXPECT_FALSE(html.contains("<img"));
    EXPECT_FALSE(html.contains("<script"));
    EXPECT_TRUE(html.contains("&lt;img src=x onerror=alert(1)&gt;"));
    EXPECT_TRUE(html.contains("&lt;script&gt;alert(2)&lt;/script&gt;"));
    EXPECT_TRUE(html.contains("<li>&lt;b&gt;<b>gras</b>&lt;/b&gt;</li>"));
}

TEST(ChatMarkdown, InlineFormsTakeTheShortestMatchWithoutNesting)
{
    struct Case
    {
        QString line, html;
    };
    // In the third case bold closes at the first `**` it meets, so of the three final stars two
    // end the bold and the third stays as text. The star before `pas` stays too, because marks
    // inside bold are not read again.
    const Case cases[] = {
        {"**a** et **b**", "<b>a</b> et <b>b</b>"},
        {"*i* `c*d*`", "<i>i</i> <code style=\"background-color:#eeeeee;\">&nbsp;c*d*&nbsp;</code>"},
        {"**gras *pas italique***", "<b>gras *pas italique</b>*"},
        {"2 * 3 = 6", "2 * 3 = 6"},
        {"a & b < c", "a &amp; b &lt; c"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chat::chatInlineHtml(c.line, ink), c.html) << c.line.toStdString();
}

TEST(ChatMarkdown, BlocksFollowTheLines)
{
    // The fence line is indented and padded, yet the language is plain `cpp`. The fence cuts the
    // text in three: Rich, Code, Rich.
    const QList<chat::ChatBlock> blocks = chat::chatBlocks("# Titre\n## Sous-titre\n- un\n* deux\n1. premier\n2. second\n\ntexte\n"
                                               "  ```cpp  \nint a = 1; // **pas gras** <tag>\n```\nfin",
                                               ink);
    ASSERT_EQ(blocks.size(), 3);
    EXPECT_EQ(blocks[0].kind, chat::ChatBlock::Rich);
    const QString &html = blocks[0].html;
    EXPECT_TRUE(html.contains("<h2 style=\"margin-top:8px;margin-bottom:4px;\">Titre</h2>"));
    EXPECT_TRUE(html.contains(">Sous-titre</h3>"));
    EXPECT_EQ(html.count("<ul"), 1);
    EXPECT_TRUE(html.contains("<li>un</li><li>deux</li></ul>"));
    EXPECT_EQ(html.count("<ol"), 1);
    EXPECT_TRUE(html.contains("<li>premier</li><li>second</li></ol>"));
    EXPECT_TRUE(html.contains("font-size:5px"));
    EXPECT_EQ(blocks[1].kind, chat::ChatBlock::Code);
    EXPECT_EQ(blocks[1].language, "cpp");
    EXPECT_EQ(blocks[1].code, "int a = 1; // **pas gras** <tag>");
    EXPECT_EQ(blocks[2].html, "<p style=\"margin:0;\">fin</p>");
}

TEST(ChatMarkdown, AnUnclosedFenceRunsToTheEnd)
{
    // The code keeps its inner line break but gains none at the end.
    const QList<chat::ChatBlock> blocks = chat::chatBlocks("Voici :\n```\nligne 1\nligne 2", ink);
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks[1].language, "");
    EXPECT_EQ(blocks[1].code, "ligne 1\nligne 2");
}

} // namespace
