/*
 * Turns plain labels, values and colours into chart widgets. Each builder starts from a bare
 * chart, adds its series, attaches axes where it has them, and wraps the chart in a transparent
 * view. The value axis comes after the series loop because its top is the largest value met there.
 * Nothing is kept between calls: palette colours are read while building, so a chart follows a new
 * palette or new figures only when built again.
 */
#include "dashboard_charts.h"

#include "suite/frame/ui/theme/theme.h"

#include <QAreaSeries>
#include <QGraphicsLayout>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHorizontalStackedBarSeries>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QStackedBarSeries>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>

namespace analytics {

namespace {

QFont smallFont(int pixels = 11)
{
    QFont font;
    font.setPixelSize(pixels);
    return font;
}

QChart *bareChart()
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    // Room on the right for the last time label, centred on the chart's edge.
    chart->setMargins(QMargins(0, 0, 16, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->legend()->setLabelColor(frame::theme::text());
    chart->legend()->setFont(smallFont(12));
    chart->setAnimationOptions(QChart::NoAnimation);
    return chart;
}

QChartView *viewOf(QChart *chart, int height)
{
    // The view takes ownership of the chart, and the chart owns the series and axes added to it,
    // so deleting the view frees them all.
    auto *view = new QChartView(chart);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(height);
    view->setStyleSheet(QStringLiteral("background: transparent;"));
    view->setFrameShape(QFrame::NoFrame);
    return view;
}

// A value axis from 0 with whole ticks.
QValueAxis *countAxis(qint64 top)
{
    auto *axis = new QValueAxis;
    // The top is at least 4 and rounded up to a multiple of 4, so five ticks cut the axis into
    // four equal whole steps. A top of 10 gives 12 with ticks at 0, 3, 6, 9 and 12; a top of 0
    // gives 0 to 4.
    const qint64 ceiling = std::max<qint64>(top, 4);
    axis->setRange(0, double(ceiling + (ceiling % 4 ? 4 - ceiling % 4 : 0)));
    axis->setTickCount(5);
    axis->setLabelFormat(QStringLiteral("%d"));
    axis->setLabelsColor(frame::theme::mutedText());
    axis->setLabelsFont(smallFont());
    axis->setGridLineColor(frame::theme::border());
    axis->setLineVisible(false);
    return axis;
}

} // namespace

QChartView *lineChart(const QStringList &labels, const QList<LineSeries> &series, int height)
{
    QChart *chart = bareChart();
    qint64 top = 0;
    auto *xAxis = new QCategoryAxis;
    xAxis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // About eight labels fit under a card; the last bucket (today) is always named.
    const int last = int(labels.size()) - 1;
    // Rounds up, so 30 labels give a step of 4. The loop then starts at 29 % 4 = 1 and names 1, 5
    // and so on up to 29, eight labels in all. With no labels, last is -1 and the loop does not
    // run.
    const int step = std::max<int>(1, int((labels.size() + 7) / 8));
    for (int i = last % step; i <= last; i += step)
        xAxis->append(labels.at(i), i);
    // One label alone would give a range of no width, so the axis spans at least 0 to 1.
    xAxis->setRange(0, std::max<qsizetype>(labels.size() - 1, 1));
    xAxis->setLabelsColor(frame::theme::mutedText());
    xAxis->setLabelsFont(smallFont());
    xAxis->setGridLineVisible(false);
    xAxis->setLineVisible(false);
    chart->addAxis(xAxis, Qt::AlignBottom);
    QList<QAbstractSeries *> added;
    for (const LineSeries &s : series) {
        auto *line = new QLineSeries;
        line->setName(s.name);
        for (int i = 0; i < s.values.size(); ++i) {
            line->append(i, s.values.at(i));
            top = std::max<qint64>(top, s.values.at(i));
        }
        QPen pen(s.colour, 2.5);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        line->setPen(pen);
        if (series.size() == 1) {
            auto *area = new QAreaSeries(line);
            line->setParent(area); // an area series does not own the line it fills under
            area->setName(s.name);
            QLinearGradient fill(0, 0, 0, 1);
            fill.setCoordinateMode(QGradient::ObjectBoundingMode);
            QColor from = s.colour, to = s.colour;
            from.setAlpha(90);
            to.setAlpha(8);
            fill.setColorAt(0, from);
            fill.setColorAt(1, to);
            area->setBrush(fill);
            // The area draws its own edge and the line itself is not added to the chart, so the
            // pen has to be set here too.
            area->setPen(pen);
            chart->addSeries(area);
            added.append(area);
        } else {
            chart->addSeries(line);
            added.append(line);
        }
    }
    // The largest value is known only now. A series can be attached to an axis only once both
    // belong to the chart, hence the separate loop over the added series.
    QValueAxis *yAxis = countAxis(top);
    chart->addAxis(yAxis, Qt::AlignLeft);
    for (QAbstractSeries *s : added) {
        s->attachAxis(xAxis);
        s->attachAxis(yAxis);
    }
    chart->legend()->setVisible(series.size() > 1);
    chart->legend()->setAlignment(Qt::AlignBottom);
    return viewOf(chart, height);
}

QChartView *barChart(const QList<Bar> &bars, bool horizontal, int height)
{
    QChart *chart = bareChart();
    chart->legend()->hide();
    // Horizontal bars are laid out bottom-up; the first bar belongs at the top.
    QList<Bar> ordered = bars;
    if (horizontal)
        std::reverse(ordered.begin(), ordered.end());
    // Stacking makes the zeros harmless: in each category one set has the value and the others add
    // no length, whereas grouped bars would reserve a slot for every set. Bars of 5, 2 and 7
    // become the sets (5,0,0), (0,2,0) and (0,0,7).
    QAbstractBarSeries *series = horizontal ? static_cast<QAbstractBarSeries *>(new QHorizontalStackedBarSeries)
                                            : static_cast<QAbstractBarSeries *>(new QStackedBarSeries);
    QStringList categories;
    qint64 top = 0;
    // One set per bar, zero elsewhere, so that each bar takes its own colour.
    for (int i = 0; i < ordered.size(); ++i) {
        auto *set = new QBarSet(ordered.at(i).label);
        for (int j = 0; j < ordered.size(); ++j)
            *set << (i == j ? double(ordered.at(i).value) : 0.0);
        set->setColor(ordered.at(i).colour);
        set->setBorderColor(ordered.at(i).colour);
        series->append(set);
        categories.append(ordered.at(i).label);
        top = std::max(top, ordered.at(i).value);
    }
    series->setBarWidth(horizontal ? 0.6 : 0.55);
    chart->addSeries(series);
    auto *categoryAxis = new QBarCategoryAxis;
    // Entry i of each set belongs to category i, so the categories must keep the order of the
    // sets. The axis holds a label once, so bar labels need to be distinct.
    categoryAxis->append(categories);
    categoryAxis->setLabelsColor(frame::theme::text());
    categoryAxis->setLabelsFont(smallFont());
    categoryAxis->setTruncateLabels(false);
    categoryAxis->setGridLineVisible(false);
    categoryAxis->setLineVisible(false);
    QValueAxis *valueAxis = countAxis(top);
    chart->addAxis(categoryAxis, horizontal ? Qt::AlignLeft : Qt::AlignBottom);
    chart->addAxis(valueAxis, horizontal ? Qt::AlignBottom : Qt::AlignLeft);
    series->attachAxis(categoryAxis);
    series->attachAxis(valueAxis);
    return viewOf(chart, height);
}

QWidget *doughnutChart(const QList<Bar> &slices, int height, Qt::Alignment legend)
{
    QChart *chart = bareChart();
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->legend()->hide();
    auto *series = new QPieSeries;
    series->setHoleSize(0.6);
    series->setPieSize(0.95);
    for (const Bar &bar : slices) {
        QPieSlice *slice = series->append(bar.label, double(bar.value));
        slice->setColor(bar.colour);
        slice->setBorderColor(frame::theme::surface());
        slice->setBorderWidth(2);
    }
    chart->addSeries(series);
    const bool below = legend & Qt::AlignBottom;
    // Two entries per row below, one per row on the right. Five slices below give 3 rows, and a
    // height of 200 leaves 200 - 66 = 134 for the ring. The ring's view never gets less than 120,
    // so many slices can make the whole taller than the height asked for.
    const int rows = below ? int(slices.size() + 1) / 2 : int(slices.size());
    QChartView *view = viewOf(chart, below ? std::max(120, height - 22 * rows) : height);
    if (!below)
        view->setFixedWidth(height);

    auto *box = new QWidget;
    // The labels made here have no parent yet; they become children of the box once this grid
    // joins its layout below.
    auto *keys = new QGridLayout;
    keys->setHorizontalSpacing(14);
    keys->setVerticalSpacing(6);
    for (int i = 0; i < slices.size(); ++i) {
        const Bar &bar = slices.at(i);
        auto *dot = new QLabel;
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(bar.colour.name()));
        auto *name = new QLabel(bar.label);
        name->setTextFormat(Qt::PlainText);
        name->setStyleSheet(QStringLiteral("font-size: 12px;"));
        auto *figure = new QLabel(bar.figure.isEmpty() ? QString::number(bar.value) : bar.figure);
        figure->setProperty("role", "muted");
        figure->setStyleSheet(QStringLiteral("font-size: 12px;"));
        auto *entry = new QHBoxLayout;
        entry->setSpacing(6);
        entry->addWidget(dot, 0, Qt::AlignVCenter);
        entry->addWidget(name, 1);
        entry->addWidget(figure);
        keys->addLayout(entry, below ? i / 2 : i, below ? i % 2 : 0);
    }
    if (below) {
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        layout->addLayout(keys);
    } else {
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(16);
        layout->addWidget(view);
        auto *column = new QVBoxLayout;
        // Equal stretches above and below keep the legend centred beside the ring.
        column->addStretch();
        column->addLayout(keys);
        column->addStretch();
        layout->addLayout(column, 1);
    }
    return box;
}

} // namespace analytics
