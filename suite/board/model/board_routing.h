#pragma once
// Where connectors run: the anchor points in the middle of a box's sides and the route
// of each style between two of them. Routes follow the boxes as they are now.
#include "board_records.h"

#include <QList>
#include <QPointF>
#include <optional>

namespace board {

// top, right, bottom, left; an unknown anchor is the box's centre.
QPointF anchorPoint(const QRectF &box, const QString &anchor);
const QStringList &anchors();

// straight and curved: p, q; elbow: two bends half-way along the start anchor's axis.
QList<QPointF> route(const QString &style, const QString &fromAnchor, const QPointF &p, const QPointF &q);

// The connector's route on the board, or nothing when one of its ends is missing.
std::optional<QList<QPointF>> connectorRoute(const Board &board, const BoardConnector &connector);

} // namespace board
