/*
 * Converts the whole notes state to and from JSON and finds records in it by id. Loading starts
 * from a default-built NotesState, overwrites its fields from the object and keeps the keys it
 * does not know in extra; saving starts from extra and lays the typed fields over it, so unknown
 * keys survive a round trip. migrateNotesState() works on the raw JSON instead, and is meant to
 * run before fromJson() on an older layout.
 */
#include "notes_state.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace notes {
namespace {

using L = QLatin1String;

// Writes an empty id or tag as null, so that "none selected" is explicit in the JSON.
QJsonValue nullable(const QString &text) { return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text); }

// Builds one record per object in the array and skips other entries: [{…}, 3, {…}] gives two
// records in their stored order.
template <class Record>
QList<Record> recordList(const QJsonObject &object, QLatin1StringView key)
{
    QList<Record> records;
    const QJsonArray array = json::array(object, key);
    records.reserve(array.size());
    for (const QJsonValue &value : array)
        if (value.isObject())
            records.append(Record::fromJson(value.toObject()));
    return records;
}

// The keys that NotesState reads into fields of its own. fromJson() removes them from extra, so a
// new field needs its key here as well. Without "notes" in this list, extra would carry a second
// copy of all notes, and toJsonWithoutNotes() would write it out.
const QStringList &knownKeys()
{
    static const QStringList keys = {
        QStringLiteral("notes"), QStringLiteral("notebooks"), QStringLiteral("selectedNoteId"),
        QStringLiteral("selectedNotebookId"), QStringLiteral("selectedTag"), QStringLiteral("showSearch"),
        QStringLiteral("searchQuery"), QStringLiteral("showSettings"), QStringLiteral("showKeyboardShortcuts"),
        QStringLiteral("showStats"), QStringLiteral("showVersionHistory"), QStringLiteral("contextMenuNoteId"),
        QStringLiteral("contextMenuAnchor"), QStringLiteral("sortOrder"), QStringLiteral("editorFont"),
        QStringLiteral("editorFontSize"), QStringLiteral("lineSpacing"), QStringLiteral("defaultNotebookId"),
        QStringLiteral("focusMode"), QStringLiteral("noteVersions")};
    return keys;
}

} // namespace

NotesState::NotesState()
{
    // A fresh state holds the one notebook that its defaultNotebookId names. The function is
    // qualified with notes:: because the member of the same name hides it inside the struct.
    notebooks.append({notes::defaultNotebookId(), QStringLiteral("Personnelles"), QStringLiteral("#6366f1"),
                      QStringLiteral("BookOpen"), {}});
}

QJsonObject NotesState::toJson() const
{
    // The notes are added last, to the same object that toJsonWithoutNotes() gives, so the two
    // forms cannot drift apart.
    QJsonObject object = toJsonWithoutNotes();
    QJsonArray noteArray;
    for (const Note &n : notes)
        noteArray.append(n.toJson());
    object.insert(L("notes"), noteArray);
    return object;
}

QJsonObject NotesState::toJsonWithoutNotes() const
{
    // The unknown keys go in first; a typed field inserted later replaces an entry with the same
    // key.
    QJsonObject object = extra;
    QJsonArray bookArray;
    for (const Notebook &b : notebooks)
        bookArray.append(b.toJson());
    QJsonObject versions;
    // Versions are grouped by note id, each list in its stored order, newest first.
    for (auto it = noteVersions.begin(); it != noteVersions.end(); ++it) {
        QJsonArray list;
        for (const NoteVersion &v : it.value())
            list.append(v.toJson());
        versions.insert(it.key(), list);
    }
    object.insert(L("notebooks"), bookArray);
    object.insert(L("selectedNoteId"), nullable(selectedNoteId));
    object.insert(L("selectedNotebookId"), nullable(selectedNotebookId));
    object.insert(L("selectedTag"), nullable(selectedTag));
    object.insert(L("showSearch"), showSearch);
    object.insert(L("searchQuery"), searchQuery);
    object.insert(L("showSettings"), showSettings);
    object.insert(L("showKeyboardShortcuts"), showKeyboardShortcuts);
    object.insert(L("showStats"), showStats);
    object.insert(L("showVersionHistory"), showVersionHistory);
    object.insert(L("contextMenuNoteId"), nullable(contextMenuNoteId));
    object.insert(L("contextMenuAnchor"), contextMenuAnchor);
    object.insert(L("sortOrder"), sortOrder);
    object.insert(L("editorFont"), editorFont);
    object.insert(L("editorFontSize"), editorFontSize);
    object.insert(L("lineSpacing"), lineSpacing);
    object.insert(L("defaultNotebookId"), nullable(defaultNotebookId));
    object.insert(L("focusMode"), focusMode);
    object.insert(L("noteVersions"), versions);
    return object;
}

