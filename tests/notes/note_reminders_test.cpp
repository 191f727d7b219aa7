/*
 * Checks when note reminders are notified, with a clock that stands still and a notifier that
 * records what it is asked to show. Each test writes notes whose reminder is set relative to that
 * clock, runs start() or check() directly, then looks at what was shown and at the reminder left
 * in the store. A notified reminder becomes empty, which keeps the next check from showing it
 * again.
 */
#include "suite/notes/model/note_reminders.h"
#include "suite/notes/model/notes_store.h"
#include "support/recording_notifier.h"

#include <gtest/gtest.h>

using namespace notes;

namespace {

QString iso(const QDateTime &t) { return t.toUTC().toString(Qt::ISODateWithMs); }

struct Fixture
{
    Fixture() : reminders(store, notifier)
    {
        // The lambda reads the member at each call and holds this, so the fixture must stay where
        // it was built.
        reminders.setClock([this] { return now; });
    }
    QString noteWithReminder(const QString &title, qint64 secondsAhead, bool archived = false)
    {
        // This copy dates from before the update, so only the id is returned and tests read the
        // note back from the store.
        const Note note = store.createNote();
        store.updateNote(note.id, {{"title", title}, {"reminder", iso(now.addSecs(secondsAhead))}, {"archived", archived}});
        return note.id;
    }

    QDateTime now = QDateTime::fromString("2025-03-10T12:00:00.000Z", Qt::ISODateWithMs);
    NotesStore store{nullptr};
    RecordingNotifier notifier;
    // Declared last because it is built from the store and the notifier.
    NoteReminders reminders;
};

} // namespace

TEST(NoteReminders, AReminderThirtySecondsAheadNotifiesAtTheNextCheckThenClears)
{
    Fixture f;
    // Set by hand because this test calls check() without start(), which is where permission is
    // asked.
    f.notifier.current = frame::DesktopNotifier::Permission::Granted;
    const QString soon = f.noteWithReminder("Appeler Léa", 30);
    const QString untitled = f.noteWithReminder("", 45);
    const QString later = f.noteWithReminder("Plus tard", 3600);
    // Due soonest of all, yet an archived note is not notified and keeps its reminder.
    const QString trashed = f.noteWithReminder("Jetée", 10, true);
    f.reminders.check();
    ASSERT_EQ(f.notifier.shown.size(), 2);
    EXPECT_TRUE(f.notifier.shown.contains(qMakePair(QString("Rappel : Appeler Léa"), QString("Votre rappel est arrivé."))));
    EXPECT_TRUE(f.notifier.shown.contains(qMakePair(QString("Rappel : Note"), QString("Votre rappel est arrivé."))));
    EXPECT_EQ(f.store.state().note(soon)->reminder, "");
    EXPECT_EQ(f.store.state().note(untitled)->reminder, "");
    EXPECT_FALSE(f.store.state().note(later)->reminder.isEmpty());
    EXPECT_FALSE(f.store.state().note(trashed)->reminder.isEmpty());
    f.reminders.check();
    EXPECT_EQ(f.notifier.shown.size(), 2); // once only
}

TEST(NoteReminders, AReminderMissedWhileClosedIsNotifiedOnceAtStart)
{
    Fixture f;
    // Three hours before the clock's noon, so due at 09:00; start() must notify it without a
    // separate check().
    const QString missed = f.noteWithReminder("Réunion", -3 * 3600);
    f.reminders.start();
    EXPECT_EQ(f.notifier.asked, 1);
    ASSERT_EQ(f.notifier.shown.size(), 1);
    EXPECT_EQ(f.notifier.shown.first().first, "Rappel : Réunion");
    EXPECT_EQ(f.store.state().note(missed)->reminder, "");
    f.reminders.check();
    EXPECT_EQ(f.notifier.shown.size(), 1);
}

TEST(NoteReminders, NothingWithoutPermission)
{
    Fixture f;
    f.notifier.answer = frame::DesktopNotifier::Permission::Denied;
    const QString id = f.noteWithReminder("x", 10);
    f.reminders.start();
    EXPECT_TRUE(f.notifier.shown.isEmpty());
    // The reminder is kept when nothing could be shown, so it is not lost.
    EXPECT_FALSE(f.store.state().note(id)->reminder.isEmpty());
}
