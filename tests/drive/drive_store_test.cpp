/*
 * Tests the Drive's list of items together with the two things it relies on: a key-value storage
 * for the records and a content folder for the bytes. The tests act through the store's methods
 * and compare the names in its views, so order and membership are checked at once. Persistence is
 * checked by restoring a second store from the same storage. The last tests count the writes and
 * read data in the older single-value form, which ties them to how the list is cut into chunks.
 */
#include "suite/drive/model/content_store.h"
#include "suite/drive/model/drive_linking.h"
#include "suite/drive/model/drive_store.h"
#include "suite/frame/model/library/document_library.h"
#include "support/temp_storage.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace drive;

namespace {

QStringList names(const QList<DriveItem> &items)
{
    QStringList list;
    for (const DriveItem &item : items)
        list.append(item.name);
    return list;
}

// The members are declared in the order they depend on each other: the content folder lies under
// the storage's path, and the store is given pointers to both. Moving one would build or destroy
// them in the wrong order.
class DriveStoreTest : public ::testing::Test
{
protected:
    DriveStoreTest()
        : contents(storage.path() + QStringLiteral("/drive-content")),
          store(&storage.store(), &contents)
    {
        store.restore();
    }

    // Imports the bytes first, since the record needs the resulting key and size. Leaving `parent`
    // out means the current folder, while an empty string means the root.
    DriveItem upload(const QString &name, const QByteArray &bytes, const QString &mime, std::optional<QString> parent = std::nullopt)
    {
        const auto written = contents.importBytes(bytes);
        return store.addUploadedFile(name, mime, written.size, written.key, parent);
    }

    TempStorage storage;
    ContentStore contents;
    DriveStore store;
};

} // namespace

// Choosing the same key again reverses the direction, and for sizes "asc" puts the largest first:
// 5000, 300, 10. The folder and the starred file, with its 20 bytes, stay ahead in both
// directions.
TEST_F(DriveStoreTest, SortsFoldersThenStarredThenByTheKey)
{
    store.createFolder(QStringLiteral("Dossier"));
    store.addUploadedFile(QStringLiteral("petit"), QStringLiteral("text/plain"), 10, {});
    const DriveItem big = store.addUploadedFile(QStringLiteral("grand"), QStringLiteral("text/plain"), 5000, {});
    const DriveItem star = store.addUploadedFile(QStringLiteral("étoile"), QStringLiteral("text/plain"), 20, {});
    store.addUploadedFile(QStringLiteral("moyen"), QStringLiteral("text/plain"), 300, {});
    // The starred file is neither the largest nor the smallest, so its place near the top can only
    // come from the star.
    store.toggleStar(star.id);
    store.setSortBy(QStringLiteral("size"));
    EXPECT_EQ(store.state().sortDir, QStringLiteral("asc"));
    EXPECT_EQ(names(store.listed()), (QStringList{"Dossier", "étoile", "grand", "moyen", "petit"}));
    store.setSortBy(QStringLiteral("size"));
    EXPECT_EQ(store.state().sortDir, QStringLiteral("desc"));
    EXPECT_EQ(names(store.listed()), (QStringList{"Dossier", "étoile", "petit", "moyen", "grand"}));
    // By type, folders take their place among the types.
    store.toggleStar(star.id);
    store.setSortBy(QStringLiteral("type"), QStringLiteral("asc"));
    EXPECT_EQ(store.listed().first().type, QStringLiteral("file"));
    EXPECT_EQ(store.listed().last().type, QStringLiteral("folder"));
    // Names in French order, accents and case aside.
    store.setSortBy(QStringLiteral("name"), QStringLiteral("asc"));
    // The star is off by now, so "étoile" is placed by its letters. Comparing character codes
    // would put it after "petit".
    EXPECT_EQ(names(store.listed()), (QStringList{"Dossier", "étoile", "grand", "moyen", "petit"}));
    EXPECT_EQ(big.type, QStringLiteral("file"));
}

