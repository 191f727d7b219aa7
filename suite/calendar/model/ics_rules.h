#pragma once
// Repetition rules of iCalendar files turned into what an event holds: a series with a
// frequency, an interval and a last day. A rule the model cannot hold becomes several
// series (one per weekday, day of the month or month) or single events, never losing
// nor inventing an occurrence.
#include "calendar_event.h"
#include "local_clock.h"

namespace calendar {

namespace ics {

// How a rule was brought in, for the import summary.
struct RuleConversion
{
    enum class Kind { Kept, Split, Singles };
    Kind kind = Kind::Kept;
    QString title;
    int parts = 1;        // series or single events made
    bool truncated = false; // an endless rule kept up to `lastDay`
    QDate lastDay;
};

// `event` holds the first start and end (as stored texts, on `clock`); `rule` is the
// RRULE value. Excluded starts are left out of single events and kept on the series
// they belong to.
QList<CalendarEvent> convertRule(const CalendarEvent &event, const QString &rule, const LocalClock &clock,
                                 RuleConversion &report);

// At most this many single events stand for one rule the model cannot hold.
constexpr int kSingleEventCap = 120;

} // namespace ics

} // namespace calendar
