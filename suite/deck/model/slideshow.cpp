/*
 * Formats the show's clocks, moves its position within the deck and computes how a slide is drawn
 * during a transition. next and previous both go through jumpTo, which alone updates index and
 * direction. transitionPose depends only on its arguments, so any moment can be computed on its
 * own.
 */
#include "slideshow.h"

#include <QEasingCurve>

namespace deck {

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

double blend(double from, double to, double t)
{
    return from + (to - from) * t;
}

} // namespace

QString showClockText(int seconds)
{
    seconds = std::max(0, seconds);
    return twoDigits(seconds / 60) + QLatin1Char(':') + twoDigits(seconds % 60);
}

QString stopwatchText(int seconds)
{
    seconds = std::max(0, seconds);
    if (seconds < 3600)
        return showClockText(seconds);
    // For 4503 s: 4503 / 3600 = 1, 75 % 60 = 15 and 4503 % 60 = 3, giving "1:15:03".
    return QString::number(seconds / 3600) + QLatin1Char(':') + twoDigits(seconds / 60 % 60) + QLatin1Char(':')
           + twoDigits(seconds % 60);
}

// m_count is set first because m_index uses it; at least 1 keeps the clamp range valid, so an
// empty deck gives index 0.
ShowState::ShowState(int slideCount, int start) : m_count(std::max(1, slideCount)), m_index(std::clamp(start, 0, m_count - 1)) {}

bool ShowState::next()
{
    return !m_black && hasNext() && jumpTo(m_index + 1);
}

bool ShowState::previous()
{
    return !m_black && hasPrevious() && jumpTo(m_index - 1);
}

bool ShowState::jumpTo(int index)
{
    if (m_black || index < 0 || index >= m_count || index == m_index)
        return false;
    m_direction = index > m_index ? 1 : -1;
    m_index = index;
    return true;
}

QString PresenterClock::text() const
{
    return m_countdown ? showClockText(remaining()) : stopwatchText(m_seconds);
}

int transitionDuration(const QString &kind)
{
    return kind == QLatin1String("none") ? 0 : kTransitionMs;
}

SlidePose transitionPose(const QString &kind, TransitionPhase phase, int direction, double progress)
{
    // Progress 0.25 eases to 0.125, so an entry is still 0.875 away.
    const double eased = QEasingCurve(QEasingCurve::InOutQuad).valueForProgress(std::clamp(progress, 0.0, 1.0));
    // How far from being in place: an entry comes from 1 to 0, an exit goes from 0 to 1.
    const double away = phase == TransitionPhase::Entry ? 1 - eased : eased;
    const bool entry = phase == TransitionPhase::Entry;
    const double d = direction < 0 ? -1 : 1;
    SlidePose pose;
    if (kind == QLatin1String("none"))
        return pose;
    if (kind == QLatin1String("fade")) {
        pose.opacity = 1 - away;
    } else if (kind == QLatin1String("zoom")) {
        pose.opacity = 1 - away;
        // Halfway, an entering slide is at 0.925 and a leaving one at 1.05.
        pose.scale = blend(1, entry ? 0.85 : 1.1, away);
    } else if (kind == QLatin1String("wipe")) {
        // Forward, the new slide grows from the right edge and the old one is cut away
        // toward the right; back, the mirror image.
        if (d > 0)
            pose.visibleFrom = away;
        else
            pose.visibleTo = 1 - away;
    } else if (kind == QLatin1String("flip")) {
        pose.opacity = 1 - away;
        pose.turn = (entry ? 90 : -90) * d * away;
    } else {
        // Forward, an entry shifts from 1 to 0 and an exit from 0 to -1; going back flips both
        // signs.
        pose.shift = (entry ? 1 : -1) * d * away;
    }
    return pose;
}

} // namespace deck
