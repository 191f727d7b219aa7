/*
 * Turns the records of a drawing into graphics items and paints them. ElementItem::setElement()
 * takes a record, decodes its picture if the source changed, and sets geometry, opacity, cache and
 * shadow; a repaint then goes through paintBody() to paintShape(), which also works alone with
 * another painter. Records are in drawing coordinates while an item paints in its own, so
 * paintBody() shifts by the item's position. LayerItem paints nothing and only carries visibility
 * and opacity for its children. BackgroundItem fills the drawing area and lays dots or lines over
 * it.
 */
#include "element_items.h"

#include "suite/common/canvas/css_color.h"
#include "suite/common/canvas/stroke_geometry.h"

#include <QCache>
#include <QFontMetricsF>
#include <QGraphicsEffect>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

namespace draw {

namespace {

const QColor kGlow(0xf9, 0x73, 0x16);

bool painted(const QString &colour) { return !colour.isEmpty() && !canvaskit::isTransparent(colour); }

QPen strokePen(const QString &colour, double width, const QList<double> &dash, Qt::PenCapStyle cap = Qt::SquareCap)
{
    // Qt draws a pen of width 0 as a one-pixel line, so a zero width has to become no pen at all.
    if (!painted(colour) || width <= 0)
        return Qt::NoPen;
    QPen pen(canvaskit::cssColor(colour, Qt::black), width, Qt::SolidLine, cap, Qt::MiterJoin);
    if (!dash.isEmpty()) {
        // Qt counts dashes in pen widths; stored dashes are in drawing units.
        QList<qreal> pattern;
        // With a width of 2, a stored dash of 8 becomes 4 pen widths. The floor of 0.1 keeps a
        // stored 0 from giving an entry that is not positive, which Qt's patterns need to be.
        for (const double d : dash)
            pattern.append(std::max(0.1, d / width));
        // Qt wants dash and gap in pairs, so an odd list is repeated once, as SVG does: 4, 2, 1
        // becomes 4, 2, 1, 4, 2, 1.
        if (pattern.size() % 2)
            pattern.append(pattern);
        pen.setDashPattern(pattern);
    }
    return pen;
}

QBrush fillBrush(const QString &colour) { return painted(colour) ? QBrush(canvaskit::cssColor(colour, Qt::transparent)) : Qt::NoBrush; }

QPointF point(const QList<double> &p, qsizetype i) { return i + 1 < p.size() ? QPointF(p[i], p[i + 1]) : QPointF(); }

QPainter::CompositionMode blend(const QString &mode)
{
    if (mode == QLatin1String("multiply"))
        return QPainter::CompositionMode_Multiply;
    if (mode == QLatin1String("screen"))
        return QPainter::CompositionMode_Screen;
    if (mode == QLatin1String("overlay"))
        return QPainter::CompositionMode_Overlay;
    if (mode == QLatin1String("darken"))
        return QPainter::CompositionMode_Darken;
    if (mode == QLatin1String("lighten"))
        return QPainter::CompositionMode_Lighten;
    return QPainter::CompositionMode_SourceOver;
}

void paintText(QPainter &p, const DrawingElement &e, const QString &emptyText)
{
    const QFont font = textFont(e);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    const bool empty = e.content.isEmpty();
    QColor ink = canvaskit::cssColor(e.color, Qt::black);
    if (empty)
        ink.setAlphaF(ink.alphaF() * 0.45);
    p.setPen(ink);
    const QStringList lines = (empty ? emptyText : e.content).split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const double w = metrics.horizontalAdvance(lines[i]);
        // The element's x is the middle of each line when centred, its right end when
        // right-aligned, its left end otherwise.
        const double x = e.align == QLatin1String("center") ? e.x - w / 2 : e.align == QLatin1String("right") ? e.x - w : e.x;
        // drawText() takes a baseline, so the first line sits one font size below the element's y.
        // At y 100 and size 20, two lines get baselines 120 and 144.
        p.drawText(QPointF(x, e.y + e.fontSize + i * 1.2 * e.fontSize), lines[i]);
    }
}

QPainterPath strokePath(const DrawingElement &e)
{
    // Stroke points are stored relative to the element's x and y, unlike those of lines and
    // arrows, which are drawn as they stand.
    QList<QPointF> points = canvaskit::pointsFromFlat(e.points);
    for (QPointF &pt : points)
        pt += QPointF(e.x, e.y);
    QPainterPath path;
    if (points.isEmpty())
        return path;
    path.moveTo(points.first());
    if (points.size() == 1) {
        path.lineTo(points.first());
        return path;
    }
    const double tension = e.tool == QLatin1String("pencil") ? 0 : e.tension;
    for (const canvaskit::CurveSegment &s : canvaskit::smoothCurve(points, tension))
        path.cubicTo(s.control1, s.control2, s.end);
    return path;
}

QPolygonF arrowHead(const QPointF &from, const QPointF &to)
{
    const QLineF line(to, from);
    // Both ends in one place give no direction and would divide by zero below, so there is no
    // head.
    if (line.length() <= 0)
        return {};
    // The head is 10 units long and 4 to each side, or as long as the line if that is shorter,
    // since pointAt() takes a fraction. An arrow from (0, 0) to (100, 0) has its tip at (100, 0)
    // and its corners at (90, -4) and (90, 4).
    const QPointF back = line.pointAt(std::min(1.0, 10 / line.length()));
    const QPointF normal = QPointF(-(from - to).y(), (from - to).x()) / line.length() * 4;
    return QPolygonF({to, back + normal, back - normal});
}

} // namespace

