/*
 * Checks a folder that stores file contents under keys derived from their bytes. Each test makes
 * its own temporary folder, imports from a file or from memory, and then looks both at the
 * returned result and at what is really on disk. The failure tests matter as much as the
 * successes: a refused import must leave no file behind, and a malformed key must lead to no path.
 */
#include "suite/drive/model/content_store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace drive;

namespace {

// The file is closed when `file` goes out of scope, so its bytes are on disk before the caller
// uses the path.
QString writeSource(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

TEST(ContentStore, KeepsEachContentOnceUnderItsHash)
{
    QTemporaryDir dir;
    ContentStore store(dir.filePath(QStringLiteral("drive-content")));
    // The extra 17 bytes keep the size off a whole number of mebibytes, so a short last piece must
    // be counted in the progress too. The limit of 100 << 20 is 100 MiB, well above it.
    const QByteArray bytes(3 * 1024 * 1024 + 17, 'x');
    qint64 lastProgress = 0;
    const auto first = store.importFile(writeSource(dir, QStringLiteral("a.bin"), bytes), 100 << 20,
                                        [&](qint64 done) { lastProgress = done; });
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first.size, bytes.size());
    EXPECT_EQ(lastProgress, bytes.size());
    EXPECT_TRUE(ContentStore::isKey(first.key));
    const auto second = store.importBytes(bytes);
    EXPECT_EQ(second.key, first.key);
    EXPECT_EQ(store.read(first.key), bytes);
    // Nothing but the one content is left in the folder: no temporary files.
    EXPECT_EQ(QDir(store.directory()).entryList(QDir::Files), QStringList{first.key});
    store.remove(first.key);
    EXPECT_FALSE(store.contains(first.key));
}

TEST(ContentStore, NamesThatAreNotKeysNeverBecomePaths)
{
    QTemporaryDir dir;
    ContentStore store(dir.filePath(QStringLiteral("c")));
    // Placed beside the store's folder, exactly where `../secret` would lead from inside it.
    writeSource(dir, QStringLiteral("secret"), "s");
    // The long key ending in `F` has 64 hexadecimal digits, and its one capital is enough for it
    // to be refused.
    for (const char *key : {"../secret", "/etc/passwd", "", "ABCDEF", "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdeF",
                            "../../0123456789abcdef0123456789abcdef0123456789abcdef012345678"}) {
        EXPECT_TRUE(store.pathOf(QString::fromUtf8(key)).isEmpty()) << key;
        EXPECT_TRUE(store.read(QString::fromUtf8(key)).isEmpty()) << key;
    }
    store.remove(QStringLiteral("../secret"));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("secret"))));
}

TEST(ContentStore, RefusesWhatItCannotReadOrWhatIsTooLarge)
{
    QTemporaryDir dir;
    ContentStore store(dir.filePath(QStringLiteral("c")));
    EXPECT_EQ(store.importFile(dir.filePath(QStringLiteral("missing")), 100).failure, ContentStore::Failure::Unreadable);
    // 200 bytes against a limit of 100.
    const auto big = store.importFile(writeSource(dir, QStringLiteral("big"), QByteArray(200, 'b')), 100);
    EXPECT_EQ(big.failure, ContentStore::Failure::TooLarge);
    EXPECT_TRUE(QDir(store.directory()).entryList(QDir::Files).isEmpty());
}

TEST(ContentStore, AFolderThatCannotBeWrittenSaysSo)
{
    QTemporaryDir dir;
    // A plain file stands where the parent folder should be, so the folder cannot be created
    // whatever the user's rights.
    const QString blocker = writeSource(dir, QStringLiteral("blocker"), "f");
    ContentStore store(blocker + QStringLiteral("/inside"));
    EXPECT_FALSE(store.importBytes("abc").ok());
    // The source is readable and its single byte is within the limit, so the failure comes from
    // the destination.
    EXPECT_FALSE(store.importFile(blocker, 100).ok());
}
