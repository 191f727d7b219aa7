#pragma once
// What a canvas draws above its items while the pointer works: snapping guides, the
// marquee with the boxes it would take, and the grid.
#include <QColor>
#include <QGraphicsItem>
#include <QList>

namespace canvaskit {

// Dashed lines across the whole area at the given x (vertical) and y (horizontal).
class GuidesItem : public QGraphicsItem
{
public:
    GuidesItem(const QColor &colour, QGraphicsItem *parent = nullptr);
    void setArea(const QRectF &area);
    void setGuides(const QList<double> &xs, const QList<double> &ys);
    const QList<double> &verticals() const { return m_xs; }
    const QList<double> &horizontals() const { return m_ys; }
    void setViewScale(double scale);

    QRectF boundingRect() const override { return m_area; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_colour;
    QRectF m_area;
    QList<double> m_xs;
    QList<double> m_ys;
    double m_scale = 1;
};

// A dashed selection rectangle and the highlighted boxes under it.
class MarqueeItem : public QGraphicsItem
{
public:
    MarqueeItem(const QColor &colour, QGraphicsItem *parent = nullptr);
    void setMarquee(const QRectF &rect, const QList<QRectF> &highlights);
    void setViewScale(double scale);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QColor m_colour;
    QRectF m_rect;
    QList<QRectF> m_highlights;
    double m_scale = 1;
};

// Thin lines at the given positions over an area.
class GridItem : public QGraphicsItem
{
public:
    explicit GridItem(QGraphicsItem *parent = nullptr);
    void setLines(const QRectF &area, const QList<double> &xs, const QList<double> &ys);
    void setViewScale(double) {}

    QRectF boundingRect() const override { return m_area; }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QRectF m_area;
    QList<double> m_xs;
    QList<double> m_ys;
};

} // namespace canvaskit
