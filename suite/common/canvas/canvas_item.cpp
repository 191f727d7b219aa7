/*
 * Keeps a canvas box's size, position and turn in step with the graphics scene, and wraps the
 * subclass's paintBody() so its painter changes don't leak out.
 */
#include "canvas_item.h"

#include "placement.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

namespace canvaskit {

CanvasItem::CanvasItem(QString id, QGraphicsItem *parent) : QGraphicsItem(parent), m_id(std::move(id)) {}

void CanvasItem::setGeometry(const QRectF &box, double rotation)
{
    // The scene must hear of a new size while boundingRect() still gives the old one, or its index
    // goes stale. Position and turn need no such call, as setPos() and setTransform() tell the
    // scene themselves.
    if (box.size() != m_size)
        prepareGeometryChange();
    m_size = box.size();
    m_rotation = rotation;
    setPos(box.topLeft());
    setTransform(placement(QRectF(QPointF(), box.size()), rotation));
}

QRectF CanvasItem::boundingRect() const
{
    const double m = overhang();
    return QRectF(QPointF(0, 0), m_size).normalized().adjusted(-m, -m, m, m);
}

void CanvasItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->save();
    paintBody(painter);
    painter->restore();
}

void CanvasItem::setShadow(const QColor &colour, double blur, const QPointF &offset)
{
    if (colour.alpha() == 0) {
        setGraphicsEffect(nullptr);
        return;
    }
    // An effect already in place is reused; the item owns it, and setting nullptr above deletes
    // it.
    auto *effect = qobject_cast<QGraphicsDropShadowEffect *>(graphicsEffect());
    if (!effect) {
        effect = new QGraphicsDropShadowEffect;
        setGraphicsEffect(effect);
    }
    effect->setColor(colour);
    effect->setBlurRadius(blur);
    effect->setOffset(offset);
}

} // namespace canvaskit
