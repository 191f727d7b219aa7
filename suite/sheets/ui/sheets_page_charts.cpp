// Charts over the grid, sparklines in cells and the pivot table.
#include "chart_dialog.h"
#include "sheet_chart_view.h"
#include "sheet_grid.h"
#include "sheets_page.h"
#include "sparkline_dialog.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/format_rules.h"
#include "suite/sheets/model/sheet_charts.h"
#include "suite/sheets/model/workbook_session.h"

#include <QScrollBar>
#include <QUuid>

namespace sheets {

// Shows the active sheet's charts as frames over the grid and turns the chart and sparkline
// dialogs into workbook edits. Edits go out through change, and the session's changed signal comes
// back to syncCharts, which matches frames to stored charts by list position, redraws them and
// ends in placeCharts. Scrolling runs placeCharts alone, since only the origin moves. The frames
// send edit, delete and move requests down the same path, so the stored sheet decides what is
// drawn.
SparklineDialog *SheetsPage::openSparklineDialog()
{
    const CellRange selection = m_grid->selection();
    // One selected cell proposes no range, as it is no series of values; rows 2 to 6 of one column
    // fail the row test and are proposed.
    const QString proposed = selection.minRow == selection.maxRow && selection.minCol == selection.maxCol
                                 ? QString()
                                 : rangeText(selection);
    auto *dialog = new SparklineDialog(m_frame, proposed, QString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const QString range = dialog->range(), destination = dialog->destination(), type = dialog->type();
        change([&](const Workbook &wb) { return ops::insertSparkline(wb, destination, range, type); });
    });
    dialog->open();
    return dialog;
}

ChartDialog *SheetsPage::openChartDialog(const QString &id)
{
    SheetChart chart;
    bool editing = false;
    // An empty id, or one the active sheet does not hold, leaves editing false, and the dialog
    // starts a new chart with a fresh id over the selection.
    for (const SheetChart &stored : chartsOf(m_session->activeSheet()))
        if (!id.isEmpty() && stored.id == id) {
            chart = stored;
            editing = true;
        }
    if (!editing) {
        chart.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        chart.dataRange = rangeText(m_grid->selection());
    }
    // The dialog gets a function instead of finished data, so it can ask again for whatever range
    // is entered.
    auto data = [this](const QString &range, bool hasHeaders) { return chartData(range, hasHeaders, m_grid->evaluation()); };
    auto *dialog = new ChartDialog(m_frame, chart, editing, frame::theme::isDark(), data, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const SheetChart saved = dialog->chart();
        change([&](const Workbook &wb) { return ops::saveChart(wb, saved); });
    });
    dialog->open();
    return dialog;
}

void SheetsPage::setUpCharts()
{
    connect(m_session.get(), &WorkbookSession::changed, this, &SheetsPage::syncCharts);
    connect(m_grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, &SheetsPage::placeCharts);
    connect(m_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, &SheetsPage::placeCharts);
    // The grid lays its columns out once it has a size, and again when it changes.
    connect(m_grid->horizontalScrollBar(), &QScrollBar::rangeChanged, this, &SheetsPage::placeCharts);
    connect(m_grid->verticalScrollBar(), &QScrollBar::rangeChanged, this, &SheetsPage::placeCharts);
}

void SheetsPage::syncCharts()
{
    // Frames belong to positions, not to chart ids: with three frames and one chart, two are
    // deleted from the end and the first is reused for the chart that is left.
    const QList<SheetChart> charts = chartsOf(m_session->activeSheet());
    while (m_chartFrames.size() > charts.size())
        delete m_chartFrames.takeLast();
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    while (m_chartFrames.size() < charts.size()) {
        auto *box = new ChartFrame(tr(u"chartDefaultTitle"), tr(u"chartEdit"), tr(u"chartDelete"), m_grid->viewport());
        // The id is read at the time of the request, because a later sync can give this frame
        // another chart.
        connect(box, &ChartFrame::editRequested, this, [this, box] { openChartDialog(box->chart().id); });
        connect(box, &ChartFrame::deleteRequested, this, [this, box] {
            const QString id = box->chart().id;
            change([&](const Workbook &wb) { return ops::removeChart(wb, id); });
        });
        connect(box, &ChartFrame::dragged, this, &SheetsPage::placeCharts);
        connect(box, &ChartFrame::placed, this, [this, box](ChartBox placed) {
            SheetChart moved = box->chart();
            moved.position = placed;
            change([&](const Workbook &wb) { return ops::saveChart(wb, moved); });
        });
        m_chartFrames.append(box);
    }
    const bool dark = frame::theme::isDark();
    // A range that yields no data shows as an empty chart, so the frame stays and can still be
    // edited or deleted.
    for (qsizetype i = 0; i < charts.size(); ++i)
        m_chartFrames[i]->display(charts[i], chartData(charts[i].dataRange, charts[i].hasHeaders, m_grid->evaluation()).value_or(ChartData{}), dark);
    placeCharts();
}

void SheetsPage::placeCharts()
{
    // Boxes are placed in the grid's unscrolled pixels from the corner of A1.
    const QRect origin = m_grid->cellRect(1, 0);
    for (ChartFrame *box : std::as_const(m_chartFrames)) {
        const ChartBox b = box->box();
        // With A1 scrolled to x = -160, a box at x = 300 lands at 140; fractions of a pixel are
        // cut off.
        box->setGeometry(QRect(origin.left() + int(b.x), origin.top() + int(b.y), int(b.w), int(b.h)));
    }
}

} // namespace sheets
