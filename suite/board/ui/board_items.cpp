/*
 * Graphics items that show a board's elements and connectors, plus two overlays for the connector
 * tool and for a stroke being drawn. Setters store the new state and ask for a repaint or announce
 * a geometry change where needed; painting then works from that state alone. Connectors and the
 * tool overlay divide pixel sizes by the view scale so they look the same at each zoom, which
 * means the scale must never be zero. Both draw their arrow heads through paintConnectorEnd.
 */
#include "board_items.h"

#include "element_painter.h"
#include "suite/common/canvas/css_color.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

namespace board {

using namespace Qt::Literals::StringLiterals;

ElementItem::ElementItem(const BoardElement &element) : canvaskit::CanvasItem(element.id)
{
    setElement(element);
}

void ElementItem::setElement(const BoardElement &element)
{
    // Decoding is skipped while the source is unchanged and a picture is held, so moving or
    // resizing an image stays cheap. The test needs the old element, so it has to come before
    // m_element is replaced.
    if (element.src != m_element.src || m_picture.isNull())
        m_picture = element.type == "image"_L1 ? decodeDataUrl(element.src) : QImage();
    m_element = element;
    setGeometry(element.box(), element.rotation);
    // Frames are shifted by kFrameLayer as a group and keep their zIndex order among themselves.
    setZValue(element.type == "frame"_L1 ? kFrameLayer + element.zIndex : element.zIndex);
    update();
}

void ElementItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

// Asks for no repaint; the new scale is used the next time the body is painted.
void ElementItem::setViewScale(double scale) { m_scale = scale; }

void ElementItem::setBackdrop(const QColor &backdrop)
{
    if (backdrop == m_backdrop)
        return;
    m_backdrop = backdrop;
    update();
}

// Moves the item on the scene but leaves m_element as it was, so the next setElement sets the
// geometry from the element again.
void ElementItem::showAt(const QPointF &topLeft) { setPos(topLeft); }

// The whole unrotated box counts as a hit, in the item's own coordinates, whatever is drawn inside
// it.
QPainterPath ElementItem::shape() const
{
    QPainterPath path;
    path.addRect(QRectF(QPointF(0, 0), size()));
    return path;
}

void ElementItem::paintBody(QPainter *painter) { paintElement(*painter, m_element, m_selected, m_scale, m_picture, m_backdrop); }

// The route is empty at first, so nothing is painted or hit until setRoute has given at least two
// points.
ConnectorItem::ConnectorItem(const BoardConnector &connector) : m_connector(connector)
{
    setZValue(kConnectorLayer);
}

void ConnectorItem::setConnector(const BoardConnector &connector)
{
    m_connector = connector;
    // The stroke width is part of the margin, so the bounds depend on the connector as well as on
    // the route.
    refreshBounds();
    update();
}

void ConnectorItem::setRoute(const QList<QPointF> &points)
{
    if (points == m_route)
        return;
    m_route = points;
    refreshBounds();
}

void ConnectorItem::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

void ConnectorItem::setViewScale(double scale)
{
    if (qFuzzyCompare(scale, m_scale))
        return;
    m_scale = scale;
    refreshBounds();
}

void ConnectorItem::refreshBounds()
{
    // Must run before m_bounds changes, since the scene needs the old rectangle to keep its index
    // right.
    prepareGeometryChange();
    QRectF box;
    for (const QPointF &p : m_route)
        box = box.isNull() ? QRectF(p, QSizeF(0, 0)) : box.united(QRectF(p, QSizeF(0, 0)));
    // Room for arrow heads, the width and the label, which keep their size on screen.
    const double room = (14 + m_connector.strokeWidth) / m_scale;
    // With a stroke width of 2 at scale 0.5, room is 16 / 0.5 = 32 board units, so the box grows
    // by 72 at each side and 42 at top and bottom.
    m_bounds = box.adjusted(-room - 40, -room - 10, room + 40, room + 10);
}

QRectF ConnectorItem::boundingRect() const { return m_bounds; }

QPainterPath ConnectorItem::shape() const
{
    if (m_route.size() < 2)
        return {};
    QPainterPath path(m_route.first());
    for (qsizetype i = 1; i < m_route.size(); ++i)
        path.lineTo(m_route[i]);
    QPainterPathStroker stroker;
    // Gives a band 10 pixels wide on screen around the line, which is 20 board units at scale 0.5,
    // so thin connectors can still be picked when zoomed out.
    stroker.setWidth(10 / m_scale);
    return stroker.createStroke(path);
}

// The direction points towards the tip and only its angle counts. With tip (100, 0), direction
// (50, 0) and unit 1, the wings end at (91, 4) and (91, -4); with unit 2 they end at (82, 8) and
// (82, -8).
void paintConnectorEnd(QPainter &painter, const QPointF &tip, const QPointF &direction, const QString &head,
                       const QColor &colour, double unit)
{
    const double length = std::hypot(direction.x(), direction.y());
    // A zero length, as when two route points coincide, has no angle and would divide by zero
    // below.
    if (head == "none"_L1 || length == 0)
        return;
    // Along and across the last segment, in board units that make the head's screen size.
    const QPointF along = direction / length * unit;
    const QPointF across(-along.y(), along.x());
    if (head == "diamond"_L1) {
        // A square of radius 9 turned to the segment plus 45°: its corners lie along and across.
        painter.setBrush(colour);
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({tip + along * 9, tip + across * 9, tip - along * 9, tip - across * 9}));
        return;
    }
    const QPointF left = tip - along * 9 + across * 4;
    const QPointF right = tip - along * 9 - across * 4;
    // A fresh solid pen, so the head is not dashed when the connector's line is.
    QPen pen(colour, 1.5);
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    if (head == "filled"_L1) {
        painter.setBrush(colour);
        painter.drawPolygon(QPolygonF({tip, left, right}));
    } else {
        painter.drawPolyline(QPolygonF({left, tip, right}));
    }
}

void ConnectorItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (m_route.size() < 2)
        return;
    const QColor colour = m_selected ? kSelection : canvaskit::cssColor(m_connector.color, QColor(0x64, 0x74, 0x8b));
    QPen pen(colour, m_connector.strokeWidth + (m_selected ? 1 : 0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pen.setCosmetic(true); // the same width on screen at every zoom
    // Qt measures dashes in pen widths, so dividing by the width gives 8 pixels on and 4 off at
    // each thickness: a width of 2 yields {4, 2}.
    if (m_connector.strokeDash)
        pen.setDashPattern({8 / pen.widthF(), 4 / pen.widthF()});
    // Far out, hundreds of connectors a few pixels long: a plain hairline, since round caps
    // and smoothed edges cost most of the frame there.
    if (m_scale < 0.3) {
        pen.setWidth(0);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(QPolygonF(m_route));
    const double unit = 1 / m_scale;
    // An open start head still fills when the end's is filled: both follow the end.
    const QString endHead = m_connector.endHead();
    const QString startHead = m_connector.startHead() == "none"_L1 ? u"none"_s
        : m_connector.startHead() == "diamond"_L1                 ? u"diamond"_s
        : endHead == "filled"_L1                                   ? u"filled"_s
                                                                   : u"open"_s;
    // Each direction runs from the neighbouring point to the end point, so both heads point
    // outwards.
    paintConnectorEnd(*painter, m_route.last(), m_route.last() - m_route[m_route.size() - 2], endHead, colour, unit);
    paintConnectorEnd(*painter, m_route.first(), m_route.first() - m_route[1], startHead, colour, unit);
    if (!m_connector.label.isEmpty()) {
        // Halfway between the two ends, not along the route: for (0, 0), (100, 0), (100, 100) the
        // label sits at (50, 50).
        const QPointF mid = (m_route.first() + m_route.last()) / 2;
        painter->save();
        painter->translate(mid);
        painter->scale(unit, unit);
        QFont font(u"Inter"_s);
        font.setPixelSize(11);
        painter->setFont(font);
        const QRectF box(-40, -8, 80, 16);
        QColor back = QColor(255, 255, 255, 220);
        painter->setPen(Qt::NoPen);
        painter->setBrush(back);
        // The backing follows the text with 4 pixels to spare at each side, up to 80: text 50 wide
        // gets 58, and longer text is elided to 80.
        const double textWidth = std::min(80.0, QFontMetricsF(font).horizontalAdvance(m_connector.label) + 8);
        painter->drawRoundedRect(QRectF(-textWidth / 2, -8, textWidth, 16), 4, 4);
        painter->setPen(QColor(0x47, 0x55, 0x69));
        painter->drawText(box, Qt::AlignCenter, QFontMetricsF(font).elidedText(m_connector.label, Qt::ElideRight, 80));
        painter->restore();
    }
}

ConnectorToolOverlay::ConnectorToolOverlay()
{
    setZValue(kOverlayLayer);
    // Mouse presses pass through the overlay to whatever lies under it.
    setAcceptedMouseButtons(Qt::NoButton);
}

void ConnectorToolOverlay::setDots(const QList<Dot> &dots)
{
    prepareGeometryChange();
    m_dots = dots;
    // New dots cancel a line in progress, because the hovered index refers to the old list.
    // setStart therefore has to come after setDots.
    m_hovered = -1;
    m_drawing = false;
    m_startId.clear();
    QRectF box;
    // Each dot counts as a 1 by 1 rectangle, since united() ignores a null one.
    for (const Dot &d : dots)
        box = box.united(QRectF(d.at, QSizeF(1, 1)));
    m_bounds = box.adjusted(-1e4, -1e4, 1e4, 1e4);
    update();
}

void ConnectorToolOverlay::setStart(const QString &elementId, const QPointF &from)
{
    m_startId = elementId;
    m_from = m_to = from;
    // An empty id ends the drawing; the dots stay.
    m_drawing = !elementId.isEmpty();
    update();
}

void ConnectorToolOverlay::setPointer(const QPointF &to, int hoveredDot)
{
    m_to = to;
    // Must be -1 or a valid index into m_dots, as dotAt returns, because paint uses it without
    // checking the upper end.
    m_hovered = hoveredDot;
    if (m_drawing) {
        prepareGeometryChange();
        // The wide margin from setDots usually holds the pointer already; beyond it the bounds
        // grow, with 20 units to spare, and shrink again only at the next setDots.
        m_bounds = m_bounds.united(QRectF(m_to, QSizeF(1, 1)).adjusted(-20, -20, 20, 20));
    }
    update();
}

void ConnectorToolOverlay::setViewScale(double scale) { m_scale = scale; }

int ConnectorToolOverlay::dotAt(const QPointF &scenePoint) const
{
    // The reach is 10 pixels on screen, a little more than the drawn dot: 5 board units at scale
    // 2. Where dots overlap, the first in the list wins.
    const double reach = 10 / m_scale;
    for (qsizetype i = 0; i < m_dots.size(); ++i)
        if (QLineF(m_dots[i].at, scenePoint).length() <= reach)
            return int(i);
    return -1;
}

QRectF ConnectorToolOverlay::boundingRect() const { return m_bounds; }

void ConnectorToolOverlay::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    const double unit = 1 / m_scale;
    if (m_drawing) {
        QPen pen(kSelection, 2);
        pen.setCosmetic(true);
        pen.setDashPattern({3, 1.5});
        painter->setPen(pen);
        // Over a dot the line snaps to its centre instead of following the pointer.
        const QPointF to = m_hovered >= 0 ? m_dots[m_hovered].at : m_to;
        painter->drawLine(m_from, to);
        paintConnectorEnd(*painter, to, to - m_from, u"filled"_s, kSelection, unit);
    }
    for (qsizetype i = 0; i < m_dots.size(); ++i) {
        const Dot &d = m_dots[i];
        const bool hovered = i == m_hovered;
        // Matched by element, so all dots of the starting element are marked, not just the one the
        // line began at.
        const bool start = d.elementId == m_startId;
        QPen pen(start ? QColor(0xea, 0x58, 0x0c) : kSelection, 1.5);
        pen.setCosmetic(true);
        painter->setPen(pen);
        painter->setBrush(hovered ? kSelection : start ? QColor(0xfe, 0xd7, 0xaa) : QColor(Qt::white));
        const double r = (hovered ? 8 : 6) * unit;
        painter->drawEllipse(d.at, r, r);
    }
}

StrokePreview::StrokePreview()
{
    setZValue(kOverlayLayer);
    setAcceptedMouseButtons(Qt::NoButton);
}

void StrokePreview::setPoints(const QList<QPointF> &points)
{
    prepareGeometryChange();
    m_points = points;
    // The 4 units leave room for the pen, which reaches 1 unit beyond the points.
    m_bounds = QPolygonF(points).boundingRect().adjusted(-4, -4, 4, 4);
}

QRectF StrokePreview::boundingRect() const { return m_bounds; }

void StrokePreview::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // This pen is not cosmetic, so the preview thickens and thins with the zoom, unlike connector
    // lines.
    painter->setPen(QPen(kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->drawPolyline(QPolygonF(m_points));
}

} // namespace board
