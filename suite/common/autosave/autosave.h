#pragma once
// Saves on a delay. A write runs once changes pause for `delayMs`, and at the latest
// `maxWaitMs` after the first unsaved change, so typing without a pause is still saved
// every few seconds. The owner gives the write; the helper keeps the status.
//
// Pending changes are written when the helper is destroyed (quietly: no signal reaches
// an owner that is going away) and by flushAll(), which the program calls on quit and
// on a termination signal. Declare the helper after every member its write reads, so it
// is destroyed first and its last write still sees them.
#include "autosave_clock.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

namespace autosave {

enum class SaveStatus {
    Saved,   // nothing pending, the last write succeeded
    Pending, // changes wait for the pause to end or are being written
    Failed,  // the storage refused the last write; the changes are still on screen
    Missing, // the record is gone or never was: nothing is ever written
};

class Autosave : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kMaxWaitMs = 5000;
    static constexpr qint64 kNoMaxWait = 0;

    // write: stores what is pending and answers Saved, Failed or Missing. A clock of
    // nullptr is AutosaveClock::current().
    Autosave(qint64 delayMs, std::function<SaveStatus()> write, qint64 maxWaitMs = kMaxWaitMs,
             AutosaveClock *clock = nullptr, QObject *parent = nullptr);
    ~Autosave() override;

    SaveStatus status() const { return m_status; }
    bool hasPending() const { return m_firstPendingAt.has_value(); }
    qint64 delayMs() const { return m_delayMs; }
    AutosaveClock &clock() const { return m_clock; }

    // A change to save: restarts the pause, within the maximum wait.
    void schedule();
    // Writes what is pending now.
    void flush();
    // Forgets what is pending (the record was deleted on purpose).
    void discard();
    // Nothing is ever written again; the status stays Missing.
    void markMissing();

    // Writes every pending autosave of the program (quit, SIGTERM, SIGINT).
    static void flushAll();

Q_SIGNALS:
    void statusChanged(SaveStatus status);

private:
    void setStatus(SaveStatus status);

    qint64 m_delayMs;
    qint64 m_maxWaitMs;
    std::function<SaveStatus()> m_write;
    AutosaveClock &m_clock;
    std::unique_ptr<AutosaveClock::Alarm> m_alarm;
    std::optional<qint64> m_firstPendingAt;
    SaveStatus m_status = SaveStatus::Saved;
};

} // namespace autosave
