// The notes on disk: the envelope and its chunks of notes in the suite's SQLite file.
#include "suite/notes/model/notes_store.h"
#include "support/storage_file.h"
#include "support/temp_storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace notes;

namespace {

// One paragraph block per text, then a ticked task item around an empty paragraph, so that a tree
// built here also has a box for taskProgress() to count.
QJsonObject paragraphs(const QStringList &texts)
{
    QJsonArray blocks;
    for (const QString &text : texts)
        blocks.append(QJsonObject{{"type", "paragraph"}, {"content", QJsonArray{QJsonObject{{"type", "text"}, {"text", text}}}}});
    blocks.append(QJsonObject{{"type", "taskList"},
                              {"content", QJsonArray{QJsonObject{{"type", "taskItem"}, {"attrs", QJsonObject{{"checked", true}}},
                                                                 {"content", QJsonArray{QJsonObject{{"type", "paragraph"}}}}}}}});
    return {{"type", "doc"}, {"content", blocks}};
}

// Texts that a scanner of the saved text could take for the end of a tree.
const QStringList tricky = {QStringLiteral("a } b ] c"), QStringLiteral("guillemets \" et \\ barre"),
                            QStringLiteral("{\"content\":{}}"), QStringLiteral("été ✓ 🎉"), QStringLiteral("ligne\nsuivante")};

// What is set here depends on the index alone, timestamps included, so a second call with the same
// count gives equal notes. Remainders vary the shape: note 5 has no title, note 14 (14 % 11 = 3)
// holds an HTML string instead of a tree, note 18 (18 % 11 = 7) has no content set, and note 9
// carries an extra field.
QList<Note> manyNotes(int count)
{
    QList<Note> list;
    for (int i = 0; i < count; ++i) {
        Note note;
        note.id = QStringLiteral("n%1").arg(i);
        note.notebookId = defaultNotebookId();
        // Multiples of 5 get no title and tricky holds five texts, so its first text turns up in
        // contents but not in titles: note 10 is untitled, yet its second paragraph is "a } b ]
        // c".
        note.title = i % 5 ? QStringLiteral("Note %1 %2").arg(i).arg(tricky.at(i % tricky.size())) : QString();
        if (i % 11 == 3)
            note.content = QJsonValue(QStringLiteral("<p>ancienne note en HTML</p>"));
        else if (i % 11 != 7)
            note.content = paragraphs({QStringLiteral("Paragraphe %1").arg(i), tricky.at(i % tricky.size())});
        note.tags = {QStringLiteral("t%1").arg(i % 3)};
        note.pinned = i % 17 == 0;
        note.createdAt = note.updatedAt = QStringLiteral("2025-01-01T08:00:00.000Z");
        if (i % 9 == 0)
            note.extra.insert("future", i);
        list.append(note);
    }
    return list;
}

// The suite's storage file, with a second connection of the test's own that can make
// SQLite refuse chosen writes.
struct Disk
{
    // Declared first because file is opened from its path, and because members are destroyed in
    // reverse order: store, which was given a pointer to the key-value store in here, goes before
    // it.
    TempStorage storage;
    std::unique_ptr<NotesStore> store;
    StorageFile file{storage.path()};

    Disk() { open(storage.store()); }

    // The reference returned is into store, so it ends with the next open() or restart(). Tests
    // copy out the notes they want to compare across a restart.
    NotesStore &open(frame::KeyValueStore &kv)
    {
        store = std::make_unique<NotesStore>(&kv);
        store->restore();
        return *store;
    }
    NotesStore &restart()
    {
        // Destroyed before reopen() is called. Left to the assignment in open(), the old store
        // would still be alive while its storage is reopened and the new one restores.
        store.reset();
        return open(storage.reopen());
    }

