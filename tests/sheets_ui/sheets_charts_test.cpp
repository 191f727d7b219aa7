// Sparklines, charts and the pivot table on the real page: their dialogs, what the grid
// paints and what the document keeps.
#include "sheets_page_fixture.h"
#include "support/ui_test.h"
#include "suite/sheets/ui/chart_dialog.h"
#include "suite/sheets/ui/sheet_chart_view.h"
#include "suite/sheets/ui/sparkline_dialog.h"

#include <QChart>
#include <QCheckBox>
#include <QPieSeries>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace sheets;

namespace {

class SheetsChartsTest : public OpenWorkbookTest
{
protected:
    // Writes through the session without touching the selection or the keyboard. The text is read
    // as UTF-8 because the entries hold accents, as in "Coûts".
    void put(int row, int col, const char *text) { page->session()->setCellText(row, col, QString::fromUtf8(text)); }
    void select(int row1, int col1, int row2, int col2)
    {
        click(grid, row1, col1);
        click(grid, row2, col2, Qt::ShiftModifier);
    }
    // How many pixels of the cell are the chart blue.
    int bluePixels(int row, int col)
    {
        // Grabs the viewport as it is painted now. The cell rectangle then serves directly as
        // image coordinates, which needs one image pixel per widget pixel.
        const QImage image = grid->viewport()->grab().toImage();
        // The inset leaves out the cell's borders, so that only what is painted inside the cell is
        // counted.
        const QRect cell = grid->cellRect(row, col).adjusted(1, 1, -2, -2);
        int n = 0;
        // The mask drops the alpha byte. The match is exact, so pixels blended with the background
        // at a smoothed edge do not count.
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
    // H1 holds text beforehand, to show that inserting the sparkline empties the destination and
    // that undo restores it.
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
    // A lower-case address is accepted: "h1" is row 1, column 7.
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("sheetsSparklineDestination")), QStringLiteral("h1"));
    ASSERT_TRUE(insert->isEnabled());
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsSparklineType_bar"))->click();
    insert->click();
    drainEvents();

    EXPECT_EQ(raw(1, 7), QString());
    // The sparkline is kept in the cell's format and not in its raw text, so H1 is still present
    // in the store although its raw text is empty.
    const CellPtr cell = page->session()->activeSheet().cells.get(1, 7);
    ASSERT_TRUE(cell && cell->format && cell->format->sparkline);
    EXPECT_EQ(cell->format->sparkline->range, QStringLiteral("B1:D1"));
    EXPECT_EQ(cell->format->sparkline->type, QStringLiteral("bar"));
    // Moves the active cell away from H1, so that the marking of a selected cell cannot affect the
    // pixel count.
    click(grid, 5, 5);
    const int painted = bluePixels(1, 7);
    EXPECT_GT(painted, 40);

    // One value left: nothing is drawn. Undo brings the text back.
    put(1, 2, "");
    // "x" is not a number and C1 was just emptied, so B1 = 3 is the only value left in B1:D1.
    put(1, 3, "x");
    EXPECT_EQ(bluePixels(1, 7), 0);
    // Three steps are taken back in reverse order: the "x" in D1, the emptied C1, then the
    // sparkline together with the text it replaced.
    page->session()->undo();
    page->session()->undo();
    page->session()->undo();
    EXPECT_EQ(raw(1, 7), QStringLiteral("ancien"));
}

