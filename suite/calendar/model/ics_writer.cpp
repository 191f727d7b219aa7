/*
 * Turns stored events into iCalendar text. write() goes through the events twice: the first pass
 * drops those whose start does not parse and notes the earliest start date for each TZID, the
 * second writes the VEVENTs after the zone definitions. Both passes ask wireZone(), so the TZID on
 * an event's times is the one noted for definition. Free text passes through escapeText() first
 * and foldLine() second, because folding counts the octets that are really written.
 */
#include "ics_writer.h"

#include "ics_zones.h"

#include <QDateTime>
#include <QMap>
#include <QSet>

namespace calendar {

namespace ics {
namespace {

QString dateValue(QDate date) { return date.toString(QStringLiteral("yyyyMMdd")); }

QString instantValue(qint64 utcMs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// Recurrence::None has no FREQ word and gives an empty string; writeEvent() asks only for events
// that report isRecurring().
QString freq(Recurrence recurrence)
{
    switch (recurrence) {
    case Recurrence::Daily: return QStringLiteral("DAILY");
    case Recurrence::Weekly: return QStringLiteral("WEEKLY");
    case Recurrence::Monthly: return QStringLiteral("MONTHLY");
    case Recurrence::Yearly: return QStringLiteral("YEARLY");
    case Recurrence::None: break;
    }
    return {};
}

// Where a timed event's times are written: on its zone's clock with that TZID, or in UTC.
struct WireZone
{
    QString tzid;                      // empty: UTC
    const LocalClock *clock = nullptr; // the series' own clock, never null
};

// An event without a zone of its own is written on the zone of `clock`. An id that zoneClock()
// does not know falls back to UTC times, which need no VTIMEZONE. The two UTC ids also leave
// `tzid` empty, but keep their own clock because UNTIL is computed on it.
WireZone wireZone(const CalendarEvent &event, const LocalClock &clock)
{
    const QString id = event.timeZone.isEmpty() ? QString::fromUtf8(clock.zone().id()) : event.timeZone;
    const LocalClock *own = zoneClock(id);
    if (!own)
        return {{}, &clock};
    if (id == QLatin1String("UTC") || id == QLatin1String("Etc/UTC"))
        return {{}, own};
    return {id, own};
}

// The result starts at the parameter or colon, so callers append it straight to the property name.
// With Europe/Paris, 2026-04-03 08:00 UTC gives ";TZID=Europe/Paris:20260403T100000"; with an
// empty tzid it gives ":20260403T080000Z".
QString timeValue(const WireZone &zone, qint64 utcMs)
{
    if (zone.tzid.isEmpty())
        return QLatin1Char(':') + instantValue(utcMs);
    const qint64 local = zone.clock->utcToWall(utcMs);
    return QStringLiteral(";TZID=") + zone.tzid + QLatin1Char(':') + dateValue(wall::date(local))
           + wall::time(local).toString(QStringLiteral("'T'HHmmss"));
}

// Every exported event carries a UID of its own: the file's for the first event that came
// with it, the event id otherwise.
QString exportUid(const CalendarEvent &event, QSet<QString> &used)
{
    // An event with a recurrenceId does not take the file's UID even when it comes first, and
    // neither does a second event with the same UID. Both get a UID built from the event id, so
    // the order of the events decides which one keeps the file's.
    if (!event.uid.isEmpty() && event.recurrenceId.isEmpty() && !used.contains(event.uid)) {
        used.insert(event.uid);
        return event.uid;
    }
    return event.id + QLatin1Char('@') + uidDomain();
}

// Expects a start that parses: write() has already dropped the other events, so `start` is used
// without a check.
void writeEvent(QByteArray &out, const CalendarEvent &event, const QString &uid, const QString &stamp,
                const LocalClock &clock)
{
    const EntryTime start = parseEntryTime(event.startDate, clock);
    EntryTime end = parseEntryTime(event.endDate, clock);
    // An end that cannot be read becomes the start: a timed event then has no length, and an
    // all-day one lasts one day.
    if (!end.valid)
        end = start;
    const WireZone zone = wireZone(event, clock);
    out += foldLine(QStringLiteral("BEGIN:VEVENT"));
    out += foldLine(QStringLiteral("UID:") + escapeText(uid));
    out += foldLine(QStringLiteral("DTSTAMP:") + stamp);
    if (event.allDay) {
        // The stored last day is inclusive; on the wire DTEND is the day after it.
        out += foldLine(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(wall::date(start.wall)));
        out += foldLine(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(wall::date(end.wall).addDays(1)));
    } else {
        // The stored texts were read as wall times of `clock`, so the same clock must turn them
        // back into instants. timeValue() then moves those to the event's zone; using zone.clock
        // here would shift the event by the difference between the zones.
        out += foldLine(QStringLiteral("DTSTART") + timeValue(zone, clock.wallToUtc(start.wall)));
        out += foldLine(QStringLiteral("DTEND") + timeValue(zone, clock.wallToUtc(end.wall)));
    }
    out += foldLine(QStringLiteral("SUMMARY:") + escapeText(event.title));
    if (!event.description.isEmpty())
        out += foldLine(QStringLiteral("DESCRIPTION:") + escapeText(event.description));
    if (!event.location.isEmpty())
        out += foldLine(QStringLiteral("LOCATION:") + escapeText(event.location));
    if (event.isRecurring()) {
        QString rule = QStringLiteral("RRULE:FREQ=") + freq(event.recurrence);
        // INTERVAL defaults to 1 in iCalendar, so it is written only for larger steps.
        if (event.recurrenceInterval > 1)
            rule += QStringLiteral(";INTERVAL=") + QString::number(event.recurrenceInterval);
        if (event.recurrenceEnd) {
            // UNTIL takes the form of DTSTART: a date, or the end of that day of the series'
            // clock in UTC.
            const LocalClock &own = *zone.clock;
            // For a timed Europe/Paris series ending on 2026-04-03, midnight of 4 April less one
            // second is 23:59:59 in Paris, written as UNTIL=20260403T215959Z. An occurrence late
            // on the last day is therefore still inside the rule.
            if (event.allDay)
                rule += QStringLiteral(";UNTIL=") + dateValue(*event.recurrenceEnd);
            else
                rule += QStringLiteral(";UNTIL=")
                        + instantValue(own.wallToUtc(wall::fromDate(event.recurrenceEnd->addDays(1)) - 1000));
        }
        out += foldLine(rule);
        for (const QString &text : event.excludedStarts) {
            const EntryTime at = parseEntryTime(text, clock);
            if (!at.valid)
                continue;
            // EXDATE uses the same value form and zone as DTSTART, since a reader matches it
            // against the starts the rule produces.
            out += foldLine(event.allDay ? QStringLiteral("EXDATE;VALUE=DATE:") + dateValue(wall::date(at.wall))
                                         : QStringLiteral("EXDATE") + timeValue(zone, clock.wallToUtc(at.wall)));
        }
    }
    // A trigger without further parameters counts from the start of the event, so a reminder of 15
    // becomes -PT15M, a quarter of an hour before.
    for (int minutes : event.reminders) {
        out += foldLine(QStringLiteral("BEGIN:VALARM"));
        out += foldLine(QStringLiteral("ACTION:DISPLAY"));
        out += foldLine(QStringLiteral("DESCRIPTION:") + escapeText(QStringLiteral("Rappel : ") + event.title));
        out += foldLine(QStringLiteral("TRIGGER:-PT") + QString::number(minutes) + QLatin1Char('M'));
        out += foldLine(QStringLiteral("END:VALARM"));
    }
    out += foldLine(QStringLiteral("END:VEVENT"));
}

} // namespace

QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    // One pass over the input, so the backslashes added here are not escaped again. "a;b" becomes
    // "a\;b", and a backslash already in the text is doubled so that a reader can tell it from an
    // escape.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\'))
            out += QStringLiteral("\\\\");
        else if (c == QLatin1Char(';'))
            out += QStringLiteral("\\;");
        else if (c == QLatin1Char(','))
            out += QStringLiteral("\\,");
        else if (c == QLatin1Char('\r')) {
            out += QStringLiteral("\\n");
            // CR LF is one line break: the LF is skipped so that the pair gives a single \n. A
            // lone CR or a lone LF gives one as well.
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n'))
            out += QStringLiteral("\\n");
        else
            out += c;
    }
    return out;
}

QByteArray foldLine(const QString &line)
{
    // The limit is in octets, not characters, so the line is cut in its UTF-8 form.
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    out.reserve(bytes.size() + bytes.size() / 70 * 3 + 2);
    qsizetype at = 0;
    qsizetype limit = 75;
    while (true) {
        // 160 ASCII octets are cut into 75, 74 and 11. The back-off below gives up at most three
        // octets, as a UTF-8 character has no more continuation bytes than that, so each round
        // still moves forward. An empty line yields just CR LF.
        qsizetype cut = qMin(bytes.size(), at + limit);
        // Back off continuation bytes (10xxxxxx) so a character stays whole.
        while (cut < bytes.size() && cut > at && (uchar(bytes[cut]) & 0xC0) == 0x80)
            --cut;
        out.append(bytes.constData() + at, cut - at);
        out.append("\r\n");
        at = cut;
        if (at >= bytes.size())
            break;
        out.append(' ');
        // The leading space counts towards the 75 octets of a continuation line, which leaves 74
        // for content.
        limit = 74;
    }
    return out;
}

QByteArray write(const QList<CalendarEvent> &events, const QString &calendarName, const LocalClock &clock,
                 const QDateTime &stamp)
{
    QByteArray out;
    out += foldLine(QStringLiteral("BEGIN:VCALENDAR"));
    out += foldLine(QStringLiteral("VERSION:2.0"));
    out += foldLine(QStringLiteral("PRODID:-//Nimbeo//Calendar//FR"));
    out += foldLine(QStringLiteral("X-WR-CALNAME:") + escapeText(calendarName));
    out += foldLine(QStringLiteral("CALSCALE:GREGORIAN"));
    out += foldLine(QStringLiteral("METHOD:PUBLISH"));
    // Each zone named by a TZID is defined once, from the year before its first event.
    QMap<QString, QDate> zones;
    // These pointers refer to elements of `events`, which must stay unchanged until the last
    // writeEvent().
    QList<const CalendarEvent *> written;
    for (const CalendarEvent &event : events) {
        const EntryTime start = parseEntryTime(event.startDate, clock);
        if (!start.valid)
            continue;
        written.append(&event);
        // All-day events are written as plain dates and so need no zone definition.
        const QString tzid = event.allDay ? QString() : wireZone(event, clock).tzid;
        // The date is read on `clock`, so it can be a day off the date in the event's zone. That
        // does no harm, because vtimezone() goes back to 1 January of the year before.
        if (!tzid.isEmpty() && (!zones.contains(tzid) || wall::date(start.wall) < zones[tzid]))
            zones[tzid] = wall::date(start.wall);
    }
    for (auto it = zones.cbegin(); it != zones.cend(); ++it)
        out += vtimezone(it.key(), it.value());
    const QString stampText = instantValue(stamp.toMSecsSinceEpoch());
    // One set for the whole export: exportUid() needs it to see which file UIDs earlier events
    // have taken.
    QSet<QString> used;
    for (const CalendarEvent *event : written)
        writeEvent(out, *event, exportUid(*event, used), stampText, clock);
    out += foldLine(QStringLiteral("END:VCALENDAR"));
    return out;
}

QString fileName(const QString &title)
{
    QString base = title.isEmpty() ? QStringLiteral("calendrier") : title;
    // Works on UTF-16 units: an accented letter becomes one underscore, a character outside the
    // basic plane two.
    for (QChar &c : base) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!plain)
            c = QLatin1Char('_');
    }
    return base + QStringLiteral(".ics");
}

} // namespace ics

} // namespace calendar
