// The document library on disk: the envelope and one row per document in the suite's
// SQLite file.
#include "support/storage_file.h"
#include "support/temp_storage.h"
#include "suite/frame/model/library/document_library.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const QString storeKey = QStringLiteral("vellum-documents");

// The text holds accents and quotation marks, so a round trip also covers characters outside
// ASCII. The fixed dates make two calls with the same arguments give equal documents.
frame::SuiteDocument document(const QString &id, const QString &title, int paragraphs)
{
    frame::SuiteDocument doc;
    doc.id = id;
    doc.title = title;
    doc.createdAt = doc.updatedAt = QStringLiteral("2026-03-01T10:00:00.000Z");
    QJsonArray blocks;
    for (int i = 0; i < paragraphs; ++i)
        blocks.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("paragraph")},
                                  {QStringLiteral("text"), QStringLiteral("Paragraphe « %1 » été").arg(i)}});
    doc.content = QJsonObject{{QStringLiteral("type"), QStringLiteral("doc")}, {QStringLiteral("content"), blocks}};
    doc.fields.insert(QStringLiteral("pageSettings"), QJsonObject{{QStringLiteral("size"), QStringLiteral("A4")}});
    return doc;
}

// The suite's storage file, with a second connection of the test's own that reads the
// rows and can make SQLite refuse chosen writes.
struct Disk
{
    // The order of members matters: the library points into the store owned by dir, and file needs
    // the path of dir. Members are destroyed in reverse, so dir goes last.
    TempStorage dir;
    std::unique_ptr<frame::DocumentLibrary> library;
    StorageFile file{dir.path()};

    Disk() { open(); }

    frame::DocumentLibrary &open()
    {
        library = std::make_unique<frame::DocumentLibrary>(&dir.store());
        library->restore();
        return *library;
    }
    // A new start of the program: a new connection and a new store.
    frame::DocumentLibrary &restart()
    {
        // The library has to go before the store it points to is reopened. References returned by
        // an earlier open() or restart() are no longer valid after this.
        library.reset();
        dir.reopen();
        return open();
    }

    void fill(int count)
    {
        // All documents are added in one update, so the library saves them together, in the order
        // d0, d1, d2 and so on.
        library->update([count](frame::LibraryState &s) {
            for (int i = 0; i < count; ++i)
                s.docs.append(document(QStringLiteral("d%1").arg(i), QStringLiteral("Document %1").arg(i), 20));
        });
    }

    // The value is dereferenced unchecked, so the library must have been saved at least once.
    QJsonObject savedState() { return QJsonDocument::fromJson(*dir.store().get(storeKey)).object().value(QLatin1String("state")).toObject(); }
};

QStringList titles(const frame::DocumentLibrary &library)
{
    QStringList list;
    for (const frame::SuiteDocument &doc : library.docs())
        list.append(doc.title);
    return list;
}

} // namespace

TEST(LibraryStorage, RoundTripAndOneTitleChangeWritesOneRow)
{
    Disk disk;
    disk.fill(5);
    disk.library->update([](frame::LibraryState &s) {
        s.loaded = true;
        s.extra.insert(QStringLiteral("laterField"), QStringLiteral("kept"));
    });
    const QList<frame::SuiteDocument> written = disk.library->docs();
    // The slash in the pattern leaves out the envelope, whose key is the bare name.
    const QMap<QString, QByteArray> before = disk.file.rows("vellum-documents/%");
    ASSERT_EQ(before.size(), 5);
    EXPECT_FALSE(disk.savedState().contains(QLatin1String("docs"))) << "the documents live in their rows";

    disk.library->updateDoc(QStringLiteral("d2"), {{QStringLiteral("title"), QStringLiteral("Rapport")}});
    const QMap<QString, QByteArray> after = disk.file.rows("vellum-documents/%");
    ASSERT_EQ(after.size(), 5);
    int unchanged = 0;
    // A key absent before yields an empty value, which differs from any written row, so a renamed
    // row would not count as unchanged.
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        unchanged += before.value(it.key()) == it.value();
    EXPECT_EQ(unchanged, 4) << "only the changed document's row is written";

    frame::DocumentLibrary &again = disk.restart();
    ASSERT_EQ(again.docs().size(), 5);
    EXPECT_EQ(titles(again), (QStringList{"Document 0", "Document 1", "Rapport", "Document 3", "Document 4"}));
    // Document 2 is left out because its title and update time have changed; its content is
    // compared separately below.
    for (int i : {0, 1, 3, 4})
        EXPECT_EQ(again.docs().at(i).toJson(), written.at(i).toJson());
    EXPECT_EQ(again.docs().at(2).content, written.at(2).content);
    EXPECT_TRUE(again.state().loaded);
    EXPECT_EQ(again.state().extra.value(QLatin1String("laterField")).toString(), QStringLiteral("kept"));
}

