/*
 * Drives the note store through its public calls and checks the state, and where saving matters
 * the stored JSON, that results. Cases about state alone give the store a null key-value store;
 * those about saving, restoring or migrating use a TempStorage and read the result back with
 * savedState(), which joins envelope and chunks. Many expectations rest on createNote() putting
 * the new note first and selecting it, so the order of creation fixes both the list order and the
 * starting selection. The last case looks at the same store through the document source that lists
 * and removes its notes.
 */
#include "suite/notes/model/note_documents.h"
#include "suite/notes/model/note_queries.h"
#include "suite/notes/model/notes_store.h"
#include "support/temp_storage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <gtest/gtest.h>

using namespace notes;

namespace {

// The text is pasted into JSON source before parsing, so it must need no escaping: a quote or a
// backslash in it would make the parse fail and leave an empty object.
QJsonObject paragraphDoc(const QString &text)
{
    return QJsonDocument::fromJson(QStringLiteral(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"%1"}]}]})")
                                       .arg(text).toUtf8()).object();
}

// The saved envelope with the notes of its chunks put back in place.
QJsonObject savedState(frame::KeyValueStore &kv)
{
    QJsonObject envelope = QJsonDocument::fromJson(*kv.get(QStringLiteral("vellum-notes"))).object();
    QJsonObject state = envelope.value("state").toObject();
    QJsonArray notes;
    // The numbers are followed in the order the envelope lists them, which gives back the order of
    // the notes. Number 4 stands for the entry "vellum-notes/notes/4". A state without a chunk
    // list ends up with an empty notes array.
    for (const QJsonValue &number : state.value("noteChunks")["chunks"].toArray())
        for (const QJsonValue &note : QJsonDocument::fromJson(*kv.get("vellum-notes/notes/" + QString::number(number.toInteger()))).array())
            notes.append(note);
    state.insert("notes", notes);
    envelope.insert("state", state);
    return envelope;
}

} // namespace

TEST(NotesStore, StartsWithTheDefaultNotebookAndSavesTheEnvelope)
{
    TempStorage storage;
    NotesStore store(&storage.store());
    store.restore();
    ASSERT_EQ(store.state().notebooks.size(), 1);
    const Notebook &book = store.state().notebooks.first();
    EXPECT_EQ(book.id, "default-notebook");
    EXPECT_EQ(book.name, "Personnelles");
    EXPECT_EQ(book.color, "#6366f1");
    EXPECT_EQ(book.icon, "BookOpen");

    const Note note = store.createNote();
    EXPECT_EQ(note.notebookId, "default-notebook");
    const QJsonObject saved = savedState(storage.store());
    EXPECT_EQ(saved.value("version").toInt(), 2);
    EXPECT_EQ(saved.value("state")["notes"][0]["id"].toString(), note.id);
    // isNull() is false for a missing key, so this shows that an empty content is written as an
    // explicit null, whereas an unset reminder is left out altogether.
    EXPECT_TRUE(saved.value("state")["notes"][0]["content"].isNull());
    EXPECT_FALSE(saved.value("state")["notes"][0].toObject().contains("reminder"));
}

TEST(NotesStore, CreateNoteChoosesTheNotebookInOrder)
{
    struct Case
    {
        const char *name;
        std::optional<QString> given;
        QString selected;
        QString defaultBook;
        bool dropNotebooks;
        QString expected;
    };
    // Each row removes the source that won in the row before, so the next in line must answer: the
    // argument, the selected notebook, the default, the first in the list, then an empty id. No
    // notebook b1 or b2 exists; the ids are taken as they are given.
    const QList<Case> cases = {
        {"given", QStringLiteral("b2"), QStringLiteral("b1"), QStringLiteral("default-notebook"), false, QStringLiteral("b2")},
        {"selected", std::nullopt, QStringLiteral("b1"), QStringLiteral("default-notebook"), false, QStringLiteral("b1")},
        {"default", std::nullopt, QString(), QStringLiteral("default-notebook"), false, QStringLiteral("default-notebook")},
        {"first", std::nullopt, QString(), QString(), false, QStringLiteral("default-notebook")},
        {"none", std::nullopt, QString(), QString(), true, QString()},
    };
    for (const Case &c : cases) {
        NotesStore store(nullptr);
        store.update([&](NotesState &s) {
            s.selectedNotebookId = c.selected;
            s.defaultNotebookId = c.defaultBook;
            if (c.dropNotebooks)
                s.notebooks.clear();
        });
        const Note note = store.createNote(c.given);
        EXPECT_EQ(note.notebookId, c.expected) << c.name;
        EXPECT_EQ(store.state().notes.first().id, note.id) << c.name;
        EXPECT_EQ(store.state().selectedNoteId, note.id) << c.name;
    }
}

