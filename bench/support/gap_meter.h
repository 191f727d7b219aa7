#pragma once
// Benchmarks of work that must not hold up the interface: the longest stretch between two
// turns of the event loop while it runs.
#include <QElapsedTimer>
#include <QTimer>

// Measures the longest stretch between two turns of the event loop.
class GapMeter
{
public:
    GapMeter()
    {
        m_tick.setInterval(1);
        QObject::connect(&m_tick, &QTimer::timeout, [this] { turn(); });
    }
    void start()
    {
        m_clock.start();
        m_last = 0;
        m_tick.start();
    }
    void turn()
    {
        const qint64 now = m_clock.elapsed();
        m_worst = std::max(m_worst, now - m_last);
        m_last = now;
    }
    void stop() { m_tick.stop(); }
    qint64 worst() const { return m_worst; }

private:
    QTimer m_tick;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_worst = 0;
};
