/*
 * Stores texts by key, either in a hash in memory or in a single-table SQLite file. The SQLite
 * constructor opens the file, refuses one that it cannot write or that holds other tables, sets it
 * up and prepares the statements that get, set and remove then reuse through Use. Failed writes
 * throw a StorageError whose kind is derived from the SQLite code. atomically groups writes into
 * one transaction, and snapshot reads a file over a read-only connection of its own.
 */
#include "key_value_store.h"

#include <QDir>
#include <QStringList>
#include <QUrl>
#include <sqlite3.h>

namespace frame {

StorageError::StorageError(const QString &message, Kind kind)
    : std::runtime_error(message.toStdString()), m_kind(kind)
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

// Binds the key (and value) of a prepared statement and resets it when done, so the
// statement serves the next call. The bound bytes outlive the step, so SQLite need not
// copy them.
class Use
{
public:
    // SQLITE_STATIC makes SQLite keep only the pointers, so callers hold the key bytes in a local
    // declared before the Use object, which is destroyed after it; a temporary would dangle. An
    // empty value still has a valid constData() pointer, so it is bound as empty text and not as
    // NULL, which the column forbids.
    Use(sqlite3_stmt *statement, const QByteArray &key, const QByteArray *value)
        : m_statement(statement)
    {
        sqlite3_bind_text64(statement, 1, key.constData(), sqlite3_uint64(key.size()), SQLITE_STATIC, SQLITE_UTF8);
        if (value)
            sqlite3_bind_text64(statement, 2, value->constData(), sqlite3_uint64(value->size()), SQLITE_STATIC, SQLITE_UTF8);
    }
    ~Use()
    {
        // A statement that has been stepped cannot be bound again until it is reset. Clearing the
        // bindings drops the pointers to bytes that are about to go away.
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    Use(const Use &) = delete;
    Use &operator=(const Use &) = delete;

    int step() { return sqlite3_step(m_statement); }

private:
    sqlite3_stmt *m_statement;
};

StorageError::Kind kindOf(int code)
{
    // An extended code keeps its primary code in the low byte: SQLITE_READONLY_DBMOVED is 1032,
    // and 1032 & 0xff is 8, SQLITE_READONLY.
    switch (code & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_AUTH:
        return StorageError::Kind::ReadOnly;
    case SQLITE_FULL:
        return StorageError::Kind::Full;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return StorageError::Kind::Unreadable;
    default:
        return StorageError::Kind::Other;
    }
}

StorageError errorOf(sqlite3 *db, const QString &message = {})
{
    // Reads the connection's latest error, so it must be called before another SQLite call on the
    // same connection can replace it.
    const QString reason = QString::fromUtf8(sqlite3_errmsg(db));
    return StorageError(message.isEmpty() ? reason : message + QStringLiteral(": ") + reason, kindOf(sqlite3_extended_errcode(db)));
}

sqlite3_stmt *prepare(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for long. The caller owns
    // the result and must finalize it.
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
        throw errorOf(db);
    return statement;
}

} // namespace

SqliteKeyValueStore::SqliteKeyValueStore(const QString &dataDirectory)
{
    if (!QDir().mkpath(dataDirectory))
        throw StorageError(QStringLiteral("cannot create the data directory %1").arg(dataDirectory), StorageError::Kind::ReadOnly);
    const QByteArray path = QDir(dataDirectory).filePath(fileName()).toUtf8();
    if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a connection, which holds the error text; it is read
        // before the connection is closed.
        const StorageError error = errorOf(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw error;
    }
    // A lock held by another connection is waited for up to 2000 ms before the call fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    try {
        // SQLite falls back to reading a file it may not write: a store must write.
        if (sqlite3_db_readonly(m_db, "main") == 1)
            throw StorageError(QStringLiteral("the storage file is read-only"), StorageError::Kind::ReadOnly);
        checkOwnFile();
        // Takes effect on a new file only (see storage_compaction.h for older ones).
        run("PRAGMA auto_vacuum=INCREMENTAL;"
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=NORMAL;"
            "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);");
        m_get = prepare(m_db, "SELECT value FROM kv WHERE key = ?1");
        m_set = prepare(m_db, "INSERT INTO kv(key, value) VALUES(?1, ?2) "
                              "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        m_remove = prepare(m_db, "DELETE FROM kv WHERE key = ?1");
    } catch (const StorageError &) {
        // The destructor does not run when the constructor throws, so everything is released here.
        // Statements not yet prepared must be null, for which finalizing does nothing.
        sqlite3_finalize(m_get);
        sqlite3_finalize(m_set);
        sqlite3_finalize(m_remove);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

SqliteKeyValueStore::~SqliteKeyValueStore()
{
    // The statements go first, because sqlite3_close refuses a connection that still has
    // unfinalized ones.
    sqlite3_finalize(m_get);
    sqlite3_finalize(m_set);
    sqlite3_finalize(m_remove);
    sqlite3_close(m_db);
}

void SqliteKeyValueStore::run(const char *sql)
{
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw errorOf(m_db);
}

void SqliteKeyValueStore::checkOwnFile()
{
    // Reading the schema also reads the header: a file that is not a database fails here.
    sqlite3_stmt *tables = prepare(m_db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    QStringList names;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(tables)) == SQLITE_ROW)
        names.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(tables, 0))));
    sqlite3_finalize(tables);
    // The loop ends on any result but a row, and only SQLITE_DONE means the list of tables is
    // complete.
    if (step != SQLITE_DONE)
        throw errorOf(m_db);
    // No tables means a new or empty file, which the constructor goes on to set up.
    if (names.isEmpty())
        return;
    // Accepts exactly one table named kv with the columns key and value in that order; one more
    // table or column is enough to refuse the file.
    bool ours = names == QStringList{QStringLiteral("kv")};
    if (ours) {
        sqlite3_stmt *columns = prepare(m_db, "SELECT name FROM pragma_table_info('kv')");
        QStringList found;
        while (sqlite3_step(columns) == SQLITE_ROW)
            found.append(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(columns, 0))));
        sqlite3_finalize(columns);
        ours = found == QStringList{QStringLiteral("key"), QStringLiteral("value")};
    }
    if (!ours)
        throw StorageError(QStringLiteral("the file belongs to another program (tables %1)").arg(names.join(QStringLiteral(", "))),
                           StorageError::Kind::Unreadable);
}

