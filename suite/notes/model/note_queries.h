#pragma once
// The lists the workspace shows, computed from the state: the note list in its order,
// keyboard navigation, search, upcoming reminders and statistics.
#include "notes_state.h"

#include <QDateTime>
#include <functional>

namespace notes {

class NotesStore;

// Non-archived notes matching the notebook or tag filter (archived ones in the trash).
bool matchesFilter(const NotesState &state, const Note &note);

struct NoteListing
{
    QList<const Note *> pinned;
    QList<const Note *> others;
    int size() const { return int(pinned.size() + others.size()); }
};

// Outside the trash: pinned first, then by the sort order ("title": French collation,
// empty titles last; "updatedAt"/"createdAt": newest first). The trash: newest
// updatedAt first, in one section.
NoteListing listNotes(const NotesState &state);

// The note ↓ (step 1) or ↑ (step -1) selects: among the notes of the current filter that
// are not archived, in store order. Empty at the ends.
QString neighbourNote(const NotesState &state, const QString &currentId, int step);

// Title, plain text or a tag contains the query (lower case), archived notes included,
// newest updatedAt first, at most 40. A blank query finds nothing.
QList<const Note *> searchNotes(const NotesState &state, const QString &query,
                                const std::function<QString(const Note &)> &plainText);

// Non-archived notes whose reminder is after now and less than 7 days away, soonest first.
QList<const Note *> upcomingReminders(const NotesState &state, const QDateTime &now);

int activeCount(const NotesState &state);
int archivedCount(const NotesState &state);
int notebookCount(const NotesState &state, const QString &notebookId);
int tagCount(const NotesState &state, const QString &tag);

struct NotesStats
{
    int active = 0;
    int archived = 0;
    qint64 words = 0;
    int notebooks = 0;
    int tags = 0;
    QList<QPair<QString, int>> perNotebook; // notebook id, count; most first
    QList<QPair<QString, int>> topTags;     // at most five
    QList<QPair<QDate, int>> lastSevenDays; // six days ago to today (UTC)
};
NotesStats computeStats(const NotesState &state, const QDate &todayUtc,
                        const std::function<QString(const Note &)> &plainText);

} // namespace notes
