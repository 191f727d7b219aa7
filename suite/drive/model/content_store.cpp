/*
 * Keeps content in one directory under its SHA-256 in hex, so equal content is stored once. Both
 * imports write a temporary file in that directory, sync it and then rename it to its key, so a
 * key never names a half-written import. Lookups go through pathOf(), which gives an empty path
 * for a malformed key.
 */
#include "content_store.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <unistd.h>

namespace drive {

namespace {

// Reading 1 MiB at a time keeps large files out of memory.
constexpr qint64 kChunk = 1 << 20;

ContentStore::Failure writeFailure(const QFileDevice &file)
{
    return file.error() == QFileDevice::ResourceError ? ContentStore::Failure::DiskFull : ContentStore::Failure::NotWritable;
}

// Renames the finished temporary file into place; it is then ours to keep.
bool placed(QTemporaryFile &temp, const QString &target)
{
    temp.close();
    if (!temp.rename(target))
        return false;
    // Turned off only after the rename, so a failed one still leaves the file to be removed with
    // temp. Left on, it would delete the stored content.
    temp.setAutoRemove(false);
    return true;
}

} // namespace

ContentStore::ContentStore(QString directory)
    : m_directory(std::move(directory))
{
}

// Accepts only the form toHex() produces, 64 lowercase digits, which also keeps slashes and dots
// out of the path.
bool ContentStore::isKey(const QString &key)
{
    if (key.size() != 64)
        return false;
    for (QChar c : key)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f')))
            return false;
    return true;
}

QString ContentStore::pathOf(const QString &key) const
{
    return isKey(key) ? m_directory + u'/' + key : QString();
}

bool ContentStore::contains(const QString &key) const
{
    const QString path = pathOf(key);
    return !path.isEmpty() && QFile::exists(path);
}

// An empty result can mean a bad key, an unreadable file or empty content.
QByteArray ContentStore::read(const QString &key) const
{
    QFile file(pathOf(key));
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

void ContentStore::remove(const QString &key) const
{
    const QString path = pathOf(key);
    if (!path.isEmpty())
        QFile::remove(path);
}

// Hashes while copying, so the key is known only at the end. On each early return temp removes the
// partial file.
ContentStore::Written ContentStore::importFile(const QString &sourcePath, qint64 maxBytes,
                                               const std::function<void(qint64)> &progress) const
{
    Written result;
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly)) {
        result.failure = Failure::Unreadable;
        return result;
    }
    if (!QDir().mkpath(m_directory)) {
        result.failure = Failure::NotWritable;
        return result;
    }
    QTemporaryFile temp(m_directory + QStringLiteral("/incoming-XXXXXX"));
    if (!temp.open()) {
        result.failure = writeFailure(temp);
        return result;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray chunk;
    while (!source.atEnd()) {
        chunk = source.read(kChunk);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            result.failure = Failure::Unreadable;
            return result;
        }
        result.size += chunk.size();
        // Checked before the chunk is written; a file of exactly maxBytes still passes.
        if (result.size > maxBytes) {
            result.failure = Failure::TooLarge;
            return result;
        }
        hash.addData(chunk);
        if (temp.write(chunk) != chunk.size()) {
            result.failure = writeFailure(temp);
            return result;
        }
        if (progress)
            progress(result.size);
    }
    // flush() empties Qt's buffer and fsync() brings the data to disk, both before the final name
    // appears.
    if (!temp.flush() || ::fsync(temp.handle()) != 0) {
        result.failure = errno == ENOSPC ? Failure::DiskFull : writeFailure(temp);
        return result;
    }
    result.key = QString::fromLatin1(hash.result().toHex());
    const QString target = pathOf(result.key);
    // The same content may already be there: it is the same bytes, keep the old file.
    if (QFile::exists(target) || placed(temp, target))
        return result;
    result.failure = Failure::NotWritable;
    result.key.clear();
    return result;
}

// The key is computed first, so content already stored needs no temporary file. On failure the key
// is left empty.
ContentStore::Written ContentStore::importBytes(const QByteArray &bytes) const
{
    Written result;
    if (!QDir().mkpath(m_directory)) {
        result.failure = Failure::NotWritable;
        return result;
    }
    result.size = bytes.size();
    result.key = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    const QString target = pathOf(result.key);
    if (QFile::exists(target))
        return result;
    QTemporaryFile temp(m_directory + QStringLiteral("/incoming-XXXXXX"));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0) {
        result.failure = writeFailure(temp);
        result.key.clear();
        return result;
    }
    if (!placed(temp, target)) {
        result.failure = Failure::NotWritable;
        result.key.clear();
    }
    return result;
}

} // namespace drive
