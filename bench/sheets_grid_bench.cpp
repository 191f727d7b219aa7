// The Sheets grid on a full 500 x 26 sheet of formulas: painting one viewport while
// scrolling, and one cell edit from commit to the repainted viewport; the same on a sheet
// dressed with ten conditional rules, a heat map and data bars over 5,000 cells.
#include "suite/sheets/model/format_presets.h"
#include "suite/sheets/model/workbook_ops.h"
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

// Ten rules over the whole sheet, a heat map over columns A to J and data bars over K to T
// (5,000 cells), every cell a formula.
Workbook formattedSheet()
{
    Workbook wb = formulaSheet();
    const CellRange all{1, kGridRows, 0, kGridCols - 1};
    QList<ConditionalRule> rules;
    const char *tests[] = {"gt", "lt", "between", "gte", "lte", "eq", "notEmpty", "gt", "lt", "between"};
    for (int i = 0; i < 10; ++i) {
        ConditionalRule rule = ConditionalRule::createDefault(all);
        rule.rule = QString::fromLatin1(tests[i]);
        rule.value = 1e6 * (i + 1);
        rule.value2 = 2e6 * (i + 1);
        rule.format.bold = i % 2 == 0;
        rules.append(rule);
    }
    wb = ops::setConditionalRules(wb, rules);
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("h"), CellRange{1, kGridRows, 0, 9}, QStringLiteral("#ffffff"),
                                     QStringLiteral("#1e40af"), {}, {}});
    return ops::setDataBars(wb, CellRange{1, kGridRows, 10, 19}, QStringLiteral("#10b981"));
}

struct GridFixture
{
    explicit GridFixture(Workbook wb = formulaSheet()) : session(std::move(wb)), grid(session)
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

void BM_FormattedViewportPaint(benchmark::State &state)
{
    GridFixture f(formattedSheet());
    QScrollBar *bar = f.grid.verticalScrollBar();
    int step = 0;
    for (auto _ : state) {
        bar->setValue((step++ * 37 * kDefaultRowHeight) % std::max(1, bar->maximum()));
        f.paint();
    }
}
BENCHMARK(BM_FormattedViewportPaint)->Unit(benchmark::kMillisecond);

// An edit in the heat map's range: the new pass finds the heat map's and the bars'
// extents again, once each.
void BM_FormattedCommitToRepaint(benchmark::State &state)
{
    GridFixture f(formattedSheet());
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
BENCHMARK(BM_FormattedCommitToRepaint)->Unit(benchmark::kMillisecond);

} // namespace