// Here "asc" means newest first. The times are chosen so that comparing them as text goes wrong:
// 11:30 at +02:00 is 09:30 UTC and belongs after 10:00, and `10:00:00Z` would sort ahead of
// `10:00:00.001Z` because `Z` follows the full stop.
TEST_F(DriveStoreTest, SortsByDateAcrossMonthsMillisecondsAndOffsets)
{
    // The store's own UTC form and times written elsewhere with an offset or without milliseconds.
    const QList<QPair<QString, QString>> times = {{"ms", "2026-03-01T10:00:00.500Z"},
                                                  {"vieux", "2025-12-31T23:59:59.000Z"},
                                                  {"fevrier", "2026-02-28T23:59:59.999Z"},
                                                  {"decale", "2026-03-01T11:30:00.000+02:00"},
                                                  {"midi", "2026-03-01T10:00:00Z"},
                                                  {"apres", "2026-03-01T10:00:00.001Z"}};
    for (const auto &[name, time] : times) {
        const DriveItem item = store.addUploadedFile(name, QStringLiteral("text/plain"), 1, {});
        // Adding an item takes no time as an argument, so the wanted one is written into the state
        // afterwards.
        store.update([&](DriveState &s) {
            for (DriveItem &i : s.items)
                if (i.id == item.id)
                    i.updatedAt = time;
        });
    }
    store.setSortBy(QStringLiteral("date"), QStringLiteral("asc"));
    EXPECT_EQ(names(store.listed()), (QStringList{"ms", "apres", "midi", "decale", "fevrier", "vieux"}));
    store.setActiveSection(QStringLiteral("recent"));
    EXPECT_EQ(names(store.listed()), (QStringList{"ms", "apres", "midi", "decale", "fevrier", "vieux"}));
}

// One document lies two folders deep and the other at the root, and the search ignores case.
TEST_F(DriveStoreTest, SearchFindsItemsInEveryFolderButNotInTheTrash)
{
    const DriveItem a = store.createFolder(QStringLiteral("A"));
    const DriveItem b = store.createFolder(QStringLiteral("B"), a.id);
    store.createLinkedDoc(QStringLiteral("writer"), QStringLiteral("Rapport annuel"), QStringLiteral("d1"), b.id);
    store.createLinkedDoc(QStringLiteral("sheets"), QStringLiteral("rapport budget"), QStringLiteral("d2"), QString());
    store.setSearch(QStringLiteral("RAPPORT"));
    EXPECT_EQ(store.listed().size(), 2);
    // A trashed folder takes what it holds out of every view but the trash.
    store.trashItem(a.id);
    EXPECT_EQ(names(store.listed()), QStringList{"rapport budget"});
    store.setSearch({});
    store.setActiveSection(QStringLiteral("recent"));
    EXPECT_EQ(names(store.listed()), QStringList{"rapport budget"});
    store.setActiveSection(QStringLiteral("trash"));
    // The trash lists the folder that was thrown away but not what lies inside it.
    EXPECT_EQ(names(store.listed()), QStringList{"A"});
    // Restoring the outer folder is enough to make the nested document findable again.
    store.restoreItem(a.id);
    store.setActiveSection(QStringLiteral("drive"));
    store.setSearch(QStringLiteral("rapport"));
    EXPECT_EQ(store.listed().size(), 2);
}

// Two items hold the same bytes, one inside the deleted folder and one outside. The content may go
// only when no remaining item names its key.
TEST_F(DriveStoreTest, DeletingAFolderForEverTakesEverythingInsideAndItsContents)
{
    const DriveItem outer = store.createFolder(QStringLiteral("Projets"));
    const DriveItem inner = store.createFolder(QStringLiteral("2027"), outer.id);
    const DriveItem file = upload(QStringLiteral("plan.txt"), "le plan", QStringLiteral("text/plain"), inner.id);
    const DriveItem shared = upload(QStringLiteral("copie.txt"), "partagé", QStringLiteral("text/plain"), inner.id);
    const DriveItem kept = upload(QStringLiteral("ailleurs.txt"), "partagé", QStringLiteral("text/plain"), QString());
    ASSERT_TRUE(contents.contains(file.storageKey));
    // Both selected items disappear with the outer folder, so their ids must leave the selection
    // too.
    store.setSelected({inner.id, file.id});
    store.trashItem(outer.id);
    store.emptyTrash();
    EXPECT_EQ(names(store.state().items), QStringList{"ailleurs.txt"});
    EXPECT_FALSE(contents.contains(file.storageKey));
    // Another item still names the same bytes: they stay.
    EXPECT_TRUE(contents.contains(kept.storageKey));
    EXPECT_EQ(shared.storageKey, kept.storageKey);
    EXPECT_TRUE(store.selectedIds().isEmpty());
}

