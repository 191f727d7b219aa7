/*
 * Builds the matrix so that the last call applies first: centre on the origin, turn, move into
 * place.
 */
#include "placement.h"

namespace canvaskit {

QTransform placement(const QRectF &box, double rotation)
{
    const QPointF centre = box.center();
    QTransform t = QTransform::fromTranslate(centre.x(), centre.y());
    t.rotate(rotation);
    t.translate(-box.width() / 2, -box.height() / 2);
    return t;
}

} // namespace canvaskit
