#pragma once
// iCalendar (RFC 5545) import: unfolds lines, reads each VEVENT into an event. Times with
// a TZID are converted from that zone (the file's VTIMEZONE, else the zone database) and
// a repeating series keeps that zone's clock; EXDATE, moved and cancelled occurrences
// (RECURRENCE-ID) change their series.
#include "calendar_event.h"
#include "ics_rules.h"
#include "local_clock.h"

namespace calendar {

namespace ics {

struct ReadResult
{
    QList<CalendarEvent> events; // ids, colours and calendars are left for the store
    int skipped = 0;             // VEVENTs without a summary or a start, cancelled ones
    // Rules brought in as several series or as single events.
    QList<RuleConversion> conversions;
    int ignoredAlarms = 0; // reminders after the start, which an event cannot hold
};

ReadResult read(const QByteArray &text, const LocalClock &clock);

// "\n", "\N", "\,", "\;" and "\\" back to their characters.
QString unescapeText(const QString &text);

} // namespace ics

} // namespace calendar
