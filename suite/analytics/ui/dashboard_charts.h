#pragma once
// The dashboards' charts on Qt Charts, drawn in the current palette: lines over time
// buckets, bars, and a doughnut.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QChartView;

namespace analytics {

struct LineSeries
{
    QString name;
    QColor colour;
    QList<int> values;
};

struct Bar
{
    QString label;
    qint64 value = 0;
    QColor colour;
};

// One point per label; a single series is filled below its line.
QChartView *lineChart(const QStringList &labels, const QList<LineSeries> &series, int height);
QChartView *barChart(const QList<Bar> &bars, bool horizontal, int height);
// Slices in their order, with the legend on the right, or below in a narrow panel.
QChartView *doughnutChart(const QList<Bar> &slices, int height, Qt::Alignment legend = Qt::AlignRight);

} // namespace analytics
