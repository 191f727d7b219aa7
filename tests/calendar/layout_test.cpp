/*
 * Checks where occurrences are placed in the day and month views, and how a period is titled and
 * stepped through. The helpers build occurrences directly in wall time, so no store or zone
 * conversion is involved. The month layout refers to entries by their position in the input list,
 * so the expected indexes depend on the order in which a test appends them.
 */
#include "paris_time.h"
#include "suite/calendar/model/calendar_layout.h"
#include "suite/calendar/model/calendar_period.h"

#include <gtest/gtest.h>

using namespace calendar;

namespace {

// Both times fall on the same day. An entry that ends at midnight needs its endWall moved to the
// next day by the caller.
EventOccurrence timed(QDate day, QTime start, QTime end)
{
    EventOccurrence occurrence;
    occurrence.event.id = start.toString();
    occurrence.startWall = wall::fromDateTime(day, start);
    occurrence.endWall = wall::fromDateTime(day, end);
    return occurrence;
}

// The last day is included, and both ends are held as the start of their day.
EventOccurrence allDay(QDate first, QDate last)
{
    EventOccurrence occurrence;
    occurrence.event.allDay = true;
    occurrence.startWall = wall::fromDate(first);
    occurrence.endWall = wall::fromDate(last);
    return occurrence;
}

} // namespace

TEST(TimeGridLayout, OverlapsShareColumnsAndTouchingEntriesDoNot)
{
    const QDate day(2026, 4, 15);
    // All four run between 10:15 and 10:30, so none can share a column with another.
    const QList<EventOccurrence> four = {timed(day, QTime(9, 0), QTime(11, 0)), timed(day, QTime(9, 30), QTime(10, 30)),
                                         timed(day, QTime(10, 0), QTime(12, 0)), timed(day, QTime(10, 15), QTime(10, 45))};
    const QList<layout::TimedBox> boxes = layout::layoutDay(four, day);
    ASSERT_EQ(boxes.size(), 4);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(boxes[k].columns, 4);
        EXPECT_EQ(boxes[k].column, k);
    }

    const QList<EventOccurrence> touching = {timed(day, QTime(9, 0), QTime(10, 0)), timed(day, QTime(10, 0), QTime(11, 0))};
    const auto apart = layout::layoutDay(touching, day);
    ASSERT_EQ(apart.size(), 2);
    EXPECT_EQ(apart[0].columns, 1);
    EXPECT_EQ(apart[1].columns, 1);
    // The entry that starts as the other ends begins a new group, back in the first column at full
    // width.
    EXPECT_EQ(apart[1].column, 0);
}

TEST(TimeGridLayout, BoxGeometryAndMidnightEnds)
{
    const QDate day(2026, 4, 15);
    // Given out of order on purpose: the 07:00 entry comes last here and first in the boxes.
    QList<EventOccurrence> list = {timed(day, QTime(9, 30), QTime(11, 0)), timed(day, QTime(22, 0), QTime(0, 0)),
                                   timed(day, QTime(7, 0), QTime(7, 10))};
    list[1].endWall = wall::fromDate(day.addDays(1)); // ends at midnight, the next day
    const auto boxes = layout::layoutDay(list, day);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[0].startMinute, 420); // sorted by start
    // Ten minutes at 60 px per hour would be 10 px, so the minimum applies: 20 - 2 = 18.
    EXPECT_EQ(layout::boxHeight(boxes[0], 60), 18) << "at least 20 px, less the 2 px gap";
    // 09:30 is minute 570, and the box sits 1 px lower; its 90 minutes give 90 - 2 = 88 px of
    // height.
    EXPECT_EQ(layout::boxTop(boxes[1], 60), 571);
    EXPECT_EQ(layout::boxHeight(boxes[1], 60), 88);
    // Midnight of the next day counts as minute 1440 of this one, not as minute 0.
    EXPECT_EQ(boxes[2].endMinute, 1440);
    EXPECT_EQ(layout::boxHeight(boxes[2], 80), 158);
    EXPECT_TRUE(layout::layoutDay(list, day.addDays(1)).isEmpty()) << "an end at midnight does not reach the next day";
}

