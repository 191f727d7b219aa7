/*
 * Draws a sheet of paper and places a rich text editor on it, with an optional widget under the
 * text. relayout() is the centre: settings, focus mode, line numbers, the document's size and the
 * lower widget's events lead to it, and it fixes the column wrap, the editor's geometry and the
 * card's own size. Painting is split in two layers: paintEvent() draws paper, pattern, watermark,
 * line numbers and border behind the transparent editor, while block decorations and formatting
 * marks are drawn over the text through the editor's overlay painter.
 */
#include "page_card.h"

#include "suite/common/richtext/editor/block_decorations.h"
#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "text_flow.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextList>
#include <cmath>

namespace writer {

using richtext::RichTextEditor;
using richtext::cachedArray;
using richtext::charFormat;
namespace props = richtext::props;
namespace {

constexpr int kPatternStep = 24;

QColor blend(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(a.redF() * (1 - t) + b.redF() * t, a.greenF() * (1 - t) + b.greenF() * t,
                            a.blueF() * (1 - t) + b.blueF() * t);
}

} // namespace

PageCard::PageCard(RichTextEditor *editor, QWidget *parent) : QWidget(parent), m_editor(editor)
{
    setObjectName(QStringLiteral("writerPageCard"));
    m_editor->setParent(this);
    m_editor->setFrameShape(QFrame::NoFrame);
    // The text area is exactly the space between the margins: no frame, no padding.
    m_editor->setStyleSheet(QStringLiteral("QTextEdit { border: none; background: transparent; padding: 0; margin: 0; }"));
    m_editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->viewport()->setAutoFillBackground(false);
    m_editor->setAutoFillBackground(false);
    m_editor->setOverlayPainter([this](QPainter &painter) {
        const QTextDocument &doc = *m_editor->document();
        const QRectF area = painter.hasClipping() ? painter.clipBoundingRect()
                                                  : QRectF(QPointF(), doc.documentLayout()->documentSize());
        richtext::paintBlockDecorations(painter, doc, area, inkColor());
        paintMarks(painter);
    });
    connect(m_editor->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { relayout(); });
    // Line numbers are painted by the card, not the editor, so an edit that leaves the document's
    // height unchanged must still repaint the card.
    connect(m_editor->document(), &QTextDocument::contentsChanged, this, [this] {
        if (m_lineNumbers)
            update();
    });
    relayout();
}

void PageCard::setSettings(const PageSettings &settings)
{
    m_settings = settings;
    relayout();
    update();
}

void PageCard::setDark(bool dark)
{
    m_dark = dark;
    QPalette ink = m_editor->palette();
    ink.setColor(QPalette::Base, Qt::transparent);
    ink.setColor(QPalette::Text, inkColor());
    ink.setColor(QPalette::PlaceholderText, m_dark ? QColor(0x64748b) : QColor(0x9ca3af));
    ink.setColor(QPalette::Highlight, m_dark ? QColor(0x1d4ed8) : QColor(0xbfdbfe));
    ink.setColor(QPalette::HighlightedText, m_dark ? QColor(0xf8fafc) : QColor(0x0f172a));
    m_editor->setPalette(ink);
    update();
}

void PageCard::setFocusMode(bool on)
{
    m_focus = on;
    // The ink colour depends on the focus flag and is stored in the editor's palette, so the
    // palette is rebuilt here with the dark setting unchanged.
    setDark(m_dark);
    relayout();
    update();
}

void PageCard::setLineNumbers(bool on)
{
    m_lineNumbers = on;
    relayout();
    update();
}

void PageCard::setFormattingMarks(bool on)
{
    m_marks = on;
    // The marks are drawn by the editor's overlay and take no room, so the viewport is repainted
    // without a new layout.
    m_editor->viewport()->update();
}

QColor PageCard::paperColor() const
{
    if (m_focus)
        return QColor(0x1e293b);
    // A colour string that does not parse falls back to white. On the dark sheet, #ff0000 at 12
    // percent gives about (57, 36, 52); with no colour chosen the share is 0 and the sheet stays
    // #1e293b.
    const QColor chosen = m_settings.backgroundColor ? QColor::fromString(*m_settings.backgroundColor) : QColor(Qt::white);
    const QColor base = chosen.isValid() ? chosen : QColor(Qt::white);
    // The dark display keeps a hint of the chosen colour on a dark sheet.
    return m_dark ? blend(QColor(0x1e293b), base, m_settings.backgroundColor ? 0.12 : 0.0) : base;
}

QColor PageCard::inkColor() const { return m_dark || m_focus ? QColor(0xe2e8f0) : QColor(0x1e293b); }

QMargins PageCard::padding() const
{
    if (m_focus)
        return {64, 80, 64, 80};
    const PageMargins &m = m_settings.margins;
    // The gutter is added to the left margin and the card keeps its width, so turning line numbers
    // on narrows the text by kLineNumberGutter.
    return {int(std::lround(mmToPx(m.left))) + (m_lineNumbers ? kLineNumberGutter : 0), int(std::lround(mmToPx(m.top))),
            int(std::lround(mmToPx(m.right))), int(std::lround(mmToPx(m.bottom)))};
}

QSize PageCard::sizeHint() const { return size(); }

// Order matters: the width sets the wrap, the wrapped document gives the height, and the height
// sizes the card. Changing the wrap or text width can emit documentSizeChanged, which calls back
// here, so m_relayingOut drops nested calls.
void PageCard::relayout()
{
    if (m_relayingOut)
        return;
    m_relayingOut = true;
    const int width = m_focus ? kFocusWidth : m_settings.cardWidthPx();
    const QMargins pad = padding();
    const int textWidth = qMax(80, width - pad.left() - pad.right());
    const int columns = m_focus ? 1 : qBound(1, m_settings.columns, 3);
    const double columnWidth = qMax(40.0, (textWidth - kColumnGap * (columns - 1)) / columns);
    // The engine lays one column out; the editor shows its bands side by side.
    if (columns > 1) {
        m_editor->setLineWrapMode(QTextEdit::FixedPixelWidth);
        // The width is cut to a whole number here, in the wanted text width and in the slice
        // offsets, so that all three agree.
        m_editor->setLineWrapColumnOrWidth(int(columnWidth));
    } else {
        m_editor->setLineWrapMode(QTextEdit::WidgetWidth);
    }
    QTextDocument *doc = m_editor->document();
    const double wanted = columns > 1 ? int(columnWidth) : textWidth;
    if (!qFuzzyCompare(doc->textWidth(), wanted))
        doc->setTextWidth(wanted);
    double laidOut = doc->documentLayout()->documentSize().height();
    QList<RichTextEditor::Slice> slices;
    if (columns > 1) {
        const QList<FlowBand> bands = balanceColumns(flowUnits(*doc), columns);
        laidOut = 0;
        for (int c = 0; c < bands.size(); ++c) {
            // Each band is a vertical range of the single long column, moved to its place beside
            // the others. The height needed is that of the tallest band: bands of 0 to 500 and 500
            // to 980 need 500, not 980.
            slices.append({bands[c].from, bands[c].to, QPointF(c * (int(columnWidth) + kColumnGap), 0)});
            laidOut = qMax(laidOut, bands[c].to - bands[c].from);
        }
    }
    // Passed for one column too, where the empty list replaces the bands of an earlier column
    // layout.
    m_editor->setSlices(slices);
    const int textHeight = int(std::ceil(laidOut)) + 4;
    // isHidden() looks at the widget's own state, while isVisible() would also be false whenever
    // the card itself is not shown, and the lower widget would then get no room.
    const int belowHeight = m_below && !m_below->isHidden() ? m_below->sizeHint().height() : 0;
    const int minimum = m_focus ? 320 : m_settings.cardHeightPx();
    // The paper's height is a minimum: with 1123 px of paper, 900 of text, 100 below and 96 of
    // padding at top and bottom, the card grows to 1192.
    const int height = qMax(minimum, textHeight + belowHeight + pad.top() + pad.bottom());
    m_editor->setGeometry(pad.left(), pad.top(), textWidth, height - pad.top() - pad.bottom() - belowHeight);
    // It follows the text directly instead of sitting at the foot of the page, so on a short page
    // it lies over the empty lower part of the editor.
    if (belowHeight > 0)
        m_below->setGeometry(pad.left(), pad.top() + textHeight, textWidth, belowHeight);
    if (size() != QSize(width, height)) {
        setFixedSize(width, height);
        updateGeometry();
    }
    m_relayingOut = false;
}

void PageCard::setBelowText(QWidget *widget)
{
    m_below = widget;
    widget->setParent(this);
    widget->installEventFilter(this);
    relayout();
}

bool PageCard::eventFilter(QObject *watched, QEvent *event)
{
    // ShowToParent and HideToParent arrive even while the card itself is not visible, and
    // LayoutRequest when the widget's content changes its size.
    if (watched == m_below && (event->type() == QEvent::LayoutRequest || event->type() == QEvent::ShowToParent
                               || event->type() == QEvent::HideToParent))
        relayout();
    return QWidget::eventFilter(watched, event);
}

void PageCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    update();
}

void PageCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const double radius = m_focus ? 16 : 2;
    QPainterPath shape;
    shape.addRoundedRect(card, radius, radius);
    painter.fillPath(shape, paperColor());
    painter.setClipPath(shape);

    if (!m_focus) {
        const QString grid = m_settings.grid();
        painter.setPen(QPen(m_dark ? QColor(0x3f3f46) : QColor(0xd1d5db), 1));
        if (grid == QLatin1String("lines") || grid == QLatin1String("grid"))
            for (int y = kPatternStep; y < height(); y += kPatternStep)
                painter.drawLine(QPointF(0, y + 0.5), QPointF(width(), y + 0.5));
        if (grid == QLatin1String("grid"))
            for (int x = kPatternStep; x < width(); x += kPatternStep)
                painter.drawLine(QPointF(x + 0.5, 0), QPointF(x + 0.5, height()));
        if (grid == QLatin1String("dots")) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(m_dark ? QColor(0x3f3f46) : QColor(0xd1d5db));
            for (int y = kPatternStep; y < height(); y += kPatternStep)
                for (int x = kPatternStep; x < width(); x += kPatternStep)
                    painter.drawRect(QRectF(x, y, 1, 1));
        }
        if (m_settings.watermark && !m_settings.watermark->text.isEmpty()) {
            const Watermark &mark = *m_settings.watermark;
            // The opacity, translation and rotation must not reach the line numbers drawn next.
            painter.save();
            QFont font = m_editor->document()->defaultFont();
            font.setPixelSize(64);
            font.setBold(true);
            painter.setFont(font);
            const QColor colour = QColor::fromString(mark.color);
            painter.setPen(colour.isValid() ? colour : QColor(0x94a3b8));
            painter.setOpacity(mark.opacity);
            painter.translate(width() / 2.0, height() / 2.0);
            painter.rotate(mark.rotation);
            const double w = QFontMetricsF(font).horizontalAdvance(mark.text);
            painter.drawText(QRectF(-w / 2 - 4, -48, w + 8, 96), Qt::AlignCenter, mark.text);
            painter.restore();
        }
        if (m_lineNumbers) {
            QFont font(QStringLiteral("DejaVu Sans Mono"));
            font.setPixelSize(11);
            painter.setFont(font);
            painter.setPen(QColor(0x94a3b8));
            const QMargins pad = padding();
            QAbstractTextDocumentLayout *layout = m_editor->document()->documentLayout();
            int number = 0;
            QTextFrame *root = m_editor->document()->rootFrame();
            QString lastContainer;
            // Walks only the top level of the document, so a table or other frame gets one number
            // whatever it holds. A heading, a list of three items in one container and a table are
            // numbered 1, 2 and 3.
            for (auto it = root->begin(); !it.atEnd(); ++it) {
                QRectF box;
                if (QTextFrame *frame = it.currentFrame()) {
                    box = layout->frameBoundingRect(frame);
                } else {
                    const QTextBlock block = it.currentBlock();
                    const QString type = block.blockFormat().stringProperty(props::BlockType);
                    if (type == props::gapType())
                        continue;
                    // Blocks inside one top-level list or quotation count once.
                    const QJsonArray containers = cachedArray(block.blockFormat().stringProperty(props::Containers));
                    const QString top = containers.isEmpty() ? QString() : containers.first()[QLatin1String("k")].toString();
                    if (!top.isEmpty() && top == lastContainer)
                        continue;
                    lastContainer = top;
                    box = layout->blockBoundingRect(block);
                    if (const QTextLayout *lines = block.layout(); lines && lines->lineCount() > 0)
                        box.setHeight(lines->lineAt(0).y() + lines->lineAt(0).height());
                }
                ++number;
                // Numbers of the later columns sit in the gap before their column.
                const QPointF at = m_editor->toViewport(box.topLeft());
                // Text that starts at x 0 has its number end 24 px to its left: with a left
                // padding of 152 the right edge is at 128. Anything starting further right has its
                // number end 4 px before it.
                const double right = pad.left() + at.x() - (at.x() > 0 ? 4 : kLineNumberGutter - 32);
                const QRectF label(right - 40, pad.top() + at.y() + 2, 40, qMax(16.0, box.height()));
                painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(number));
            }
        }
    }
    painter.setClipping(false);
    // A border that parses as none leaves the sheet without any outline; the thin default line is
    // only for settings with no border at all.
    if (!m_focus && m_settings.pageBorder) {
        const BorderStyle border = parseBorder(*m_settings.pageBorder);
        if (!border.isNone()) {
            QColor colour = QColor::fromString(border.color);
            QPen pen(colour.isValid() ? colour : QColor(0x94a3b8), border.style == QLatin1String("double") ? 1 : border.width);
            pen.setStyle(border.style == QLatin1String("dashed")   ? Qt::DashLine
                         : border.style == QLatin1String("dotted") ? Qt::DotLine
                                                                   : Qt::SolidLine);
            painter.setPen(pen);
            painter.setBrush(Qt::NoBrush);
            // Half the width keeps the whole stroke on the card: a width of 4 is drawn at 2 and
            // covers 0 to 4. A double border uses two 1 px lines, for a width of 3 at 1.5 and 3.
            const double inset = border.width / 2;
            painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
            if (border.style == QLatin1String("double"))
                painter.drawRect(QRectF(rect()).adjusted(border.width, border.width, -border.width, -border.width));
        }
    } else if (!m_focus) {
        painter.setPen(QPen(m_dark ? QColor(0x334155) : QColor(0xe2e8f0), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(card);
    }
}

// The block must belong to a list, as its list is used directly; paintMarks() tests that before
// calling.
void PageCard::paintListMarker(QPainter &painter, const QTextBlock &block) const
{
    // The engine drew the bullet or number in the ink colour; the same glyph goes over it
    // in the marks' colour, on the engine's own geometry.
    const QTextBlockFormat format = block.blockFormat();
    if (format.marker() != QTextBlockFormat::MarkerType::NoMarker)
        return; // check boxes are controls, not marks
    const QTextLayout *lines = block.layout();
    if (!lines || lines->lineCount() == 0)
        return;
    const QFont font = block.charFormat().font().resolve(m_editor->document()->defaultFont());
    const QFontMetrics metrics(font);
    QTextList *list = block.textList();
    const QTextListFormat::Style style = list->format().style();
    // Where the first line's text starts, in the document's coordinates.
    const QPointF pos = m_editor->document()->documentLayout()->blockBoundingRect(block).topLeft()
                        + lines->lineAt(0).naturalTextRect().topLeft();
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle || style == QTextListFormat::ListSquare;
    const QString drawn = richtext::listItemLabel(block);
    // A label from listItemLabel() wins; only when it is empty is Qt's own item text used.
    const QString number = bullet ? QString() : drawn.isEmpty() ? list->itemText(block) : drawn;
    const QSizeF size = bullet ? QSizeF(metrics.lineSpacing() / 3, metrics.lineSpacing() / 3)
                               : QSizeF(metrics.horizontalAdvance(number), metrics.height());
    QRectF r(pos.toPoint(), size);
    // Moves from the text's start back by one space and the marker's width, then centres it on the
    // font height: a 5 px bullet with a 16 px font height drops by 5.5.
    r.translate(-metrics.horizontalAdvance(QLatin1Char(' ')) - size.width(), metrics.height() / 2 - size.height() / 2);
    const QColor blue(0x93c5fd);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The engine's glyph is first covered with paper, a little beyond its box so that its smoothed
    // edges do not show round the new one.
    painter.fillRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), paperColor());
    if (!bullet) {
        painter.setFont(font);
        painter.setPen(blue);
        painter.drawText(r, Qt::AlignLeft | Qt::TextDontClip, number);
    } else if (style == QTextListFormat::ListSquare) {
        painter.fillRect(r, blue);
    } else if (style == QTextListFormat::ListCircle) {
        painter.setPen(QPen(blue, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(r.translated(0.5, 0.5));
    } else {
        painter.setPen(Qt::NoPen);
        painter.setBrush(blue);
        painter.drawEllipse(r);
    }
    painter.restore();
}

void PageCard::paintMarks(QPainter &painter) const
{
    if (!m_marks)
        return;
    QTextDocument *doc = m_editor->document();
    QAbstractTextDocumentLayout *layout = doc->documentLayout();
    painter.setPen(QColor(0x93c5fd));
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (block.textList())
            paintListMarker(painter, block);
        const QString type = format.stringProperty(props::BlockType);
        // A block without a type counts as a paragraph; headings below level 3 and other types get
        // no mark, though a list marker has been recoloured by then.
        const bool paragraph = type.isEmpty() || type == QLatin1String("paragraph");
        const bool heading = type == QLatin1String("heading") && format.headingLevel() <= 3;
        if (!paragraph && !heading)
            continue;
        const QTextLayout *lines = block.layout();
        if (!lines || lines->lineCount() == 0)
            continue;
        const QTextLine last = lines->lineAt(lines->lineCount() - 1);
        QFont font = block.charFormat().font();
        // A block's length includes its separator, so 1 means empty and the block's own format is
        // used. Otherwise the mark takes the font of the last character.
        if (block.length() > 1) {
            QTextCursor end(block);
            end.movePosition(QTextCursor::EndOfBlock);
            font = end.charFormat().font();
        }
        painter.setFont(font.resolve(doc->defaultFont()));
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        // drawText() at a point takes the baseline, hence the ascent. A last line of 120 px
        // starting at 10 puts the mark at 132.
        painter.drawText(QPointF(origin.x() + last.x() + last.naturalTextWidth() + 2, origin.y() + last.y() + last.ascent()),
                         QStringLiteral("¶"));
    }
}

} // namespace writer
