/*
 * Does the trigonometry for turning a box about its centre, with angles in degrees. A press is
 * tested by hitsRotationHotSpot(); angleFrom() gives the pointer's angle then and during the drag,
 * and turnedRotation() combines the two with the starting rotation.
 */
#include "rotation.h"

#include <cmath>
#include <numbers>

namespace canvaskit {

QPointF placedPoint(const QRectF &box, double rotation, const QPointF &local)
{
    const QPointF half(box.width() / 2, box.height() / 2);
    const QPointF r = local - half;
    const double a = rotation * std::numbers::pi / 180.0;
    // With y pointing down, a positive angle turns clockwise: in a 100 by 50 box at the origin
    // turned by 90, local (0, 0) lands at (75, -25).
    return box.topLeft() + half + QPointF(r.x() * std::cos(a) - r.y() * std::sin(a), r.x() * std::sin(a) + r.y() * std::cos(a));
}

QList<QPointF> rotationHotSpots(const QRectF &box, double rotation)
{
    const QPointF c = box.center();
    const double a = rotation * std::numbers::pi / 180.0;
    QList<QPointF> spots;
    for (const QPointF &p : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()}) {
        const QPointF r = p - c;
        const QPointF d(r.x() * std::cos(a) - r.y() * std::sin(a), r.x() * std::sin(a) + r.y() * std::cos(a));
        const double length = std::hypot(d.x(), d.y());
        // Lengthens the centre-to-corner line by the hot spot distance, so a half diagonal of 50
        // puts the spot 66 out. An empty box has no direction to extend and gives its centre.
        spots.append(length > 0 ? c + d + d * (kRotationHotSpotDistance / length) : c);
    }
    return spots;
}

bool hitsRotationHotSpot(const QRectF &box, double rotation, const QPointF &point)
{
    for (const QPointF &spot : rotationHotSpots(box, rotation)) {
        const QPointF d = point - spot;
        if (std::hypot(d.x(), d.y()) <= kRotationHotSpotRadius)
            return true;
    }
    return false;
}

double angleFrom(const QPointF &centre, const QPointF &point)
{
    return std::atan2(point.y() - centre.y(), point.x() - centre.x()) * 180.0 / std::numbers::pi;
}

double turnedRotation(double startRotation, double startAngle, double currentAngle, bool shift)
{
    double r = startRotation + (currentAngle - startAngle);
    if (shift)
        r = std::round(r / 15.0) * 15.0;
    // fmod keeps the sign of its dividend, hence the correction below. A rotation of 200 becomes
    // 380, then 20, and comes back as -160.
    r = std::fmod(r + 180.0, 360.0);
    if (r < 0)
        r += 360.0;
    return r - 180.0;
}

} // namespace canvaskit