// Reads a CSS family list into Qt's fallback order, mapping the generic names to concrete fonts: a
// quoted Georgia followed by serif gives Georgia, then DejaVu Serif.
QFont textFont(const DrawingElement &e)
{
    QStringList families;
    for (const QString &part : e.fontFamily.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().remove(QLatin1Char('"')).remove(QLatin1Char('\''));
        if (name == QLatin1String("sans-serif"))
            families << QStringLiteral("Inter") << QStringLiteral("DejaVu Sans");
        else if (name == QLatin1String("serif"))
            families << QStringLiteral("DejaVu Serif");
        else if (name == QLatin1String("monospace"))
            families << QStringLiteral("DejaVu Sans Mono");
        else if (!name.isEmpty())
            families << name;
    }
    QFont font;
    font.setFamilies(families.isEmpty() ? QStringList{QStringLiteral("Inter")} : families);
    font.setPixelSize(std::max(1, int(std::lround(e.fontSize))));
    font.setBold(e.bold);
    font.setItalic(e.italic);
    return font;
}

QImage imageFromDataUrl(const QString &src)
{
    // Entries are charged by their pixels in kilobytes, so the cache holds about 64 MB of decoded
    // pictures and drops the least recently used first.
    static QCache<QString, QImage> decoded(64 * 1024); // kilobytes
    const QString key = QString::number(qHash(src)) + u':' + QString::number(src.size());
    if (const QImage *hit = decoded.object(key))
        return *hit;
    const qsizetype comma = src.indexOf(QLatin1Char(','));
    if (!src.startsWith(QLatin1String("data:image/")) || comma < 0)
        return {};
    QImage image;
    image.loadFromData(QByteArray::fromBase64(QStringView(src).mid(comma + 1).toLatin1()));
    // A picture that fails to decode is not stored, so each call with it tries again. The cost is
    // at least 1 so that tiny pictures count too.
    if (!image.isNull())
        decoded.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

QRectF itemBox(const DrawingElement &e)
{
    if (e.type == QLatin1String("ellipse"))
        return QRectF(e.x - e.radiusX, e.y - e.radiusY, 2 * e.radiusX, 2 * e.radiusY);
    if (e.type == QLatin1String("stroke") || e.type == QLatin1String("line") || e.type == QLatin1String("arrow")) {
        QList<double> p = e.points;
        const QPointF origin = e.type == QLatin1String("stroke") ? QPointF(e.x, e.y) : QPointF();
        if (p.size() < 2)
            return QRectF(origin, QSizeF(0, 0));
        QRectF box(origin + QPointF(p[0], p[1]), QSizeF(0, 0));
        for (qsizetype i = 0; i + 1 < p.size(); i += 2)
            box = box.united(QRectF(origin + QPointF(p[i], p[i + 1]), QSizeF(0, 0)));
        return box;
    }
    if (e.type == QLatin1String("text")) {
        const QFontMetricsF metrics(textFont(e));
        const QStringList lines = (e.content.isEmpty() ? QStringLiteral("Texte") : e.content).split(QLatin1Char('\n'));
        double width = 0;
        for (const QString &line : lines)
            width = std::max(width, metrics.horizontalAdvance(line));
        width = std::max(width, 8.0);
        const double left = e.align == QLatin1String("center") ? e.x - width / 2 : e.align == QLatin1String("right") ? e.x - width : e.x;
        // Follows the baselines of paintText(): 1.25 font sizes for the first line, which leaves
        // room for descenders, then 1.2 for each further one. Size 20 with two lines gives 49.
        return QRectF(left, e.y, width, e.fontSize * 1.25 + (lines.size() - 1) * 1.2 * e.fontSize);
    }
    return QRectF(e.x, e.y, e.width, e.height);
}

// Opacity, blend mode and shadow are left to the caller. The pen, brush, font and opacity set here
// stay on the painter, so a caller that paints more with it needs to save and restore around the
// call. An unknown type paints nothing.
void paintShape(QPainter &p, const DrawingElement &e, const QImage &image, double strokeScale, const QString &emptyText)
{
    const QString &t = e.type;
    if (t == QLatin1String("stroke")) {
        QPen pen = strokePen(e.color, e.width * strokeScale, {}, Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        if (e.tool == QLatin1String("pencil"))
            p.setOpacity(p.opacity() * 0.88);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawPath(strokePath(e));
    } else if (t == QLatin1String("rect")) {
        p.setPen(strokePen(e.stroke, e.strokeWidth, e.dash));
        p.setBrush(fillBrush(e.fill));
        // The radius may not pass half of either side: 30 on a box of 100 by 20 becomes 10.
        const double r = std::min({e.cornerRadius, e.width / 2, e.height / 2});
        p.drawRoundedRect(QRectF(e.x, e.y, e.width, e.height), r, r);
    } else if (t == QLatin1String("ellipse")) {
        p.setPen(strokePen(e.stroke, e.strokeWidth, {}));
        p.setBrush(fillBrush(e.fill));
        p.drawEllipse(QPointF(e.x, e.y), e.radiusX, e.radiusY);
    } else if (t == QLatin1String("polygon")) {
        p.setPen(strokePen(e.stroke, e.strokeWidth, e.dash));
        p.setBrush(fillBrush(e.fill));
        p.drawPolygon(QPolygonF({QPointF(e.x + e.width / 2, e.y), QPointF(e.x + e.width, e.y + e.height), QPointF(e.x, e.y + e.height)}));
    } else if (t == QLatin1String("line") || t == QLatin1String("arrow")) {
        const QPointF a = point(e.points, 0), b = point(e.points, 2);
        p.setPen(strokePen(e.stroke, e.strokeWidth, e.dash, Qt::RoundCap));
        p.drawLine(a, b);
        if (t == QLatin1String("arrow") && painted(e.stroke)) {
            p.setPen(Qt::NoPen);
            p.setBrush(canvaskit::cssColor(e.stroke, Qt::black));
            p.drawPolygon(arrowHead(a, b));
        }
    } else if (t == QLatin1String("text")) {
        paintText(p, e, emptyText);
    } else if (t == QLatin1String("image")) {
        const QRectF box(e.x, e.y, e.width, e.height);
        if (image.isNull()) {
            p.fillRect(box, QColor(0xf1f5f9));
            return;
        }
        const QSizeF fitted = QSizeF(image.size()).scaled(box.size(), Qt::KeepAspectRatio);
        p.drawImage(QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted), image);
    }
}

ElementItem::ElementItem(const DrawingElement &element) : CanvasItem(element.id) { setElement(element); }

void ElementItem::setElement(const DrawingElement &element)
{
    // Compared before m_element is replaced. A null image with a source counts as new too, so a
    // picture that did not decode is tried again at the next update.
    const bool newPicture = element.src != m_element.src || (m_image.isNull() && !element.src.isEmpty());
    const bool newShadow = !(element.shadow == m_element.shadow);
    // overhang() reads m_element, so the scene has to hear of the change before the record is
    // swapped.
    prepareGeometryChange();
    m_element = element;
    if (newPicture)
        m_image = element.type == QLatin1String("image") ? imageFromDataUrl(element.src) : QImage();
    setGeometry(itemBox(element), element.has(FieldRotation) ? element.rotation : 0);
    setOpacity(element.opacity);
    // A box keeps its picture at the screen's scale, so a repaint blits it instead of
    // drawing it again; one that blends with what is below must be drawn onto it. Lines
    // drawn from points are drawn each time (cached, they showed only their ends).
    const bool blends = !element.blendMode.isEmpty() && element.blendMode != QLatin1String("normal");
    setCacheMode(blends || element.has(FieldPoints) ? NoCache : DeviceCoordinateCache);
    if (newShadow)
        applyShadow();
    update();
}

void ElementItem::setStrokeScale(double scale)
{
    if (m_element.type != QLatin1String("stroke") || scale == m_strokeScale)
        return;
    prepareGeometryChange();
    m_strokeScale = scale;
    update();
}

void ElementItem::setGlow(bool glow)
{
    if (glow == m_glow)
        return;
    m_glow = glow;
    applyShadow();
}

void ElementItem::applyShadow()
{
    if (m_glow) {
        QColor glow = kGlow;
        glow.setAlphaF(0.6);
        setShadow(glow, 8, QPointF(0, 0));
    } else if (m_element.shadow) {
        QColor colour = canvaskit::cssColor(m_element.shadow->color, Qt::black);
        colour.setAlphaF(colour.alphaF() * m_element.shadow->opacity);
        setShadow(colour, m_element.shadow->blur * 2, QPointF(m_element.shadow->offsetX, m_element.shadow->offsetY));
    } else {
        setShadow(Qt::transparent, 0, {});
    }
}

// Room for paint that spills over the box: half the line width plus 2 units. A stroke of width 6
// at scale 2 gives 8; an arrow gives at least 12, for its head.
double ElementItem::overhang() const
{
    const DrawingElement &e = m_element;
    if (e.type == QLatin1String("stroke"))
        return e.width * m_strokeScale / 2 + 2;
    if (e.type == QLatin1String("arrow"))
        return std::max(e.strokeWidth / 2, 10.0) + 2;
    if (e.has(FieldStrokeWidth))
        return e.strokeWidth / 2 + 2;
    return 2;
}

QPainterPath ElementItem::shape() const
{
    QPainterPath path;
    const DrawingElement &e = m_element;
    if (e.type == QLatin1String("line") || e.type == QLatin1String("arrow") || e.type == QLatin1String("stroke")) {
        // Thin lines are picked within a few units of where they are drawn.
        QPainterPath line;
        if (e.type == QLatin1String("stroke")) {
            line = strokePath(e);
        } else {
            line.moveTo(point(e.points, 0));
            line.lineTo(point(e.points, 2));
        }
        QPainterPathStroker stroker;
        // The stroker's width is spread over both sides: a line of width 2 is picked within 5
        // units, one of width 20 within 13.
        stroker.setWidth(std::max(10.0, (e.type == QLatin1String("stroke") ? e.width * m_strokeScale : e.strokeWidth) + 6));
        path = stroker.createStroke(line).translated(-pos());
        return path;
    }
    path.addRect(QRectF(QPointF(0, 0), size()).adjusted(-2, -2, 2, 2));
    return path;
}

void ElementItem::paintBody(QPainter *painter)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::TextAntialiasing);
    painter->setCompositionMode(blend(m_element.blendMode));
    painter->translate(-pos());
    paintShape(*painter, m_element, m_image, m_strokeScale, m_emptyText);
}

