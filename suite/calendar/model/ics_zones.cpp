/*
 * Converts between the zone names of calendar files and real zones, in both directions.
 * ZoneResolver parses the file text once and keeps the component tree for its lifetime; toUtc()
 * looks there first and falls back to ianaId() and Qt's zone database. vtimezone() goes the other
 * way: it copies libical's definition of a zone, removes the observances that ended before the
 * wanted period and returns the text.
 */
#include "ics_zones.h"

#include <QDateTime>
#include <QTimeZone>

#include <libical/ical.h>

namespace calendar {

namespace ics {

// Text without a VTIMEZONE is not parsed at all. m_root then stays null, which fileZone() takes to
// mean that the file defines no zones.
ZoneResolver::ZoneResolver(const QByteArray &text)
{
    if (text.contains("BEGIN:VTIMEZONE"))
        m_root = icalparser_parse_string(text.constData());
}

ZoneResolver::~ZoneResolver()
{
    if (m_root)
        icalcomponent_free(m_root);
}

namespace {

icaltimezone *fileZone(icalcomponent *root, const QString &tzid)
{
    if (!root)
        return nullptr;
    icalcomponent *calendar = root;
    // The parser can return a wrapper around several components; the zone is then looked up in the
    // first VCALENDAR inside it. The zone returned belongs to that tree, so callers must not free
    // it.
    if (icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT)
        calendar = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT);
    const QByteArray id = tzid.toUtf8();
    return calendar ? icalcomponent_get_timezone(calendar, id.constData()) : nullptr;
}

} // namespace

QString ZoneResolver::ianaId(const QString &tzid) const
{
    QByteArray iana = tzid.toUtf8();
    // An IANA id is taken as it is. Otherwise the name is tried as a Windows one, so "Romance
    // Standard Time" gives Europe/Paris; an unknown name comes back empty.
    if (!QTimeZone::isTimeZoneIdAvailable(iana))
        iana = QTimeZone::windowsIdToDefaultIanaId(iana);
    if (iana.isEmpty()) {
        // Some programs name the zone freely and give its city in X-LIC-LOCATION.
        if (icaltimezone *zone = fileZone(m_root, tzid))
            if (const char *location = icaltimezone_get_location(zone))
                iana = location;
    }
    // Checked again because the location is whatever text the file holds and may name no zone of
    // the database.
    return !iana.isEmpty() && QTimeZone::isTimeZoneIdAvailable(iana) ? QString::fromUtf8(iana) : QString();
}

std::optional<qint64> ZoneResolver::toUtc(const QString &tzid, QDate date, QTime time) const
{
    // The file's definition wins over the database, even for a TZID that is also a known IANA id,
    // so times follow the rules the file was written with.
    if (icaltimezone *zone = fileZone(m_root, tzid)) {
        icaltimetype local = icaltime_null_time();
        local.year = date.year();
        local.month = date.month();
        local.day = date.day();
        local.hour = time.hour();
        local.minute = time.minute();
        local.second = time.second();
        // libical counts in seconds; widening to qint64 before the multiplication keeps the
        // milliseconds from overflowing. Fractions of a second in `time` are dropped on this path.
        return qint64(icaltime_as_timet_with_zone(local, zone)) * 1000;
    }
    const QString iana = ianaId(tzid);
    if (iana.isEmpty())
        return std::nullopt;
    return QDateTime(date, time, QTimeZone(iana.toUtf8())).toMSecsSinceEpoch();
}

namespace {

// The last time an observance starts: never for an open rule.
icaltimetype lastOnset(icalcomponent *observance)
{
    icaltimetype last = icalcomponent_get_dtstart(observance);
    if (icalproperty *rule = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
        // A rule with neither UNTIL nor COUNT has no last start. It is reported as the largest int
        // of seconds since 1970, in January 2038, which vtimezone() then compares with its
        // cut-off.
        if (icaltime_is_null_time(recurrence.until) && recurrence.count == 0)
            return icaltime_from_timet_with_zone(std::numeric_limits<int>::max(), 0, nullptr);
        if (!icaltime_is_null_time(recurrence.until))
            last = recurrence.until;
    }
    // Single dates can extend an observance beyond its start or rule, so the latest of them all
    // counts.
    for (icalproperty *rdate = icalcomponent_get_first_property(observance, ICAL_RDATE_PROPERTY); rdate;
         rdate = icalcomponent_get_next_property(observance, ICAL_RDATE_PROPERTY)) {
        const icaltimetype at = icalproperty_get_rdate(rdate).time;
        if (icaltime_compare(at, last) > 0)
            last = at;
    }
    return last;
}

} // namespace

QByteArray vtimezone(const QString &ianaId, QDate from)
{
    const QByteArray id = ianaId.toUtf8();
    icaltimezone *zone = icaltimezone_get_builtin_timezone(id.constData());
    icalcomponent *source = zone ? icaltimezone_get_component(zone) : nullptr;
    if (!source)
        return {};
    // The builtin component belongs to libical and is shared by the program, so the trimming below
    // works on a clone that is freed at the end.
    icalcomponent *copy = icalcomponent_new_clone(source);
    // The zone's history before the first event only makes the file longer.
    icaltimetype since = icaltime_null_date();
    // For a `from` of 2026-04-03 the cut-off is 2025-01-01.
    since.year = from.year() - 1;
    since.month = 1;
    since.day = 1;
    // Removal waits until the loop has ended, because the position of the iteration is held inside
    // `copy`.
    QList<icalcomponent *> old;
    icalcomponent *latest = nullptr;
    for (icalcomponent *c = icalcomponent_get_first_component(copy, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(copy, ICAL_ANY_COMPONENT)) {
        if (!latest || icaltime_compare(lastOnset(c), lastOnset(latest)) > 0)
            latest = c;
        if (icaltime_compare(lastOnset(c), since) < 0)
            old.append(c);
    }
    for (icalcomponent *c : old)
        if (c != latest) { // a zone without changes since keeps its last offset
            // Removing only detaches the component from its parent; it must then be freed
            // separately.
            icalcomponent_remove_component(copy, c);
            icalcomponent_free(c);
        }
    // The TZID must equal the id that the events' times carry, or a reader could not link them to
    // this definition.
    if (icalproperty *tzid = icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, id.constData());
    // The returned string is libical's; QByteArray takes its own copy, so freeing the component
    // afterwards does not affect the result.
    QByteArray text = icalcomponent_as_ical_string(copy);
    icalcomponent_free(copy);
    return text;
}

} // namespace ics

} // namespace calendar
