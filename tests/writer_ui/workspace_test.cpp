// The Writer workspace in the real suite window: the page card and its settings, the "/"
// menu, the status bar, the lock and the modes.
#include "writer_page_fixture.h"
#include "suite/common/richtext/model/node.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/ui/layout/desk_view.h"
#include "suite/writer/ui/layout/page_card.h"
#include "suite/writer/ui/layout/ruler.h"
#include "suite/writer/ui/workspace/page_layout_panel.h"
#include "suite/writer/ui/workspace/ribbon.h"
#include "suite/writer/ui/workspace/slash_menu.h"
#include "suite/writer/ui/workspace/status_bar.h"
#include "suite/writer/ui/writer_page.h"
#include "support/ui_test.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QTextBlock>
#include <QTextList>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace richtext;
using namespace writer;

using WriterWorkspaceTest = WriterPageFixture;

// A change of settings resizes the card at once, but reaches the store only after a delay. The
// expected sizes are millimetres at 96 dpi: an A4 width of 210 mm is 793.7 px, rounded to 794, and
// a 25 mm margin is 94 px.
TEST_F(WriterWorkspaceTest, CardFollowsPageSettingsAndSavesThem)
{
    WriterPage *page = openNew();
    ASSERT_TRUE(page && page->card());
    EXPECT_EQ(page->card()->width(), 794);
    EXPECT_EQ(page->card()->padding(), QMargins(94, 94, 94, 94));
    // A lower bound, since the card may grow with its content; 297 mm gives 1122.5 px, rounded up
    // to 1123.
    EXPECT_GE(page->card()->height(), 1123);

    PageSettings letter = page->pageSettings();
    letter.size = QStringLiteral("Letter");
    letter.orientation = QStringLiteral("landscape");
    page->applyPageSettings(letter);
    // Landscape makes the long side the width. 1054 fits 279 mm at 96 dpi (1054.5), whereas 11
    // inches would give 1056.
    EXPECT_EQ(page->card()->width(), 1054);
    // The test clock is moved on by exactly the save delay, so the pending save runs without real
    // waiting.
    uiClock().advance(WriterPage::kPageSettingsDelayMs);
    EXPECT_EQ(storedSettings(page->documentId()).value(QLatin1String("size")).toString(), QStringLiteral("Letter"));

    // Choosing white in the panel leaves no colour; a colour and its reset likewise.
    PageSettings coloured = page->pageSettings();
    // The clock is not advanced between setting the colour and resetting it, so both changes fall
    // within one delay. What matters is the final state: no colour key in the store, and a card
    // that falls back to white.
    coloured.setBackgroundColor(QStringLiteral("#fef3c7"));
    page->applyPageSettings(coloured);
    EXPECT_EQ(page->card()->paperColor(), QColor(0xfef3c7));
    QTest::mouseClick(child<QPushButton>(page, "writerBackgroundReset"), Qt::LeftButton);
    uiClock().advance(WriterPage::kPageSettingsDelayMs);
    EXPECT_FALSE(storedSettings(page->documentId()).contains(QLatin1String("backgroundColor")));
    EXPECT_EQ(page->card()->paperColor(), QColor(Qt::white));
}

// The watermark exists only as long as its text does: the first typed letter creates it with an
// opacity of 0.15, and emptying the field removes the whole object instead of leaving one with
// empty text.
TEST_F(WriterWorkspaceTest, WatermarkTextCreatesAndRemovesTheWatermark)
{
    WriterPage *page = openNew();
    QLineEdit *field = child<QLineEdit>(page, "writerWatermarkText");
    QTest::keyClicks(field, QStringLiteral("BROUILLON"));
    ASSERT_TRUE(page->pageSettings().watermark);
    EXPECT_EQ(page->pageSettings().watermark->opacity, 0.15);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    EXPECT_FALSE(page->pageSettings().watermark);
}

