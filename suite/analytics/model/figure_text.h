#pragma once
// How the dashboards write their figures: sizes, durations, ages and decimals, in the
// interface language ("en", anything else French).
#include <QDateTime>
#include <QString>

namespace analytics {

// "0 o", "512 o", "12 Ko", "3,4 Mo", "1,25 Go" (binary multiples).
QString sizeText(qint64 bytes, QStringView lang);
// Logged task time: "0 min", "45 min", "2h", "2h 15m".
QString minutesText(qint64 minutes);
// Recordings: "42s", "12m", "1h 05m".
QString secondsText(qint64 seconds);
// "À l'instant", "Il y a 5 min", "Il y a 3h", "Hier", "Il y a 4 j", then "3 déc.".
QString ageText(const QString &iso, const QDateTime &now, QStringView lang);
// Drive counts whole days: "Aujourd'hui", "Hier", "Il y a 4 j", then the date.
QString dayAgeText(const QString &iso, const QDateTime &now, QStringView lang);
// One decimal, with the language's separator.
QString oneDecimal(double value, QStringView lang);
// The local date of a stored time as "03/12/2026", or the text itself when unreadable.
QString dateText(const QString &iso);

} // namespace analytics
