#pragma once
// The records of the calendar: events, the calendars ("agendas") that hold them, and the
// eight event colours. Fields a record does not know are kept in `extra`.
#include <QDate>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace calendar {

namespace eventcolor {

// "red", "orange", "yellow", "green", "teal", "blue", "violet", "pink".
const QStringList &keys();
bool isKnown(const QString &key);
// The chip colour as 0xRRGGBB; blue for an unknown key.
quint32 chipRgb(const QString &key);

} // namespace eventcolor

enum class Recurrence { None, Daily, Weekly, Monthly, Yearly };

QString recurrenceKey(Recurrence recurrence);
Recurrence recurrenceFromKey(const QString &key);

// The reminder choices, in minutes before the start.
const QList<int> &reminderChoices();

struct CalendarEvent
{
    QString id;
    QString title;
    QString description;
    // All-day: YYYY-MM-DD, end inclusive. Timed: ISO 8601 instant (UTC), or a local time
    // without zone.
    QString startDate;
    QString endDate;
    bool allDay = false;
    QString color = QStringLiteral("blue");
    QString calendarId;
    QString location;
    Recurrence recurrence = Recurrence::None;
    int recurrenceInterval = 1;
    std::optional<QDate> recurrenceEnd;
    QList<int> reminders;
    // The zone whose clock a timed series keeps across daylight-saving changes (an IANA
    // id); empty for the local zone.
    QString timeZone;
    // Occurrence starts removed from a series, in the form of startDate.
    QStringList excludedStarts;
    // The UID of an imported event, kept so that importing the same file again updates it.
    QString uid;
    // For an imported moved occurrence: the start it replaces in its series (UID).
    QString recurrenceId;
    QJsonObject extra;

    bool isRecurring() const { return recurrence != Recurrence::None; }

    QJsonObject toJson() const;
    static CalendarEvent fromJson(const QJsonObject &object);
    // Sets the fields the patch names (the same member names as toJson).
    void apply(const QJsonObject &patch);
};

// Every member moves by plain memory copy, so lists of events grow without copying them.

struct EventCalendar
{
    QString id;
    QString name;
    QString color = QStringLiteral("blue");
    bool visible = true;
    QJsonObject extra;

    QJsonObject toJson() const;
    static EventCalendar fromJson(const QJsonObject &object);
};

} // namespace calendar

Q_DECLARE_TYPEINFO(calendar::CalendarEvent, Q_RELOCATABLE_TYPE);
