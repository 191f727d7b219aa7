#pragma once
// Snapping of dragged elements to the slide's edges and centre lines and to the other
// elements' edges, with the guides to draw, all as data.
#include "deck_content.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QStringList>
#include <optional>

namespace deck {

struct SnapResult
{
    QPointF position;
    std::optional<double> verticalGuide;   // x of a guide across the whole slide
    std::optional<double> horizontalGuide; // y of a guide across the whole slide
};

// Below this distance a point snaps.
inline constexpr double kSnapThreshold = 8;

// Snaps the box (x, y, w, h) of element `movingId`. Candidates, in order: the slide's
// start, centre and end, then each other element not in `excluded` (list order): its
// start, centre and end. The box's start, centre and end are tried in that order; the
// first pair closer than the threshold wins. Each axis is independent.
SnapResult snapBox(const QSizeF &slideSize, const DeckSlide &slide, const QString &movingId,
                   const QStringList &excluded, const QRectF &box);

struct DragResult
{
    QHash<QString, QPointF> positions; // new top-left of every moved element
    QList<double> verticalGuides;
    QList<double> horizontalGuides;
};

// The elements of `ids` (locked ones stay) moved by dx, dy; each snaps on its own and
// none of them serves as a candidate for another.
DragResult dragElements(const QSizeF &slideSize, const DeckSlide &slide, const QStringList &ids, double dx, double dy);

} // namespace deck
