#pragma once
// "vellum-notes" (version 2): notes, notebooks, version snapshots and what the workspace
// shows. Every operation saves at once; unknown ids change nothing. After a restore the
// note and notebook selections are cleared; everything else (tag filter, open panels)
// survives. The notes are saved in chunks of their own (note_chunks.h); a store saved
// whole by an earlier version loads as it is and is split by its first save.
#include "note_chunks.h"
#include "notes_state.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/store/persisted_store.h"

#include <QPointF>
#include <optional>

namespace notes {

class NotesStore : public frame::PersistedStore<NotesState>
{
public:
    static constexpr int kMaxVersions = 20;

    explicit NotesStore(frame::KeyValueStore *kv);

    // Notes
    Note createNote(const std::optional<QString> &notebookId = std::nullopt);
    // The patch names fields by their JSON names; sets updatedAt.
    void updateNote(const QString &id, const QJsonObject &patch);
    void deleteNote(const QString &id);
    std::optional<Note> duplicateNote(const QString &id);
    void archiveNote(const QString &id);
    void restoreNote(const QString &id);
    void emptyTrash();
    // Normalises the tag; false when it is blank or already on the note.
    bool addTag(const QString &id, const QString &raw);
    void removeTag(const QString &id, const QString &tag);
    QStringList getAllTags() const;

    // Notebooks
    Notebook createNotebook(const QString &name, const QString &color, const QString &icon);
    void updateNotebook(const QString &id, const QJsonObject &patch);
    void deleteNotebook(const QString &id);

    // Selection
    void selectNote(const QString &id);
    void selectNotebook(const QString &id); // empty: all notes
    void selectTag(const QString &tag);     // empty: no tag filter

    // Versions
    void saveVersion(const QString &noteId);
    void restoreVersion(const QString &noteId, const QString &versionId);
    QList<NoteVersion> versions(const QString &noteId) const { return m_state.noteVersions.value(noteId); }

    void loadNotes() {}

    // Panels and preferences
    void openSearch();
    void closeSearch();
    void setSearchQuery(const QString &query);
    void openSettings() { setFlag(&NotesState::showSettings, true); }
    void closeSettings() { setFlag(&NotesState::showSettings, false); }
    void openKeyboardShortcuts() { setFlag(&NotesState::showKeyboardShortcuts, true); }
    void closeKeyboardShortcuts() { setFlag(&NotesState::showKeyboardShortcuts, false); }
    void openStats() { setFlag(&NotesState::showStats, true); }
    void closeStats() { setFlag(&NotesState::showStats, false); }
    void openVersionHistory() { setFlag(&NotesState::showVersionHistory, true); }
    void closeVersionHistory() { setFlag(&NotesState::showVersionHistory, false); }
    void toggleFocusMode();
    void openContextMenu(const QString &noteId, const QPointF &anchor);
    void closeContextMenu();
    void setSortOrder(const QString &order);
    void setEditorFont(const QString &font);
    void setEditorFontSize(int pixels);
    void setLineSpacing(double spacing);
    void setDefaultNotebook(const QString &id);

    // The plain text of a note, worked out once per content.
    QString plainTextOf(const Note &note) const { return note.content.plainText(); }

protected:
    std::optional<QJsonObject> migrate(const QJsonObject &state, int fromVersion) override;
    void afterRestore() override;
    QByteArray savedStateText() const override;
    void installState(const QJsonObject &state) override;

private:
    // Hands the envelope write to the store, which writes the changed chunks first.
    class ChunkedStorage final : public frame::KeyValueStore
    {
    public:
        ChunkedStorage(NotesStore &store, frame::KeyValueStore *kv) : m_store(store), m_kv(kv) {}
        std::optional<QByteArray> get(const QString &key) const override { return m_kv->get(key); }
        void set(const QString &key, const QByteArray &value) override;
        void remove(const QString &key) override { m_kv->remove(key); }

    private:
        NotesStore &m_store;
        frame::KeyValueStore *m_kv;
    };

    void setFlag(bool NotesState::*flag, bool value);
    int indexOf(const QString &id) const;
    void writeSaved(const QByteArray &envelope);

    frame::KeyValueStore *m_kv;
    ChunkedStorage m_storage;
    chunks::Layout m_saved;                     // what the saved envelope names
    mutable std::optional<chunks::Plan> m_plan; // made with the envelope text, used by its write
};

} // namespace notes