TEST(MonthLayout, BarsInLanesAndThreeListedPerCell)
{
    // 1 April is a Wednesday, so with weeks starting on Monday the grid begins two days earlier,
    // in March.
    const QDate gridStart = period::monthGridStart(QDate(2026, 4, 1), true);
    ASSERT_EQ(gridStart, QDate(2026, 3, 30));
    QList<EventOccurrence> list;
    list.append(allDay(QDate(2026, 4, 9), QDate(2026, 4, 12)));  // Thursday to Sunday
    list.append(allDay(QDate(2026, 4, 11), QDate(2026, 4, 14))); // crosses into the next week
    list.append(allDay(QDate(2026, 4, 6), QDate(2026, 4, 7)));
    for (int i = 0; i < 5; ++i)
        list.append(timed(QDate(2026, 4, 22), QTime(8 + i, 0), QTime(9 + i, 0)));
    // Index 8, after three all-day entries and five timed ones.
    list.append(allDay(QDate(2026, 4, 22), QDate(2026, 4, 22)));

    const layout::MonthLayout month = layout::layoutMonth(list, gridStart);
    // The bar from 11 to 14 April is cut in two at the week's end. The all-day entry of 22 April
    // gets no bar, as it covers a single day; it is listed in its cell.
    ASSERT_EQ(month.bars.size(), 4);
    // Row 1 (6–12 April): the 6–7 bar takes lane 0, 9–12 fits beside it, 11–14 goes below.
    EXPECT_EQ(month.lanes[1], 2);
    const layout::MonthBar &crossingFirst = month.bars[2];
    EXPECT_EQ(crossingFirst.index, 1);
    EXPECT_EQ(crossingFirst.lane, 1);
    EXPECT_EQ(crossingFirst.firstColumn, 5);
    EXPECT_EQ(crossingFirst.lastColumn, 6);
    // Only the true ends of an entry are rounded; the cut between two rows stays square on both
    // sides.
    EXPECT_TRUE(crossingFirst.roundedStart);
    EXPECT_FALSE(crossingFirst.roundedEnd);
    const layout::MonthBar &crossingSecond = month.bars[3];
    EXPECT_EQ(crossingSecond.row, 2);
    EXPECT_EQ(crossingSecond.firstColumn, 0);
    EXPECT_EQ(crossingSecond.lastColumn, 1);
    EXPECT_FALSE(crossingSecond.roundedStart);
    EXPECT_TRUE(crossingSecond.roundedEnd);
    // 28, then two lanes of 18, then 2: the list begins below the bars of its row.
    EXPECT_EQ(month.listTop(1), 28 + 2 * 18 + 2);

    // Cells are numbered by days from the grid's start; 22 April is number 23.
    const QList<int> &cell = month.cellEntries[int(gridStart.daysTo(QDate(2026, 4, 22)))];
    ASSERT_EQ(cell.size(), 6);
    EXPECT_EQ(cell.first(), 8) << "all-day entries come first";
    EXPECT_EQ(cell[1], 3);
}

TEST(Period, TitlesNavigationAndWeeks)
{
    struct Case
    {
        CalendarView view;
        QDate date;
        bool monday;
        const char *lang;
        const char *title;
    };
    // The month is repeated only when a week crosses into another one, and the year only when that
    // changes too. The same 1 April gives two different weeks depending on the first weekday.
    const Case cases[] = {
        {CalendarView::Year, QDate(2026, 4, 15), true, "fr", "2026"},
        {CalendarView::Month, QDate(2026, 4, 15), true, "fr", "avril 2026"},
        {CalendarView::Agenda, QDate(2026, 4, 15), true, "en", "April 2026"},
        {CalendarView::Week, QDate(2026, 4, 15), true, "fr", "13–19 avril 2026"},
        {CalendarView::Week, QDate(2026, 4, 1), true, "fr", "30 mars – 5 avr. 2026"},
        {CalendarView::Week, QDate(2026, 4, 1), false, "fr", "29 mars – 4 avr. 2026"},
        {CalendarView::Week, QDate(2026, 1, 1), true, "fr", "29 déc. 2025 – 4 janv. 2026"},
        {CalendarView::Week, QDate(2026, 4, 15), true, "en", "April 13–19, 2026"},
        {CalendarView::Day, QDate(2026, 4, 3), true, "fr", "vendredi 3 avril 2026"},
        {CalendarView::Day, QDate(2026, 4, 3), true, "en", "Friday, April 3, 2026"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(period::title(c.view, c.date, c.monday, QLatin1String(c.lang)), QString::fromUtf8(c.title));

    // February has no 31st, so the day is pulled back to the last of the month.
    EXPECT_EQ(period::navigate(CalendarView::Month, QDate(2026, 1, 31), 1), QDate(2026, 2, 28));
    EXPECT_EQ(period::navigate(CalendarView::Year, QDate(2026, 4, 15), -1), QDate(2025, 4, 15));
    EXPECT_EQ(period::navigate(CalendarView::Week, QDate(2026, 4, 15), 1), QDate(2026, 4, 22));
    // A month step would have given 30 May.
    EXPECT_EQ(period::navigate(CalendarView::Agenda, QDate(2026, 4, 30), 1), QDate(2026, 5, 1));
    // 19 April is a Sunday: the last day of a week that starts on Monday, the first of one that
    // starts on Sunday.
    EXPECT_EQ(period::weekStart(QDate(2026, 4, 19), true), QDate(2026, 4, 13));
    EXPECT_EQ(period::weekStart(QDate(2026, 4, 19), false), QDate(2026, 4, 19));
    EXPECT_EQ(period::monthGridStart(QDate(2026, 3, 10), false), QDate(2026, 3, 1));
    EXPECT_EQ(period::isoWeek(QDate(2026, 1, 1)), 1);
    // An ISO week belongs to the year that holds its Thursday. 1 January 2027 is a Friday, so its
    // week still counts for 2026.
    EXPECT_EQ(period::isoWeek(QDate(2027, 1, 1)), 53);
}