// The button adds the placeholder behind the text already typed, and it is stored as the literal
// "{{page}}", not as a number. Header and footer have a save delay of their own, apart from that
// of the page settings.
TEST_F(WriterWorkspaceTest, HeaderFieldAppendsPagePlaceholderAndSaves)
{
    WriterPage *page = openNew();
    QTest::keyClicks(child<QLineEdit>(page, "writerHeaderField"), QStringLiteral("Rapport "));
    QTest::mouseClick(child<QToolButton>(page, "writerHeaderFieldPage"), Qt::LeftButton);
    uiClock().advance(WriterPage::kHeaderFooterDelayMs);
    EXPECT_EQ(suite.library().getDoc(page->documentId())->field(QLatin1String("header")).toString(), QStringLiteral("Rapport {{page}}"));
}

// While the menu is open, the keys still go to the editor: arrows move the highlight, letters
// narrow the list, and Return runs the highlighted entry.
TEST_F(WriterWorkspaceTest, SlashTabEnterInsertsATableWithAHeaderRow)
{
    WriterPage *page = openNew();
    RichTextEditor *editor = page->editor();
    editor->setFocus();
    // The slash follows a space here, which is what lets the menu open; the end of the test shows
    // the opposite case.
    QTest::keyClicks(editor, QStringLiteral("Avant /"));
    ASSERT_TRUE(page->slashMenu()->isVisible());
    EXPECT_EQ(page->slashMenu()->entries().size(), 10);
    QTest::keyClick(editor, Qt::Key_Up); // wraps to the last entry
    EXPECT_EQ(page->slashMenu()->highlighted(), 9);
    QTest::keyClicks(editor, QStringLiteral("tab"));
    ASSERT_EQ(page->slashMenu()->entries().size(), 1);
    // The highlight stood on 9, and one entry is left after "tab". It has to return to 0, or it
    // would point past the end of the list and Return would have nothing to insert.
    EXPECT_EQ(page->slashMenu()->highlighted(), 0);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_FALSE(page->slashMenu()->isVisible());
    const Node tree = editor->tree();
    // At least two blocks, because the editor may keep a paragraph after the table.
    ASSERT_GE(tree.content.size(), 2);
    // The typed command "/tab" is removed when the entry runs, while the text and the space before
    // it stay.
    EXPECT_EQ(tree.content[0].textContent(), QStringLiteral("Avant "));
    const Node &table = tree.content[1];
    ASSERT_EQ(table.type, QStringLiteral("table"));
    ASSERT_EQ(table.content.size(), 3);
    for (const Node &row : table.content)
        EXPECT_EQ(row.content.size(), 3);
    EXPECT_EQ(table.content[0].content[0].type, QStringLiteral("tableHeader"));
    EXPECT_EQ(table.content[1].content[0].type, QStringLiteral("tableCell"));
    // The caret waits in the first cell.
    QTest::keyClicks(editor, QStringLiteral("cellule"));
    EXPECT_EQ(editor->tree().content[1].content[0].content[0].textContent(), QStringLiteral("cellule"));
    // Goes to the end of the document, away from the word just typed: a slash directly behind
    // "cellule" would be inside a word and open nothing.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);

    // Escape closes the menu; a slash inside a word opens none.
    QTest::keyClicks(editor, QStringLiteral("/ti"));
    EXPECT_TRUE(page->slashMenu()->isVisible());
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(page->slashMenu()->isVisible());
    // The slash in "et/ou" has a letter before it, so it is plain text.
    QTest::keyClicks(editor, QStringLiteral(" et/ou"));
    EXPECT_FALSE(page->slashMenu()->isVisible());
}

