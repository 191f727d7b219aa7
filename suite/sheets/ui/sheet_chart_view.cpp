/*
 * Turns chart data into a QChart and shows it in a card that can be dragged and resized over the
 * sheet. sheetChart() picks the series by type and leaves the axes to addAxes().
 * ChartFrame::display() makes a new chart only when something other than the position changed. The
 * mouse handlers work on m_box alone: they emit dragged() along the way and placed() with the
 * final box on release, and moving the widget itself is left to whoever listens.
 */
#include "sheet_chart_view.h"

#include "suite/frame/ui/widgets/icons.h"

#include <QAreaSeries>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QToolButton>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

namespace sheets {
namespace {

constexpr int kHeaderHeight = 28;
constexpr int kGripSize = 14;

// Wraps around when i passes the end of the palette; i must not be negative. QColor(QRgb) drops
// any alpha in the entry, so the opacity comes from the argument alone.
QColor paletteColour(qsizetype i, int alpha = 255)
{
    QColor c = QColor(QRgb(kChartPalette[size_t(i) % kChartPalette.size()]));
    c.setAlpha(alpha);
    return c;
}

// Call this after the series are in the chart, since it attaches the axes to those it finds there.
// The chart takes ownership of both axes.
void addAxes(QChart *chart, const ChartData &data, ChartLook look, const QColor &ink)
{
    QFont ticks;
    ticks.setPixelSize(look.preview ? 9 : 10);
    auto *categories = new QBarCategoryAxis;
    categories->append(data.labels);
    auto *values = new QValueAxis;
    values->setLabelFormat(QStringLiteral("%g"));
    for (QAbstractAxis *axis : std::initializer_list<QAbstractAxis *>{categories, values}) {
        axis->setLabelsFont(ticks);
        axis->setLabelsColor(ink);
        axis->setGridLineColor(look.dark ? QColor(0x334155) : QColor(0xe2e8f0));
        axis->setLinePenColor(look.dark ? QColor(0x475569) : QColor(0xcbd5e1));
        // The axis has to belong to the chart before a series can be attached to it.
        chart->addAxis(axis, axis == categories ? Qt::AlignBottom : Qt::AlignLeft);
        for (QAbstractSeries *series : chart->series())
            series->attachAxis(axis);
    }
    // With no values there is no range to round, so the axis gets a plain 0 to 1.
    const bool anyValue = std::any_of(data.series.begin(), data.series.end(), [](const ChartSeries &s) { return !s.values.empty(); });
    if (anyValue)
        values->applyNiceNumbers();
    else
        values->setRange(0, 1);
}

} // namespace

// Returns a chart without a parent, which the caller must hand to a view or delete. A type other
// than pie, doughnut, bar or area is drawn as lines.
QChart *sheetChart(const QString &type, const ChartData &data, ChartLook look)
{
    auto *chart = new QChart;
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    const QColor ink = look.dark ? QColor(0xcbd5e1) : QColor(0x475569);
    // Colours repeat after 8 entries in a preview and after 10 otherwise: the entry at index 9
    // takes colour 1 in a preview and colour 9 in the full chart.
    const qsizetype shown = look.preview ? 8 : 10;
    if (type == QLatin1String("pie") || type == QLatin1String("doughnut")) {
        auto *pie = new QPieSeries;
        if (!data.series.isEmpty())
            for (qsizetype i = 0; i < data.labels.size(); ++i) {
                // A pie shows only the first series, which needs at least one value per label
                // because the index is not checked. Negative values count as 0, since a slice
                // cannot have a negative share.
                QPieSlice *slice = pie->append(data.labels[i], std::max(0.0, data.series.front().values[size_t(i)]));
                slice->setBrush(paletteColour(i % shown, 0xcc));
                slice->setPen(QPen(paletteColour(i % shown), 1));
            }
        if (type == QLatin1String("doughnut"))
            pie->setHoleSize(0.5);
        chart->addSeries(pie);
    } else if (type == QLatin1String("bar")) {
        auto *bars = new QBarSeries;
        for (qsizetype i = 0; i < data.series.size(); ++i) {
            auto *set = new QBarSet(data.series[i].name);
            for (double v : data.series[i].values)
                set->append(v);
            set->setBrush(paletteColour(i % shown, 0xbb));
            set->setPen(QPen(paletteColour(i % shown), 2));
            bars->append(set);
        }
        chart->addSeries(bars);
        addAxes(chart, data, look, ink);
    } else {
        const bool area = type == QLatin1String("area");
        for (qsizetype i = 0; i < data.series.size(); ++i) {
            auto *line = new QLineSeries;
            line->setName(data.series[i].name);
            // The position serves as x, so three values land at 0, 1 and 2 whatever their labels
            // are.
            for (size_t k = 0; k < data.series[i].values.size(); ++k)
                line->append(double(k), data.series[i].values[k]);
            line->setPen(QPen(paletteColour(i % shown), 2));
            line->setPointsVisible(true);
            line->setMarkerSize(6);
            if (area) {
                // With no lower series given, the fill reaches down to the x axis. The name is set
                // again because the legend reads it from the series added to the chart, which here
                // is the area and not the line.
                auto *filled = new QAreaSeries(line);
                filled->setName(data.series[i].name);
                filled->setBrush(paletteColour(i % shown, 0x33));
                filled->setPen(QPen(paletteColour(i % shown), 2));
                chart->addSeries(filled);
            } else {
                chart->addSeries(line);
            }
        }
        addAxes(chart, data, look, ink);
        // Lines run over positions 0..n-1; the category axis would not line them up.
        for (QAbstractAxis *axis : chart->axes(Qt::Horizontal))
            if (auto *categories = qobject_cast<QBarCategoryAxis *>(axis))
                categories->setRange(data.labels.value(0), data.labels.value(data.labels.size() - 1));
    }
    QLegend *legend = chart->legend();
    legend->setVisible(!look.preview);
    legend->setAlignment(Qt::AlignBottom);
    QFont small;
    small.setPixelSize(10);
    legend->setFont(small);
    legend->setLabelColor(ink);
    legend->setMarkerShape(QLegend::MarkerShapeRectangle);
    chart->setAnimationOptions(look.preview || !look.animate ? QChart::NoAnimation : QChart::SeriesAnimations);
    chart->setAnimationDuration(200);
    return chart;
}

ChartFrame::ChartFrame(const QString &defaultTitle, const QString &editTip, const QString &deleteTip, QWidget *parent)
    : QWidget(parent), m_defaultTitle(defaultTitle)
{
    setObjectName(QStringLiteral("sheetsChart"));
    // Without tracking, moves arrive only while a button is down, and the resize cursor would not
    // appear on hover.
    setMouseTracking(true);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(16);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(15, 23, 42, 40));
    setGraphicsEffect(shadow);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 8);
    layout->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(0, 0, 0, 0);
    header->setSpacing(4);
    auto *grip = new QLabel;
    grip->setPixmap(frame::icons::pixmap(QStringLiteral("grip-vertical"), 14, QColor(0x94a3b8)));
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("sheetsChartTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 12px;"));
    header->addWidget(grip);
    header->addWidget(m_title, 1);
    // Both tuples must have the same types for this loop to compile. Comparing through string_view
    // below compares the characters; two const char pointers would be compared by address.
    for (auto [name, icon, tip] : {std::tuple{"sheetsChartEdit", "pencil", editTip}, std::tuple{"sheetsChartDelete", "x", deleteTip}}) {
        auto *button = new QToolButton;
        button->setObjectName(QString::fromLatin1(name));
        button->setIcon(frame::icons::icon(QString::fromLatin1(icon), QColor(0x64748b)));
        button->setToolTip(tip);
        button->setAutoRaise(true);
        button->setFixedSize(22, 22);
        header->addWidget(button);
        connect(button, &QToolButton::clicked, this, name == std::string_view("sheetsChartEdit") ? &ChartFrame::editRequested : &ChartFrame::deleteRequested);
    }
    auto *headerWidget = new QWidget;
    headerWidget->setFixedHeight(kHeaderHeight);
    headerWidget->setLayout(header);
    // The header still receives the mouse, which lets its own cursor show. A plain QWidget ignores
    // presses, so they travel on to the frame with positions in the frame's coordinates.
    headerWidget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    headerWidget->setCursor(Qt::SizeAllCursor);
    layout->addWidget(headerWidget);
    m_view = new QChartView;
    m_view->setRenderHint(QPainter::Antialiasing);
    m_view->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    // The view lets the mouse through to the frame. The grip is 14 wide but the margin only 8, so
    // part of the grip lies over the view.
    m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(m_view, 1);
}

