/*
 * Turns iCalendar text into calendar events. The text is unfolded into whole lines, and a single
 * pass gathers the properties and alarm triggers of each VEVENT in a block. When the block ends,
 * it is converted into an event or counted as skipped. Times written in UTC or in a named zone go
 * through an instant to the wall time of the given clock, so later steps compare and shift plain
 * local values. The zone definitions are parsed from the whole text before the pass begins, since
 * an event may name any of them.
 */
#include "ics_reader.h"

#include "occurrence.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>

#include <libical/ical.h>

namespace ics {
namespace {

struct Property
{
    QString params; // upper-cased names, values as written
    QString value;
};

// What one VEVENT has supplied so far. Names are stored in upper case, and a repeated property
// replaces the earlier one because the hash holds one value per name.
struct Block
{
    QHash<QString, Property> properties;
    QList<QString> triggers;
};

// Parameter names match whatever their case, and the first match wins. An absent parameter gives
// an empty string, which callers treat like an empty value.
QString param(const Property &property, QLatin1StringView name)
{
    for (const QString &part : property.params.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals > 0 && part.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            QString value = part.mid(equals + 1).trimmed();
            // A quoted value loses its quotes, so TZID="Europe/Paris" looks up the same zone as
            // TZID=Europe/Paris.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
                value = value.mid(1, value.size() - 2);
            return value;
        }
    }
    return {};
}

// Name up to the first ";" or ":", parameters up to the first ":" outside quotes, value after.
bool splitLine(const QString &line, QString &name, Property &property)
{
    qsizetype nameEnd = 0;
    while (nameEnd < line.size() && line[nameEnd] != QLatin1Char(';') && line[nameEnd] != QLatin1Char(':'))
        ++nameEnd;
    if (nameEnd == line.size())
        return false;
    name = line.left(nameEnd).trimmed().toUpper();
    // The scan starts at the end of the name, so a colon inside a quoted parameter doesn't end the
    // parameters: X;P="a:b":c has the value c.
    qsizetype colon = nameEnd;
    bool quoted = false;
    for (; colon < line.size(); ++colon) {
        const QChar c = line[colon];
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            break;
    }
    if (colon == line.size())
        return false;
    property.params = line.mid(nameEnd + 1, colon - nameEnd - 1);
    // When the name ends at the colon itself, the length passed to mid above is -1, which means
    // the rest of the line. Clearing the parameters removes that text; without it the value would
    // be read as parameters.
    if (line[nameEnd] == QLatin1Char(':'))
        property.params.clear();
    property.value = line.mid(colon + 1).trimmed();
    return true;
}

// Zones named by TZID: the file's own definitions first, then the zone database.
class ZoneResolver
{
public:
    explicit ZoneResolver(const QByteArray &text)
    {
        // The libical tree is built only when the text defines zones. Otherwise the root stays
        // null and lookups go straight to the zone database.
        if (text.contains("BEGIN:VTIMEZONE"))
            m_root = icalparser_parse_string(text.constData());
    }
    ~ZoneResolver()
    {
        if (m_root)
            icalcomponent_free(m_root);
    }
    // The destructor frees the libical tree, so a copy would free it a second time.
    ZoneResolver(const ZoneResolver &) = delete;
    ZoneResolver &operator=(const ZoneResolver &) = delete;

