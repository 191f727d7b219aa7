/*
 * Scans the store's notes on a timer, sends a desktop notification for those whose reminder is
 * due, then clears that reminder through the store.
 */
#include "note_reminders.h"

#include "notes_store.h"
#include "suite/frame/model/notifications/desktop_notifier.h"

namespace notes {

NoteReminders::NoteReminders(NotesStore &store, frame::DesktopNotifier &notifier, QObject *parent)
    : QObject(parent), m_store(store), m_notifier(notifier), m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    m_timer.setInterval(kIntervalMs);
    connect(&m_timer, &QTimer::timeout, this, &NoteReminders::check);
}

void NoteReminders::start()
{
    if (m_notifier.permission() == frame::DesktopNotifier::Permission::Undecided)
        m_notifier.requestPermission();
    check();
    m_timer.start();
}

void NoteReminders::check()
{
    // Without permission nothing is cleared either, so due reminders wait for a later check.
    if (m_notifier.permission() != frame::DesktopNotifier::Permission::Granted)
        return;
    // At 10:00:00 the limit is 10:01:00: a reminder at 10:00:59 is due, one at 10:01:00 waits.
    const QDateTime limit = m_clock().addMSecs(kAheadMs);
    // Copies are gathered first because updateNote() changes the very list this loop walks.
    QList<Note> due;
    for (const Note &note : m_store.state().notes) {
        if (note.archived || note.reminder.isEmpty())
            continue;
        const QDateTime when = QDateTime::fromString(note.reminder, Qt::ISODateWithMs);
        if (when.isValid() && when < limit)
            due.append(note);
    }
    for (const Note &note : std::as_const(due)) {
        m_notifier.notify(titleFor(note), body());
        m_store.updateNote(note.id, {{QStringLiteral("reminder"), QJsonValue::Null}});
    }
}

QString NoteReminders::titleFor(const Note &note)
{
    return QStringLiteral("Rappel : ") + (note.title.isEmpty() ? QStringLiteral("Note") : note.title);
}

} // namespace notes
