/*
 * Paints the slide's elements in paint order into an off-screen image, working in slide
 * coordinates throughout and leaving out every element that is not a text, a shape or an image.
 */
#include "slide_thumbnail.h"

#include "element_painter.h"
#include "suite/common/canvas/css_color.h"

#include <QPainter>

namespace deck {

QImage renderThumbnail(const DeckSlide &slide, const QSize &size, qreal pixelRatio)
{
    // The buffer counts device pixels: 162 × 91 at ratio 2 gives 324 × 182, while the painter
    // keeps working in logical units.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(canvaskit::cssColor(slide.background, Qt::white));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.scale(size.width() / 960.0, size.height() / 540.0);
    for (int i : paintOrder(slide.elements)) {
        const SlideElement &e = slide.elements[i];
        const bool text = e.is(elementtype::text);
        if (!text && !e.is(elementtype::shape) && !e.is(elementtype::image))
            continue;
        p.save();
        p.translate(e.x, e.y);
        if (e.rotation != 0) {
            // Moves the origin to the element's centre and back, so that it turns about its middle
            // instead of its top left corner.
            p.translate(e.width / 2, e.height / 2);
            p.rotate(e.rotation);
            p.translate(-e.width / 2, -e.height / 2);
        }
        if (text)
            paintText(p, e, 1.2, true);
        else if (e.is(elementtype::shape))
            paintShape(p, e, TriangleVariant::Box, StarVariant::Polygon);
        else
            paintImage(p, e, true, {});
        p.restore();
    }
    return image;
}

} // namespace deck
