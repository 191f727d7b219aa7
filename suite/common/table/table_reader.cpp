/*
 * Chooses a reader by file extension alone, after checking that the file opens and fits the size
 * limit.
 */
#include "table_reader.h"

#include <QFile>
#include <QFileInfo>

namespace table {

bool isTableFile(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("csv") || suffix == QLatin1String("xlsx") || suffix == QLatin1String("xls");
}

ReadResult readFile(const QString &path, const Limits &limits)
{
    ReadResult result;
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!isTableFile(path)) {
        result.error = ReadError::UnsupportedFormat;
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = ReadError::Unreadable;
        return result;
    }
    if (file.size() > limits.maxFileBytes) {
        result.error = ReadError::TooLarge;
        return result;
    }
    // The XLS reader takes the path because FreeXL opens the file by name.
    if (suffix == QLatin1String("xls"))
        return readXls(path, limits);
    // Reads at most one byte past the limit, so if the file has grown since the check above,
    // readCsv sees too many bytes and reports TooLarge.
    const QByteArray data = file.read(limits.maxFileBytes + 1);
    if (suffix == QLatin1String("csv"))
        return readCsv(data, limits);
    return readXlsx(data, limits);
}

} // namespace table
