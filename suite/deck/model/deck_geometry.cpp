/*
 * Turns element and shape data into plain geometry that a renderer can draw, without painting
 * anything. Shape outlines and gradients are worked out from a width and height alone, relative to
 * the box's top-left. The corner and bounds functions instead take a whole element and include its
 * position and rotation, with rotatedBounds built on rotatedCorners. Since y grows downwards,
 * positive angles turn clockwise and -90 degrees points up.
 */
#include "deck_geometry.h"

#include "suite/common/canvas/rotation.h"

#include <QtMath>
#include <numeric>

namespace deck {

ShapeOutline shapeOutline(const QString &kind, double width, double height, TriangleVariant triangle,
                          StarVariant star)
{
    ShapeOutline outline;
    if (kind == QLatin1String("ellipse")) {
        outline.form = ShapeOutline::Form::Ellipse;
    } else if (kind == QLatin1String("triangle")) {
        outline.form = ShapeOutline::Form::Polygon;
        outline.points = trianglePoints(width, height, triangle);
    } else if (kind == QLatin1String("star")) {
        outline.form = ShapeOutline::Form::Polygon;
        outline.points = starPoints(width, height, star);
    } else if (kind == QLatin1String("arrow")) {
        outline.form = ShapeOutline::Form::Polygon;
        outline.points = blockArrowPoints(width, height);
    } else {
        // form keeps its RoundedRect default, so "rect" and unknown kinds both end here.
        outline.cornerRadius = 4;
    }
    return outline;
}

QList<QPointF> trianglePoints(double width, double height, TriangleVariant variant)
{
    if (variant == TriangleVariant::Box)
        return {QPointF(width / 2, 0), QPointF(width, height), QPointF(0, height)};
    // An equilateral triangle inscribed in the largest centred circle, so it isn't stretched and
    // doesn't reach the bottom of the box. At 150 by 150, r is 75 and the points are (75, 0),
    // about (140, 112.5) and (10, 112.5).
    const QPointF c(width / 2, height / 2);
    const double r = std::min(width, height) / 2;
    QList<QPointF> points;
    for (int i = 0; i < 3; ++i) {
        const double a = qDegreesToRadians(-90.0 + 120.0 * i);
        points.append(c + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    return points;
}

QList<QPointF> starPoints(double width, double height, StarVariant variant)
{
    QList<QPointF> points;
    if (variant == StarVariant::Outline) {
        // Percentages of the width and height, tips and notches in turn from the top; this variant
        // stretches with the box.
        static const double fractions[10][2] = {{50, 0},  {61, 35}, {98, 35}, {68, 57}, {79, 91},
                                                {50, 70}, {21, 91}, {32, 57}, {2, 35},  {39, 35}};
        for (const auto &f : fractions)
            points.append(QPointF(width * f[0] / 100, height * f[1] / 100));
        return points;
    }
    const QPointF c(width / 2, height / 2);
    const double outer = std::min(width, height) / 2;
    for (int i = 0; i < 10; ++i) {
        // Even points are tips and odd ones notches, 36 degrees apart. In a 150 by 150 box the
        // radii are 75 and 31.5.
        const double r = i % 2 == 0 ? outer : 0.42 * outer;
        const double a = qDegreesToRadians(-90.0 + 36.0 * i);
        points.append(c + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    return points;
}

QList<QPointF> blockArrowPoints(double width, double height)
{
    const double m = height / 2;
    // The caps stop the head and shaft from growing with a large box. At 220 by 60, head is 32,
    // shaft 8 and a 33: the shaft runs from y 26 to 34, and the head starts at x 188 and spans
    // 13.5 to 46.5.
    const double head = std::min(0.22 * width, 32.0);
    const double shaft = std::max(std::min(0.14 * height, 8.0), 3.0);
    const double a = std::min(0.55 * height, height);
    return {QPointF(0, m - shaft / 2),        QPointF(width - head, m - shaft / 2), QPointF(width - head, m - a / 2),
            QPointF(width, m),                QPointF(width - head, m + a / 2),     QPointF(width - head, m + shaft / 2),
            QPointF(0, m + shaft / 2)};
}

GradientGeometry gradientGeometry(const ShapeGradient &gradient, double width, double height)
{
    GradientGeometry g;
    const QPointF c(width / 2, height / 2);
    if (gradient.type == QLatin1String("radial")) {
        g.radial = true;
        g.start = c;
        g.radius = std::max(width, height) / 2;
        return g;
    }
    const double a = qDegreesToRadians(gradient.angle);
    // Cosine and sine are scaled by their own side, so the slope follows the box's proportions. In
    // a 200 by 100 box, 90 degrees runs from (100, 0) to (100, 100), and 45 degrees from about
    // (29, 15) to (171, 85).
    const QPointF half(std::cos(a) * width / 2, std::sin(a) * height / 2);
    g.start = c - half;
    g.end = c + half;
    return g;
}

QPointF rotatePoint(const QPointF &p, const QPointF &centre, double degrees)
{
    // Returns the exact input, free of rounding from the arithmetic below.
    if (degrees == 0)
        return p;
    const double a = qDegreesToRadians(degrees);
    const double dx = p.x() - centre.x();
    const double dy = p.y() - centre.y();
    return QPointF(centre.x() + dx * std::cos(a) - dy * std::sin(a), centre.y() + dx * std::sin(a) + dy * std::cos(a));
}

QList<QPointF> rotatedCorners(const SlideElement &e)
{
    const QRectF box = e.box();
    QList<QPointF> corners;
    for (const QPointF &local : {QPointF(0, 0), QPointF(e.width, 0), QPointF(e.width, e.height), QPointF(0, e.height)})
        corners.append(canvaskit::placedPoint(box, e.rotation, local));
    return corners;
}

QRectF rotatedBounds(const SlideElement &e)
{
    const QList<QPointF> corners = rotatedCorners(e);
    // Seeded from a real corner; starting at zero would stretch the bounds to the origin.
    double left = corners[0].x(), right = left, top = corners[0].y(), bottom = top;
    for (const QPointF &p : corners) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QList<int> paintOrder(const QList<SlideElement> &elements)
{
    QList<int> order(elements.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, leaving the elements where they are. Stability keeps ties in list order:
    // zIndex values 2, 1, 1 give 1, 2, 0, so the last index is painted on top.
    std::stable_sort(order.begin(), order.end(),
                     [&elements](int a, int b) { return elements[a].zIndex < elements[b].zIndex; });
    return order;
}

} // namespace deck
