#pragma once
// How the documents page lists notes: every note that is not archived, opening
// /notes/{note id}; deleting one there deletes the note.
#include "suite/frame/model/library/document_list.h"

namespace notes {

class NotesStore;

frame::DocumentSource notesDocumentSource(NotesStore &store);

} // namespace notes