void ChartFrame::display(const SheetChart &chart, const ChartData &data, bool dark)
{
    m_box = chart.position;
    // Comparing with the old position filled in makes a chart that was only moved count as the
    // same, so a drag does not rebuild it. The new position is still taken into m_box and m_chart
    // before the early return.
    SheetChart unmoved = chart;
    unmoved.position = m_chart.position;
    const bool same = m_data && *m_data == data && m_dark == dark && m_chart == unmoved;
    m_chart = chart;
    if (same)
        return;
    // False on the first display, so a chart appears at once and animates only when it is replaced
    // later.
    const bool changed = m_data.has_value();
    m_data = data;
    m_dark = dark;
    m_title->setText(chart.title.isEmpty() ? m_defaultTitle : chart.title);
    QPalette pal = m_title->palette();
    pal.setColor(QPalette::WindowText, dark ? QColor(0xe2e8f0) : QColor(0x1e293b));
    m_title->setPalette(pal);
    // setChart() takes ownership of the new chart but gives up the old one without deleting it, so
    // it is deleted here, after the swap.
    QChart *old = m_view->chart();
    m_view->setChart(sheetChart(chart.type, data, ChartLook{false, dark, changed}));
    delete old;
    show();
}

QRect ChartFrame::gripRect() const
{
    return QRect(width() - kGripSize, height() - kGripSize, kGripSize, kGripSize);
}

void ChartFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool dark = m_dark;
    p.setPen(QPen(dark ? QColor(0x475569) : QColor(0xcbd5e1), 1));
    p.setBrush(dark ? QColor(0x1e293b) : QColor(Qt::white));
    // The half-pixel inset puts the 1-pixel outline on whole pixels and keeps it inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.setPen(QPen(QColor(0x94a3b8), 1));
    const QRect g = gripRect();
    // Three diagonals in the grip. In a frame of 300 by 200 the longest runs from (287, 198) to
    // (298, 187), within the square that starts at (286, 186).
    for (int k = 4; k <= 12; k += 4)
        p.drawLine(g.right() - k, g.bottom() - 1, g.right() - 1, g.bottom() - k);
}

void ChartFrame::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The grip is tested first, so it wins over the header should the two overlap in a very low
    // frame. A press elsewhere starts no drag but still raises the chart.
    m_drag = gripRect().contains(event->position().toPoint()) ? Drag::Resize
             : event->position().y() < kHeaderHeight        ? Drag::Move
                                                            : Drag::None;
    m_pressAt = event->globalPosition();
    m_pressBox = m_box;
    raise();
}

void ChartFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (m_drag == Drag::None) {
        setCursor(gripRect().contains(event->position().toPoint()) ? Qt::SizeFDiagCursor : Qt::ArrowCursor);
        return;
    }
    // Measured in global coordinates, because the frame may move under the pointer during the drag
    // and local ones would shift with it. A press at (500, 300) now at (530, 290) adds 30 to x or
    // w and takes 10 from y or h.
    const QPointF d = event->globalPosition() - m_pressAt;
    // Starts from the box at the press each time, so what boundedBox() adjusts in one step does
    // not add up over the next.
    ChartBox next = m_pressBox;
    if (m_drag == Drag::Move) {
        next.x += d.x();
        next.y += d.y();
    } else {
        next.w += d.x();
        next.h += d.y();
    }
    m_box = boundedBox(next);
    emit dragged();
}

void ChartFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_drag == Drag::None)
        return;
    m_drag = Drag::None;
    // A click on the header, or a drag that ends where it began, reports nothing.
    if (m_box != m_pressBox)
        emit placed(m_box);
}

} // namespace sheets
