#include "file_conversion.h"

#include "evaluation.h"
#include "formats/workbook_files.h"
#include "formats/xlsx_export.h"
#include "sheet_csv.h"
#include "workbook_ops.h"

#include "suite/common/conversion_request.h"
#include "suite/common/table/table_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace sheets {
namespace {

// Why bytes cannot be read as CSV text, or an empty text when they can (text then holds them).
QString notCsvText(const QByteArray &bytes, QString &text)
{
    const struct
    {
        QByteArrayView magic;
        const char *what;
    } known[] = {
        {"PK\x03\x04", "a ZIP archive (an XLSX workbook is one)"},
        {"PK\x05\x06", "a ZIP archive"},
        {"\x89PNG\r\n\x1a\n", "a PNG picture"},
        {"\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", "an XLS workbook"},
        {"%PDF-", "a PDF document"},
        {"\xff\xd8\xff", "a JPEG picture"},
        {"GIF8", "a GIF picture"},
    };
    for (const auto &[magic, what] : known)
        if (bytes.startsWith(magic))
            return QStringLiteral("it is %1, not CSV text").arg(QLatin1String(what));
    // Text holds no control characters besides tabs and line breaks.
    for (const char c : bytes)
        if (uchar(c) < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            return QStringLiteral("it is a binary file, not CSV text");
    QStringDecoder decoder(QStringDecoder::Utf8);
    text = decoder(bytes);
    if (decoder.hasError())
        return QStringLiteral("it is not UTF-8 text; save it as CSV in UTF-8");
    return {};
}

QString refusal(ImportError error, const QString &kind)
{
    if (error == ImportError::TooLarge)
        return QStringLiteral("it is larger than a workbook may be");
    return QStringLiteral("it is not a readable %1 workbook").arg(kind);
}

// The workbook a file holds, or why it cannot be read.
std::optional<Workbook> readInput(const QString &path, QByteArray bytes, WorkbookPart part, QString &why)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls")) {
        const WorkbookRead read = suffix == QLatin1String("xls") ? readXlsWorkbook(path) : readXlsxWorkbook(bytes, {}, part);
        if (!read.ok()) {
            why = refusal(read.error, suffix.toUpper());
            return std::nullopt;
        }
        return read.workbook;
    }
    QString text;
    why = notCsvText(bytes, text);
    if (!why.isEmpty())
        return std::nullopt;
    bytes = QByteArray(); // the text holds them now
    const CsvRead read = cellsFromCsv(text);
    if (read.tooLarge) {
        why = QStringLiteral("it has more rows or columns than a sheet can hold");
        return std::nullopt;
    }
    return ops::setCells(Workbook::createDefault(), 0, read.cells);
}

// The workbook in a file; the file's bytes are let go before it is evaluated. why stays
// empty when the file could not be read at all (err says so).
std::optional<Workbook> readFile(const QString &path, WorkbookPart part, QString &why, QTextStream &err)
{
    QFile input(path);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "nimbeo: cannot read " << path << ": " << input.errorString() << '\n';
        return std::nullopt;
    }
    QByteArray bytes = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        err << "nimbeo: cannot read " << path << ": " << input.errorString() << '\n';
        return std::nullopt;
    }
    return readInput(path, std::move(bytes), part, why);
}

} // namespace

bool isConversionRequest(const QStringList &arguments) { return conversion::isRequest(arguments); }

int runConversion(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QString error;
    const std::optional<conversion::Request> request = conversion::parse(arguments, error);
    const QString format = request ? request->format.toLower() : QString();
    if (request && format != QLatin1String("csv") && format != QLatin1String("xlsx")) {
        err << "nimbeo: cannot convert to \"" << format << "\"; supported formats: csv, xlsx\n";
        return 2;
    }
    if (!request) {
        err << "nimbeo: " << error << '\n' << conversion::usage() << '\n';
        return 2;
    }
    const std::optional<QDir> folder = conversion::outputFolder(*request, err);
    if (!folder)
        return 1;
    const QDir &target = *folder;
    const QStringList &files = request->files;

    // Each file is read, evaluated and written on its own: nothing of one stays for the next.
    for (const QString &path : files) {
        QString why;
        // CSV gets the first sheet alone.
        const WorkbookPart part = format == QLatin1String("csv") ? WorkbookPart::FirstSheet : WorkbookPart::All;
        const std::optional<Workbook> workbook = readFile(path, part, why, err);
        if (!workbook) {
            if (!why.isEmpty())
                err << "nimbeo: cannot convert " << path << ": " << why << '\n';
            return 1;
        }

        const QString outputPath = target.absoluteFilePath(QFileInfo(path).completeBaseName() + u'.' + format);
        if (QFileInfo(outputPath).canonicalFilePath() == QFileInfo(path).canonicalFilePath()) {
            // Writing values over the formulas they came from would lose them.
            err << "nimbeo: " << path << " would be overwritten by its own conversion; choose another --outdir\n";
            return 1;
        }
        QString error;
        bool written = false;
        if (format == QLatin1String("xlsx")) {
            written = xlsx::writeWorkbook(*workbook, outputPath, &error);
        } else {
            // A workbook of several sheets gives its first.
            QByteArray csv;
            {
                Evaluation pass(*workbook, 0);
                csv = sheetToCsv(pass).value_or(QString()).toUtf8();
            }
            written = table::writeFileAtomically(outputPath, csv, &error);
        }
        if (!written) {
            err << "nimbeo: cannot write " << outputPath << ": " << error << '\n';
            return 1;
        }
        out << path << " -> " << outputPath << '\n';
        out.flush();
#ifdef __GLIBC__
        // What the file's pass freed on the helper threads stays with their allocators
        // unless handed back, and the next file would start above the last one's peak.
        malloc_trim(0);
#endif
    }
    return 0;
}

} // namespace sheets
