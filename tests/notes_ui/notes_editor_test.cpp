// The note body editor: the stored tree survives the editor unchanged, and the additions
// of Notes (command menu, task boxes, pasted images, bubble) act on the tree.
#include "suite/notes/ui/note_editor.h"
#include "suite/common/richtext/model/node.h"
#include "suite/frame/ui/theme/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QPushButton>
#include <QJsonDocument>
#include <QListWidget>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>

using namespace notes;

namespace {

// Every block and mark the Notes editor offers.
const char *kEverything = R"({"type":"doc","content":[
  {"type":"heading","attrs":{"level":1,"textAlign":"center"},"content":[{"type":"text","text":"Titre"}]},
  {"type":"heading","attrs":{"level":2},"content":[{"type":"text","text":"Sous-titre"}]},
  {"type":"heading","attrs":{"level":3,"textAlign":"right"},"content":[{"type":"text","text":"Petit"}]},
  {"type":"paragraph","content":[
    {"type":"text","marks":[{"type":"bold"}],"text":"gras "},
    {"type":"text","marks":[{"type":"italic"}],"text":"italique "},
    {"type":"text","marks":[{"type":"underline"}],"text":"souligné "},
    {"type":"text","marks":[{"type":"strike"}],"text":"barré "},
    {"type":"text","marks":[{"type":"code"}],"text":"code"},
    {"type":"text","text":" "},
    {"type":"text","marks":[{"type":"highlight","attrs":{"color":"#fef08a"}}],"text":"surligné"},
    {"type":"text","text":" H"},
    {"type":"text","marks":[{"type":"subscript"}],"text":"2"},
    {"type":"text","text":"O x"},
    {"type":"text","marks":[{"type":"superscript"}],"text":"2"},
    {"type":"text","text":" "},
    {"type":"text","marks":[{"type":"link","attrs":{"href":"https://example.org"}}],"text":"lien"}]},
  {"type":"bulletList","content":[{"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"puce"}]}]}]},
  {"type":"orderedList","content":[{"type":"listItem","content":[{"type":"paragraph","content":[{"type":"text","text":"un"}]}]}]},
  {"type":"taskList","content":[
    {"type":"taskItem","attrs":{"checked":true},"content":[{"type":"paragraph","content":[{"type":"text","text":"fait"}]},
      {"type":"taskList","content":[{"type":"taskItem","attrs":{"checked":false},"content":[{"type":"paragraph","content":[{"type":"text","text":"imbriquée"}]}]}]}]}]},
  {"type":"blockquote","content":[{"type":"paragraph","content":[{"type":"text","text":"citation"}]}]},
  {"type":"codeBlock","attrs":{"language":"js"},"content":[{"type":"text","text":"const a = \"x\"; // note"}]},
  {"type":"horizontalRule"},
  {"type":"image","attrs":{"src":"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==","alt":"point"}},
  {"type":"table","content":[
    {"type":"tableRow","content":[{"type":"tableHeader","content":[{"type":"paragraph","content":[{"type":"text","text":"A"}]}]},{"type":"tableHeader","content":[{"type":"paragraph","content":[{"type":"text","text":"B"}]}]}]},
    {"type":"tableRow","content":[{"type":"tableCell","content":[{"type":"paragraph","content":[{"type":"text","text":"1"}]}]},{"type":"tableCell","content":[{"type":"paragraph"}]}]}]},
  {"type":"paragraph","attrs":{"textAlign":"center"},"content":[{"type":"text","text":"fin"}]}]})";

// A function that returns a value cannot use ASSERT_TRUE, so a rejected tree is recorded with the
// reader's message and the function carries on to the dereference. Pass only JSON that the reader
// accepts.
richtext::Node read(const char *json)
{
    const richtext::ReadResult result = richtext::nodeFromJson(QJsonDocument::fromJson(json).object());
    EXPECT_TRUE(result.node) << result.error.toStdString();
    return *result.node;
}

// Depth first and in document order, the node itself included, so with nested lists the outer one
// is found. A node without content has no children to visit, which ends the descent; an empty
// object means that the type does not occur.
QJsonObject firstOfType(const QJsonObject &node, const QString &type)
{
    if (node["type"].toString() == type)
        return node;
    for (const QJsonValue &child : node["content"].toArray())
        if (const QJsonObject found = firstOfType(child.toObject(), type); !found.isEmpty())
            return found;
    return {};
}

} // namespace

