/*
 * Draws the outline and handles at a constant screen size by dividing pixel lengths by the view
 * scale, and finds the handle under a point from the same centres it paints.
 */
#include "size_handles.h"

#include <QPainter>

namespace draw {

namespace {
constexpr double kHandle = 8; // screen pixels
}

SizeHandles::SizeHandles() { setAcceptedMouseButtons(Qt::NoButton); }

void SizeHandles::setArea(const QRectF &area)
{
    // The bounding rectangle depends on the area and the scale, so the scene must be told before
    // either changes.
    prepareGeometryChange();
    m_area = area;
}

void SizeHandles::setViewScale(double scale)
{
    prepareGeometryChange();
    m_scale = scale > 0 ? scale : 1;
}

QList<QPointF> SizeHandles::handleCentres() const
{
    return {QPointF(m_area.right(), m_area.center().y()), QPointF(m_area.center().x(), m_area.bottom()), m_area.bottomRight()};
}

int SizeHandles::edgesAt(const QPointF &p) const
{
    if (!isVisible())
        return 0;
    // Half a handle plus 3 pixels of slack: 7 screen pixels, or 3.5 scene units at scale 2.
    const double reach = (kHandle / 2 + 3) / m_scale;
    const QList<QPointF> centres = handleCentres();
    // Starts with the corner, so it wins where handles overlap on a small area.
    for (int i = 2; i >= 0; --i) {
        const QPointF d = p - centres[i];
        if (std::abs(d.x()) <= reach && std::abs(d.y()) <= reach)
            return i + 1;
    }
    return 0;
}

QRectF SizeHandles::boundingRect() const
{
    const double m = (kHandle + 2) / m_scale;
    return m_area.adjusted(-m, -m, m, m);
}

void SizeHandles::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen outline(QColor(0x94a3b8), 1);
    outline.setCosmetic(true);
    painter->setPen(outline);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(m_area);
    QPen pen(QColor(0x475569), 1);
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::white);
    const double s = kHandle / m_scale;
    for (const QPointF &c : handleCentres())
        painter->drawRect(QRectF(c.x() - s / 2, c.y() - s / 2, s, s));
}

} // namespace draw
