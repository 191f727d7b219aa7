#pragma once
// The files a Writer document is exchanged through. Each format is one class behind this
// interface: it reads a file's bytes into a document tree and writes a tree as a file.
// Reading never trusts the bytes; a file that cannot be read gives a reason and no tree.
// PDF is written by the print pagination (suite/writer/ui/print), not here.
#include "suite/common/richtext/model/node.h"
#include "suite/writer/model/page_settings.h"
#include "suite/writer/model/references/footnotes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace writer {

// What a format writes: the tree and what the file may carry besides it.
// The running texts and notes a document carries beside its tree ("{{page}}" stands for the
// page number in the running texts).
struct SideTexts
{
    QString header;
    QString footer;
    QList<FootnoteEntry> footnotes;
};

struct FileDocument
{
    richtext::Node tree = richtext::emptyDocument();
    QString title;
    PageSettings page;
    SideTexts side;
};

// The tree with the notes after it, for formats without notes of their own.
richtext::Node treeWithNotes(const FileDocument &doc);

struct ReadResult
{
    std::optional<richtext::Node> tree; // a `doc` node
    QString error;                      // why the file cannot be read, for the command line
    SideTexts side;                     // what the file held of them (DOCX)
    bool ok() const { return tree.has_value(); }
    static ReadResult failure(const QString &why) { return {std::nullopt, why, {}}; }
};

class DocumentFormat
{
public:
    virtual ~DocumentFormat() = default;
    // "docx", "markdown", "html", "txt", "csv".
    virtual QString id() const = 0;
    // What is written; the first extension is also what is read.
    virtual QString extension() const = 0;
    virtual QStringList readExtensions() const { return {extension()}; }
    virtual ReadResult read(const QByteArray &bytes) const = 0;
    // Nothing for a format that is only read.
    virtual std::optional<QByteArray> write(const FileDocument &doc) const = 0;
    // Whether a read tree replaces the document (else its blocks go in at the caret).
    virtual bool replacesDocument() const { return true; }
};

// By id ("md" is Markdown's too), or nullptr.
const DocumentFormat *formatById(QStringView id);
// By the file's extension, in any case, or nullptr.
const DocumentFormat *formatForFile(const QString &path);
// Files larger than this are refused before they are read.
constexpr qint64 kMaxImportBytes = 100 * 1024 * 1024;

// The title with \ / : * ? " < > | as "_", trimmed, "document" when nothing is left, and the
// extension (".docx").
QString exportFileName(const QString &title, const QString &extension);

} // namespace writer

namespace writer {

// The formats, one file each.
const DocumentFormat &docxFormat();
const DocumentFormat &markdownFormat();
const DocumentFormat &htmlFormat();
const DocumentFormat &textFormat();
const DocumentFormat &csvFormat();

// Text of a file from elsewhere: UTF-8 (a BOM dropped) or Windows-1252; nullopt with a
// reason for bytes that are no text at all.
std::optional<QString> decodedText(const QByteArray &bytes, QString &why);

} // namespace writer
