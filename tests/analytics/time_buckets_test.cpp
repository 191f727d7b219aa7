/*
 * Checks how analytics times are sorted into day, week and month buckets, where a range begins,
 * and how the trend percentage against the preceding period is worked out. Tables of cases feed
 * one test body per fixture. The tests that depend on the current time share the fixed instant
 * kNow, so calendar edges such as the turn of the year come out the same whenever the suite runs.
 */
#include "suite/analytics/model/time_buckets.h"

#include <gtest/gtest.h>

using namespace analytics;

namespace {

// Just after midnight UTC: still the evening before in New York.
const qint64 kNow = timeOf(QStringLiteral("2027-01-02T00:30:00.000Z"));

// Labels are the French ones. firstDay opens the oldest bucket and lastDay closes the newest, both
// inclusive.
struct TimelineCase
{
    Range range;
    BucketKind kind;
    int buckets;
    const char *firstLabel;
    const char *lastLabel;
    const char *firstDay;
    const char *lastDay;
};

class TimelineTest : public testing::TestWithParam<TimelineCase>
{
};

TEST_P(TimelineTest, BucketsRunOldestToNewestAndEndToday)
{
    const TimelineCase &c = GetParam();
    const Timeline timeline(c.range, kNow);
    EXPECT_EQ(timeline.kind(), c.kind);
    // A wrong size has to end the test here, since the label calls below index up to buckets - 1.
    ASSERT_EQ(timeline.size(), c.buckets);
    EXPECT_EQ(timeline.label(0, u"fr"), QString::fromUtf8(c.firstLabel));
    EXPECT_EQ(timeline.label(c.buckets - 1, u"fr"), QString::fromUtf8(c.lastLabel));
    EXPECT_EQ(timeline.buckets().first().first.toString(Qt::ISODate), QLatin1String(c.firstDay));
    EXPECT_EQ(timeline.buckets().last().last.toString(Qt::ISODate), QLatin1String(c.lastDay));
    // The day after one bucket's last day must be the first day of the next, so no day is skipped
    // or counted twice.
    for (int i = 1; i < timeline.size(); ++i)
        EXPECT_EQ(timeline.buckets().at(i - 1).last.addDays(1), timeline.buckets().at(i).first) << i;
}

// Day and week ranges end on the current day: 13 weeks are 91 days, 4 October to 2 January, and a
// week is labelled with its first day. Month buckets are whole calendar months, so the newest runs
// on to 31 January.
INSTANTIATE_TEST_SUITE_P(Ranges, TimelineTest,
                         testing::Values(TimelineCase{Range::Week, BucketKind::Day, 7, "27/12", "02/01", "2026-12-27", "2027-01-02"},
                                         TimelineCase{Range::Month, BucketKind::Day, 30, "04/12", "02/01", "2026-12-04", "2027-01-02"},
                                         TimelineCase{Range::Quarter, BucketKind::Week, 13, "04/10", "27/12", "2026-10-04", "2027-01-02"},
                                         TimelineCase{Range::Year, BucketKind::Month, 12, "févr. 26", "janv. 27", "2026-02-01", "2027-01-31"},
                                         TimelineCase{Range::All, BucketKind::Month, 24, "févr. 25", "janv. 27", "2025-02-01", "2027-01-31"}));

// A plain TEST can reuse the fixture's name because GoogleTest registers the parameterized tests
// as Ranges/TimelineTest.
TEST(TimelineTest, EnglishMonthLabels)
{
    EXPECT_EQ(Timeline(Range::Year, kNow).label(11, u"en"), QStringLiteral("Jan 27"));
}

struct PlacementCase
{
    Range range;
    const char *time;
    // Counted from the oldest bucket, or -1 for a time outside the timeline.
    int bucket;
};

class PlacementTest : public testing::TestWithParam<PlacementCase>
{
};

// The day of a record is its UTC day, whatever zone the suite runs in.
TEST_P(PlacementTest, RecordLandsInTheBucketOfItsUtcDay)
{
    const PlacementCase &c = GetParam();
    EXPECT_EQ(Timeline(c.range, kNow).indexOf(timeOf(QLatin1String(c.time))), c.bucket) << c.time;
}

// 20:00 at -05:00 on 1 January is 01:00 UTC on the 2nd, hence bucket 6. That is later than kNow,
// yet it is placed because the last bucket covers its whole day. The Year range starts with
// February 2026 as bucket 0, which makes December bucket 10.
INSTANTIATE_TEST_SUITE_P(Boundaries, PlacementTest,
                         testing::Values(PlacementCase{Range::Week, "2027-01-02T00:00:00.000Z", 6},
                                         PlacementCase{Range::Week, "2027-01-01T23:59:59.999Z", 5},
                                         PlacementCase{Range::Week, "2027-01-01T20:00:00-05:00", 6},
                                         PlacementCase{Range::Week, "2026-12-27T00:00:00.000Z", 0},
                                         PlacementCase{Range::Week, "2026-12-26T23:59:59.999Z", -1},
                                         PlacementCase{Range::Week, "2027-01-03T00:00:00.000Z", -1},
                                         PlacementCase{Range::Quarter, "2027-01-02T23:59:59.999Z", 12},
                                         PlacementCase{Range::Quarter, "2026-12-26T23:59:59.999Z", 11},
                                         PlacementCase{Range::Quarter, "2026-10-04T00:00:00.000Z", 0},
                                         PlacementCase{Range::Quarter, "2026-10-03T23:59:59.999Z", -1},
                                         PlacementCase{Range::Year, "2026-01-31T23:59:59.999Z", -1},
                                         PlacementCase{Range::Year, "2026-02-01T00:00:00.000Z", 0},
                                         PlacementCase{Range::Year, "2026-12-31T23:00:00.000Z", 10},
                                         PlacementCase{Range::All, "2025-02-01T00:00:00.000Z", 0},
                                         PlacementCase{Range::All, "not a time", -1}));

TEST(RangeTest, RecordCountsFromExactlyTheRangeStart)
{
    // inRange works on a rolling span, not on whole days as Timeline does: exactly 30 days back is
    // in, one millisecond more is out.
    const qint64 start = kNow - 30 * kDayMs;
    EXPECT_TRUE(inRange(start, Range::Month, kNow));
    EXPECT_FALSE(inRange(start - 1, Range::Month, kNow));
    EXPECT_TRUE(inRange(start - 1000 * kDayMs, Range::All, kNow));
    // An unknown key falls back to Month instead of failing.
    EXPECT_EQ(rangeFromKey(u"bogus"), Range::Month);
    for (Range range : allRanges())
        EXPECT_EQ(rangeFromKey(rangeKey(range)), range);
}

struct TrendCase
{
    int previous;
    int current;
    int percent;
    // False when the period before is empty, as no percentage exists from 0 to 5. From 3 to 3 is a
    // real 0% and is shown.
    bool shown;
};

class TrendTest : public testing::TestWithParam<TrendCase>
{
};

TEST_P(TrendTest, PercentAgainstThePeriodBefore)
{
    const TrendCase &c = GetParam();
    QList<qint64> times;
    for (int i = 0; i < c.current; ++i)
        times.append(kNow - 7 * kDayMs + 1 + i); // just inside the current week
    for (int i = 0; i < c.previous; ++i)
        times.append(kNow - 14 * kDayMs + i); // from the first instant of the week before
    times.append(kNow - 14 * kDayMs - 1);     // before both
    const std::optional<Trend> trend = trendOf(times, Range::Week, kNow);
    ASSERT_TRUE(trend);
    EXPECT_EQ(trend->current, c.current);
    EXPECT_EQ(trend->previous, c.previous);
    EXPECT_EQ(trend->percent, c.percent);
    EXPECT_EQ(trend->shown(), c.shown);
}

// The percentage is the change divided by the previous count, with halves rounded towards plus
// infinity: 8 to 9 is 12.5 and gives 13, while 8 to 7 is -12.5 and gives -12.
INSTANTIATE_TEST_SUITE_P(Cases, TrendTest,
                         testing::Values(TrendCase{0, 5, 0, false}, TrendCase{10, 15, 50, true}, TrendCase{4, 3, -25, true},
                                         TrendCase{3, 3, 0, true}, TrendCase{8, 9, 13, true}, TrendCase{8, 7, -12, true},
                                         TrendCase{0, 0, 0, false}));

TEST(TrendTest, NoTrendOverAllTime)
{
    // All time has no period before it, so the optional comes back empty.
    EXPECT_FALSE(trendOf({kNow}, Range::All, kNow));
}

TEST(PercentTest, ZeroDivisorGivesZeroAndHalvesRoundUp)
{
    EXPECT_EQ(wholePercent(5, 0), 0);
    EXPECT_EQ(wholePercent(1, 8), 13);
    EXPECT_EQ(wholePercent(2, 3), 67);
    // std::round would give -3 here, because it rounds halves away from zero.
    EXPECT_EQ(roundHalfUp(-2.5), -2);
}

} // namespace
