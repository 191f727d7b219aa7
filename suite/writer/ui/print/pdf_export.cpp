#include "pdf_export.h"

#include "document_look.h"
#include "suite/common/richtext/editor/document_mapping.h"

#include <QBuffer>
#include <QPdfWriter>
#include <QTextDocument>

namespace writer {

std::optional<QByteArray> pdfBytes(const QTextDocument &doc, const PrintSetup &setup)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(300);
        pdf.setCreator(QStringLiteral("Nimbeo Writer"));
        pdf.setTitle(setup.title);
        if (!DocumentPaginator(doc, setup).print(pdf))
            return std::nullopt;
    }
    return bytes;
}

std::optional<QByteArray> pdfBytes(const richtext::Node &tree, const PrintSetup &setup)
{
    QTextDocument doc;
    doc.setDefaultFont(bodyFont(setup.page));
    richtext::loadTree(&doc, tree);
    return pdfBytes(doc, setup);
}

} // namespace writer
