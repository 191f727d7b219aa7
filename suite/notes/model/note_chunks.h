#pragma once
// The notes of "vellum-notes" are saved in chunks of the note list, each a JSON array
// under "vellum-notes/notes/N", named in list order by the envelope.
//
// A note in a chunk is its record plus "plainText" and "taskProgress" ([total, done]),
// worked out when it is written, so that listing and searching never read the trees.
#include "note_records.h"
#include "suite/common/chunked_list.h"

namespace notes::chunks {

QString key(const QString &storeName, qint64 number);

using Chunk = chunked::Chunk<Note>;
using Layout = chunked::Layout<Note>;
using Plan = chunked::Plan<Note>;

// The chunks for notes; see chunked::plan.
Plan plan(const Layout &saved, const QList<Note> &notes);

// Equal notes, told by shared data: copies of one note always are.
bool same(const Note &a, const Note &b);

QByteArray chunkText(const QList<Note> &notes);
// False when the text is not a JSON array; items that are not notes are skipped.
bool readChunk(const QByteArray &text, QList<Note> &notes);

} // namespace notes::chunks
