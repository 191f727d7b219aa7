/*
 * Holds the editing operations on the notes state: notes, tags, notebooks, versions, selection and
 * view settings. Changes are passed as lambdas to update() of the persisted base; only
 * afterRestore() writes m_state directly. Operations on an existing note first look up its index
 * and do nothing when the id is unknown. Those that remove, archive or restore notes also adjust
 * the selection in the same update, so both change together. Tag edits and version restores go
 * through updateNote(), which stamps updatedAt.
 */
#include "notes_store.h"

#include "note_text.h"
#include "suite/frame/model/library/suite_document.h"

#include <QJsonArray>
#include <QSet>
#include <algorithm>

namespace notes {

// The base is constructed before m_storage and so receives the address of a member that does not
// exist yet; it may keep the pointer but not use it during construction. Without a key-value store
// it gets null.
NotesStore::NotesStore(frame::KeyValueStore *kv)
    : PersistedStore(QStringLiteral("vellum-notes"), 2, kv ? &m_storage : nullptr), m_kv(kv), m_storage(*this, kv)
{
}

// Returns the position of the first match, or -1. The position holds only until the list changes,
// so callers look it up right before their update.
int NotesStore::indexOf(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    for (int i = 0; i < m_state.notes.size(); ++i)
        if (m_state.notes.at(i).id == id)
            return i;
    return -1;
}

// The notebook is the first non-empty choice among the argument, the selected notebook, the
// default one and the first in the list; with none of them it stays empty. An empty argument
// counts as no argument.
Note NotesStore::createNote(const std::optional<QString> &notebookId)
{
    Note note;
    note.id = newNoteId();
    if (notebookId && !notebookId->isEmpty())
        note.notebookId = *notebookId;
    else if (!m_state.selectedNotebookId.isEmpty())
        note.notebookId = m_state.selectedNotebookId;
    else if (!m_state.defaultNotebookId.isEmpty())
        note.notebookId = m_state.defaultNotebookId;
    else if (!m_state.notebooks.isEmpty())
        note.notebookId = m_state.notebooks.first().id;
    note.createdAt = note.updatedAt = frame::isoNow();
    update([&](NotesState &state) {
        // Prepending keeps the list in its newest-created-first order.
        state.notes.prepend(note);
        state.selectedNoteId = note.id;
    });
    return note;
}

void NotesStore::updateNote(const QString &id, const QJsonObject &patch)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    update([&](NotesState &state) {
        Note &note = state.notes[index];
        note.apply(patch);
        // Set after the patch, so the current time wins even over an updatedAt in the patch.
        note.updatedAt = frame::isoNow();
    });
}

void NotesStore::deleteNote(const QString &id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    update([&](NotesState &state) {
        state.notes.removeAt(index);
        // Deleting a note that is not selected leaves the selection as it is; otherwise the first
        // remaining note takes over.
        if (state.selectedNoteId == id)
            state.selectedNoteId = state.notes.isEmpty() ? QString() : state.notes.first().id;
    });
}

// The copy keeps content, tags, notebook, pin and reminder. Saved versions are keyed by note id,
// so the copy starts without any.
std::optional<Note> NotesStore::duplicateNote(const QString &id)
{
    const int index = indexOf(id);
    if (index < 0)
        return std::nullopt;
    Note copy = m_state.notes.at(index);
    copy.id = newNoteId();
    // "Plan" becomes "Plan (copie)"; an untitled note stays untitled.
    if (!copy.title.isEmpty())
        copy.title += QStringLiteral(" (copie)");
    copy.createdAt = copy.updatedAt = frame::isoNow();
    // A copy of an archived note is an active note.
    copy.archived = false;
    update([&](NotesState &state) {
        state.notes.prepend(copy);
        state.selectedNoteId = copy.id;
    });
    return copy;
}

