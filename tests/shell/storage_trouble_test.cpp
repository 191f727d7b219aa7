// The real program on a data folder it cannot use as it is: it opens anyway, says so in a
// dialog in the interface language, and keeps the user's files.
#include "program.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The stored form of the language setting, whole, as seed() expects it.
const QString kEnglish = QStringLiteral(R"({"state":{"lang":"en"},"version":0})");
const QString kSession = QStringLiteral(
    R"({"state":{"user":{"id":"u1","name":"Marie Curie","email":"marie@example.org"},"isAuthenticated":true},"version":0})");

// A small disk of its own where the machine allows one (root may mount a tmpfs).
class SmallDisk
{
public:
    // The mount covers the temporary folder. When it fails, path() is still a usable ordinary
    // folder on the normal disk, so callers must ask mounted() before relying on the size.
    explicit SmallDisk(const QString &size)
    {
        m_mounted = ::mount("tmpfs", m_dir.path().toUtf8().constData(), "tmpfs", 0, ("size=" + size).toUtf8().constData()) == 0;
    }
    // The body runs before m_dir is destroyed, so the mount is gone by the time the folder is
    // removed. MNT_DETACH takes it off the tree even if something still uses it.
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_dir.path().toUtf8().constData(), MNT_DETACH);
    }
    bool mounted() const { return m_mounted; }
    QString path() const { return m_dir.path(); }
    // A remount changes the flags of the mount already there, so it needs no source and keeps the
    // files. It can work only after a successful mount.
    bool makeReadOnly()
    {
        return ::mount(nullptr, m_dir.path().toUtf8().constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Takes every byte left.
    void fill()
    {
        // QFile buffers what it is given, so a full disk may show up at the flush and not at the
        // write; the loop ends on either. The file is left in place to hold the space until the
        // disk is unmounted.
        QFile filler(QDir(path()).filePath(QStringLiteral("filler")));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// The saved library and settings the runs below start from.
void seed(frame::SqliteKeyValueStore &kv, const QString &language)
{
    // The language parameter is the complete JSON value to store, not a language code.
    kv.set(QStringLiteral("vellum-auth"), kSession.toUtf8());
    kv.set(QStringLiteral("nimbeo-language"), language.toUtf8());
    kv.set(QStringLiteral("vellum-documents"),
           R"({"state":{"docs":[{"id":"d1","title":"Rapport annuel","type":"writer","content":null,)"
           R"("createdAt":"2026-05-01T10:00:00.000Z","updatedAt":"2026-05-01T10:00:00.000Z"}],"loaded":false},"version":0})");
}

// A file that is missing or cannot be opened reads as empty, so a comparison with earlier contents
// also fails if a filled file has vanished.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The bar over every page that says changes are not kept.
bool showsNotice(const QImage &shot) { return shot.pixelColor(640, 6) == QColor(0xfffbeb); }

Finished screenshot(const QString &folder, const QString &shot, const QString &route = QStringLiteral("/documents"))
{
    return runProgram({QStringLiteral("--data-dir"), folder, QStringLiteral("--route"), route, QStringLiteral("--screenshot"), shot});
}

} // namespace

TEST(StorageTrouble, UnreadableOrForeignFileIsSetAsideAndANewOneStarted)
{
    struct Case
    {
        const char *name;
        // Writes the troublesome file at the given path, before the program's first start in that
        // folder.
        std::function<void(const QString &file)> make;
    };
    const QList<Case> cases = {
        {"not a database", [](const QString &file) {
             // Long enough for a database, but without the header that SQLite files begin with.
             QFile out(file);
             ASSERT_TRUE(out.open(QIODevice::WriteOnly));
             out.write(QByteArray(8192, '\x5a'));
         }},
        {"another program's database", [](const QString &file) {
             // A sound database that SQLite opens without complaint: it can be told apart only by
             // what is in it.
             sqlite3 *db = nullptr;
             ASSERT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
             sqlite3_exec(db, "CREATE TABLE invoices(number INTEGER, total REAL); INSERT INTO invoices VALUES(1, 9.5);", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const QString file = QDir(folder.path()).filePath(QStringLiteral("storage.sqlite3"));
        c.make(file);
        // Taken before the run, to prove later that the file was moved aside byte for byte.
        const QByteArray original = contents(file);

        const QString shot = QDir(folder.path()).filePath(QStringLiteral("shot.png"));
        const Finished finished = screenshot(folder.path(), shot, QStringLiteral("/login"));
        ASSERT_EQ(finished.exitCode, 0) << finished.err.constData();
        // No language was saved in this folder, and the message comes in French.
        EXPECT_TRUE(QString::fromUtf8(finished.err).contains(QStringLiteral("était illisible ou appartient à un autre programme")))
            << finished.err.constData();
        EXPECT_FALSE(showsNotice(QImage(shot))) << "the new file keeps what is done";

        const QStringList setAside = QDir(folder.path()).entryList({QStringLiteral("storage-unreadable-*.sqlite3")});
        ASSERT_EQ(setAside.size(), 1) << "kept beside the new one, under a dated name";
        EXPECT_EQ(contents(QDir(folder.path()).filePath(setAside.first())), original);
        // Opens the new file from the test once the program has ended, and a write and a read back
        // show that it works as a store.
        frame::SqliteKeyValueStore fresh(folder.path());
        fresh.set(QStringLiteral("probe"), "ok");
        EXPECT_EQ(fresh.get(QStringLiteral("probe")), QByteArray("ok"));
    }
}

TEST(StorageTrouble, ReadOnlyFolderShowsTheDocumentsAndKeepsNothing)
{
    // Root writes through file modes: a read-only mount is what refuses it.
    const bool root = ::geteuid() == 0;
    // Without root the mount is refused, and the plain folder below is used with its write
    // permission removed instead.
    SmallDisk disk(QStringLiteral("8m"));
    if (root && !disk.mounted())
        GTEST_SKIP() << "no read-only folder can be made here";
    QTemporaryDir plain;
    const QString folder = root ? disk.path() : plain.path();
    {
        // The block closes the store before its bytes are read and before the folder stops taking
        // writes.
        frame::SqliteKeyValueStore kv(folder);
        seed(kv, kEnglish);
    }
    const QByteArray before = contents(QDir(folder).filePath(QStringLiteral("storage.sqlite3")));
    if (root)
        ASSERT_TRUE(disk.makeReadOnly());
    else
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);

    // The picture needs a folder of its own, as the one under test can no longer be written.
    QTemporaryDir out;
    const QString shot = QDir(out.path()).filePath(QStringLiteral("shot.png"));
    const Finished finished = screenshot(folder, shot);
    // Restored before the first assertion: a failed ASSERT leaves the test at once, and the
    // temporary folder could then not be emptied and removed.
    if (!root)
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(finished.exitCode, 0) << finished.err.constData();
    EXPECT_TRUE(finished.err.contains(QByteArray("is read-only.\nYour documents are shown, but your changes will not be kept")))
        << "in the interface language: " << finished.err.constData();
    // Looks at one pixel halfway across the 1280 wide picture and six rows down, where the bar is
    // drawn over the page.
    EXPECT_TRUE(showsNotice(QImage(shot)));
    EXPECT_EQ(contents(QDir(folder).filePath(QStringLiteral("storage.sqlite3"))), before);
}

TEST(StorageTrouble, FullDiskShowsTheDocumentsInMemory)
{
    SmallDisk disk(QStringLiteral("2m"));
    if (!disk.mounted())
        GTEST_SKIP() << "no small disk can be mounted here";
    {
        // Seeded while there is still room; the disk is filled only after this store is closed.
        frame::SqliteKeyValueStore kv(disk.path());
        seed(kv, QStringLiteral(R"({"state":{"lang":"fr"},"version":0})"));
    }
    disk.fill();
    const QByteArray before = contents(QDir(disk.path()).filePath(QStringLiteral("storage.sqlite3")));

    QTemporaryDir out;
    const QString shot = QDir(out.path()).filePath(QStringLiteral("shot.png"));
    // The program finds a readable library but no space for any write, and must still end with
    // code 0.
    const Finished finished = screenshot(disk.path(), shot);
    ASSERT_EQ(finished.exitCode, 0) << finished.err.constData();
    EXPECT_TRUE(QString::fromUtf8(finished.err).contains(QStringLiteral("est plein.\nVos documents s'affichent")))
        << finished.err.constData();
    EXPECT_TRUE(showsNotice(QImage(shot)));
    // The seeded file is as it was: no partial write reached it.
    EXPECT_EQ(contents(QDir(disk.path()).filePath(QStringLiteral("storage.sqlite3"))), before);
}

TEST(StorageTrouble, UnusableFolderOpensWithoutSaving)
{
    QTemporaryDir out;
    const QString notAFolder = QDir(out.path()).filePath(QStringLiteral("plain-file"));
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement. The program is then given a file where it expects a folder.
    QFile(notAFolder).open(QIODevice::WriteOnly);
    const QString shot = QDir(out.path()).filePath(QStringLiteral("shot.png"));
    const Finished finished = screenshot(notAFolder, shot, QStringLiteral("/login"));
    ASSERT_EQ(finished.exitCode, 0) << finished.err.constData();
    EXPECT_TRUE(QString::fromUtf8(finished.err).contains(QStringLiteral("ne peut pas être utilisé"))) << finished.err.constData();
    // Nothing could be stored from the start, so the bar shows on the sign-in page as well.
    EXPECT_TRUE(showsNotice(QImage(shot)));
}
