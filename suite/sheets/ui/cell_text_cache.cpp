/*
 * Lays out a cell's text and gives the same layout back until the record, value, size or style
 * differs. get() stores the inputs in the entry and calls layOut(), which takes one of three
 * routes: turned text goes to layOutTurned(), unwrapped numbers are tried as a plain glyph run in
 * layOutRun(), and the rest becomes static text. When layOutRun() declines, static text takes
 * over. The raw font last used is kept between calls, so a series of numbers in one font builds it
 * once. Offsets count from the box's top left corner, as paintCellText() expects.
 */
#include "cell_text_cache.h"

#include "cell_display.h"

#include "suite/common/font_stack.h"

#include <QFontMetricsF>
#include <QTextOption>

namespace sheets {
namespace {

// Without an alignment of their own, numbers lean right: computed numbers and constant
// entries that begin with one.
Qt::Alignment alignmentOf(const Cell &cell, const CellValue &value, const TextStyle &style)
{
    const CellFormat *format = cell.format.get();
    // A right alignment asked for by the style wins even over a format that says left.
    if (style.alignRight)
        return Qt::AlignRight;
    if (format && format->align == QLatin1String("center"))
        return Qt::AlignHCenter;
    if (format && format->align == QLatin1String("right"))
        return Qt::AlignRight;
    if (format && format->align == QLatin1String("left"))
        return Qt::AlignLeft;
    if (value.isNumber() || (!cell.isFormula() && leadingNumber(cell.raw).has_value()))
        return Qt::AlignRight;
    return Qt::AlignLeft;
}

bool isShifted(const CellFormat *format)
{
    return format && (format->superscript.value_or(false) || format->subscript.value_or(false));
}

QFont fontOf(const CellFormat *format, const QFont &base, const TextStyle &style)
{
    QFont font = base;
    // A missing size or one below 1 gives 13 px, larger ones stop at 400, and fractions are cut
    // off: 12.8 becomes 12.
    const int size = format && format->fontSize && *format->fontSize >= 1 ? int(std::min(*format->fontSize, 400.0)) : 13;
    // Raised and lowered text is set at three quarters of the size: 16 becomes 12, and 13 becomes
    // 10 after rounding 9.75.
    font.setPixelSize(isShifted(format) ? std::max(1, int(std::lround(size * 0.75))) : size);
    font.setBold(style.bold);
    if (!style.fontFamily.isEmpty())
        font.setFamilies(fontstack::families(style.fontFamily));
    if (!format)
        return font;
    // Once there is a format, a field it leaves unset switches the trait off, even if the base
    // font has it.
    font.setItalic(format->italic.value_or(false));
    font.setUnderline(format->underline.value_or(false));
    font.setStrikeOut(format->strikethrough.value_or(false));
    return font;
}

// The turn of a format: 45, 90, -45 or -90 degrees; anything else lies flat.
double rotationOf(const CellFormat *format)
{
    const double r = format && format->rotate ? *format->rotate : 0;
    return r == 45 || r == 90 || r == -45 || r == -90 ? r : 0;
}

// Superscripts rise and subscripts sink by a part of the full size.
qreal shiftOf(const CellFormat *format, const QFont &font)
{
    if (!isShifted(format))
        return 0;
    // Recovers the size before fontOf() shrank it: 12 px stands for 16, so a superscript rises by
    // 4.8 and a subscript sinks by 4. With both flags set, superscript wins.
    const qreal full = font.pixelSize() / 0.75;
    return format->superscript.value_or(false) ? -full * 0.3 : full * 0.25;
}

} // namespace

// Places glyphs side by side by their advances, without shaping. Each return of false comes before
// the entry is changed, so layOut() can go on with static text.
bool CellTextCache::layOutRun(CellText &entry, const QRect &inner, Qt::Alignment align)
{
    if (!m_rawFont.isValid() || entry.font != m_rawFontFor) {
        m_rawFontFor = entry.font;
        m_rawFont = QRawFont::fromFont(entry.font);
    }
    if (!m_rawFont.isValid())
        return false;
    // Index 0 marks a character missing from the font. A character stored as a surrogate pair
    // takes two units but one glyph, so the sizes then differ.
    QList<quint32> glyphs = m_rawFont.glyphIndexesForString(entry.shown);
    // A character the font lacks needs another font: the shaped path finds one.
    if (glyphs.size() != entry.shown.size() || glyphs.contains(0u))
        return false;
    QList<QPointF> advances = m_rawFont.advancesForGlyphIndexes(glyphs);
    qreal width = 0;
    for (const QPointF &a : advances)
        width += a.x();
    if (width > inner.width()) {
        const QList<quint32> dots = m_rawFont.glyphIndexesForString(QStringLiteral("…"));
        if (dots.size() != 1 || dots.first() == 0)
            return false;
        const qreal dotsWidth = m_rawFont.advancesForGlyphIndexes(dots).first().x();
        qsizetype kept = 0;
        width = 0;
        // Keeps the longest start that still leaves room for the dots: with 10 glyphs of 8, dots
        // of 10 and a width of 50, five remain, as 40 + 10 just fits.
        while (kept < glyphs.size() && width + advances[kept].x() + dotsWidth <= inner.width())
            width += advances[kept++].x();
        glyphs.resize(kept);
        advances.resize(kept);
        glyphs.append(dots.first());
        advances.append(QPointF(dotsWidth, 0));
        width += dotsWidth;
    }
    QList<QPointF> positions;
    positions.reserve(glyphs.size());
    qreal x = 0;
    for (const QPointF &a : advances) {
        positions.append(QPointF(x, 0));
        x += a.x();
    }
    entry.run = QGlyphRun();
    entry.run.setRawFont(m_rawFont);
    entry.run.setGlyphIndexes(glyphs);
    entry.run.setPositions(positions);
    // The run draws these lines from its own flags; the raw font doesn't bring them along.
    entry.run.setUnderline(entry.font.underline());
    entry.run.setStrikeOut(entry.font.strikeOut());
    entry.useRun = true;
    const qreal height = m_rawFont.ascent() + m_rawFont.descent();
    qreal left = inner.left();
    if (align == Qt::AlignRight)
        left = inner.left() + inner.width() - width;
    else if (align == Qt::AlignHCenter)
        left = inner.left() + (inner.width() - width) / 2;
    // The vertical part is the baseline: the text's height is centred, then the ascent added. With
    // ascent 12, descent 4 and an inner height of 19 that is 1.5 + 12 = 13.5.
    entry.offset = QPointF(left, inner.top() + (inner.height() - height) / 2 + m_rawFont.ascent());
    entry.clip = height > inner.height() || left < inner.left();
    return true;
}

// Expects entry.font to hold the base font, as get() leaves it, and replaces it with the cell's
// own. The results are reset first because an entry is used again after its cell changes.
void CellTextCache::layOut(CellText &entry)
{
    const CellFormat *format = entry.cell->format.get();
    entry.shown = displayValue(entry.value, format ? format->numberFormat : QString());
    entry.text = QStaticText();
    entry.run = QGlyphRun();
    entry.useRun = false;
    entry.clip = false;
    entry.rotation = rotationOf(format);
    entry.boxSize = entry.size;
    if (entry.shown.isEmpty())
        return;
    entry.font = fontOf(format, entry.font, entry.style);
    const int indent = format && format->paddingLeft ? int(std::clamp(*format->paddingLeft, 0.0, 400.0)) : 0;
    // Upright text turned a quarter runs along the cell's height.
    const QSize box = std::abs(entry.rotation) == 90 ? entry.size.transposed() : entry.size;
    entry.boxSize = box;
    // Leaves 4 px plus the indent at the left, 5 at the right and 1 at the bottom: a cell of 100
    // by 20 has 91 by 19 for its text.
    const QRect inner = QRect(QPoint(), box).adjusted(4 + indent, 0, -5, -1);
    const Qt::Alignment align = alignmentOf(*entry.cell, entry.value, entry.style);
    const bool wrap = format && format->wrap.value_or(false) && entry.rotation == 0;
    if (entry.rotation != 0) {
        layOutTurned(entry, inner, align);
        return;
    }
    // Raised and lowered numbers are kept out because layOutRun() doesn't apply shiftOf().
    if (!wrap && entry.value.isNumber() && !isShifted(format) && layOutRun(entry, inner, align))
        return;
    entry.text.setTextFormat(Qt::PlainText);
    if (wrap) {
        // The option aligns each line within the text width, so x stays at the left edge for
        // wrapped text.
        QTextOption option(align);
        option.setWrapMode(QTextOption::WordWrap);
        entry.text.setTextOption(option);
        // A negative width would mean no limit, and a narrow or deeply indented cell can have one;
        // hence at least 1.
        entry.text.setTextWidth(std::max(1, inner.width()));
        entry.text.setText(entry.shown);
        entry.text.prepare(QTransform(), entry.font);
    } else {
        // Laid out once; only text too wide for its cell is shaped again, elided. A long
        // number can show only its first characters (none of ours is narrower than 0.15
        // em), so the rest is never shaped.
        const int fits = int(inner.width() / (0.15 * std::max(1, entry.font.pixelSize()))) + 2;
        // At an inner width of 91 and 13 px, fits is int(46.7) + 2 = 48: a number of 49 characters
        // is elided without being measured in full.
        bool elide = entry.value.isNumber() && entry.shown.size() > fits;
        if (!elide) {
            entry.text.setText(entry.shown);
            entry.text.prepare(QTransform(), entry.font);
            elide = entry.text.size().width() > inner.width();
        }
        if (elide) {
            const QFontMetricsF metrics(entry.font);
            const QString head = entry.value.isNumber() ? entry.shown.left(fits) : entry.shown;
            entry.text.setText(metrics.elidedText(head, Qt::ElideRight, std::max(0, inner.width())));
            entry.text.prepare(QTransform(), entry.font);
        }
    }
    const QSizeF size = entry.text.size();
    qreal x = inner.left();
    if (!wrap && align == Qt::AlignRight)
        x = inner.left() + inner.width() - size.width();
    else if (!wrap && align == Qt::AlignHCenter)
        x = inner.left() + (inner.width() - size.width()) / 2;
    entry.offset = QPointF(x, inner.top() + (inner.height() - size.height()) / 2 + shiftOf(format, entry.font));
    // Up to half a pixel of extra width doesn't clip by itself. Shifted text is clipped in each
    // case, as its offset can carry it past the cell's edge.
    entry.clip = size.height() > inner.height() || size.width() > inner.width() + 0.5 || x < inner.left()
                 || isShifted(format);
}

// Here inner lies in the unturned box, whose width is the cell's height for a quarter turn. Text
// at 45 degrees is centred whatever the alignment and isn't elided, just clipped. For a quarter
// turn, left means where the reading starts: the bottom at 90, the top at -90.
void CellTextCache::layOutTurned(CellText &entry, const QRect &inner, Qt::Alignment align)
{
    entry.text.setTextFormat(Qt::PlainText);
    QString shown = entry.shown;
    // Half a turn away from flat, the text has the cell's diagonal; a quarter, its height.
    if (std::abs(entry.rotation) == 90)
        shown = QFontMetricsF(entry.font).elidedText(shown, Qt::ElideRight, std::max(0, inner.width()));
    entry.text.setText(shown);
    entry.text.prepare(QTransform(), entry.font);
    const QSizeF size = entry.text.size();
    qreal x = inner.left() + (inner.width() - size.width()) / 2;
    if (std::abs(entry.rotation) == 90 && align == Qt::AlignLeft)
        x = inner.left();
    else if (std::abs(entry.rotation) == 90 && align == Qt::AlignRight)
        x = inner.left() + inner.width() - size.width();
    entry.offset = QPointF(x, inner.top() + (inner.height() - size.height()) / 2);
    entry.clip = true;
}

// The base font takes no part in the comparison, so a cache counts on getting the same one each
// time. A later call can clear the map or lay the entry out again, so use the returned reference
// before calling again.
const CellText &CellTextCache::get(quint64 key, const CellPtr &cell, const CellValue &value, QSize size,
                                   const QFont &base, const TextStyle &style)
{
    // Cells that scrolled far away are laid out again when they come back.
    if (m_entries.size() > 50000)
        m_entries.clear();
    // A key seen for the first time gets an entry without a cell, which can't equal a real one, so
    // it is laid out below.
    CellText &entry = m_entries[key];
    if (entry.cell == cell && entry.size == size && entry.value == value && entry.style == style)
        return entry;
    entry.cell = cell;
    entry.style = style;
    entry.value = value;
    entry.size = size;
    entry.font = base;
    layOut(entry);
    return entry;
}

} // namespace sheets
