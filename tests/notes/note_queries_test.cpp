/*
 * Checks the queries that pick and order notes from a NotesState: the visible list, stepping to a
 * neighbour, search, upcoming reminders and statistics. Each test builds its state by hand with
 * the note() helper, without a store, and the list queries are compared by ids in the expected
 * order. Archived notes are the recurring edge: search finds them, while the normal list, the
 * stepping and the reminders leave them out.
 */
#include "suite/notes/model/note_queries.h"
#include "suite/notes/model/note_text.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace notes;

namespace {

Note note(const QString &id, const QString &title, const QString &updated, bool pinned = false, bool archived = false)
{
    Note n;
    n.id = id;
    n.title = title;
    n.notebookId = defaultNotebookId();
    n.createdAt = QStringLiteral("2025-01-01T00:00:00.000Z");
    n.updatedAt = updated;
    n.pinned = pinned;
    n.archived = archived;
    return n;
}

QStringList ids(const QList<const Note *> &list)
{
    QStringList out;
    for (const Note *n : list)
        out << n->id;
    return out;
}

// Serves as the text reader that search and statistics take as an argument; in spite of its name
// it returns the note's flattened text.
QString noText(const Note &n) { return plainText(n.content); }

} // namespace

TEST(NoteQueries, ListOrderPinnedThenSortOrder)
{
    NotesState state;
    state.notes = {note("1", "zèbre", "2025-01-05T00:00:00.000Z"), note("2", "", "2025-01-09T00:00:00.000Z"),
                   note("3", "Éclair", "2025-01-02T00:00:00.000Z", true), note("4", "abricot", "2025-01-03T00:00:00.000Z"),
                   note("5", "école", "2025-01-04T00:00:00.000Z"), note("6", "gone", "2025-01-10T00:00:00.000Z", false, true)};
    state.sortOrder = "title";
    NoteListing listing = listNotes(state);
    EXPECT_EQ(ids(listing.pinned), QStringList({"3"}));
    // Plain code point order would put "école" after "zèbre", so titles have to be compared by
    // language rules.
    EXPECT_EQ(ids(listing.others), QStringList({"4", "5", "1", "2"})); // French order, empty last
    state.sortOrder = "updatedAt";
    EXPECT_EQ(ids(listNotes(state).others), QStringList({"2", "1", "5", "4"}));
    state.selectedNotebookId = trashId();
    listing = listNotes(state);
    EXPECT_TRUE(listing.pinned.isEmpty());
    EXPECT_EQ(ids(listing.others), QStringList({"6"}));
}

TEST(NoteQueries, ArrowsFollowStoreOrderNotListOrder)
{
    NotesState state;
    state.notes = {note("a", "a", "2025-01-01T00:00:00.000Z"), note("b", "b", "2025-01-02T00:00:00.000Z", true),
                   note("c", "c", "2025-01-03T00:00:00.000Z", false, true), note("d", "d", "2025-01-04T00:00:00.000Z")};
    // b is pinned and would head the list, yet its previous note is a: steps follow the state's
    // own order, pass over archived notes and stop at both ends with an empty id.
    EXPECT_EQ(neighbourNote(state, "b", 1), "d"); // c is archived
    EXPECT_EQ(neighbourNote(state, "b", -1), "a");
    EXPECT_EQ(neighbourNote(state, "a", -1), "");
    EXPECT_EQ(neighbourNote(state, "d", 1), "");
    state.notes[3].notebookId = "other";
    state.selectedNotebookId = defaultNotebookId();
    // With d moved to another notebook nothing is left after b, since stepping keeps to the
    // notebook filter.
    EXPECT_EQ(neighbourNote(state, "b", 1), "");
}

