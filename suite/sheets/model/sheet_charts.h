#pragma once
// Charts over sheet ranges and sparklines inside cells: their stored records and the data
// and geometry they are drawn from. Values always come from the current evaluation pass,
// so both follow the cells live.
#include "evaluation.h"
#include "sheet_address.h"
#include "workbook.h"

#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace sheets {

inline constexpr std::array<quint32, 10> kChartPalette{0x3b82f6, 0xef4444, 0x10b981, 0xf59e0b, 0x8b5cf6,
                                                       0xec4899, 0x06b6d4, 0x84cc16, 0xf97316, 0x6366f1};
inline constexpr double kChartMinWidth = 180;
inline constexpr double kChartMinHeight = 120;

struct ChartBox
{
    double x = 60, y = 60, w = 420, h = 300;
    friend bool operator==(const ChartBox &, const ChartBox &) = default;
};

struct SheetChart
{
    QString id;
    QString type = QStringLiteral("bar"); // bar, line, area, pie or doughnut
    QString dataRange;
    bool hasHeaders = true;
    QString title; // null: absent
    ChartBox position;
    QJsonObject extra;

    QJsonObject toJson() const;
    static SheetChart fromJson(const QJsonObject &object);
    // Only the first series is drawn, as slices.
    bool isRound() const { return type == QLatin1String("pie") || type == QLatin1String("doughnut"); }
    friend bool operator==(const SheetChart &, const SheetChart &) = default;
};

QList<SheetChart> chartsOf(const Sheet &sheet);
// The box kept within its limits: never left of or above the grid, never smaller than
// kChartMinWidth x kChartMinHeight.
ChartBox boundedBox(ChartBox box);

// Two addresses joined by ":", any case, spaces around; nullopt otherwise.
std::optional<CellRange> chartRange(QStringView text);

struct ChartSeries
{
    QString name;
    std::vector<double> values;
    friend bool operator==(const ChartSeries &, const ChartSeries &) = default;
};

struct ChartData
{
    QStringList labels;
    QList<ChartSeries> series;
    friend bool operator==(const ChartData &, const ChartData &) = default;
};

// With headers, the first column gives the labels and the first row the series' names;
// without, rows are numbered and series named by their column letters. nullopt for a
// range chartRange refuses.
std::optional<ChartData> chartData(QStringView range, bool hasHeaders, Evaluation &pass);

// The numbers of a sparkline's range, row by row from the first corner to the second as
// written (a reversed range reads none): numbers and texts with a leading number.
std::vector<double> sparklineValues(QStringView range, Evaluation &pass);

// A sparkline laid out in its kSparklineBox, to be stretched over the cell. Nothing is
// drawn for fewer than two values.
inline constexpr QSizeF kSparklineBox{90, 20};
struct SparklineShape
{
    QList<QPointF> points; // line
    QList<QRectF> bars;
    bool isEmpty() const { return points.isEmpty() && bars.isEmpty(); }
};
SparklineShape sparklineShape(QStringView type, const std::vector<double> &values);

namespace ops {
// The chart with the same id replaced, or the chart appended.
Workbook saveChart(const Workbook &wb, const SheetChart &chart);
Workbook removeChart(const Workbook &wb, const QString &id);
// The cell at address loses its text and shows a sparkline of range; nothing changes for
// an address that is none.
Workbook insertSparkline(const Workbook &wb, const QString &address, const QString &range, const QString &type);
} // namespace ops

} // namespace sheets
