#pragma once
// The transform that draws a box's own coordinates where the box sits, turned about its
// centre: the canvas items, the thumbnails, the show and printed pages all place by it.
#include "rotation.h"

#include <QTransform>

namespace canvaskit {

QTransform placement(const QRectF &box, double rotation);

} // namespace canvaskit
