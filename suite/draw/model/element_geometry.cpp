/*
 * Computes the boxes of drawing elements, writes moves and transforms back into their fields, and
 * builds new elements from pointer input. The element's type decides which fields hold its
 * position: strokes keep points relative to x, y, lines and arrows keep absolute points, ellipses
 * keep a centre with radii, and the rest keep a top left corner. Arranging goes from elements to
 * align boxes, through canvaskit, and back through placed. The functions hold no state; they take
 * elements by value or const reference and return changed copies.
 */
#include "element_geometry.h"

#include "suite/common/canvas/stroke_geometry.h"

#include <cmath>

namespace draw {

namespace {

// The list is flat, x and y in turn: {0, 0, 30, 10} with dx 5 and dy 5 gives a box at (5, 5), 30
// wide and 10 high. With less than one pair it is an empty box at (dx, dy).
QRectF pointsBox(const QList<double> &points, double dx, double dy)
{
    if (points.size() < 2)
        return QRectF(dx, dy, 0, 0);
    double left = points[0], right = points[0], top = points[1], bottom = points[1];
    // The i + 1 bound leaves out a trailing x without its y.
    for (qsizetype i = 0; i + 1 < points.size(); i += 2) {
        left = std::min(left, points[i]);
        right = std::max(right, points[i]);
        top = std::min(top, points[i + 1]);
        bottom = std::max(bottom, points[i + 1]);
    }
    return QRectF(left + dx, top + dy, right - left, bottom - top);
}

// Texts carry no measured size, so each caller passes its own assumed width and line factor; these
// two values matter for texts alone.
QRectF boxWithTextHeight(const DrawingElement &e, double textWidth, double lineFactor)
{
    if (e.type == QLatin1String("stroke"))
        return pointsBox(e.points, e.x, e.y);
    // Line ends are absolute, hence the zero offset where strokes add x, y.
    if (e.type == QLatin1String("line") || e.type == QLatin1String("arrow"))
        return pointsBox(e.points, 0, 0);
    if (e.type == QLatin1String("ellipse"))
        return QRectF(e.x - e.radiusX, e.y - e.radiusY, 2 * e.radiusX, 2 * e.radiusY);
    if (e.type == QLatin1String("text"))
        return QRectF(e.x, e.y, textWidth, lineFactor * e.fontSize);
    return QRectF(e.x, e.y, e.width, e.height);
}

} // namespace

// Halves round away from zero: with size 20, 47 becomes 40, 50 becomes 60 and -50 becomes -60. A
// size of zero or less switches snapping off, which also avoids a division by zero.
double snapped(double value, bool enabled, int size)
{
    if (!enabled || size <= 0)
        return value;
    return std::round(value / size) * size;
}

QRectF selectionBox(const DrawingElement &e) { return boxWithTextHeight(e, 200, 1.5); }
QRectF alignBox(const DrawingElement &e) { return boxWithTextHeight(e, 200, 1.2); }

std::optional<QRectF> marqueeBox(const DrawingElement &e)
{
    if (e.type == QLatin1String("line") || e.type == QLatin1String("arrow") || e.type == QLatin1String("group"))
        return std::nullopt;
    return boxWithTextHeight(e, 100, 1);
}

// QRectF calls a box null when both its width and height are 0, so such a box adds nothing once
// another one follows. An empty list gives a null box.
QRectF unitedBox(const QList<DrawingElement> &elements, QRectF (*box)(const DrawingElement &))
{
    QRectF united;
    for (const DrawingElement &e : elements) {
        const QRectF b = box(e);
        united = united.isNull() ? b : united.united(b);
    }
    return united;
}

QRectF frameBox(const DrawingElement &e)
{
    if (e.type == QLatin1String("ellipse"))
        return QRectF(e.x - e.radiusX, e.y - e.radiusY, 2 * e.radiusX, 2 * e.radiusY);
    return QRectF(e.x, e.y, e.width, e.height);
}

bool resizable(const DrawingElement &e)
{
    return e.type == QLatin1String("rect") || e.type == QLatin1String("ellipse") || e.type == QLatin1String("polygon")
        || e.type == QLatin1String("image") || e.type == QLatin1String("group");
}

// The tolerance widens the box on every side, so a rect from 0 to 100 is hit at -5 when t is 10.
// Ellipses are tested by their bounding box, corners included.
bool eraserHits(const DrawingElement &e, const QPointF &p, double t)
{
    if (e.type == QLatin1String("stroke") || e.type == QLatin1String("rect") || e.type == QLatin1String("polygon"))
        return selectionBox(e).adjusted(-t, -t, t, t).contains(p);
    if (e.type == QLatin1String("ellipse"))
        return std::abs(p.x() - e.x) <= e.radiusX + t && std::abs(p.y() - e.y) <= e.radiusY + t;
    if (e.type == QLatin1String("text"))
        return std::abs(p.x() - e.x) <= 50 && std::abs(p.y() - e.y) <= e.fontSize + t;
    return false;
}

// Elements with x, y keep their points untouched: a stroke's points are relative and follow by
// themselves, and moving both would shift it twice.
DrawingElement shifted(DrawingElement e, double dx, double dy)
{
    if (e.has(FieldXY)) {
        e.x += dx;
        e.y += dy;
        return e;
    }
    for (qsizetype i = 0; i + 1 < e.points.size(); i += 2) {
        e.points[i] += dx;
        e.points[i + 1] += dy;
    }
    return e;
}

// It is the resulting position that snaps, not the distance: x 47 moved by 10 with size 20 lands
// on 60.
DrawingElement dropped(DrawingElement e, double dx, double dy, bool snap, int snapSize)
{
    if (!e.has(FieldXY))
        return shifted(std::move(e), dx, dy);
    e.x = snapped(e.x + dx, snap, snapSize);
    e.y = snapped(e.y + dy, snap, snapSize);
    return e;
}

// A stroke's x, y need not be the corner of its box, so it moves by the difference. With x 10 and
// a smallest point of 5 its box starts at 15; placing that at 30 adds 15, giving x 25 and a box at
// 30.
DrawingElement placed(DrawingElement e, const QPointF &boxTopLeft)
{
    const QRectF box = alignBox(e);
    if (e.type == QLatin1String("stroke") || !e.has(FieldXY))
        return shifted(std::move(e), boxTopLeft.x() - box.x(), boxTopLeft.y() - box.y());
    if (e.type == QLatin1String("ellipse")) {
        e.x = boxTopLeft.x() + e.radiusX;
        e.y = boxTopLeft.y() + e.radiusY;
        return e;
    }
    e.x = boxTopLeft.x();
    e.y = boxTopLeft.y();
    return e;
}

// The centre comes from the box as given while the radii use the raised sides, so an ellipse in a
// box 2 wide gets radius 2 around the middle of that box.
DrawingElement transformed(DrawingElement e, const QRectF &box, double rotation)
{
    const double w = std::max(4.0, box.width());
    const double h = std::max(4.0, box.height());
    e.rotation = rotation;
    if (e.type == QLatin1String("ellipse")) {
        e.x = box.x() + box.width() / 2;
        e.y = box.y() + box.height() / 2;
        e.radiusX = w / 2;
        e.radiusY = h / 2;
        return e;
    }
    e.x = box.x();
    e.y = box.y();
    e.width = w;
    e.height = h;
    return e;
}

namespace {

// Elements and boxes are paired by index, so the boxes must keep the order of the elements;
// elements beyond the last box stay as they are.
QList<DrawingElement> placedAt(QList<DrawingElement> elements, const QList<QRectF> &boxes)
{
    for (qsizetype i = 0; i < elements.size() && i < boxes.size(); ++i)
        elements[i] = placed(elements[i], boxes[i].topLeft());
    return elements;
}

QList<QRectF> boxesOf(const QList<DrawingElement> &elements)
{
    QList<QRectF> boxes;
    for (const DrawingElement &e : elements)
        boxes.append(alignBox(e));
    return boxes;
}

} // namespace

QList<DrawingElement> aligned(const QList<DrawingElement> &elements, canvaskit::Align how)
{
    return placedAt(elements, canvaskit::alignBoxes(boxesOf(elements), how));
}

QList<DrawingElement> distributed(const QList<DrawingElement> &elements, Qt::Orientation orientation)
{
    return placedAt(elements, canvaskit::distributeBoxes(boxesOf(elements), orientation));
}

std::optional<DrawingElement> shapeFromDrag(const QString &tool, const QPointF &from, const QPointF &to, const ShapeStyle &style)
{
    // Normalizing gives a positive width and height whichever way the pointer went.
    const QRectF drag = QRectF(from, to).normalized();
    if (drag.width() <= 4 && drag.height() <= 4)
        return std::nullopt;
    const auto snap = [&style](double v) { return snapped(v, style.snap, style.snapSize); };
    DrawingElement e;
    e.fill = style.fill;
    e.stroke = style.stroke;
    e.strokeWidth = style.strokeWidth;
    e.opacity = 1;
    if (tool == QLatin1String("line") || tool == QLatin1String("arrow")) {
        e.type = tool;
        // Taken from the raw ends, not the normalized box, which would lose the direction and with
        // it the end that carries the arrow head.
        e.points = {snap(from.x()), snap(from.y()), snap(to.x()), snap(to.y())};
        e.fill.clear();
        return e;
    }
    if (tool == QLatin1String("ellipse")) {
        e.type = tool;
        e.x = snap(drag.center().x());
        e.y = snap(drag.center().y());
        e.radiusX = snap(drag.width() / 2);
        e.radiusY = snap(drag.height() / 2);
        return e;
    }
    // A triangle is stored as a polygon with a kind; any tool not handled above becomes a rect.
    e.type = tool == QLatin1String("triangle") ? QStringLiteral("polygon") : QStringLiteral("rect");
    if (tool == QLatin1String("triangle"))
        e.kind = QStringLiteral("triangle");
    e.x = snap(drag.x());
    e.y = snap(drag.y());
    e.width = snap(drag.width());
    e.height = snap(drag.height());
    return e;
}

std::optional<DrawingElement> strokeFromPoints(const QString &tool, const QList<QPointF> &drawn, const QString &color,
                                               double width, bool snap, int snapSize)
{
    const QList<QPointF> points = canvaskit::simplifyStroke(drawn);
    if (points.size() < 2)
        return std::nullopt;
    double left = points[0].x(), top = points[0].y();
    for (const QPointF &p : points) {
        left = std::min(left, p.x());
        top = std::min(top, p.y());
    }
    DrawingElement e;
    e.type = QStringLiteral("stroke");
    e.tool = tool;
    // Points are stored relative to the snapped origin, so the stroke stays where it was drawn:
    // with left 47 and size 20 the origin is 40 and the leftmost point is kept as 7.
    e.x = snapped(left, snap, snapSize);
    e.y = snapped(top, snap, snapSize);
    for (const QPointF &p : points)
        e.points << p.x() - e.x << p.y() - e.y;
    e.color = color;
    const bool marker = tool == QLatin1String("marker");
    // For the marker a width of 4 is stored as 12, at 0.6 opacity.
    e.width = marker ? width * 3 : width;
    e.tension = marker ? 0.2 : tool == QLatin1String("pen") ? 0.4 : 0;
    e.opacity = marker ? 0.6 : 1;
    return e;
}

} // namespace draw
