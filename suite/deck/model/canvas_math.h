#pragma once
// The editing canvas's arithmetic that needs no widget: scale, grid, selection by click
// and marquee, resizing, rotation hot spots and angles, table cell lookup.
#include "deck_content.h"
#include "suite/common/canvas/rotation.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <optional>

namespace deck {

namespace canvas {

const QList<int> &zoomChoices(); // percent
// min(available / slide) per axis, times zoom / 100.
double scale(const QSizeF &available, const QSizeF &slideSize, int zoomPercent);

struct GridLines
{
    QList<double> xs; // vertical lines
    QList<double> ys; // horizontal lines
};
// Vertical lines every 60 units from 0 to the width inclusive, as many horizontal lines
// spread evenly from 0.
GridLines grid(const QSizeF &slideSize);

// Click on an element: alone, or with Shift toggled in or out of the selection.
QStringList clickSelection(const QStringList &selection, const QString &id, bool shift);
// Marquees of at most this size in both directions are clicks.
inline constexpr double kMarqueeMinimum = 5;
// Elements whose unrotated box overlaps the marquee, in list order; none for a small one.
QStringList marqueeHits(const DeckSlide &slide, const QRectF &marquee);
// The selection after releasing the marquee.
QStringList marqueeSelection(const QStringList &selection, const DeckSlide &slide, const QRectF &marquee);

// Boxes are kept at least this size.
inline constexpr double kMinimumSize = 10;
// The element after the resize frame left its unrotated box at `box`: at least 10 × 10;
// a table's columns scale by the width ratio (each at least 20) and its rows by the
// height ratio (each at least 10), and its box becomes their sums.
SlideElement resized(const SlideElement &element, const QRectF &box);

// Hot spots just outside the corners of the drawn box (canvaskit::rotationHotSpots).
using canvaskit::kRotationHotSpotDistance;
using canvaskit::kRotationHotSpotRadius;
QList<QPointF> rotationHotSpots(const SlideElement &element);
// Locked elements have none.
bool hitsRotationHotSpot(const SlideElement &element, const QPointF &point);
using canvaskit::angleFrom;
using canvaskit::turnedRotation;

struct CellIndex
{
    int row = 0;
    int col = 0;
};
// The table cell under a point in slide units, or nullopt outside the table.
std::optional<CellIndex> tableCellAt(const SlideElement &table, const QPointF &point);

} // namespace canvas

} // namespace deck