TEST(NotesStore, DuplicateAddsCopieFirstAndSelected)
{
    NotesStore store(nullptr);
    const Note idea = store.createNote();
    store.updateNote(idea.id, {{"title", "Idées"}, {"content", paragraphDoc("corps")}, {"tags", QJsonArray{"a"}}});
    // Archived so that the check on the copy means something: the copy starts active even though
    // its source is not.
    store.archiveNote(idea.id);
    // Takes over the first place and the selection, so the copy made next has to win both back. It
    // has no title, and its own copy must stay untitled instead of being called " (copie)".
    const Note other = store.createNote();
    const std::optional<Note> copy = store.duplicateNote(idea.id);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->title, "Idées (copie)");
    EXPECT_FALSE(copy->archived);
    EXPECT_NE(copy->id, idea.id);
    EXPECT_EQ(copy->content, paragraphDoc("corps"));
    EXPECT_EQ(store.state().notes.first().id, copy->id);
    EXPECT_EQ(store.state().selectedNoteId, copy->id);

    const std::optional<Note> untitled = store.duplicateNote(other.id);
    ASSERT_TRUE(untitled);
    EXPECT_EQ(untitled->title, "");
    EXPECT_FALSE(store.duplicateNote("nope"));
}

TEST(NotesStore, ArchiveUnpinsAndSelectsTheFirstActiveNoteInStoreOrder)
{
    NotesStore store(nullptr);
    const Note c = store.createNote();
    const Note b = store.createNote();
    const Note a = store.createNote(); // store order: a, b, c
    store.archiveNote(b.id);
    store.updateNote(a.id, {{"pinned", true}});
    store.selectNote(a.id);
    // The store order is a, b, c and b is already archived, so the selection passes over b and
    // lands on c. The pin set above is lost here and does not come back with restoreNote().
    store.archiveNote(a.id);
    EXPECT_TRUE(store.state().note(a.id)->archived);
    EXPECT_FALSE(store.state().note(a.id)->pinned);
    EXPECT_EQ(store.state().selectedNoteId, c.id);

    // Restoring is done from the trash view: it must leave that view, by clearing the notebook
    // filter, and select the restored note.
    store.selectNotebook(trashId());
    store.restoreNote(a.id);
    EXPECT_FALSE(store.state().note(a.id)->archived);
    EXPECT_FALSE(store.state().note(a.id)->pinned);
    EXPECT_EQ(store.state().selectedNoteId, a.id);
    EXPECT_EQ(store.state().selectedNotebookId, "");

    // Only b is still archived, so a and c remain. The selection is cleared although the note it
    // named, a, survives.
    store.emptyTrash();
    EXPECT_EQ(store.state().notes.size(), 2);
    EXPECT_EQ(store.state().selectedNoteId, "");
}

TEST(NotesStore, DeleteSelectsTheFirstRemainingNote)
{
    NotesStore store(nullptr);
    const Note b = store.createNote();
    store.archiveNote(b.id);
    const Note a = store.createNote();
    store.deleteNote(a.id);
    EXPECT_EQ(store.state().selectedNoteId, b.id); // archived or not
    store.deleteNote(b.id);
    EXPECT_EQ(store.state().selectedNoteId, "");
    // The whole envelope text is compared, so a call with an unknown id may not change so much as
    // a timestamp.
    const QByteArray before = store.envelopeText();
    store.deleteNote("unknown");
    store.updateNote("unknown", {{"title", "x"}});
    EXPECT_EQ(store.envelopeText(), before);
}

