/*
 * Saves automatic versions from an alarm that runs check and then sets itself again for the next
 * period. The tests in check go from cheap to costly: the time gap first, then the snapshot, then
 * the comparison with the store.
 */
#include "version_scheduler.h"

#include "versions_store.h"

namespace writer {

VersionScheduler::VersionScheduler(VersionsStore &store, QString documentId, std::function<Snapshot()> snapshot,
                                   autosave::AutosaveClock *clock)
    : m_store(store), m_documentId(std::move(documentId)), m_snapshot(std::move(snapshot)),
      m_clock(clock ? *clock : autosave::AutosaveClock::current())
{
    m_alarm = m_clock.makeAlarm([this] {
        check();
        restartPeriod();
    });
    restartPeriod();
}

void VersionScheduler::restartPeriod() { m_alarm->setAt(m_clock.nowMs() + kPeriodMs); }

bool VersionScheduler::check()
{
    const qint64 now = m_clock.nowMs();
    // After a save at 0 ms, a check at 180,000 is refused and one at 240,000 passes. Versions
    // saved elsewhere don't count towards this gap.
    if (m_lastAutoMs && now - *m_lastAutoMs < kMinGapMs)
        return false;
    const Snapshot snapshot = m_snapshot();
    if (snapshot.wordCount < 1)
        return false;
    // A copy of what is already kept would only push older versions out.
    const QList<WriterVersion> kept = m_store.getDocVersions(m_documentId);
    if (!kept.isEmpty() && kept.first().content == snapshot.content && kept.first().title == snapshot.title)
        return false;
    m_store.saveVersion(m_documentId, snapshot.title, snapshot.content, QStringLiteral("auto"), snapshot.wordCount);
    m_lastAutoMs = now;
    return true;
}

} // namespace writer
