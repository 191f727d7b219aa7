#pragma once
// The parts of a DOCX beside the body: the running header and footer, and the footnotes.
#include "document_format.h"

#include <QByteArray>
#include <QString>

namespace pugi {
class xml_node;
}

namespace writer::docx {

inline constexpr char kHeaderRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
inline constexpr char kFooterRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";
inline constexpr char kFootnotesRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footnotes";

// A header ("w:hdr") or footer ("w:ftr") part of one line; "{{page}}" becomes the page
// number and count as fields, so other word processors count the pages.
QByteArray runningPart(const char *rootName, const QString &text);
// The line of a header or footer part, page fields as "{{page}}" again.
QString runningText(const pugi::xml_node &root);

// The footnotes part: the two separators every word processor expects, then one note per
// entry with the id "entry index + 1".
QByteArray footnotesPart(const QList<FootnoteEntry> &notes);

} // namespace writer::docx