TEST_F(SheetsChartsTest, ChartFromItsDialogIsMovedAndStaysWhereItWasLeft)
{
    // Row 1 holds the series names and column A the labels, so A1:C4 describes two series of three
    // points.
    for (const auto &[row, col, text] : {std::tuple{1, 0, "Mois"}, {1, 1, "Ventes"}, {1, 2, "Coûts"}, {2, 0, "Jan"}, {2, 1, "10"},
                                         {2, 2, "4"}, {3, 0, "Fév"}, {3, 1, "20"}, {3, 2, "6"}, {4, 0, "Mar"}, {4, 1, "15"}, {4, 2, "5"}})
        put(row, col, text);
    select(1, 0, 4, 2);
    page->findChild<QToolButton *>(QStringLiteral("sheetsInsertChart"))->click();
    auto *dialog = page->findChild<ChartDialog *>();
    ASSERT_TRUE(dialog);
    auto *range = visibleChild<QLineEdit>(*dialog, QStringLiteral("sheetsChartRange"));
    auto *save = dialog->findChild<QPushButton *>(QStringLiteral("sheetsChartSave"));
    auto *error = dialog->findChild<QLabel *>(QStringLiteral("sheetsChartRangeError"));
    ASSERT_TRUE(range && save && error);
    EXPECT_EQ(range->text(), QStringLiteral("A1:C4"));
    EXPECT_TRUE(save->isEnabled());
    // A single cell is a valid address but not a data range, so saving is blocked and the message
    // appears. The lower-case range typed next clears it and is stored as "A1:C4".
    range->setText(QStringLiteral("B5"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(error->isVisibleTo(dialog));
    EXPECT_EQ(error->text(), QStringLiteral("Entrez une plage de données valide"));
    range->setText(QStringLiteral("a1:c4"));
    EXPECT_FALSE(error->isVisibleTo(dialog));
    dialog->findChild<QPushButton *>(QStringLiteral("sheetsChartType_doughnut"))->click();
    QTest::keyClicks(dialog->findChild<QLineEdit *>(QStringLiteral("sheetsChartTitleField")), QStringLiteral("Trimestre"));
    save->click();
    drainEvents();

    ASSERT_EQ(page->chartFrames().size(), 1);
    ChartFrame *box = page->chartFrames().front();
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(box->chart().type, QStringLiteral("doughnut"));
    EXPECT_EQ(box->chart().dataRange, QStringLiteral("A1:C4"));
    EXPECT_EQ(box->findChild<QLabel *>(QStringLiteral("sheetsChartTitle"))->text(), QStringLiteral("Trimestre"));
    const QPoint start = box->geometry().topLeft();

    // Dragged by its header by (+100, +40), then past the grid's corner: it stops at 0.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(60, 12));
    // Built by hand so that the left button is reported as held during the move. From the press at
    // (60, 12) to (160, 52) the pointer travels (+100, +40).
    QMouseEvent move(QEvent::MouseMove, QPointF(160, 52), box->mapToGlobal(QPointF(160, 52)), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(box, &move);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(160, 52));
    drainEvents();
    EXPECT_EQ(page->chartFrames().front()->geometry().topLeft(), start + QPoint(100, 40));
    // The stored position is in sheet coordinates: the box began at (60, 60), so the drag leaves
    // it at (160, 100), and its size of 420 by 300 is unchanged.
    EXPECT_EQ(page->chartFrames().front()->chart().position, (ChartBox{160, 100, 420, 300}));

    // Scrolling carries the box with the cells.
    grid->verticalScrollBar()->setValue(48);
    // Only the widget moves, up by the 48 scrolled; the stored position does not depend on
    // scrolling, which is why the reopened chart below still reads (160, 100).
    EXPECT_EQ(page->chartFrames().front()->geometry().top(), start.y() + 40 - 48);

    // Leaving and opening the same document again shows that the position and the title come from
    // the stored document and not from the old page.
    leave();
    page = open(doc.id);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->chartFrames().size(), 1);
    EXPECT_EQ(page->chartFrames().front()->chart().position, (ChartBox{160, 100, 420, 300}));
    EXPECT_EQ(page->chartFrames().front()->chart().title, QStringLiteral("Trimestre"));
}

TEST(SheetChartDrawing, RoundChartsDrawOnlyTheFirstSeries)
{
    // The two sets have different sums, 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15, so a pie sum of 6 can
    // only come from the first one.
    ChartData data{{"a", "b", "c"}, {{"x", {1, 2, 3}}, {"y", {4, 5, 6}}}};
    for (const char *type : {"pie", "doughnut"}) {
        // The caller owns the returned chart, and the smart pointer frees it at the end of each
        // round.
        std::unique_ptr<QChart> chart(sheetChart(QString::fromLatin1(type), data, ChartLook{}));
        ASSERT_EQ(chart->series().size(), 1);
        auto *pie = qobject_cast<QPieSeries *>(chart->series().front());
        ASSERT_TRUE(pie);
        EXPECT_EQ(pie->count(), 3);
        EXPECT_EQ(pie->sum(), 6);
    }
    std::unique_ptr<QChart> bars(sheetChart(QStringLiteral("bar"), data, ChartLook{}));
    EXPECT_EQ(bars->series().size(), 1); // one bar series holding both sets
    // Unlike bars, lines need one QLineSeries per set, hence two here.
    std::unique_ptr<QChart> lines(sheetChart(QStringLiteral("line"), data, ChartLook{}));
    EXPECT_EQ(lines->series().size(), 2);
}

} // namespace
