/*
 * Builds board elements and connectors for the board tests, setting just the given fields and
 * leaving the rest at their defaults.
 */
#pragma once
#include "suite/board/model/board_records.h"

namespace boardtest {

inline board::BoardElement element(const QString &id, const QString &type, double x, double y, double w, double h)
{
    board::BoardElement e;
    e.id = id;
    e.type = type;
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    return e;
}

inline board::BoardConnector connector(const QString &id, const QString &from, const QString &to)
{
    board::BoardConnector c;
    c.id = id;
    c.fromId = from;
    // Fixed ends: connectors run from a right side to a left side.
    c.fromAnchor = QStringLiteral("right");
    c.toId = to;
    c.toAnchor = QStringLiteral("left");
    return c;
}

} // namespace boardtest
