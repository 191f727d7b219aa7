#pragma once
// Writes rows of texts as a spreadsheet file. Files are written whole or not at all: a
// failure leaves whatever stood at the path as it was.
#include <QList>
#include <QString>
#include <QStringList>

namespace table {

// Whether a spreadsheet would run the text as a formula: a leading =, @, tab or carriage
// return, or a + or - not followed by a plain number or phone number ("+33 6 00 00 00 01").
bool runsAsFormula(const QString &value);
// The text behind a quote when a spreadsheet would run it as a formula, for formats whose
// cells carry no type, such as CSV; formulaUnguarded takes exactly that quote off again.
QString formulaSafe(const QString &value);
QString formulaUnguarded(const QString &cell);

// One sheet of text cells; the first row is bold. On failure, error (when given) says why.
bool writeXlsxFile(const QString &path, const QString &sheetName, const QList<QStringList> &rows,
                   QString *error = nullptr);
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace table