    // The instant (UTC ms) of a local time of the zone; nullopt for an unknown zone.
    std::optional<qint64> toUtc(const QString &tzid, QDate date, QTime time) const
    {
        if (m_root) {
            icalcomponent *calendar = m_root;
            // The parsed root may be a wrapper around the calendar, so the first VCALENDAR inside
            // it is used. If there is none, the lookup falls through to the zone database.
            if (icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
                calendar = icalcomponent_get_first_component(m_root, ICAL_VCALENDAR_COMPONENT);
            const QByteArray id = tzid.toUtf8();
            if (icaltimezone *zone = calendar ? icalcomponent_get_timezone(calendar, id.constData()) : nullptr) {
                icaltimetype local = icaltime_null_time();
                local.year = date.year();
                local.month = date.month();
                local.day = date.day();
                local.hour = time.hour();
                local.minute = time.minute();
                local.second = time.second();
                // libical counts in seconds, the rest of this code in milliseconds.
                return qint64(icaltime_as_timet_with_zone(local, zone)) * 1000;
            }
        }
        QByteArray iana = tzid.toUtf8();
        // An identifier the database doesn't know is tried as a Windows zone name, such as
        // "Romance Standard Time", and replaced by its default IANA zone.
        if (!QTimeZone::isTimeZoneIdAvailable(iana))
            iana = QTimeZone::windowsIdToDefaultIanaId(iana);
        if (iana.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(iana))
            return std::nullopt;
        return QDateTime(date, time, QTimeZone(iana)).toMSecsSinceEpoch();
    }

private:
    icalcomponent *m_root = nullptr;
};

// A time as read from a property. The wall field is local time on the reader's clock, and for a
// date it is that day's midnight. It means something only when valid is set.
struct ReadTime
{
    bool valid = false;
    bool dateOnly = false;
    qint64 wall = 0;
};

ReadTime readTime(const Property &property, const ZoneResolver &zones, const LocalClock &clock)
{
    ReadTime out;
    const QString value = property.value;
    // Eight characters can only be a bare date, so 20240105 is a date even without VALUE=DATE.
    const bool dateOnly = param(property, QLatin1String("VALUE")).compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0
                          || value.size() == 8;
    const QDate date = QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return out;
    if (dateOnly) {
        out = {true, true, wall::fromDate(date)};
        return out;
    }
    // The shortest date and time has 15 characters: eight for the date, the T and six for the
    // time.
    if (value.size() < 15 || value[8] != QLatin1Char('T'))
        return out;
    const QTime time = QTime::fromString(value.mid(9, 6), QStringLiteral("HHmmss"));
    if (!time.isValid())
        return out;
    if (value.endsWith(QLatin1Char('Z'))) {
        out = {true, false, clock.utcToWall(QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch())};
        return out;
    }
    const QString tzid = param(property, QLatin1String("TZID"));
    if (!tzid.isEmpty()) {
        if (const std::optional<qint64> utc = zones.toUtc(tzid, date, time)) {
            out = {true, false, clock.utcToWall(*utc)};
            return out;
        }
    }
    // Reached with no TZID, or with one that no source knows. The digits are then kept as local
    // time instead of losing the event.
    out = {true, false, wall::fromDateTime(date, time)};
    return out;
}

// All-day values are stored as a bare ISO date and never pass through UTC, so a change of zone
// can't shift the day. Timed values are stored as UTC instants.
QString storedText(const ReadTime &time, const LocalClock &clock)
{
    if (time.dateOnly)
        return wall::date(time.wall).toString(Qt::ISODate);
    return wallToInstantText(time.wall, clock);
}

QHash<QString, QString> ruleParts(const QString &rule)
{
    QHash<QString, QString> parts;
    for (const QString &part : rule.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals > 0)
            parts.insert(part.left(equals).trimmed().toUpper(), part.mid(equals + 1).trimmed());
    }
    return parts;
}

// Fills in the recurrence fields. When the frequency yields no recurrence, the function returns
// early and interval and end stay untouched.
void applyRule(CalendarEvent &event, const QString &rule, qint64 startWall, const LocalClock &clock)
{
    const QHash<QString, QString> parts = ruleParts(rule);
    const QString frequency = parts.value(QStringLiteral("FREQ")).toUpper();
    event.recurrence = recurrenceFromKey(frequency.toLower());
    if (!event.isRecurring())
        return;
    bool ok = false;
    const int interval = parts.value(QStringLiteral("INTERVAL")).toInt(&ok);
    // A missing, unreadable or non-positive INTERVAL becomes 1, so the series still steps forward.
    event.recurrenceInterval = ok && interval >= 1 ? interval : 1;
    const QString until = parts.value(QStringLiteral("UNTIL"));
    if (!until.isEmpty()) {
        const QDate date = QDate::fromString(until.left(8), QStringLiteral("yyyyMMdd"));
        // A UTC limit must be converted before its day is taken. On a clock one hour ahead of UTC,
        // 20240105T233000Z is 00:30 on 6 January, so the series ends on the 6th.
        if (date.isValid() && until.endsWith(QLatin1Char('Z')) && until.size() >= 15) {
            const QTime time = QTime::fromString(until.mid(9, 6), QStringLiteral("HHmmss"));
            const qint64 utc = QDateTime(date, time.isValid() ? time : QTime(0, 0), Qt::UTC).toMSecsSinceEpoch();
            event.recurrenceEnd = wall::date(clock.utcToWall(utc));
        } else if (date.isValid()) {
            event.recurrenceEnd = date;
        }
    }
    const int count = parts.value(QStringLiteral("COUNT")).toInt(&ok);
    // COUNT matters only when UNTIL gave no end date.
    if (ok && count >= 1 && !event.recurrenceEnd) {
        // The series has no count of its own: it ends on the day of the last occurrence.
        qint64 at = startWall;
        // The start is itself the first occurrence, so a COUNT of 5 takes four steps. The second
        // bound keeps a huge COUNT from looping for a very long time.
        for (int i = 1; i < count && i < kOccurrenceCap * 100; ++i)
            at = nextRecurrenceStart(at, event.recurrence, event.recurrenceInterval);
        event.recurrenceEnd = wall::date(at);
    }
}

std::optional<int> triggerMinutes(const QString &value)
{
    // Only triggers in whole minutes are understood: -PT15M gives 15, while -PT1H gives no
    // reminder. Digits too large for an int are dropped as well.
    static const QRegularExpression pattern(QStringLiteral("^-?PT(\\d+)M$"));
    const QRegularExpressionMatch match = pattern.match(value.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    const int minutes = match.captured(1).toInt(&ok);
    return ok ? std::optional<int>(minutes) : std::nullopt;
}

// Returns nullopt when the title is blank or the start is missing or unreadable; read() counts
// these as skipped.
std::optional<CalendarEvent> toEvent(const Block &block, const ZoneResolver &zones, const LocalClock &clock)
{
    const QString summary = unescapeText(block.properties.value(QStringLiteral("SUMMARY")).value).trimmed();
    if (summary.isEmpty() || !block.properties.contains(QStringLiteral("DTSTART")))
        return std::nullopt;
    const ReadTime start = readTime(block.properties.value(QStringLiteral("DTSTART")), zones, clock);
    if (!start.valid)
        return std::nullopt;
    ReadTime end;
    if (block.properties.contains(QStringLiteral("DTEND")))
        end = readTime(block.properties.value(QStringLiteral("DTEND")), zones, clock);
    if (start.dateOnly) {
        // DTEND of a date is exclusive: the stored last day is the one before it.
        const QDate last = end.valid ? wall::date(end.wall).addDays(-1) : wall::date(start.wall);
        // For a start of 5 January, a DTEND of the 6th gives the 5th as last day. A DTEND equal to
        // the start would give the 4th, so the maximum holds it at the start day.
        end = {true, true, wall::fromDate(qMax(last, wall::date(start.wall)))};
    } else if (!end.valid) {
        // A timed event with no readable end lasts one hour.
        end = {true, false, start.wall + 60 * wall::kMinuteMs};
    } else if (end.dateOnly) {
        // A timed start with a date as its end finishes at midnight opening that date. Clearing
        // dateOnly makes storedText write an instant, in the same form as the start.
        end = {true, false, end.wall};
    }

    CalendarEvent event;
    event.title = summary;
    event.description = unescapeText(block.properties.value(QStringLiteral("DESCRIPTION")).value);
    event.location = unescapeText(block.properties.value(QStringLiteral("LOCATION")).value);
    event.allDay = start.dateOnly;
    event.startDate = storedText(start, clock);
    event.endDate = storedText(end, clock);
    if (block.properties.contains(QStringLiteral("RRULE")))
        applyRule(event, block.properties.value(QStringLiteral("RRULE")).value, start.wall, clock);
    for (const QString &trigger : block.triggers)
        if (const std::optional<int> minutes = triggerMinutes(trigger))
            event.reminders.append(*minutes);
    return event;
}

QStringList unfoldedLines(const QByteArray &text)
{
    QString all = QString::fromUtf8(text);
    // Pairs must go first. Replacing a lone CR earlier would turn CR LF into two line breaks, and
    // a folded line would no longer join up.
    all.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    all.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Just one blank belongs to the fold; further blanks are part of the text and stay.
    all.replace(QStringLiteral("\n "), QString());
    all.replace(QStringLiteral("\n\t"), QString());
    return all.split(QLatin1Char('\n'));
}

} // namespace

// One pass from left to right, so an escaped backslash followed by n gives a backslash and an n,
// not a line break. A lone backslash at the very end is kept.
QString unescapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[i + 1];
            if (next == QLatin1Char('n') || next == QLatin1Char('N'))
                out += QLatin1Char('\n');
            else
                out += next; // "\,", "\;", "\\"
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

ReadResult read(const QByteArray &text, const LocalClock &clock)
{
    ReadResult result;
    const ZoneResolver zones(text);
    std::optional<Block> block;
    int alarmDepth = 0;
    QString pendingTrigger;
    for (const QString &line : unfoldedLines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        const QString upper = trimmed.toUpper();
        if (upper == QLatin1String("BEGIN:VEVENT")) {
            block.emplace();
            alarmDepth = 0;
            continue;
        }
        // Lines outside an event are ignored, which keeps the DTSTART and RRULE lines of a
        // VTIMEZONE out of the events.
        if (!block)
            continue;
        if (upper == QLatin1String("END:VEVENT")) {
            if (std::optional<CalendarEvent> event = toEvent(*block, zones, clock))
                result.events.append(*event);
            else
                ++result.skipped;
            block.reset();
            continue;
        }
        if (upper == QLatin1String("BEGIN:VALARM")) {
            ++alarmDepth;
            // Without this, an alarm that has no trigger would inherit the one before it.
            pendingTrigger.clear();
            continue;
        }
        if (upper == QLatin1String("END:VALARM")) {
            // The trigger is added when the alarm closes, so an alarm adds at most one, the last
            // it named.
            if (alarmDepth > 0 && !pendingTrigger.isEmpty())
                block->triggers.append(pendingTrigger);
            alarmDepth = qMax(0, alarmDepth - 1);
            continue;
        }
        QString name;
        Property property;
        if (!splitLine(trimmed, name, property))
            continue;
        // An alarm has properties of its own, such as DESCRIPTION, which would otherwise overwrite
        // those of the event.
        if (alarmDepth > 0) {
            if (name == QLatin1String("TRIGGER"))
                pendingTrigger = property.value;
            continue;
        }
        block->properties.insert(name, property);
    }
    return result;
}

} // namespace ics
