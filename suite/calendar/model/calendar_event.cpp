/*
 * Turns events and calendars into JSON objects and back, and holds the lookup tables for colours,
 * recurrence names and reminder choices. An event is read by setting aside the members with no
 * field of their own in `extra`, then running the whole object through the same routine that
 * applies partial patches. Writing goes the other way: it starts from `extra` and lays the known
 * fields over it, so foreign members survive a round trip. Unreadable values fall back to defaults
 * and raise no error.
 */
#include "calendar_event.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace calendar {

namespace eventcolor {
namespace {

struct Entry
{
    const char *key;
    quint32 chip;
};

// The order here is the order keys() returns. The lookups scan from the front, so the first entry
// with a given key wins.
constexpr Entry kColours[] = {
    {"red", 0xef4444},  {"orange", 0xf97316}, {"yellow", 0xeab308}, {"green", 0x22c55e},
    {"teal", 0x14b8a6}, {"blue", 0x3b82f6},   {"violet", 0x8b5cf6}, {"pink", 0xec4899},
};

} // namespace

const QStringList &keys()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const QStringList list = [] {
        QStringList out;
        for (const Entry &entry : kColours)
            out.append(QLatin1String(entry.key));
        return out;
    }();
    return list;
}

bool isKnown(const QString &key) { return keys().contains(key); }

quint32 chipRgb(const QString &key)
{
    for (const Entry &entry : kColours)
        if (key == QLatin1String(entry.key))
            return entry.chip;
    // The same value as the "blue" entry above; the two have to change together.
    return 0x3b82f6;
}

} // namespace eventcolor

QString recurrenceKey(Recurrence recurrence)
{
    switch (recurrence) {
    case Recurrence::Daily: return QStringLiteral("daily");
    case Recurrence::Weekly: return QStringLiteral("weekly");
    case Recurrence::Monthly: return QStringLiteral("monthly");
    case Recurrence::Yearly: return QStringLiteral("yearly");
    // None leaves the switch and shares the final return with values outside the enum. With no
    // default case, a compiler can warn when a new recurrence is not handled.
    case Recurrence::None: break;
    }
    return QStringLiteral("none");
}

// The match is exact and case-sensitive. An unknown key becomes None, so such an event reads as a
// single one and is written back as "none".
Recurrence recurrenceFromKey(const QString &key)
{
    if (key == QLatin1String("daily"))
        return Recurrence::Daily;
    if (key == QLatin1String("weekly"))
        return Recurrence::Weekly;
    if (key == QLatin1String("monthly"))
        return Recurrence::Monthly;
    if (key == QLatin1String("yearly"))
        return Recurrence::Yearly;
    return Recurrence::None;
}

const QList<int> &reminderChoices()
{
    static const QList<int> choices{5, 10, 15, 30, 60, 1440};
    return choices;
}

