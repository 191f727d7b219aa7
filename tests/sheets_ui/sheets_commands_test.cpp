// The page's commands driven as a person would: the fill handle, the cell menu, the
// ribbon's row, column, merge and freeze buttons, clipboard keys, paste special, zoom,
// resizing, name suggestions and the drawer; each checked on screen and in the store.
#include "sheets_page_fixture.h"
#include "suite/sheets/model/workbook_saver.h"
#include "suite/sheets/model/workbook_session.h"
#include "suite/sheets/ui/cell_display.h"
#include "suite/sheets/ui/name_suggestions.h"
#include "suite/frame/ui/widgets/document_drawer.h"
#include "suite/sheets/ui/sheet_commands.h"
#include "support/ui_test.h"

#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QPushButton>
#include <QToolButton>

using namespace sheets;

namespace {

class SheetsCommandsTest : public OpenWorkbookTest
{
protected:
    // Formats the evaluated value with an empty format, so tests compare the result of a formula
    // and not the cell's own styling.
    QString shown(int row, int col) { return displayValue(grid->evaluation().value(row, col), {}); }
    // click() on a disabled button does nothing, so the enabled check turns a silent no-op into a
    // failure. A failed ASSERT leaves only this helper; the calling test goes on.
    void press(const char *button)
    {
        auto *b = page->findChild<QToolButton *>(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        ASSERT_TRUE(b->isEnabled()) << button;
        b->click();
        QApplication::processEvents();
    }
    // Points are in viewport coordinates. The move event is built by hand to report the left
    // button as held, and a single move is enough for the grid to follow the drag.
    void drag(QPoint from, QPoint to)
    {
        QWidget *view = grid->viewport();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(to), view->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, to);
    }
    // Enter commits the entry and moves the active cell on, so tests click the cell they need
    // again before they run a command.
    void type(int row, int col, const QString &entry)
    {
        click(grid, row, col);
        typeText(entry);
        enter();
    }
};

} // namespace

