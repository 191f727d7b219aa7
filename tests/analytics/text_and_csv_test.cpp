/*
 * Pins the exact text the analytics figures show for sizes, durations and ages, mostly in French,
 * and the exact bytes of a CSV export. The age functions take the current time as an argument, so
 * their expected texts do not depend on when the suite runs.
 */
#include "suite/analytics/model/csv_export.h"
#include "suite/analytics/model/figure_text.h"

#include <gtest/gtest.h>

using namespace analytics;

namespace {

TEST(FigureTextTest, Sizes)
{
    // The unit is picked before rounding, so one byte short of 1 Mo reads 1024 Ko and not 1,0 Mo.
    // 1536 bytes is 1.5 Ko and rounds up to 2.
    const QList<std::pair<qint64, const char *>> cases = {
        {0, "0 o"}, {1023, "1023 o"}, {1024, "1 Ko"}, {1536, "2 Ko"}, {1024 * 1024 - 1, "1024 Ko"},
        {1024 * 1024, "1,0 Mo"}, {5 * 1024 * 1024 + 300 * 1024, "5,3 Mo"}, {1024LL * 1024 * 1024, "1,00 Go"},
    };
    for (const auto &[bytes, text] : cases)
        EXPECT_EQ(sizeText(bytes, u"fr"), QString::fromUtf8(text)) << bytes;
    EXPECT_EQ(sizeText(1024 * 1024, u"en"), QStringLiteral("1.0 MB"));
}

TEST(FigureTextTest, Durations)
{
    const QList<std::pair<qint64, const char *>> minutes = {{0, "0 min"}, {45, "45 min"}, {60, "1h"}, {120, "2h"}, {135, "2h 15m"}};
    for (const auto &[n, text] : minutes)
        EXPECT_EQ(minutesText(n), QLatin1String(text)) << n;
    // Seconds are dropped from one minute upwards: 754 is 12 min 34 s and reads 12m. Unlike
    // minutesText, a full hour keeps its zero minutes.
    const QList<std::pair<qint64, const char *>> seconds = {{0, "0s"}, {59, "59s"}, {60, "1m"}, {754, "12m"}, {3600, "1h 0m"}, {3900, "1h 5m"}};
    for (const auto &[n, text] : seconds)
        EXPECT_EQ(secondsText(n), QLatin1String(text)) << n;
}

TEST(FigureTextTest, Ages)
{
    const QDateTime now = QDateTime::fromString(QStringLiteral("2027-01-20T12:00:00.000Z"), Qt::ISODateWithMs);
    // The last case is 382 days old, past the relative forms, and gives day and month without the
    // year.
    const QList<std::pair<const char *, const char *>> cases = {
        {"2027-01-20T11:59:30.000Z", "À l'instant"}, {"2027-01-20T11:15:00.000Z", "Il y a 45 min"},
        {"2027-01-20T02:00:00.000Z", "Il y a 10h"},  {"2027-01-19T12:00:00.000Z", "Hier"},
        {"2027-01-16T12:00:00.000Z", "Il y a 4 j"},  {"2026-01-03T12:00:00.000Z", "3 janv."},
    };
    for (const auto &[iso, text] : cases)
        EXPECT_EQ(ageText(QLatin1String(iso), now, u"fr"), QString::fromUtf8(text)) << iso;
    EXPECT_EQ(dayAgeText(now.toString(Qt::ISODateWithMs), now, u"fr"), QStringLiteral("Aujourd'hui"));
    EXPECT_EQ(dayAgeText(now.addDays(-1).toString(Qt::ISODateWithMs), now, u"fr"), QStringLiteral("Hier"));
    EXPECT_EQ(dayAgeText(now.addDays(-3).toString(Qt::ISODateWithMs), now, u"fr"), QStringLiteral("Il y a 3 j"));
}

TEST(CsvTest, ByteOrderMarkQuotedCellsAndLineFeeds)
{
    CsvTable table{{QStringLiteral("Titre"), QStringLiteral("Type")},
                   {{QStringLiteral("Le \"grand\" rapport"), QStringLiteral("writer")}, {QStringLiteral("=SUM(A1)"), QStringLiteral("sheets")}},
                   QStringLiteral("t.csv")};
    const QByteArray bytes = csvBytes(table);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Inner quotes are doubled, and a cell starting with = gets an apostrophe so that a
    // spreadsheet reads it as text, not as a formula. No line feed follows the last row.
    EXPECT_EQ(bytes.mid(3), QByteArray("\"Titre\",\"Type\"\n\"Le \"\"grand\"\" rapport\",\"writer\"\n\"'=SUM(A1)\",\"sheets\""));
}

TEST(CsvTest, NothingForAnEmptyList)
{
    // Without rows there is no output at all, not even the byte order mark or the header.
    EXPECT_TRUE(csvBytes(CsvTable{{QStringLiteral("Titre")}, {}, QStringLiteral("t.csv")}).isEmpty());
}

} // namespace