TEST(NoteQueries, SearchFindsArchivedNotesByTitleTextOrTag)
{
    NotesState state;
    state.notes = {note("1", "Budget", "2025-01-01T00:00:00.000Z"), note("2", "Autre", "2025-01-03T00:00:00.000Z", false, true),
                   note("3", "x", "2025-01-02T00:00:00.000Z")};
    state.notes[1].content = QJsonDocument::fromJson(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"le BUDGET 2025"}]}]})").object();
    state.notes[2].tags = {"budget-perso"};
    // Each note matches in its own way: 2 by its text whatever the case, 3 by its tag, 1 by its
    // title. The latest update comes first: 3, 2, then 1 January.
    EXPECT_EQ(ids(searchNotes(state, "budget", noText)), QStringList({"2", "3", "1"}));
    EXPECT_TRUE(searchNotes(state, "  ", noText).isEmpty());
    for (int i = 0; i < 50; ++i)
        state.notes.append(note(QString::number(100 + i), "budget", "2024-01-01T00:00:00.000Z"));
    // The loop brings the matches to 53, and the result is cut at 40.
    EXPECT_EQ(searchNotes(state, "budget", noText).size(), 40);
}

TEST(NoteQueries, UpcomingRemindersWithinSevenDaysSoonestFirst)
{
    const QDateTime now = QDateTime::fromString("2025-03-10T12:00:00.000Z", Qt::ISODateWithMs);
    NotesState state;
    state.notes = {note("past", "", "x"), note("soon", "", "x"), note("later", "", "x"), note("far", "", "x"),
                   note("trash", "", "x", false, true)};
    // Only times after now and less than seven days ahead qualify, so "past", one hour old, is
    // out; "trash" lies within the range but is archived.
    state.notes[0].reminder = "2025-03-10T11:00:00.000Z";
    state.notes[1].reminder = "2025-03-10T13:00:00.000Z";
    state.notes[2].reminder = "2025-03-12T09:00:00.000Z";
    state.notes[3].reminder = "2025-03-17T12:00:00.000Z"; // exactly 7 days: not less than
    state.notes[4].reminder = "2025-03-11T09:00:00.000Z";
    EXPECT_EQ(ids(upcomingReminders(state, now)), QStringList({"soon", "later"}));
}

TEST(NoteQueries, StatisticsCountWordsNotebooksTagsAndDays)
{
    NotesState state;
    state.notebooks.append({"w", "Travail", "#3b82f6", "Briefcase", {}});
    state.notes = {note("1", "a", "2025-03-10T08:00:00.000Z"), note("2", "b", "2025-03-08T08:00:00.000Z"),
                   note("3", "c", "2025-03-10T08:00:00.000Z", false, true)};
    state.notes[0].notebookId = "w";
    state.notes[1].notebookId = "w";
    state.notes[0].tags = {"x", "y"};
    state.notes[1].tags = {"x"};
    state.notes[0].content = QJsonDocument::fromJson(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"un deux  trois"}]}]})").object();
    const NotesStats stats = computeStats(state, QDate(2025, 3, 10), noText);
    EXPECT_EQ(stats.active, 2);
    EXPECT_EQ(stats.archived, 1);
    EXPECT_EQ(stats.words, 3);
    EXPECT_EQ(stats.notebooks, 2);
    EXPECT_EQ(stats.tags, 2);
    // The only note left in the default notebook is archived, so that notebook gets no row.
    ASSERT_EQ(stats.perNotebook.size(), 1);
    EXPECT_EQ(stats.perNotebook.first(), qMakePair(QString("w"), 2));
    EXPECT_EQ(stats.topTags.first(), qMakePair(QString("x"), 2));
    ASSERT_EQ(stats.lastSevenDays.size(), 7);
    // The days run from the oldest to today, so index i is 4 March plus i. They come from
    // updatedAt, as these notes share a creation time in January.
    EXPECT_EQ(stats.lastSevenDays.first().first, QDate(2025, 3, 4));
    EXPECT_EQ(stats.lastSevenDays.at(4).second, 1); // 8 March
    EXPECT_EQ(stats.lastSevenDays.at(6).second, 1); // today, archived one not counted
}
