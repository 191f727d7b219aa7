#pragma once
// iCalendar (RFC 5545) export of the stored events: series are written once, with their
// rule and excluded starts; timed events on their zone's clock by TZID, each zone defined
// by a VTIMEZONE. Lines end with CR LF and are folded at 75 octets.
#include "calendar_event.h"
#include "local_clock.h"

#include <QByteArray>
#include <QDateTime>

namespace calendar {

namespace ics {

// The domain after the at sign of exported UIDs.
inline QString uidDomain() { return QStringLiteral("nimbeo.local"); }

// `stamp` is the DTSTAMP of every event.
QByteArray write(const QList<CalendarEvent> &events, const QString &calendarName, const LocalClock &clock,
                 const QDateTime &stamp = QDateTime::currentDateTimeUtc());

// Text values: "\" "; " "," and line breaks escaped.
QString escapeText(const QString &text);
// One content line, folded: the first 75 octets, then a space and up to 74 more per
// line; a UTF-8 character is never cut. CR LF after every piece.
QByteArray foldLine(const QString &line);

// "Mon agenda!" → "Mon_agenda_.ics"; "calendrier.ics" for an empty title.
QString fileName(const QString &title);

} // namespace ics

} // namespace calendar