    // Asked through the test's own connection, so the list shows what has reached the file and not
    // what a NotesStore has in memory.
    QStringList chunkKeys() { return file.keys("vellum-notes/notes/%"); }
    // An envelope must have been saved before this is called, since the result of get() is
    // dereferenced at once.
    QJsonObject envelope() { return QJsonDocument::fromJson(*storage.store().get("vellum-notes")).object(); }
};

} // namespace

TEST(NotesStorage, ChunkedSaveRoundTripsEveryNote)
{
    Disk disk;
    disk.store->update([](NotesState &s) {
        s.notes = manyNotes(700);
        s.sortOrder = "title";
    });
    // A copy, because restart() destroys the store whose state is read here.
    const QList<Note> saved = disk.store->state().notes;
    EXPECT_GE(disk.chunkKeys().size(), 3);
    const QJsonObject state = disk.envelope().value("state").toObject();
    EXPECT_FALSE(state.contains("notes")) << "the notes live in their chunks";
    EXPECT_EQ(disk.envelope().value("version").toInt(), 2);

    NotesStore &again = disk.restart();
    ASSERT_EQ(again.state().notes.size(), 700);
    EXPECT_EQ(again.state().sortOrder, "title");
    for (int i = 0; i < 700; ++i) {
        const Note &note = again.state().notes.at(i);
        SCOPED_TRACE(note.id.toStdString());
        // Plain text and progress come from the chunk; the tree is read on demand.
        EXPECT_EQ(again.plainTextOf(note), plainText(saved.at(i).content));
        EXPECT_EQ(note.content.taskProgress(), taskProgress(saved.at(i).content));
        // The whole note is compared last, so the plain text and the progress have been asked for
        // before this comparison can need the tree.
        EXPECT_EQ(note, saved.at(i));
    }
}

TEST(NotesStorage, OneEditRewritesOnlyItsChunk)
{
    Disk disk;
    disk.store->update([](NotesState &s) { s.notes = manyNotes(1000); });
    const QStringList before = disk.chunkKeys();
    disk.store->updateNote("n500", {{"content", paragraphs({"changé"})}});
    const QStringList after = disk.chunkKeys();
    ASSERT_EQ(after.size(), before.size());
    QStringList replaced = before;
    // What is left are the old keys that are gone. With keys 1, 2, 3 before and 1, 3, 4 after,
    // only 2 remains: an edited chunk is saved under a new key and its old entry dropped, while
    // the other keys stay.
    replaced.removeIf([&](const QString &key) { return after.contains(key); });
    EXPECT_EQ(replaced.size(), 1) << "only the chunk that holds the note";

    // The new note goes to the front of the list, ahead of the 1000 others, and both this and the
    // edit of n500 must come back.
    const Note created = disk.store->createNote();
    NotesStore &again = disk.restart();
    EXPECT_EQ(again.state().notes.first().id, created.id);
    EXPECT_EQ(again.plainTextOf(*again.state().note("n500")), "changé");
    EXPECT_EQ(again.state().notes.size(), 1001);
}

TEST(NotesStorage, SingleBlobOfAnEarlierVersionLoadsAndIsSplitOnItsFirstSave)
{
    Disk disk;
    NotesState old;
    old.notes = manyNotes(300);
    const QByteArray blob = QJsonDocument(QJsonObject{{"state", old.toJson()}, {"version", 2}}).toJson(QJsonDocument::Compact);
    disk.storage.store().set("vellum-notes", blob);

    NotesStore &loaded = disk.restart();
    EXPECT_EQ(loaded.state().notes, old.notes);
    EXPECT_TRUE(disk.chunkKeys().isEmpty()) << "restoring writes nothing";
    EXPECT_EQ(*disk.storage.store().get("vellum-notes"), blob);

    // Choosing a tag alters no note, yet the save it causes is enough to move the inline notes
    // into chunks.
    loaded.selectTag("t1");
    EXPECT_FALSE(disk.chunkKeys().isEmpty());
    EXPECT_FALSE(disk.envelope()["state"].toObject().contains("notes"));
    EXPECT_EQ(disk.restart().state().notes, old.notes);
}