TEST(NotesStore, DeletingANotebookLeavesItsNotesWithoutOne)
{
    NotesStore store(nullptr);
    const Notebook work = store.createNotebook("Travail", "#3b82f6", "Briefcase");
    const Note note = store.createNote(work.id);
    store.selectNotebook(work.id);
    store.setDefaultNotebook(work.id);
    // The note stays and loses its notebook, and the filter on that notebook is cleared, but the
    // default goes on naming the deleted id.
    store.deleteNotebook(work.id);
    EXPECT_EQ(store.state().note(note.id)->notebookId, "");
    EXPECT_EQ(store.state().selectedNotebookId, "");
    EXPECT_EQ(store.state().defaultNotebookId, work.id);
    // Still listed under all notes.
    EXPECT_EQ(listNotes(store.state()).size(), 1);
}

TEST(NotesStore, TagsAreNormalisedAndNeverTwice)
{
    NotesStore store(nullptr);
    const Note note = store.createNote();
    // Normalising trims, lowers the case and turns a run of white space into one hyphen. " Projet
    // Alpha " and "projet   ALPHA" both become "projet-alpha", so the second is refused, as is a
    // tag that is blank after trimming. A tab counts as white space and accented capitals are
    // lowered too.
    EXPECT_TRUE(store.addTag(note.id, " Projet Alpha "));
    EXPECT_FALSE(store.addTag(note.id, "projet   ALPHA"));
    EXPECT_FALSE(store.addTag(note.id, "   "));
    EXPECT_TRUE(store.addTag(note.id, "Été\t2025"));
    EXPECT_EQ(store.state().note(note.id)->tags, QStringList({"projet-alpha", "été-2025"}));
    // Its tag is on an archived note and must therefore be missing from getAllTags().
    const Note archived = store.createNote();
    store.addTag(archived.id, "caché");
    store.archiveNote(archived.id);
    EXPECT_EQ(store.getAllTags(), QStringList({"projet-alpha", "été-2025"}));
    store.removeTag(note.id, "projet-alpha");
    EXPECT_EQ(store.state().note(note.id)->tags, QStringList({"été-2025"}));
}

TEST(NotesStore, SelectionFiltersExcludeEachOther)
{
    NotesStore store(nullptr);
    const Note note = store.createNote();
    store.selectTag("x");
    EXPECT_EQ(store.state().selectedTag, "x");
    EXPECT_EQ(store.state().selectedNoteId, "");
    // Selected again so that the notebook filter has a note selection to clear, as the tag filter
    // had above.
    store.selectNote(note.id);
    store.selectNotebook("default-notebook");
    EXPECT_EQ(store.state().selectedTag, "");
    EXPECT_EQ(store.state().selectedNoteId, "");
    store.selectTag("y");
    EXPECT_EQ(store.state().selectedNotebookId, "");
}

TEST(NotesStore, KeepsTwentyVersionsNewestFirstAndRestoresOne)
{
    NotesStore store(nullptr);
    const Note note = store.createNote();
    // One save more than the limit of 20, so v1 falls out and the list runs from v21 down to v2.
    // Index 4 is then 21 - 4 = v17, the version restored below.
    for (int i = 1; i <= 21; ++i) {
        store.updateNote(note.id, {{"title", QStringLiteral("v%1").arg(i)}, {"content", paragraphDoc(QString::number(i))}});
        store.saveVersion(note.id);
    }
    const QList<NoteVersion> versions = store.versions(note.id);
    ASSERT_EQ(versions.size(), 20);
    EXPECT_EQ(versions.first().title, "v21");
    EXPECT_EQ(versions.last().title, "v2"); // v1 dropped
    const QString before = store.state().note(note.id)->updatedAt;
    // updatedAt is compared as text with a value taken just before; the pause makes sure the clock
    // has moved on, since two changes within one millisecond could carry the same time.
    QThread::msleep(2);
    store.restoreVersion(note.id, versions.at(4).id);
    EXPECT_EQ(store.state().note(note.id)->title, "v17");
    EXPECT_EQ(store.state().note(note.id)->content, paragraphDoc("17"));
    EXPECT_GT(store.state().note(note.id)->updatedAt, before);
}