// A folder moved into its own subtree would form a loop cut off from the root. The test refuses
// the folder itself, its child, and a plain file as destination, then accepts a move to a sibling.
TEST_F(DriveStoreTest, MovesNeverPutAFolderInsideItself)
{
    const DriveItem a = store.createFolder(QStringLiteral("A"));
    const DriveItem b = store.createFolder(QStringLiteral("B"), a.id);
    const DriveItem c = store.createFolder(QStringLiteral("C"));
    const DriveItem file = store.addUploadedFile(QStringLiteral("f"), {}, 3, {});
    EXPECT_FALSE(store.moveItem(a.id, a.id));
    EXPECT_FALSE(store.moveItem(a.id, b.id));
    EXPECT_FALSE(store.moveItem(c.id, file.id));
    EXPECT_TRUE(store.moveItem(a.id, c.id));
    EXPECT_EQ(store.state().item(a.id)->parentId, c.id);
    // C is the only folder left at the root and cannot be its own destination, so nothing is
    // offered there.
    EXPECT_EQ(names(store.views().moveTargets(QString(), {c.id})), QStringList{});
    EXPECT_EQ(names(store.views().moveTargets(c.id, {file.id})), QStringList{"A"});
    // The path is rebuilt from the parents after the move, so B now shows C above A.
    EXPECT_EQ(names(store.views().breadcrumb(b.id)), (QStringList{"C", "A", "B"}));
}

// A copy of a link names no document and so has no address to open, and a copy of a file has no
// storage key. The star is not carried over either.
TEST_F(DriveStoreTest, DuplicatesKeepNeitherTheLinkNorTheContent)
{
    const DriveItem link = store.createLinkedDoc(QStringLiteral("writer"), QStringLiteral("Lettre"), QStringLiteral("doc-1"));
    const DriveItem file = upload(QStringLiteral("a.txt"), "abc", QStringLiteral("text/plain"));
    store.toggleStar(link.id);
    const DriveItem copy = *store.duplicateItem(link.id);
    EXPECT_EQ(copy.name, QStringLiteral("Copie de Lettre"));
    EXPECT_TRUE(copy.docId.isEmpty());
    EXPECT_FALSE(copy.starred);
    EXPECT_TRUE(documentAddress(copy.type, copy.docId).isEmpty());
    EXPECT_TRUE(store.duplicateItem(file.id)->storageKey.isEmpty());
}

// The blank name comes second, so the trimmed one must still be there at the end.
TEST_F(DriveStoreTest, RenamesTrimAndIgnoreBlankNames)
{
    const DriveItem folder = store.createFolder(QStringLiteral("Ancien"));
    store.renameItem(folder.id, QStringLiteral("  Nouveau  "));
    store.renameItem(folder.id, QStringLiteral("   "));
    EXPECT_EQ(store.state().item(folder.id)->name, QStringLiteral("Nouveau"));
}

// The second store shares nothing in memory with the first. The view mode and current folder come
// back with the items, while the search text starts empty.
TEST_F(DriveStoreTest, ItemsAndContentsSurviveARestart)
{
    const DriveItem folder = store.createFolder(QStringLiteral("Photos"));
    store.setCurrentFolder(folder.id);
    // The length is given because the array holds raw bytes: 0x89 followed by the eight characters
    // of "PNG fake" makes 9. The item lands in the current folder as no parent is passed.
    const DriveItem picture = upload(QStringLiteral("chat.png"), QByteArray("\x89PNG fake", 9), QStringLiteral("image/png"));
    store.setViewMode(QStringLiteral("list"));
    store.setSearch(QStringLiteral("chat"));

    ContentStore reopenedContents(storage.path() + QStringLiteral("/drive-content"));
    DriveStore reopened(&storage.reopen(), &reopenedContents);
    reopened.restore();
    const DriveItem *restored = reopened.state().item(picture.id);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->type, QStringLiteral("image"));
    EXPECT_EQ(restored->parentId, folder.id);
    EXPECT_EQ(reopenedContents.read(restored->storageKey), QByteArray("\x89PNG fake", 9));
    EXPECT_EQ(reopened.state().viewMode, QStringLiteral("list"));
    EXPECT_EQ(reopened.state().currentFolderId, folder.id);
    EXPECT_TRUE(reopened.searchQuery().isEmpty());
}

