/*
 * Runs the paginator into a PDF held in memory. Both entry points build a DocumentPaginator and
 * hand it to written, which returns nothing if printing fails.
 */
#include "pdf_export.h"

#include "document_look.h"
#include "suite/common/richtext/editor/document_mapping.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

namespace writer {

namespace {

std::optional<QByteArray> written(const DocumentPaginator &pages, const PrintSetup &setup)
{
    QByteArray bytes;
    {
        // The inner scope destroys the writer, then the buffer, before bytes is returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Nimbeo Writer"));
        pdf.setTitle(setup.title);
        if (!pages.print(pdf))
            return std::nullopt;
    }
    return bytes;
}

} // namespace

std::optional<QByteArray> pdfBytes(const QTextDocument &doc, const PrintSetup &setup)
{
    return written(DocumentPaginator(doc, setup), setup);
}

std::optional<QByteArray> pdfBytes(const richtext::Node &tree, const PrintSetup &setup)
{
    auto doc = std::make_unique<QTextDocument>();
    // The font is set before the tree is loaded and the paginator measures the text.
    doc->setDefaultFont(bodyFont(setup.page));
    richtext::loadTree(doc.get(), tree);
    return written(DocumentPaginator(std::move(doc), setup), setup);
}

} // namespace writer