void NotesStore::archiveNote(const QString &id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    update([&](NotesState &state) {
        Note &note = state.notes[index];
        note.archived = true;
        // The pin is not remembered: restoreNote() brings the note back unpinned.
        note.pinned = false;
        note.updatedAt = frame::isoNow();
        if (state.selectedNoteId == id) {
            state.selectedNoteId.clear();
            // Takes the first active note in store order, which can differ from the sorted order
            // on screen. If none is left, the selection stays empty.
            for (const Note &other : state.notes)
                if (!other.archived && other.id != id) {
                    state.selectedNoteId = other.id;
                    break;
                }
        }
    });
}

void NotesStore::restoreNote(const QString &id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    update([&](NotesState &state) {
        Note &note = state.notes[index];
        note.archived = false;
        note.updatedAt = frame::isoNow();
        state.selectedNoteId = id;
        // Leaves the trash view, which no longer contains the note; the note's own notebookId is
        // kept.
        state.selectedNotebookId.clear();
    });
}

void NotesStore::emptyTrash()
{
    update([&](NotesState &state) {
        state.notes.removeIf([](const Note &note) { return note.archived; });
        // Cleared even when the selected note was not archived.
        state.selectedNoteId.clear();
    });
}

// Returns true only when the tag was added. " Projet A " is stored as "projet-a", so adding
// "projet a" afterwards returns false and leaves updatedAt alone.
bool NotesStore::addTag(const QString &id, const QString &raw)
{
    const int index = indexOf(id);
    const QString tag = normalizeTag(raw);
    if (index < 0 || tag.isEmpty() || m_state.notes.at(index).tags.contains(tag))
        return false;
    // A patch replaces the whole field, so the complete new list is sent.
    updateNote(id, {{QStringLiteral("tags"), QJsonArray::fromStringList(m_state.notes.at(index).tags + QStringList{tag})}});
    return true;
}

// The tag must match the stored form exactly, as it is not normalized here.
void NotesStore::removeTag(const QString &id, const QString &tag)
{
    const int index = indexOf(id);
    if (index < 0 || !m_state.notes.at(index).tags.contains(tag))
        return;
    QStringList tags = m_state.notes.at(index).tags;
    tags.removeAll(tag);
    updateNote(id, {{QStringLiteral("tags"), QJsonArray::fromStringList(tags)}});
}

QStringList NotesStore::getAllTags() const
{
    QSet<QString> seen;
    for (const Note &note : m_state.notes)
        if (!note.archived)
            for (const QString &tag : note.tags)
                seen.insert(tag);
    QStringList tags(seen.begin(), seen.end());
    // Sorts by character code, not by French collation: "école" comes after "zoo".
    std::sort(tags.begin(), tags.end());
    return tags;
}

Notebook NotesStore::createNotebook(const QString &name, const QString &color, const QString &icon)
{
    Notebook book{newNoteId(), name, color, icon, {}};
    update([&](NotesState &state) { state.notebooks.append(book); });
    return book;
}

void NotesStore::updateNotebook(const QString &id, const QJsonObject &patch)
{
    if (!m_state.notebook(id))
        return;
    update([&](NotesState &state) {
        for (Notebook &book : state.notebooks)
            if (book.id == id)
                book.apply(patch);
    });
}

void NotesStore::deleteNotebook(const QString &id)
{
    if (!m_state.notebook(id))
        return;
    update([&](NotesState &state) {
        state.notebooks.removeIf([&](const Notebook &book) { return book.id == id; });
        // The notes outlive their notebook and remain without one.
        for (Note &note : state.notes)
            if (note.notebookId == id)
                note.notebookId.clear();
        if (state.selectedNotebookId == id)
            state.selectedNotebookId.clear();
    });
}

void NotesStore::selectNote(const QString &id)
{
    update([&](NotesState &state) { state.selectedNoteId = id; });
}

// Notebook and tag filters exclude each other: selecting one clears the other, along with the
// selected note.
void NotesStore::selectNotebook(const QString &id)
{
    update([&](NotesState &state) {
        state.selectedNotebookId = id;
        state.selectedTag.clear();
        state.selectedNoteId.clear();
    });
}

