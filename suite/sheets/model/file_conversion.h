#pragma once
// The headless conversion command: nimbeo --convert-to csv|xlsx [--outdir DIR] FILE...
// Each CSV, XLSX or XLS file is read with the import rules and written as DIR/<name>.csv
// (the first sheet's values, formulas evaluated) or DIR/<name>.xlsx (every sheet) with
// the export rules. Needs no display and no application object.
#include <QStringList>
#include <QTextStream>

namespace sheets {

// Whether the command line asks for a conversion (program name first, as in argv).
bool isConversionRequest(const QStringList &arguments);

// Runs the conversion; one line per converted file on out, errors on err. Returns 0 when
// every file was converted, 1 on the first file that cannot be read or written (nothing
// half-written is left), 2 on a malformed command line.
int runConversion(const QStringList &arguments, QTextStream &out, QTextStream &err);

} // namespace sheets
