#pragma once
// The arithmetic of turning a box with the pointer.
#include <QPointF>

namespace canvaskit {

// Degrees, clockwise from the x axis, of the line from centre to point.
double angleFrom(const QPointF &centre, const QPointF &point);
// The rotation while turning: start + (current − start angle), in multiples of 15 with
// Shift; always within [-180, 180).
double turnedRotation(double startRotation, double startAngle, double currentAngle, bool shift);

} // namespace canvaskit