// In an empty document the table takes the place of the empty paragraph instead of following it,
// and typing goes straight into its first cell.
TEST_F(WriterWorkspaceTest, TableButtonInAnEmptyDocumentPutsTheTableFirstAndTheCaretInA1)
{
    WriterPage *page = openNew();
    RichTextEditor *editor = page->editor();
    editor->setFocus();
    // The table button belongs to tab 1, which has to be shown before its widgets exist.
    showTab(page, 1);
    child<QToolButton>(page, "writerInsertTable")->click();
    QTest::keyClicks(editor, QStringLiteral("A1"));
    const Node tree = editor->tree();
    // value(0) yields a default Node when the list is empty, so a missing table fails this check
    // instead of reading out of range.
    ASSERT_EQ(tree.content.value(0).type, QStringLiteral("table"));
    EXPECT_EQ(tree.content[0].content[0].content[0].textContent(), QStringLiteral("A1"));
}

// The figures in the status bar are brought up to date some time after an edit, hence the waits.
// The session time comes from a clock that the test can replace.
TEST_F(WriterWorkspaceTest, StatusBarShowsReadingTimeGoalAndSessionTime)
{
    WriterPage *page = openNew({{QStringLiteral("content"), words(450).toJson()}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QLabel>(page, "writerWordCount")->text() == QStringLiteral("450 mots"); }));
    EXPECT_EQ(child<QLabel>(page, "writerReadingTime")->text(), QStringLiteral("~ 3 min"));

    page->editor()->setTree(words(250));
    // The typed space counts as an edit but adds no word, so the count stays at 250, and 250 of
    // 500 gives 50 %.
    page->editor()->typeText(QStringLiteral(" "));
    showTab(page, 3);
    QLineEdit *goal = child<QLineEdit>(page, "writerGoal");
    QTest::keyClicks(goal, QStringLiteral("500"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QLabel>(page, "writerGoalText")->text() == QStringLiteral("50 % (500 mots)"); }));
    EXPECT_EQ(child<QWidget>(page, "writerGoalBar")->property("goalColor").toString(), QStringLiteral("#3b82f6"));

    // The clock returns milliseconds: 3665 s is 61 × 60 + 5, shown as 61:05, so the minutes run on
    // past 60 and no hours appear. The label is read straight away, so setting the clock must
    // refresh it.
    page->statusBar()->setClock([] { return qint64(3665) * 1000; });
    EXPECT_EQ(child<QLabel>(page, "writerSessionTime")->text(), QStringLiteral("⏱ 61:05"));

    page->editor()->setTree(makeNode(QStringLiteral("doc")));
    page->editor()->typeText(QStringLiteral(" ")); // no word at all
    // isHidden() asks whether the label itself was hidden. isVisible() would also be false when
    // merely a parent is not shown, and would prove less.
    EXPECT_TRUE(QTest::qWaitFor([&] { return child<QLabel>(page, "writerReadingTime")->isHidden(); }));
    EXPECT_TRUE(child<QLabel>(page, "writerReadability")->isHidden());
}

// The lock makes the editor read-only until the password that set it is entered again. One button
// does both, and which of the two it does depends on the current state.
TEST_F(WriterWorkspaceTest, LockNeedsAPasswordAndOnlyTheSameOneUnlocks)
{
    WriterPage *page = openNew();
    showTab(page, 5);
    QLineEdit *password = child<QLineEdit>(page, "writerLockPassword");
    QToolButton *lock = child<QToolButton>(page, "writerLockButton");
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    // With an empty field the click does nothing, so a page cannot be locked without a password.
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_FALSE(page->isLocked());
    EXPECT_FALSE(page->editor()->isReadOnly());

    QTest::keyClicks(password, QStringLiteral("secret"));
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_TRUE(page->isLocked());
    EXPECT_TRUE(page->editor()->isReadOnly());
    // The field is emptied on locking, or the next click would unlock the page with the password
    // still standing there.
    EXPECT_TRUE(password->text().isEmpty());

    // Read mode and the lock both make the editor read-only. Leaving read mode must not lift the
    // lock, so the state has to be worked out from both.
    page->setReadMode(true);
    page->setReadMode(false);
    EXPECT_TRUE(page->editor()->isReadOnly());

    QTest::keyClicks(password, QStringLiteral("autre"));
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_TRUE(page->isLocked());
    // Cleared by hand, so that "secret" is not typed behind the wrong attempt.
    password->clear();
    QTest::keyClicks(password, QStringLiteral("secret"));
    QTest::mouseClick(lock, Qt::LeftButton);
    EXPECT_FALSE(page->isLocked());
    EXPECT_FALSE(page->editor()->isReadOnly());
    EXPECT_TRUE(password->text().isEmpty());
    // Nothing of the password reaches the store.
    EXPECT_FALSE(QJsonDocument(suite.library().getDoc(page->documentId())->toJson()).toJson().contains("secret"));
}

