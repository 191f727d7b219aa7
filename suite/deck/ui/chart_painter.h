#pragma once
// Bar, line, pie and doughnut charts drawn from a chart element's labels and datasets.
#include "suite/deck/model/slide_element.h"

#include <QImage>

namespace deck {

// The chart at `pixelRatio` times the element's size, filled with its background first.
QImage renderChart(const SlideElement &chart, double pixelRatio = 2.0);
// The same in the element's own coordinates, on any device (a PDF page keeps it as lines and text).
void drawChart(QPainter &p, const SlideElement &chart);
// What the picture depends on: type, labels, datasets, legend, title, size, background.
QString chartKey(const SlideElement &chart);

} // namespace deck