void NotesStore::selectTag(const QString &tag)
{
    update([&](NotesState &state) {
        state.selectedTag = tag;
        state.selectedNotebookId.clear();
        state.selectedNoteId.clear();
    });
}

void NotesStore::saveVersion(const QString &noteId)
{
    const int index = indexOf(noteId);
    if (index < 0)
        return;
    const Note &note = m_state.notes.at(index);
    NoteVersion version{newNoteId(), noteId, note.content, note.title, frame::isoNow(), {}};
    update([&](NotesState &state) {
        // Creates an empty list on the first save of a note.
        QList<NoteVersion> &list = state.noteVersions[noteId];
        list.prepend(version);
        // The newest version is in front, so shrinking the list drops the oldest.
        if (list.size() > kMaxVersions)
            list.resize(kMaxVersions);
    });
}

// Restores title and content only; tags and notebook stay. The present text is not saved first, so
// a caller that wants to keep it must call saveVersion() before.
void NotesStore::restoreVersion(const QString &noteId, const QString &versionId)
{
    // value() returns a separate list, so version stays valid while updateNote() changes the
    // state.
    for (const NoteVersion &version : m_state.noteVersions.value(noteId))
        if (version.id == versionId) {
            updateNote(noteId, {{QStringLiteral("title"), version.title}, {QStringLiteral("content"), version.content}});
            return;
        }
}

void NotesStore::openSearch()
{
    update([](NotesState &state) {
        state.showSearch = true;
        // Each opening starts with a blank query, whereas closeSearch() leaves the last one in
        // place.
        state.searchQuery.clear();
    });
}

void NotesStore::closeSearch() { setFlag(&NotesState::showSearch, false); }

void NotesStore::setSearchQuery(const QString &query)
{
    update([&](NotesState &state) { state.searchQuery = query; });
}

void NotesStore::toggleFocusMode()
{
    update([](NotesState &state) { state.focusMode = !state.focusMode; });
}

void NotesStore::openContextMenu(const QString &noteId, const QPointF &anchor)
{
    update([&](NotesState &state) {
        state.contextMenuNoteId = noteId;
        state.contextMenuAnchor = QJsonObject{{QStringLiteral("x"), anchor.x()}, {QStringLiteral("y"), anchor.y()}};
    });
}

void NotesStore::closeContextMenu()
{
    update([](NotesState &state) {
        state.contextMenuNoteId.clear();
        state.contextMenuAnchor = QJsonValue::Null;
    });
}

void NotesStore::setSortOrder(const QString &order)
{
    update([&](NotesState &state) { state.sortOrder = order; });
}

void NotesStore::setEditorFont(const QString &font)
{
    update([&](NotesState &state) { state.editorFont = font; });
}

void NotesStore::setEditorFontSize(int pixels)
{
    // Clamped to 12–22 pixels: 8 gives 12, 15 stays, 30 gives 22.
    update([&](NotesState &state) { state.editorFontSize = qBound(12, pixels, 22); });
}

void NotesStore::setLineSpacing(double spacing)
{
    update([&](NotesState &state) { state.lineSpacing = spacing; });
}

void NotesStore::setDefaultNotebook(const QString &id)
{
    update([&](NotesState &state) { state.defaultNotebookId = id; });
}

// The pointer to member lets one setter serve every bool field of the state.
void NotesStore::setFlag(bool NotesState::*flag, bool value)
{
    update([&](NotesState &state) { state.*flag = value; });
}

std::optional<QJsonObject> NotesStore::migrate(const QJsonObject &state, int fromVersion)
{
    return migrateNotesState(state, fromVersion);
}

// Drops the restored note and notebook selection, so the view begins outside the trash with no
// note open; a restored tag filter stays.
void NotesStore::afterRestore()
{
    m_state.selectedNoteId.clear();
    m_state.selectedNotebookId.clear();
}

} // namespace notes
