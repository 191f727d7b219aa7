#pragma once
// A clock that moves only when the test says so. While it lives, every autosave made
// without a clock of its own runs on it: advance() rings what has come due, in order.
// UI tests share one, installed by their main() (support/ui_test.h).
#include "suite/common/autosave/autosave_clock.h"

#include <QList>
#include <algorithm>
#include <optional>

class ManualClock final : public autosave::AutosaveClock
{
public:
    explicit ManualClock(qint64 startMs = 1'700'000'000'000) : m_now(startMs), m_previous(install(this)) {}
    ~ManualClock() override { install(m_previous); }
    ManualClock(const ManualClock &) = delete;
    ManualClock &operator=(const ManualClock &) = delete;

    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<Alarm> makeAlarm(std::function<void()> ring) override
    {
        return std::make_unique<ManualAlarm>(*this, std::move(ring));
    }

    // Moves time forward by ms, ringing every alarm that comes due on the way.
    void advance(qint64 ms)
    {
        const qint64 end = m_now + ms;
        while (ManualAlarm *next = earliestDue(end)) {
            m_now = std::max(m_now, *next->at);
            next->at.reset();
            next->ring();
        }
        m_now = end;
    }

private:
    struct ManualAlarm final : Alarm
    {
        ManualAlarm(ManualClock &clock, std::function<void()> ring) : clock(clock), ring(std::move(ring))
        {
            clock.m_alarms.append(this);
        }
        ~ManualAlarm() override { clock.m_alarms.removeOne(this); }
        void setAt(qint64 atMs) override { at = atMs; }
        void clear() override { at.reset(); }

        ManualClock &clock;
        std::function<void()> ring;
        std::optional<qint64> at;
    };

    ManualAlarm *earliestDue(qint64 end) const
    {
        ManualAlarm *earliest = nullptr;
        for (ManualAlarm *alarm : m_alarms)
            if (alarm->at && *alarm->at <= end && (!earliest || *alarm->at < *earliest->at))
                earliest = alarm;
        return earliest;
    }

    qint64 m_now;
    autosave::AutosaveClock *m_previous;
    QList<ManualAlarm *> m_alarms;
};
