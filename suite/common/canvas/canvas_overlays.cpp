/*
 * Three overlay items that draw above the canvas without taking part in mouse handling: each
 * accepts no buttons, so presses reach what lies below. Their setters store positions in item
 * coordinates and paint reads them back. Changes that affect boundingRect are announced with
 * prepareGeometryChange first, or the scene would keep using a stale area.
 */
#include "canvas_overlays.h"

#include <QPainter>

namespace canvaskit {

GuidesItem::GuidesItem(const QColor &colour, QGraphicsItem *parent) : QGraphicsItem(parent), m_colour(colour)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void GuidesItem::setArea(const QRectF &area)
{
    prepareGeometryChange();
    m_area = area;
}

void GuidesItem::setGuides(const QList<double> &xs, const QList<double> &ys)
{
    m_xs = xs;
    m_ys = ys;
    // The bounds are m_area whatever the guides are, so a repaint is enough here.
    update();
}

void GuidesItem::setViewScale(double scale)
{
    m_scale = scale > 0 ? scale : 1;
    update();
}

void GuidesItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_xs.isEmpty() && m_ys.isEmpty())
        return;
    QPen pen(m_colour, 1);
    // A cosmetic pen stays one pixel wide at every zoom.
    pen.setCosmetic(true);
    pen.setDashPattern({6, 4});
    painter->setPen(pen);
    for (double x : m_xs)
        painter->drawLine(QPointF(x, m_area.top()), QPointF(x, m_area.bottom()));
    for (double y : m_ys)
        painter->drawLine(QPointF(m_area.left(), y), QPointF(m_area.right(), y));
}

MarqueeItem::MarqueeItem(const QColor &colour, QGraphicsItem *parent) : QGraphicsItem(parent), m_colour(colour)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void MarqueeItem::setMarquee(const QRectF &rect, const QList<QRectF> &highlights)
{
    prepareGeometryChange();
    // A drag up or to the left gives a negative width or height; normalizing makes the union in
    // boundingRect work for it.
    m_rect = rect.normalized();
    m_highlights = highlights;
    update();
}

void MarqueeItem::setViewScale(double scale)
{
    // The margin in boundingRect is divided by the scale, so a zoom change alters the bounds even
    // when the marquee stays put.
    prepareGeometryChange();
    m_scale = scale > 0 ? scale : 1;
}

QRectF MarqueeItem::boundingRect() const
{
    QRectF r = m_rect;
    for (const QRectF &h : m_highlights)
        r = r.united(h);
    // Two screen pixels of room for the outlines: at scale 0.5 that is 4 scene units.
    const double m = 2 / m_scale;
    return r.adjusted(-m, -m, m, m);
}

void MarqueeItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Only a rectangle with both sides zero counts as null, and then the highlights are not drawn
    // either. A purely horizontal or vertical drag still shows.
    if (m_rect.isNull())
        return;
    QColor fill = m_colour;
    QPen pen(m_colour, 1.5 / m_scale);
    for (const QRectF &h : m_highlights) {
        fill.setAlphaF(0.12f);
        painter->setPen(pen);
        painter->setBrush(fill);
        painter->drawRect(h);
    }
    fill.setAlphaF(0.08f);
    QPen dashed(m_colour, 1);
    dashed.setCosmetic(true);
    dashed.setDashPattern({4, 3});
    painter->setPen(dashed);
    painter->setBrush(fill);
    painter->drawRect(m_rect);
}

GridItem::GridItem(QGraphicsItem *parent) : QGraphicsItem(parent) { setAcceptedMouseButtons(Qt::NoButton); }

void GridItem::setLines(const QRectF &area, const QList<double> &xs, const QList<double> &ys)
{
    prepareGeometryChange();
    m_area = area;
    m_xs = xs;
    m_ys = ys;
}

void GridItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QColor colour(0x94a3b8);
    colour.setAlphaF(0.4f);
    // Unlike the guides, this pen is not cosmetic: the lines are 0.5 scene units wide and thicken
    // with the zoom.
    QPen pen(colour, 0.5);
    painter->setPen(pen);
    for (double x : m_xs)
        painter->drawLine(QPointF(x, m_area.top()), QPointF(x, m_area.bottom()));
    for (double y : m_ys)
        painter->drawLine(QPointF(m_area.left(), y), QPointF(m_area.right(), y));
}

} // namespace canvaskit
