/*
 * Draws slide elements with QPainter, each in its own box, and puts them together into a slide.
 * paintElement handles a whole element: it lays the shadow down first, then paintPlaced moves and
 * turns the painter and paintElementBody picks the routine for the kind, coming back to
 * paintElement for the members of a group. The routines per kind change opacity, clip, pen and
 * brush without restoring them, so a caller that goes on painting must save and restore around
 * them, as paintPlaced does. Decoded pictures and rendered charts sit in two caches, each behind
 * its own mutex, because drawing can run on several threads.
 */
#include "element_painter.h"

#include "chart_painter.h"
#include "suite/common/canvas/css_color.h"
#include "suite/common/canvas/placement.h"

#include <QBuffer>
#include <QCache>
#include <QImageReader>
#include <QMimeDatabase>
#include <QMutex>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QtMath>

using canvaskit::cssColor;
using canvaskit::isTransparent;

namespace deck {

namespace {

// The rounded rectangle and the ellipse are derived from w and h; a polygon uses the outline's
// points as they are, so those must already be scaled to the box.
QPainterPath outlinePath(const ShapeOutline &outline, double w, double h)
{
    QPainterPath path;
    switch (outline.form) {
    case ShapeOutline::Form::RoundedRect:
        path.addRoundedRect(QRectF(0, 0, w, h), outline.cornerRadius, outline.cornerRadius);
        break;
    case ShapeOutline::Form::Ellipse:
        path.addEllipse(QRectF(0, 0, w, h));
        break;
    case ShapeOutline::Form::Polygon:
        path.addPolygon(QPolygonF(outline.points));
        // Joins the last point to the first, so the stroke has a real corner there instead of two
        // open ends.
        path.closeSubpath();
        break;
    }
    return path;
}

// A gradient wins over the plain fill. An empty fill gives the default colour 0x4f46e5, while a
// fill that is set goes through cssColor with transparent as its fallback.
QBrush shapeBrush(const SlideElement &e)
{
    if (e.gradient) {
        const GradientGeometry g = gradientGeometry(*e.gradient, e.width, e.height);
        // The fallbacks nest: a gradient without a usable start colour begins with the element's
        // fill, and only then with 0x4f46e5.
        const QColor start = cssColor(e.gradient->startColor, cssColor(e.fill, QColor(0x4f46e5)));
        const QColor end = cssColor(e.gradient->endColor, Qt::white);
        if (g.radial) {
            // The floor keeps the radius above zero when the box has no extent.
            QRadialGradient radial(g.start, std::max(g.radius, 0.001));
            radial.setColorAt(0, start);
            radial.setColorAt(1, end);
            return radial;
        }
        QLinearGradient linear(g.start, g.end);
        linear.setColorAt(0, start);
        linear.setColorAt(1, end);
        return linear;
    }
    if (e.fill.isEmpty())
        return QColor(0x4f46e5);
    return cssColor(e.fill, Qt::transparent);
}

} // namespace

// Turns a CSS-like family list into a QFont. The generic names are not real families, so they are
// left out of the list and serve only as a style hint: "'Georgia', serif" gives the family Georgia
// with the serif hint.
QFont elementFont(const SlideElement &e)
{
    QStringList families;
    for (const QString &part : e.fontFamily.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        if (!name.isEmpty() && name != QLatin1String("system-ui") && name != QLatin1String("sans-serif")
            && name != QLatin1String("serif") && name != QLatin1String("monospace"))
            families.append(name);
    }
    if (families.isEmpty())
        families.append(QStringLiteral("Inter"));
    QFont font;
    font.setFamilies(families);
    // The hint is read from the whole string, since the generic names were dropped above.
    // "sans-serif" contains "serif", hence the extra test that keeps it from getting the serif
    // hint.
    if (e.fontFamily.contains(QLatin1String("monospace")))
        font.setStyleHint(QFont::Monospace);
    else if (e.fontFamily.contains(QLatin1String("serif")) && !e.fontFamily.contains(QLatin1String("sans-serif")))
        font.setStyleHint(QFont::Serif);
    // QFont accepts only pixel sizes above zero, so a size that rounds to 0 becomes 1.
    font.setPixelSize(std::max(1, qRound(e.fontSize)));
    font.setBold(e.bold);
    font.setItalic(e.italic);
    font.setUnderline(e.underline);
    return font;
}

// The lock is held for the lookup and again for the insert, but not while decoding. Two threads
// may therefore decode the same picture at once; the later insert replaces the earlier one.
QImage imageFromSource(const QString &src)
{
    if (!src.startsWith(QLatin1String("data:image/")))
        return {};
    // Slides are also drawn ahead of time off the interface thread.
    static QCache<size_t, QImage> cache(64);
    static QMutex guard;
    const size_t key = qHash(src);
    {
        QMutexLocker locked(&guard);
        // The copy is made while the lock is still held, because another thread's insert could
        // evict the cached object. QImage shares its pixels, so the copy is cheap.
        if (QImage *hit = cache.object(key))
            return *hit;
    }
    const qsizetype comma = src.indexOf(QLatin1Char(','));
    if (comma < 0 || !src.left(comma).endsWith(QLatin1String(";base64")))
        return {};
    QImage image;
    image.loadFromData(QByteArray::fromBase64(QStringView(src).mid(comma + 1).toLatin1()));
    QMutexLocker locked(&guard);
    // Data that could not be decoded is stored too, as a null image, so it is not decoded again at
    // each repaint. Entries cost 1 each: the limit of 64 counts pictures, not bytes.
    cache.insert(key, new QImage(image));
    return image;
}

// Two checks must pass: QImageReader has to recognise the bytes, and the MIME type found from the
// same bytes has to be an image type. The result has the prefix and the ";base64" ending that
// imageFromSource asks for.
QString imageDataUrl(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QByteArray format = reader.format();
    if (format.isEmpty() || !reader.canRead())
        return {};
    const QString mime = QMimeDatabase().mimeTypeForData(bytes).name();
    if (!mime.startsWith(QLatin1String("image/")))
        return {};
    return QStringLiteral("data:%1;base64,%2").arg(mime, QString::fromLatin1(bytes.toBase64()));
}

void paintText(QPainter &p, const SlideElement &e)
{
    if (!isTransparent(e.bgColor))
        p.fillRect(QRectF(0, 0, e.width, e.height), cssColor(e.bgColor));
    const QFont font = elementFont(e);
    QString text = e.content;
    // QTextLayout lays out a single paragraph and does not break at '\n'; the line separator
    // forces a break inside it.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setAlignment(e.align == QLatin1String("right")    ? Qt::AlignRight
                        : e.align == QLatin1String("center") ? Qt::AlignHCenter
                                                             : Qt::AlignLeft);
    layout.setTextOption(option);
    // Lines advance by the font size, not by the font's own line height. With size 20 and a
    // natural height of 24, each line is placed 2 above its band and the next band starts 20
    // lower.
    const double step = e.fontSize;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(std::max(1.0, e.width));
        // Each line sits in a band of the line height, its glyphs centred in it.
        line.setPosition(QPointF(0, y + (step - line.height()) / 2));
        y += step;
    }
    layout.endLayout();
    // y now holds the height of the whole text. In a box 100 high, three lines of 20 start at 20
    // for middle and at 40 for bottom. Text taller than its box gets a negative top there and
    // spills over the upper edge.
    double top = 0;
    if (e.verticalAlign == QLatin1String("middle"))
        top = (e.height - y) / 2;
    else if (e.verticalAlign == QLatin1String("bottom"))
        top = e.height - y;
    p.setPen(cssColor(e.color, QColor(0x0f172a)));
    layout.draw(&p, QPointF(0, top));
}