TEST_F(SheetsCommandsTest, FillHandleDragShowsDashedPreviewThenFillsAndSaves)
{
    type(1, 0, QStringLiteral("lundi"));
    type(1, 1, QStringLiteral("=A1&\"!\""));
    click(grid, 1, 0);
    click(grid, 1, 1, Qt::ShiftModifier);
    const QPoint handle = grid->fillHandleRect().center(); // zoom 100 %: view coordinates
    QWidget *view = grid->viewport();
    QTest::mousePress(view, Qt::LeftButton, {}, handle);
    // Only the local position is filled in; the grid has to find the cell under the pointer from
    // that alone.
    QMouseEvent move(QEvent::MouseMove, QPointF(grid->cellRect(3, 1).center()), QPointF(), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(view, &move);
    ASSERT_TRUE(grid->fillPreview());
    // A CellRange lists first row, last row, first column, last column, so this is A1:B3, the
    // source row included.
    EXPECT_EQ(*grid->fillPreview(), (CellRange{1, 3, 0, 1}));
    QTest::mouseRelease(view, Qt::LeftButton, {}, grid->cellRect(3, 1).center());
    EXPECT_FALSE(grid->fillPreview());
    // Two columns wide: the row is copied, its formula shifted.
    EXPECT_EQ(raw(3, 0), QStringLiteral("lundi"));
    // B3 is two rows below B1, so the relative A1 in its formula becomes A3.
    EXPECT_EQ(raw(3, 1), QStringLiteral("=A3&\"!\""));
    EXPECT_EQ(grid->selection(), (CellRange{1, 3, 0, 1}));

    // One column: a series.
    click(grid, 1, 0);
    // Filling A2:A4 from "lundi" gives mardi, mercredi, jeudi, and replaces the copies that the
    // first drag left in A2 and A3.
    drag(grid->fillHandleRect().center(), grid->cellRect(4, 0).center());
    EXPECT_EQ(shown(2, 0), QStringLiteral("mardi"));
    EXPECT_EQ(shown(4, 0), QStringLiteral("jeudi"));
    // Saving waits for a delay measured on the test's clock; moving that clock forward makes the
    // write happen without real waiting.
    uiClock().advance(WorkbookSaver::kDelayMs);
    const QJsonObject cells = savedCells(doc.id);
    EXPECT_EQ(cells.value(QLatin1String("A4")).toObject().value(QLatin1String("raw")).toString(), QStringLiteral("jeudi"));
    EXPECT_EQ(cells.value(QLatin1String("B3")).toObject().value(QLatin1String("raw")).toString(), QStringLiteral("=A3&\"!\""));
}

TEST_F(SheetsCommandsTest, InsertAndDeleteRowsFromTheRibbonRewriteFormulas)
{
    type(1, 0, QStringLiteral("1"));
    type(2, 0, QStringLiteral("2"));
    type(5, 1, QStringLiteral("=A1+A2"));
    // Inserting above row 2 pushes the 2 from A2 to A3 and the formula from B5 to B6. Its A1
    // stays, its A2 becomes A3, and the sum is still 1 + 2 = 3.
    click(grid, 2, 0);
    press("sheetsInsertRowAbove");
    EXPECT_EQ(raw(6, 1), QStringLiteral("=A1+A3"));
    EXPECT_EQ(shown(6, 1), QStringLiteral("3"));
    click(grid, 1, 0);
    // Everything moves up by one: the formula returns to B5 and its A3 becomes A2. The deleted A1
    // has no new address, so the reference turns into #REF! and the error spreads to the result.
    press("sheetsDeleteRow");
    EXPECT_EQ(raw(5, 1), QStringLiteral("=#REF!+A2"));
    EXPECT_EQ(shown(5, 1), QStringLiteral("#REF!"));
    // One undo step per command.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(raw(6, 1), QStringLiteral("=A1+A3"));
    click(grid, 1, 0);
    // A new first column shifts the formula from B6 to C6 and its references from column A to
    // column B.
    press("sheetsInsertColLeft");
    EXPECT_EQ(raw(6, 2), QStringLiteral("=B1+B3"));
    leave();
    EXPECT_EQ(savedCells(doc.id).value(QLatin1String("C6")).toObject().value(QLatin1String("raw")).toString(),
              QStringLiteral("=B1+B3"));
}

TEST_F(SheetsCommandsTest, CellMenuOpensInsideTheWindowAndRunsItsEntries)
{
    EXPECT_EQ(menuPosition({100, 100}, {1280, 800}, 8), QPoint(100, 100));
    // The menu is taken as 180 wide and 32 per entry plus 16: x is held at 1280 - 180 = 1100 and y
    // at 800 - 8 * 32 - 16 = 528.
    EXPECT_EQ(menuPosition({1270, 790}, {1280, 800}, 8), QPoint(1100, 800 - 32 * 8 - 16));

    type(3, 2, QStringLiteral("x"));
    const QPoint inCell = grid->cellRect(3, 2).center();
    // A right click arrives as a context menu event on the viewport, with the cell's point in
    // local and in global coordinates. It also makes C3 the active cell, which the later insertion
    // relies on.
    QContextMenuEvent event(QContextMenuEvent::Mouse, inCell, grid->viewport()->mapToGlobal(inCell));
    QApplication::sendEvent(grid->viewport(), &event);
    QApplication::processEvents();
    auto *menu = page->findChild<QMenu *>(QStringLiteral("sheetsCellMenu"));
    ASSERT_TRUE(menu && menu->isVisible());
    EXPECT_EQ(grid->active(), (CellPos{3, 2}));
    menu->close();
    QApplication::processEvents();

    // Near the window's corner the menu moves left and up.
    QMenu *corner = page->openCellMenu(window.mapToGlobal(QPoint(1275, 795)));
    QApplication::processEvents();
    // The menu's geometry is in screen coordinates, so it is mapped back before it is compared
    // with the window's limits.
    const QRect inWindow(window.mapFromGlobal(corner->geometry().topLeft()), corner->size());
    EXPECT_LE(inWindow.left(), 1280 - 180);
    EXPECT_LE(inWindow.top(), 800 - 32 * 8 - 16);
    QAction *insertAbove = corner->findChild<QAction *>(QStringLiteral("insertRowAbove"));
    ASSERT_TRUE(insertAbove);
    // The active cell is still C3, wherever the menu was opened, so the new row goes above row 3
    // and "x" moves down to C4.
    insertAbove->trigger();
    EXPECT_EQ(raw(4, 2), QStringLiteral("x"));
}

TEST_F(SheetsCommandsTest, MergeFreezeAndHeaderButtons)
{
    type(2, 1, QStringLiteral("titre"));
    click(grid, 2, 1);
    click(grid, 3, 2, Qt::ShiftModifier);
    auto *merge = page->findChild<QToolButton *>(QStringLiteral("sheetsMerge"));
    EXPECT_EQ(merge->toolTip(), QStringLiteral("Fusionner les cellules"));
    press("sheetsMerge");
    // A merge is kept under the address of its top-left cell, with its extent in rows and columns:
    // B2:C3 is a 2 by 2 span at "B2".
    EXPECT_EQ(page->session()->activeSheet().merges.value(QStringLiteral("B2")), (MergeSpan{2, 2, {}}));
    EXPECT_EQ(merge->toolTip(), QStringLiteral("Annuler la fusion"));
    // Leaves the merged area first, so that the next click really changes the active cell. C3 is
    // covered by the merge, and clicking it lands on B2.
    click(grid, 5, 5);
    click(grid, 3, 2);
    EXPECT_EQ(grid->active(), (CellPos{2, 1}));
    // The same button splits the cells again when the active cell belongs to a merge.
    press("sheetsMerge");
    EXPECT_TRUE(page->session()->activeSheet().merges.isEmpty());

    // Freezing takes everything up to and including the active cell: row 2 gives 2 frozen rows,
    // and column index 0 gives 1 frozen column.
    click(grid, 2, 0);
    press("sheetsFreezeRows");
    EXPECT_EQ(page->session()->activeSheet().freezeRows, 2);
    EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("sheetsFreezeRows"))->toolTip(), QStringLiteral("Libérer les lignes"));
    press("sheetsFreezeCols");
    EXPECT_EQ(page->session()->activeSheet().freezeCols, 1);
    // A frozen row stays on screen when the grid scrolls.
    grid->setActive(CellPos{200, 3});
    EXPECT_EQ(grid->cellRect(1, 3).top(), SheetGrid::kColumnHeaderHeight);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->cellRect(200, 3).center()));

    press("sheetsHeadersToggle");
    // Without headers A1 sits at the very origin, even though the grid is still scrolled, because
    // its row and column are both frozen.
    EXPECT_EQ(grid->cellRect(1, 0).topLeft(), QPoint(0, 0));
    EXPECT_EQ(page->findChild<QToolButton *>(QStringLiteral("sheetsHeadersToggle"))->toolTip(), QStringLiteral("Afficher les en-têtes"));
}

