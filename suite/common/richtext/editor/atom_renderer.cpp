/*
 * Measures and paints the embedded objects of a rich text document: notes, citations, rules, page
 * breaks, pictures, equations, contents lists, shapes and charts. install registers the renderer
 * with the document's layout, which then asks intrinsicSize for the room an object needs and calls
 * drawObject with the resulting rectangle. Both read the type and the JSON attributes from the
 * text format, so a change to the size of a type usually needs a matching change in its painting.
 * Decoded pictures and laid-out formulas are kept in m_images and m_formulas, which measuring and
 * painting share.
 */
#include "atom_renderer.h"

#include "block_style.h"
#include "document_numbers.h"
#include "text_properties.h"
#include "suite/common/math/formula.h"

#include <QAbstractTextDocumentLayout>
#include <QJsonDocument>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>

namespace richtext {
namespace {

// Width an object may fill: the text width when one is set, otherwise the page width, less both
// margins and 8 more. A text width of 600 with a margin of 4 leaves 600 - 8 - 8 = 584. The floor
// of 60 keeps sizes positive in a very narrow document.
double availableWidth(QTextDocument *doc)
{
    const double width = doc->textWidth() > 0 ? doc->textWidth() : doc->pageSize().width();
    return qMax(60.0, width - 2 * doc->documentMargin() - 8);
}

} // namespace

AtomRenderer *AtomRenderer::install(QTextDocument *doc, TextSource texts)
{
    auto *renderer = new AtomRenderer(doc->documentLayout());
    // The numbering gets its copy first, because the next line moves texts away.
    DocumentNumbers::of(doc).setTextSource(texts);
    renderer->setTextSource(std::move(texts));
    // The handler is registered with the current layout, so a document that is given another
    // layout needs it installed again.
    doc->documentLayout()->registerHandler(props::AtomObject, renderer);
    return renderer;
}

QString AtomRenderer::label(const QString &type) const
{
    if (type == QLatin1String("pageBreak"))
        return word(u"pageBreak");
    if (type == QLatin1String("chart"))
        return word(u"chart");
    if (type == QLatin1String("drawingCanvas"))
        return word(u"drawingArea");
    return {};
}

// Decodes a data URL once and keeps the result under the whole URL. A failed decode is stored too,
// as a null image, so it is not retried on each repaint. The reference points into m_images, and
// both callers finish with it before asking for another picture.
const QImage &AtomRenderer::image(const QString &dataUrl)
{
    auto it = m_images.find(dataUrl);
    if (it != m_images.end())
        return *it;
    QImage decoded;
    const qsizetype comma = dataUrl.indexOf(QLatin1Char(','));
    // The comma separates the header from the data. A header ending in ";base64" selects that
    // decoding; otherwise the data is read as percent-encoded. Text that is not an image data URL
    // leaves the picture null, and the painting falls back to a placeholder.
    if (dataUrl.startsWith(QLatin1String("data:image/")) && comma > 0) {
        const QByteArray payload = dataUrl.mid(comma + 1).toLatin1();
        decoded.loadFromData(dataUrl.left(comma).endsWith(QLatin1String(";base64")) ? QByteArray::fromBase64(payload)
                                                                                    : QByteArray::fromPercentEncoding(payload));
    }
    return *m_images.insert(dataUrl, decoded);
}

// Text of a note or citation mark, shared by measuring and painting so that both use the same
// digits. A footnote takes its number from its position in the document and falls back on the
// stored "number" when that gives nothing above zero. A citation is bracketed, as in "[3]".
QString AtomRenderer::shownNumber(QTextDocument *doc, int position, const QString &type, const QJsonObject &attrs)
{
    DocumentNumbers &numbers = DocumentNumbers::of(doc);
    if (type == QLatin1String("footnoteRef")) {
        const int n = numbers.footnoteNumber(position);
        return QString::number(n > 0 ? n : attrs.value(QLatin1String("number")).toInt());
    }
    return QStringLiteral("[%1]").arg(numbers.citationNumber(attrs.value(QLatin1String("sourceId")).toString(),
                                                             attrs.value(QLatin1String("index")).toInt()));
}

QSizeF AtomRenderer::intrinsicSize(QTextDocument *doc, int position, const QTextFormat &format)
{
    const QString type = format.stringProperty(props::AtomType);
    const QJsonObject attrs = cachedObject(format.stringProperty(props::AtomAttrs));
    const double width = availableWidth(doc);
    const QFontMetricsF metrics(format.toCharFormat().font());
    if (type == QLatin1String("footnoteRef") || type == QLatin1String("citation")) {
        // The mark is measured at full size and scaled by the same 0.75 that drawObject applies to
        // its font: an advance of 16 gives 16 * 0.75 + 2 = 14.
        const double scale = type == QLatin1String("footnoteRef") ? 0.75 : 1.0;
        return {metrics.horizontalAdvance(shownNumber(doc, position, type, attrs)) * scale + 2, metrics.height()};
    }
    if (type == QLatin1String("horizontalRule"))
        return {width, 17};
    // In print the break takes no height, and drawObject skips it under the same condition.
    if (type == QLatin1String("pageBreak"))
        return doc->property("printing").toBool() ? QSizeF(1, 0) : QSizeF(width, 44);
    if (type == QLatin1String("image") || type == QLatin1String("drawingCanvas")) {
        const QString src = attrs.value(QLatin1String(type == QLatin1String("image") ? "src" : "dataUrl")).toString();
        const QImage &picture = image(src);
        // Without a decoded picture an image reserves 240 by 120, and a canvas its stored size or
        // 600 by 300, which the placeholder then fills.
        QSizeF size = picture.isNull() ? QSizeF(type == QLatin1String("image") ? 240 : attrs.value(QLatin1String("width")).toDouble(600),
                                                type == QLatin1String("image") ? 120 : attrs.value(QLatin1String("height")).toDouble(300))
                                       : QSizeF(picture.size());
        // Shrinks to the available width in proportion, and does not enlarge: 1200 by 600 in a
        // width of 584 becomes 584 by 292.
        if (size.width() > width)
            size = QSizeF(width, size.height() * width / size.width());
        return size;
    }
    if (type == QLatin1String("equation")) {
        // An equation takes the full width even when it is not a block, with 24 or 10 of extra
        // height around the formula. Blank LaTeX gives no formula and reserves one line plus 16
        // for the hint text.
        const math::Formula *shown = formula(attrs, metrics);
        return {width, shown ? shown->size().height() + (attrs.value(QLatin1String("block")).toBool(true) ? 24 : 10)
                             : metrics.height() + 16};
    }
    // At least one row is reserved, for the line shown when there are no headings. The heading
    // depth of 6 must match the one in paintContents, or rows and height disagree.
    if (type == QLatin1String("tocNode"))
        return {width, kContentsTitleHeight + qMax<qsizetype>(1, documentHeadings(doc, 6).size()) * kContentsRowHeight + 14};
    if (type == QLatin1String("shape") || type == QLatin1String("chart")) {
        const bool shape = type == QLatin1String("shape");
        // A shape's width is capped at the available width while its height stays as stored, so a
        // wide shape is squeezed rather than scaled.
        const double w = shape ? attrs.value(QLatin1String("width")).toDouble(200) : width;
        const double h = shape ? attrs.value(QLatin1String("height")).toDouble(120) : 220;
        return {qMin(w, width), h};
    }
    return {metrics.height(), metrics.height()};
}

// Paints one object into the rectangle the layout gives it. Once the painter is saved, each branch
// must run down to the restore at the end; the helpers return early only from themselves.
void AtomRenderer::drawObject(QPainter *painter, const QRectF &rect, QTextDocument *doc, int position, const QTextFormat &format)
{
    const QString type = format.stringProperty(props::AtomType);
    if (type == QLatin1String("pageBreak") && doc->property("printing").toBool())
        return;
    const QJsonObject attrs = cachedObject(format.stringProperty(props::AtomAttrs));
    // Read before any branch sets its own pen, since the equation and contents painters need the
    // original ink.
    const QColor textInk = painter->pen().color(); // the sheet's ink, light or dark
    const QColor faint(0x94a3b8), fill(0xf8fafc);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QFont font = format.toCharFormat().font();
    if (type == QLatin1String("footnoteRef") || type == QLatin1String("citation")) {
        const bool note = type == QLatin1String("footnoteRef");
        if (note) {
            // pointSizeF() is -1 for a font sized in pixels, so such a font falls back to 9
            // points.
            font.setPointSizeF(font.pointSizeF() > 0 ? font.pointSizeF() * 0.75 : 9);
            font.setBold(true);
        }
        painter->setFont(font);
        painter->setPen(QColor(0x2563eb));
        const QString text = shownNumber(doc, position, type, attrs);
        painter->drawText(rect, note ? (Qt::AlignLeft | Qt::AlignTop) : (Qt::AlignLeft | Qt::AlignVCenter), text);
    } else if (type == QLatin1String("horizontalRule")) {
        painter->setPen(QPen(QColor(0xd1d5db), 1.5));
        painter->drawLine(QPointF(rect.left(), rect.center().y()), QPointF(rect.right(), rect.center().y()));
    } else if (type == QLatin1String("pageBreak")) {
        font.setPixelSize(12);
        font.setBold(false);
        font.setItalic(false);
        painter->setFont(font);
        const QString text = word(u"pageBreakRow");
        const double w = QFontMetricsF(font).horizontalAdvance(text);
        painter->setPen(QColor(0x94a3b8));
        painter->drawText(QRectF(rect.left(), rect.top(), w + 4, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, text);
        painter->setPen(QPen(faint, 1, Qt::DashLine));
        // The dashed line starts 12 after the label and fills the rest of the row.
        painter->drawLine(QPointF(rect.left() + w + 12, rect.center().y()), QPointF(rect.right(), rect.center().y()));
    } else if (type == QLatin1String("equation")) {
        paintEquation(*painter, rect, attrs, font, textInk);
    } else if (type == QLatin1String("tocNode")) {
        paintContents(*painter, rect, doc, font, textInk);
    } else if (type == QLatin1String("shape")) {
        // The pen straddles the outline, so the inset of 2 keeps strokes up to 4 wide inside the
        // rectangle.
        const QRectF box = rect.adjusted(2, 2, -2, -2);
        painter->setPen(QPen(QColor::fromString(attrs.value(QLatin1String("stroke")).toString()),
                             attrs.value(QLatin1String("strokeWidth")).toDouble(2)));
        painter->setBrush(QColor::fromString(attrs.value(QLatin1String("fill")).toString()));
        const QString shape = attrs.value(QLatin1String("shapeType")).toString();
        if (shape == QLatin1String("ellipse") || shape == QLatin1String("circle"))
            painter->drawEllipse(box);
        else if (shape == QLatin1String("rounded") || shape == QLatin1String("roundedRect"))
            painter->drawRoundedRect(box, 14, 14);
        else
            painter->drawRect(box);
    } else {
        const QString src = type == QLatin1String("image") ? attrs.value(QLatin1String("src")).toString()
                                                            : attrs.value(QLatin1String("dataUrl")).toString();
        const QImage &picture = image(src);
        // Pictures that decoded are stretched to the rectangle, whose proportions come from
        // intrinsicSize. Everything else that reaches this branch, charts included, gets a rounded
        // box with a centred label.
        if ((type == QLatin1String("image") || type == QLatin1String("drawingCanvas")) && !picture.isNull()) {
            painter->drawImage(rect, picture);
        } else {
            painter->setPen(QPen(QColor(0xcbd5e1), 1, type == QLatin1String("image") ? Qt::DashLine : Qt::SolidLine));
            painter->setBrush(fill);
            painter->drawRoundedRect(rect.adjusted(1, 1, -1, -1), 8, 8);
            font.setPixelSize(13);
            painter->setFont(font);
            painter->setPen(QColor(0x64748b));
            // An image shows its alternative text when it has one, otherwise the general word for
            // an image.
            QString text = label(type);
            if (type == QLatin1String("image"))
                text = attrs.value(QLatin1String("alt")).toString().isEmpty() ? word(u"image") : attrs.value(QLatin1String("alt")).toString();
            painter->drawText(rect, Qt::AlignCenter, text);
        }
    }
    painter->restore();
}

// Strip 36 wide at the right end of the title row, where paintContents centres the refresh mark.
// For a block whose right edge is at 600 it spans 564 to 600.
QRectF AtomRenderer::contentsRefreshArea(const QRectF &block)
{
    return {block.right() - 36, block.top(), 36, kContentsTitleHeight};
}

// Draws the contents box: title, refresh mark, then one row per heading with its text, leader and
// estimated page. The headings are read afresh at each paint, so the rows follow the document's
// current text.
void AtomRenderer::paintContents(QPainter &painter, const QRectF &rect, QTextDocument *doc, QFont font, const QColor &ink)
{
    const QRectF box = rect.adjusted(1, 1, -1, -4);
    // A light ink implies a dark sheet, and the border, background and muted colours follow from
    // that.
    const bool darkSheet = ink.lightness() > 128;
    painter.setPen(QPen(darkSheet ? QColor(0x334155) : QColor(0xe2e8f0), 1));
    painter.setBrush(darkSheet ? QColor(255, 255, 255, 10) : QColor(0xf8fafc));
    painter.drawRoundedRect(box, 8, 8);
    const QColor muted = darkSheet ? QColor(0x94a3b8) : QColor(0x64748b);
    font.setPixelSize(14);
    font.setItalic(false);
    font.setWeight(QFont::DemiBold);
    painter.setFont(font);
    painter.setPen(ink);
    const double left = box.left() + 16, right = box.right() - 16;
    painter.drawText(QRectF(left, box.top(), right - left, kContentsTitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     word(u"tableOfContents"));
    // The refresh button in the title's corner.
    painter.setPen(muted);
    painter.drawText(contentsRefreshArea(box), Qt::AlignCenter, QStringLiteral("↻"));
    const QList<DocumentHeading> headings = documentHeadings(doc, 6);
    font.setPixelSize(13);
    if (headings.isEmpty()) {
        font.setWeight(QFont::Normal);
        font.setItalic(true);
        painter.setFont(font);
        // Still drawn in the muted pen set for the refresh mark.
        painter.drawText(QRectF(left, box.top() + kContentsTitleHeight, right - left, kContentsRowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, word(u"noHeadingsInDocument"));
        return;
    }
    double y = box.top() + kContentsTitleHeight;
    for (const DocumentHeading &heading : headings) {
        font.setWeight(heading.level == 1 ? QFont::DemiBold : heading.level == 2 ? QFont::Medium : QFont::Normal);
        painter.setFont(font);
        const QFontMetricsF metrics(font);
        // Each level below the first moves the row 16 to the right and narrows it by as much, so
        // the page numbers share one right edge. Level 3 starts at left + 32.
        const QRectF row(left + (heading.level - 1) * 16, y, right - left - (heading.level - 1) * 16, kContentsRowHeight);
        const QString page = QString::number(estimatedPage(heading.top));
        const double pageWidth = metrics.horizontalAdvance(page) + 8;
        const QString leader = contentsLeader(heading.text);
        const double leaderWidth = metrics.horizontalAdvance(leader);
        // The page number and leader are measured first and the heading gets what remains, elided
        // if needed. A row of 400 with 20 for the page and 60 for the leader leaves 400 - 20 - 60
        // - 6 = 314; the minimum is 20.
        const QString text = metrics.elidedText(heading.text, Qt::ElideRight, qMax(20.0, row.width() - pageWidth - leaderWidth - 6));
        const double textWidth = metrics.horizontalAdvance(text);
        painter.setPen(ink);
        painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, text);
        painter.setPen(muted);
        painter.drawText(QRectF(row.left() + textWidth + 6, row.top(), leaderWidth + 2, row.height()), Qt::AlignLeft | Qt::AlignVCenter, leader);
        painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, page);
        y += kContentsRowHeight;
    }
}

// Returns the laid-out formula for these attributes, or nullptr when the LaTeX is blank. The cache
// owns the result, and a later call may clear it, so the pointer should not be kept.
const math::Formula *AtomRenderer::formula(const QJsonObject &attrs, const QFontMetricsF &metrics)
{
    const QString latex = attrs.value(QLatin1String("latex")).toString();
    if (latex.trimmed().isEmpty())
        return nullptr;
    const bool display = attrs.value(QLatin1String("block")).toBool(true);
    // Derives the formula size from the line height, with block formulas 15 percent larger: a
    // height of 24 gives 20 inline and 23 as a block.
    const double size = metrics.height() / 1.2 * (display ? 1.15 : 1.0);
    // Mode and size change the layout, so they belong to the key. The ink does not, as it is
    // passed in when painting.
    const QString key = latex + QChar(display ? u'D' : u'T') + QString::number(size);
    if (auto it = m_formulas.constFind(key); it != m_formulas.constEnd())
        return it->get();
    if (m_formulas.size() > 256) // a long session of edits keeps only what it still draws
        m_formulas.clear();
    return m_formulas.insert(key, std::make_shared<math::Formula>(latex, size, display))->get();
}

void AtomRenderer::paintEquation(QPainter &painter, const QRectF &rect, const QJsonObject &attrs, QFont font, const QColor &ink)
{
    const bool display = attrs.value(QLatin1String("block")).toBool(true);
    // drawObject passes the format's font unchanged, so these metrics lead to the same key as in
    // intrinsicSize and the formula measured there can be reused.
    const math::Formula *shown = formula(attrs, QFontMetricsF(font));
    if (!shown) {
        font.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("serif")});
        font.setItalic(true);
        painter.setFont(font);
        painter.setPen(QColor(0x94a3b8));
        painter.drawText(rect, (display ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, word(u"emptyEquation"));
        return;
    }
    const QSizeF size = shown->size();
    // A block formula is centred and an inline one starts 2 from the left. In a rectangle 584
    // wide, a formula of 200 starts 192 in.
    const double x = display ? rect.left() + (rect.width() - size.width()) / 2 : rect.left() + 2;
    // A formula wider than the rectangle would get a start left of it; qMax holds it at the left
    // edge, so the excess runs out on the right.
    shown->paint(painter, QPointF(qMax(rect.left(), x), rect.top() + (rect.height() - size.height()) / 2), ink);
}

} // namespace richtext
