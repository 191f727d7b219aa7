/*
 * Turns sizes, durations, ages and decimals into the text the dashboards show. The language picks
 * both the unit names and the number format, whereas minutes, seconds and full dates read the same
 * in either language. Negative sizes and durations are shown as zero.
 */
#include "figure_text.h"

#include "time_buckets.h"
#include "suite/common/relative_time.h"

#include <QLocale>

namespace analytics {

namespace {

const QLocale &locale(QStringView lang)
{
    static const QLocale french(QLocale::French, QLocale::France);
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return lang == u"en" ? english : french;
}

QDateTime parsed(const QString &iso)
{
    // The form with milliseconds is tried first, then the plain one. If both fail the result is
    // invalid, which callers must check.
    QDateTime when = QDateTime::fromString(iso, Qt::ISODateWithMs);
    return when.isValid() ? when : QDateTime::fromString(iso, Qt::ISODate);
}

} // namespace

QString sizeText(qint64 bytes, QStringView lang)
{
    const bool en = lang == u"en";
    constexpr double kKi = 1024.0;
    if (bytes < 1024)
        return QString::number(qMax<qint64>(bytes, 0)) + (en ? QStringLiteral(" B") : QStringLiteral(" o"));
    // Kilobytes are rounded to a whole number, so 1536 bytes (1.5) reads 2 KB; larger units keep
    // decimals.
    if (bytes < 1024 * 1024)
        return QString::number(roundHalfUp(bytes / kKi)) + (en ? QStringLiteral(" KB") : QStringLiteral(" Ko"));
    if (bytes < 1024LL * 1024 * 1024)
        return locale(lang).toString(bytes / (kKi * kKi), 'f', 1) + (en ? QStringLiteral(" MB") : QStringLiteral(" Mo"));
    return locale(lang).toString(bytes / (kKi * kKi * kKi), 'f', 2) + (en ? QStringLiteral(" GB") : QStringLiteral(" Go"));
}

QString minutesText(qint64 minutes)
{
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(qMax<qint64>(minutes, 0));
    if (minutes % 60 == 0)
        return QStringLiteral("%1h").arg(minutes / 60);
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

QString secondsText(qint64 seconds)
{
    if (seconds < 60)
        return QStringLiteral("%1s").arg(qMax<qint64>(seconds, 0));
    // Leftover seconds are dropped, not rounded: 119 seconds reads 1m.
    const qint64 minutes = seconds / 60;
    if (minutes < 60)
        return QStringLiteral("%1m").arg(minutes);
    return QStringLiteral("%1h %2m").arg(minutes / 60).arg(minutes % 60);
}

QString ageText(const QString &iso, const QDateTime &now, QStringView lang)
{
    return relativeAge(iso, now, AgeStyle::Analytics, lang);
}

QString dayAgeText(const QString &iso, const QDateTime &now, QStringView lang)
{
    const QDateTime when = parsed(iso);
    if (!when.isValid())
        return QString();
    // Local calendar dates are compared, not elapsed hours: at 00:10, something from 23:50 the
    // evening before is already one day old.
    const qint64 days = when.toLocalTime().date().daysTo(now.toLocalTime().date());
    const bool en = lang == u"en";
    // A date in the future gives a negative count and also reads as today.
    if (days <= 0)
        return en ? QStringLiteral("Today") : QStringLiteral("Aujourd'hui");
    if (days == 1)
        return en ? QStringLiteral("Yesterday") : QStringLiteral("Hier");
    if (days < 7)
        return en ? QStringLiteral("%1 d ago").arg(days) : QStringLiteral("Il y a %1 j").arg(days);
    return dateText(iso);
}

QString oneDecimal(double value, QStringView lang) { return locale(lang).toString(value, 'f', 1); }

QString dateText(const QString &iso)
{
    const QDateTime when = parsed(iso);
    return when.isValid() ? when.toLocalTime().date().toString(QStringLiteral("dd/MM/yyyy")) : iso;
}

} // namespace analytics
