/*
 * Does the slide canvas's geometry as free functions that take values and return new ones, without
 * changing their arguments. Sizes and points are in slide units, and scale() gives the factor from
 * those to the available area. The marquee functions work on unrotated boxes, whereas the table
 * lookup and the hot spots take the element's rotation into account.
 */
#include "canvas_math.h"

#include "deck_geometry.h"

#include <cmath>
#include <numeric>

namespace deck {

namespace canvas {

const QList<int> &zoomChoices()
{
    static const QList<int> choices{50, 75, 90, 100, 110, 125, 150, 175, 200};
    return choices;
}

// For a 960 × 540 slide in a 480 × 540 area the ratios are 0.5 and 1, so the fit is 0.5 and a zoom
// of 150 gives 0.75. An empty slide size returns 0 before the division, and a negative area also
// ends at 0.
double scale(const QSizeF &available, const QSizeF &slideSize, int zoomPercent)
{
    if (slideSize.isEmpty())
        return 0;
    const double fit = std::min(available.width() / slideSize.width(), available.height() / slideSize.height());
    return std::max(fit, 0.0) * zoomPercent / 100.0;
}

// A width of 960 gives 17 vertical lines, 0 to 960. The 17 horizontal ones are then height / 17
// apart, about 31.8 for a height of 540, so the last lies at about 508 and none on the bottom
// edge.
GridLines grid(const QSizeF &slideSize)
{
    GridLines lines;
    for (double x = 0; x <= slideSize.width(); x += 60)
        lines.xs.append(x);
    const int count = lines.xs.size();
    for (int k = 0; k < count; ++k)
        lines.ys.append(k * slideSize.height() / count);
    return lines;
}

QStringList clickSelection(const QStringList &selection, const QString &id, bool shift)
{
    if (!shift)
        return {id};
    QStringList next = selection;
    if (!next.removeOne(id))
        next.append(id);
    return next;
}

QStringList marqueeHits(const DeckSlide &slide, const QRectF &marquee)
{
    // A marquee dragged up or to the left has negative sizes; normalizing puts the edges in order
    // for the tests below.
    const QRectF area = marquee.normalized();
    // Both sides must be small for a click: a 3 × 40 marquee still selects.
    if (area.width() <= kMarqueeMinimum && area.height() <= kMarqueeMinimum)
        return {};
    QStringList hits;
    for (const SlideElement &e : slide.elements) {
        const QRectF box(e.x, e.y, std::max(e.width, 0.0), std::max(e.height, 0.0));
        // A line of height 0 still counts when the marquee crosses it.
        const bool overlaps = box.left() <= area.right() && box.right() >= area.left() && box.top() <= area.bottom()
                              && box.bottom() >= area.top();
        if (overlaps)
            hits.append(e.id);
    }
    return hits;
}

QStringList marqueeSelection(const QStringList &selection, const DeckSlide &slide, const QRectF &marquee)
{
    const QStringList hits = marqueeHits(slide, marquee);
    if (!hits.isEmpty())
        return hits;
    // With no hits, a click-sized marquee clears the selection and a larger one leaves it as it
    // was.
    const QRectF area = marquee.normalized();
    if (area.width() <= kMarqueeMinimum && area.height() <= kMarqueeMinimum)
        return {};
    return selection;
}

SlideElement resized(const SlideElement &element, const QRectF &box)
{
    SlideElement e = element;
    const QRectF b = box.normalized();
    e.x = b.x();
    e.y = b.y();
    e.width = std::max(b.width(), kMinimumSize);
    e.height = std::max(b.height(), kMinimumSize);
    // The original size must be positive because it is the divisor of both ratios.
    if (e.is(elementtype::table) && element.width > 0 && element.height > 0) {
        const double sx = e.width / element.width;
        const double sy = e.height / element.height;
        for (int c = 0; c < e.cols; ++c) {
            // Read from the untouched original, as e's lists are being rewritten. Two columns of
            // 100 in a box 30 wide scale to 15, are raised to 20 each, and the table ends up 40
            // wide.
            const double w = element.colWidth(c);
            if (c < e.colWidths.size())
                e.colWidths[c] = std::max(w * sx, 20.0);
            else
                e.colWidths.append(std::max(w * sx, 20.0));
        }
        for (int r = 0; r < e.rows; ++r) {
            const double h = element.rowHeight(r);
            if (r < e.rowHeights.size())
                e.rowHeights[r] = std::max(h * sy, kMinimumSize);
            else
                e.rowHeights.append(std::max(h * sy, kMinimumSize));
        }
        // The loops have filled at least cols and rows entries, so this only cuts surplus ones
        // that would distort the sums.
        e.colWidths.resize(e.cols);
        e.rowHeights.resize(e.rows);
        e.width = std::accumulate(e.colWidths.begin(), e.colWidths.end(), 0.0);
        e.height = std::accumulate(e.rowHeights.begin(), e.rowHeights.end(), 0.0);
    }
    return e;
}

QList<QPointF> rotationHotSpots(const SlideElement &element) { return canvaskit::rotationHotSpots(element.box(), element.rotation); }

bool hitsRotationHotSpot(const SlideElement &element, const QPointF &point)
{
    return !element.locked && canvaskit::hitsRotationHotSpot(element.box(), element.rotation, point);
}

// Walks the running right and bottom edges until one lies beyond the point. A point on an inner
// border belongs to the next cell: with two columns of 100, x = 100 is column 1 and x = 200 is
// outside.
std::optional<CellIndex> tableCellAt(const SlideElement &table, const QPointF &point)
{
    // Undo the element's turn so the point is in the table's own frame.
    const QPointF p = rotatePoint(point, table.center(), -table.rotation) - QPointF(table.x, table.y);
    if (p.x() < 0 || p.y() < 0)
        return std::nullopt;
    CellIndex cell{-1, -1};
    double edge = 0;
    for (int c = 0; c < table.cols; ++c) {
        edge += table.colWidth(c);
        if (p.x() < edge) {
            cell.col = c;
            break;
        }
    }
    edge = 0;
    for (int r = 0; r < table.rows; ++r) {
        edge += table.rowHeight(r);
        if (p.y() < edge) {
            cell.row = r;
            break;
        }
    }
    if (cell.row < 0 || cell.col < 0)
        return std::nullopt;
    return cell;
}

} // namespace canvas

} // namespace deck
