/*
 * Computes new positions for a set of boxes, either lined up on their common bounds or spread with
 * equal gaps. Both functions work on a copy of the list and move its boxes in place, so index i of
 * the result is still box i of the input.
 */
#include "arrange.h"

#include <algorithm>
#include <numeric>

namespace canvaskit {

QList<QRectF> alignBoxes(const QList<QRectF> &boxes, Align how)
{
    if (boxes.size() < 2)
        return boxes;
    // Starting from the first box needs a list that isn't empty, which the size check above
    // ensures.
    const QRectF bounds = std::accumulate(boxes.begin() + 1, boxes.end(), boxes.first(),
                                          [](const QRectF &a, const QRectF &b) { return a.united(b); });
    QList<QRectF> placed = boxes;
    for (QRectF &box : placed) {
        switch (how) {
        case Align::Left: box.moveLeft(bounds.left()); break;
        case Align::Center: box.moveLeft(bounds.center().x() - box.width() / 2); break;
        case Align::Right: box.moveLeft(bounds.right() - box.width()); break;
        case Align::Top: box.moveTop(bounds.top()); break;
        case Align::Middle: box.moveTop(bounds.center().y() - box.height() / 2); break;
        case Align::Bottom: box.moveTop(bounds.bottom() - box.height()); break;
        }
    }
    return placed;
}

QList<QRectF> distributeBoxes(const QList<QRectF> &boxes, Qt::Orientation orientation)
{
    if (boxes.size() < 3)
        return boxes;
    const bool horizontal = orientation == Qt::Horizontal;
    auto start = [horizontal](const QRectF &b) { return horizontal ? b.left() : b.top(); };
    auto extent = [horizontal](const QRectF &b) { return horizontal ? b.width() : b.height(); };
    // Indexes are sorted rather than boxes, so each box can be written back to its own place in
    // the list. The stable sort keeps boxes with equal starts in the order given.
    QList<qsizetype> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return start(boxes[a]) < start(boxes[b]); });
    const QRectF &first = boxes[order.first()];
    const QRectF &last = boxes[order.last()];
    const double span = start(last) + extent(last) - start(first);
    double sizes = 0;
    for (const QRectF &b : boxes)
        sizes += extent(b);
    // Boxes at 0, 20 and 70 with widths 10, 10 and 30 span 100 and fill 50, so the gap is 25 and
    // they land at 0, 35 and 70. Where the sizes add up to more than the span, the gap is negative
    // and the boxes overlap evenly.
    const double gap = (span - sizes) / double(boxes.size() - 1);
    QList<QRectF> placed = boxes;
    double at = start(first);
    for (qsizetype index : order) {
        QRectF &box = placed[index];
        horizontal ? box.moveLeft(at) : box.moveTop(at);
        at += extent(box) + gap;
    }
    return placed;
}

} // namespace canvaskit