// Linking may be repeated: the first run adds the two writer documents and leaves the mail one
// out, and the second finds nothing to add. The links go to the root although another folder is
// current.
TEST_F(DriveStoreTest, EveryLibraryDocumentGetsOneLinkAtTheRoot)
{
    frame::DocumentLibrary library(&storage.store());
    library.restore();
    library.createDoc(QStringLiteral("writer"));
    const frame::SuiteDocument second = library.createDoc(QStringLiteral("writer"));
    library.updateDoc(second.id, {{QStringLiteral("title"), QStringLiteral("Compte rendu")}});
    library.createDoc(QStringLiteral("mail"));
    const DriveItem folder = store.createFolder(QStringLiteral("Dossier"));
    store.setCurrentFolder(folder.id);

    EXPECT_EQ(linkLibraryDocuments(store, library), 2);
    EXPECT_EQ(linkLibraryDocuments(store, library), 0);
    const QList<DriveItem> root = store.views().children(QString(), {});
    EXPECT_EQ(names(root), (QStringList{"Dossier", "Compte rendu", "Sans titre"}));
    EXPECT_TRUE(store.hasDocId(second.id));

    // A document made from Drive is linked once, in the current folder, even when a
    // listener of the library links it first.
    QObject::connect(&library, &frame::DocumentLibrary::changed, &store, [&] { linkLibraryDocuments(store, library); });
    // Creating the document makes the library announce a change, so the listener runs in the
    // middle of this call and may link the document first. The link must still end up once, in the
    // current folder.
    const QString address = createDocument(store, library, QStringLiteral("deck"));
    ASSERT_TRUE(address.startsWith(QStringLiteral("/deck/")));
    const QList<DriveItem> inFolder = store.views().children(folder.id, {});
    ASSERT_EQ(inFolder.size(), 1);
    EXPECT_EQ(inFolder.first().type, QStringLiteral("deck"));
    EXPECT_EQ(address, documentAddress(QStringLiteral("deck"), inFolder.first().docId));
    // The folder, two writer links and the deck make four, so no second link to the deck is left
    // at the root.
    EXPECT_EQ(store.state().items.size(), 4);
}

// A plain click keeps only the clicked item, even when several are selected, but clears the
// selection if that item was alone in it.
TEST_F(DriveStoreTest, PlainClicksSelectAloneAndModifiersToggle)
{
    const DriveItem a = store.createFolder(QStringLiteral("A"));
    const DriveItem b = store.createFolder(QStringLiteral("B"));
    store.toggleSelect(a.id, false);
    store.toggleSelect(b.id, true);
    EXPECT_EQ(store.selectedIds(), (QStringList{a.id, b.id}));
    store.toggleSelect(a.id, false);
    EXPECT_EQ(store.selectedIds(), QStringList{a.id});
    store.toggleSelect(a.id, false);
    EXPECT_TRUE(store.selectedIds().isEmpty());
    store.setSearch(QStringLiteral("x"));
    store.setFilterType(QStringLiteral("folder"));
    // Entering a folder drops both the search and the type filter, so the folder is shown whole.
    store.setCurrentFolder(a.id);
    EXPECT_TRUE(store.searchQuery().isEmpty());
    EXPECT_TRUE(store.filterType().isEmpty());
}