// Three ways of viewing a page. Read mode blocks editing and shows a banner with the way back,
// focus mode hides the ribbon and sets a fixed card width, and zoom scales the desk.
TEST_F(WriterWorkspaceTest, ReadFocusAndZoom)
{
    WriterPage *page = openNew();
    QTest::mouseClick(child<QToolButton>(page, "writerReadButton"), Qt::LeftButton);
    EXPECT_TRUE(page->editor()->isReadOnly());
    EXPECT_TRUE(child<QWidget>(page, "writerReadBanner")->isVisible());
    QTest::mouseClick(child<QPushButton>(page, "writerResumeEditing"), Qt::LeftButton);
    EXPECT_FALSE(page->editor()->isReadOnly());

    page->setFocusMode(true);
    EXPECT_FALSE(page->ribbon()->isVisible());
    EXPECT_EQ(page->card()->width(), PageCard::kFocusWidth);
    // Escape goes to the editor, which has to pass it on to the page for focus mode to end.
    QTest::keyClick(page->editor(), Qt::Key_Escape);
    EXPECT_FALSE(page->focusMode());
    EXPECT_TRUE(page->ribbon()->isVisible());

    page->setZoom(150);
    // m11 is the horizontal scale of the view's transform, so 150 % is 1.5.
    EXPECT_DOUBLE_EQ(page->desk()->transform().m11(), 1.5);
    // Values above the maximum are cut to 200, not refused.
    page->setZoom(400);
    EXPECT_EQ(page->desk()->zoom(), 200);
}

// Features still to come carry the property "soon". Their buttons must be disabled and say so in
// the tooltip.
TEST_F(WriterWorkspaceTest, LaterFeaturesAreVisibleButDisabled)
{
    WriterPage *page = openNew();
    // Tabs are built when first shown, and findChildren() sees just what has been built, so the
    // tabs after the first are opened before the search.
    for (int tab = 1; tab < Ribbon::tabNames().size(); ++tab)
        showTab(page, tab);
    int soon = 0;
    for (QToolButton *button : page->ribbon()->findChildren<QToolButton *>())
        if (button->property("soon").toBool()) {
            // Ordinary buttons lack the property and read as false. The count keeps the test from
            // passing when no marked button is found.
            ++soon;
            EXPECT_FALSE(button->isEnabled());
            EXPECT_TRUE(button->toolTip().contains(QStringLiteral("Bientôt")));
        }
    EXPECT_GT(soon, 10);
}