void paintShape(QPainter &p, const SlideElement &e, TriangleVariant triangle, StarVariant star)
{
    const QPainterPath path = outlinePath(shapeOutline(e.kind, e.width, e.height, triangle, star), e.width, e.height);
    p.setRenderHint(QPainter::Antialiasing);
    // Multiplied with the painter's current opacity, so an opacity set by the caller still counts.
    p.setOpacity(p.opacity() * std::clamp(e.opacity, 0.0, 1.0));
    if (e.strokeWidth > 0 && !isTransparent(e.stroke))
        p.setPen(QPen(cssColor(e.stroke), e.strokeWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    else
        p.setPen(Qt::NoPen);
    p.setBrush(shapeBrush(e));
    p.drawPath(path);
}

// Without a decodable picture this draws the dashed frame, plus a "+" and the caption when there
// is a caption. With one, it clips to the rounded box and draws either the whole picture or a
// centred crop.
void paintImage(QPainter &p, const SlideElement &e, bool cover, const QString &placeholderText)
{
    const QRectF box(0, 0, e.width, e.height);
    const QImage image = imageFromSource(e.src);
    p.setRenderHint(QPainter::Antialiasing);
    if (image.isNull()) {
        QPen dashed(QColor(0x94a3b8), 1.5);
        // Qt measures dash patterns in pen widths, so dividing by 1.5 gives dashes of 8 and gaps
        // of 4 units.
        dashed.setDashPattern({8 / 1.5, 4 / 1.5});
        p.setPen(dashed);
        p.setBrush(QColor(0xf8fafc));
        // The inset is half the pen width, which keeps the stroke inside the box.
        p.drawRoundedRect(box.adjusted(0.75, 0.75, -0.75, -0.75), e.borderRadius, e.borderRadius);
        if (placeholderText.isEmpty())
            return;
        QFont plus;
        plus.setPixelSize(42);
        p.setFont(plus);
        p.setPen(QColor(0x94a3b8));
        p.drawText(QRectF(0, box.center().y() - 44, e.width, 48), Qt::AlignCenter, QStringLiteral("+"));
        QFont small;
        small.setPixelSize(12);
        p.setFont(small);
        p.drawText(QRectF(4, box.center().y() + 6, e.width - 8, 20), Qt::AlignCenter,
                   placeholderText);
        return;
    }
    p.setOpacity(p.opacity() * std::clamp(e.opacity, 0.0, 1.0));
    QPainterPath clip;
    clip.addRoundedRect(box, e.borderRadius, e.borderRadius);
    p.setClipPath(clip, Qt::IntersectClip);
    QRectF source(QPointF(0, 0), image.size());
    // Crops the longer side evenly so the source has the box's proportions. For a 200x100 box and
    // a 400x400 picture, want is 2 and have is 1, so the source is the 400x200 band starting at y
    // 100. An 800x400 picture in a square box loses 200 on the left and on the right.
    if (cover && e.width > 0 && e.height > 0) {
        const double want = e.width / e.height;
        const double have = source.width() / std::max(1.0, source.height());
        if (have > want)
            source = QRectF((source.width() - source.height() * want) / 2, 0, source.height() * want, source.height());
        else
            source = QRectF(0, (source.height() - source.width() / want) / 2, source.width(), source.width() / want);
    }
    p.drawImage(box, image, source);
}

void paintLine(QPainter &p, const SlideElement &e)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = cssColor(e.stroke, QColor(0x334155));
    const QPointF start(0, 0);
    const QPointF end(e.width, e.height);
    p.setPen(QPen(colour, std::max(0.5, e.strokeWidth), Qt::SolidLine, Qt::RoundCap));
    const double length = std::hypot(e.width, e.height);
    // A line of no length has no direction, and dir below would divide by zero.
    if (!e.arrow || length == 0) {
        p.drawLine(start, end);
        return;
    }
    const QPointF dir = (end - start) / length;
    const QPointF normal(-dir.y(), dir.x());
    // The stroke stops where the head begins, so a thick line does not show around the tip. A line
    // from (0,0) to (100,0) is drawn to (88,0), with the head between (100,0), (88,5) and (88,-5).
    const QPointF base = end - dir * 12;
    p.drawLine(start, base);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({end, base + normal * 5, base - normal * 5}));
}

