/*
 * Paints a chart element with QPainter, either onto a given device or into an image. renderChart
 * scales a painter and calls drawChart, which fills the background, takes the title and legend off
 * the top of the area, and leaves the rest to the pie code or the bar and line code. Both the
 * legend and the marks get their colours from datasetColour, so they match. chartKey turns the
 * inputs of the picture into a comparable string.
 */
#include "chart_painter.h"

#include "suite/common/canvas/css_color.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

using canvaskit::cssColor;

namespace deck {

namespace {

const QColor kAxis(0x94a3b8);
const QColor kGridLine(0xe2e8f0);
const QColor kLabel(0x475569);

// Gives dataset i its own colour, with a palette entry as the fallback handed to cssColor. An
// index past the datasets is allowed, as pie slices pass their slice number; the palette repeats
// after eight.
QColor datasetColour(const QList<ChartDataset> &sets, int i)
{
    static const QColor fallback[] = {QColor(0x4f46e5), QColor(0x06b6d4), QColor(0xf59e0b), QColor(0x10b981),
                                      QColor(0xef4444), QColor(0x8b5cf6), QColor(0xec4899), QColor(0x64748b)};
    if (i < sets.size())
        return cssColor(sets[i].color, fallback[i % 8]);
    return fallback[i % 8];
}

QColor translucent(QColor c)
{
    c.setAlpha(0x99);
    return c;
}

// A rounded-up step for about five grid lines.
double niceStep(double range)
{
    // An empty range would send log10 to minus infinity.
    if (range <= 0)
        return 1;
    // A range of 42 gives raw 8.4 and magnitude 1, so the step is 10; a range of 12 gives raw 2.4
    // and the step 2.5.
    const double raw = range / 5;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (raw <= f * magnitude)
            return f * magnitude;
    return 10 * magnitude;
}

QString number(double v)
{
    // Whole values are printed as integers because four significant digits would turn 12000 into
    // 1.2e+04. The tolerance absorbs the rounding error that drawAxes builds up by adding steps.
    return std::abs(v - std::round(v)) < 1e-9 ? QString::number(qint64(std::round(v))) : QString::number(v, 'g', 4);
}

struct LegendEntry
{
    QString label;
    QColor colour;
};

// Draws the legend centred on a row and returns its height.
double drawLegend(QPainter &p, const QRectF &area, const QList<LegendEntry> &entries)
{
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    const QFontMetricsF fm(font);
    double total = 0;
    // Swatch 12, gap 6, text, then 14 before the next entry. The drawing loop must advance by the
    // same sum, or the row shifts off centre.
    for (const LegendEntry &e : entries)
        total += 12 + 6 + fm.horizontalAdvance(e.label) + 14;
    double x = area.center().x() - total / 2;
    for (const LegendEntry &e : entries) {
        p.setPen(QPen(e.colour, 1.5));
        p.setBrush(translucent(e.colour));
        p.drawRoundedRect(QRectF(x, area.top() + 2, 12, 12), 2, 2);
        p.setPen(kLabel);
        p.drawText(QPointF(x + 18, area.top() + 12), e.label);
        x += 12 + 6 + fm.horizontalAdvance(e.label) + 14;
    }
    return 22;
}

void drawAxes(QPainter &p, const SlideElement &c, const QRectF &plot, double top, double bottom, double step, bool bars)
{
    QFont font;
    font.setPixelSize(11);
    p.setFont(font);
    const QFontMetricsF fm(font);
    // v gathers rounding error with each addition; the half step of slack keeps the topmost grid
    // line from being lost.
    for (double v = bottom; v <= top + step / 2; v += step) {
        // Maps bottom to the plot's lower edge and top to its upper edge. The caller must pass top
        // greater than bottom, and yOf in drawBarsOrLines must use the same formula for marks to
        // meet the grid.
        const double y = plot.bottom() - (v - bottom) / (top - bottom) * plot.height();
        p.setPen(QPen(kGridLine, 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(kLabel);
        const QString t = number(v);
        p.drawText(QPointF(plot.left() - 6 - fm.horizontalAdvance(t), y + 4), t);
    }
    const int n = std::max<int>(1, int(c.labels.size()));
    // Bars get one slot per label, lines one gap between neighbours. With 4 labels on a width of
    // 300, bar labels sit at 37.5, 112.5 and so on, line labels at 0, 100, 200 and 300. The lower
    // limit of 1 avoids dividing by zero.
    const double slot = plot.width() / (bars ? n : std::max(1, n - 1));
    for (int i = 0; i < c.labels.size(); ++i) {
        const double x = bars ? plot.left() + slot * (i + 0.5) : plot.left() + (n > 1 ? slot * i : plot.width() / 2);
        const QString t = c.labels[i];
        p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2, plot.bottom() + 16), t);
    }
    p.setPen(QPen(kAxis, 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
}

void drawBarsOrLines(QPainter &p, const SlideElement &c, const QRectF &area)
{
    // Starting both at 0 keeps zero inside the scale, which the bars need as their base.
    double lo = 0;
    double hi = 0;
    for (const ChartDataset &d : c.datasets)
        for (double v : d.values) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    const double step = niceStep(hi - lo);
    // Values up to 42 give step 10, top 50 and bottom 0. When nothing is above zero, one extra
    // step is added, so top and bottom differ even with no data.
    const double top = std::ceil(hi / step) * step + (hi == 0 ? step : 0);
    const double bottom = std::floor(lo / step) * step;
    // Room for the value labels on the left and the category labels below.
    const QRectF plot = area.adjusted(36, 6, -8, -22);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const bool bars = c.chartType != QLatin1String("line");
    drawAxes(p, c, plot, top, bottom, step, bars);
    auto yOf = [&](double v) { return plot.bottom() - (v - bottom) / (top - bottom) * plot.height(); };
    const int n = std::max<int>(1, int(c.labels.size()));
    const int sets = std::max<int>(1, int(c.datasets.size()));
    if (bars) {
        const double slot = plot.width() / n;
        // The sets share 80% of a slot, with 10% free on each side: a slot of 100 with two sets
        // has bars 40 wide, starting at 10 and 50.
        const double barWidth = slot * 0.8 / sets;
        for (int s = 0; s < c.datasets.size(); ++s) {
            const QColor colour = datasetColour(c.datasets, s);
            p.setPen(QPen(colour, 2));
            p.setBrush(translucent(colour));
            // Values beyond the labels are not drawn, and a short dataset leaves its last slots
            // empty. Without labels n is 1, so the first value still shows.
            for (int i = 0; i < std::min<int>(n, int(c.datasets[s].values.size())); ++i) {
                const double x = plot.left() + slot * i + slot * 0.1 + barWidth * s;
                const double y0 = yOf(0);
                const double y1 = yOf(c.datasets[s].values[i]);
                // Taking min and max keeps the rectangle upright for negative values, which hang
                // below the zero line.
                p.drawRect(QRectF(QPointF(x + 1, std::min(y0, y1)), QPointF(x + barWidth - 1, std::max(y0, y1))));
            }
        }
        return;
    }
    const double slot = plot.width() / std::max(1, n - 1);
    for (int s = 0; s < c.datasets.size(); ++s) {
        const QColor colour = datasetColour(c.datasets, s);
        QPolygonF points;
        for (int i = 0; i < std::min<int>(n, int(c.datasets[s].values.size())); ++i)
            points.append(QPointF(n > 1 ? plot.left() + slot * i : plot.center().x(), yOf(c.datasets[s].values[i])));
        p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(points);
        p.setBrush(translucent(colour));
        for (const QPointF &pt : points)
            p.drawEllipse(pt, 3.5, 3.5);
    }
}

void drawPie(QPainter &p, const SlideElement &c, const QRectF &area, bool doughnut)
{
    // Only the first dataset is shown. Negative values count as zero both here and in the spans,
    // so the slices still add up to a full circle.
    const QList<double> values = c.datasets.isEmpty() ? QList<double>() : c.datasets.first().values;
    double total = 0;
    for (double v : values)
        total += std::max(0.0, v);
    const double d = std::min(area.width(), area.height());
    if (total <= 0 || d <= 0)
        return;
    const QRectF disc(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    double angle = 90;
    p.setPen(QPen(Qt::white, 2));
    for (int i = 0; i < values.size(); ++i) {
        const double span = std::max(0.0, values[i]) / total * 360.0;
        p.setBrush(datasetColour(c.datasets, i));
        // QPainter counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at
        // 90 with negative spans runs clockwise from the top: values 1 and 3 give a slice of 90
        // degrees, then one of 270.
        p.drawPie(disc, int(angle * 16), int(-span * 16));
        angle -= span;
    }
    if (doughnut) {
        p.setPen(Qt::NoPen);
        // The hole is a disc in the background colour, half as wide as the pie, painted over the
        // slices.
        p.setBrush(cssColor(c.bgColor, Qt::white));
        p.drawEllipse(disc.center(), d * 0.25, d * 0.25);
    }
}

} // namespace

QImage renderChart(const SlideElement &c, double pixelRatio)
{
    // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
    const QSize size(std::max(1, qRound(c.width * pixelRatio)), std::max(1, qRound(c.height * pixelRatio)));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.scale(pixelRatio, pixelRatio);
    drawChart(p, c);
    return image;
}

void drawChart(QPainter &p, const SlideElement &c)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, c.width, c.height), cssColor(c.bgColor, Qt::white));
    QRectF area(12, 10, c.width - 24, c.height - 20);
    if (!c.title.isEmpty()) {
        QFont font;
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0x0f172a));
        p.drawText(QRectF(area.left(), area.top(), area.width(), 22), Qt::AlignCenter, c.title);
        area.setTop(area.top() + 26);
    }
    const bool pie = c.chartType == QLatin1String("pie") || c.chartType == QLatin1String("doughnut");
    if (c.showLegend) {
        QList<LegendEntry> entries;
        // A pie's legend names its slices from the labels; the other types name their datasets.
        if (pie)
            for (int i = 0; i < c.labels.size(); ++i)
                entries.append({c.labels[i], datasetColour(c.datasets, i)});
        else
            for (int i = 0; i < c.datasets.size(); ++i)
                entries.append({c.datasets[i].label, datasetColour(c.datasets, i)});
        area.setTop(area.top() + drawLegend(p, area, entries) + 4);
    }
    if (pie)
        drawPie(p, c, area, c.chartType == QLatin1String("doughnut"));
    else
        drawBarsOrLines(p, c, area);
    p.restore();
}

QString chartKey(const SlideElement &c)
{
    QJsonArray sets;
    for (const ChartDataset &d : c.datasets)
        sets.append(d.toJson());
    // QJsonObject keeps its keys sorted, so equal inputs give equal text. The pixel ratio is not
    // included; images rendered at different ratios share a key.
    const QJsonObject key{{QStringLiteral("t"), c.chartType},
                          {QStringLiteral("l"), QJsonArray::fromStringList(c.labels)},
                          {QStringLiteral("d"), sets},
                          {QStringLiteral("g"), c.showLegend},
                          {QStringLiteral("h"), c.title},
                          {QStringLiteral("w"), c.width},
                          {QStringLiteral("e"), c.height},
                          {QStringLiteral("b"), c.bgColor}};
    return QString::fromUtf8(QJsonDocument(key).toJson(QJsonDocument::Compact));
}

} // namespace deck
