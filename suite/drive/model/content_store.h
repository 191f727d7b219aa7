#pragma once
// Uploaded file contents, one file per content named by its SHA-256 in a folder beside the
// key-value file. A content is written whole or not at all (a temporary file renamed into
// place), written once however many items share it, and removed when no item names it.
// Keys are checked to be 64 hexadecimal digits before they become a path, so nothing read
// from a store or a file name can reach outside the folder. Safe to call from any thread.
#include <QByteArray>
#include <QString>
#include <functional>

namespace drive {

class ContentStore
{
public:
    explicit ContentStore(QString directory);

    enum class Failure { None, Unreadable, TooLarge, DiskFull, NotWritable };
    struct Written
    {
        QString key;
        qint64 size = 0;
        Failure failure = Failure::None;
        bool ok() const { return failure == Failure::None; }
    };

    // Copies the file in one pass (hashing as it goes); at most maxBytes are accepted.
    // progress, when given, receives the bytes copied so far.
    Written importFile(const QString &sourcePath, qint64 maxBytes, const std::function<void(qint64)> &progress = {}) const;
    Written importBytes(const QByteArray &bytes) const;

    static bool isKey(const QString &key);
    // Empty for a text that is not a key.
    QString pathOf(const QString &key) const;
    bool contains(const QString &key) const;
    // Empty when the content is missing or unreadable.
    QByteArray read(const QString &key) const;
    void remove(const QString &key) const;
    const QString &directory() const { return m_directory; }

private:
    QString m_directory;
};

} // namespace drive
