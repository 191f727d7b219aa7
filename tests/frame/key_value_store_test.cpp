/*
 * Checks the SQLite key-value store and the compaction of its file against real files, a killed
 * process and a competing connection. A value must be on disk once set() returns, a refused write
 * must throw and leave the old value, and a group of writes must be kept whole or not at all.
 * Compaction works on the file while the store stays open.
 */
#include "support/temp_storage.h"
#include "suite/frame/model/store/storage_compaction.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(SqliteKeyValueStore, KeepsValuesAcrossReopen)
{
    TempStorage dir;
    dir.store().set(QStringLiteral("a"), "première");
    dir.store().set(QStringLiteral("b"), "x");
    dir.store().remove(QStringLiteral("b"));
    frame::SqliteKeyValueStore &again = dir.reopen();
    EXPECT_EQ(again.get(QStringLiteral("a")), QByteArray("première"));
    EXPECT_FALSE(again.get(QStringLiteral("b")));
    EXPECT_TRUE(QFile::exists(dir.path() + QStringLiteral("/storage.sqlite3")));
}

TEST(SqliteKeyValueStore, KeysAreDataNotSql)
{
    TempStorage dir;
    // Pasted into a statement, this key would end it and drop the table, so reading both keys back
    // shows that keys are bound as values.
    const QString hostile = QStringLiteral("x'); DROP TABLE kv; --");
    dir.store().set(hostile, "v");
    dir.store().set(QStringLiteral("other"), "w");
    EXPECT_EQ(dir.reopen().get(hostile), QByteArray("v"));
    EXPECT_EQ(dir.store().get(QStringLiteral("other")), QByteArray("w"));
}

TEST(SqliteKeyValueStore, ValueSurvivesKillRightAfterSet)
{
    TempStorage dir;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child opens its own connection, because SQLite connections must not be carried
        // across a fork.
        frame::SqliteKeyValueStore store(dir.path());
        store.set(QStringLiteral("vellum-theme"), R"({"state":{"isDark":true},"version":0})");
        // SIGKILL runs no destructors and closes nothing, so only what set() had already handed to
        // the file can be found afterwards.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(dir.store().get(QStringLiteral("vellum-theme")), QByteArray(R"({"state":{"isDark":true},"version":0})"));
}

TEST(SqliteKeyValueStore, RefusedWriteThrowsAndKeepsOldValue)
{
    TempStorage dir;
    dir.store().set(QStringLiteral("k"), "old");
    // Another writer holds the file: our write is refused once the wait runs out.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() + QStringLiteral("/storage.sqlite3")).toUtf8().constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_THROW(dir.store().set(QStringLiteral("k"), "new"), frame::StorageError);
    // Releases the lock, so that the read below meets an ordinary file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(dir.store().get(QStringLiteral("k")), QByteArray("old"));
}

TEST(SqliteKeyValueStore, UnusableDirectoryIsAnError)
{
    EXPECT_THROW(frame::SqliteKeyValueStore(QStringLiteral("/proc/nimbeo-cannot-be-here")), frame::StorageError);
}

TEST(SqliteKeyValueStore, AtomicallyKeepsAllOrNothing)
{
    TempStorage dir;
    frame::SqliteKeyValueStore &kv = dir.store();
    kv.set(QStringLiteral("a"), "1");
    EXPECT_THROW(kv.atomically([&] {
        kv.set(QStringLiteral("a"), "2");
        // If this inner group committed by itself, "b" would survive the exception thrown two
        // lines later.
        kv.atomically([&] { kv.set(QStringLiteral("b"), "2"); }); // joins the outer unit
        kv.remove(QStringLiteral("a"));
        throw frame::StorageError(QStringLiteral("disk full"));
    }),
                 frame::StorageError);
    EXPECT_EQ(kv.get(QStringLiteral("a")), QByteArray("1"));
    EXPECT_FALSE(kv.get(QStringLiteral("b")));

    kv.atomically([&] {
        kv.set(QStringLiteral("a"), "3");
        kv.set(QStringLiteral("b"), "3");
    });
    frame::SqliteKeyValueStore &again = dir.reopen();
    EXPECT_EQ(again.get(QStringLiteral("a")), QByteArray("3"));
    EXPECT_EQ(again.get(QStringLiteral("b")), QByteArray("3"));
}

TEST(StorageCompaction, FreedPagesGoBackToTheDiskWhileTheStoreStaysOpen)
{
    // A file of this version, and one made before incremental vacuum.
    for (const bool older : {false, true}) {
        SCOPED_TRACE(older ? "older file" : "new file");
        QTemporaryDir dir;
        const QString file = QDir(dir.path()).filePath(frame::SqliteKeyValueStore::fileName());
        if (older) {
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            // Creating the table without setting auto_vacuum first leaves it off. SQLite can turn
            // it on later only by rewriting the file with VACUUM, hence the expected rewritten
            // flag for this case.
            sqlite3_exec(db, "PRAGMA journal_mode=WAL; CREATE TABLE kv(key TEXT PRIMARY KEY, value TEXT NOT NULL);", nullptr, nullptr, nullptr);
            sqlite3_close(db);
        }
        frame::SqliteKeyValueStore kv(dir.path());
        const QByteArray value(64 * 1024, 'x');
        // 160 values of 64 KiB take about 10 MiB. Removing 120 frees three quarters of that and
        // leaves 40, about 2.5 MiB, so more than half of the pages are free beforehand.
        for (int i = 0; i < 160; ++i)
            kv.set(QStringLiteral("doc/%1").arg(i), value);
        for (int i = 0; i < 120; ++i)
            kv.remove(QStringLiteral("doc/%1").arg(i));

        const frame::storage::Compaction done = frame::storage::compact(file);
        EXPECT_TRUE(done.error.isEmpty()) << qPrintable(done.error);
        EXPECT_EQ(done.rewritten, older);
        EXPECT_GT(done.freeBefore, done.pagesBefore / 2);
        EXPECT_LT(done.pagesAfter, done.pagesBefore / 2);
        EXPECT_LT(QFileInfo(file).size(), 4 * 1024 * 1024) << "about 2.5 MB are still in use";
        // Documents 120 to 159 were kept, so 150 must come through the move of its pages, read by
        // the connection opened before it.
        EXPECT_EQ(kv.get(QStringLiteral("doc/150")), value);
        kv.set(QStringLiteral("after"), "ok");
        EXPECT_EQ(kv.get(QStringLiteral("after")), QByteArray("ok"));
        EXPECT_EQ(frame::storage::compact(file).pagesAfter, done.pagesAfter) << "nothing more to free";
    }
}
