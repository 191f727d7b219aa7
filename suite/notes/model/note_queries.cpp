/*
 * Filters, orders and counts the notes of a state without changing it. The list functions return
 * pointers into state.notes, so their results hold only as long as that list is neither changed
 * nor destroyed. listNotes() filters through matchesFilter() and then sorts its two sections,
 * while search and statistics get the plain text from a callback and leave its storage to the
 * caller. Most sorts are stable, so ties keep the store's order.
 */
#include "note_queries.h"

#include "note_text.h"

#include <QCollator>
#include <QHash>
#include <algorithm>

namespace notes {
namespace {

// An empty or malformed text gives an invalid time, which callers must expect.
QDateTime parsed(const QString &iso) { return QDateTime::fromString(iso, Qt::ISODateWithMs); }

const QCollator &frenchCollator()
{
    static const QCollator collator = [] {
        QCollator c{QLocale(QLocale::French, QLocale::France)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        // Digits compare as numbers, so "Note 2" comes before "Note 10".
        c.setNumericMode(true);
        return c;
    }();
    return collator;
}

void sortNotes(QList<const Note *> &list, const QString &order)
{
    if (order == QLatin1String("title")) {
        // Sort keys once per note rather than collating at every comparison.
        struct Keyed
        {
            const Note *note;
            QCollatorSortKey key;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(list.size());
        for (const Note *note : list)
            keyed.push_back({note, frenchCollator().sortKey(note->title)});
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
            // When just one of the two titles is empty, a goes first only if b is the empty one.
            // Two empty titles fall through to equal keys and keep their order.
            if (a.note->title.isEmpty() != b.note->title.isEmpty())
                return b.note->title.isEmpty();
            return a.key.compare(b.key) < 0;
        });
        for (qsizetype i = 0; i < list.size(); ++i)
            list[i] = keyed[size_t(i)].note;
        return;
    }
    // ISO times in UTC with milliseconds sort as texts.
    const bool created = order == QLatin1String("createdAt");
    std::stable_sort(list.begin(), list.end(), [created](const Note *a, const Note *b) {
        return created ? a->createdAt > b->createdAt : a->updatedAt > b->updatedAt;
    });
}

} // namespace

// The first test that applies decides: the trash, then the archived flag, then the tag, then the
// notebook. A selected tag therefore hides the effect of a selected notebook.
bool matchesFilter(const NotesState &state, const Note &note)
{
    if (state.inTrash())
        return note.archived;
    if (note.archived)
        return false;
    if (!state.selectedTag.isEmpty())
        return note.tags.contains(state.selectedTag);
    if (!state.selectedNotebookId.isEmpty())
        return note.notebookId == state.selectedNotebookId;
    return true;
}

NoteListing listNotes(const NotesState &state)
{
    NoteListing listing;
    for (const Note &note : state.notes) {
        if (!matchesFilter(state, note))
            continue;
        // Pins have no effect in the trash, where pinned notes go among the others.
        if (note.pinned && !state.inTrash())
            listing.pinned.append(&note);
        else
            listing.others.append(&note);
    }
    const QString order = state.inTrash() ? QStringLiteral("updatedAt") : state.sortOrder;
    sortNotes(listing.pinned, order);
    sortNotes(listing.others, order);
    return listing;
}

QString neighbourNote(const NotesState &state, const QString &currentId, int step)
{
    QList<const Note *> candidates;
    for (const Note &note : state.notes) {
        if (note.archived)
            continue;
        // Same precedence of tag over notebook as matchesFilter(), except that in the trash
        // without a tag all active notes are candidates.
        if (!state.selectedTag.isEmpty() ? note.tags.contains(state.selectedTag)
                                         : (state.selectedNotebookId.isEmpty() || state.inTrash()
                                            || note.notebookId == state.selectedNotebookId))
            candidates.append(&note);
    }
    int index = -1;
    for (int i = 0; i < candidates.size(); ++i)
        if (candidates.at(i)->id == currentId)
            index = i;
    const int next = index + step;
    // An unknown current note leaves index at -1, and step 1 would turn that into 0 and pick the
    // first note, hence the separate test on index. With three candidates, step 1 from index 2
    // gives 3 and nothing is returned.
    if (index < 0 || next < 0 || next >= candidates.size())
        return {};
    return candidates.at(next)->id;
}

QList<const Note *> searchNotes(const NotesState &state, const QString &query,
                                const std::function<QString(const Note &)> &plainText)
{
    const QString needle = query.trimmed().toLower();
    QList<const Note *> found;
    if (needle.isEmpty())
        return found;
    for (const Note &note : state.notes) {
        bool hit = note.title.contains(needle, Qt::CaseInsensitive);
        for (qsizetype i = 0; !hit && i < note.tags.size(); ++i)
            hit = note.tags.at(i).contains(needle, Qt::CaseInsensitive);
        // The text is asked for last, and only when title and tags both fail, since it may have to
        // be worked out from the tree.
        if (!hit)
            hit = plainText(note).contains(needle, Qt::CaseInsensitive);
        if (hit)
            found.append(&note);
    }
    // Sorting has to come before the cut, or the 40 kept would be the first in the store instead
    // of the newest.
    std::stable_sort(found.begin(), found.end(), [](const Note *a, const Note *b) { return a->updatedAt > b->updatedAt; });
    if (found.size() > 40)
        found.resize(40);
    return found;
}

QList<const Note *> upcomingReminders(const NotesState &state, const QDateTime &now)
{
    QList<QPair<QDateTime, const Note *>> due;
    // 10080 minutes are 7 days. Both bounds are exclusive: a reminder due exactly now or exactly 7
    // days ahead is left out.
    const QDateTime limit = now.addSecs(10080 * 60);
    for (const Note &note : state.notes) {
        if (note.archived || note.reminder.isEmpty())
            continue;
        const QDateTime when = parsed(note.reminder);
        if (when.isValid() && when > now && when < limit)
            due.append({when, &note});
    }
    std::stable_sort(due.begin(), due.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<const Note *> notes;
    for (const auto &entry : due)
        notes.append(entry.second);
    return notes;
}

int activeCount(const NotesState &state)
{
    return int(std::count_if(state.notes.begin(), state.notes.end(), [](const Note &n) { return !n.archived; }));
}

int archivedCount(const NotesState &state) { return int(state.notes.size()) - activeCount(state); }

int notebookCount(const NotesState &state, const QString &notebookId)
{
    return int(std::count_if(state.notes.begin(), state.notes.end(),
                             [&](const Note &n) { return !n.archived && n.notebookId == notebookId; }));
}

int tagCount(const NotesState &state, const QString &tag)
{
    return int(std::count_if(state.notes.begin(), state.notes.end(),
                             [&](const Note &n) { return !n.archived && n.tags.contains(tag); }));
}

// Takes totals, rankings and daily activity from one pass over the notes. Archived notes add to
// their own count and to nothing else.
NotesStats computeStats(const NotesState &state, const QDate &todayUtc,
                        const std::function<QString(const Note &)> &plainText)
{
    NotesStats stats;
    QHash<QString, int> perBook;
    QHash<QString, int> perTag;
    QList<QDate> days;
    // Oldest day first: index 0 is six days ago and index 6 is today, the same positions dayCounts
    // uses.
    for (int i = 6; i >= 0; --i)
        days.append(todayUtc.addDays(-i));
    QList<int> dayCounts(7, 0);
    for (const Note &note : state.notes) {
        if (note.archived) {
            ++stats.archived;
            continue;
        }
        ++stats.active;
        stats.words += wordCount(plainText(note));
        ++perBook[note.notebookId];
        for (const QString &tag : note.tags)
            ++perTag[tag];
        // Converted to UTC before the date is taken, because the days compared with are UTC days.
        const QDate created = parsed(note.createdAt).toUTC().date();
        const QDate updated = parsed(note.updatedAt).toUTC().date();
        for (int i = 0; i < 7; ++i)
            if (created == days.at(i) || updated == days.at(i))
                ++dayCounts[i];
    }
    // Notebooks are counted even when empty, tags only when an active note carries them.
    stats.notebooks = int(state.notebooks.size());
    stats.tags = int(perTag.size());
    // Goes over the known notebooks, so notes whose notebook id matches none of them count as
    // active but appear in no row.
    for (const Notebook &book : state.notebooks)
        if (perBook.value(book.id) > 0)
            stats.perNotebook.append({book.id, perBook.value(book.id)});
    std::stable_sort(stats.perNotebook.begin(), stats.perNotebook.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    for (auto it = perTag.begin(); it != perTag.end(); ++it)
        stats.topTags.append({it.key(), it.value()});
    // A hash has no fixed order, so equal counts are ordered by tag; otherwise the five kept could
    // change from run to run.
    std::sort(stats.topTags.begin(), stats.topTags.end(),
              [](const auto &a, const auto &b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
    if (stats.topTags.size() > 5)
        stats.topTags.resize(5);
    for (int i = 0; i < 7; ++i)
        stats.lastSevenDays.append({days.at(i), dayCounts.at(i)});
    return stats;
}

} // namespace notes
