#pragma once
// What the slideshow and the presenter view know besides the deck: where the show is, which
// way it last moved, its overlays and clocks, and how each transition moves a slide.
#include <QList>
#include <algorithm>
#include <QString>

namespace deck {

// Minutes:seconds, two digits each; the minutes keep counting past 59 ("75:03").
QString showClockText(int seconds);
// Hours:minutes:seconds from one hour on ("1:15:03"), else minutes:seconds ("04:09").
QString stopwatchText(int seconds);

class ShowState
{
public:
    // Starts on `start` (clamped into the deck), moving forward, every overlay off.
    ShowState(int slideCount, int start);

    int index() const { return m_index; }
    int slideCount() const { return m_count; }
    // +1 after moving forward, −1 after moving back.
    int direction() const { return m_direction; }
    bool hasPrevious() const { return m_index > 0; }
    bool hasNext() const { return m_index < m_count - 1; }
    bool black() const { return m_black; }
    bool laser() const { return m_laser; }
    bool controlsVisible() const { return m_controls; }
    int elapsedSeconds() const { return m_elapsed; }

    // Each returns whether the slide changed; nothing moves while the screen is black.
    bool next();
    bool previous();
    // A jump goes forward or back by comparison with the current slide.
    bool jumpTo(int index);
    void toggleBlack() { m_black = !m_black; }
    void resume() { m_black = false; }
    void toggleLaser() { m_laser = !m_laser; }
    void setControlsVisible(bool shown) { m_controls = shown; }
    void tick() { ++m_elapsed; }

private:
    int m_count;
    int m_index;
    int m_direction = 1;
    bool m_black = false;
    bool m_laser = false;
    bool m_controls = false;
    int m_elapsed = 0;
};

// The speaker's stopwatch, running from the start, and the countdown that follows it.
class PresenterClock
{
public:
    static constexpr int kDefaultCountdown = 1800;
    static QList<int> presetMinutes() { return {10, 20, 30, 45, 60}; }

    int seconds() const { return m_seconds; }
    bool running() const { return m_running; }
    bool countdownShown() const { return m_countdown; }
    int countdownLength() const { return m_length; }
    // Never below zero: a finished countdown stays at 00:00.
    int remaining() const { return std::max(0, m_length - m_seconds); }
    // What the timer block reads: the countdown when shown, else the stopwatch.
    QString text() const;

    void tick()
    {
        if (m_running)
            ++m_seconds;
    }
    void toggleRunning() { m_running = !m_running; }
    void reset() { m_seconds = 0; }
    void setCountdownShown(bool shown) { m_countdown = shown; }
    void setCountdownMinutes(int minutes) { m_length = std::max(0, minutes) * 60; }

private:
    int m_seconds = 0;
    bool m_running = true;
    bool m_countdown = false;
    int m_length = kDefaultCountdown;
};

inline constexpr int kTransitionMs = 350;

// How a slide is drawn at one moment of its entry or exit: opacity, scale about its centre,
// shift in widths, the visible band of its width [visibleFrom, visibleTo] and a turn about
// the vertical axis in degrees.
struct SlidePose
{
    double opacity = 1;
    double scale = 1;
    double shift = 0;
    double visibleFrom = 0;
    double visibleTo = 1;
    double turn = 0;
    bool operator==(const SlidePose &) const = default;
};

enum class TransitionPhase { Exit, Entry };

// Milliseconds a slide of that transition takes to leave or to enter: none is instant.
int transitionDuration(const QString &kind);
// The pose at `progress` (0 → 1, before easing) of the phase; an exit starts in place and
// an entry ends in place. Kinds not in the table move as "push".
SlidePose transitionPose(const QString &kind, TransitionPhase phase, int direction, double progress);

} // namespace deck
