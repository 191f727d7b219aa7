/*
 * Renders a deck into an in-memory PDF through one painter kept open across the pages, and builds
 * the matching file name from the deck's title.
 */
#include "deck_pdf.h"

#include "slide_painter.h"
#include "suite/common/file_names.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace deck {

std::optional<QByteArray> deckPdf(const DeckContent &content, const QString &title)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One point per slide unit.
        writer.setResolution(72);
        writer.setPageSize(QPageSize(QSizeF(960, 540), QPageSize::Point, QString(), QPageSize::ExactMatch));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Nimbeo"));
        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        SlidePaintOptions options;
        options.placeholders = false;
        for (qsizetype i = 0; i < content.slides.size(); ++i) {
            // Beginning the painter already opens the first page, so only later slides ask for
            // one; a deck without slides gives a single blank page.
            if (i > 0 && !writer.newPage())
                return std::nullopt;
            paintSlide(painter, content.slides[i], QRectF(0, 0, 960, 540), options);
        }
        if (!painter.end())
            return std::nullopt;
    }
    // Read after the inner block, where the painter and then the writer are destroyed, so the PDF
    // is complete.
    return buffer.data();
}

QString pdfFileName(const QString &title) { return files::safeName(title, QStringLiteral("presentation")) + QStringLiteral(".pdf"); }

} // namespace deck