namespace {

// These names are shared by toJson, fromJson and apply. A new field needs its name in each of
// them, including the list fromJson strips from `extra`.
const QLatin1StringView kId("id"), kTitle("title"), kDescription("description"), kStart("startDate"),
    kEnd("endDate"), kAllDay("allDay"), kColor("color"), kCalendarId("calendarId"), kLocation("location"),
    kRecurrence("recurrence"), kInterval("recurrenceInterval"), kUntil("recurrenceEnd"), kReminders("reminders"),
    kTimeZone("timeZone"), kExcluded("excludedStarts"), kUid("uid"), kRecurrenceId("recurrenceId");

// A JSON null or a non-string gives an empty string, which is no valid date and so yields no end.
// That is how the null written by toJson comes back as an open-ended series.
std::optional<QDate> untilFrom(const QJsonValue &value)
{
    const QDate date = QDate::fromString(value.toString(), Qt::ISODate);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

// A value that is not an array gives an empty list, and items that are not numbers are dropped.
// Order and duplicates are kept.
QList<int> remindersFrom(const QJsonValue &value)
{
    QList<int> out;
    for (const QJsonValue &item : value.toArray())
        if (item.isDouble())
            out.append(item.toInt());
    return out;
}

} // namespace

QJsonObject CalendarEvent::toJson() const
{
    // Starting from `extra` matters: the inserts below replace a member of the same name, so a
    // known field takes precedence over a leftover one.
    QJsonObject object = extra;
    object.insert(kId, id);
    object.insert(kTitle, title);
    object.insert(kDescription, description);
    object.insert(kStart, startDate);
    object.insert(kEnd, endDate);
    object.insert(kAllDay, allDay);
    object.insert(kColor, color);
    object.insert(kCalendarId, calendarId);
    object.insert(kLocation, location);
    object.insert(kRecurrence, recurrenceKey(recurrence));
    object.insert(kInterval, recurrenceInterval);
    // The null is written out, not omitted, because apply only touches members that are present. A
    // missing member would leave an earlier end date in place when this object is used as a patch.
    object.insert(kUntil, recurrenceEnd ? QJsonValue(recurrenceEnd->toString(Qt::ISODate)) : QJsonValue::Null);
    QJsonArray list;
    for (int minutes : reminders)
        list.append(minutes);
    object.insert(kReminders, list);
    // Written only when set, so events made here keep their stored shape.
    if (!timeZone.isEmpty())
        object.insert(kTimeZone, timeZone);
    if (!excludedStarts.isEmpty())
        object.insert(kExcluded, QJsonArray::fromStringList(excludedStarts));
    if (!uid.isEmpty())
        object.insert(kUid, uid);
    if (!recurrenceId.isEmpty())
        object.insert(kRecurrenceId, recurrenceId);
    return object;
}

CalendarEvent CalendarEvent::fromJson(const QJsonObject &object)
{
    CalendarEvent event;
    // Stripping the known names keeps stale copies out of `extra`. Otherwise a time zone cleared
    // later would reappear, since toJson skips the empty field and would leave the old member
    // standing.
    event.extra = json::without(object, {kId, kTitle, kDescription, kStart, kEnd, kAllDay, kColor, kCalendarId,
                                         kLocation, kRecurrence, kInterval, kUntil, kReminders, kTimeZone, kExcluded,
                                         kUid, kRecurrenceId});
    event.apply(object);
    return event;
}

// Walks the patch, not the fields, so a patch of only {"title": "Lunch"} leaves the rest as it
// was. A value of the wrong type still counts as present and resets its field: text becomes empty,
// the colour becomes blue, the interval becomes 1. Intervals below 1 are raised to 1, so 0 or -3
// gives 1. An unknown member is added to `extra` or replaces the one there, without removing
// others.
void CalendarEvent::apply(const QJsonObject &patch)
{
    for (auto it = patch.constBegin(); it != patch.constEnd(); ++it) {
        const QString &key = it.key();
        const QJsonValue &value = it.value();
        if (key == kId)
            id = value.toString();
        else if (key == kTitle)
            title = value.toString();
        else if (key == kDescription)
            description = value.toString();
        else if (key == kStart)
            startDate = value.toString();
        else if (key == kEnd)
            endDate = value.toString();
        else if (key == kAllDay)
            allDay = value.toBool();
        else if (key == kColor)
            color = value.toString(QStringLiteral("blue"));
        else if (key == kCalendarId)
            calendarId = value.toString();
        else if (key == kLocation)
            location = value.toString();
        else if (key == kRecurrence)
            recurrence = recurrenceFromKey(value.toString());
        else if (key == kInterval)
            recurrenceInterval = qMax(1, value.toInt(1));
        else if (key == kUntil)
            recurrenceEnd = untilFrom(value);
        else if (key == kReminders)
            reminders = remindersFrom(value);
        else if (key == kTimeZone)
            timeZone = value.toString();
        else if (key == kExcluded)
            excludedStarts = json::strings(patch, kExcluded);
        else if (key == kUid)
            uid = value.toString();
        else if (key == kRecurrenceId)
            recurrenceId = value.toString();
        else
            extra.insert(key, value);
    }
}

QJsonObject EventCalendar::toJson() const
{
    // As with events, the foreign members go in first so that the four known fields overwrite
    // them.
    QJsonObject object = extra;
    object.insert(QLatin1String("id"), id);
    object.insert(QLatin1String("name"), name);
    object.insert(QLatin1String("color"), color);
    object.insert(QLatin1String("visible"), visible);
    return object;
}

EventCalendar EventCalendar::fromJson(const QJsonObject &object)
{
    EventCalendar calendar;
    calendar.id = json::text(object, QLatin1String("id"));
    calendar.name = json::text(object, QLatin1String("name"));
    // The freshly built calendar's own colour is passed as the fallback, which keeps the default
    // in one place, the struct.
    calendar.color = json::text(object, QLatin1String("color"), calendar.color);
    // A calendar stored without this member counts as shown.
    calendar.visible = json::boolean(object, QLatin1String("visible"), true);
    calendar.extra = json::without(object, {QLatin1String("id"), QLatin1String("name"), QLatin1String("color"),
                                            QLatin1String("visible")});
    return calendar;
}

} // namespace calendar
