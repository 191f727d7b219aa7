#pragma once
// The suite's storage file seen through a second connection of the test's own: reads its
// rows and makes SQLite refuse chosen writes, as a full disk would.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

struct sqlite3;

class StorageFile
{
public:
    // The file of the data directory; opened at first use, once the suite has made it.
    explicit StorageFile(const QString &directory) : m_directory(directory) {}
    ~StorageFile();
    StorageFile(const StorageFile &) = delete;
    StorageFile &operator=(const StorageFile &) = delete;

    void sql(const QByteArray &text);
    // Inserts and updates of keys matching the LIKE pattern fail until allowWrites().
    void refuseWrites(const QByteArray &like);
    void allowWrites();
    // The rows whose key matches the LIKE pattern: key → stored text.
    QMap<QString, QByteArray> rows(const QByteArray &like = "%");
    QStringList keys(const QByteArray &like = "%") { return rows(like).keys(); }

private:
    sqlite3 *db();

    QString m_directory;
    sqlite3 *m_db = nullptr;
};
