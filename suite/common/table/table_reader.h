#pragma once
// Reads the first sheet of a CSV, XLSX or XLS file into rows of texts (empty cells are
// "", rows may differ in length), and writes CSV. Reading never trusts the file: sizes and row counts are capped,
// and a file that cannot be read gives an error and no rows.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace table {

struct Limits
{
    qint64 maxFileBytes = 20 * 1024 * 1024;
    // Uncompressed size of one part of an XLSX container.
    qint64 maxPartBytes = 200 * 1024 * 1024;
    int maxRows = 50000;
    // XLS files are decoded by a separate program (nimbeo-xls-reader) that gets this long
    // and this much memory; a fault or a hang there is an unreadable file, nothing more.
    int maxDecodeMs = 10000;
    qint64 maxDecodeMemory = qint64(1) << 30;
};

enum class ReadError { None, UnsupportedFormat, TooLarge, Unreadable };

struct Table
{
    QList<QStringList> rows;
    // Rows beyond Limits::maxRows, counted but not kept.
    int droppedRows = 0;
};

struct ReadResult
{
    Table table;
    ReadError error = ReadError::None;
    bool ok() const { return error == ReadError::None; }
};

// By the file's extension (.csv, .xlsx, .xls, any case).
ReadResult readFile(const QString &path, const Limits &limits = {});
bool isTableFile(const QString &path);

// UTF-8 (with or without BOM), Windows-1252 when the bytes are not UTF-8; the separator
// is a comma, or a semicolon when the first line has more of those.
ReadResult readCsv(const QByteArray &data, const Limits &limits = {});
ReadResult readXlsx(const QByteArray &data, const Limits &limits = {});
ReadResult readXls(const QString &path, const Limits &limits = {});
// Runs the XLS decoder program on the file with the extra arguments (see
// xls_helper_main.cpp) under the limits; out holds what it wrote.
ReadError decodeXls(const QString &path, const QStringList &extraArguments, const Limits &limits, QByteArray &out);
// The XLS decoder program; by default nimbeo-xls-reader beside the running program.
void setXlsReaderProgram(const QString &path);

// Text of a file from another program: UTF-8 (a BOM is dropped), or Windows-1252 when the
// bytes are not UTF-8.
QString decodeText(QByteArray data);

// Comma separated, CR LF line ends; fields holding a comma, a quote or a line break are
// quoted.
QByteArray writeCsv(const QList<QStringList> &rows);

} // namespace table
