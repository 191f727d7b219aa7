#include "rotation.h"

#include <cmath>
#include <numbers>

namespace canvaskit {

double angleFrom(const QPointF &centre, const QPointF &point)
{
    return std::atan2(point.y() - centre.y(), point.x() - centre.x()) * 180.0 / std::numbers::pi;
}

double turnedRotation(double startRotation, double startAngle, double currentAngle, bool shift)
{
    double r = startRotation + (currentAngle - startAngle);
    if (shift)
        r = std::round(r / 15.0) * 15.0;
    r = std::fmod(r + 180.0, 360.0);
    if (r < 0)
        r += 360.0;
    return r - 180.0;
}

} // namespace canvaskit
