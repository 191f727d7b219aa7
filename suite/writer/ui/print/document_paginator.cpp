/*
 * Lays out a document for paper, divides it into pages and paints them on a painter or paged
 * device. Both constructors run prepare, then paginate: prepare fixes the styles, column width and
 * body height and forces the layout; paginate records for each page the vertical slices of that
 * one tall column. Painting then only moves and clips: paintPage shifts each slice to its place
 * and draws the same document through it, and print calls it page by page at the device's scale.
 * Pages are not cut again after construction, so the total shown in running texts stays fixed.
 */
#include "document_paginator.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/richtext/editor/atom_renderer.h"
#include "suite/common/richtext/editor/document_numbers.h"
#include "suite/common/richtext/editor/block_decorations.h"
#include "suite/common/richtext/editor/document_mapping.h"
#include "suite/common/richtext/editor/drop_caps.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/writer/ui/layout/text_flow.h"

#include <QAbstractTextDocumentLayout>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

namespace writer {

using richtext::AtomRenderer;
using richtext::BlockStyler;
using richtext::TextLook;
using richtext::setTextLook;
using richtext::textLook;

// Takes the text by value because replace edits it in place. Each occurrence of the marker is
// replaced; text without one comes back unchanged.
QString expandPageNumber(QString text, int page, int total)
{
    return text.replace(QLatin1String("{{page}}"), QStringLiteral("Page %1 / %2").arg(page).arg(total));
}

// Footnotes, margins and styles are changed in the clone, so the document being edited keeps its
// own.
DocumentPaginator::DocumentPaginator(const QTextDocument &source, const PrintSetup &setup)
    : m_doc(source.clone()), m_setup(setup)
{
    // The copy shows the citation numbers the page shows.
    prepare(&source);
    paginate();
}

// There is no second document to take citation numbers from, so prepare gets null and skips that
// step.
DocumentPaginator::DocumentPaginator(std::unique_ptr<QTextDocument> own, const PrintSetup &setup)
    : m_doc(std::move(own)), m_setup(setup)
{
    prepare(nullptr);
    paginate();
}

// Must run before paginate, which needs m_bodyHeight and a finished layout.
void DocumentPaginator::prepare(const QTextDocument *numbersFrom)
{
    const PrintSetup &setup = m_setup;
    m_doc->setProperty("printing", true);
    // Every change below is made before the copy has a layout (the atom renderer makes it),
    // so the copy is laid out once, not once per change.
    QTextCursor cursor(m_doc.get());
    if (!setup.footnotes.isEmpty()) {
        // The notes go in first, so the page break and styling passes below cover them too.
        cursor.movePosition(QTextCursor::End);
        richtext::insertBlocks(cursor, footnoteBlocks(setup.footnotes));
    }
    // Page breaks take no room on paper: they only end the page.
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next())
        if (isPageBreakBlock(block)) {
            // Starting from the block's own format keeps its type, by which flowUnits still has to
            // recognise the break.
            QTextBlockFormat format = block.blockFormat();
            format.setTopMargin(0);
            format.setBottomMargin(0);
            format.setLineHeight(0, QTextBlockFormat::FixedHeight);
            cursor.setPosition(block.position());
            cursor.setBlockFormat(format);
        }
    // The look is not tied to a document, so the paper look is set only while the copy is restyled
    // and its drop caps are synced. Without putting the screen look back, later styling elsewhere
    // would use the print colours.
    const TextLook screen = textLook();
    setTextLook(setup.look);
    BlockStyler(m_doc.get()).restyleForLook();
    richtext::dropcap::sync(m_doc.get());
    setTextLook(screen);
    // Paper shows the large letters only: their small copies would be found in a PDF's text.
    richtext::dropcap::dropLetterCharacters(m_doc.get());

    const PageMargins &m = setup.page.margins;
    const int columns = qBound(1, setup.page.columns, 3);
    const double textWidth = setup.page.textWidthPx();
    // The gaps come off before dividing: 640 px in 2 columns gives (640 - 24) / 2 = 308 each. The
    // floor of 40 here and below keeps the sizes positive when margins take up the paper.
    m_columnWidth = qMax(40.0, (textWidth - kColumnGap * (columns - 1)) / columns);
    m_bodyHeight = qMax(40.0, mmToPx(setup.page.paperMm().height() - m.top - m.bottom));
    m_doc->setDocumentMargin(0);
    BlockStyler(m_doc.get()).fitRootFrame();
    m_doc->setTextWidth(m_columnWidth);
    AtomRenderer::install(m_doc.get(), editorWords());
    if (numbersFrom)
        richtext::DocumentNumbers::of(m_doc.get()).setCitationNumbers(richtext::DocumentNumbers::of(numbersFrom).citationNumbers());
    // The engine drops the shaped glyphs of a block once it is laid out and shapes it again
    // to draw it; the copy is drawn once, so it keeps them.
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next())
        block.layout()->setCacheEnabled(true);
    m_doc->documentLayout()->documentSize(); // lays the whole copy out
}

