/*
 * Checks the French wording of ages and long dates against a fixed clock, so the results do not
 * depend on the day of the run. One table gives the expected text of each age in three styles.
 */
#include "suite/common/relative_time.h"

#include <gtest/gtest.h>

TEST(RelativeAge, EachStyleByElapsedTime)
{
    // Noon UTC leaves nearly twelve hours on either side before the local conversion below could
    // move a printed date to another day.
    const QDateTime now = QDateTime(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    struct Row { qint64 secondsAgo; const char *launcher, *drawer, *documents; };
    // Texts differ by style even at the same age: 36 hours is "Hier" in two styles but "Il y a 1
    // j" in the drawer. 400 days before 15 December 2026 is 10 November 2025, and only the
    // documents style adds the year.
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
        const QDateTime when = now.addSecs(-row.secondsAgo).toLocalTime();
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Launcher), QString::fromUtf8(row.launcher)) << row.secondsAgo;
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Drawer), QString::fromUtf8(row.drawer)) << row.secondsAgo;
        EXPECT_EQ(relativeAge(when, now, AgeStyle::Documents), QString::fromUtf8(row.documents)) << row.secondsAgo;
    }
}

TEST(FrenchDates, LongForm)
{
    EXPECT_EQ(frenchLongDate(QDate(2026, 12, 15)), QStringLiteral("mardi 15 décembre"));
}
