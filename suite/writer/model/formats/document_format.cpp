/*
 * Finds the format for an id or a file name by asking each format object in turn, and holds
 * helpers the formats share. Both lookups return pointers to long-lived objects the caller must
 * not delete.
 */
#include "document_format.h"

#include "suite/common/file_names.h"
#include "suite/common/table/table_reader.h"

#include <QFileInfo>

namespace writer {

richtext::Node treeWithNotes(const FileDocument &doc)
{
    // Works on a copy, so the document's own tree does not gain the notes.
    richtext::Node tree = doc.tree;
    tree.content += footnoteBlocks(doc.side.footnotes);
    return tree;
}

const DocumentFormat *formatById(QStringView id)
{
    if (id.compare(u"md", Qt::CaseInsensitive) == 0)
        return &markdownFormat();
    for (const DocumentFormat *format : {&docxFormat(), &markdownFormat(), &htmlFormat(), &textFormat(), &csvFormat()})
        if (id.compare(format->id(), Qt::CaseInsensitive) == 0)
            return format;
    return nullptr;
}

const DocumentFormat *formatForFile(const QString &path)
{
    // Lower-cased with its dot to match the readExtensions form: "Notes.CSV" looks for ".csv".
    const QString suffix = QLatin1Char('.') + QFileInfo(path).suffix().toLower();
    for (const DocumentFormat *format : {&docxFormat(), &markdownFormat(), &htmlFormat(), &textFormat(), &csvFormat()})
        if (format->readExtensions().contains(suffix))
            return format;
    return nullptr;
}

QString exportFileName(const QString &title, const QString &extension)
{
    return files::safeName(title, QStringLiteral("document")) + extension;
}

std::optional<QString> decodedText(const QByteArray &bytes, QString &why)
{
    // Text holds no NUL: a picture, an archive or a word processor's binary file does.
    if (bytes.contains('\0')) {
        why = QStringLiteral("it is a binary file, not text");
        return std::nullopt;
    }
    return table::decodeText(bytes);
}

} // namespace writer
