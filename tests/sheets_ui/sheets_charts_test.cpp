// Sparklines, charts and the pivot table on the real page: their dialogs, what the grid
// paints and what the document keeps.
#include "sheets_page_fixture.h"
#include "support/ui_test.h"
#include "suite/sheets/ui/sparkline_dialog.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace sheets;

namespace {

class SheetsChartsTest : public OpenWorkbookTest
{
protected:
    void put(int row, int col, const char *text) { page->session()->setCellText(row, col, QString::fromUtf8(text)); }
    void select(int row1, int col1, int row2, int col2)
    {
        click(grid, row1, col1);
        click(grid, row2, col2, Qt::ShiftModifier);
    }
    // How many pixels of the cell are the chart blue.
    int bluePixels(int row, int col)
    {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->cellRect(row, col).adjusted(1, 1, -2, -2);
        int n = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                n += (image.pixel(x, y) & 0xffffff) == 0x3b82f6 ? 1 : 0;
        return n;
    }
};

TEST_F(SheetsChartsTest, SparklineFromItsDialogIsPaintedInTheCell)
{
    put(1, 1, "3");
    put(1, 2, "1");
    put(1, 3, "2");
    put(1, 7, "ancien");
    select(1, 1, 1, 3);
    page->findChild<QToolButton *>(QStringLiteral("sheetsInsertSparkline"))->click();
    auto *dialog = page->findChild<SparklineDialog *>();
    ASSERT_TRUE(dialog);
    auto *range = visibleChild<QLineEdit>(*dialog, QStringLiteral("sheetsSparklineRange"));
    auto *insert = dialog->findChild<QPushButton *>(QStringLiteral("sheetsSparklineInsert"));
    ASSERT_TRUE(range && insert);
    EXPECT_EQ(range->text(), QStringLiteral("B1:D1")); // the selection is proposed
    EXPECT_FALSE(insert->isEnabled());                 // until the destination is given
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("sheetsSparklineDestination")), QStringLiteral("h1"));
    ASSERT_TRUE(insert->isEnabled());
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsSparklineType_bar"))->click();
    insert->click();
    drainEvents();

    EXPECT_EQ(raw(1, 7), QString());
    const CellPtr cell = page->session()->activeSheet().cells.get(1, 7);
    ASSERT_TRUE(cell && cell->format && cell->format->sparkline);
    EXPECT_EQ(cell->format->sparkline->range, QStringLiteral("B1:D1"));
    EXPECT_EQ(cell->format->sparkline->type, QStringLiteral("bar"));
    click(grid, 5, 5);
    const int painted = bluePixels(1, 7);
    EXPECT_GT(painted, 40);

    // One value left: nothing is drawn. Undo brings the text back.
    put(1, 2, "");
    put(1, 3, "x");
    EXPECT_EQ(bluePixels(1, 7), 0);
    page->session()->undo();
    page->session()->undo();
    page->session()->undo();
    EXPECT_EQ(raw(1, 7), QStringLiteral("ancien"));
}

} // namespace
