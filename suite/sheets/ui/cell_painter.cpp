/*
 * Draws the parts of a cell from a look and a text layout worked out beforehand, and picks the
 * colours of theme fills. The functions don't call one another, so the caller decides the order in
 * which fill, bar, sparkline and text lie over each other. Only the sparkline reads values from
 * the evaluation.
 */
#include "cell_painter.h"

namespace sheets {

QColor themeFillColor(ThemeFill fill, const doctheme::DocumentTheme &theme, const QColor &cell, bool dark)
{
    const quint32 accent = parseHexColor(theme.accent).value_or(0x2563eb);
    // The mask removes the alpha byte that rgb() sets, leaving the plain 0xRRGGBB form the accent
    // has.
    const quint32 base = dark ? mixColor(cell.rgb() & 0xffffff, accent, 0.06) : parseHexColor(theme.bg).value_or(0xffffff);
    switch (fill) {
    case ThemeFill::None:
        return cell;
    case ThemeFill::Plain:
        return dark ? cell : QColor(Qt::white);
    case ThemeFill::Heading:
        return QColor(QRgb(accent));
    case ThemeFill::Band:
        // The weight is 26 / 255, about 0.1; in the dark look base already carries some accent.
        return QColor(QRgb(mixColor(base, accent, double(0x1a) / 255)));
    case ThemeFill::Background:
        break;
    }
    return QColor(QRgb(base));
}

TextStyle textStyleOf(const CellAppearance &look)
{
    // Filled by position, so the order has to match the fields of TextStyle.
    return TextStyle{look.bold, look.fontFamily, look.barColor.has_value()};
}

void paintDataBar(QPainter &p, const QRect &rect, const CellAppearance &look)
{
    // At a fraction of 0 the closing line would otherwise be drawn 2 px left of the cell.
    if (!look.barColor || look.barFraction <= 0)
        return;
    const QColor colour = QColor(QRgb(*look.barColor));
    const qreal height = rect.height() * 0.6;
    // Centred in height: a cell 20 px high gets a bar of 12 px that starts 4 px below the top.
    const QRectF bar(rect.left(), rect.top() + (rect.height() - height) / 2, rect.width() * look.barFraction, height);
    QColor translucent = colour;
    translucent.setAlpha(0x55);
    p.fillRect(bar, translucent);
    p.fillRect(QRectF(bar.right() - 2, bar.top(), 2, bar.height()), colour);
}

void paintSparkline(QPainter &p, const QRect &rect, const CellFormat *format, Evaluation &pass)
{
    if (!format || !format->sparkline)
        return;
    const SparklineShape shape = sparklineShape(format->sparkline->type, sparklineValues(format->sparkline->range, pass));
    if (shape.isEmpty())
        return;
    const QColor colour = QColor(QRgb(kChartPalette[0]));
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(rect.topLeft());
    // From here on coordinates are those of kSparklineBox, and each axis has its own scale.
    p.scale(rect.width() / kSparklineBox.width(), rect.height() / kSparklineBox.height());
    if (!shape.bars.isEmpty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (const QRectF &bar : shape.bars)
            p.drawRoundedRect(bar, 0.6, 0.6);
    } else {
        QPen line(colour, 1.5);
        line.setJoinStyle(Qt::RoundJoin);
        line.setCapStyle(Qt::RoundCap);
        // A cosmetic pen stays 1.5 px wide under the uneven scale; otherwise flat and steep parts
        // of the line would differ in thickness.
        line.setCosmetic(true);
        p.setPen(line);
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(shape.points.constData(), int(shape.points.size()));
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        p.drawEllipse(shape.points.last(), 1.5, 1.5);
    }
    p.restore();
}

void paintCellText(QPainter &p, const QRect &rect, const CellText &shown, const QColor &ink)
{
    p.setPen(ink);
    p.setFont(shown.font);
    // Intersecting keeps the clip the painter already has. This save is matched by the restore at
    // the end; the turned branch has its own pair.
    if (shown.clip) {
        p.save();
        p.setClipRect(rect, Qt::IntersectClip);
    }
    if (shown.rotation != 0) {
        p.save();
        // Turns around the cell's centre, then steps back by half of boxSize, so offset counts
        // from the corner of the unturned box. Qt turns clockwise for positive angles, hence the
        // minus: 90 makes the text read upwards.
        p.translate(QRectF(rect).center() + QPointF(0.5, 0.5));
        p.rotate(-shown.rotation);
        p.translate(-shown.boxSize.width() / 2, -shown.boxSize.height() / 2);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.drawStaticText(shown.offset, shown.text);
        p.restore();
    } else if (shown.useRun) {
        // For a glyph run the offset points to the baseline, for static text to the top left
        // corner; the cache works out each accordingly.
        p.drawGlyphRun(rect.topLeft() + shown.offset, shown.run);
    } else {
        p.drawStaticText(rect.topLeft() + shown.offset, shown.text);
    }
    if (shown.clip)
        p.restore();
}

} // namespace sheets