void paintTable(QPainter &p, const SlideElement &e)
{
    const bool border = e.borderWidth > 0 && !isTransparent(e.borderColor);
    QPen pen = border ? QPen(cssColor(e.borderColor), e.borderWidth) : QPen(Qt::NoPen);
    QFont font;
    font.setPixelSize(12);
    double y = 0;
    for (int r = 0; r < e.rows; ++r) {
        const double h = e.rowHeight(r);
        double x = 0;
        for (int c = 0; c < e.cols; ++c) {
            const double w = e.colWidth(c);
            // The cell lists may be shorter than rows and cols say; a missing cell is drawn as a
            // default one.
            const TableCell cell = r < e.cells.size() && c < e.cells[r].size() ? e.cells[r][c] : TableCell();
            const bool header = r == 0 && e.headerRow;
            const QRectF rect(x, y, w, h);
            // Set again for each cell, because the text below replaces the border pen. In the
            // header row the header colours win over the cell's own, and the text is bold whatever
            // the cell says.
            p.setPen(pen);
            p.setBrush(header ? cssColor(e.headerBgColor, QColor(0x4f46e5)) : cssColor(cell.bgColor, Qt::white));
            p.drawRect(rect);
            font.setBold(header || cell.bold.value_or(false));
            font.setItalic(cell.italic.value_or(false));
            p.setFont(font);
            p.setPen(header ? cssColor(e.headerTextColor, Qt::white) : cssColor(cell.textColor, QColor(0x0f172a)));
            const Qt::Alignment align = cell.align == QLatin1String("center")  ? Qt::AlignHCenter
                                        : cell.align == QLatin1String("right") ? Qt::AlignRight
                                                                               : Qt::AlignLeft;
            p.drawText(rect.adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter | Qt::TextWordWrap), cell.text);
            x += w;
        }
        y += h;
    }
}

