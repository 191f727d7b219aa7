#pragma once
// The arithmetic of turning a box with the pointer: the hot spots just outside its
// corners where a press starts a turn, and the angle the pointer gives.
#include <QList>
#include <QPointF>
#include <QRectF>

namespace canvaskit {

// Where a point of a box's own coordinates (origin at its top-left, unturned) lands once
// the box is placed and turned by `rotation` degrees clockwise about its centre. Every
// painter places elements this way (placement() in placement.h is the same as a transform).
QPointF placedPoint(const QRectF &box, double rotation, const QPointF &local);

// Four hot spots of this radius sit this far outside the corners of the turned box.
inline constexpr double kRotationHotSpotRadius = 12;
inline constexpr double kRotationHotSpotDistance = 16;
QList<QPointF> rotationHotSpots(const QRectF &box, double rotation);
bool hitsRotationHotSpot(const QRectF &box, double rotation, const QPointF &point);

// Degrees, clockwise from the x axis, of the line from centre to point.
double angleFrom(const QPointF &centre, const QPointF &point);
// The rotation while turning: start + (current − start angle), in multiples of 15 with
// Shift; always within [-180, 180).
double turnedRotation(double startRotation, double startAngle, double currentAngle, bool shift);

} // namespace canvaskit
