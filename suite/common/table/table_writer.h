#pragma once
// Writes rows of texts as a spreadsheet file. Files are written whole or not at all: a
// failure leaves whatever stood at the path as it was.
#include <QList>
#include <QString>
#include <QStringList>

namespace table {

// The text behind a quote when a spreadsheet would run it as a formula (it begins with
// =, +, - or @); for formats whose cells carry no type, such as CSV.
QString formulaSafe(const QString &value);

// One sheet of text cells; the first row is bold. On failure, error (when given) says why.
bool writeXlsxFile(const QString &path, const QString &sheetName, const QList<QStringList> &rows,
                   QString *error = nullptr);
bool writeFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);

} // namespace table
