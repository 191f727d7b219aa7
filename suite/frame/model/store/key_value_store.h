#pragma once
// The suite's key-value store of texts (UTF-8): a SQLite file that outlives the run, and
// a map for values that must not. A write that the storage refuses throws StorageError
// and leaves what was stored before untouched.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

struct sqlite3;
struct sqlite3_stmt;

namespace frame {

class StorageError : public std::runtime_error
{
public:
    enum class Kind {
        Other,
        ReadOnly,   // the file or its folder cannot be written
        Full,       // no room left on the disk
        Unreadable, // not a storage file of this program, or damaged
    };
    explicit StorageError(const QString &message, Kind kind = Kind::Other);
    Kind kind() const { return m_kind; }

private:
    Kind m_kind;
};

class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;
    virtual std::optional<QByteArray> get(const QString &key) const = 0;
    virtual void set(const QString &key, const QByteArray &value) = 0;
    virtual void remove(const QString &key) = 0;
    // Runs the writes of `writes` as one unit where the storage can: when it throws, none
    // of them stands. Storages that cannot simply run them in order.
    virtual void atomically(const std::function<void()> &writes) { writes(); }
};

class MemoryKeyValueStore : public KeyValueStore
{
public:
    MemoryKeyValueStore() = default;
    explicit MemoryKeyValueStore(QHash<QString, QByteArray> values) : m_values(std::move(values)) {}
    std::optional<QByteArray> get(const QString &key) const override;
    void set(const QString &key, const QByteArray &value) override;
    void remove(const QString &key) override;

private:
    QHash<QString, QByteArray> m_values;
};

// One file `storage.sqlite3` in the data directory, table kv(key, value), write-ahead log.
// A value is committed before set() returns, so a killed process keeps it.
class SqliteKeyValueStore final : public KeyValueStore
{
public:
    // Throws StorageError when the file cannot be opened or prepared.
    explicit SqliteKeyValueStore(const QString &dataDirectory);
    ~SqliteKeyValueStore() override;
    SqliteKeyValueStore(const SqliteKeyValueStore &) = delete;
    SqliteKeyValueStore &operator=(const SqliteKeyValueStore &) = delete;

    std::optional<QByteArray> get(const QString &key) const override;
    void set(const QString &key, const QByteArray &value) override;
    void remove(const QString &key) override;
    // One transaction; nested calls join the outer one.
    void atomically(const std::function<void()> &writes) override;

    static QString fileName() { return QStringLiteral("storage.sqlite3"); }
    // Every value of the file at `path`, read without writing anything beside it (for a
    // folder that cannot be written); empty when it cannot be read.
    static QHash<QString, QByteArray> snapshot(const QString &path);

private:
    void execute(sqlite3_stmt *statement, const QString &key, const QByteArray *value);
    void run(const char *sql);
    // Throws Unreadable when the file holds tables that are not ours.
    void checkOwnFile();
    sqlite3 *m_db = nullptr;
    // Prepared once: restoring a library reads one row per document.
    sqlite3_stmt *m_get = nullptr;
    sqlite3_stmt *m_set = nullptr;
    sqlite3_stmt *m_remove = nullptr;
    int m_depth = 0;
};

} // namespace frame