TEST(LibraryStorage, LibrarySavedWholeLoadsAndIsSplitByItsFirstSave)
{
    Disk disk;
    QJsonArray docs;
    for (int i = 0; i < 3; ++i)
        docs.append(document(QStringLiteral("old%1").arg(i), QStringLiteral("Ancien %1").arg(i), 3).toJson());
    const QJsonObject state{{QStringLiteral("docs"), docs}, {QStringLiteral("loaded"), true}, {QStringLiteral("laterField"), 7}};
    // Writes the older layout by hand: one value holding the whole library, with the documents
    // inside the state.
    disk.dir.store().set(storeKey, QJsonDocument(QJsonObject{{QStringLiteral("state"), state}, {QStringLiteral("version"), 0}}).toJson(QJsonDocument::Compact));

    frame::DocumentLibrary &library = disk.restart();
    EXPECT_EQ(titles(library), (QStringList{"Ancien 0", "Ancien 1", "Ancien 2"}));
    EXPECT_TRUE(disk.file.rows("vellum-documents/%").isEmpty()) << "restoring writes nothing";

    library.updateDoc(QStringLiteral("old1"), {{QStringLiteral("title"), QStringLiteral("Nouveau")}});
    // One title changed, yet all three rows appear: once the envelope no longer carries the
    // documents, those left alone need rows too.
    EXPECT_EQ(disk.file.rows("vellum-documents/%").size(), 3);
    EXPECT_FALSE(disk.savedState().contains(QLatin1String("docs")));

    frame::DocumentLibrary &again = disk.restart();
    EXPECT_EQ(titles(again), (QStringList{"Ancien 0", "Nouveau", "Ancien 2"}));
    EXPECT_EQ(again.docs().at(2).toJson(), docs.at(2).toObject());
    // A field the library does not know has to survive both the load and the move to the new
    // layout.
    EXPECT_EQ(again.state().extra.value(QLatin1String("laterField")).toInt(), 7);
}

TEST(LibraryStorage, RefusedWriteKeepsTheSavedLibraryWhole)
{
    // Refusing every row, or the envelope alone after the rows went in.
    for (const QByteArray &refused : {QByteArray("vellum-documents/%"), QByteArray("vellum-documents")}) {
        SCOPED_TRACE(refused.constData());
        Disk disk;
        disk.fill(4);
        const QMap<QString, QByteArray> rowsBefore = disk.file.rows("vellum-documents/%");
        const QByteArray envelopeBefore = *disk.dir.store().get(storeKey);

        disk.file.refuseWrites(refused);
        EXPECT_THROW(disk.library->updateDoc(QStringLiteral("d1"), {{QStringLiteral("title"), QStringLiteral("Perdu")}}), frame::StorageError);
        EXPECT_THROW(disk.library->createDoc(), frame::StorageError);
        // Four documents plus the one whose creation threw: the library keeps the change in memory
        // although saving failed.
        EXPECT_EQ(disk.library->docs().size(), 5) << "the change stays on screen";
        EXPECT_EQ(disk.file.rows("vellum-documents/%"), rowsBefore) << "nothing half-written is left behind";
        EXPECT_EQ(*disk.dir.store().get(storeKey), envelopeBefore);
        // The restart drops what was only in memory, so the new title and the fifth document are
        // both gone.
        EXPECT_EQ(titles(disk.restart()), (QStringList{"Document 0", "Document 1", "Document 2", "Document 3"}));

        // Once writes succeed again, the next change saves it.
        disk.file.allowWrites();
        disk.library->updateDoc(QStringLiteral("d1"), {{QStringLiteral("title"), QStringLiteral("Enfin")}});
        EXPECT_EQ(titles(disk.restart()), (QStringList{"Document 0", "Enfin", "Document 2", "Document 3"}));
    }
}

TEST(LibraryStorage, DeletedDocumentsRowIsRemovedEvenWhenTheRemovalWaits)
{
    Disk disk;
    disk.fill(3);
    disk.library->deleteDoc(QStringLiteral("d0"));
    EXPECT_EQ(disk.file.rows("vellum-documents/%").size(), 2);

    // A removal the storage refuses is not a failed save; a later save removes the row.
    disk.file.sql("CREATE TRIGGER keep BEFORE DELETE ON kv BEGIN SELECT RAISE(ABORT, 'busy'); END;");
    disk.library->deleteDoc(QStringLiteral("d1"));
    EXPECT_EQ(disk.file.rows("vellum-documents/%").size(), 2);
    // The row of d1 still exists, but the document does not come back: the saved envelope, and not
    // the mere presence of a row, decides what belongs to the library.
    EXPECT_EQ(titles(disk.restart()), QStringList{"Document 2"});
    disk.file.sql("DROP TRIGGER keep");
    // The library was restarted since the refusal, so the row still to be removed has to be
    // recognised from what is on disk.
    disk.library->updateDoc(QStringLiteral("d2"), {{QStringLiteral("title"), QStringLiteral("Seul")}});
    EXPECT_EQ(disk.file.rows("vellum-documents/%").size(), 1);
    EXPECT_EQ(titles(disk.restart()), QStringList{"Seul"});
}

