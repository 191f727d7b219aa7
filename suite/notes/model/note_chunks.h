#pragma once
// The notes of "vellum-notes" are saved in chunks: runs of the note list, each a JSON
// array under its own key, named in list order by the envelope. A change rewrites only
// the chunks whose notes changed; a chunk's key is never written twice, so the envelope
// write alone decides which notes are the saved ones.
//
// A note in a chunk is its record plus "plainText" and "taskProgress" ([total, done]),
// worked out when it is written, so that listing and searching never read the trees.
#include "note_records.h"

#include <QJsonObject>

namespace notes::chunks {

// Chunks are cut at this many notes and merged while below the smaller size.
inline constexpr qsizetype largest = 256;
inline constexpr qsizetype smallest = 64;

QString key(const QString &storeName, qint64 number);

struct Chunk
{
    qint64 number = 0;
    QList<Note> notes; // as written under the chunk's key
};

// What the envelope names: the chunks in list order, the next unused number, and the
// chunks left over by earlier saves that are still to be removed.
struct Layout
{
    QList<Chunk> chunks;
    qint64 next = 0;
    QList<qint64> retired;

    // {"chunks":[…],"next":N,"retired":[…]}
    QJsonObject toJson() const;
    // The numbers only; the notes are read from each chunk. next is raised above every
    // number named, so a damaged counter never reuses a key.
    static Layout fromJson(const QJsonObject &object);
};

struct Plan
{
    Layout layout;          // what the envelope will name once written
    QList<qsizetype> fresh; // indexes of layout.chunks that must be written first
};

// Every saved chunk whose notes are still a run of the list, unchanged, is kept; the
// rest is cut into new chunks numbered from saved.next. Chunks saved but no longer
// named are added to the retired list.
Plan plan(const Layout &saved, const QList<Note> &notes);

// Equal notes, told by shared data: copies of one note always are.
bool same(const Note &a, const Note &b);

QByteArray chunkText(const QList<Note> &notes);
// False when the text is not a JSON array; items that are not notes are skipped.
bool readChunk(const QByteArray &text, QList<Note> &notes);

} // namespace notes::chunks
