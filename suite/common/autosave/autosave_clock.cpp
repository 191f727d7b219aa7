/*
 * Supplies the time and the wake-ups autosaves run on, from the system clock and a single-shot
 * timer. current() picks the installed clock if there is one, and that clock's makeAlarm() hands
 * out the alarms.
 */
#include "autosave_clock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTimer>
#include <algorithm>
#include <limits>
#include <utility>

namespace autosave {

namespace {

AutosaveClock *g_installed = nullptr;

class TimerAlarm final : public AutosaveClock::Alarm
{
public:
    explicit TimerAlarm(std::function<void()> ring)
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, std::move(ring));
    }
    void setAt(qint64 atMs) override
    {
        // Without an event loop (model tests) nothing would ring: the owner flushes itself.
        if (!QCoreApplication::instance())
            return;
        // The alarm takes a point in time but the timer takes a delay. A time already past becomes
        // 0 and rings on the next pass of the event loop; the upper bound keeps the cast to int
        // from overflowing.
        const qint64 left = atMs - QDateTime::currentMSecsSinceEpoch();
        m_timer.start(int(std::clamp<qint64>(left, 0, std::numeric_limits<int>::max())));
    }
    void clear() override { m_timer.stop(); }

private:
    QTimer m_timer;
};

} // namespace

AutosaveClock &AutosaveClock::current()
{
    static SystemAutosaveClock system;
    return g_installed ? *g_installed : system;
}

AutosaveClock *AutosaveClock::install(AutosaveClock *clock) { return std::exchange(g_installed, clock); }

qint64 SystemAutosaveClock::nowMs() const { return QDateTime::currentMSecsSinceEpoch(); }

std::unique_ptr<AutosaveClock::Alarm> SystemAutosaveClock::makeAlarm(std::function<void()> ring)
{
    return std::make_unique<TimerAlarm>(std::move(ring));
}

} // namespace autosave
