/*
 * Drives the editor mostly as a user would, with key presses, undo and the clipboard, and compares
 * the resulting node tree or text with what the model should hold. The mapping tests leave the
 * widget out: they load a tree into a QTextDocument and read it back, which must lose nothing. The
 * other tests fill a RichTextEditor by typing or with setTree, act through keys or commands(), and
 * read the result with tree() or text(). Commands and undo steps return whether they changed
 * something, and several tests rely on that answer.
 */
#include "tests/richtext/model_fixture.h"
#include "suite/common/richtext/model/text_extract.h"
#include "suite/common/richtext/model/html_reader.h"
#include "suite/common/richtext/model/html_writer.h"
#include "suite/common/json_fields.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace richtext;

namespace {

// An empty string becomes a block without children, not a block that holds an empty text node.
Node paragraphs(const QStringList &texts, const QString &type = QStringLiteral("paragraph"))
{
    QList<Node> blocks;
    for (const QString &text : texts)
        blocks.append(makeNode(type, {}, text.isEmpty() ? QList<Node>() : QList<Node>{makeText(text)}));
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

void typeInto(RichTextEditor &editor, const QString &text)
{
    // Real key events are sent, one for each character, so the rules run while typing, which
    // setting the text directly would bypass.
    QTest::keyClicks(&editor, text);
}

} // namespace

TEST(EditorMapping, EveryTypeSurvivesTheTextDocument)
{
    const Node doc = everyTypeDocument();
    QTextDocument text;
    loadTree(&text, doc);
    const Node back = treeFromDocument(&text);
    // The sizes must agree before the loop indexes both lists. Comparing block by block then names
    // the one that differs.
    ASSERT_EQ(back.content.size(), doc.content.size());
    for (int i = 0; i < doc.content.size(); ++i)
        EXPECT_EQ(back.content[i].toJson(), doc.content[i].toJson())
            << "block " << i << "\n" << qPrintable(json::compact(back.content[i].toJson())) << "\n"
            << qPrintable(json::compact(doc.content[i].toJson()));
    // The count taken from the text document and the one taken from the tree are separate
    // functions and must agree.
    EXPECT_EQ(countDocument(&text), countText(doc));
}

TEST(EditorMapping, TablesFirstLastAndSideBySide)
{
    // Covers a table at the very start, two with nothing between them, one nested in a cell and
    // one that ends a quote. A QTextDocument needs text blocks around its tables, and those must
    // not come back as paragraphs that the tree never had.
    const Node doc = parseHtml(QStringLiteral("<table><tr><td>a</td></tr></table><table><tr><th>b</th><td><p>c</p><table><tr><td>d</td></tr></table></td></tr></table>"
                                              "<blockquote><table><tr><td>e</td></tr></table></blockquote>"));
    QTextDocument text;
    loadTree(&text, doc);
    EXPECT_EQ(treeFromDocument(&text).toJson(), doc.toJson())
        << qPrintable(json::compact(treeFromDocument(&text).toJson())) << "\n" << qPrintable(json::compact(doc.toJson()));
}

TEST(RichTextEditorInput, RulesTypedInTheEditor)
{
    struct Case
    {
        const char *typed;
        // The comparison is exact, so each default attribute must be listed. The keys are in
        // alphabetical order because QJsonObject keeps them sorted.
        const char *json; // the first block, compact
    };
    // Text follows each marker, which shows that the caret ends up inside the new block: after "1.
    // " the letters "un" land in the paragraph of the first list item.
    const QList<Case> cases{
        {"## Titre", R"({"attrs":{"indent":0,"legalNumber":null,"level":2,"lineHeight":null,"paragraphBorder":null,"spaceAfter":null,"spaceBefore":null,"textAlign":null},"content":[{"text":"Titre","type":"text"}],"type":"heading"})"},
        {"> cite", R"({"attrs":{"indent":0},"content":[{"attrs":{"dropCap":false,"indent":0,"lineHeight":null,"paragraphBorder":null,"spaceAfter":null,"spaceBefore":null,"textAlign":null},"content":[{"text":"cite","type":"text"}],"type":"paragraph"}],"type":"blockquote"})"},
        {"1. un", R"({"attrs":{"start":1,"type":null},"content":[{"content":[{"attrs":{"dropCap":false,"indent":0,"lineHeight":null,"paragraphBorder":null,"spaceAfter":null,"spaceBefore":null,"textAlign":null},"content":[{"text":"un","type":"text"}],"type":"paragraph"}],"type":"listItem"}],"type":"orderedList"})"},
        {"[x] fait", R"({"content":[{"attrs":{"checked":true},"content":[{"attrs":{"dropCap":false,"indent":0,"lineHeight":null,"paragraphBorder":null,"spaceAfter":null,"spaceBefore":null,"textAlign":null},"content":[{"text":"fait","type":"text"}],"type":"paragraph"}],"type":"taskItem"}],"type":"taskList"})"},
        {"```js x", R"({"attrs":{"language":"js"},"content":[{"text":"x","type":"text"}],"type":"codeBlock"})"},
    };
    for (const Case &c : cases) {
        // Each case gets a new editor, as a block rule needs its marker at the start of a block.
        RichTextEditor editor;
        typeInto(editor, QString::fromUtf8(c.typed));
        EXPECT_EQ(json::compact(editor.tree().content.first().toJson()), QString::fromUtf8(c.json)) << c.typed;
    }
    const QList<std::pair<const char *, const char *>> typography{
        {"a--b", "a—b"}, {"(c) 2024", "© 2024"}, {"1/2 tasse", "½ tasse"}, {"x -> y", "x → y"}};
    for (const auto &[typed, expected] : typography) {
        RichTextEditor editor;
        typeInto(editor, QString::fromUtf8(typed));
        EXPECT_EQ(editor.text(), QString::fromUtf8(expected)) << typed;
    }
}

TEST(RichTextEditorInput, OneUndoRevertsARule)
{
    RichTextEditor editor;
    typeInto(editor, QStringLiteral("## "));
    ASSERT_EQ(editor.tree().content.first().type, QStringLiteral("heading"));
    // The rule is an undo step of its own, apart from the typing that set it off. One undo gives
    // back the paragraph with "## " still in it, so the marker can be kept as plain text.
    QTest::keyClick(&editor, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.tree().content.first().type, QStringLiteral("paragraph"));
    EXPECT_EQ(editor.text(), QStringLiteral("## "));

    RichTextEditor dash;
    typeInto(dash, QStringLiteral("a--"));
    QTest::keyClick(&dash, Qt::Key_Z, Qt::ControlModifier);
    // The typed "--" comes back in place of the dash, and the "a" before it is not lost.
    EXPECT_EQ(dash.text(), QStringLiteral("a--"));
}

TEST(RichTextEditorInput, UndoMergesQuickEditsAndKeepsAHundredSteps)
{
    RichTextEditor editor;
    typeInto(editor, QStringLiteral("abc"));
    // The clock is moved by hand, so no real time passes. A gap of exactly kMergeMs is enough to
    // start a new step, while letters typed without a gap share one: "abc" and "def" make two
    // steps.
    uiClock().advance(RichTextEditor::kMergeMs);
    typeInto(editor, QStringLiteral("def"));
    EXPECT_TRUE(editor.undoStep());
    EXPECT_EQ(editor.text(), QStringLiteral("abc"));
    EXPECT_TRUE(editor.undoStep());
    EXPECT_EQ(editor.text(), QString());
    // With no step left, undo reports false and changes nothing, and the redo after it still
    // works.
    EXPECT_FALSE(editor.undoStep());
    EXPECT_TRUE(editor.redoStep());
    EXPECT_EQ(editor.text(), QStringLiteral("abc"));

    RichTextEditor many;
    // The alignment alternates so that each call changes the document and returns true. These
    // commands do not merge although the clock stands still, so each leaves a step.
    for (int i = 0; i < RichTextEditor::kUndoDepth + 5; ++i)
        ASSERT_TRUE(many.commands().setTextAlign(i % 2 ? QStringLiteral("center") : QStringLiteral("right")));
    int undone = 0;
    while (many.undoStep())
        ++undone;
    // Five more steps were made than are kept, so the history must stop at its limit and the first
    // changes can no longer be undone.
    EXPECT_EQ(undone, RichTextEditor::kUndoDepth);
}

TEST(RichTextEditorCommands, SortAndLegalNumbering)
{
    RichTextEditor editor;
    editor.setTree(paragraphs({QStringLiteral("b"), QStringLiteral("À"), QStringLiteral("a")}));
    editor.selectAll();
    EXPECT_TRUE(editor.commands().sortSelection(SortDirection::Ascending, SortKind::Alpha));
    EXPECT_EQ(editor.text(QStringLiteral("|")), QStringLiteral("À|a|b"));
    // Sorting what is already in order returns false and leaves no undo step, which is why the
    // single undo below goes straight back to "b|À|a".
    EXPECT_FALSE(editor.commands().sortSelection(SortDirection::Ascending, SortKind::Alpha));
    EXPECT_TRUE(editor.undoStep());
    EXPECT_EQ(editor.text(QStringLiteral("|")), QStringLiteral("b|À|a"));

    const Node headings = parseHtml(QStringLiteral("<h1>a</h1><h2>b</h2><h2>c</h2><h1>d</h1><h3>e</h3>"));
    editor.setTree(headings);
    EXPECT_TRUE(editor.commands().toggleLegalNumbering());
    QStringList numbers;
    for (const Node &block : editor.tree().content)
        numbers << block.attr(QLatin1String("legalNumber")).toString();
    EXPECT_EQ(numbers, (QStringList{"1", "1.1", "1.2", "2", "2.0.1"}));
    // The same command switches the numbering off again and sets the attribute back to null, not
    // to an empty string.
    editor.commands().toggleLegalNumbering();
    EXPECT_TRUE(editor.tree().content.first().attr(QLatin1String("legalNumber")).isNull());
}

TEST(RichTextEditorCommands, IndentLimitsAndListNesting)
{
    RichTextEditor editor;
    editor.setTree(parseHtml(QStringLiteral("<p style=\"padding-left:300px\">dix</p><p>zéro</p>")));
    // The 300px padding is read as the greatest indent, so the command refuses to go further. The
    // caret is in the first paragraph after setTree.
    EXPECT_FALSE(editor.commands().indent());
    // Moves the caret to the second paragraph, which has no indent: it cannot go lower, and Tab
    // raises it to 1.
    QTest::keyClick(&editor, Qt::Key_Down);
    EXPECT_FALSE(editor.commands().outdent());
    QTest::keyClick(&editor, Qt::Key_Tab);
    EXPECT_EQ(editor.tree().content[1].attr(QLatin1String("indent")).toInt(), 1);

    editor.setTree(parseHtml(QStringLiteral("<ul><li>un</li><li>deux</li></ul>")));
    QTest::keyClick(&editor, Qt::Key_Down);
    QTest::keyClick(&editor, Qt::Key_Tab);
    const Node first = editor.tree().content.first().content.first();
    // Tab in a list nests the item instead of raising an indent: "deux" moves into a new list
    // inside the item before it, after that item's own paragraph.
    ASSERT_EQ(first.content.size(), 2);
    EXPECT_EQ(first.content[1].type, QStringLiteral("bulletList"));
    EXPECT_EQ(first.content[1].textContent(), QStringLiteral("deux"));
}

TEST(RichTextEditorCommands, EnterInListsAndFootnotes)
{
    RichTextEditor editor;
    typeInto(editor, QStringLiteral("- un"));
    QTest::keyClick(&editor, Qt::Key_Return);
    typeInto(editor, QStringLiteral("deux"));
    QTest::keyClick(&editor, Qt::Key_Return);
    // The first Return opens an empty third item, and Return in an empty item leaves the list. The
    // item must go as well, so the list keeps two items and "fin" becomes a paragraph after it.
    QTest::keyClick(&editor, Qt::Key_Return);
    typeInto(editor, QStringLiteral("fin"));
    const Node doc = editor.tree();
    ASSERT_EQ(doc.content.size(), 2);
    EXPECT_EQ(doc.content[0].content.size(), 2);
    EXPECT_EQ(doc.content[1].textContent(), QStringLiteral("fin"));

    editor.setTree(parseHtml(QStringLiteral("<p>a<sup data-footnote-ref>1</sup>b<sup data-footnote-ref>2</sup></p>")));
    // The caret must stand before both notes, so that adding one forces the others to be
    // renumbered.
    editor.moveCursor(QTextCursor::Start);
    QString addedId;
    int addedNumber = 0;
    // Connected before the command runs, because the signal is expected during the call. The
    // lambda writes to locals by reference, which live as long as the editor is used here.
    QObject::connect(&editor, &RichTextEditor::footnoteAdded, [&](const QString &id, int number) {
        addedId = id;
        addedNumber = number;
    });
    const QString id = editor.commands().insertFootnote();
    EXPECT_EQ(addedId, id);
    // Notes follow the order of their references: the new first one is 1, the others move on.
    EXPECT_EQ(addedNumber, 1);
    // The inline nodes are now the new note, "a", a note, "b", a note, so the references sit at 0,
    // 2 and 4.
    const QList<Node> inlines = editor.tree().content.first().content;
    EXPECT_EQ(inlines[0].attr(QLatin1String("number")).toInt(), 1);
    EXPECT_EQ(inlines[2].attr(QLatin1String("number")).toInt(), 2);
    EXPECT_EQ(inlines[4].attr(QLatin1String("number")).toInt(), 3);
}

TEST(RichTextEditorClipboard, CopyPasteKeepsMarksAndRefusesUnsafeContent)
{
    RichTextEditor source;
    source.setTree(parseHtml(QStringLiteral("<p>un <strong>gras</strong> mot</p>")));
    source.selectAll();
    source.copy();
    RichTextEditor target;
    // The quote is made first and is still empty, so the paste must go into it and not replace it.
    typeInto(target, QStringLiteral("> "));
    target.paste();
    const Node pasted = target.tree().content.first();
    EXPECT_EQ(pasted.type, QStringLiteral("blockquote"));
    // The bold word is the second inline node, between "un " and " mot". value(0) gives a default
    // mark when there is none, so a lost mark fails the comparison instead of reading past the
    // list.
    EXPECT_EQ(pasted.content.first().content[1].marks.value(0).type, QStringLiteral("bold"));

    auto *data = new QMimeData;
    data->setHtml(QStringLiteral("<p><a href=\"javascript:alert(1)\">x</a></p><img src=\"file:///etc/passwd\"><script>y()</script>"));
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
    RichTextEditor unsafe;
    unsafe.paste();
    const Node doc = unsafe.tree();
    // The refused link loses its mark but keeps its text, while the image and the script go
    // entirely and leave no empty block.
    EXPECT_EQ(toHtml(doc), QStringLiteral("<p>x</p>"));
}
