/*
 * Turns stored events into iCalendar text and derives a file name from a title. Each event's
 * stored times are parsed to wall time, then written as dates for all-day events or as UTC
 * instants for the others, so the output needs no zone definitions. Text values are escaped first,
 * and every line then passes through the folding step, which also adds the line ending. The day
 * and limit conversions mirror those of the reader, so an exported event reads back with the same
 * days.
 */
#include "ics_writer.h"

#include <QDateTime>

namespace ics {
namespace {

QString dateValue(QDate date) { return date.toString(QStringLiteral("yyyyMMdd")); }

QString instantValue(qint64 utcMs)
{
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::UTC).toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'"));
}

// None gives an empty string, which would make an invalid rule; writeEvent asks for a frequency
// only when the event recurs.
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

void writeEvent(QByteArray &out, const CalendarEvent &event, const LocalClock &clock)
{
    const EntryTime start = parseEntryTime(event.startDate, clock);
    EntryTime end = parseEntryTime(event.endDate, clock);
    // This check comes before BEGIN:VEVENT, so an event with an unreadable start leaves nothing
    // behind, not even a half-written component.
    if (!start.valid)
        return;
    // An unreadable end falls back to the start: one day for an all-day event, no duration for a
    // timed one.
    if (!end.valid)
        end = start;
    out += foldLine(QStringLiteral("BEGIN:VEVENT"));
    out += foldLine(QStringLiteral("UID:") + escapeText(event.id + QLatin1Char('@') + uidDomain()));
    if (event.allDay) {
        // The stored last day is inclusive; on the wire DTEND is the day after it.
        out += foldLine(QStringLiteral("DTSTART;VALUE=DATE:") + dateValue(wall::date(start.wall)));
        out += foldLine(QStringLiteral("DTEND;VALUE=DATE:") + dateValue(wall::date(end.wall).addDays(1)));
    } else {
        out += foldLine(QStringLiteral("DTSTART:") + instantValue(clock.wallToUtc(start.wall)));
        out += foldLine(QStringLiteral("DTEND:") + instantValue(clock.wallToUtc(end.wall)));
    }
    out += foldLine(QStringLiteral("SUMMARY:") + escapeText(event.title));
    if (!event.description.isEmpty())
        out += foldLine(QStringLiteral("DESCRIPTION:") + escapeText(event.description));
    if (!event.location.isEmpty())
        out += foldLine(QStringLiteral("LOCATION:") + escapeText(event.location));
    if (event.isRecurring()) {
        QString rule = QStringLiteral("RRULE:FREQ=") + freq(event.recurrence);
        // An interval of 1 is the default of the format and is left out.
        if (event.recurrenceInterval > 1)
            rule += QStringLiteral(";INTERVAL=") + QString::number(event.recurrenceInterval);
        // For a timed series ending on 5 January, one hour ahead of UTC, midnight of the 6th minus
        // 1000 ms is 23:59:59 on the 5th, written as 20240105T225959Z. An occurrence late on the
        // last day is thus still included, and the reader converts the limit back to the 5th.
        if (event.recurrenceEnd) {
            // UNTIL takes the form of DTSTART: a date, or the end of that local day in UTC.
            if (event.allDay)
                rule += QStringLiteral(";UNTIL=") + dateValue(*event.recurrenceEnd);
            else
                rule += QStringLiteral(";UNTIL=")
                        + instantValue(clock.wallToUtc(wall::fromDate(event.recurrenceEnd->addDays(1)) - 1000));
        }
        // The rule isn't escaped, because its semicolons separate its parts.
        out += foldLine(rule);
    }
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

// Each input character is handled once, so the backslashes added here are never escaped again.
QString escapeText(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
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
            // A CR LF pair is a single line break; skipping the LF avoids writing two.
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
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    // Each fold adds three bytes: CR, LF and the leading space. This is only a size hint, and the
    // buffer can still grow.
    out.reserve(bytes.size() + bytes.size() / 70 * 3 + 2);
    qsizetype at = 0;
    qsizetype limit = 75;
    // The body runs at least once, so an empty line still gives its CR LF. A line of 200 ASCII
    // bytes is cut into pieces of 75, 74 and 51.
    while (true) {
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
        // The leading space counts towards the 75 octets, which leaves 74 for the content.
        limit = 74;
    }
    return out;
}

QByteArray write(const QList<CalendarEvent> &events, const QString &calendarName, const LocalClock &clock)
{
    QByteArray out;
    out += foldLine(QStringLiteral("BEGIN:VCALENDAR"));
    out += foldLine(QStringLiteral("VERSION:2.0"));
    out += foldLine(QStringLiteral("PRODID:-//Nimbeo//Calendar//FR"));
    out += foldLine(QStringLiteral("X-WR-CALNAME:") + escapeText(calendarName));
    out += foldLine(QStringLiteral("CALSCALE:GREGORIAN"));
    out += foldLine(QStringLiteral("METHOD:PUBLISH"));
    for (const CalendarEvent &event : events)
        writeEvent(out, event, clock);
    out += foldLine(QStringLiteral("END:VCALENDAR"));
    return out;
}

// Characters other than ASCII letters and digits become underscores, including accented letters,
// separators and dots, so a title can't add a folder or a second extension.
QString fileName(const QString &title)
{
    QString base = title.isEmpty() ? QStringLiteral("calendrier") : title;
    for (QChar &c : base) {
        const ushort u = c.unicode();
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9');
        if (!plain)
            c = QLatin1Char('_');
    }
    return base + QStringLiteral(".ics");
}

} // namespace ics
