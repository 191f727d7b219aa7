/*
 * Geometry and drawing for the selection frame, built on one idea: a handle is a pair of side
 * signs from sidesOf. The same signs place the handle, decide which edges resizeBox moves and give
 * handleCursor its direction. Boxes are stored unrotated with an angle, and turned() converts
 * offsets from the centre between the box's own axes and the scene. Sizes meant in screen pixels
 * are divided by m_scale, so setViewScale has to follow each zoom change.
 */
#include "transform_frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QtMath>

namespace canvaskit {

namespace {

// Which sides a handle moves: -1 the left (top) one, 1 the right (bottom) one.
QPoint sidesOf(Handle h)
{
    switch (h) {
    case Handle::TopLeft: return {-1, -1};
    case Handle::Top: return {0, -1};
    case Handle::TopRight: return {1, -1};
    case Handle::Right: return {1, 0};
    case Handle::BottomRight: return {1, 1};
    case Handle::Bottom: return {0, 1};
    case Handle::BottomLeft: return {-1, 1};
    case Handle::Left: return {-1, 0};
    case Handle::None: break;
    }
    return {0, 0};
}

// handleAt uses an index into handlePoints() as an index into this array, so both must keep the
// same order.
constexpr Handle kHandles[] = {Handle::TopLeft, Handle::Top,    Handle::TopRight,   Handle::Right,
                               Handle::BottomRight, Handle::Bottom, Handle::BottomLeft, Handle::Left};

// With y pointing down, positive degrees turn clockwise on screen: (1, 0) turned by 90 becomes (0,
// 1).
QPointF turned(const QPointF &p, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return QPointF(p.x() * std::cos(a) - p.y() * std::sin(a), p.x() * std::sin(a) + p.y() * std::cos(a));
}

} // namespace

QList<QPointF> turnedCorners(const QRectF &box, double rotation)
{
    const QPointF c = box.center();
    QList<QPointF> out;
    for (const QPointF &p : {box.topLeft(), box.topRight(), box.bottomRight(), box.bottomLeft()})
        out.append(c + turned(p - c, rotation));
    return out;
}

TransformFrame::TransformFrame(const QColor &colour, QGraphicsItem *parent) : QGraphicsItem(parent), m_colour(colour)
{
    setAcceptedMouseButtons(Qt::NoButton);
}

void TransformFrame::setBoxes(const QList<FrameBox> &boxes, bool handles)
{
    prepareGeometryChange();
    m_boxes = boxes;
    // Handles need exactly one box; handlePoints relies on this when it takes the first.
    m_handles = handles && boxes.size() == 1;
    QRectF bounds;
    for (const FrameBox &b : m_boxes)
        for (const QPointF &p : turnedCorners(b.box, b.rotation))
            bounds = bounds.isNull() ? QRectF(p, QSizeF(0.001, 0.001)) : bounds.united(QRectF(p, QSizeF(0.001, 0.001)));
    m_bounds = bounds;
    update();
}

void TransformFrame::setViewScale(double scale)
{
    // The margin in boundingRect depends on the scale as well as on the boxes.
    prepareGeometryChange();
    m_scale = scale > 0 ? scale : 1;
    update();
}

QList<QPointF> TransformFrame::handlePoints() const
{
    QList<QPointF> points;
    if (!m_handles)
        return points;
    const FrameBox &f = m_boxes.first();
    const QPointF c = f.box.center();
    for (Handle h : kHandles) {
        const QPoint s = sidesOf(h);
        const QPointF local(s.x() * f.box.width() / 2, s.y() * f.box.height() / 2);
        points.append(c + turned(local, f.rotation));
    }
    return points;
}

// The catch area is a square along the scene axes, even for a turned box, reaching 4 + 3 = 7
// screen pixels each way, or 3.5 scene units at scale 2. Where areas overlap on a small box, the
// earlier handle in kHandles wins.
Handle TransformFrame::handleAt(const QPointF &scenePoint) const
{
    const QList<QPointF> points = handlePoints();
    // A little more than the square itself, so the handle is easy to catch.
    const double reach = (kHandleSize / 2 + 3) / m_scale;
    for (int i = 0; i < points.size(); ++i) {
        const QPointF d = scenePoint - points[i];
        if (std::abs(d.x()) <= reach && std::abs(d.y()) <= reach)
            return kHandles[i];
    }
    return Handle::None;
}

QRectF TransformFrame::boundingRect() const
{
    const double m = (kHandleSize + 4) / m_scale;
    return m_bounds.adjusted(-m, -m, m, m);
}

void TransformFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_colour, 1.5 / m_scale);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    for (const FrameBox &b : m_boxes)
        painter->drawPolygon(QPolygonF(turnedCorners(b.box, b.rotation)));
    if (!m_handles)
        return;
    painter->setBrush(Qt::white);
    pen.setWidthF(1.2 / m_scale);
    painter->setPen(pen);
    const double s = kHandleSize / m_scale;
    for (const QPointF &p : handlePoints())
        painter->drawRoundedRect(QRectF(p.x() - s / 2, p.y() - s / 2, s, s), 1.5 / m_scale, 1.5 / m_scale);
}

