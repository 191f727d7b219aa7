#pragma once
// The headless conversion of word-processing files: nimbeo --convert-to docx|pdf|md|html|txt
// [--outdir DIR] FILE... Each .docx, .md, .markdown, .html, .htm or .txt file is read with
// the import rules and written with the export rules as DIR/<name>.<format>. Needs a
// QGuiApplication (fonts and layout for PDF) but no window.
#include <QStringList>
#include <QTextStream>

namespace writer {

// Whether FORMAT is one of ours.
bool convertsTo(const QString &format);

// One line per converted file on out; 1 and a message on err at the first file that cannot
// be read or written (nothing half-written is left), 2 on a malformed command line.
int runDocumentConversion(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace writer
