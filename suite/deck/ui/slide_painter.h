#pragma once
// One slide drawn into any rectangle: the 960 × 540 frame scaled to fit it. The slide list,
// the show, the presenter view and printed pages all draw slides here, each with its options.
#include "element_painter.h"
#include "suite/deck/model/deck_content.h"

#include <QImage>

namespace deck {

inline constexpr QSize kThumbnailSize{162, 91};

// The slide's fill, its background image covering the frame, then the elements by zIndex,
// in `target` (stretched to it; keep it 16:9).
void paintSlide(QPainter &p, const DeckSlide &slide, const QRectF &target, const SlidePaintOptions &options = {});
QImage renderSlide(const DeckSlide &slide, const QSize &size, qreal pixelRatio, const SlidePaintOptions &options = {});
// The slide list's picture: drawn as the editor's canvas shows it, shadows included.
// Changes whenever what a thumbnail shows changes (notes and comments left out).
size_t thumbnailHash(const DeckSlide &slide);
QImage renderThumbnail(const DeckSlide &slide, const QSize &size = kThumbnailSize, qreal pixelRatio = 1);

} // namespace deck