// Defined here, where QTextDocument is a complete type, as the unique_ptr needs to delete it.
DocumentPaginator::~DocumentPaginator() = default;

// Bands fill a page's columns from left to right; a page closes early when a band ends it. The
// last band always does, so no slices are left over and even an empty text has one page. The
// column count must be clamped as in prepare, which sized the columns for it.
void DocumentPaginator::paginate()
{
    const int columns = qBound(1, m_setup.page.columns, 3);
    QList<Slice> page;
    for (const FlowBand &band : cutIntoBands(flowUnits(*m_doc), m_bodyHeight, true)) {
        page.append({band.from, band.to, band.headerFrom, band.headerTo});
        if (band.endsPage || page.size() == columns) {
            m_pages.append(page);
            page.clear();
        }
    }
}

// A header of spaces alone counts as empty. A custom header has the line to itself, since
// headerRight then returns nothing; the footer pair works the same way.
QString DocumentPaginator::headerLeft(int page) const
{
    if (!m_setup.header.trimmed().isEmpty())
        return expandPageNumber(m_setup.header, page, pageCount());
    return m_setup.title.trimmed().isEmpty() ? wt(u"untitled") : m_setup.title;
}

QString DocumentPaginator::headerRight(int) const
{
    if (!m_setup.header.trimmed().isEmpty())
        return {};
    // The locale is fixed, so the month is written in French whatever the system's language.
    return QLocale(QLocale::French, QLocale::France).toString(m_setup.date, QStringLiteral("d MMMM yyyy"));
}

QString DocumentPaginator::footerLeft(int page) const
{
    if (!m_setup.footer.trimmed().isEmpty())
        return expandPageNumber(m_setup.footer, page, pageCount());
    return QStringLiteral("Nimbeo Writer");
}

QString DocumentPaginator::footerRight(int page) const
{
    if (!m_setup.footer.trimmed().isEmpty())
        return {};
    return expandPageNumber(QStringLiteral("{{page}}"), page, pageCount());
}

void DocumentPaginator::paintRunning(QPainter &painter, int page) const
{
    const PageMargins &m = m_setup.page.margins;
    const QSizeF paper(mmToPx(m_setup.page.paperMm().width()), mmToPx(m_setup.page.paperMm().height()));
    const double left = mmToPx(m.left), width = paper.width() - mmToPx(m.left) - mmToPx(m.right);
    // Keeps the document's font family but resets size and style, so the running texts stay small
    // and plain.
    QFont font = m_doc->defaultFont();
    font.setPixelSize(11);
    font.setBold(false);
    font.setItalic(false);
    painter.setFont(font);
    const double lineHeight = QFontMetricsF(font).height();
    // The rule sits 14 px outside the text area, but never so near the edge that its text leaves
    // the paper. With a 76 px margin and 13 px lines it is at max(19, 62) = 62 and the text spans
    // 45 to 58; with no margin the text still starts at 2. The footer mirrors this.
    const double headerRule = qMax(lineHeight + 6, mmToPx(m.top) - 14);
    const double footerRule = paper.height() - qMax(lineHeight + 6, mmToPx(m.bottom) - 14);
    painter.setPen(QPen(QColor(0xcbd5e1), 0.75));
    painter.drawLine(QPointF(left, headerRule), QPointF(left + width, headerRule));
    painter.drawLine(QPointF(left, footerRule), QPointF(left + width, footerRule));
    painter.setPen(QColor(0x64748b));
    const QRectF header(left, headerRule - lineHeight - 4, width, lineHeight);
    const QRectF footer(left, footerRule + 4, width, lineHeight);
    painter.drawText(header, Qt::AlignLeft | Qt::AlignVCenter, headerLeft(page));
    painter.drawText(header, Qt::AlignRight | Qt::AlignVCenter, headerRight(page));
    painter.drawText(footer, Qt::AlignLeft | Qt::AlignVCenter, footerLeft(page));
    painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, footerRight(page));
}

