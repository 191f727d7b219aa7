/*
 * Walks the blocks of a laid-out document from just above the given area to its lower edge and
 * paints around their text, reading everything from the properties stored in the block and list
 * formats. Quotation rules and borders are painted wherever a block meets the area; letters and
 * numbers depend on where its first line falls. Nothing here makes room for itself: blockFormat
 * and BlockStyler reserve the margins and indents beforehand, so the measures 30, 22 and
 * kBorderInset must stay the same on both sides.
 */
#include "block_decorations.h"

#include "block_style.h"
#include "document_numbers.h"
#include "drop_caps.h"
#include "text_properties.h"

#include <QAbstractTextDocumentLayout>
#include <QGlyphRun>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <cmath>

namespace richtext {
namespace {

const QColor kQuoteRule(0x3b82f6);
const QColor kBorder(0x374151);

// Counts in letters without a zero digit, hence the n - 1 at both steps: 26 gives "z", 27 gives
// "aa" and 28 gives "ab". Zero or less gives an empty text, which itemNumber avoids by falling
// back to digits.
QString alphabetic(int n, QChar first)
{
    QString out;
    for (; n > 0; n = (n - 1) / 26)
        out.prepend(QChar(first.unicode() + (n - 1) % 26));
    return out;
}

QString roman(int n)
{
    // Ordered from large to small with the subtractive pairs in between, so taking the largest
    // value that fits gives the usual spelling: 1994 becomes m, cm, xc, iv.
    static const std::pair<int, const char *> digits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"},
                                                          {90, "xc"},  {50, "l"},   {10, "x"},  {9, "ix"},   {5, "v"},
                                                          {4, "iv"},   {1, "i"}};
    QString out;
    for (const auto &[value, text] : digits)
        for (; n >= value; n -= value)
            out += QLatin1String(text);
    return out;
}

// A list may start at zero or below, where letters and roman numerals have no form, so plain
// digits stand in. Roman numerals also stop at 4999, since thousands are written by repeating "m".
QString itemNumber(int n, QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha: return n > 0 ? alphabetic(n, QLatin1Char('a')) : QString::number(n);
    case QTextListFormat::ListUpperAlpha: return n > 0 ? alphabetic(n, QLatin1Char('A')) : QString::number(n);
    case QTextListFormat::ListLowerRoman: return n > 0 && n < 5000 ? roman(n) : QString::number(n);
    case QTextListFormat::ListUpperRoman: return n > 0 && n < 5000 ? roman(n).toUpper() : QString::number(n);
    default: return QString::number(n);
    }
}

void paintQuoteRules(QPainter &painter, const QRectF &box, const QTextBlockFormat &format)
{
    // Repeats the sum blockFormat makes for the left margin: two nested quotations without indent
    // put their rules at 4 and 26, and the text begins at 44. The paragraph's own indent is left
    // out, so the rule stays in place when a paragraph inside is indented.
    double left = 0;
    for (const QJsonValue &entry : cachedArray(format.stringProperty(props::Containers))) {
        if (entry[QLatin1String("t")].toString() != QLatin1String("blockquote"))
            continue;
        left += entry[QLatin1String("a")][QLatin1String("indent")].toInt() * 30;
        // Blocks of one quotation meet: the rule runs on through their margins.
        painter.fillRect(QRectF(box.left() + left + 4, box.top(), 3, box.height()), kQuoteRule);
        left += 22;
    }
}

void paintBorder(QPainter &painter, const QRectF &box, const QTextLayout &lines, const QTextBlockFormat &format,
                 const QString &sides, const QColor &ink)
{
    // The stroke sits in the middle of the inset the block format (or, for the first block,
    // the root frame) left around the text.
    const double half = kBorderInset / 2;
    // Needs at least one line; the caller skips blocks that have none. The lower edge follows the
    // last line rather than the box.
    const QTextLine last = lines.lineAt(lines.lineCount() - 1);
    // A 1.5 px stroke centred three quarters into a pixel fills that pixel whole: crisp, not two grey rows.
    const auto crisp = [](double at) { return std::floor(at) + 0.75; };
    // The top edge is held at zero or below it, so a border on the first block is not drawn above
    // the sheet.
    const QRectF r(QPointF(crisp(box.left() + format.leftMargin() - half), crisp(qMax(box.top() - half, 0.0))),
                   QPointF(crisp(box.right() - format.rightMargin() + half), crisp(box.top() + last.y() + last.height() + half)));
    painter.save();
    // Light ink means a dark sheet, where the stored grey would vanish.
    painter.setPen(QPen(ink.lightness() > 128 ? QColor(0x94a3b8) : kBorder, 1.5));
    const bool all = sides == QLatin1String("all");
    if (all || sides == QLatin1String("top") || sides == QLatin1String("topbottom"))
        painter.drawLine(r.topLeft(), r.topRight());
    if (all || sides == QLatin1String("bottom") || sides == QLatin1String("topbottom"))
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    if (all || sides == QLatin1String("left"))
        painter.drawLine(r.topLeft(), r.bottomLeft());
    if (all || sides == QLatin1String("right"))
        painter.drawLine(r.topRight(), r.bottomRight());
    painter.restore();
}

