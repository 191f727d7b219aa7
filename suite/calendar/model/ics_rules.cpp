/*
 * Fits an RRULE to what the model can repeat: a frequency, an interval and a last day. libical
 * expands the rule into a list of starts, and candidate series are stepped and compared with that
 * list, first one plain series, then one per weekday, day of the month or day of the year. A
 * candidate is taken only when its starts equal the list; otherwise single events are made. All of
 * this runs on wall time of the series' clock, so daylight saving does not disturb the comparison.
 */
#include "ics_rules.h"

#include "occurrence.h"

#include <QMap>
#include <QRegularExpression>

#include <libical/ical.h>

namespace calendar {

namespace ics {
namespace {

// Occurrences compared when a rule has no end: enough to meet every pattern's period.
constexpr int kCompared = 500;
// A finite rule is followed this far at most.
constexpr int kFollowed = 5000;

// No zone is set, so libical steps on the plain clock reading and 09:00 stays 09:00.
icaltimetype toIcal(qint64 wallMs, bool dateOnly)
{
    const QDate date = wall::date(wallMs);
    const QTime time = wall::time(wallMs);
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    if (dateOnly) {
        t.is_date = 1;
    } else {
        t.hour = time.hour();
        t.minute = time.minute();
        t.second = time.second();
    }
    return t;
}

// A date becomes midnight, the same wall value the model gives a day, so all-day starts compare
// equal.
qint64 fromIcal(const icaltimetype &t)
{
    return wall::fromDateTime(QDate(t.year, t.month, t.day), t.is_date ? QTime(0, 0) : QTime(t.hour, t.minute, t.second));
}

// The list every candidate is measured against, in rising order. finite tells whether the rule
// itself ends, which decides between comparing the whole list and only its beginning.
struct Truth
{
    QList<qint64> starts;
    bool finite = false;
    std::optional<QDate> until; // the rule's UNTIL, as a day of the series' clock
};

// The rule's occurrences on the series' clock, as another program expands them.
std::optional<Truth> expandRule(const QString &rule, qint64 startWall, bool dateOnly, const LocalClock &clock)
{
    const QByteArray text = rule.toUtf8();
    icalrecurrencetype recurrence = icalrecurrencetype_from_string(text.constData());
    if (recurrence.freq == ICAL_NO_RECURRENCE)
        return std::nullopt;
    Truth truth;
    truth.finite = recurrence.count > 0 || !icaltime_is_null_time(recurrence.until);
    // On a clock two hours ahead, UNTIL=20240105T230000Z becomes 6 January 01:00. Left as it was,
    // it would cut off the start at that hour, and until would name the wrong day.
    if (!icaltime_is_null_time(recurrence.until) && icaltime_is_utc(recurrence.until) && !recurrence.until.is_date) {
        // UNTIL is an instant; the series steps on its own clock.
        const qint64 utc = qint64(icaltime_as_timet(recurrence.until)) * 1000;
        recurrence.until = toIcal(clock.utcToWall(utc), false);
    }
    if (!icaltime_is_null_time(recurrence.until))
        truth.until = QDate(recurrence.until.year, recurrence.until.month, recurrence.until.day);
    icalrecur_iterator *iterator = icalrecur_iterator_new(recurrence, toIcal(startWall, dateOnly));
    if (!iterator)
        return std::nullopt;
    // An endless rule must be cut somewhere, or the loop would run on to the last year libical
    // handles.
    const int limit = truth.finite ? kFollowed : kCompared;
    for (icaltimetype t = icalrecur_iterator_next(iterator); !icaltime_is_null_time(t) && truth.starts.size() < limit;
         t = icalrecur_iterator_next(iterator))
        truth.starts.append(fromIcal(t));
    // An endless rule that stops early has met libical's last year, not an end.
    icalrecur_iterator_free(iterator);
    return truth;
}

// "FREQ=WEEKLY;INTERVAL=2" gives the key "weekly"; a rule without FREQ gives an empty key.
Recurrence recurrenceOf(const QString &rule)
{
    const qsizetype at = rule.indexOf(QLatin1String("FREQ="), 0, Qt::CaseInsensitive);
    const QString freq = at < 0 ? QString() : rule.mid(at + 5).section(QLatin1Char(';'), 0, 0).trimmed().toLower();
    return recurrenceFromKey(freq);
}

// One series of the model, from its first start.
struct Series
{
    qint64 start = 0;
    Recurrence recurrence = Recurrence::None;
    int interval = 1;
};

// The caller needs at least one real bound, since a series has no end of its own: for endless
// rules untilWall is the largest number and limit alone stops the loop.
QList<qint64> seriesStarts(const Series &series, qint64 untilWall, int limit)
{
    QList<qint64> out;
    for (qint64 at = series.start; at <= untilWall && out.size() < limit;
         at = nextRecurrenceStart(at, series.recurrence, series.interval))
        out.append(at);
    return out;
}

// The model's occurrences of all the series, merged, against the rule's.
bool sameOccurrences(const QList<Series> &parts, const Truth &truth)
{
    if (truth.starts.isEmpty())
        return false;
    // The model ends on a day, not at a time, so the comparison runs to the last millisecond of
    // the last start's day. A series that would add a later start on that day is thereby found not
    // to match.
    const qint64 until = truth.finite ? wall::fromDate(wall::date(truth.starts.last()).addDays(1)) - 1
                                      : std::numeric_limits<qint64>::max();
    // Each part may supply the full number alone, so the first starts of the merged list are
    // complete however unevenly the parts share them.
    const int limit = int(truth.starts.size());
    QList<qint64> merged;
    for (const Series &part : parts)
        merged += seriesStarts(part, until, limit);
    std::sort(merged.begin(), merged.end());
    // Two series may meet on one start, which the rule lists once.
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    if (truth.finite)
        return merged == truth.starts;
    // The list of an endless rule was cut, so only its length is compared and whatever the parts
    // have beyond it is ignored.
    return merged.size() >= limit && merged.mid(0, limit) == truth.starts;
}

// Days are left out: November 2023 to February 2024 is 12 + 2 - 11 = 3.
int monthsBetween(QDate a, QDate b) { return (b.year() - a.year()) * 12 + b.month() - a.month(); }

// The starts grouped by a key, each group one series stepping as far as its first two.
std::optional<QList<Series>> splitBy(const Truth &truth, Recurrence recurrence, const std::function<int(QDate)> &key)
{
    // The map is sorted by key, so the parts come out in a steady order, Monday first for
    // weekdays.
    QMap<int, QList<qint64>> groups;
    for (qint64 at : truth.starts)
        groups[key(wall::date(at))].append(at);
    if (groups.size() < 2)
        return std::nullopt;
    QList<Series> parts;
    for (const QList<qint64> &group : groups) {
        // A series per occurrence says nothing single events would not.
        if (group.size() < 2)
            return std::nullopt;
        Series series{group.first(), recurrence, 1};
        if (group.size() > 1) {
            // For every second week on Monday and Wednesday, the first two Mondays are 14 days
            // apart, so the interval is 2. This is a guess from two starts; sameOccurrences has to
            // confirm it for the rest.
            const QDate a = wall::date(group[0]), b = wall::date(group[1]);
            const int days = int(a.daysTo(b));
            if (recurrence == Recurrence::Weekly)
                series.interval = qMax(1, days / 7);
            else if (recurrence == Recurrence::Monthly)
                series.interval = qMax(1, monthsBetween(a, b));
            else
                series.interval = qMax(1, b.year() - a.year());
        }
        parts.append(series);
    }
    return parts;
}

QString storedStart(qint64 wallMs, bool allDay, const LocalClock &clock)
{
    return allDay ? wall::date(wallMs).toString(Qt::ISODate) : wallToInstantText(wallMs, clock);
}

} // namespace

// Without a readable start, or with a rule that yields no starts, the event comes back as it is
// and the report keeps its default kind.
QList<CalendarEvent> convertRule(const CalendarEvent &event, const QString &rule, const LocalClock &clock,
                                 RuleConversion &report)
{
    report = {};
    report.title = event.title;
    const EntryTime start = parseEntryTime(event.startDate, clock);
    const EntryTime end = parseEntryTime(event.endDate, clock);
    const Recurrence frequency = recurrenceOf(rule);
    const std::optional<Truth> truth = start.valid ? expandRule(rule, start.wall, event.allDay, clock) : std::nullopt;
    if (!truth || truth->starts.isEmpty())
        return {event};
    // Measured on the clock, so each occurrence ends at the same time of day. For an all-day event
    // it is the distance to the last day, zero when there is only one.
    const qint64 length = end.valid ? end.wall - start.wall : 0;
    // The rule's own last day when it has one (it may fall after the last occurrence).
    const std::optional<QDate> lastDay =
        truth->until ? truth->until : truth->finite ? std::optional<QDate>(wall::date(truth->starts.last())) : std::nullopt;
    // Held as wall times so they can be matched with the expanded starts; texts that cannot be
    // read are left out.
    QList<qint64> excluded;
    for (const QString &text : event.excludedStarts)
        if (const EntryTime time = parseEntryTime(text, clock); time.valid)
            excluded.append(time.wall);

    // Each part is a copy, so title, UID, reminders and zone are common to all of them, and only
    // dates, repetition and exclusions differ.
    auto seriesEvent = [&](const Series &series) {
        CalendarEvent part = event;
        part.startDate = storedStart(series.start, event.allDay, clock);
        part.endDate = storedStart(series.start + length, event.allDay, clock);
        part.recurrence = series.recurrence;
        part.recurrenceInterval = series.interval;
        part.recurrenceEnd = lastDay;
        // Each series keeps the exclusions that fall on it.
        part.excludedStarts.clear();
        // Steps the series up to the excluded start and looks whether it lands there. With Monday
        // and Wednesday series, an excluded Wednesday goes to the second alone.
        for (qint64 at : excluded)
            if (seriesStarts(series, at, kFollowed).contains(at))
                part.excludedStarts.append(storedStart(at, event.allDay, clock));
        return part;
    };

    if (frequency != Recurrence::None) {
        const QRegularExpression interval(QStringLiteral("INTERVAL=(\\d+)"), QRegularExpression::CaseInsensitiveOption);
        // A missing INTERVAL captures an empty text, which toInt reads as 0 and qMax lifts to 1.
        const int every = qMax(1, interval.match(rule).captured(1).toInt());
        // Begins at the first start of the expansion, not at the event's own date, since the rule
        // decides which days count.
        const Series plain{truth->starts.first(), frequency, every};
        if (sameOccurrences({plain}, *truth))
            return {seriesEvent(plain)};
        // The first split that matches wins. The 1st and 15th of each month fail by weekday, as
        // their steps are uneven, and fit by day. The yearly key keeps dates apart: 5 March is
        // 305, 25 December 1225.
        const std::pair<Recurrence, std::function<int(QDate)>> splits[] = {
            {Recurrence::Weekly, [](QDate d) { return d.dayOfWeek(); }},
            {Recurrence::Monthly, [](QDate d) { return d.day(); }},
            {Recurrence::Yearly, [](QDate d) { return d.month() * 100 + d.day(); }},
        };
        for (const auto &[recurrence, key] : splits) {
            const std::optional<QList<Series>> parts = splitBy(*truth, recurrence, key);
            if (parts && sameOccurrences(*parts, *truth)) {
                report.kind = RuleConversion::Kind::Split;
                report.parts = int(parts->size());
                QList<CalendarEvent> out;
                for (const Series &series : *parts)
                    out.append(seriesEvent(series));
                return out;
            }
        }
    }

    // Nothing the model holds repeats like this: one event per occurrence.
    report.kind = RuleConversion::Kind::Singles;
    QList<CalendarEvent> out;
    for (qint64 at : truth->starts) {
        // A single event has no series to be excluded from, so the excluded start is simply not
        // created, and it does not count towards the cap.
        if (excluded.contains(at))
            continue;
        // Tested before adding, so a rule with exactly as many starts as the cap is not reported
        // as truncated.
        if (out.size() == kSingleEventCap) {
            report.truncated = true;
            break;
        }
        CalendarEvent single = event;
        single.startDate = storedStart(at, event.allDay, clock);
        single.endDate = storedStart(at + length, event.allDay, clock);
        single.recurrence = Recurrence::None;
        single.recurrenceInterval = 1;
        single.recurrenceEnd.reset();
        single.excludedStarts.clear();
        out.append(single);
        report.lastDay = wall::date(at);
    }
    // An endless rule is cut short by any list of single events, even one below the cap.
    report.truncated = report.truncated || !truth->finite;
    report.parts = int(out.size());
    return out;
}

} // namespace ics

} // namespace calendar
