#pragma once
// Reminder notifications while a Notes page is open: a check at start and every 30 s.
// A reminder less than 60 s ahead is shown, then cleared. One whose time passed while
// nothing checked (the program was closed, the machine asleep) is shown once at the
// next check rather than kept for ever.
#include <QDateTime>
#include <QObject>
#include <QTimer>
#include <functional>

namespace frame {
class DesktopNotifier;
}

namespace notes {

class NotesStore;
struct Note;

class NoteReminders : public QObject
{
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 30'000;
    static constexpr int kAheadMs = 60'000;

    NoteReminders(NotesStore &store, frame::DesktopNotifier &notifier, QObject *parent = nullptr);

    // Tests give their own clock (UTC).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Asks for permission once when undecided, checks now, then every kIntervalMs.
    void start();
    void check();

    static QString titleFor(const Note &note);
    static QString body() { return QStringLiteral("Votre rappel est arrivé."); }

private:
    NotesStore &m_store;
    frame::DesktopNotifier &m_notifier;
    std::function<QDateTime()> m_clock;
    QTimer m_timer;
};

} // namespace notes