// Text that ends a space before the first line's text, as the engine places list markers.
void paintBeforeFirstLine(QPainter &painter, const QRectF &box, const QTextLine &first, const QFont &font,
                          const QString &text, const QColor &colour, double gap)
{
    const QFontMetricsF metrics(font);
    const double width = metrics.horizontalAdvance(text);
    // Measured back from where the text really starts, so centred or indented lines keep their
    // label beside them: text at 50, a gap of 4 and a label 16 wide put the label at 30.
    const double x = box.left() + first.naturalTextRect().left() - gap - width;
    painter.setFont(font);
    painter.setPen(colour);
    painter.drawText(QPointF(x, box.top() + first.y() + first.ascent()), text);
}

} // namespace

QString listItemLabel(const QTextBlock &block)
{
    const QTextList *list = block.textList();
    if (!list || !list->format().hasProperty(props::ListStart))
        return {};
    const int start = list->format().intProperty(props::ListStart);
    // The list's own style is undefined so that the engine draws no marker; listFor keeps the real
    // one under UserProperty.
    const auto style = QTextListFormat::Style(list->format().intProperty(QTextFormat::UserProperty));
    // itemNumber counts from zero, so a start of 7 labels the first item "7." and the third "9.".
    return itemNumber(start + list->itemNumber(block), style) + QLatin1Char('.');
}

void paintBlockDecorations(QPainter &painter, const QTextDocument &doc, const QRectF &area, const QColor &ink)
{
    QAbstractTextDocumentLayout *layout = doc.documentLayout();
    const QTextBlock first = doc.findBlock(layout->hitTest(area.topLeft(), Qt::FuzzyHit));
    QTextBlock block = first.isValid() ? first : doc.begin();
    // A block at the top may start above the area.
    for (int back = 0; back < 2 && block.previous().isValid(); ++back)
        block = block.previous();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    for (; block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        if (box.top() > area.bottom())
            break;
        // Only skips, because the walk began up to two blocks early and may not have reached the
        // area yet.
        if (box.bottom() < area.top())
            continue;
        const QTextBlockFormat format = block.blockFormat();
        const QString containers = format.stringProperty(props::Containers);
        if (inQuotation(containers))
            paintQuoteRules(painter, box, format);
        const QJsonObject attrs = cachedObject(format.stringProperty(props::BlockAttrs));
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        const QString sides = attrs.value(QLatin1String("paragraphBorder")).toString();
        if (!sides.isEmpty() && sides != QLatin1String("none"))
            paintBorder(painter, box, *lines, format, sides, ink);
        const QTextLine line = lines->lineAt(0);
        // A number belongs to the page or band that shows its line.
        const double lineTop = box.top() + line.y();
        // The first line must lie wholly inside the area, with half a pixel allowed for rounding.
        // A block split between two pages thus gets its number once, while its rules and border,
        // painted above this test, appear on both.
        if (lineTop < area.top() - 0.5 || lineTop + line.height() > area.bottom() + 0.5)
            continue;
        if (const std::optional<dropcap::Letter> letter = dropcap::letterOf(block)) {
            const QTextCharFormat chars = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
            painter.setFont(letter->font);
            // A format without a foreground brush has no colour of its own and takes the ink of
            // the sheet.
            painter.setPen(chars.foreground().style() == Qt::NoBrush ? ink : chars.foreground().color());
            painter.drawText(letter->baseline, letter->text);
        }
        if (format.headingLevel() > 0) {
            const QString number = legalNumberLabel(attrs);
            if (!number.isEmpty()) {
                const QBrush brush = block.charFormat().foreground();
                // The gap is zero because the label already ends in a space. blockFormat measured
                // the same label for the text indent.
                paintBeforeFirstLine(painter, box, line, legalNumberFont(attrs).resolve(doc.defaultFont()), number,
                                     brush.style() == Qt::NoBrush ? ink : brush.color(), 0);
            }
        }
        if (format.stringProperty(props::BlockType) == QLatin1String("figureCaption")) {
            DocumentNumbers &numbers = DocumentNumbers::of(&doc);
            const QString label = numbers.word(captionWordKey(attrs.value(QLatin1String("captionType")).toString()))
                + QStringLiteral(" %1 — ").arg(numbers.captionNumber(block.position()));
            const QFont font = captionLabelFont().resolve(doc.defaultFont());
            paintBeforeFirstLine(painter, box, line, font, label, textLook().quotation, 0);
        }
        const QString item = listItemLabel(block);
        if (!item.isEmpty()) {
            // The number takes the size of the item's text.
            const QTextCharFormat chars = block.begin().atEnd() ? block.charFormat() : block.begin().fragment().charFormat();
            QFont font = chars.font().resolve(doc.defaultFont());
            // Uses the size the layout really shaped the first character with; the format's size
            // remains when there is no glyph, as in an empty item.
            if (const QList<QGlyphRun> runs = lines->glyphRuns(0, 1); !runs.isEmpty())
                font.setPixelSize(qMax(1, qRound(runs.first().rawFont().pixelSize())));
            paintBeforeFirstLine(painter, box, line, font, item, ink, QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
        }
    }
    painter.restore();
}

} // namespace richtext