LayerItem::LayerItem(const DrawingLayer &layer)
{
    setFlag(ItemHasNoContents);
    setLayer(layer);
}

void LayerItem::setLayer(const DrawingLayer &layer)
{
    m_layer = layer;
    setVisible(layer.visible);
    // An effect renders the layer off screen first, so it is only kept while the layer is
    // translucent. The item owns it: setting a null effect deletes the old one.
    if (layer.opacity < 0.999) {
        auto *effect = dynamic_cast<QGraphicsOpacityEffect *>(graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect;
            setGraphicsEffect(effect);
        }
        effect->setOpacity(layer.opacity);
    } else if (graphicsEffect()) {
        setGraphicsEffect(nullptr);
    }
}

BackgroundItem::BackgroundItem() { setAcceptedMouseButtons(Qt::NoButton); }

void BackgroundItem::setDrawing(const Drawing &drawing)
{
    const QRectF area(0, 0, drawing.width, drawing.height);
    if (area != m_area)
        prepareGeometryChange();
    m_area = area;
    m_background = drawing.background;
    m_pattern = drawing.bgPattern;
    // paint() divides by the cell and steps by it; the floor of 5 keeps a snap size of 0 from
    // dividing by zero or looping without end.
    m_cell = std::max(5, drawing.snapSize);
    update();
}

void BackgroundItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->fillRect(m_area, canvaskit::isTransparent(m_background) ? QColor(0xf1f5f9) : canvaskit::cssColor(m_background, Qt::white));
    if (m_pattern == QLatin1String("none"))
        return;
    // Only the cells that are exposed are drawn.
    const QRectF shown = option->exposedRect.isEmpty() ? m_area : option->exposedRect.intersected(m_area);
    const int c = m_cell;
    // Rounds down to a multiple of the cell so the pattern stays in place whichever part is drawn:
    // a left edge of 47 with cells of 20 starts at 40.
    const double firstX = std::floor(shown.left() / c) * c, firstY = std::floor(shown.top() / c) * c;
    if (m_pattern == QLatin1String("dots")) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(0xcbd5e1));
        QList<QRectF> dots;
        // Edges stay free: the first mark is one cell in and the last lies before the far edge, so
        // a width of 100 with cells of 20 gets 20, 40, 60 and 80.
        for (double x = std::max(c * 1.0, firstX); x < std::min(shown.right() + 1, m_area.right()); x += c)
            for (double y = std::max(c * 1.0, firstY); y < std::min(shown.bottom() + 1, m_area.bottom()); y += c)
                dots.append(QRectF(x - 1, y - 1, 2, 2));
        painter->drawRects(dots.constData(), int(dots.size()));
        return;
    }
    QPen pen(QColor(0xe2e8f0), 0.5);
    painter->setPen(pen);
    QList<QLineF> lines;
    // Horizontal lines follow for every pattern that gets here; only the grid adds vertical ones.
    if (m_pattern == QLatin1String("grid"))
        for (double x = std::max(c * 1.0, firstX); x < std::min(shown.right() + 1, m_area.right()); x += c)
            lines.append(QLineF(x, shown.top(), x, shown.bottom()));
    for (double y = std::max(c * 1.0, firstY); y < std::min(shown.bottom() + 1, m_area.bottom()); y += c)
        lines.append(QLineF(shown.left(), y, shown.right(), y));
    painter->drawLines(lines);
}

} // namespace draw