NotesState NotesState::fromJson(const QJsonObject &object)
{
    NotesState state;
    state.notes = recordList<Note>(object, L("notes"));
    // Without a "notebooks" array the built-in notebook from the constructor stays. An empty array
    // is taken as it is and leaves no notebooks.
    if (object.value(L("notebooks")).isArray())
        state.notebooks = recordList<Notebook>(object, L("notebooks"));
    state.selectedNoteId = json::text(object, L("selectedNoteId"));
    state.selectedNotebookId = json::text(object, L("selectedNotebookId"));
    state.selectedTag = json::text(object, L("selectedTag"));
    state.showSearch = json::boolean(object, L("showSearch"));
    state.searchQuery = json::text(object, L("searchQuery"));
    state.showSettings = json::boolean(object, L("showSettings"));
    state.showKeyboardShortcuts = json::boolean(object, L("showKeyboardShortcuts"));
    state.showStats = json::boolean(object, L("showStats"));
    state.showVersionHistory = json::boolean(object, L("showVersionHistory"));
    state.contextMenuNoteId = json::text(object, L("contextMenuNoteId"));
    const QJsonValue anchor = object.value(L("contextMenuAnchor"));
    // Anything but an object, a missing key included, becomes null, so the anchor is an object or
    // null after loading.
    state.contextMenuAnchor = anchor.isObject() ? anchor : QJsonValue(QJsonValue::Null);
    state.sortOrder = json::text(object, L("sortOrder"), state.sortOrder);
    state.editorFont = json::text(object, L("editorFont"), state.editorFont);
    // Sizes are held between 12 and 22: a stored 8 becomes 12 and a stored 40 becomes 22.
    // NotesStore::setEditorFontSize() keeps the same range.
    state.editorFontSize = qBound(12, json::integer(object, L("editorFontSize"), 15), 22);
    state.lineSpacing = json::number(object, L("lineSpacing"), 1.6);
    // An explicit null means that no default notebook is set and must stay empty, as toJson()
    // writes it. A missing key is undefined rather than null, so it takes the other branch, with
    // the built-in id as the fallback.
    state.defaultNotebookId = object.value(L("defaultNotebookId")).isNull() ? QString()
                                                                           : json::text(object, L("defaultNotebookId"), state.defaultNotebookId);
    state.focusMode = json::boolean(object, L("focusMode"));
    const QJsonObject versions = object.value(L("noteVersions")).toObject();
    for (auto it = versions.begin(); it != versions.end(); ++it) {
        QList<NoteVersion> list;
        for (const QJsonValue &value : it.value().toArray())
            if (value.isObject())
                list.append(NoteVersion::fromJson(value.toObject()));
        // An entry that is not an array still keeps its note id, with an empty list.
        state.noteVersions.insert(it.key(), list);
    }
    // Everything is copied and the known keys are then taken out, which leaves just the fields
    // this program does not read.
    state.extra = object;
    for (const QString &key : knownKeys())
        state.extra.remove(key);
    return state;
}

// The pointer leads into the notes list, so it must not be kept across a change to that list. An
// empty id finds nothing, even if a record has an empty id; with duplicates the first one wins.
const Note *NotesState::note(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const Note &n : notes)
        if (n.id == id)
            return &n;
    return nullptr;
}

const Notebook *NotesState::notebook(const QString &id) const
{
    if (id.isEmpty())
        return nullptr;
    for (const Notebook &b : notebooks)
        if (b.id == id)
            return &b;
    return nullptr;
}

QJsonObject migrateNotesState(QJsonObject state, int fromVersion)
{
    // Layout 2 and later pass through unchanged.
    if (fromVersion >= 2)
        return state;
    QJsonArray notes = state.value(L("notes")).toArray();
    for (qsizetype i = 0; i < notes.size(); ++i) {
        QJsonObject note = notes.at(i).toObject();
        // A flag that is already there is kept; notes without one start outside the trash.
        if (!note.contains(L("archived")))
            note.insert(L("archived"), false);
        notes.replace(i, note);
    }
    // A state without "notes" does not gain an empty array.
    if (state.contains(L("notes")))
        state.insert(L("notes"), notes);
    // These four are set whatever the old state held, so the migrated state opens with the panels
    // closed and no version history.
    state.insert(L("focusMode"), false);
    state.insert(L("showStats"), false);
    state.insert(L("showVersionHistory"), false);
    state.insert(L("noteVersions"), QJsonObject());
    return state;
}

} // namespace notes
