#pragma once
// The time autosaves run on. The system clock by default; a test installs a clock of its
// own (tests/support/manual_clock.h) and moves it by hand, so nothing waits in real time.
#include <QtGlobal>
#include <functional>
#include <memory>

namespace autosave {

class AutosaveClock
{
public:
    // One wake-up: ring() is called once the clock reaches the time last set.
    class Alarm
    {
    public:
        virtual ~Alarm() = default;
        virtual void setAt(qint64 atMs) = 0;
        virtual void clear() = 0;
    };

    virtual ~AutosaveClock() = default;
    // Milliseconds since the epoch.
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<Alarm> makeAlarm(std::function<void()> ring) = 0;

    // The clock of autosaves made without one: the installed clock, else the system clock.
    static AutosaveClock &current();

protected:
    // A test clock installs itself for its lifetime and puts back the one it replaced
    // (nullptr: the system clock).
    static AutosaveClock *install(AutosaveClock *clock);
};

class SystemAutosaveClock final : public AutosaveClock
{
public:
    qint64 nowMs() const override;
    std::unique_ptr<Alarm> makeAlarm(std::function<void()> ring) override;
};

} // namespace autosave
