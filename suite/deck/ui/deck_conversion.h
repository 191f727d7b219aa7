#pragma once
// The headless conversion of presentations: nimbeo --convert-to pdf [--outdir DIR] FILE.pptx...
// Each file is read with the import rules and written as DIR/<name>.pdf. Needs a
// QGuiApplication (fonts and painting) but no window.
#include <QStringList>
#include <QTextStream>

namespace deck {

// Whether this request is ours: PDF from presentation files.
bool convertsPresentation(const QString &format, const QString &path);

// One line per converted file on out; 1 and a message on err at the first file that cannot
// be read or written (nothing half-written is left), 2 on a malformed command line.
int runPresentationConversion(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace deck
