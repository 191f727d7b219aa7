#include "key_value_store.h"

#include <QDir>
#include <sqlite3.h>

StorageError::StorageError(const QString &message)
    : std::runtime_error(message.toStdString())
{
}

std::optional<QByteArray> MemoryKeyValueStore::get(const QString &key) const
{
    const auto it = m_values.constFind(key);
    if (it == m_values.cend())
        return std::nullopt;
    return *it;
}

void MemoryKeyValueStore::set(const QString &key, const QByteArray &value) { m_values.insert(key, value); }

void MemoryKeyValueStore::remove(const QString &key) { m_values.remove(key); }

namespace {

class Statement
{
public:
    Statement(sqlite3 *db, const char *sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK)
            throw StorageError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // The bytes are kept alive by the statement, so SQLite need not copy them.
    void bind(int index, const QByteArray &utf8)
    {
        m_bound.append(utf8);
        sqlite3_bind_text64(m_stmt, index, m_bound.last().constData(), sqlite3_uint64(utf8.size()), SQLITE_STATIC, SQLITE_UTF8);
    }
    int step() { return sqlite3_step(m_stmt); }
    sqlite3_stmt *get() const { return m_stmt; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    QList<QByteArray> m_bound;
};

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const QString &dataDirectory)
{
    if (!QDir().mkpath(dataDirectory))
        throw StorageError(QStringLiteral("cannot create the data directory %1").arg(dataDirectory));
    const QByteArray path = QDir(dataDirectory).filePath(fileName()).toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StorageError(message);
    }
    sqlite3_busy_timeout(m_db, 2000);
    const char *setup = "PRAGMA journal_mode=WAL;"
                        "PRAGMA synchronous=NORMAL;"
                        "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);";
    char *error = nullptr;
    if (sqlite3_exec(m_db, setup, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error);
        sqlite3_free(error);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw StorageError(message);
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore() { sqlite3_close(m_db); }

std::optional<QByteArray> SqliteKeyValueStore::get(const QString &key) const
{
    Statement statement(m_db, "SELECT value FROM kv WHERE key = ?1");
    statement.bind(1, key.toUtf8());
    if (statement.step() != SQLITE_ROW)
        return std::nullopt;
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), 0));
    return QByteArray(text, sqlite3_column_bytes(statement.get(), 0));
}

void SqliteKeyValueStore::set(const QString &key, const QByteArray &value)
{
    execute("INSERT INTO kv(key, value) VALUES(?1, ?2) "
            "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
            key, &value);
}

void SqliteKeyValueStore::remove(const QString &key) { execute("DELETE FROM kv WHERE key = ?1", key, nullptr); }

void SqliteKeyValueStore::execute(const char *sql, const QString &key, const QByteArray *value)
{
    Statement statement(m_db, sql);
    statement.bind(1, key.toUtf8());
    if (value)
        statement.bind(2, *value);
    if (statement.step() != SQLITE_DONE)
        throw StorageError(QStringLiteral("could not store %1: %2").arg(key, QString::fromUtf8(sqlite3_errmsg(m_db))));
}
