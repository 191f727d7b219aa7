#pragma once
// How every renderer draws a shape: outlines in box coordinates (origin at the box's
// top-left), gradient end points, rotation about the box centre and paint order.
#include "slide_element.h"

#include <QList>
#include <QPointF>
#include <QRectF>

namespace deck {

enum class TriangleVariant { Box, Centred };
enum class StarVariant { Polygon, Outline };

struct ShapeOutline
{
    enum class Form { RoundedRect, Ellipse, Polygon };
    Form form = Form::RoundedRect;
    double cornerRadius = 0; // RoundedRect only
    QList<QPointF> points;   // Polygon only, box coordinates
};

// An unknown kind draws as the rounded rectangle.
ShapeOutline shapeOutline(const QString &kind, double width, double height,
                          TriangleVariant triangle = TriangleVariant::Centred,
                          StarVariant star = StarVariant::Polygon);
QList<QPointF> trianglePoints(double width, double height, TriangleVariant variant);
QList<QPointF> starPoints(double width, double height, StarVariant variant);
QList<QPointF> blockArrowPoints(double width, double height);

struct GradientGeometry
{
    bool radial = false;
    QPointF start;     // linear: stop 0; radial: the centre
    QPointF end;       // linear: stop 1
    double radius = 0; // radial
};
// Box coordinates. Linear: through the box centre along `angle` (0 = left to right,
// 90 = top to bottom, clockwise), spanning the box; radial: from the centre to
// max(width, height) / 2.
GradientGeometry gradientGeometry(const ShapeGradient &gradient, double width, double height);

// p turned clockwise by degrees about centre.
QPointF rotatePoint(const QPointF &p, const QPointF &centre, double degrees);
// The corners of the element's box as drawn: top-left, top-right, bottom-right, bottom-left.
QList<QPointF> rotatedCorners(const SlideElement &element);
// The axis-aligned box of the drawn (rotated) element.
QRectF rotatedBounds(const SlideElement &element);

// Indices of the elements in paint order: zIndex ascending, ties in list order.
QList<int> paintOrder(const QList<SlideElement> &elements);

} // namespace deck
