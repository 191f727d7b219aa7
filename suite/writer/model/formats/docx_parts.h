#pragma once
// Names, units and small readers shared by the DOCX reader and writer.
#include "document_format.h"

#include <QByteArray>
#include <QSize>
#include <QString>

namespace writer::docx {

inline constexpr char kWordNs[] = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr char kRelNs[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr char kImageRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
inline constexpr char kLinkRel[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink";

// One level of the editor's indent is 30 px: 450 twips.
inline constexpr int kTwipsPerIndent = 450;
inline constexpr int kTwipsPerListLevel = 360;
// English Metric Units in a pixel at 96 dpi.
inline constexpr qint64 kEmuPerPx = 9525;

ReadResult read(const QByteArray &bytes);
// The styles our files use: headings, quotation, code, lists, captions, notes, links, tables.
QByteArray stylesPart();
std::optional<QByteArray> write(const FileDocument &doc);

// The size in pixels of a PNG, JPEG or GIF, or an empty size.
QSize imageSize(const QByteArray &bytes);
// "image/png" for the bytes of a picture the document can show, else empty.
QString imageMime(const QByteArray &bytes);

} // namespace writer::docx
