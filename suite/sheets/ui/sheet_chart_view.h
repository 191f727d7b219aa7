#pragma once
// A sheet chart drawn with Qt Charts, and the box that holds it over the grid: a header
// to drag it by, with its title, edit and delete buttons, and a grip to resize it.
#include "suite/sheets/model/sheet_charts.h"

#include <QWidget>

class QChart;
class QChartView;
class QLabel;

namespace sheets {

struct ChartLook
{
    bool preview = false; // no animation, no legend, smaller ticks
    bool dark = false;
    bool animate = true; // a change animates; a chart as the page opens does not
};
QChart *sheetChart(const QString &type, const ChartData &data, ChartLook look);

class ChartFrame : public QWidget
{
    Q_OBJECT
public:
    ChartFrame(const QString &defaultTitle, const QString &editTip, const QString &deleteTip, QWidget *parent);
    void display(const SheetChart &chart, const ChartData &data, bool dark);
    const SheetChart &chart() const { return m_chart; }
    // Where the box lies in the grid's unscrolled pixels; the grid places it.
    ChartBox box() const { return m_box; }
    void setBox(ChartBox box) { m_box = box; }

Q_SIGNALS:
    void editRequested();
    void deleteRequested();
    // The box moved or resized, once the mouse is released.
    void placed(ChartBox box);
    // While dragging, so the grid can place the box again.
    void dragged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    enum class Drag { None, Move, Resize };
    QRect gripRect() const;

    SheetChart m_chart;
    ChartBox m_box;
    QString m_defaultTitle;
    QLabel *m_title;
    QChartView *m_view;
    std::optional<ChartData> m_data; // what the view shows
    bool m_dark = false;
    Drag m_drag = Drag::None;
    QPointF m_pressAt;
    ChartBox m_pressBox;
};

} // namespace sheets