QImage chartPicture(const SlideElement &e, double pixelRatio)
{
    // Drawing a chart costs more than anything else on a slide: the show, the thumbnails and
    // the next slide drawn ahead share one picture per chart and sharpness.
    static QCache<QString, QImage> pictures(64 * 1024); // KiB
    static QMutex guard;
    // Rounds the sharpness up to the next quarter, at least 0.5, so nearby zoom levels share a
    // picture that is never too coarse above that: 1.1 becomes 1.25 and 0.3 becomes 0.5.
    const double ratio = std::max(0.5, std::ceil(pixelRatio * 4) / 4);
    const QString key = chartKey(e) + QString::number(ratio);
    {
        QMutexLocker locked(&guard);
        if (const QImage *hit = pictures.object(key))
            return *hit;
    }
    QImage picture = renderChart(e, ratio);
    QMutexLocker locked(&guard);
    // The cost is the size in KiB, at least 1. QCache deletes an object at once if it costs more
    // than the whole cache, so the function returns its own copy, not the cached pointer.
    pictures.insert(key, new QImage(picture), std::max<qsizetype>(1, picture.sizeInBytes() / 1024));
    return picture;
}

void paintChart(QPainter &p, const SlideElement &e, const QImage &picture)
{
    const QRectF box(0, 0, e.width, e.height);
    p.setRenderHint(QPainter::Antialiasing);
    // A PDF page gets drawing commands in place of pixels, and the picture argument is ignored.
    if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf) {
        QPainterPath clip;
        clip.addRoundedRect(box, 8, 8);
        p.setClipPath(clip, Qt::IntersectClip);
        drawChart(p, e);
        return;
    }
    if (picture.isNull()) {
        p.setPen(QPen(QColor(0xe2e8f0), 1));
        p.setBrush(cssColor(e.bgColor, QColor(0xf8fafc)));
        p.drawRoundedRect(box, 8, 8);
        return;
    }
    QPainterPath clip;
    clip.addRoundedRect(box, 8, 8);
    p.setClipPath(clip, Qt::IntersectClip);
    p.drawImage(box, picture);
}

