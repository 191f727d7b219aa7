#include "relative_time.h"

#include <array>

namespace {

constexpr std::array<const char *, 12> kShortMonths = {"janv.", "févr.", "mars", "avr.", "mai", "juin",
                                                       "juil.", "août", "sept.", "oct.", "nov.", "déc."};
constexpr std::array<const char *, 12> kMonths = {"janvier", "février", "mars", "avril", "mai", "juin",
                                                  "juillet", "août", "septembre", "octobre", "novembre", "décembre"};
constexpr std::array<const char *, 7> kWeekdays = {"lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi", "dimanche"};

} // namespace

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

QString relativeAge(const QDateTime &when, const QDateTime &now, AgeStyle style)
{
    const qint64 ms = when.msecsTo(now);
    const qint64 minutes = ms / 60000;
    const qint64 hours = ms / 3600000;
    const qint64 days = ms / 86400000;
    if (minutes < 1)
        return QStringLiteral("À l'instant");
    if (minutes < 60)
        return QStringLiteral("Il y a %1 min").arg(minutes);
    if (hours < 24)
        return style == AgeStyle::Drawer ? QStringLiteral("Il y a %1 h").arg(hours) : QStringLiteral("Il y a %1h").arg(hours);
    if (days < 7) {
        if (days == 1 && style != AgeStyle::Drawer && style != AgeStyle::Tasks)
            return QStringLiteral("Hier");
        return style == AgeStyle::Launcher ? QStringLiteral("Il y a %1 jours").arg(days) : QStringLiteral("Il y a %1 j").arg(days);
    }
    const QDate local = when.toLocalTime().date();
    return frenchShortDate(local, style == AgeStyle::Documents && days > 365);
}

QString relativeAge(const QString &isoTime, const QDateTime &now, AgeStyle style)
{
    const QDateTime when = QDateTime::fromString(isoTime, Qt::ISODateWithMs);
    return relativeAge(when.isValid() ? when : now, now, style);
}
