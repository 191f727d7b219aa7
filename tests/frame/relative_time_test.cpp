/*
 * Checks the wording that relativeAge() gives an elapsed time in each AgeStyle, in French by
 * default and in English on request, as well as two long date forms. The age tests fix the present
 * at noon UTC on 15 December 2026 and run through rows that pair an age in seconds with the text
 * expected for each style. A new threshold can be covered by adding a row.
 */
#include "suite/common/relative_time.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(RelativeAge, EachStyleByElapsedTime)
{
    const QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    struct Row { qint64 secondsAgo; const char *launcher, *drawer, *documents; };
    // Units are cut down, not rounded up: 36 hours is a day and a half but reads as 1 day. Going
    // back 20 days from 15 December gives 25 November, and 400 days gives 10 November 2025, where
    // just the documents column shows the year.
    const Row rows[] = {
        {30, "À l'instant", "À l'instant", "À l'instant"},
        {5 * 60, "Il y a 5 min", "Il y a 5 min", "Il y a 5 min"},
        {3 * 3600 + 59, "Il y a 3h", "Il y a 3 h", "Il y a 3h"},
        {36 * 3600, "Hier", "Il y a 1 j", "Hier"},
        {4 * 86400, "Il y a 4 jours", "Il y a 4 j", "Il y a 4 j"},
        {20 * 86400, "25 nov.", "25 nov.", "25 nov."},
        {400 * 86400, "10 nov.", "10 nov.", "10 nov. 2025"},
    };
    for (const Row &row : rows) {
        // The moment is in local time while now is in UTC, so the age has to come from the
        // instants and not from the clock readings.
        const QDateTime when = now.addSecs(-row.secondsAgo).toLocalTime();
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Launcher), QString::fromUtf8(row.launcher)) << row.secondsAgo;
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Drawer), QString::fromUtf8(row.drawer)) << row.secondsAgo;
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Documents), QString::fromUtf8(row.documents)) << row.secondsAgo;
    }
}

TEST(RelativeAge, InEnglish)
{
    const QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    struct Row { qint64 secondsAgo; const char *launcher, *drawer, *documents; };
    // The ages are those of the French table, so a difference between the two lies in the wording
    // alone. English puts the month before the day and a comma before the year.
    const Row rows[] = {
        {30, "Just now", "Just now", "Just now"},
        {5 * 60, "5 min ago", "5 min ago", "5 min ago"},
        {3 * 3600 + 59, "3h ago", "3 h ago", "3h ago"},
        {36 * 3600, "Yesterday", "1 d ago", "Yesterday"},
        {4 * 86400, "4 days ago", "4 d ago", "4 d ago"},
        {20 * 86400, "Nov 25", "Nov 25", "Nov 25"},
        {400 * 86400, "Nov 10", "Nov 10", "Nov 10, 2025"},
    };
    for (const Row &row : rows) {
        const QDateTime when = now.addSecs(-row.secondsAgo).toLocalTime();
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Launcher, u"en"), QString::fromUtf8(row.launcher)) << row.secondsAgo;
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Drawer, u"en"), QString::fromUtf8(row.drawer)) << row.secondsAgo;
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Documents, u"en"), QString::fromUtf8(row.documents)) << row.secondsAgo;
    }
}

TEST(FrenchDates, LongFormAndTheLaunchersDateLine)
{
    // The plain long form keeps the lower case that French uses for days and months, while the
    // launcher's line capitalises both.
    EXPECT_EQ(frenchLongDate(QDate(2026, 12, 15)), QStringLiteral("mardi 15 décembre"));
    EXPECT_EQ(dateLine(QDate(2026, 12, 15), u"fr"), QStringLiteral("Mardi 15 Décembre"));
    EXPECT_EQ(dateLine(QDate(2026, 12, 15), u"en"), QStringLiteral("Tuesday, December 15"));
}

TEST(RelativeAge, CommentsAndVersions)
{
    const QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    struct Row { qint64 secondsAgo; const char *comments, *versions, *versionsEn; };
    // In the last row %1 marks the place of a clock time, which depends on the time zone of the
    // machine and so cannot be written in the table. At 36 hours comments already show a date
    // where versions still say yesterday.
    const Row rows[] = {
        {30, "À l'instant", "À l'instant", "Just now"},
        {5 * 60, "Il y a 5 min", "Il y a 5 min", "5 min ago"},
        {3 * 3600 + 59, "Il y a 3h", "Il y a 3h", "3h ago"},
        {36 * 3600, "14 déc.", "Hier", "Yesterday"},
        {4 * 86400, "11 déc.", "11 déc. %1", "Dec 11, %1"},
    };
    for (const Row &row : rows) {
        const QDateTime when = now.addSecs(-row.secondsAgo).toLocalTime();
        // Taken from the local form of the moment, so it matches the time that the versions style
        // shows.
        const QString clock = when.toString(QStringLiteral("HH:mm"));
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Comments), QString::fromUtf8(row.comments)) << row.secondsAgo;
        // replace() leaves rows without the marker as they are, where arg() would warn about a
        // missing place.
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Versions), QString::fromUtf8(row.versions).replace(u"%1"_s, clock)) << row.secondsAgo;
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Versions, u"en"), QString::fromUtf8(row.versionsEn).replace(u"%1"_s, clock)) << row.secondsAgo;
    }
}