TEST(NotesStorage, NotesAnEarlierVersionWroteBesideTheChunksAreKept)
{
    Disk disk;
    disk.store->update([](NotesState &s) { s.notes = manyNotes(100); });
    // An earlier version keeps the chunk list as a field it does not know and writes
    // the notes it has (the one it created) inline.
    QJsonObject envelope = disk.envelope();
    QJsonObject state = envelope["state"].toObject();
    Note newer = manyNotes(1).first();
    newer.id = "cree-ailleurs";
    // Only the notes field is added. The chunk list read from the envelope stays beside it, so the
    // restore finds 1 inline note and 100 chunked ones, and puts the inline one first.
    state.insert("notes", QJsonArray{newer.toJson()});
    envelope.insert("state", state);
    disk.storage.store().set("vellum-notes", QJsonDocument(envelope).toJson(QJsonDocument::Compact));

    NotesStore &again = disk.restart();
    ASSERT_EQ(again.state().notes.size(), 101);
    EXPECT_EQ(again.state().notes.first().id, "cree-ailleurs");
    EXPECT_EQ(again.state().notes.at(1).id, "n0");
}

TEST(NotesStorage, RefusedWriteLeavesTheSavedNotesAsTheyWere)
{
    // Refused at the last step (the envelope) and at the first (a chunk).
    for (const char *refused : {"vellum-notes", "vellum-notes/notes/%"}) {
        SCOPED_TRACE(refused);
        // A new file for each refused key, so the second case starts with no trace of the first.
        Disk disk;
        disk.store->update([](NotesState &s) { s.notes = manyNotes(600); });
        const QStringList keysBefore = disk.chunkKeys();
        const QList<Note> saved = disk.store->state().notes;

        disk.file.refuseWrites(refused);
        EXPECT_THROW(disk.store->updateNote("n300", {{"title", "Perdu ?"}}), frame::StorageError);
        EXPECT_EQ(disk.store->state().note("n300")->title, "Perdu ?") << "the change stands in memory";
        EXPECT_EQ(disk.chunkKeys(), keysBefore) << "no new chunk is left behind";
        {
            // Reads the file as a fresh start would, through a store of its own. disk.store cannot
            // serve here: it still holds the title that was not saved.
            frame::SqliteKeyValueStore other(disk.storage.path());
            NotesStore reader(&other);
            reader.restore();
            EXPECT_EQ(reader.state().notes, saved);
        }

        disk.file.allowWrites();
        // This edit touches n1 alone, but its save must also carry the title of n300, whose own
        // save was refused.
        disk.store->updateNote("n1", {{"pinned", true}});
        const QList<Note> expected = disk.store->state().notes;
        NotesStore &again = disk.restart();
        EXPECT_EQ(again.state().notes, expected);
        EXPECT_EQ(again.state().note("n300")->title, "Perdu ?");
    }
}

TEST(NotesStorage, ADamagedChunkLosesOnlyItsOwnNotesAndIsNeverRemoved)
{
    Disk disk;
    disk.store->update([](NotesState &s) { s.notes = manyNotes(600); });
    const QStringList keys = disk.chunkKeys();
    // With a single chunk, the damage below would take all the notes and there would be no
    // survivors to count.
    ASSERT_GE(keys.size(), 2);
    disk.storage.store().set(keys.first(), "[{\"id\":\"n0\",");

    NotesStore &again = disk.restart();
    EXPECT_GT(again.state().notes.size(), 0);
    EXPECT_LT(again.state().notes.size(), 600);
    // Creating a note forces a save after the damaged load, which is the moment when the
    // unreadable entry could be dropped or overwritten.
    again.createNote();
    EXPECT_TRUE(disk.chunkKeys().contains(keys.first())) << "kept for whoever can mend it";
    EXPECT_EQ(*disk.storage.store().get(keys.first()), "[{\"id\":\"n0\",");
}