// A tab built late has to read the current settings when it is built, since it missed the earlier
// change. Afterwards its controls must write to the same settings.
TEST_F(WriterWorkspaceTest, ATabShownLaterShowsTheSettingsMadeBeforeAndEditsThem)
{
    WriterPage *page = openNew();
    PageSettings settings = page->pageSettings();
    settings.size = QStringLiteral("Letter");
    settings.columns = 2;
    page->applyPageSettings(settings);
    EXPECT_FALSE(page->ribbon()->findChild<QComboBox *>(QStringLiteral("writerPaperSize"))); // not built with the page

    showTab(page, 2);
    EXPECT_EQ(page->ribbon()->currentTab(), 2);
    EXPECT_EQ(child<QComboBox>(page, "writerPaperSize")->currentData().toString(), QStringLiteral("Letter"));
    EXPECT_TRUE(child<QToolButton>(page, "writerColumns2")->isChecked());
    // The column buttons exclude each other, so exactly the one for the current setting may be
    // checked.
    EXPECT_FALSE(child<QToolButton>(page, "writerColumns1")->isChecked());
    QTest::mouseClick(child<QToolButton>(page, "writerColumns1"), Qt::LeftButton);
    EXPECT_EQ(page->pageSettings().columns, 1);
    EXPECT_TRUE(child<QToolButton>(page, "writerColumns1")->isChecked());
}

// Works on a ruler alone, without a page. Default settings give 160 mm of text, which is 210 mm
// less two margins of 25 mm.
TEST(WriterRuler, MarkersKeepFiveMillimetresApart)
{
    Ruler ruler;
    ruler.setSettings({});
    EXPECT_DOUBLE_EQ(ruler.textWidthMm(), 160);
    ruler.setRightMm(20);
    // 150 mm would pass the right marker, which stands 20 mm from the right edge, so the left
    // marker stops 5 mm short of it.
    ruler.setLeftMm(150);
    EXPECT_DOUBLE_EQ(ruler.leftMm(), 135); // 160 − 20 − 5
    ruler.setIndentLevel(2);
    // An indent level moves the same left marker: level 2 puts it at 24 mm.
    EXPECT_DOUBLE_EQ(ruler.leftMm(), 24);
    ruler.setLeftMm(-10);
    // Negative positions stop at the left edge of the text.
    EXPECT_DOUBLE_EQ(ruler.leftMm(), 0);
}

namespace {

// Builds a document of equal paragraphs. The words carry the paragraph's number, such as "texte0
// texte0" and then "texte1 texte1", so a failure shows which paragraph is meant.
Node paragraphs(int count, int wordsEach)
{
    QList<Node> blocks;
    for (int p = 0; p < count; ++p) {
        QStringList list;
        for (int i = 0; i < wordsEach; ++i)
            list << QStringLiteral("texte%1").arg(p);
        blocks.append(makeNode(QStringLiteral("paragraph"), {}, {makeText(list.join(QLatin1Char(' ')))}));
    }
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

} // namespace

// The document stays one long narrow column in its own layout; slices say which stretch of it,
// from "from" to "to", appears at which point of the card. Painting, clicks and the caret
// therefore have to be mapped between document and viewport.
TEST_F(WriterWorkspaceTest, TwoColumnsShowTheTextSideBySideOnTheCard)
{
    WriterPage *page = openNew({{QStringLiteral("content"), paragraphs(120, 30).toJson()}});
    RichTextEditor *editor = page->editor();
    const int oneColumnHeight = page->card()->height();
    // With one column there are no slices, and the document is shown just as it is laid out.
    EXPECT_TRUE(editor->slices().isEmpty());

    PageSettings two = page->pageSettings();
    two.columns = 2;
    page->applyPageSettings(two);
    const QList<RichTextEditor::Slice> slices = editor->slices();
    ASSERT_EQ(slices.size(), 2);
    const double columnWidth = editor->document()->textWidth();
    // The gap between the columns is 24 px. A text width of about 606 px gives (606 − 24) / 2 =
    // 291 px a column, and the second one starts at about 315.
    EXPECT_NEAR(columnWidth, (page->pageSettings().textWidthPx() - 24) / 2, 1);
    EXPECT_EQ(slices[0].at, QPointF(0, 0));
    EXPECT_NEAR(slices[1].at.x(), columnWidth + 24, 1);
    EXPECT_EQ(slices[1].at.y(), 0);
    // Balanced: each column holds about half of the narrow text, and the card ends with the
    // taller one.
    const double narrowHeight = editor->document()->documentLayout()->documentSize().height();
    EXPECT_NEAR(slices[0].to - slices[0].from, narrowHeight / 2, 40);
    EXPECT_NEAR(slices[0].to - slices[0].from, slices[1].to - slices[1].from, 40);
    // The full narrow height would break this limit; half of it plus the top and bottom padding
    // stays below.
    EXPECT_LT(page->card()->height(), narrowHeight * 0.6 + page->card()->padding().top() * 2);

    // The last paragraph is shown in the second column, at the column's left edge.
    QAbstractTextDocumentLayout *layout = editor->document()->documentLayout();
    const QTextBlock last = editor->document()->lastBlock();
    // In the layout this block lies far down at the left. toViewport() has to move it right by the
    // second slice's offset and up by the height that the first column already shows.
    const QPointF shown = editor->toViewport(layout->blockBoundingRect(last).topLeft());
    EXPECT_NEAR(shown.x(), slices[1].at.x(), 0.5);
    EXPECT_LT(shown.y(), page->card()->height());

    // A click in the second column puts the caret into the text shown there.
    const QPoint click = (slices[1].at + QPointF(20, 5)).toPoint();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, click);
    const QRectF caretBlock = layout->blockBoundingRect(editor->textCursor().block());
    // The bottom edge is compared, not the top, because a paragraph may begin in the first column
    // and run on into the second.
    EXPECT_GE(caretBlock.bottom(), slices[1].from);
    // The caret's rectangle is in viewport coordinates, so it must be drawn in the second column,
    // near the click, and not at its place in the layout.
    EXPECT_GE(editor->caretRect().left(), slices[1].at.x());
    EXPECT_LT(editor->caretRect().left(), slices[1].at.x() + 40);

