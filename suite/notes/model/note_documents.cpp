/*
 * Builds a document source whose list and remove callbacks work on the notes store by reference,
 * so the store must outlive the source and each listing reads the notes as they are at that
 * moment.
 */
#include "note_documents.h"

#include "notes_store.h"

namespace notes {

frame::DocumentSource notesDocumentSource(NotesStore &store)
{
    frame::DocumentSource source;
    source.kind = QStringLiteral("notes");
    source.list = [&store] {
        QList<frame::ListedDocument> items;
        for (const Note &note : store.state().notes)
            if (!note.archived)
                items.append({note.id, note.title, QStringLiteral("notes"), QDateTime::fromString(note.updatedAt, Qt::ISODateWithMs),
                              QDateTime::fromString(note.createdAt, Qt::ISODateWithMs), QStringLiteral("/notes/") + note.id, false});
        return items;
    };
    source.remove = [&store](const QString &id) { store.deleteNote(id); };
    return source;
}

} // namespace notes