namespace {

// Counts the writes that reach the storage and their bytes.
class CountingStore final : public frame::MemoryKeyValueStore
{
public:
    void set(const QString &key, const QByteArray &value) override
    {
        // Recorded before the value is passed on, one entry for each call, so writing the same key
        // twice counts as two. The base class still stores the value, which lets another store
        // read it back.
        written.append(key);
        bytes += value.size();
        frame::MemoryKeyValueStore::set(key, value);
    }
    QStringList written;
    qint64 bytes = 0;
};

} // namespace

// Saves a large list once, then measures how much a small change costs. The writes must stay few
// and small, and a store restored from the chunks must give the same list.
TEST(DriveStoreSaving, TenThousandItemsAreSavedInChunksAndAChangeRewritesOne)
{
    CountingStore kv;
    // No content folder is given, as linked documents have no bytes of their own.
    DriveStore store(&kv, nullptr);
    store.linkDocuments([] {
        QList<DriveItem> links;
        for (int i = 0; i < 10000; ++i) {
            DriveItem link;
            link.name = QStringLiteral("Document %1").arg(i);
            link.type = QStringLiteral("writer");
            link.docId = QStringLiteral("doc-%1").arg(i);
            links.append(link);
        }
        return links;
    }());
    ASSERT_EQ(store.state().items.size(), 10000);
    // The ids are taken now, because the folder added later goes to the front and shifts the
    // positions.
    const QString middle = store.state().items.at(5000).id, last = store.state().items.last().id;

    // Clears the counts of the first full save, leaving those of the rename alone.
    kv.written.clear();
    kv.bytes = 0;
    store.renameItem(middle, QStringLiteral("Renommé"));
    EXPECT_EQ(kv.written.size(), 2) << "the changed chunk, then the envelope";
    EXPECT_LT(kv.bytes, 100 * 1024);
    kv.written.clear();
    // The new item goes to the front. If chunks were cut at fixed positions, each one would shift
    // and be written again, so the limit of 3 checks that the later ones are left as they are.
    const DriveItem folder = store.createFolder(QStringLiteral("Nouveau"));
    EXPECT_LE(kv.written.size(), 3) << "a new first chunk (and the one it joined), then the envelope";

    DriveStore reread(&kv, nullptr);
    reread.restore();
    ASSERT_EQ(reread.state().items.size(), 10001);
    EXPECT_EQ(reread.state().items.first().id, folder.id);
    EXPECT_EQ(reread.state().item(middle)->name, QStringLiteral("Renommé"));
    // The last item is the first document that was passed in, so the order of the list is kept
    // across chunks.
    EXPECT_EQ(reread.state().item(last)->docId, QStringLiteral("doc-0"));
}

// The stored value holds the items directly in its state. It must be readable as it is, and the
// next change saves it in the chunked form under the same key.
TEST(DriveStoreSaving, AStoreSavedWholeByAnEarlierVersionIsReadThenSplit)
{
    frame::MemoryKeyValueStore kv;
    kv.set(QStringLiteral("vellum-drive"),
           R"({"state":{"items":[{"id":"a","name":"Ancien","type":"folder","parentId":null,"size":0,"starred":true,"trashedAt":null,)"
           R"("createdAt":"2026-01-01T00:00:00.000Z","updatedAt":"2026-01-01T00:00:00.000Z"}],"viewMode":"list"},"version":1})");
    DriveStore store(&kv, nullptr);
    store.restore();
    ASSERT_EQ(store.state().items.size(), 1);
    EXPECT_EQ(store.state().items.first().name, QStringLiteral("Ancien"));
    // Any change would trigger the save. This one also turns the star from true to false, so the
    // second store shows that it read the new data.
    store.toggleStar(QStringLiteral("a"));
    EXPECT_FALSE(kv.get(QStringLiteral("vellum-drive"))->contains("\"items\"")) << "the envelope names chunks now";
    DriveStore reread(&kv, nullptr);
    reread.restore();
    ASSERT_EQ(reread.state().items.size(), 1);
    EXPECT_FALSE(reread.state().items.first().starred);
    // The view mode was set only in the old value, so it must have been carried over into the new
    // one.
    EXPECT_EQ(reread.state().viewMode, QStringLiteral("list"));
}