// Throws no StorageError: a file that cannot be opened or has no kv table gives an empty hash.
QHash<QString, QByteArray> SqliteKeyValueStore::snapshot(const QString &path)
{
    QHash<QString, QByteArray> values;
    // immutable: no journal, no lock files, nothing written beside the file.
    const QByteArray uri = QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded).toUtf8() + "?immutable=1";
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt *rows = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &rows, nullptr) == SQLITE_OK) {
            while (sqlite3_step(rows) == SQLITE_ROW)
                values.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(rows, 0))),
                              QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(rows, 1)), sqlite3_column_bytes(rows, 1)));
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return values;
}

std::optional<QByteArray> SqliteKeyValueStore::get(const QString &key) const
{
    const QByteArray utf8 = key.toUtf8();
    Use use(m_get, utf8, nullptr);
    if (use.step() != SQLITE_ROW)
        return std::nullopt;
    // This memory belongs to the statement and is valid only until Use resets it, so the bytes are
    // copied into the returned array before that.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_get, 0));
    return QByteArray(text, sqlite3_column_bytes(m_get, 0));
}

void SqliteKeyValueStore::set(const QString &key, const QByteArray &value) { execute(m_set, key, &value); }

// Deleting a key that does not exist also ends in SQLITE_DONE and is no error.
void SqliteKeyValueStore::remove(const QString &key) { execute(m_remove, key, nullptr); }

void SqliteKeyValueStore::execute(sqlite3_stmt *statement, const QString &key, const QByteArray *value)
{
    const QByteArray utf8 = key.toUtf8();
    Use use(statement, utf8, value);
    if (use.step() != SQLITE_DONE)
        throw errorOf(m_db, QStringLiteral("could not store %1").arg(key));
}

void SqliteKeyValueStore::atomically(const std::function<void()> &writes)
{
    // A nested call joins the outer transaction, and its writes are kept or undone with the
    // outermost one. An exception has to reach that outermost call for them to be undone.
    if (m_depth > 0) {
        writes();
        return;
    }
    // IMMEDIATE takes the write lock at once, so a competing writer makes this fail before
    // writes() has run and not halfway through.
    run("BEGIN IMMEDIATE");
    const auto rollBack = [this] {
        // SQLite may have ended the transaction itself, on a full disk for instance.
        if (!sqlite3_get_autocommit(m_db))
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    };
    ++m_depth;
    try {
        writes();
    } catch (...) {
        --m_depth;
        rollBack();
        throw;
    }
    --m_depth;
    // Autocommit is on again only when the transaction has already ended, for instance if writes()
    // swallowed an error on which SQLite rolled back. Returning normally would then report lost
    // writes as stored.
    if (sqlite3_get_autocommit(m_db))
        throw StorageError(QStringLiteral("the storage cancelled the write"));
    try {
        run("COMMIT");
    } catch (const StorageError &) {
        // A failed COMMIT can leave the transaction open, and the next BEGIN would then fail.
        rollBack();
        throw;
    }
}

} // namespace frame