TEST(NotesStore, RestoreClearsOnlyTheNoteAndNotebookSelections)
{
    TempStorage storage;
    QString noteId;
    {
        NotesStore store(&storage.store());
        store.restore();
        noteId = store.createNote().id;
        store.selectTag("projet");
        // Set directly because selectTag() and selectNotebook() clear each other's filter: a tag,
        // a notebook and a note selected together cannot be reached through them.
        store.update([&](NotesState &s) {
            s.selectedNotebookId = "default-notebook";
            s.selectedNoteId = noteId;
            s.showStats = true;
            s.extra.insert("future", 1);
        });
        store.update([&](NotesState &s) { s.notes[0].extra.insert("unknownField", "kept"); });
    }
    NotesStore again(&storage.reopen());
    again.restore();
    EXPECT_EQ(again.state().selectedNoteId, "");
    EXPECT_EQ(again.state().selectedNotebookId, "");
    EXPECT_EQ(again.state().selectedTag, "projet");
    EXPECT_TRUE(again.state().showStats);
    // Makes the restored store write, so that the unknown fields checked next have been through a
    // load and a save and are not merely what the first store left.
    again.rewrite();
    const QJsonObject saved = savedState(storage.store());
    EXPECT_EQ(saved["state"]["future"].toInt(), 1);
    EXPECT_EQ(saved["state"]["notes"][0]["unknownField"].toString(), "kept");
}

TEST(NotesStore, MigratesAVersionOneLayout)
{
    TempStorage storage;
    storage.store().set("vellum-notes", R"({"state":{"notes":[{"id":"n1","title":"Vieux","notebookId":"default-notebook"},
        {"id":"n2","title":"Jeté","archived":true}],"focusMode":true,"showStats":true,"showVersionHistory":true,
        "noteVersions":{"n1":[{"id":"v","noteId":"n1","title":"t","savedAt":"2024-01-01T00:00:00.000Z"}]},
        "sortOrder":"title"},"version":1})");
    NotesStore store(&storage.store());
    store.restore();
    ASSERT_EQ(store.state().notes.size(), 2);
    EXPECT_FALSE(store.state().notes.at(0).archived);
    EXPECT_TRUE(store.state().notes.at(1).archived);
    // These flags are true in the stored text, so false here shows that the migration resets them.
    // The old versions are dropped as well, while the sort order is kept.
    EXPECT_FALSE(store.state().focusMode);
    EXPECT_FALSE(store.state().showStats);
    EXPECT_FALSE(store.state().showVersionHistory);
    EXPECT_TRUE(store.state().noteVersions.isEmpty());
    EXPECT_EQ(store.state().sortOrder, "title");
    // No change was made after restore(), so the version 2 envelope found here was written by the
    // restore itself.
    const QJsonObject saved = savedState(storage.store());
    EXPECT_EQ(saved["version"].toInt(), 2);
    // Compared with a false value and not read with toBool(), which would also give false for a
    // missing key: the migration has to write the field.
    EXPECT_EQ(saved["state"]["notes"][0]["archived"], QJsonValue(false));
}

TEST(NotesStore, PreferencesAndPanels)
{
    NotesStore store(nullptr);
    store.setSearchQuery("old");
    store.openSearch();
    EXPECT_TRUE(store.state().showSearch);
    EXPECT_EQ(store.state().searchQuery, "");
    // Out of range on purpose: 40 is brought down to the upper limit, 22.
    store.setEditorFontSize(40);
    EXPECT_EQ(store.state().editorFontSize, 22);
    store.toggleFocusMode();
    EXPECT_TRUE(store.state().focusMode);
    store.openContextMenu("n", QPointF(10, 20));
    EXPECT_EQ(store.state().contextMenuAnchor["x"].toDouble(), 10);
    store.closeContextMenu();
    EXPECT_TRUE(store.state().contextMenuAnchor.isNull());
}

TEST(NotesDocumentSource, ListsActiveNotesAndDeletesThem)
{
    NotesStore store(nullptr);
    const Note kept = store.createNote();
    store.updateNote(kept.id, {{"title", "Liste"}});
    const Note gone = store.createNote();
    store.archiveNote(gone.id);
    const frame::DocumentSource source = notesDocumentSource(store);
    EXPECT_EQ(source.kind, "notes");
    const QList<frame::ListedDocument> items = source.list();
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items.first().title, "Liste");
    EXPECT_EQ(items.first().route, "/notes/" + kept.id);
    EXPECT_FALSE(items.first().fromLibrary);
    EXPECT_FALSE(source.create); // the documents page makes a library record of type notes
    store.restoreNote(gone.id);
    // The source was built before the note was restored and still lists it, so list() looks at the
    // store at the time of the call.
    EXPECT_EQ(source.list().size(), 2);
    source.remove(kept.id);
    EXPECT_FALSE(store.state().note(kept.id));
}
