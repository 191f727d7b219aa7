#pragma once
// The small picture of a slide in the slide list: the 960 × 540 frame scaled down, drawn
// as the canvas draws it.
#include "suite/deck/model/deck_content.h"

#include <QImage>

namespace deck {

inline constexpr QSize kThumbnailSize{162, 91};

QImage renderThumbnail(const DeckSlide &slide, const QSize &size = kThumbnailSize, qreal pixelRatio = 1);

} // namespace deck
