// The Sheets page in the real suite window, driven by keys and clicks: typing, formulas
// picked by click, the save cycle, the status bar, merged blocks and a missing record.
#include "sheets_page_fixture.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/model/workbook_saver.h"
#include "suite/sheets/model/workbook_session.h"
#include "suite/sheets/ui/cell_display.h"
#include "suite/sheets/ui/sheet_grid.h"
#include "suite/sheets/ui/sheets_page.h"
#include "support/ui_test.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace sheets;


// Follows one sum from the keyboard to the library and back: typed, evaluated, saved after the
// delay, then loaded by a new page.
TEST_F(SheetsPageTest, SumTypedInTheGridShowsAndIsSavedAfterThePause)
{
    const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("sheets"));
    SheetsPage *page = open(doc.id);
    ASSERT_TRUE(page && page->grid());
    SheetGrid *grid = page->grid();
    click(grid, 1, 0);
    for (const char *entry : {"1", "2", "3.5"}) {
        typeText(QString::fromLatin1(entry));
        enter();
    }
    // Each Enter commits and moves one row down, so three entries from A1 end on A4.
    EXPECT_EQ(grid->active(), (CellPos{4, 0}));
    typeText(QStringLiteral("=SUM(A1:A3)"));
    // The formula bar follows the text while it is still being typed, before Enter commits it.
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("sheetsFormula"))->text(), QStringLiteral("=SUM(A1:A3)"));
    enter();
    // 1 + 2 + 3.5 is 6.5, displayed with a decimal comma although the entry was typed with a
    // point.
    EXPECT_EQ(displayValue(grid->evaluation().value(4, 0), {}), QStringLiteral("6,5"));
    EXPECT_EQ(label(page, QStringLiteral("sheetsSaveState")), QStringLiteral("Enregistrement…"));
    // The commit has only scheduled a save at this point; the library must still hold no cells.
    EXPECT_TRUE(savedCells(doc.id).isEmpty());

    // Moving the test clock by exactly the saver's delay triggers the save without a real wait.
    uiClock().advance(WorkbookSaver::kDelayMs);
    EXPECT_EQ(label(page, QStringLiteral("sheetsSaveState")), QStringLiteral("Enregistré"));
    const QJsonObject cells = savedCells(doc.id);
    EXPECT_EQ(cells.value(QLatin1String("A4")).toObject().value(QLatin1String("raw")).toString(), QStringLiteral("=SUM(A1:A3)"));
    EXPECT_EQ(cells.value(QLatin1String("A3")).toObject().value(QLatin1String("raw")).toString(), QStringLiteral("3.5"));

    leave();
    // Leaving deletes the first page, so both page and grid are fetched anew. The sum must now
    // come from evaluating the saved formula again.
    page = open(doc.id);
    EXPECT_EQ(displayValue(page->grid()->evaluation().value(4, 0), {}), QStringLiteral("6,5"));
}

// While a formula is being edited, a click on another cell inserts its address instead of
// committing the edit and moving there.
TEST_F(SheetsPageTest, FormulaPickedByClickingCells)
{
    const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("sheets"));
    SheetsPage *page = open(doc.id);
    SheetGrid *grid = page->grid();
    WorkbookSession &session = *page->session();
    session.setCellText(2, 1, QStringLiteral("4"));
    session.setCellText(3, 2, QStringLiteral("5"));
    click(grid, 1, 3);
    typeText(QStringLiteral("="));
    click(grid, 2, 1);
    // An unfinished reference is left at the end on purpose, so the next click has something to
    // replace.
    typeText(QStringLiteral("+C"));
    click(grid, 3, 2); // replaces the partial "C"
    EXPECT_EQ(grid->editText(), QStringLiteral("=B2+C3"));
    enter();
    // The formula lands in D1, where the edit began, and not in C3, which was clicked last.
    EXPECT_EQ(session.activeSheet().cells.get(1, 3)->raw, QStringLiteral("=B2+C3"));
    // B2 holds 4 and C3 holds 5.
    EXPECT_EQ(grid->evaluation().value(1, 3).number, 9);
    EXPECT_EQ(grid->active(), (CellPos{2, 3}));
    // The clock is not advanced here, so the saved formula below shows that leaving the page
    // writes a pending change without waiting for the delay.
    leave();
    EXPECT_EQ(savedCells(doc.id).value(QLatin1String("D1")).toObject().value(QLatin1String("raw")).toString(), QStringLiteral("=B2+C3"));
}

