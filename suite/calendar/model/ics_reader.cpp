/*
 * Turns the bytes of a calendar file into events in stages. The text is unfolded and cut into one
 * block of raw properties per VEVENT, and toEvent gives each block its times, texts, exclusions
 * and reminders. Then read matches moved or cancelled occurrences to the series with the same UID,
 * and only after that hands each rule to convertRule, which copies the exclusions into whatever it
 * builds. Times travel as ReadTime, which keeps instants apart from dates and floating times until
 * a clock is chosen.
 */
#include "ics_reader.h"

#include "ics_zones.h"
#include "occurrence.h"

#include <QDateTime>
#include <QHash>

#include <libical/ical.h>

namespace calendar {

namespace ics {
namespace {

struct Property
{
    QString params; // upper-cased names, values as written
    QString value;
};

// EXDATE may stand several times in one VEVENT and every line counts, so those lines go to a list;
// in the hash a second one would replace the first.
struct Block
{
    QHash<QString, Property> properties; // a later one of the same name wins
    QList<Property> excluded;            // every EXDATE
    QList<Property> triggers;
};

// Takes the first parameter of that name, in any case of letters. An absent parameter gives an
// empty string, so callers can compare or pass on the result without a separate test.
QString param(const Property &property, QLatin1StringView name)
{
    for (const QString &part : property.params.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype equals = part.indexOf(QLatin1Char('='));
        if (equals > 0 && part.left(equals).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
            QString value = part.mid(equals + 1).trimmed();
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
    // The quote state matters for a value such as DTSTART;TZID="A:B":20240105T090000, where the
    // colon inside the quotes belongs to the zone name and the one after them starts the value.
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
    // With no parameters the colon is at nameEnd, so the length above is -1 and mid() takes the
    // whole rest of the line. That would be the value, hence the clear.
    if (line[nameEnd] == QLatin1Char(':'))
        property.params.clear();
    property.value = line.mid(colon + 1).trimmed();
    return true;
}

// Only one of utc and wall carries the time, as the flags tell. wallOn brings either form onto one
// scale for subtraction, and stored writes the text an event keeps.
struct ReadTime
{
    bool valid = false;
    bool dateOnly = false;
    bool floating = false; // no zone: local time
    qint64 utc = 0;        // timed, not floating
    qint64 wall = 0;       // dates and floating times
    QString zone;          // IANA id of the TZID, "UTC" for a "Z" time, else empty

    // A date or floating time reads the same on every clock; only an instant depends on the clock
    // passed in.
    qint64 wallOn(const LocalClock &clock) const { return dateOnly || floating ? wall : clock.utcToWall(utc); }
    QString stored(const LocalClock &clock) const
    {
        if (dateOnly)
            return wall::date(wall).toString(Qt::ISODate);
        return floating ? wallToInstantText(wall, clock) : instantText(utc);
    }
};

// The forms are tried from the most definite to the least: a date, a "Z" instant, a time in a
// known zone, then a floating time. A value that fits none comes back with valid unset.
ReadTime readTime(const QString &value, const QString &tzid, bool dateValue, const ZoneResolver &zones)
{
    ReadTime out;
    const QDate date = QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return out;
    // Eight digits count as a date even without VALUE=DATE, and with VALUE=DATE anything after the
    // day is ignored.
    if (dateValue || value.size() == 8) {
        out.valid = out.dateOnly = true;
        out.wall = wall::fromDate(date);
        return out;
    }
    if (value.size() < 15 || value[8] != QLatin1Char('T'))
        return out;
    const QTime time = QTime::fromString(value.mid(9, 6), QStringLiteral("HHmmss"));
    if (!time.isValid())
        return out;
    out.valid = true;
    // Tested ahead of the TZID, so a "Z" time stays an instant in UTC even when the property names
    // a zone too.
    if (value.endsWith(QLatin1Char('Z'))) {
        out.utc = QDateTime(date, time, Qt::UTC).toMSecsSinceEpoch();
        out.zone = QStringLiteral("UTC");
        return out;
    }
    if (!tzid.isEmpty()) {
        if (const std::optional<qint64> utc = zones.toUtc(tzid, date, time)) {
            out.utc = *utc;
            out.zone = zones.ianaId(tzid);
            return out;
        }
    }
    // A time whose TZID cannot be converted also ends here: its clock reading is kept as local
    // time and the event is not lost.
    out.floating = true;
    out.wall = wall::fromDateTime(date, time);
    return out;
}

ReadTime readTime(const Property &property, const ZoneResolver &zones)
{
    const bool dateValue = param(property, QLatin1String("VALUE")).compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0;
    return readTime(property.value, param(property, QLatin1String("TZID")), dateValue, zones);
}

// A DURATION value in milliseconds ("-PT15M", "P1D", "P0DT0H10M0S", "P1W").
std::optional<qint64> durationMs(const QString &value)
{
    const QByteArray text = value.trimmed().toLatin1();
    if (text.isEmpty())
        return std::nullopt;
    const icaldurationtype duration = icaldurationtype_from_string(text.constData());
    if (icaldurationtype_is_bad_duration(duration))
        return std::nullopt;
    // libical counts in seconds: "-PT15M" is -900, which becomes -900000 ms.
    return qint64(icaldurationtype_as_int(duration)) * 1000;
}

// Minutes before the start, from a trigger of any form: a duration before the start or
// the end, or a date and time.
std::optional<int> triggerMinutes(const Property &trigger, const ReadTime &start, qint64 lengthMs,
                                  const ZoneResolver &zones, const LocalClock &clock)
{
    // Both ends of the subtraction are taken on the same clock, so a floating start can be
    // measured against a trigger given as an instant.
    const qint64 startWall = start.wallOn(clock);
    qint64 beforeMs = 0;
    if (param(trigger, QLatin1String("VALUE")).compare(QLatin1String("DATE-TIME"), Qt::CaseInsensitive) == 0) {
        const ReadTime at = readTime(trigger, zones);
        if (!at.valid)
            return std::nullopt;
        beforeMs = startWall - at.wallOn(clock);
    } else {
        const std::optional<qint64> offset = durationMs(trigger.value);
        if (!offset)
            return std::nullopt;
        const bool fromEnd = param(trigger, QLatin1String("RELATED")).compare(QLatin1String("END"), Qt::CaseInsensitive) == 0;
        // Offsets count forward from the start, so the sign is turned. "-PT15M" gives 15 minutes
        // before; with RELATED=END on an hour's event it is -15 + 60 = 45 minutes after the start,
        // a negative result that is refused below.
        beforeMs = -(*offset + (fromEnd ? lengthMs : 0));
    }
    if (beforeMs < 0)
        return std::nullopt;
    // Whole minutes only: 90 seconds before becomes 1.
    return int(beforeMs / wall::kMinuteMs);
}

// An event with what read still needs to settle its series: the raw rule, and a recurrenceId that
// is valid only for a single occurrence taken out of a series.
struct ReadEvent
{
    CalendarEvent event;
    QString rule;
    bool cancelled = false;
    ReadTime recurrenceId;
};

// Returning nothing makes read count the block as skipped. Alarms that cannot be held are counted
// in the result directly, since the event itself survives without them.
std::optional<ReadEvent> toEvent(const Block &block, const ZoneResolver &zones, const LocalClock &clock, ReadResult &result)
{
    ReadEvent read;
    const auto value = [&block](const char *name) { return block.properties.value(QLatin1String(name)).value; };
    read.event.uid = value("UID");
    read.cancelled = value("STATUS").compare(QLatin1String("CANCELLED"), Qt::CaseInsensitive) == 0;
    if (block.properties.contains(QStringLiteral("RECURRENCE-ID")))
        read.recurrenceId = readTime(block.properties.value(QStringLiteral("RECURRENCE-ID")), zones);
    // This comes before the checks on summary and start, because such a block may lack both and
    // must still reach read. Only its UID and recurrenceId are used there.
    if (read.cancelled && read.recurrenceId.valid)
        return read; // it only removes its occurrence
    const QString summary = unescapeText(value("SUMMARY")).trimmed();
    if (summary.isEmpty() || read.cancelled || !block.properties.contains(QStringLiteral("DTSTART")))
        return std::nullopt;
    const ReadTime start = readTime(block.properties.value(QStringLiteral("DTSTART")), zones);
    if (!start.valid)
        return std::nullopt;
    // Stays invalid when there is neither a DTEND nor a usable DURATION; the branches below then
    // choose a default length.
    ReadTime end;
    if (block.properties.contains(QStringLiteral("DTEND"))) {
        end = readTime(block.properties.value(QStringLiteral("DTEND")), zones);
    } else if (const std::optional<qint64> length = durationMs(value("DURATION")); length && *length >= 0) {
        // Copying the start keeps its form, so the length is added to the field that form uses.
        // For a date, "P1D" gives the next day, an exclusive end just like DTEND.
        end = start;
        (start.dateOnly || start.floating ? end.wall : end.utc) += *length;
    }
    CalendarEvent &event = read.event;
    event.allDay = start.dateOnly;
    if (start.dateOnly) {
        // DTEND of a date is exclusive: the stored last day is the one before it.
        const QDate first = wall::date(start.wall);
        // DTSTART 20240105 with DTEND 20240107 is stored as 5 to 6 January. A DTEND equal to
        // DTSTART would give 4 January, which the qMax below lifts back to the first day.
        const QDate last = end.valid ? wall::date(end.wallOn(clock)).addDays(-1) : first;
        event.startDate = first.toString(Qt::ISODate);
        event.endDate = qMax(last, first).toString(Qt::ISODate);
    } else {
        event.startDate = start.stored(clock);
        // A timed start with no end, or with an end that is only a date, gets one hour.
        event.endDate = end.valid && !end.dateOnly ? end.stored(clock)
                                                   : wallToInstantText(start.wallOn(clock) + 60 * wall::kMinuteMs, clock);
    }
    event.title = summary;
    event.description = unescapeText(value("DESCRIPTION"));
    event.location = unescapeText(value("LOCATION"));
    read.rule = value("RRULE");
    // A single event is fully given by its instants. A series needs its zone, so that a 09:00
    // meeting stays at 09:00 there when daylight saving changes.
    if (!read.rule.isEmpty() && !start.dateOnly && !start.zone.isEmpty())
        event.timeZone = start.zone;
    // The clock the series steps on, falling back to the caller's when there is no zone or no
    // clock for it. Exclusions without a zone are read on this one.
    const LocalClock &own = event.timeZone.isEmpty() || !zoneClock(event.timeZone) ? clock : *zoneClock(event.timeZone);
    for (const Property &exdate : block.excluded) {
        for (const QString &item : exdate.value.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            ReadTime at = readTime(item.trimmed(), param(exdate, QLatin1String("TZID")), false, zones);
            if (!at.valid)
                continue;
            // A series at 09:30 with EXDATE 20240105 needs 5 January 09:30, because exclusions are
            // matched by exact start. The time of day comes from the series' own clock, as another
            // clock could put it on a different hour.
            if (at.dateOnly && !start.dateOnly) // the occurrence of that day
                at = {true, false, true, 0, at.wall + wall::time(start.wallOn(own)).msecsSinceStartOfDay(), {}};
            event.excludedStarts.append(at.floating ? wallToInstantText(at.wall, own) : at.stored(clock));
        }
    }
    const qint64 lengthMs = parseEntryTime(event.endDate, clock).wall - parseEntryTime(event.startDate, clock).wall;
    for (const Property &trigger : block.triggers) {
        const std::optional<int> minutes = triggerMinutes(trigger, start, lengthMs, zones, clock);
        if (!minutes)
            ++result.ignoredAlarms;
        else if (!event.reminders.contains(*minutes))
            event.reminders.append(*minutes);
    }
    return read;
}

// Line ends normalised and folds joined on the octets, so a character cut by a fold is
// whole again before decoding.
QStringList unfoldedLines(const QByteArray &text)
{
    QByteArray all = text;
    // The pairs must go first. If lone "\r" were replaced before them, "\r\n " would turn into
    // "\n\n " and the join below would leave a break inside the value.
    all.replace("\r\n", "\n");
    all.replace('\r', '\n');
    all.replace("\n ", "");
    all.replace("\n\t", "");
    QStringList lines;
    for (const QByteArray &line : all.split('\n'))
        lines.append(QString::fromUtf8(line));
    return lines;
}

// Walks the lines with two pieces of state: the open VEVENT, if any, and the depth of alarms in
// it. Lines outside a VEVENT are passed over, and a VEVENT that never ends is dropped.
QList<Block> readBlocks(const QByteArray &text)
{
    QList<Block> blocks;
    std::optional<Block> block;
    int alarmDepth = 0;
    std::optional<Property> pendingTrigger;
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
        if (!block)
            continue;
        if (upper == QLatin1String("END:VEVENT")) {
            blocks.append(*block);
            block.reset();
            continue;
        }
        if (upper == QLatin1String("BEGIN:VALARM")) {
            ++alarmDepth;
            // A trigger is held back until its alarm ends, so an alarm without one adds nothing
            // and the last of several wins.
            pendingTrigger.reset();
            continue;
        }
        if (upper == QLatin1String("END:VALARM")) {
            if (alarmDepth > 0 && pendingTrigger)
                block->triggers.append(*pendingTrigger);
            // Held at zero for a stray END:VALARM. At -1 the next alarm would only reach 0 and its
            // lines would be taken for the event's own.
            alarmDepth = qMax(0, alarmDepth - 1);
            continue;
        }
        QString name;
        Property property;
        if (!splitLine(trimmed, name, property))
            continue;
        // An alarm has its own DESCRIPTION and SUMMARY, which would overwrite the event's if they
        // went into the same hash.
        if (alarmDepth > 0) {
            if (name == QLatin1String("TRIGGER"))
                pendingTrigger = property;
            continue;
        }
        if (name == QLatin1String("EXDATE"))
            block->excluded.append(property);
        else
            block->properties.insert(name, property);
    }
    return blocks;
}

} // namespace

// One pass from left to right, so an escaped backslash followed by "n" gives a backslash and an
// "n"; replacing "\n" over the whole text would make it a line break. A lone backslash at the end
// is kept.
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
    QList<ReadEvent> read;
    for (const Block &block : readBlocks(text)) {
        if (std::optional<ReadEvent> event = toEvent(block, zones, clock, result))
            read.append(*event);
        else
            ++result.skipped;
    }
    // A moved or cancelled occurrence takes its place out of its series.
    QHash<QString, qsizetype> series;
    // Only repeating events with a UID can own exclusions. Indexes point into read, which must not
    // be reordered or shortened before the next loop is done.
    for (qsizetype i = 0; i < read.size(); ++i)
        if (!read[i].recurrenceId.valid && !read[i].rule.isEmpty() && !read[i].event.uid.isEmpty())
            series.insert(read[i].event.uid, i);
    // Needs a loop of its own because an occurrence may stand before its series in the file.
    for (ReadEvent &instance : read) {
        if (!instance.recurrenceId.valid)
            continue;
        const auto master = series.constFind(instance.event.uid);
        if (master != series.constEnd()) {
            CalendarEvent &owner = read[*master].event;
            const ReadTime &at = instance.recurrenceId;
            // A floating RECURRENCE-ID means the series' clock: 09:00 in a series kept in another
            // zone is 09:00 there, not here.
            owner.excludedStarts.append(at.floating && !owner.timeZone.isEmpty() && zoneClock(owner.timeZone)
                                            ? wallToInstantText(at.wall, *zoneClock(owner.timeZone))
                                            : at.stored(clock));
        }
        // Set even when the file holds no series for it; a moved occurrence is then still brought
        // in as an event of its own.
        instance.event.recurrenceId = instance.recurrenceId.stored(clock);
    }
    for (const ReadEvent &item : read) {
        // Cancelled occurrences have done their work in the loop above and have no title or dates
        // to show.
        if (item.cancelled)
            continue;
        // An occurrence taken out of a series stays single even if its block repeats the rule,
        // otherwise the series would be expanded twice.
        if (item.rule.isEmpty() || item.recurrenceId.valid) {
            result.events.append(item.event);
            continue;
        }
        const LocalClock *own = item.event.timeZone.isEmpty() ? nullptr : zoneClock(item.event.timeZone);
        RuleConversion conversion;
        result.events += convertRule(item.event, item.rule, own ? *own : clock, conversion);
        if (conversion.kind != RuleConversion::Kind::Kept)
            result.conversions.append(conversion);
    }
    return result;
}

} // namespace ics

} // namespace calendar
