/*
 * Paints one slide into an off-screen image, from back to front: the background colour, the
 * background picture if it loads, then the elements. Drawing is in slide units, which the painter
 * scales to the requested size.
 */
#include "slide_thumbnail.h"

#include "element_painter.h"
#include "suite/common/canvas/css_color.h"

#include <QPainter>

namespace deck {

QImage renderThumbnail(const DeckSlide &slide, const QSize &size, qreal pixelRatio)
{
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(canvaskit::cssColor(slide.background, Qt::white));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double scale = size.width() / 960.0;
    p.scale(scale, size.height() / 540.0);
    if (!slide.backgroundImage.isEmpty()) {
        const QImage background = imageFromSource(slide.backgroundImage);
        if (!background.isNull())
            p.drawImage(QRectF(0, 0, 960, 540), background);
    }
    // At 162 × 91 and ratio 1 the scale is about 0.17, so the floor of 0.5 is what the elements
    // get.
    for (int i : paintOrder(slide.elements))
        paintElement(p, slide.elements[i], std::max(0.5, scale * pixelRatio));
    return image;
}

} // namespace deck
