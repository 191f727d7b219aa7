/*
 * Plugs the DOCX reader and writer of the docx namespace into the common format interface by plain
 * forwarding.
 */
#include "document_format.h"
#include "docx_parts.h"

namespace writer {
namespace {

class DocxFormat final : public DocumentFormat
{
public:
    QString id() const override { return QStringLiteral("docx"); }
    QString extension() const override { return QStringLiteral(".docx"); }
    ReadResult read(const QByteArray &bytes) const override { return docx::read(bytes); }
    std::optional<QByteArray> write(const FileDocument &doc) const override { return docx::write(doc); }
};

} // namespace

const DocumentFormat &docxFormat()
{
    // Built on the first call and shared afterwards; it holds no state.
    static const DocxFormat format;
    return format;
}

} // namespace writer
