/*
 * Thins freehand points, converts them to and from the flat stored list, and fits cubic pieces
 * through them. The functions share no state, and each builds a new list in the order of its
 * input.
 */
#include "stroke_geometry.h"

#include <QLineF>

namespace canvaskit {

QList<QPointF> simplifyStroke(const QList<QPointF> &points, double minDistance)
{
    if (points.size() < 2)
        return points;
    QList<QPointF> kept{points.first()};
    for (qsizetype i = 1; i + 1 < points.size(); ++i) {
        if (QLineF(kept.last(), points[i]).length() >= minDistance)
            kept.append(points[i]);
    }
    // The loop stops before the last point, so it is added here exactly once, even when it lies
    // closer than minDistance to the one before.
    kept.append(points.last());
    return kept;
}

QList<QPointF> pointsFromFlat(const QList<double> &flat)
{
    QList<QPointF> points;
    points.reserve(flat.size() / 2);
    for (qsizetype i = 0; i + 1 < flat.size(); i += 2)
        points.append(QPointF(flat[i], flat[i + 1]));
    return points;
}

QList<double> flatFromPoints(const QList<QPointF> &points)
{
    QList<double> flat;
    flat.reserve(points.size() * 2);
    for (const QPointF &p : points) {
        flat.append(p.x());
        flat.append(p.y());
    }
    return flat;
}

QList<CurveSegment> smoothCurve(const QList<QPointF> &points, double tension)
{
    QList<CurveSegment> segments;
    if (points.size() < 2)
        return segments;
    segments.reserve(points.size() - 1);
    const qsizetype last = points.size() - 1;
    // Each control point leans along the line joining the neighbours; a third of that
    // line times the tension (0.5 gives the Catmull-Rom curve).
    const double k = tension / 3;
    for (qsizetype i = 0; i < last; ++i) {
        // Clamping the indexes makes an end point its own neighbour. For (0, 0), (10, 0), (10, 10)
        // at tension 0.5, k is 1/6 and the first piece has controls near (1.67, 0) and (8.33,
        // -1.67).
        const QPointF &p0 = points[std::max<qsizetype>(0, i - 1)];
        const QPointF &p1 = points[i];
        const QPointF &p2 = points[i + 1];
        const QPointF &p3 = points[std::min(last, i + 2)];
        segments.append({p1 + (p2 - p0) * k, p2 - (p3 - p1) * k, p2});
    }
    return segments;
}

} // namespace canvaskit