namespace {

// Expects a painter already placed in the element's box. In light mode a group is skipped whole,
// including its texts and shapes.
void paintElementBody(QPainter &p, const SlideElement &e, const SlidePaintOptions &options)
{
    if (options.light && !e.is(elementtype::text) && !e.is(elementtype::shape) && !e.is(elementtype::image))
        return;
    if (!options.placeholders && e.is(elementtype::image) && imageFromSource(e.src).isNull())
        return;
    if (e.is(elementtype::text))
        paintText(p, e);
    else if (e.is(elementtype::shape))
        paintShape(p, e, TriangleVariant::Centred, StarVariant::Polygon);
    else if (e.is(elementtype::image))
        paintImage(p, e, false, {});
    else if (e.is(elementtype::line))
        paintLine(p, e);
    else if (e.is(elementtype::table))
        paintTable(p, e);
    else if (e.is(elementtype::chart)) {
        // The chart's picture as sharp as the device it lands on; a PDF page draws it itself.
        const QTransform device = p.deviceTransform();
        // The length of the transformed x axis gives the scale whatever the rotation: at scale 2
        // turned by 30 degrees, m11 is 1.73 and m12 is 1, which gives 2 again.
        const bool vector = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf;
        paintChart(p, e, vector ? QImage() : chartPicture(e, std::hypot(device.m11(), device.m12())));
    } else if (e.is(elementtype::group))
        for (int i : paintOrder(e.children))
            paintElement(p, e.children[i], options);
}

// The element in its box, turned about the box centre.
void paintPlaced(QPainter &p, const SlideElement &e, const SlidePaintOptions &options)
{
    // Also undoes the clip and opacity left by the body, so they do not reach the next element.
    p.save();
    p.setTransform(canvaskit::placement(e.box(), e.rotation), true);
    paintElementBody(p, e, options);
    p.restore();
}

// The element's silhouette in the shadow's colour, offset; drawn small and stretched back
// when the blur spans more than two device pixels, which softens it by about that much.
void paintShadow(QPainter &p, const SlideElement &e, const SlidePaintOptions &options)
{
    const ElementShadow &shadow = *e.shadow;
    const double blur = std::max(0.0, shadow.blur);
    const QRectF area = rotatedBounds(e).adjusted(-blur, -blur, blur, blur);
    const double deviceScale = std::hypot(p.transform().m11(), p.transform().m12());
    // Mask pixels per slide unit. With blur 10 at device scale 2 the blur spans 20 device pixels,
    // so density drops from 2 to 0.2 and the blur covers 2 mask pixels.
    const double density = deviceScale * std::min(1.0, 2.0 / std::max(blur * deviceScale, 1e-6));
    const QSize size(int(std::ceil(area.width() * density)) + 1, int(std::ceil(area.height() * density)) + 1);
    // Beyond this size the shadow is left out; a mask of 4096 by 4096 already takes 64 MiB.
    if (size.width() > 4096 || size.height() > 4096)
        return;
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter m(&mask);
    m.setRenderHint(QPainter::Antialiasing);
    m.scale(density, density);
    m.translate(-area.topLeft());
    // Calls paintPlaced and not paintElement, which would draw the shadow again without end.
    paintPlaced(m, e, options);
    m.resetTransform();
    // SourceIn keeps the alpha already in the mask and replaces its colour, so translucent parts
    // cast a weaker shadow.
    m.setCompositionMode(QPainter::CompositionMode_SourceIn);
    QColor colour = cssColor(shadow.color, Qt::black);
    colour.setAlphaF(float(std::clamp(shadow.opacity, 0.0, 1.0)));
    m.fillRect(mask.rect(), colour);
    m.end();
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The offset is applied after the element's own rotation, so turning the element does not turn
    // the direction of its shadow.
    p.drawImage(QRectF(area.topLeft() + QPointF(shadow.offsetX, shadow.offsetY), QSizeF(size) / density), mask);
    p.restore();
}

} // namespace

void paintElement(QPainter &p, const SlideElement &e, const SlidePaintOptions &options)
{
    // The shadow goes first to lie under the element. A group casts none itself; its members draw
    // theirs when the body comes back here.
    if (options.shadows && e.shadow && e.shadow->enabled && !e.is(elementtype::group))
        paintShadow(p, e, options);
    paintPlaced(p, e, options);
}

} // namespace deck
