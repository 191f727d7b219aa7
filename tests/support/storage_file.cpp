/*
 * Works on the suite's SQLite file through a connection opened lazily by db(), which the other
 * methods go through. Write failures are simulated inside the database with triggers, so the
 * suite's own connection meets them as ordinary SQLite errors.
 */
#include "storage_file.h"

#include "suite/frame/model/store/key_value_store.h"

#include <QDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

StorageFile::~StorageFile() { sqlite3_close(m_db); }

sqlite3 *StorageFile::db()
{
    if (!m_db) {
        sqlite3_open(QDir(m_directory).filePath(frame::SqliteKeyValueStore::fileName()).toUtf8().constData(), &m_db);
        // The suite holds its own connection to this file; a lock it has taken is waited out for
        // up to 2 s.
        sqlite3_busy_timeout(m_db, 2000);
    }
    return m_db;
}

void StorageFile::sql(const QByteArray &text)
{
    // A failed ASSERT marks the test as failed and leaves only this function; the caller goes on.
    ASSERT_EQ(sqlite3_exec(db(), text.constData(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db());
}

void StorageFile::refuseWrites(const QByteArray &like)
{
    // ABORT undoes the statement that fired the trigger. With the pattern doc%, writing key doc1
    // fails and writing key theme passes.
    const QByteArray when = "WHEN NEW.key LIKE '" + like + "' BEGIN SELECT RAISE(ABORT, 'disk full'); END;";
    sql("CREATE TRIGGER refuse_insert BEFORE INSERT ON kv " + when);
    sql("CREATE TRIGGER refuse_update BEFORE UPDATE ON kv " + when);
}

void StorageFile::allowWrites()
{
    sql("DROP TRIGGER refuse_insert");
    sql("DROP TRIGGER refuse_update");
}

QMap<QString, QByteArray> StorageFile::rows(const QByteArray &like)
{
    QMap<QString, QByteArray> map;
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db(), "SELECT key, value FROM kv WHERE key LIKE ?1", -1, &statement, nullptr);
    sqlite3_bind_text(statement, 1, like.constData(), int(like.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(statement) == SQLITE_ROW)
        map.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0))),
                   QByteArray(reinterpret_cast<const char *>(sqlite3_column_blob(statement, 1)), sqlite3_column_bytes(statement, 1)));
    sqlite3_finalize(statement);
    return map;
}
