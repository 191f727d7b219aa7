#pragma once
// Where elements are and how they move: the boxes that selection, marquee, alignment and
// the eraser use, moves written back per type, snapping and the shapes a drag creates.
#include "draw_records.h"
#include "suite/common/canvas/arrange.h"

#include <QPointF>
#include <QRectF>
#include <optional>

namespace draw {

// Rounds to the nearest multiple of size when snapping is on.
double snapped(double value, bool enabled, int size);

// The selection's box: strokes by their points, ellipses by centre ± radii, lines by their
// ends, texts 200 wide and 1.5 × their size high, the others by their boxes.
QRectF selectionBox(const DrawingElement &e);
// The same with texts 1.2 × their size high.
QRectF alignBox(const DrawingElement &e);
// What the marquee takes: texts as 100 × size; nothing for lines, arrows and groups.
std::optional<QRectF> marqueeBox(const DrawingElement &e);
QRectF unitedBox(const QList<DrawingElement> &elements, QRectF (*box)(const DrawingElement &));
// The unrotated box of elements that carry one (rects, polygons, images, groups); ellipses
// as centre ± radii.
QRectF frameBox(const DrawingElement &e);
bool resizable(const DrawingElement &e);

// The eraser's hit test with tolerance t (10 ÷ zoom).
bool eraserHits(const DrawingElement &e, const QPointF &p, double t);

// Moved by (dx, dy): x, y where the element has them, else its points.
DrawingElement shifted(DrawingElement e, double dx, double dy);
// Moved by the distance with the drop position snapped (lines and arrows shift unsnapped).
DrawingElement dropped(DrawingElement e, double dx, double dy, bool snap, int snapSize);
// A new align box position written back: strokes and lines shift, ellipses set the centre
// to the position + radii, the others set x, y.
DrawingElement placed(DrawingElement e, const QPointF &boxTopLeft);
// The box of a transform written back (each side at least 4).
DrawingElement transformed(DrawingElement e, const QRectF &box, double rotation);

// The elements aligned (two or more) or distributed (three or more) by their align boxes,
// in the order given; the others come back unchanged.
QList<DrawingElement> aligned(const QList<DrawingElement> &elements, canvaskit::Align how);
QList<DrawingElement> distributed(const QList<DrawingElement> &elements, Qt::Orientation orientation);

struct ShapeStyle
{
    QString fill, stroke;
    double strokeWidth = 2;
    bool snap = false;
    int snapSize = 20;
};

// The element a drag of a shape tool creates from `from` to `to`, or none when the drag
// is 4 or less in both directions. `tool`: rect, ellipse, triangle, line, arrow.
std::optional<DrawingElement> shapeFromDrag(const QString &tool, const QPointF &from, const QPointF &to, const ShapeStyle &style);
// A freehand stroke from the absolute points the pointer gave, simplified (3 units), with
// the tool's width, tension and opacity; none with fewer than two points.
std::optional<DrawingElement> strokeFromPoints(const QString &tool, const QList<QPointF> &points, const QString &color,
                                               double width, bool snap, int snapSize);

} // namespace draw