void DocumentPaginator::paintPage(QPainter &painter, int pageIndex) const
{
    // Checked before the painter is saved, so an early return leaves its state stack balanced.
    if (pageIndex < 0 || pageIndex >= pageCount())
        return;
    const PageMargins &m = m_setup.page.margins;
    const QSizeF paper(mmToPx(m_setup.page.paperMm().width()), mmToPx(m_setup.page.paperMm().height()));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Drawn before the slices so that it lies under the text; its own save and restore keep the
    // opacity and rotation away from them.
    if (const std::optional<Watermark> &mark = m_setup.page.watermark; mark && !mark->text.isEmpty()) {
        painter.save();
        QFont font = m_doc->defaultFont();
        font.setPixelSize(64);
        font.setBold(true);
        painter.setFont(font);
        QColor colour = QColor::fromString(mark->color);
        painter.setPen(colour.isValid() ? colour : QColor(0x94a3b8));
        painter.setOpacity(mark->opacity);
        painter.translate(paper.width() / 2, paper.height() / 2);
        painter.rotate(mark->rotation);
        const double w = QFontMetricsF(font).horizontalAdvance(mark->text);
        // The origin is now the paper's centre and the box is centred on it, so the text turns
        // about its middle. The 8 extra pixels keep rounding from making it too narrow.
        painter.drawText(QRectF(-w / 2 - 4, -48, w + 8, 96), Qt::AlignCenter, mark->text);
        painter.restore();
    }
    const QList<Slice> &slices = m_pages.at(pageIndex);
    const auto paintSlice = [&](double x, double y, double from, double to) {
        painter.save();
        // Moves document height from to y on the page: a slice from 900 with y at 76 shifts
        // everything by -824. The clip is set after this, so it is in document coordinates.
        painter.translate(x, y - from);
        const QRectF clip(-2, from, m_columnWidth + 4, to - from);
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        // Lines that only touch the slice belong to the neighbouring page; text clipped
        // away would still be found in a PDF's text.
        context.clip = clip.adjusted(0, 0.5, 0, -0.5);
        context.palette.setColor(QPalette::Text, QColor(0x1e293b));
        m_doc->documentLayout()->draw(&painter, context);
        // Room for the borders around the lines at the band's edges.
        painter.setClipRect(clip.adjusted(0, -richtext::kBorderInset, 0, richtext::kBorderInset));
        richtext::paintBlockDecorations(painter, *m_doc, context.clip, context.palette.color(QPalette::Text));
        painter.restore();
    };
    for (int c = 0; c < slices.size(); ++c) {
        const Slice &slice = slices[c];
        const double x = mmToPx(m.left) + c * (m_columnWidth + kColumnGap);
        // Zero unless the slice starts inside a table with a header row. cutIntoBands left this
        // height free: with a 900 px body and a 30 px header, a slice that fits has at most 870
        // and still ends within the body.
        const double header = slice.headerTo - slice.headerFrom;
        if (header > 0)
            paintSlice(x, mmToPx(m.top), slice.headerFrom, slice.headerTo);
        paintSlice(x, mmToPx(m.top) + qMax(0.0, header), slice.from, slice.to);
    }
    paintRunning(painter, pageIndex + 1);
    painter.restore();
}

bool DocumentPaginator::print(QPagedPaintDevice &device) const
{
    const QSizeF paper = m_setup.page.paperMm();
    // paintPage counts from the paper's corner, so a printer must not start at its printable area.
    if (auto *printer = dynamic_cast<QPrinter *>(&device))
        printer->setFullPage(true);
    // The standard papers by their own sizes (Letter is 8.5 × 11 in, not the 216 × 279 mm
    // the page shows), so readers and printers name them.
    const QPageSize::PageSizeId standard = m_setup.page.size == QLatin1String("A5")       ? QPageSize::A5
                                           : m_setup.page.size == QLatin1String("Letter") ? QPageSize::Letter
                                           : m_setup.page.size == QLatin1String("Legal")  ? QPageSize::Legal
                                                                                          : QPageSize::A4;
    const bool landscape = paper.width() > paper.height();
    // Set before the painter begins, because the first page takes its size then.
    device.setPageLayout(QPageLayout(QPageSize(standard), landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // Pages are painted at 96 units per inch, so a 300 dpi device needs a scale of 3.125. The save
    // and restore around each page keep the scales from multiplying.
    const double scale = device.logicalDpiX() / 96.0;
    for (int p = 0; p < pageCount(); ++p) {
        // Beginning the painter has already opened the first page; asking for another there would
        // leave a blank sheet.
        if (p > 0 && !device.newPage())
            return false;
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, p);
        painter.restore();
    }
    return painter.end();
}

} // namespace writer