TEST(LibraryStorage, UnreadableRowKeepsTheRestAndIsNeverOverwritten)
{
    Disk disk;
    disk.fill(3);
    const QString damagedKey = disk.file.rows("vellum-documents/%").firstKey();
    // Cut off in the middle of an object, the value is no JSON, so this row cannot be read on
    // restart.
    disk.file.sql("UPDATE kv SET value = '{not json' WHERE key = '" + damagedKey.toUtf8() + "'");

    frame::DocumentLibrary &library = disk.restart();
    EXPECT_EQ(library.docs().size(), 2);
    // Two saves follow, one adding a document and one changing a document that was read, to show
    // that neither touches the damaged row.
    library.createDoc();
    library.updateDoc(library.docs().last().id, {{QStringLiteral("title"), QStringLiteral("x")}});
    EXPECT_EQ(disk.file.rows("vellum-documents/%").value(damagedKey), QByteArray("{not json")) << "left for recovery";
    // Two readable documents and the new one; the damaged row is still not counted.
    EXPECT_EQ(disk.restart().docs().size(), 3);
}

TEST(LibraryStorage, UpdateSurvivesKillRightAfterItReturned)
{
    Disk disk;
    disk.fill(3);
    // The parent gives up its library before the fork, so the child's is the only one changing the
    // documents.
    disk.library.reset();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        frame::SqliteKeyValueStore kv(disk.dir.path());
        frame::DocumentLibrary library(&kv);
        library.restore();
        library.updateDoc(QStringLiteral("d1"), {{QStringLiteral("title"), QStringLiteral("Sauvé")}});
        library.deleteDoc(QStringLiteral("d2"));
        // No destructor runs, so a change waiting for a later write would be lost. The update and
        // the deletion must both be on disk already.
        raise(SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(titles(disk.restart()), (QStringList{"Document 0", "Sauvé"}));
}

TEST(LibraryStorage, TwoWritersOnOneStorageKeepEachOthersDocuments)
{
    Disk disk;
    disk.fill(2);
    // A second process on the same file, started while the first runs.
    frame::SqliteKeyValueStore otherConnection(disk.dir.path());
    frame::DocumentLibrary other(&otherConnection);
    // Both libraries now hold d0 and d1, and from here on each changes its own copy without being
    // told of the other's changes.
    other.restore();

    const QString mine = disk.library->createDoc().id;
    const QString theirs = other.createDoc(QStringLiteral("sheets")).id;
    disk.library->updateDoc(mine, {{QStringLiteral("title"), QStringLiteral("Le mien")}});
    other.updateDoc(theirs, {{QStringLiteral("title"), QStringLiteral("Le sien")}});
    // The first library still holds the old title of d0 and saves twice more below. Writing back
    // documents it has not changed would undo this.
    other.updateDoc(QStringLiteral("d0"), {{QStringLiteral("title"), QStringLiteral("Changé ailleurs")}});
    disk.library->deleteDoc(QStringLiteral("d1"));
    disk.library->updateDoc(mine, {{QStringLiteral("title"), QStringLiteral("Le mien, encore")}});

    QStringList afterwards = titles(disk.restart());
    // Sorted because the test makes no claim about where documents added by two writers end up
    // relative to each other.
    afterwards.sort();
    EXPECT_EQ(afterwards, (QStringList{"Changé ailleurs", "Le mien, encore", "Le sien"}))
        << "every document either wrote is kept; a document one of them left alone keeps the other's change";
    EXPECT_EQ(disk.file.rows("vellum-documents/%").size(), 3) << "the deleted document's row is gone";
}

TEST(LibraryStorage, LibraryInNumberedRowsLoadsAndIsRewrittenUnderIds)
{
    Disk disk;
    // Uses the library's own row format, so only the keys and the envelope belong to the older
    // numbered layout.
    const QByteArray first = frame::libraryrows::rowText(document(QStringLiteral("n1"), QStringLiteral("Premier"), 2));
    const QByteArray second = frame::libraryrows::rowText(document(QStringLiteral("n2"), QStringLiteral("Second"), 2));
    disk.dir.store().set(QStringLiteral("vellum-documents/docs/4"), first);
    disk.dir.store().set(QStringLiteral("vellum-documents/docs/7"), second);
    disk.dir.store().set(QStringLiteral("vellum-documents/docs/9"), "{damaged");
    // The list gives the order of the documents: row 4 is n1, row 9 cannot be read and is skipped,
    // row 7 is n2.
    disk.dir.store().set(storeKey, R"({"state":{"loaded":false,"docRows":{"rows":[4,9,7],"next":10,"retired":[]}},"version":0})");

    frame::DocumentLibrary &library = disk.restart();
    EXPECT_EQ(titles(library), (QStringList{"Premier", "Second"}));
    // Changing n2 alone is enough to move n1 to a row under its id as well.
    library.updateDoc(QStringLiteral("n2"), {{QStringLiteral("title"), QStringLiteral("Deuxième")}});
    EXPECT_EQ(disk.file.keys("vellum-documents/%"),
              (QStringList{"vellum-documents/doc/n1", "vellum-documents/doc/n2", "vellum-documents/docs/9"}))
        << "the numbered rows that were read are replaced; the damaged one is left for recovery";
    EXPECT_EQ(titles(disk.restart()), (QStringList{"Premier", "Deuxième"}));
}
