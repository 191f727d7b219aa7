/*
 * Turns a moment into an age such as "Il y a 5 min", or into a date once it is old enough. The
 * overload taking text parses it and hands over to the QDateTime one, which works out the elapsed
 * units once and either passes them to englishAge or carries on in French. Both ladders run from
 * the shortest age to the longest, and each test relies on the earlier ones having returned. Ages
 * count elapsed time, while dates are printed in local time.
 */
#include "relative_time.h"

#include <QLocale>
#include <array>

namespace {

// Indexed by month() - 1. The accents are UTF-8 bytes, hence fromUtf8 where the names are read.
constexpr std::array<const char *, 12> kShortMonths = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                                       "juil.", "août", "sept.", "oct.", "nov.", "déc."};
constexpr std::array<const char *, 12> kMonths = {"janvier", "février", "mars", "avril", "mai", "juin",
                                                  "juillet", "août", "septembre", "octobre", "novembre", "décembre"};
// Starts on Monday because QDate::dayOfWeek() numbers Monday 1 and Sunday 7.
constexpr std::array<const char *, 7> kWeekdays = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};

// A fixed locale keeps month and day names English whatever the system language. It is built on
// the first call and shared afterwards.
const QLocale &englishDates()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

QString englishAge(const QDateTime &when, qint64 minutes, qint64 hours, qint64 days, AgeStyle style)
{
    if (minutes < 1)
        return QStringLiteral("Just now");
    if (minutes < 60)
        return QStringLiteral("%1 min ago").arg(minutes);
    if (hours < 24)
        return style == AgeStyle::Drawer ? QStringLiteral("%1 h ago").arg(hours) : QStringLiteral("%1h ago").arg(hours);
    // Has to come before the date branch below, which takes every other Versions age from 24 hours
    // on.
    if (style == AgeStyle::Versions && days == 1)
        return QStringLiteral("Yesterday");
    if (style == AgeStyle::Comments || style == AgeStyle::Versions)
        return englishDates().toString(when.toLocalTime(), style == AgeStyle::Versions ? QStringLiteral("MMM d, HH:mm") : QStringLiteral("MMM d"));
    if (days < 7) {
        if (days == 1 && style != AgeStyle::Drawer)
            return QStringLiteral("Yesterday");
        return style == AgeStyle::Launcher ? QStringLiteral("%1 days ago").arg(days) : QStringLiteral("%1 d ago").arg(days);
    }
    // Exactly 365 days still shows no year; 366 does.
    const bool withYear = style == AgeStyle::Documents && days > 365;
    return englishDates().toString(when.toLocalTime().date(), withYear ? QStringLiteral("MMM d, yyyy") : QStringLiteral("MMM d"));
}

} // namespace

// The date must be valid: month() is 0 for an invalid one, which would index the table at -1.
QString frenchShortDate(const QDate &date, bool withYear)
{
    QString text = QString::number(date.day()) + QLatin1Char(' ') + QString::fromUtf8(kShortMonths[date.month() - 1]);
    if (withYear)
        text += QLatin1Char(' ') + QString::number(date.year());
    return text;
}

QString frenchLongDate(const QDate &date)
{
    return QString::fromUtf8(kWeekdays[date.dayOfWeek() - 1]) + QLatin1Char(' ') + QString::number(date.day())
        + QLatin1Char(' ') + QString::fromUtf8(kMonths[date.month() - 1]);
}

QString dateLine(const QDate &date, QStringView lang)
{
    if (lang == u"en")
        return englishDates().toString(date, QStringLiteral("dddd, MMMM d"));
    QString line = frenchLongDate(date);
    // Capitalises the first character of each word; toUpper leaves the digits of the day as they
    // are.
    for (qsizetype i = 0; i < line.size(); ++i)
        if (i == 0 || line.at(i - 1) == QLatin1Char(' '))
            line[i] = line.at(i).toUpper();
    return line;
}

QString relativeAge(const QDateTime &when, const QDateTime &now, AgeStyle style, QStringView lang)
{
    const qint64 ms = when.msecsTo(now);
    // Division drops the remainder, so 47 hours make one day and read "Hier". A moment later than
    // now gives zero or negative minutes and reads "À l'instant".
    const qint64 minutes = ms / 60000;
    const qint64 hours = ms / 3600000;
    const qint64 days = ms / 86400000;
    if (lang == u"en")
        return englishAge(when, minutes, hours, days, style);
    if (minutes < 1)
        return QStringLiteral("À l'instant");
    if (minutes < 60)
        return QStringLiteral("Il y a %1 min").arg(minutes);
    if (hours < 24)
        return style == AgeStyle::Drawer ? QStringLiteral("Il y a %1 h").arg(hours) : QStringLiteral("Il y a %1h").arg(hours);
    if (style == AgeStyle::Versions && days == 1)
        return QStringLiteral("Hier");
    if (style == AgeStyle::Comments || style == AgeStyle::Versions) {
        const QDateTime local = when.toLocalTime();
        const QString day = frenchShortDate(local.date(), false);
        return style == AgeStyle::Versions ? day + local.toString(QStringLiteral(" HH:mm")) : day;
    }
    if (days < 7) {
        // Drawer and Tasks go on to the counted form and show "Il y a 1 j".
        if (days == 1 && style != AgeStyle::Drawer && style != AgeStyle::Tasks)
            return QStringLiteral("Hier");
        return style == AgeStyle::Launcher ? QStringLiteral("Il y a %1 jours").arg(days) : QStringLiteral("Il y a %1 j").arg(days);
    }
    const QDate local = when.toLocalTime().date();
    return frenchShortDate(local, style == AgeStyle::Documents && days > 365);
}

QString relativeAge(const QString &isoTime, const QDateTime &now, AgeStyle style, QStringView lang)
{
    const QDateTime when = QDateTime::fromString(isoTime, Qt::ISODateWithMs);
    return relativeAge(when.isValid() ? when : now, now, style, lang);
}
