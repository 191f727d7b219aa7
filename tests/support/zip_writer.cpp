/*
 * Builds the archive as a file in a temporary directory and returns its bytes.
 */
#include "zip_writer.h"

#include <QTemporaryDir>
#include <QFile>
#include <zip.h>

QByteArray makeZip(const QList<QPair<QString, QByteArray>> &parts)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("t.zip")).toUtf8();
    int error = 0;
    zip_t *zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (const auto &[name, data] : parts) {
        zip_source_t *source = zip_source_buffer(zip, data.constData(), zip_uint64_t(data.size()), 0);
        zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE);
    }
    // The entries are written only here: until then the sources merely point at the bytes in
    // parts, which must stay alive.
    zip_close(zip);
    QFile file(QString::fromUtf8(path));
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}