TEST(NoteEditor, EveryBlockAndMarkRoundTripsUnchanged)
{
    NoteEditor editor;
    const richtext::Node doc = read(kEverything);
    editor.setTree(doc);
    editor.setBodyStyle("serif", 18, 1.8); // how it looks must not reach the note
    // Both sides are written by toJson() from a tree, so the layout of the source text plays no
    // part and a difference can only come from the passage through the editor.
    EXPECT_EQ(editor.tree().toJson(), doc.toJson());
}

TEST(NoteEditor, SlashMenuIsAnOpaqueCardOverTheText)
{
    NoteEditor editor;
    editor.resize(700, 500);
    editor.show();
    editor.setFocus();
    // Twelve lines of 60 wide letters put dense text under the place where the menu will open, so
    // a see-through card would show pixels of another colour.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClicks(&editor, QString(60, u'M'));
        QTest::keyClick(&editor, Qt::Key_Return);
    }
    // Back to the start of the text, so that the menu opens with lines below it to cover.
    QTest::keyClick(&editor, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(&editor, "/");
    ASSERT_TRUE(editor.slashMenuOpen());
    // slashMenu() is the list alone; its parent is the card that has the padding around it.
    QWidget *menu = editor.slashMenu()->parentWidget();
    QApplication::processEvents();
    // Along the menu's bottom padding, under which lies the second line of text, every
    // pixel is the card's own colour.
    const QImage shot = editor.viewport()->grab().toImage();
    // bottom() is the last row inside the card, so 3 less is the fourth row from its lower edge.
    // The position is used directly in the picture of the viewport, which includes its child
    // widgets.
    const int y = menu->geometry().bottom() - 3;
    // Counts the pixels that differ: each comparison below adds 0 or 1. The scan leaves out 12
    // pixels at either end of the card.
    int other = 0;
    for (int x = menu->geometry().left() + 12; x < menu->geometry().right() - 12; ++x)
        other += shot.pixelColor(x, y) != frame::theme::surface();
    EXPECT_EQ(other, 0);
    QTest::keyClick(&editor, Qt::Key_Escape);
}

TEST(NoteEditor, SlashMenuFiltersMovesAndInsertsATable)
{
    NoteEditor editor;
    editor.resize(700, 500);
    editor.show();
    editor.setFocus();
    QTest::keyClicks(&editor, "/");
    ASSERT_TRUE(editor.slashMenuOpen());
    EXPECT_EQ(editor.slashMenu()->count(), 11);
    QTest::keyClick(&editor, Qt::Key_Up);
    // With 11 commands the rows run from 0 to 10, so one step up from the first row wraps round to
    // 10.
    EXPECT_EQ(editor.slashMenu()->currentRow(), 10); // cyclic
    QTest::keyClick(&editor, Qt::Key_Escape);
    EXPECT_FALSE(editor.slashMenuOpen());

    // A new document, so that the slash typed above cannot be mistaken for part of the next
    // command or fail the check on leftover text.
    editor.setTree(richtext::emptyDocument());
    // The filter word is not how the matching entry begins, which is "Tableau", so the menu has to
    // search further than the start of its labels.
    QTest::keyClicks(&editor, "/colonnes");
    ASSERT_TRUE(editor.slashMenuOpen());
    ASSERT_EQ(editor.slashMenu()->count(), 1);
    EXPECT_TRUE(editor.slashMenu()->item(0)->text().startsWith("Tableau"));
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_FALSE(editor.slashMenuOpen());
    const QJsonObject table = firstOfType(editor.tree().toJson(), "table");
    ASSERT_FALSE(table.isEmpty());
    const QJsonArray rows = table["content"].toArray();
    // The table inserted is three by three, with header cells in the first row and plain cells in
    // the next.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0]["content"].toArray().size(), 3);
    EXPECT_EQ(rows[0]["content"][0]["type"].toString(), "tableHeader");
    EXPECT_EQ(rows[1]["content"][0]["type"].toString(), "tableCell");
    // Choosing a command also takes away what was typed to find it, slash included.
    EXPECT_FALSE(editor.text().contains("/"));

    editor.setTree(richtext::emptyDocument());
    QTest::keyClicks(&editor, "/cases");
    QTest::keyClick(&editor, Qt::Key_Return);
    EXPECT_FALSE(firstOfType(editor.tree().toJson(), "taskList").isEmpty());
}

