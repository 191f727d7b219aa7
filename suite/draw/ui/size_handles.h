#pragma once
// The drawing area's outline and its three size handles (right edge, bottom edge,
// corner), square and 8 screen pixels whatever the zoom.
#include <QGraphicsItem>

namespace draw {

class SizeHandles final : public QGraphicsItem
{
public:
    SizeHandles();
    void setArea(const QRectF &area);
    void setViewScale(double scale);
    // 1 the right edge, 2 the bottom edge, 3 the corner, 0 none.
    int edgesAt(const QPointF &scenePoint) const;
    QList<QPointF> handleCentres() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_area;
    double m_scale = 1;
};

} // namespace draw
