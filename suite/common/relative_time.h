#pragma once
// "Il y a 5 min"-style ages, in the three forms the pages use.
#include <QDateTime>
#include <QString>

enum class AgeStyle {
    Launcher,  // "Il y a 3h", "Hier", "Il y a 4 jours", then "3 déc."
    Drawer,    // "Il y a 3 h", "Il y a 4 j", then "3 déc."
    Documents, // "Il y a 3h", "Hier", "Il y a 4 j", then "3 déc." (with the year after 365 days)
    Tasks,     // "Il y a 3h", "Il y a 1 j", then "3 déc."
    Analytics, // "Il y a 3h", "Hier", "Il y a 4 j", then "3 déc."
    Comments,  // "Il y a 3h", then "3 déc."
    Versions,  // "Il y a 3h", "Hier" after exactly one day, then "3 déc. 14:05"
};

// lang: the interface language; "en" gives "5 min ago", "Yesterday", "Dec 3", any other code French.
QString relativeAge(const QDateTime &when, const QDateTime &now, AgeStyle style, QStringView lang = u"fr");
// Parses an ISO 8601 time; an unreadable text counts as now.
QString relativeAge(const QString &isoTime, const QDateTime &now, AgeStyle style, QStringView lang = u"fr");

// French short date: "3 déc." or "3 déc. 2025".
QString frenchShortDate(const QDate &date, bool withYear);
// French long date: "lundi 15 décembre".
QString frenchLongDate(const QDate &date);
// The launcher's date line: "Lundi 15 Décembre", or "Monday, December 15" in English.
QString dateLine(const QDate &date, QStringView lang);
