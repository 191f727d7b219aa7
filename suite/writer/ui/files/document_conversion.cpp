/*
 * Converts files from the command line without a window. The arguments, the target format and the
 * output folder are settled first; then each file is checked, read into a document tree by the
 * codec for its suffix, rendered in the target format and saved under its base name. Files are
 * handled in order and the first failure ends the run, leaving earlier results in place.
 */
#include "document_conversion.h"

#include "suite/common/conversion_request.h"
#include "suite/writer/model/formats/document_format.h"
#include "suite/writer/ui/print/document_look.h"
#include "suite/writer/ui/print/pdf_export.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace writer {
namespace {

// Only these suffixes, in lower case and with their dot, are passed on to formatForFile().
const QStringList &inputExtensions()
{
    static const QStringList extensions{QStringLiteral(".docx"), QStringLiteral(".md"), QStringLiteral(".markdown"),
                                        QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".txt")};
    return extensions;
}

// The written extension of a format name given on the command line.
QString extensionOf(const QString &format)
{
    const QString f = format.toLower();
    if (f == QLatin1String("pdf"))
        return QStringLiteral(".pdf");
    // CSV has a codec but is no target here; like an unknown name it gives an empty extension,
    // which callers read as unsupported.
    const DocumentFormat *codec = formatById(f);
    return codec && codec != &csvFormat() ? codec->extension() : QString();
}

// PDF is laid out from the page setup and the side texts, while the other formats are written by
// their codec. No value means the output could not be produced.
std::optional<QByteArray> converted(const QString &format, const FileDocument &doc)
{
    if (format.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0) {
        PrintSetup setup;
        setup.page = doc.page;
        setup.title = doc.title;
        setup.header = doc.side.header;
        setup.footer = doc.side.footer;
        setup.footnotes = doc.side.footnotes;
        setup.look = lookFor(doc.page, false);
        return pdfBytes(doc.tree, setup);
    }
    return formatById(format)->write(doc);
}

} // namespace

bool convertsTo(const QString &format) { return !extensionOf(format).isEmpty(); }

int runDocumentConversion(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<conversion::Request> request = conversion::parse(arguments, error);
    if (!request) {
        err << "nimbeo: " << error << '\n' << conversion::usage() << '\n';
        return 2;
    }
    const QString extension = extensionOf(request->format);
    if (extension.isEmpty()) {
        err << "nimbeo: cannot convert to \"" << request->format << "\"; supported formats: docx, pdf, md, html, txt\n";
        return 2;
    }
    const std::optional<QDir> target = conversion::outputFolder(*request, err);
    if (!target)
        return 1;
    for (const QString &path : request->files) {
        const QFileInfo info(path);
        // Only the last suffix counts: report.v2.DOCX is read as .docx, and with a PDF target its
        // complete base name gives report.v2.pdf.
        const QString suffix = QLatin1Char('.') + info.suffix().toLower();
        const DocumentFormat *input = inputExtensions().contains(suffix) ? formatForFile(path) : nullptr;
        if (!input) {
            err << "nimbeo: cannot convert " << path << ": only .docx, .md, .markdown, .html, .htm and .txt files are read\n";
            return 1;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "nimbeo: cannot read " << path << ": " << file.errorString() << '\n';
            return 1;
        }
        // Checked before readAll(), so an oversized file is not loaded into memory.
        if (file.size() > kMaxImportBytes) {
            err << "nimbeo: cannot convert " << path << ": it is larger than " << kMaxImportBytes / (1024 * 1024) << " MB\n";
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // readAll() returns just the bytes it got, so a failed read shows only in error().
        if (file.error() != QFileDevice::NoError) {
            err << "nimbeo: cannot read " << path << ": " << file.errorString() << '\n';
            return 1;
        }
        const ReadResult read = input->read(bytes);
        if (!read.ok()) {
            err << "nimbeo: cannot convert " << path << ": " << read.error << '\n';
            return 1;
        }
        const QString outputPath = target->absoluteFilePath(info.completeBaseName() + extension);
        // Canonical paths see through links and relative names. For an output that does not exist
        // yet the path is empty and cannot match; converting notes.md to md in its own folder does
        // match.
        if (QFileInfo(outputPath).canonicalFilePath() == info.canonicalFilePath()) {
            err << "nimbeo: " << path << " would be overwritten by its own conversion; choose another --outdir\n";
            return 1;
        }
        const std::optional<QByteArray> written = converted(request->format, {*read.tree, info.completeBaseName(), {}, read.side});
        QSaveFile output(outputPath);
        // QSaveFile writes to a temporary file that replaces the target only in commit(). When an
        // earlier step fails, commit() is not reached and an existing file keeps its content.
        if (!written || !output.open(QIODevice::WriteOnly) || output.write(*written) != written->size() || !output.commit()) {
            err << "nimbeo: cannot write " << outputPath << ": " << (written ? output.errorString() : QStringLiteral("the document could not be laid out")) << '\n';
            return 1;
        }
        out << path << " -> " << outputPath << '\n';
        // Flushed per file, so a caller reading the output can follow the progress.
        out.flush();
    }
    return 0;
}

} // namespace writer
