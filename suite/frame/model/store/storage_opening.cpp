/*
 * Tries to open the SQLite store and always settles on some store, along with a note of what went
 * wrong. The folder and the disk are checked first, then the file itself is opened. Most failures
 * end in inMemory(), while an unreadable file goes through setAside() and gets a second attempt.
 * One OpenedStorage is moved through these steps, so its folder and file are filled in before the
 * first of them can fail.
 */
#include "storage_opening.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStorageInfo>

namespace frame {

Q_LOGGING_CATEGORY(lcOpening, "nimbeo.storage")

namespace {

// Takes the record over and returns it with a memory store. opened.file must already be set, since
// the snapshot is read from it; Unusable starts empty because there is no folder to read.
OpenedStorage inMemory(OpenedStorage opened, OpenedStorage::Trouble trouble, const QString &detail)
{
    opened.trouble = trouble;
    opened.detail = detail;
    // What the folder holds is shown; nothing goes back to it.
    opened.store = std::make_unique<MemoryKeyValueStore>(
        trouble == OpenedStorage::Trouble::Unusable ? QHash<QString, QByteArray>() : SqliteKeyValueStore::snapshot(opened.file));
    qCWarning(lcOpening).noquote() << "The storage" << opened.file << "is kept in memory only:" << detail;
    return opened;
}

// The file and its journal files under a name of their own beside it; nothing is deleted.
QString setAside(const QString &file)
{
    // storage.sqlite3 becomes storage-unreadable-STAMP.sqlite3. When that name is taken, as after
    // two failures within one second, the loop tries STAMP-2, then STAMP-3.
    const QFileInfo info(file);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"));
    QString target = info.dir().filePath(QStringLiteral("%1-unreadable-%2.%3").arg(info.completeBaseName(), stamp, info.suffix()));
    for (int n = 2; QFile::exists(target); ++n)
        target = info.dir().filePath(QStringLiteral("%1-unreadable-%2-%3.%4").arg(info.completeBaseName(), stamp).arg(n).arg(info.suffix()));
    // The main file goes first: if it cannot be renamed, its journals have not moved either, and
    // the empty result tells the caller so.
    if (!QFile::rename(file, target))
        return {};
    // SQLite finds these journals by the database's name, so they have to follow the file; left
    // here, they would lie beside the new file of the old name.
    for (const char *journal : {"-wal", "-shm"})
        if (QFile::exists(file + QLatin1String(journal)))
            QFile::rename(file + QLatin1String(journal), target + QLatin1String(journal));
    return target;
}

} // namespace

OpenedStorage openStorage(const QString &dataFolder, qint64 minFreeBytes)
{
    OpenedStorage opened;
    opened.folder = QDir(dataFolder).absolutePath();
    opened.file = QDir(opened.folder).filePath(SqliteKeyValueStore::fileName());
    const QFileInfo folder(opened.folder);
    if ((folder.exists() && !folder.isDir()) || !QDir().mkpath(opened.folder))
        return inMemory(std::move(opened), OpenedStorage::Trouble::Unusable,
                        folder.exists() ? QStringLiteral("not a folder") : QStringLiteral("the folder cannot be created"));

    // A disk that Qt cannot describe passes both checks, and opening the file decides.
    const QStorageInfo disk(opened.folder);
    if (disk.isValid() && disk.isReadOnly())
        return inMemory(std::move(opened), OpenedStorage::Trouble::ReadOnly, QStringLiteral("read-only file system"));
    // With the default limit, 1048575 free bytes count as full and 1048576 do not.
    if (disk.isValid() && disk.bytesAvailable() < minFreeBytes)
        return inMemory(std::move(opened), OpenedStorage::Trouble::Full,
                        QStringLiteral("%1 bytes free").arg(disk.bytesAvailable()));
    try {
        opened.store = std::make_unique<SqliteKeyValueStore>(opened.folder);
        return opened;
    } catch (const StorageError &error) {
        // Only Unreadable leaves the switch and goes on to the code below; Other is reported as
        // ReadOnly through the default branch.
        switch (error.kind()) {
        case StorageError::Kind::Full:
            return inMemory(std::move(opened), OpenedStorage::Trouble::Full, QString::fromUtf8(error.what()));
        case StorageError::Kind::Unreadable:
            break;
        default:
            return inMemory(std::move(opened), OpenedStorage::Trouble::ReadOnly, QString::fromUtf8(error.what()));
        }
        opened.detail = QString::fromUtf8(error.what());
    }
    opened.setAside = setAside(opened.file);
    if (opened.setAside.isEmpty())
        return inMemory(std::move(opened), OpenedStorage::Trouble::ReadOnly, opened.detail);
    qCWarning(lcOpening).noquote() << "The unreadable storage file was set aside as" << opened.setAside << "-" << opened.detail;
    opened.trouble = OpenedStorage::Trouble::SetAside;
    try {
        opened.store = std::make_unique<SqliteKeyValueStore>(opened.folder);
    } catch (const StorageError &error) {
        const QString aside = opened.setAside;
        // The trouble changes from SetAside to ReadOnly, yet setAside still tells where the old
        // file went.
        opened = inMemory(std::move(opened), OpenedStorage::Trouble::ReadOnly, QString::fromUtf8(error.what()));
        opened.setAside = aside;
    }
    return opened;
}

} // namespace frame
