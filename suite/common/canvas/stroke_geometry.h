#pragma once
// Freehand strokes as data: thinning the points a pointer gave, and the smooth curve
// through the kept points. Board and Draw store strokes with these rules.
#include <QList>
#include <QPointF>

namespace canvaskit {

// A point closer than this to the last kept one adds nothing a person can see.
inline constexpr double kStrokeMinDistance = 3;

// The first and the last points, and every point at least `minDistance` from the point
// kept before it. Fewer than two points come back as given.
QList<QPointF> simplifyStroke(const QList<QPointF> &points, double minDistance = kStrokeMinDistance);

// Strokes are stored as flat lists x0, y0, x1, y1, …; a trailing odd value is dropped.
QList<QPointF> pointsFromFlat(const QList<double> &flat);
QList<double> flatFromPoints(const QList<QPointF> &points);

// One cubic piece of a smoothed curve, from the previous piece's end to `end`.
struct CurveSegment
{
    QPointF control1;
    QPointF control2;
    QPointF end;
};

// A curve through every point (a cardinal spline). Tension 0 gives straight segments,
// 0.5 the usual rounded curve, 1 a loose one; the ends use their own point as the missing
// neighbour. The curve starts at points.first(); fewer than two points give no segment.
QList<CurveSegment> smoothCurve(const QList<QPointF> &points, double tension);

} // namespace canvaskit
