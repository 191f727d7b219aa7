/*
 * Holds the date arithmetic and wording behind the calendar views: which dates a view covers,
 * where moving forward or back leads, and what its heading says. The range and the heading of a
 * week both go through the same week-start calculation, so they agree on the first day. Text comes
 * from built-in French and English tables, not the system locale, with word order and punctuation
 * chosen per language. The functions keep no state; view, date and language are passed in on each
 * call.
 */
#include "calendar_period.h"

#include <QStringList>

namespace calendar {

QString viewKey(CalendarView view)
{
    switch (view) {
    case CalendarView::Year: return QStringLiteral("year");
    case CalendarView::Week: return QStringLiteral("week");
    case CalendarView::Day: return QStringLiteral("day");
    case CalendarView::Agenda: return QStringLiteral("agenda");
    // Month shares the final return with values outside the enum, matching viewFromKey, which
    // reads unknown keys as Month.
    case CalendarView::Month: break;
    }
    return QStringLiteral("month");
}

CalendarView viewFromKey(const QString &key)
{
    if (key == QLatin1String("year"))
        return CalendarView::Year;
    if (key == QLatin1String("week"))
        return CalendarView::Week;
    if (key == QLatin1String("day"))
        return CalendarView::Day;
    if (key == QLatin1String("agenda"))
        return CalendarView::Agenda;
    return CalendarView::Month;
}

namespace period {
namespace {

// Only the exact string "en" selects English; other values, an empty one included, get French.
bool isEnglish(const QString &lang) { return lang == QLatin1String("en"); }

// The month tables start at January and the day tables at Monday, the order of QDate's month() and
// dayOfWeek(). Those count from 1, hence the `- 1` in the name functions below.
const char *const kFrMonths[] = {"janvier", "février", "mars", "avril", "mai", "juin", "juillet",
                                 "août", "septembre", "octobre", "novembre", "décembre"};
const char *const kFrShortMonths[] = {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.",
                                      "août", "sept.", "oct.", "nov.", "déc."};
const char *const kEnMonths[] = {"January", "February", "March", "April", "May", "June", "July",
                                 "August", "September", "October", "November", "December"};
const char *const kEnShortMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char *const kFrDays[] = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};
const char *const kFrShortDays[] = {"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."};
const char *const kEnDays[] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char *const kEnShortDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// The index is not checked: it has to be 0 to 11 for months and 0 to 6 for days. An invalid QDate
// reports month and weekday 0, which would index before the table, so callers must pass valid
// dates.
QString pick(const char *const *french, const char *const *english, int index, const QString &lang)
{
    return QString::fromUtf8(isEnglish(lang) ? english[index] : french[index]);
}

// Gives "May 6" in English and "6 mai" in French. The year is left to the callers, since its
// separator differs by language and a week title may show it just once.
QString dayMonth(QDate date, const QString &lang, bool shortMonth)
{
    const QString month = shortMonth ? shortMonthName(date.month(), lang) : monthName(date.month(), lang);
    if (isEnglish(lang))
        return month + QLatin1Char(' ') + QString::number(date.day());
    return QString::number(date.day()) + QLatin1Char(' ') + month;
}

QString fullShort(QDate date, const QString &lang)
{
    if (isEnglish(lang))
        return dayMonth(date, lang, true) + QStringLiteral(", ") + QString::number(date.year());
    return dayMonth(date, lang, true) + QLatin1Char(' ') + QString::number(date.year());
}

// Repeats only what differs between the two ends. In English: "May 6–12, 2024" within a month,
// "Apr 29 – May 5, 2024" across months, and "Dec 30, 2024 – Jan 5, 2025" across years. `first`
// must already be the start of the week.
QString weekTitle(QDate first, const QString &lang)
{
    const QDate last = first.addDays(6);
    const QString year = QString::number(last.year());
    if (first.month() == last.month() && first.year() == last.year()) {
        if (isEnglish(lang))
            return monthName(first.month(), lang) + QLatin1Char(' ') + QString::number(first.day()) + QStringLiteral("–")
                   + QString::number(last.day()) + QStringLiteral(", ") + year;
        return QString::number(first.day()) + QStringLiteral("–") + QString::number(last.day()) + QLatin1Char(' ')
               + monthName(first.month(), lang) + QLatin1Char(' ') + year;
    }
    // Different months of one year: both ends name their month, in short form, and the year
    // follows once.
    if (first.year() == last.year()) {
        const QString joined = dayMonth(first, lang, true) + QStringLiteral(" – ") + dayMonth(last, lang, true);
        return joined + (isEnglish(lang) ? QStringLiteral(", ") : QStringLiteral(" ")) + year;
    }
    return fullShort(first, lang) + QStringLiteral(" – ") + fullShort(last, lang);
}

} // namespace

QString monthName(int month, const QString &lang) { return pick(kFrMonths, kEnMonths, month - 1, lang); }
QString shortMonthName(int month, const QString &lang) { return pick(kFrShortMonths, kEnShortMonths, month - 1, lang); }
QString weekdayName(int weekday, const QString &lang) { return pick(kFrDays, kEnDays, weekday - 1, lang); }
QString shortWeekdayName(int weekday, const QString &lang) { return pick(kFrShortDays, kEnShortDays, weekday - 1, lang); }

// For example "Monday, May 6, 2024" or "lundi 6 mai 2024".
QString longDate(QDate date, const QString &lang)
{
    const QString weekday = weekdayName(date.dayOfWeek(), lang);
    if (isEnglish(lang))
        return weekday + QStringLiteral(", ") + dayMonth(date, lang, false) + QStringLiteral(", ") + QString::number(date.year());
    return weekday + QLatin1Char(' ') + dayMonth(date, lang, false) + QLatin1Char(' ') + QString::number(date.year());
}

// For example "Mon, May 6, 2024" or "lun. 6 mai 2024"; the dot comes from the French table.
QString shortDate(QDate date, const QString &lang)
{
    const QString weekday = shortWeekdayName(date.dayOfWeek(), lang);
    return weekday + (isEnglish(lang) ? QStringLiteral(", ") : QStringLiteral(" ")) + fullShort(date, lang);
}

QDate weekStart(QDate date, bool weekStartsMonday)
{
    const int dayOfWeek = date.dayOfWeek(); // 1 = Monday … 7 = Sunday
    // The remainder turns Sunday's 7 into 0, so a Sunday starts its own week. A Wednesday (3) goes
    // back 2 days to Monday or 3 days to Sunday.
    const int back = weekStartsMonday ? dayOfWeek - 1 : dayOfWeek % 7;
    return date.addDays(-back);
}

QDate monthGridStart(QDate anyDayOfMonth, bool weekStartsMonday)
{
    // The first row holds the 1st, often after days of the previous month: May 2024 starts on a
    // Wednesday, so its grid begins on 29 April, or 28 April with Sunday first. At most 6 leading
    // days plus 31 make 37, so 42 cells hold any month.
    return weekStart(QDate(anyDayOfMonth.year(), anyDayOfMonth.month(), 1), weekStartsMonday);
}

// ISO weeks can belong to the neighbouring year: 30 December 2024 is in week 1. The week's year is
// not returned.
int isoWeek(QDate date) { return date.weekNumber(); }

// `direction` is a signed number of steps, and 0 stays put. addMonths moves a day the target month
// lacks to its last day, so 31 January 2024 goes to 29 February, and stepping back from there
// gives 29 January.
QDate navigate(CalendarView view, QDate date, int direction)
{
    switch (view) {
    case CalendarView::Year: return date.addMonths(12 * direction);
    case CalendarView::Month: return date.addMonths(direction);
    case CalendarView::Week: return date.addDays(7 * direction);
    case CalendarView::Day:
    case CalendarView::Agenda: return date.addDays(direction);
    }
    return date;
}

// Both ends are inclusive, so a caller must count the last date in.
QPair<QDate, QDate> range(CalendarView view, QDate date, bool weekStartsMonday)
{
    switch (view) {
    case CalendarView::Year: return {QDate(date.year(), 1, 1), QDate(date.year(), 12, 31)};
    case CalendarView::Month: {
        const QDate first = monthGridStart(date, weekStartsMonday);
        // The 42 days of the grid, the same span layoutMonth covers, so entries in the leading and
        // trailing days are included.
        return {first, first.addDays(41)};
    }
    case CalendarView::Week: {
        const QDate first = weekStart(date, weekStartsMonday);
        return {first, first.addDays(6)};
    }
    case CalendarView::Day: return {date, date};
    // With both ends counted this spans kAgendaDays + 1 dates.
    case CalendarView::Agenda: return {date, date.addDays(kAgendaDays)};
    }
    return {date, date};
}

QString title(CalendarView view, QDate date, bool weekStartsMonday, const QString &lang)
{
    switch (view) {
    case CalendarView::Year: return QString::number(date.year());
    case CalendarView::Month:
    // Named after `date` itself, not the start of the grid, which may lie in the previous month.
    case CalendarView::Agenda: return monthName(date.month(), lang) + QLatin1Char(' ') + QString::number(date.year());
    case CalendarView::Week: return weekTitle(weekStart(date, weekStartsMonday), lang);
    case CalendarView::Day: return longDate(date, lang);
    }
    return {};
}

} // namespace period

} // namespace calendar
