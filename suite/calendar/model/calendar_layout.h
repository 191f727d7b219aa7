#pragma once
// Where entries go in the month grid and in the time grids. Indices refer to the list of
// occurrences the layout was made from.
#include "occurrence.h"

namespace calendar {

namespace layout {

// Month grid geometry shared by the painter and the hit tests.
constexpr int kBarTop = 28;
constexpr int kLaneHeight = 18;
constexpr int kBarHeight = 16;
constexpr int kMaxListed = 3;

struct MonthBar
{
    int index = 0; // occurrence
    int row = 0;
    int firstColumn = 0;
    int lastColumn = 0;
    int lane = 0;
    bool roundedStart = false; // the entry really starts in this row
    bool roundedEnd = false;   // and really ends in it
};

struct MonthLayout
{
    QDate gridStart;
    QList<MonthBar> bars;
    QList<int> lanes;              // per row: lanes used by bars
    QList<QList<int>> cellEntries; // per day of the 42: the listed entries, in order

    // The top of a cell's list under the bars of its row.
    int listTop(int row) const { return kBarTop + lanes.value(row) * kLaneHeight + 2; }
};

// The entries `sorted` names (by start) over `days` columns from `first`, each in the
// lowest lane free over its columns; `lanes` receives the number of lanes used.
QList<MonthBar> layoutSpans(const QList<EventOccurrence> &occurrences, const QList<int> &sorted, QDate first,
                            int days, int *lanes = nullptr);

// Multi-day all-day entries become bars in lanes per week row; the others are listed in
// their start day, all-day first, then by start time.
MonthLayout layoutMonth(const QList<EventOccurrence> &occurrences, QDate gridStart);

struct TimedBox
{
    int index = 0;
    int startMinute = 0;
    int endMinute = 0;
    int column = 0;
    int columns = 1;
    bool continuesBefore = false; // began on an earlier day
    bool continuesAfter = false;  // goes on past this day's midnight
};

// Timed entries covering `day` (the part after midnight of one that began earlier), laid out by overlap groups: an entry joins the first
// group whose latest end is after its start; a group of n shares n equal columns.
QList<TimedBox> layoutDay(const QList<EventOccurrence> &occurrences, QDate day);

// Pixels of a box in a grid of `hourHeight` px per hour.
int boxTop(const TimedBox &box, int hourHeight);
int boxHeight(const TimedBox &box, int hourHeight);

} // namespace layout

} // namespace calendar