    // Back to one column: the document as laid out.
    two.columns = 1;
    page->applyPageSettings(two);
    EXPECT_TRUE(editor->slices().isEmpty());
    // Returning to one column must give exactly the old height, with nothing left over from the
    // slices.
    EXPECT_EQ(page->card()->height(), oneColumnHeight);
}

// Bullets and numbers are painted outside the text, so no character format can be asked for their
// colour. The test takes a picture of the viewport and counts light blue pixels before and after
// the marks are switched on.
TEST_F(WriterWorkspaceTest, FormattingMarksColourListBulletsAndNumbers)
{
    const Node doc = makeNode(
        QStringLiteral("doc"), {},
        {makeNode(QStringLiteral("bulletList"), {},
                  {makeNode(QStringLiteral("listItem"), {}, {makeNode(QStringLiteral("paragraph"), {}, {makeText(QStringLiteral("Puce"))})})}),
         makeNode(QStringLiteral("orderedList"), {},
                  {makeNode(QStringLiteral("listItem"), {}, {makeNode(QStringLiteral("paragraph"), {}, {makeText(QStringLiteral("Numéro"))})})})});
    WriterPage *page = openNew({{QStringLiteral("content"), doc.toJson()}});
    RichTextEditor *editor = page->editor();
    QAbstractTextDocumentLayout *layout = editor->document()->documentLayout();
    // Light blue pixels left of each item's text, where the bullet or number is drawn.
    const auto blueBeforeText = [&](const QTextBlock &block) {
        // A fresh picture at each call, since the same function is used before and after the
        // switch. Positions in the document serve directly as pixels, which needs an unscrolled
        // view, a single column and a pixel ratio of 1.
        const QImage image = editor->viewport()->grab().toImage();
        const QRectF box = layout->blockBoundingRect(block);
        // The first line's x is relative to its block, so adding it to the block's left edge gives
        // where the text starts; the marker lies left of that.
        const int textLeft = int(box.left() + block.layout()->lineAt(0).x());
        int blue = 0;
        for (int y = int(box.top()); y < int(box.top() + block.layout()->lineAt(0).height()); ++y)
            for (int x = 0; x < textLeft; ++x) {
                const QColor c = image.pixelColor(x, y);
                // Blue must exceed red by more than 60 and be above 180. White and grey fail the
                // first test because red and blue are equal, and a dark blue such as (0, 0, 150)
                // fails the second.
                blue += c.blue() - c.red() > 60 && c.blue() > 180 ? 1 : 0;
            }
        return blue;
    };
    const QTextBlock bullet = editor->document()->firstBlock();
    // There may be blocks outside both lists in between, so the search goes on to the next block
    // that belongs to a list, or ends at an invalid block after the last one.
    QTextBlock number = bullet.next();
    while (number.isValid() && !number.textList())
        number = number.next();
    ASSERT_TRUE(bullet.textList() && number.isValid());
    // Without the marks the count must be zero; otherwise the later count would not show that the
    // switch caused the colour.
    EXPECT_EQ(blueBeforeText(bullet), 0);
    EXPECT_EQ(blueBeforeText(number), 0);
    QTest::mouseClick(child<QToolButton>(page, "writerShowMarks"), Qt::LeftButton);
    ASSERT_TRUE(page->card()->formattingMarks());
    EXPECT_GT(blueBeforeText(bullet), 4);
    EXPECT_GT(blueBeforeText(number), 4);
}