TEST_F(SheetsCommandsTest, ClipboardKeysAndPasteSpecial)
{
    type(1, 0, QStringLiteral("4"));
    type(2, 0, QStringLiteral("=A1*2"));
    click(grid, 1, 0);
    click(grid, 2, 0, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    // Other programs receive the evaluated results, one line per row: A2 gives 8 and not its
    // formula.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("4\n8"));
    click(grid, 5, 2);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    // Pasting inside the sheet brings the formula back and not the text on the clipboard. Its
    // references are not shifted, unlike those of the fill handle or Ctrl+D.
    EXPECT_EQ(raw(6, 2), QStringLiteral("=A1*2")); // pasted as copied
    EXPECT_EQ(grid->selection(), (CellRange{5, 6, 2, 2}));

    click(grid, 5, 4);
    page->openPasteSpecial();
    auto *dialog = page->findChild<QDialog *>(QStringLiteral("sheetsPasteSpecial"));
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->findChild<QRadioButton *>(QStringLiteral("sheetsPaste_pasteValues"))->click();
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsPasteConfirm"))->click();
    QApplication::processEvents();
    // The second copied cell lands in E6, and pasting values stores its result, 8, in place of the
    // formula.
    EXPECT_EQ(raw(6, 4), QStringLiteral("8"));

    // Text copied in another program arrives as entries.
    QGuiApplication::clipboard()->setText(QStringLiteral("a\tb\n1\t2\n"));
    click(grid, 10, 0);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(raw(10, 1), QStringLiteral("b"));
    EXPECT_EQ(raw(11, 1), QStringLiteral("2"));

    // Ctrl+D copies the row above into the selection, shifted.
    click(grid, 3, 0);
    click(grid, 4, 0, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_D, Qt::ControlModifier);
    // The source is A2, the row just above the selection A3:A4. A4 lies two rows below it, so
    // =A1*2 becomes =A3*2.
    EXPECT_EQ(raw(4, 0), QStringLiteral("=A3*2"));
    QTest::keyClick(grid, Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(page->session()->activeSheet().cells.get(4, 0)->format->bold.value_or(false));
}

TEST_F(SheetsCommandsTest, ZoomScalesTheGridAndClicksStillFindTheirCell)
{
    const QRect normal = grid->cellRect(3, 2);
    auto *zoom = page->findChild<QComboBox *>(QStringLiteral("sheetsZoom"));
    EXPECT_EQ(zoom->currentText(), QStringLiteral("100 %"));
    // The entry is looked up by its numeric data, which does not depend on how the label is
    // spelled.
    zoom->setCurrentIndex(zoom->findData(200));
    EXPECT_EQ(grid->zoomPercent(), 200);
    EXPECT_EQ(grid->cellRect(3, 2).width(), normal.width() * 2);
    // cellRect already gives scaled view coordinates. Clicking there checks the way back, from a
    // scaled point to the right cell, and the editor must open on that same scaled corner.
    click(grid, 3, 2);
    EXPECT_EQ(grid->active(), (CellPos{3, 2}));
    typeText(QStringLiteral("z"));
    EXPECT_EQ(grid->cellEditor()->geometry().topLeft(), grid->cellRect(3, 2).topLeft());
}

TEST_F(SheetsCommandsTest, ColumnAndRowResizeStopAtTheirMinimums)
{
    const QRect a = grid->cellRect(1, 0);
    // QRect::right() is the last pixel inside the cell, so the border to grab is one further;
    // bottom() below needs the same step.
    const int edgeX = a.right() + 1;
    drag(QPoint(edgeX, SheetGrid::kColumnHeaderHeight / 2), QPoint(edgeX + 40, SheetGrid::kColumnHeaderHeight / 2));
    // The column started 100 wide, and the drag of 40 makes it 140.
    EXPECT_EQ(page->session()->activeSheet().columnWidth(0), 140);
    // Dragging to x = 0 asks for less than the minimum, so the width stops at kMinColumnWidth and
    // does not collapse.
    drag(QPoint(edgeX + 40, SheetGrid::kColumnHeaderHeight / 2), QPoint(0, SheetGrid::kColumnHeaderHeight / 2));
    EXPECT_EQ(page->session()->activeSheet().columnWidth(0), SheetGrid::kMinColumnWidth);
    const int edgeY = grid->cellRect(2, 0).bottom() + 1;
    drag(QPoint(SheetGrid::kRowHeaderWidth / 2, edgeY), QPoint(SheetGrid::kRowHeaderWidth / 2, edgeY - 100));
    EXPECT_EQ(page->session()->activeSheet().rowHeight(2), SheetGrid::kMinRowHeight);
    // Sizes are no undo step.
    EXPECT_FALSE(page->session()->history().canUndo());
}

TEST_F(SheetsCommandsTest, NameSuggestionsCompleteInTheFormulaBar)
{
    auto *formula = page->findChild<QLineEdit *>(QStringLiteral("sheetsFormula"));
    click(grid, 1, 0);
    formula->setFocus();
    QTest::keyClicks(formula, QStringLiteral("=so"));
    NameSuggestions *list = page->suggestions();
    ASSERT_TRUE(list->isVisible());
    ASSERT_FALSE(list->entries().isEmpty());
    // The match ignores case: "so" typed in lower case finds names that begin with "SO".
    EXPECT_TRUE(list->entries().first().name.startsWith(QStringLiteral("SO")));
    EXPECT_TRUE(list->entries().first().isFunction);
    QTest::keyClick(formula, Qt::Key_Down);
    QTest::keyClick(formula, Qt::Key_Up);
    QTest::keyClick(formula, Qt::Key_Up); // stops at the first entry
    EXPECT_EQ(list->highlighted(), 0);
    const QString first = list->entries().first().name;
    QTest::keyClick(formula, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    // With the list open, Return completes the name and does not commit the entry: "so" is
    // replaced, and a function also gets its opening parenthesis.
    EXPECT_EQ(formula->text(), QStringLiteral("=") + first + QStringLiteral("("));
    // The bar and the grid share one edit, so text completed in one must show in the other.
    EXPECT_EQ(grid->editText(), formula->text());
    QTest::keyClicks(formula, QStringLiteral("4;5)"));
    QTest::keyClick(formula, Qt::Key_Escape); // no list open: cancels the edit
    EXPECT_FALSE(grid->isEditing());
    // A name with a digit offers nothing.
    formula->setFocus();
    QTest::keyClicks(formula, QStringLiteral("=A1"));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(SheetsCommandsTest, DrawerOpensAndLaterFeaturesSaySoon)
{
    auto *drawerButton = page->findChild<QToolButton *>(QStringLiteral("sheetsDrawerButton"));
    ASSERT_TRUE(drawerButton && drawerButton->isEnabled());
    drawerButton->click();
    QApplication::processEvents();
    auto *drawer = page->findChild<frame::DocumentDrawer *>();
    ASSERT_TRUE(drawer);
    EXPECT_TRUE(drawer->isVisible());
    int soon = 0;
    QList<QToolButton *> buttons = page->findChild<QWidget *>(QStringLiteral("sheetsHeader"))->findChildren<QToolButton *>();
    buttons += page->findChild<QWidget *>(QStringLiteral("sheetsRibbon"))->findChildren<QToolButton *>();
    // A disabled button in the header or the ribbon must tell the user why, through a tooltip that
    // ends in "Bientôt".
    for (QToolButton *b : buttons)
        if (!b->isEnabled()) {
            EXPECT_TRUE(b->toolTip().endsWith(QStringLiteral("Bientôt"))) << b->toolTip().toStdString();
            ++soon;
        }
    // Without a minimum count the loop would also pass if it met no disabled button at all.
    EXPECT_GT(soon, 10);
}