TEST(NoteEditor, ClickingATaskBoxTicksIt)
{
    NoteEditor editor;
    editor.setTree(read(R"({"type":"doc","content":[{"type":"taskList","content":[
        {"type":"taskItem","attrs":{"checked":false},"content":[{"type":"paragraph","content":[{"type":"text","text":"lait"}]}]}]}]})"));
    // Called directly, without a mouse event. The return value tells whether there was a task to
    // toggle: true both when ticking and when unticking, false in the empty document at the end.
    ASSERT_TRUE(editor.toggleTaskAt(0));
    EXPECT_TRUE(firstOfType(editor.tree().toJson(), "taskItem").value("attrs").toObject().value("checked").toBool());
    ASSERT_TRUE(editor.toggleTaskAt(0));
    EXPECT_FALSE(firstOfType(editor.tree().toJson(), "taskItem").value("attrs").toObject().value("checked").toBool());
    editor.setTree(richtext::emptyDocument());
    EXPECT_FALSE(editor.toggleTaskAt(0));
}

TEST(NoteEditor, APastedImageIsEmbeddedAsData)
{
    NoteEditor editor;
    QImage image(4, 3, QImage::Format_RGB32);
    // A QImage created from a size has undefined pixels until it is filled.
    image.fill(Qt::red);
    auto *data = new QMimeData; // the clipboard takes it
    data->setImageData(image);
    editor.setFocus();
    QApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
    editor.paste();
    const QJsonObject node = firstOfType(editor.tree().toJson(), "image");
    ASSERT_FALSE(node.isEmpty());
    // The picture travels inside the tree as a PNG data URI, so the note does not depend on a file
    // elsewhere.
    EXPECT_TRUE(node.value("attrs").toObject().value("src").toString().startsWith("data:image/png;base64,"));
}

TEST(NoteEditor, SelectingTextShowsTheBubble)
{
    NoteEditor editor;
    editor.resize(600, 400);
    editor.show();
    editor.setTree(read(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"mot gras"}]}]})"));
    EXPECT_FALSE(editor.bubble()->isVisible());
    QTextCursor cursor = editor.textCursor();
    // In "mot gras" the second word covers positions 4 to 8. The first call sets the anchor at 4,
    // and KeepAnchor stretches the selection from there.
    cursor.setPosition(4);
    cursor.setPosition(8, QTextCursor::KeepAnchor);
    // textCursor() gives a copy, so the selection takes effect in the editor, and the bubble
    // appears, only when the cursor is set back.
    editor.setTextCursor(cursor);
    EXPECT_TRUE(editor.bubble()->isVisible());
    editor.bubble()->findChild<QPushButton *>("bubble-bold")->click();
    // Bold on part of the text splits it in two: "mot " stays at index 0 without a mark and "gras"
    // becomes index 1 with it.
    EXPECT_EQ(editor.tree().toJson()["content"][0]["content"][1]["marks"][0]["type"].toString(), "bold");
}
