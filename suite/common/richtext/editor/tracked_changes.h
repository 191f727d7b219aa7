#pragma once
// Tracked changes in the editor's text: the marks `trackedInsertion` and `trackedDeletion`.
// While tracking is on, typing, Backspace and Delete propose changes instead of making them:
// a replaced or deleted passage stays where it was, marked, with everything in it (inline
// objects, paragraph breaks), so rejecting gives back exactly the text that was there.
// Every function here is one undo step.
#include <QList>
#include <QString>

class QTextDocument;

namespace richtext {

class RichTextEditor;

struct TrackedChange
{
    enum Kind { Insertion, Deletion };
    Kind kind = Insertion;
    QString text; // inline objects show as U+FFFC
    int start = 0, end = 0;

    bool operator==(const TrackedChange &other) const = default;
};

// The tracked runs in document order; a run that starts where the previous one of its
// kind ended joins it, whatever its formatting.
QList<TrackedChange> trackedChanges(const QTextDocument *doc);

// Tracked forms of the editor's inputs. Each says whether it took the input; what they
// leave alone (Backspace at the start of a block, Delete at its end, code blocks, the
// filler beside tables, object blocks) goes through untracked.
bool typeTracked(RichTextEditor &editor, const QString &text);
bool backspaceTracked(RichTextEditor &editor);
bool deleteTracked(RichTextEditor &editor);

// Accepting an insertion keeps its text; accepting a deletion removes it, with the
// paragraph break when the deletion runs on into the next block. Rejecting does the
// opposite. False when the change is no longer in the text.
bool acceptChange(RichTextEditor &editor, const TrackedChange &change);
bool rejectChange(RichTextEditor &editor, const TrackedChange &change);
bool acceptAllChanges(RichTextEditor &editor);
bool rejectAllChanges(RichTextEditor &editor);

} // namespace richtext