TEST_F(SheetsPageTest, TypedShapesAreStoredWithTheirFormatAndEscapeCancels)
{
    const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("sheets"));
    SheetsPage *page = open(doc.id);
    SheetGrid *grid = page->grid();
    click(grid, 1, 0);
    typeText(QStringLiteral("50%"));
    // Tab commits like Enter but moves one column to the right.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(grid->active(), (CellPos{1, 1}));
    typeText(QStringLiteral("perdu"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    const Sheet &sheet = page->session()->activeSheet();
    // 50% is stored as the number 0.5 with a percent format, so the sign does not stay in the raw
    // text.
    EXPECT_EQ(sheet.cells.get(1, 0)->raw, QStringLiteral("0.5"));
    EXPECT_EQ(sheet.cells.get(1, 0)->format->numberFormat, QStringLiteral("percent"));
    // The cancelled edit leaves no cell at all, not one with empty text.
    EXPECT_FALSE(sheet.cells.get(1, 1));
    // One change in history: undo takes back the text and its format together.
    QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
    // The sheet is asked for again, since the reference above was taken before the undo. That one
    // undo empties A1 also shows that the cancelled edit added no step of its own.
    EXPECT_FALSE(page->session()->activeSheet().cells.get(1, 0));
}

TEST_F(SheetsPageTest, StatusBarSummarisesTheSelection)
{
    const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("sheets"));
    SheetsPage *page = open(doc.id);
    SheetGrid *grid = page->grid();
    page->session()->setCellText(1, 0, QStringLiteral("3"));
    page->session()->setCellText(2, 0, QStringLiteral("mot"));
    click(grid, 1, 0);
    // A single selected cell gives no summary, even though it holds a number.
    EXPECT_EQ(label(page, QStringLiteral("sheetsStatus")).trimmed(), QString());
    click(grid, 2, 0, Qt::ShiftModifier);
    const QString status = label(page, QStringLiteral("sheetsStatus"));
    // The size reads rows × columns. Of the two filled cells only the 3 is a number, so the counts
    // are 2 and 1 and the text adds nothing to the sum.
    EXPECT_TRUE(status.contains(QStringLiteral("Sélection : 2 × 1"))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("Nb : 2")));
    EXPECT_TRUE(status.contains(QStringLiteral("Nb num. : 1")));
    EXPECT_TRUE(status.contains(QStringLiteral("Somme : 3")));
}

TEST_F(SheetsPageTest, ClickInAMergedBlockSelectsItsTopLeft)
{
    const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("sheets"));
    SheetsPage *page = open(doc.id);
    WorkbookSession &session = *page->session();
    session.apply(ops::editActiveSheet(session.workbook(), [](Sheet &sheet) {
        // The key is the address of the top left cell, and a span of 2 by 2 from B2 covers B2:C3.
        // The second click, on (3, 2), therefore hits the far corner of the block.
        sheet.merges.insert(QStringLiteral("B2"), MergeSpan{2, 2, {}});
    }));
    click(page->grid(), 2, 1);
    click(page->grid(), 3, 2);
    EXPECT_EQ(page->grid()->active(), (CellPos{2, 1}));
    EXPECT_EQ(page->findChild<QLineEdit *>(QStringLiteral("sheetsAddress"))->text(), QStringLiteral("B2"));
}

TEST_F(SheetsPageTest, AddressBoxGoesToATypedCellAndIgnoresOtherText)
{
    const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("sheets"));
    SheetsPage *page = open(doc.id);
    auto *address = page->findChild<QLineEdit *>(QStringLiteral("sheetsAddress"));
    // Ctrl+G on the grid is what makes the address box editable.
    QTest::keyClick(page->grid(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_FALSE(address->isReadOnly());
    // The leading space and the lower case must both be accepted: " c120" means row 120, column C,
    // which is index 2.
    QTest::keyClicks(address, QStringLiteral(" c120"));
    QTest::keyClick(address, Qt::Key_Return);
    EXPECT_EQ(page->grid()->active(), (CellPos{120, 2}));
    // The first two have the form of an address but must be refused like the plain word. The
    // active cell then stays at C120 from the valid entry.
    for (const QString &bad : {QStringLiteral("AA1"), QStringLiteral("A501"), QStringLiteral("bonjour")}) {
        QTest::keyClick(page->grid(), Qt::Key_G, Qt::ControlModifier);
        // Typing then replaces what the box already shows; otherwise the bad text would be added
        // to it.
        address->selectAll();
        QTest::keyClicks(address, bad);
        QTest::keyClick(address, Qt::Key_Return);
        EXPECT_EQ(page->grid()->active(), (CellPos{120, 2})) << bad.toStdString();
    }
}

TEST_F(SheetsPageTest, SheetTabsAddAndSwitchKeepingTheActiveCell)
{
    const frame::SuiteDocument doc = suite.library().createDoc(QStringLiteral("sheets"));
    SheetsPage *page = open(doc.id);
    click(page->grid(), 5, 3);
    QTest::mouseClick(page->findChild<QToolButton *>(QStringLiteral("sheetsAddSheet")), Qt::LeftButton);
    // Lets pending events run before the tab buttons are looked up.
    QApplication::processEvents();
    EXPECT_EQ(page->session()->workbook().sheets.size(), 2);
    auto *first = page->findChild<QToolButton *>(QStringLiteral("sheetsTab0"));
    ASSERT_TRUE(first);
    QTest::mouseClick(first, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(page->session()->workbook().activeIndex(), 0);
    // Coming back to the first sheet restores D5, the cell that was active before the second sheet
    // was added.
    EXPECT_EQ(page->grid()->active(), (CellPos{5, 3}));
}

TEST_F(SheetsPageTest, UnknownIdShowsDocumentNotFoundAndNeverSaves)
{
    // The count is taken before opening and compared after leaving, because leaving is when a page
    // saves. A page that stored something under the unknown id would raise it.
    const int before = int(suite.library().docs().size());
    SheetsPage *page = open(QStringLiteral("nope"));
    ASSERT_TRUE(page);
    // The page itself still opens, but without a grid.
    EXPECT_FALSE(page->grid());
    bool shown = false;
    for (QLabel *l : page->findChildren<QLabel *>())
        shown = shown || l->text() == QStringLiteral("Document introuvable");
    EXPECT_TRUE(shown);
    leave();
    EXPECT_EQ(int(suite.library().docs().size()), before);
}
