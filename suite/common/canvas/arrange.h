#pragma once
// Aligning and spacing boxes as a person asks from a properties panel; the boxes come
// back in the order given, each moved but never resized.
#include <QList>
#include <QRectF>

namespace canvaskit {

enum class Align { Left, Center, Right, Top, Middle, Bottom };

// Against the common bounding box of all the boxes. Fewer than two come back as given.
QList<QRectF> alignBoxes(const QList<QRectF> &boxes, Align how);

// Sorted by left (or top) edge; the span runs from the first box's start to the last
// box's end, and the gap is what that span leaves after the boxes' sizes, shared between
// neighbours. Every box, the first included, is placed at the running position, which
// then grows by its size plus the gap. Fewer than three come back as given.
QList<QRectF> distributeBoxes(const QList<QRectF> &boxes, Qt::Orientation orientation);

} // namespace canvaskit
