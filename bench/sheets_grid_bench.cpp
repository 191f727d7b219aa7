// The Sheets grid on a full 500 x 26 sheet of formulas: painting one viewport while
// scrolling, and one cell edit from commit to the repainted viewport.
#include "suite/sheets/model/workbook_session.h"
#include "suite/sheets/ui/sheet_grid.h"

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace sheets;

namespace {

// Row 1 holds numbers; every other cell adds half its right neighbour above to the cell
// above, so a cell far down reads the whole block over it.
Workbook formulaSheet()
{
    std::vector<CellMap::Entry> entries;
    for (int row = 1; row <= kGridRows; ++row)
        for (int col = 0; col < kGridCols; ++col) {
            auto cell = std::make_shared<Cell>();
            const QString above = columnLetters(col) + QString::number(row - 1);
            const QString side = columnLetters((col + 1) % kGridCols) + QString::number(row - 1);
            cell->raw = row == 1 ? QString::number(col + 1) : QStringLiteral("=%1+%2*0.5").arg(above, side);
            entries.emplace_back(cellKey(row, col), std::move(cell));
        }
    Sheet sheet = Sheet::create();
    sheet.cells = CellMap::fromEntries(std::move(entries));
    Workbook wb;
    wb.sheets.append(std::make_shared<const Sheet>(std::move(sheet)));
    return wb;
}

struct GridFixture
{
    GridFixture() : session(formulaSheet()), grid(session)
    {
        grid.resize(1280, 640);
        grid.show();
        target = QPixmap(grid.viewport()->size());
        paint(); // the first pass computes every value once
    }
    void paint() { grid.viewport()->render(&target); }

    WorkbookSession session;
    SheetGrid grid;
    QPixmap target;
};

void BM_ViewportPaintWhileScrolling(benchmark::State &state)
{
    GridFixture f;
    QScrollBar *bar = f.grid.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * 37 * kDefaultRowHeight) % std::max(1, bar->maximum()));
        f.paint();
    }
}
BENCHMARK(BM_ViewportPaintWhileScrolling)->Unit(benchmark::kMillisecond);

// The same on rows never drawn before: every cell's text is laid out afresh (a font
// change drops what the grid kept).
void BM_ViewportPaintFirstVisit(benchmark::State &state)
{
    GridFixture f;
    QScrollBar *bar = f.grid.verticalScrollBar();
    QFont font = f.grid.viewport()->font();
    int step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        font.setPixelSize(font.pixelSize() == 14 ? 15 : 14);
        f.grid.viewport()->setFont(font);
        QCoreApplication::sendPostedEvents();
        bar->setValue((step++ * 37 * kDefaultRowHeight) % std::max(1, bar->maximum()));
        state.ResumeTiming();
        f.paint();
    }
}
BENCHMARK(BM_ViewportPaintFirstVisit)->Unit(benchmark::kMillisecond);

// An edit halfway down: the new pass evaluates what the viewport shows again.
void BM_CommitToRepaint(benchmark::State &state)
{
    GridFixture f;
    f.grid.setActive(CellPos{250, 3});
    f.paint();
    int n = 0;
    for (auto _ : state) {
        f.grid.setActive(CellPos{250, 3});
        f.grid.beginEdit(QString::number(++n % 100));
        f.grid.commitEdit(0, 0);
        f.paint();
    }
}
BENCHMARK(BM_CommitToRepaint)->Unit(benchmark::kMillisecond);

} // namespace
