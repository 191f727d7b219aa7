/*
 * Converts .pptx files to PDF from the command line, one after another. The arguments and the
 * output folder are settled first; then each file is checked, read whole, imported as slides,
 * drawn to PDF bytes in memory and only then written. The first failure ends the run, and PDFs
 * finished before it stay.
 */
#include "deck_conversion.h"

#include "deck_pdf.h"
#include "suite/common/conversion_request.h"
#include "suite/deck/model/formats/pptx_import.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace deck {

bool convertsPresentation(const QString &format, const QString &path)
{
    // Only the part after the last dot counts, in either case: talk.v2.PPTX passes.
    return format.compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0 && QFileInfo(path).suffix().compare(QLatin1String("pptx"), Qt::CaseInsensitive) == 0;
}

int runPresentationConversion(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<conversion::Request> request = conversion::parse(arguments, error);
    if (!request) {
        err << "nimbeo: " << error << '\n' << conversion::usage() << '\n';
        return 2;
    }
    const std::optional<QDir> target = conversion::outputFolder(*request, err);
    if (!target)
        return 1;
    for (const QString &path : request->files) {
        const QFileInfo info(path);
        if (!convertsPresentation(request->format, path)) {
            err << "nimbeo: cannot convert " << path << " to " << request->format << ": presentations (.pptx) are converted to pdf\n";
            return 1;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            err << "nimbeo: cannot read " << path << ": " << file.errorString() << '\n';
            return 1;
        }
        // Checked before reading, so that an oversized file is not loaded into memory.
        if (file.size() > PptxLimits::kMaxFileBytes) {
            err << "nimbeo: cannot convert " << path << ": it is larger than " << PptxLimits::kMaxFileBytes / (1024 * 1024) << " MB\n";
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // readAll() can return part of the data after a failure; only error() tells.
        if (file.error() != QFileDevice::NoError) {
            err << "nimbeo: cannot read " << path << ": " << file.errorString() << '\n';
            return 1;
        }
        const PptxImport read = readPptx(bytes);
        if (!read.ok()) {
            err << "nimbeo: cannot convert " << path << ": " << read.error << '\n';
            return 1;
        }
        // Drops just the last suffix: talk.v2.pptx becomes talk.v2.pdf.
        const QString outputPath = target->absoluteFilePath(info.completeBaseName() + QStringLiteral(".pdf"));
        DeckContent content;
        content.slides = read.slides;
        const std::optional<QByteArray> written = deckPdf(content, info.completeBaseName());
        QSaveFile output(outputPath);
        // QSaveFile replaces the target only in commit(). Stopping at an earlier step leaves an
        // existing PDF as it was.
        if (!written || !output.open(QIODevice::WriteOnly) || output.write(*written) != written->size() || !output.commit()) {
            err << "nimbeo: cannot write " << outputPath << ": " << (written ? output.errorString() : QStringLiteral("the slides could not be drawn")) << '\n';
            return 1;
        }
        out << path << " -> " << outputPath << '\n';
        // Makes each line appear as soon as its file is done.
        out.flush();
    }
    return 0;
}

} // namespace deck