// Widgets already on screen must change their texts in place: the pointers fetched in French are
// read again after the switch. Tabs and pages built later must start in the current language.
TEST_F(WriterWorkspaceTest, EnglishShowsEnglishWriterTexts)
{
    WriterPage *page = openNew({{QStringLiteral("content"), words(450).toJson()}});
    QToolButton *home = child<QToolButton>(page, "ribbonTab0");
    // Tab 1 is opened before the switch, so that its table button is built in French and has to be
    // translated afterwards.
    showTab(page, 1);
    QToolButton *table = child<QToolButton>(page, "writerInsertTable");
    QLabel *wordCount = child<QLabel>(page, "writerWordCount");
    EXPECT_EQ(home->text(), QStringLiteral("Accueil"));
    EXPECT_EQ(table->toolTip(), QStringLiteral("Insérer un tableau"));

    suite.language().setLang(QStringLiteral("en"));
    EXPECT_EQ(home->text(), QStringLiteral("Home"));
    EXPECT_EQ(table->toolTip(), QStringLiteral("Insert a table"));
    // The count is read at once, without waiting, so the language change itself must rewrite the
    // label with the number it already shows.
    EXPECT_EQ(wordCount->text(), QStringLiteral("450 words"));
    EXPECT_EQ(child<QLineEdit>(page, "writerHeaderField")->placeholderText(), QStringLiteral("Document header (shown when printed)"));
    // Tabs first shown after the change are built in English.
    for (int tab = 2; tab < Ribbon::tabNames().size(); ++tab)
        showTab(page, tab);
    // Covers buttons built before the switch as well as after it; the ending must be English in
    // both cases.
    for (QToolButton *button : page->ribbon()->findChildren<QToolButton *>()) {
        if (button->property("soon").toBool()) {
            EXPECT_TRUE(button->toolTip().endsWith(QStringLiteral(" — Soon"))) << qPrintable(button->toolTip());
        }
    }

    // A page opened in English is built in English, and French comes back.
    WriterPage *second = openNew();
    EXPECT_EQ(child<QToolButton>(second, "ribbonTab5")->text(), QStringLiteral("Review"));
    EXPECT_EQ(child<QToolButton>(second, "writerDarkButton")->toolTip(), QStringLiteral("Dark mode"));
    // The second page was built in English and has never shown French, so its texts cannot come
    // from an earlier state of the widgets.
    suite.language().setLang(QStringLiteral("fr"));
    EXPECT_EQ(child<QToolButton>(second, "ribbonTab5")->text(), QStringLiteral("Révision"));
}
