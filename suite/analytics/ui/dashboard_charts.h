#pragma once
// The dashboards' charts on Qt Charts, drawn in the current palette: lines over time
// buckets, bars, and a doughnut.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

class QChartView;
class QWidget;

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
    QString figure = {}; // how a legend writes the value; the number when empty
};

// One point per label; a single series is filled below its line.
QChartView *lineChart(const QStringList &labels, const QList<LineSeries> &series, int height);
QChartView *barChart(const QList<Bar> &bars, bool horizontal, int height);
// Slices in their order with a legend of names and figures on the right, or below in two
// columns for a narrow panel.
QWidget *doughnutChart(const QList<Bar> &slices, int height, Qt::Alignment legend = Qt::AlignRight);

} // namespace analytics
