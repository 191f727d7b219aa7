#pragma once
// Views, navigation between periods, week starts and the titles of periods.
#include <QDate>
#include <QList>
#include <QString>

namespace calendar {

enum class CalendarView { Year, Month, Week, Day, Agenda };

QString viewKey(CalendarView view);
// Month for an unknown key.
CalendarView viewFromKey(const QString &key);

namespace period {

constexpr int kAgendaDays = 90;

// The first day of the week holding `date`.
QDate weekStart(QDate date, bool weekStartsMonday);
// The 42 days of a month grid: six weeks from the week start on or before the 1st.
QDate monthGridStart(QDate anyDayOfMonth, bool weekStartsMonday);
// ISO 8601 week number.
int isoWeek(QDate date);
// Moves by one period (12 months, a month, 7 days, a day); direction is +1 or -1. A day
// of the month that the target month lacks becomes its last day.
QDate navigate(CalendarView view, QDate date, int direction);
// The first and last day a view shows around `date`.
QPair<QDate, QDate> range(CalendarView view, QDate date, bool weekStartsMonday);

// "avril 2026", "13–19 avril 2026", "30 mars – 5 avr. 2026", "vendredi 3 avril 2026" …
// lang is "fr" or "en".
QString title(CalendarView view, QDate date, bool weekStartsMonday, const QString &lang);

// Names in the language: month names (1-12), short month names, weekday names (1 = Monday).
QString monthName(int month, const QString &lang);
QString shortMonthName(int month, const QString &lang);
QString weekdayName(int weekday, const QString &lang);
QString shortWeekdayName(int weekday, const QString &lang);
// "vendredi 3 avril 2026" / "Friday, April 3, 2026".
QString longDate(QDate date, const QString &lang);
// "ven. 3 avr. 2026" / "Fri, Apr 3, 2026".
QString shortDate(QDate date, const QString &lang);

} // namespace period

} // namespace calendar
