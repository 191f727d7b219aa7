/*
 * Gathers a burst of changes into one delayed write. schedule() records when the first unsaved
 * change came and sets the alarm; the alarm, the destructor and flushAll() lead to flush(), which
 * runs the owner's write and makes its answer the status. m_firstPendingAt holds a value just
 * while something waits, so flush() does nothing without it.
 */
#include "autosave.h"

#include <QList>
#include <algorithm>

namespace autosave {

namespace {

// Every live autosave, for flushAll(); they all live on the interface thread.
QList<Autosave *> &liveAutosaves()
{
    static QList<Autosave *> live;
    return live;
}

} // namespace

Autosave::Autosave(qint64 delayMs, std::function<SaveStatus()> write, qint64 maxWaitMs, AutosaveClock *clock,
                   QObject *parent)
    : QObject(parent), m_delayMs(delayMs), m_maxWaitMs(maxWaitMs), m_write(std::move(write)),
      m_clock(clock ? *clock : AutosaveClock::current()), m_alarm(m_clock.makeAlarm([this] { flush(); }))
{
    liveAutosaves().append(this);
}

Autosave::~Autosave()
{
    liveAutosaves().removeOne(this);
    m_alarm->clear();
    blockSignals(true);
    flush();
}

void Autosave::schedule()
{
    if (m_status == SaveStatus::Missing)
        return;
    const qint64 now = m_clock.nowMs();
    if (!m_firstPendingAt)
        m_firstPendingAt = now;
    // With a delay of 800 and a maximum wait of 5000, a first change at 0 and another at 4600 give
    // min(5400, 5000), so the alarm is set to 5000.
    qint64 due = now + m_delayMs;
    if (m_maxWaitMs > 0)
        due = std::min(due, *m_firstPendingAt + m_maxWaitMs);
    setStatus(SaveStatus::Pending);
    m_alarm->setAt(due);
}

void Autosave::flush()
{
    if (!m_firstPendingAt)
        return;
    m_alarm->clear();
    // Emptied before the write runs, so a flush() reached again from inside the write returns at
    // once instead of writing twice.
    m_firstPendingAt.reset();
    if (m_status == SaveStatus::Missing)
        return;
    setStatus(m_write());
}

void Autosave::discard()
{
    m_alarm->clear();
    m_firstPendingAt.reset();
    // A Failed or Missing status outlives a discard; just Pending falls back to Saved.
    if (m_status == SaveStatus::Pending)
        setStatus(SaveStatus::Saved);
}

void Autosave::markMissing()
{
    m_alarm->clear();
    m_firstPendingAt.reset();
    setStatus(SaveStatus::Missing);
}

void Autosave::flushAll()
{
    // A write may end another autosave's owner; walk a copy and skip the ones gone.
    const QList<Autosave *> live = liveAutosaves();
    for (Autosave *autosave : live)
        if (liveAutosaves().contains(autosave))
            autosave->flush();
}

void Autosave::setStatus(SaveStatus status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged(status);
}

} // namespace autosave
