/*
 * Paints board elements with a QPainter in their own coordinates, from (0, 0) to width and height;
 * placing and turning them is left to the painter's transform. paintElement is the way in: it
 * derives from the scale how much detail is worth drawing, applies opacity and hands over to one
 * painter per element type. Those share cssColor for colours, shapePath for outlines and
 * drawWrappedText for text. The colour and path caches are plain statics without a lock, so this
 * code belongs on one thread. decodeDataUrl stands apart and turns an embedded picture into a
 * QImage.
 */
#include "element_painter.h"

#include "suite/common/canvas/css_color.h"
#include "suite/common/canvas/stroke_geometry.h"
#include "suite/common/palette_steps.h"

#include <QPainter>
#include <QTextLayout>
#include <QtMath>

namespace board {

using namespace Qt::Literals::StringLiterals;
namespace {

// Colours are stored as CSS texts; reading one is a parse, and a board repeats a few.
QColor cssColor(const QString &text, const QColor &fallback = QColor())
{
    // Texts that are not a colour are cached as well, as invalid colours, so they too are parsed
    // only once. The fallback is applied on return and never stored, because callers pass
    // different ones for the same text.
    static QHash<QString, QColor> read;
    auto it = read.constFind(text);
    if (it == read.cend()) {
        // A full clear keeps the table bounded without tracking use. It must come before the
        // insert, or it would invalidate the iterator returned below.
        if (read.size() > 1024)
            read.clear();
        it = read.insert(text, canvaskit::cssColor(text));
    }
    return it->isValid() ? *it : fallback;
}

// The sizes are compared exactly, so a shape that is being resized gets a new entry for each size
// it passes through.
struct ShapeKey
{
    QString kind;
    double w, h, radius;
    bool operator==(const ShapeKey &) const = default;
};

// Must cover the same fields as the comparison above: a field added to one belongs in the other.
size_t qHash(const ShapeKey &k, size_t seed = 0) { return qHashMulti(seed, k.kind, k.w, k.h, k.radius); }

QPolygonF polygon(std::initializer_list<QPointF> points) { return QPolygonF(QList<QPointF>(points)); }

// Places corners evenly on a circle, starting at startDegrees; as y grows downwards, -90 is the
// top. An innerRadius above 0 doubles the points and puts every odd one on the inner circle: 5
// corners give 10 points, 36 degrees apart.
QPolygonF regular(int corners, double radius, const QPointF &centre, double startDegrees, double innerRadius = 0)
{
    QPolygonF out;
    const int n = innerRadius > 0 ? corners * 2 : corners;
    for (int i = 0; i < n; ++i) {
        const double r = (innerRadius > 0 && i % 2 == 1) ? innerRadius : radius;
        const double a = qDegreesToRadians(startDegrees + 360.0 * i / n);
        out.append(centre + QPointF(r * std::cos(a), r * std::sin(a)));
    }
    return out;
}

QPen outlinePen(const QColor &colour, double width, bool dashed)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    // Qt measures dashes in pen widths, so dividing by the width keeps them 8 long with gaps of 4:
    // width 2 gives {4, 2}, drawn as 8 and 4. The floor of 0.5 avoids dividing by zero.
    if (dashed)
        pen.setDashPattern({8 / std::max(width, 0.5), 4 / std::max(width, 0.5)});
    return pen;
}

// Lines need less contrast than text: only a colour that all but vanishes on the backdrop is replaced.
QColor visibleOn(const QColor &preferred, const QColor &backdrop)
{
    // The mask drops the alpha byte, so both colours are compared as if opaque. A replaced colour
    // comes out opaque.
    if (palette::contrastRatio(preferred.rgb() & 0xffffff, backdrop.rgb() & 0xffffff) >= 2)
        return preferred;
    return QColor::fromRgb(palette::readableInk(preferred.rgb() & 0xffffff, backdrop.rgb() & 0xffffff));
}

QColor readableOn(const QColor &preferred, const QColor &backdrop)
{
    QColor ink = QColor::fromRgb(palette::readableInk(preferred.rgb() & 0xffffff, backdrop.rgb() & 0xffffff));
    // fromRgb yields an opaque colour, so the transparency of the preferred one is put back.
    ink.setAlpha(preferred.alpha());
    return ink;
}

// An empty or unknown value counts as left.
Qt::Alignment alignmentOf(const QString &align)
{
    if (align == "center"_L1)
        return Qt::AlignHCenter;
    if (align == "right"_L1)
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

// What is worth drawing at this size on screen: text below 4 pixels cannot be read, and
// shadows and folds on a box of a few pixels cost most of a zoomed-out frame.
struct Detail
{
    bool text;
    bool decoration;
};

void paintSticky(QPainter &p, const BoardElement &e, bool selected, Detail detail)
{
    const StickyColor &colour = stickyColor(e.color);
    const QRectF box(0, 0, e.width, e.height);
    p.setPen(Qt::NoPen);
    // The shadow goes first, 3 units lower, so that the note covers all but its bottom edge.
    if (detail.decoration) {
        p.setBrush(QColor(15, 23, 42, 28));
        p.drawRoundedRect(box.translated(0, 3), 6, 6);
    }
    p.setBrush(cssColor(colour.fill));
    p.setPen(selected ? QPen(kSelection, 2) : Qt::NoPen);
    if (detail.decoration)
        p.drawRoundedRect(box, 6, 6);
    else
        p.drawRect(box);
    if (detail.decoration) {
        p.setPen(QPen(cssColor(colour.outline), 1.5));
        p.drawLine(QPointF(e.width - 18, 0), QPointF(e.width, 18));
    }
    if (!detail.text)
        return;
    QFont font(u"Inter"_s);
    // QFont refuses a pixel size of zero or less, and the cast cuts fractions: 0.6 would become 0
    // without the floor.
    font.setPixelSize(std::max(1, int(e.fontSize)));
    // On a note less than 20 units wide or high the margins leave a negative size, and
    // drawWrappedText then draws nothing.
    drawWrappedText(p, box.adjusted(10, 10, -10, -10), e.content, font, kInk, Qt::AlignLeft);
}

// Text has no fill of its own, so its ink is adjusted to the backdrop. When it is too small to
// read, a translucent grey bar shows where it stands.
void paintText(QPainter &p, const BoardElement &e, bool selected, Detail detail, const QColor &backdrop)
{
    const QRectF box(0, 0, e.width, e.height);
    if (detail.text) {
        QFont font(e.fontFamily == "monospace"_L1 ? u"DejaVu Sans Mono"_s : e.fontFamily.isEmpty() ? u"Inter"_s : e.fontFamily);
        font.setPixelSize(std::max(1, int(e.fontSize)));
        font.setBold(e.bold);
        font.setItalic(e.italic);
        drawWrappedText(p, box, e.content, font, readableOn(cssColor(e.color, kInk), backdrop), alignmentOf(e.align));
    } else {
        p.fillRect(box, QColor(148, 163, 184, 90));
    }
    if (selected) {
        QPen pen(kSelection, 1);
        pen.setDashPattern({4, 3});
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
    }
}

void paintShape(QPainter &p, const BoardElement &e, bool selected, Detail detail)
{
    const double w = e.width, h = e.height;
    const QColor fill = cssColor(e.fill, QColor(0xbf, 0xdb, 0xfe));
    const QColor stroke = cssColor(e.stroke, QColor(0x60, 0xa5, 0xfa));
    // A selected shape gets an outline at least 2 wide, so the selection shows even on one with a
    // stroke width of 0.
    const double strokeWidth = selected ? std::max(2.0, e.strokeWidth) : e.strokeWidth;
    QPen pen = strokeWidth > 0 ? outlinePen(selected ? kSelection : stroke, strokeWidth, e.strokeDash) : QPen(Qt::NoPen);
    if (!detail.decoration && strokeWidth > 0) {
        // A hairline outline: the full stroke of a shape a few pixels wide is a costly blur.
        pen = QPen(selected ? kSelection : stroke, 1);
        // A cosmetic pen stays one pixel wide at any zoom. Shapes without a stroke skip this
        // branch and keep having no outline.
        pen.setCosmetic(true);
    }
    QRectF labelBox(0, 0, w, h);
    if (e.kind == "cylinder"_L1) {
        // Height of the lid's ellipse: 30 for a shape 100 high, and capped at 40 from a height of
        // about 133 on.
        const double ell = std::min(0.3 * h, 40.0);
        p.setPen(pen);
        p.setBrush(fill);
        QPainterPath body;
        body.moveTo(0, ell / 2);
        body.lineTo(0, h - ell / 2);
        // Runs from the left side through the bottom to the right, since Qt counts angles
        // counter-clockwise. The path stays open at the top, so no line crosses the lid, while the
        // fill closes it by itself.
        body.arcTo(QRectF(0, h - ell, w, ell), 180, 180);
        body.lineTo(w, ell / 2);
        p.drawPath(body);
        // Drawn after the body, whose fill would otherwise cover the lower half of the lid.
        p.drawEllipse(QRectF(0, 0, w, ell));
        // Leaves out the lid and the curve of the base: at height 100 the label gets 30 to 85.
        labelBox = QRectF(0, ell, w, h - 1.5 * ell);
    } else {
        p.setPen(pen);
        p.setBrush(fill);
        p.drawPath(shapePath(e.kind, w, h, e.cornerRadius.value_or(4)));
        // The lowest fifth of a callout holds only its tail, so the label is centred in the part
        // above.
        if (e.kind == "callout"_L1)
            labelBox = QRectF(0, 0, w, 0.8 * h);
    }
    if (detail.text && !e.label.isEmpty()) {
        QFont font(u"Inter"_s);
        font.setPixelSize(14);
        drawWrappedText(p, labelBox.adjusted(6, 4, -6, -4), e.label, font, kInk, Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

// The picture is stretched to the box whatever its proportions, and the pale fill shows through
// its transparent parts. A null picture gives a placeholder glyph.
void paintImage(QPainter &p, const BoardElement &e, bool selected, const QImage &picture)
{
    const QRectF box(0, 0, e.width, e.height);
    p.fillRect(box, QColor(0xf1, 0xf5, 0xf9));
    if (!picture.isNull()) {
        p.drawImage(box, picture);
    } else {
        QFont font(u"Noto Color Emoji"_s);
        font.setPixelSize(32);
        p.setFont(font);
        p.setPen(QColor(0x94, 0xa3, 0xb8));
        p.drawText(box, Qt::AlignCenter, u"🖼"_s);
    }
    p.setPen(QPen(selected ? kSelection : QColor(0xcb, 0xd5, 0xe1), selected ? 2 : 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(box);
}

void paintFrame(QPainter &p, const BoardElement &e, bool selected, Detail detail)
{
    const QRectF box(0, 0, e.width, e.height);
    const QColor stroke = cssColor(e.stroke, QColor(0x94, 0xa3, 0xb8));
    p.setBrush(cssColor(e.fill, QColor(241, 245, 249, 178)));
    if (!detail.decoration) {
        QPen hairline(selected ? kSelection : stroke, 1);
        hairline.setCosmetic(true);
        p.setPen(hairline);
        p.drawRect(box);
        return;
    }
    p.setPen(selected ? QPen(kSelection, 2) : outlinePen(stroke, 1.5, true));
    p.drawRoundedRect(box, 6, 6);
    QColor band = stroke;
    band.setAlphaF(0.15);
    QPainterPath top;
    // The title band is 28 high, or less on a frame lower than that, so it never hangs out below.
    top.addRoundedRect(QRectF(0, 0, e.width, std::min(28.0, e.height)), 6, 6);
    p.fillPath(top, band);
    if (!detail.text)
        return;
    QFont font(u"Inter"_s);
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::ForceOutline);
    p.setFont(font);
    p.setPen(QColor(0x33, 0x41, 0x55));
    // A frame narrower than the two margins gets a label width of 0 instead of a negative one.
    const QRectF labelBox(10, 0, std::max(0.0, e.width - 20), std::min(28.0, e.height));
    p.drawText(labelBox, Qt::AlignLeft | Qt::AlignVCenter, p.fontMetrics().elidedText(e.label, Qt::ElideRight, int(labelBox.width())));
}

void paintStroke(QPainter &p, const BoardElement &e, bool selected, const QColor &backdrop, bool smooth)
{
    const QList<QPointF> points = canvaskit::pointsFromFlat(e.points);
    if (points.isEmpty())
        return;
    QPainterPath path(points.first());
    if (smooth) {
        for (const canvaskit::CurveSegment &s : canvaskit::smoothCurve(points, 0.5))
            path.cubicTo(s.control1, s.control2, s.end);
    } else {
        for (qsizetype i = 1; i < points.size(); ++i)
            path.lineTo(points[i]);
    }
    QPen pen(visibleOn(cssColor(e.stroke, kInk), backdrop), e.strokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    if (selected) {
        QColor glow = kSelection;
        glow.setAlphaF(0.35);
        // Painted under the stroke and 6 wider, so 3 units of glow show on each side.
        p.setPen(QPen(glow, e.strokeWidth + 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(path);
    }
    if (!smooth)
        pen.setWidth(0); // a few pixels long: a hairline, not a stroked outline
    p.setPen(pen);
    // With a single point the path has no line to stroke; the round cap turns the point into a
    // dot.
    if (points.size() == 1)
        p.drawPoint(points.first());
    p.drawPath(path);
}

// There is no fill, so whatever was painted under the group stays visible.
void paintGroup(QPainter &p, const BoardElement &e, bool selected)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(outlinePen(selected ? kSelection : QColor(0x94, 0xa3, 0xb8), 1.5, true));
    p.drawRoundedRect(QRectF(0, 0, e.width, e.height), 6, 6);
}

} // namespace

// Outline of a shape in a box of w by h from the origin. Unknown kinds give a rounded rectangle,
// the only outline that uses cornerRadius.
QPainterPath shapePath(const QString &kind, double w, double h, double cornerRadius)
{
    // Paths are rebuilt for every paint of every shape otherwise; a board repeats few sizes.
    static QHash<ShapeKey, QPainterPath> cache;
    const ShapeKey key{kind, w, h, cornerRadius};
    if (const auto it = cache.constFind(key); it != cache.cend())
        return *it;
    if (cache.size() > 4096)
        cache.clear();
    QPainterPath path;
    const QPointF centre(w / 2, h / 2);
    // Triangle, star and hexagon are built on this circle and keep their proportions: in a box of
    // 200 by 100 the radius is 50 and the sides stay empty. The other kinds stretch with the box.
    const double r = std::min(w, h) / 2;
    if (kind == "ellipse"_L1) {
        path.addEllipse(QRectF(0, 0, w, h));
    } else if (kind == "diamond"_L1) {
        path.addPolygon(polygon({{w / 2, 0}, {w, h / 2}, {w / 2, h}, {0, h / 2}}));
    } else if (kind == "triangle"_L1) {
        path.addPolygon(regular(3, r, centre, -90));
    } else if (kind == "arrow-right"_L1) {
        // a is the length of the head and t the thickness of the shaft. At 100 by 50 the shaft
        // runs from y = 18 to 32 up to x = 65, and the tip is at (100, 25).
        const double a = 0.35 * w, t = 0.28 * h;
        path.addPolygon(polygon({{0, h / 2 - t / 2}, {w - a, h / 2 - t / 2}, {w - a, 0}, {w, h / 2}, {w - a, h},
                                 {w - a, h / 2 + t / 2}, {0, h / 2 + t / 2}}));
    } else if (kind == "star"_L1) {
        path.addPolygon(regular(5, r, centre, -90, r / 2));
    } else if (kind == "hexagon"_L1) {
        path.addPolygon(regular(6, r, centre, 0));
    } else if (kind == "parallelogram"_L1) {
        path.addPolygon(polygon({{0.2 * w, 0}, {w, 0}, {0.8 * w, h}, {0, h}}));
    } else if (kind == "callout"_L1) {
        path.addPolygon(polygon({{0, 0}, {w, 0}, {w, 0.8 * h}, {0.3 * w, 0.8 * h}, {0.2 * w, h}, {0.1 * w, 0.8 * h}, {0, 0.8 * h}}));
    } else if (kind == "cross"_L1) {
        path.addPolygon(polygon({{0.3 * w, 0}, {0.7 * w, 0}, {0.7 * w, 0.3 * h}, {w, 0.3 * h}, {w, 0.7 * h}, {0.7 * w, 0.7 * h},
                                 {0.7 * w, h}, {0.3 * w, h}, {0.3 * w, 0.7 * h}, {0, 0.7 * h}, {0, 0.3 * h}, {0.3 * w, 0.3 * h}}));
    } else if (kind == "cylinder"_L1) {
        // Only the bounding box: paintShape draws the cylinder itself and does not ask for this
        // path.
        path.addRect(QRectF(0, 0, w, h));
    } else {
        path.addRoundedRect(QRectF(0, 0, w, h), cornerRadius, cornerRadius);
    }
    // addPolygon leaves its path open, so without this the last side would be filled but not
    // outlined.
    path.closeSubpath();
    cache.insert(key, path);
    return path;
}

void paintElement(QPainter &painter, const BoardElement &e, bool selected, double scale, const QImage &picture,
                  const QColor &backdrop)
{
    // 13 and 14 repeat the fixed label sizes in paintFrame and paintShape; a change there belongs
    // here too.
    const double fontSize = e.type == "frame"_L1 ? 13 : e.type == "shape"_L1 ? 14 : e.fontSize;
    // A shape label of 14 is drawn at scale 0.3 (4.2 pixels) but not at 0.25 (3.5). The shorter
    // side decides on decoration: 80 units at 0.25 make 20 pixels, below the limit.
    const Detail detailed{fontSize * scale >= 4, std::min(e.width, e.height) * scale >= 24};
    // The caller keeps the painter's state (the canvas items save it around this).
    painter.setOpacity(painter.opacity() * std::clamp(e.opacity, 0.0, 1.0));
    // Boxes of a few pixels gain nothing from smoothed edges but cost twice as much.
    if (!detailed.decoration)
        painter.setRenderHint(QPainter::Antialiasing, false);
    // An element of any other type draws nothing.
    if (e.type == "sticky"_L1)
        paintSticky(painter, e, selected, detailed);
    else if (e.type == "text"_L1)
        paintText(painter, e, selected, detailed, backdrop);
    else if (e.type == "shape"_L1)
        paintShape(painter, e, selected, detailed);
    else if (e.type == "image"_L1)
        paintImage(painter, e, selected, picture);
    else if (e.type == "frame"_L1)
        paintFrame(painter, e, selected, detailed);
    else if (e.type == "draw"_L1)
        paintStroke(painter, e, selected, backdrop, detailed.decoration);
    else if (e.type == "group"_L1)
        paintGroup(painter, e, selected);
}

// Breaks the text into lines that fit the width, keeps those that fit the height, then fills them
// all as one path. rect bounds the layout; no clipping is set.
void drawWrappedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                     const QColor &colour, Qt::Alignment alignment)
{
    if (text.isEmpty() || rect.width() <= 0 || rect.height() <= 0)
        return;
    const QFontMetricsF metrics(font);
    const double lineHeight = metrics.height();
    QStringList lines;
    bool cut = false;
    // QTextLayout wraps but does not break at a newline character, so each paragraph gets a layout
    // of its own.
    for (const QString &paragraph : text.split(u'\n')) {
        QTextLayout layout(paragraph, font);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(rect.width());
            // A line counts only if it fits in full, with half a unit for rounding. With lines of
            // 17 in a height of 50, two take 34 and a third would need 51, so the text is cut
            // after two.
            if ((lines.size() + 1) * lineHeight > rect.height() + 0.5) {
                cut = true;
                break;
            }
            // A wrapped line keeps the space it broke at, which would push centred and
            // right-aligned lines off their place.
            lines.append(paragraph.mid(line.textStart(), line.textLength()).trimmed());
        }
        layout.endLayout();
        if (cut)
            break;
        if (paragraph.isEmpty()) {
            if ((lines.size() + 1) * lineHeight > rect.height() + 0.5) {
                cut = true;
                break;
            }
            lines.append(QString());
        }
    }
    if (lines.isEmpty())
        return;
    // The ellipsis is added even if the last line fits, as it stands for the lines left out; if
    // the result is too wide, elidedText shortens it.
    if (cut)
        lines.last() = metrics.elidedText(lines.last() + u"…"_s, Qt::ElideRight, rect.width());
    // Text on a zoomed, turned canvas is filled as outlines: the text drawing of a turned
    // painter breaks lines into runs that land at different heights.
    QFont drawn = font;
    drawn.setHintingPreference(QFont::PreferNoHinting);
    // Widths are measured with the unhinted font that is drawn, so alignment matches the outlines;
    // line spacing stays that of the wrapping font.
    const QFontMetricsF drawnMetrics(drawn);
    QPainterPath outlines;
    // Glyphs of variable fonts overlap their own contours: odd-even filling would punch holes.
    outlines.setFillRule(Qt::WindingFill);
    const double total = lines.size() * lineHeight;
    double y = rect.top();
    // Two lines of 17 in a box from 0 to 60 start at 30 - 17 = 13. Without this flag text starts
    // at the top.
    if (alignment & Qt::AlignVCenter)
        y = rect.center().y() - total / 2;
    for (const QString &line : std::as_const(lines)) {
        const double width = drawnMetrics.horizontalAdvance(line);
        double x = rect.left();
        if (alignment & Qt::AlignHCenter)
            x = rect.center().x() - width / 2;
        else if (alignment & Qt::AlignRight)
            x = rect.right() - width;
        // addText places the baseline, so the ascent moves the top of the line to y.
        outlines.addText(QPointF(x, y + drawnMetrics.ascent()), drawn, line);
        y += lineHeight;
    }
    // Small text is the last thing to draw without smoothing, even where boxes go without it.
    const bool smooth = painter.testRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(outlines, colour);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
}

// Returns a null image for anything but a base64 image URL, and also when the bytes are no
// readable picture; paintImage shows its placeholder for that.
QImage decodeDataUrl(const QString &url)
{
    if (!url.startsWith("data:image/"_L1))
        return {};
    const qsizetype comma = url.indexOf(u',');
    // Checks only the part before the comma, so a URL whose data is percent-encoded text is turned
    // away here rather than decoded as base64.
    if (comma < 0 || !url.left(comma).endsWith(";base64"_L1))
        return {};
    return QImage::fromData(QByteArray::fromBase64(url.mid(comma + 1).toLatin1()));
}

} // namespace board
