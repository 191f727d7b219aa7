/*
 * Works out the points a connector passes through: connectorRoute() finds both elements, turns
 * each end's anchor into a point on its box, and route() joins the two points. No result is kept
 * between calls.
 */
#include "board_routing.h"

namespace board {

using namespace Qt::Literals::StringLiterals;

const QStringList &anchors()
{
    static const QStringList names{u"top"_s, u"right"_s, u"bottom"_s, u"left"_s};
    return names;
}

QPointF anchorPoint(const QRectF &box, const QString &anchor)
{
    if (anchor == "top"_L1)
        return {box.center().x(), box.top()};
    if (anchor == "bottom"_L1)
        return {box.center().x(), box.bottom()};
    if (anchor == "left"_L1)
        return {box.left(), box.center().y()};
    if (anchor == "right"_L1)
        return {box.right(), box.center().y()};
    return box.center();
}

QList<QPointF> route(const QString &style, const QString &fromAnchor, const QPointF &p, const QPointF &q)
{
    if (style != "elbow"_L1)
        return {p, q};
    if (fromAnchor == "top"_L1 || fromAnchor == "bottom"_L1) {
        // From the bottom of one box at (0, 0) to (100, 80), m is 40 and the route is (0, 0), (0,
        // 40), (100, 40), (100, 80).
        const double m = (p.y() + q.y()) / 2;
        return {p, {p.x(), m}, {q.x(), m}, q};
    }
    // Any other start anchor, unknown ones included, bends on x; the end anchor has no say.
    const double m = (p.x() + q.x()) / 2;
    return {p, {m, p.y()}, {m, q.y()}, q};
}

std::optional<QList<QPointF>> connectorRoute(const Board &board, const BoardConnector &connector)
{
    const BoardElement *from = board.element(connector.fromId);
    const BoardElement *to = board.element(connector.toId);
    if (!from || !to)
        return std::nullopt;
    return route(connector.style, connector.fromAnchor, anchorPoint(from->box(), connector.fromAnchor),
                 anchorPoint(to->box(), connector.toAnchor));
}

} // namespace board
