/*
 * Moves a dragged box so that its edges or centre line up with nearby lines, and reports the lines
 * it caught. dragElements shifts each unlocked element and passes it to snapBox, which gathers the
 * candidate lines of both axes and lets snapAxis pick one for each. The slide itself stays
 * unchanged; the caller receives positions and guides.
 */
#include "snapping.h"

#include <QSet>
#include <cmath>

namespace deck {

namespace {

struct AxisSnap
{
    double offset = 0;
    std::optional<double> guide;
};

AxisSnap snapAxis(const QList<double> &candidates, double start, double size)
{
    const double points[3] = {start, start + size / 2, start + size};
    // Order decides, not distance: with candidates 0 and 5 and a start of 4, the box goes to 0
    // although 5 is nearer.
    for (double c : candidates) {
        for (double p : points) {
            if (std::abs(p - c) < kSnapThreshold)
                return {c - p, c};
        }
    }
    return {};
}

} // namespace

SnapResult snapBox(const QSizeF &slideSize, const DeckSlide &slide, const QString &movingId,
                   const QStringList &excluded, const QRectF &box)
{
    const QSet<QString> skip(excluded.begin(), excluded.end());
    QList<double> xs{0, slideSize.width() / 2, slideSize.width()};
    QList<double> ys{0, slideSize.height() / 2, slideSize.height()};
    for (const SlideElement &e : slide.elements) {
        // The element's own stored place must not be a candidate, or small drags would pull it
        // back there.
        if (e.id == movingId || skip.contains(e.id))
            continue;
        xs << e.x << e.x + e.width / 2 << e.x + e.width;
        ys << e.y << e.y + e.height / 2 << e.y + e.height;
    }
    const AxisSnap h = snapAxis(xs, box.x(), box.width());
    const AxisSnap v = snapAxis(ys, box.y(), box.height());
    return {QPointF(box.x() + h.offset, box.y() + v.offset), h.guide, v.guide};
}

DragResult dragElements(const QSizeF &slideSize, const DeckSlide &slide, const QStringList &ids, double dx, double dy)
{
    DragResult result;
    for (const SlideElement &e : slide.elements) {
        if (e.locked || !ids.contains(e.id))
            continue;
        const SnapResult snap = snapBox(slideSize, slide, e.id, ids, QRectF(e.x + dx, e.y + dy, e.width, e.height));
        result.positions.insert(e.id, snap.position);
        if (snap.verticalGuide && !result.verticalGuides.contains(*snap.verticalGuide))
            result.verticalGuides.append(*snap.verticalGuide);
        if (snap.horizontalGuide && !result.horizontalGuides.contains(*snap.horizontalGuide))
            result.horizontalGuides.append(*snap.horizontalGuide);
    }
    return result;
}

} // namespace deck