// Works in the box's own axes, relative to its centre. Each moved side sets a new length, and the
// centre shifts so that the opposite side keeps its place. For a box from 0 to 100 in x with its
// right handle dragged to 150, local x is 100, w is 150 and cx is 25; the centre moves from 50 to
// 75 and the left edge stays at 0. Dragging past the opposite side stops at the minimum instead of
// flipping the box.
QRectF resizeBox(const FrameBox &frame, Handle handle, const QPointF &scenePoint, double minimum)
{
    const QPoint sides = sidesOf(handle);
    const QRectF &box = frame.box;
    const QPointF c = box.center();
    const QPointF local = turned(scenePoint - c, -frame.rotation);
    const double halfW = box.width() / 2;
    const double halfH = box.height() / 2;
    double w = box.width();
    double h = box.height();
    double cx = 0;
    double cy = 0;
    if (sides.x() == 1) {
        w = std::max(minimum, local.x() + halfW);
        cx = -halfW + w / 2;
    } else if (sides.x() == -1) {
        w = std::max(minimum, halfW - local.x());
        cx = halfW - w / 2;
    }
    if (sides.y() == 1) {
        h = std::max(minimum, local.y() + halfH);
        cy = -halfH + h / 2;
    } else if (sides.y() == -1) {
        h = std::max(minimum, halfH - local.y());
        cy = halfH - h / 2;
    }
    // The shift was measured along the turned axes, so it is turned back before it is added to the
    // scene centre.
    const QPointF centre = c + turned(QPointF(cx, cy), frame.rotation);
    return QRectF(centre.x() - w / 2, centre.y() - h / 2, w, h);
}

QCursor handleCursor(Handle handle, double rotation)
{
    const QPoint s = sidesOf(handle);
    if (s.isNull())
        return QCursor(Qt::ArrowCursor);
    double angle = qRadiansToDegrees(std::atan2(double(s.y()), double(s.x()))) + rotation;
    // Opposite handles share a cursor, so only the angle modulo 180 matters. The second fmod
    // handles negative angles: top-left at rotation 0 gives -135, which becomes 45 and selects the
    // falling diagonal.
    angle = std::fmod(std::fmod(angle, 180.0) + 180.0, 180.0);
    // Angles close to 180 round to 4, which is the horizontal cursor again, hence the modulo.
    const int sector = int(std::round(angle / 45.0)) % 4;
    static const Qt::CursorShape shapes[] = {Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor};
    return QCursor(shapes[sector]);
}

QCursor rotateCursor()
{
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The wide white pass goes first, leaving a light rim around the dark one so the cursor shows
    // on any background.
    for (const auto &[colour, width] : {std::pair{QColor(Qt::white), 4.0}, std::pair{QColor(0x1e293b), 2.0}}) {
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Qt counts arcs in sixteenths of a degree, counter-clockwise from three o'clock.
        p.drawArc(QRectF(5, 5, 14, 14), 90 * 16, 270 * 16);
        QPainterPath head;
        head.moveTo(12, 2);
        head.lineTo(16, 5);
        head.lineTo(12, 8);
        p.drawPath(head);
    }
    return QCursor(pixmap, 12, 12);
}

} // namespace canvaskit
