#pragma once
// The whole state of "vellum-notes": notes, notebooks, versions, what the workspace shows
// and the editor preferences.
#include "note_records.h"

#include <QHash>

namespace notes {

struct NotesState
{
    QList<Note> notes; // newest created first
    QList<Notebook> notebooks;
    QString selectedNoteId;     // empty: none
    QString selectedNotebookId; // empty: all notes; trashId(): the trash
    QString selectedTag;
    bool showSearch = false;
    QString searchQuery;
    bool showSettings = false;
    bool showKeyboardShortcuts = false;
    bool showStats = false;
    bool showVersionHistory = false;
    QString contextMenuNoteId;
    QJsonValue contextMenuAnchor = QJsonValue::Null; // {"x":…,"y":…}
    QString sortOrder = QStringLiteral("updatedAt"); // updatedAt, createdAt, title
    QString editorFont = QStringLiteral("sans");     // sans, serif, mono
    int editorFontSize = 15;
    double lineSpacing = 1.6;
    QString defaultNotebookId = notes::defaultNotebookId();
    bool focusMode = false;
    QHash<QString, QList<NoteVersion>> noteVersions; // newest first, at most 20 each
    QJsonObject extra;

    NotesState();
    QJsonObject toJson() const;
    // Every field but the notes.
    QJsonObject toJsonWithoutNotes() const;
    static NotesState fromJson(const QJsonObject &object);

    const Note *note(const QString &id) const;
    const Notebook *notebook(const QString &id) const;
    bool inTrash() const { return selectedNotebookId == trashId(); }
};

// Brings a saved state of an older layout to version 2.
QJsonObject migrateNotesState(QJsonObject state, int fromVersion);

} // namespace notes
