/*
 * Draws a slide through the caller's painter or into a fresh image, and hashes its content so that
 * a cached picture can be checked for staleness. renderThumbnail goes through renderSlide, which
 * goes through paintSlide, so the three share one drawing path.
 */
#include "slide_painter.h"

#include "suite/common/canvas/css_color.h"

#include <QJsonDocument>
#include <QPainter>

namespace deck {

void paintSlide(QPainter &p, const DeckSlide &slide, const QRectF &target, const SlidePaintOptions &options)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setClipRect(target, Qt::IntersectClip);
    p.fillRect(target, canvaskit::cssColor(slide.background, Qt::white));
    p.translate(target.topLeft());
    // From here on, drawing is in slide units: a 480 × 270 target gives a scale of 0.5 on both
    // axes.
    p.scale(target.width() / 960.0, target.height() / 540.0);
    if (!slide.backgroundImage.isEmpty()) {
        const QImage background = imageFromSource(slide.backgroundImage);
        if (!background.isNull())
            p.drawImage(QRectF(0, 0, 960, 540), background);
    }
    for (int i : paintOrder(slide.elements))
        paintElement(p, slide.elements[i], options);
    p.restore();
}

QImage renderSlide(const DeckSlide &slide, const QSize &size, qreal pixelRatio, const SlidePaintOptions &options)
{
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintSlide(p, slide, QRectF(QPointF(), QSizeF(size)), options);
    return image;
}

size_t thumbnailHash(const DeckSlide &slide)
{
    // QJsonObject keeps its keys sorted, so slides with equal content serialize to the same bytes
    // and hash alike.
    QJsonObject json = slide.toJson();
    json.remove(QStringLiteral("notes"));
    json.remove(QStringLiteral("comments"));
    return qHash(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

QImage renderThumbnail(const DeckSlide &slide, const QSize &size, qreal pixelRatio)
{
    return renderSlide(slide, size, pixelRatio);
}

} // namespace deck
