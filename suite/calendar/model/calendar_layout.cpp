/*
 * Computes where calendar entries are drawn, as rows, lanes, columns and minutes, with pixels
 * derived only at the end for timed boxes. The month layout splits entries into multi-day bars,
 * placed week by week through the span layout, and entries listed in the cell of their start day.
 * The day layout clips timed entries to one day, sorts them by start and shares the width within
 * groups. Results refer back to the caller's list by index, so that list must keep its order while
 * a layout is in use.
 */
#include "calendar_layout.h"

#include <algorithm>

namespace calendar {

namespace layout {
namespace {

// A one-day all-day entry is not a bar, and neither is a timed entry that runs over several days;
// the month grid lists both.
bool isBar(const EventOccurrence &occurrence) { return occurrence.allDay() && occurrence.endDay() > occurrence.startDay(); }

} // namespace

QList<MonthBar> layoutSpans(const QList<EventOccurrence> &occurrences, const QList<int> &sorted, QDate first,
                            int days, int *lanes)
{
    // The last day is inclusive, so a week starting on the 1st ends on the 7th.
    const QDate last = first.addDays(days - 1);
    QList<MonthBar> out;
    QList<QList<bool>> taken; // lane → columns
    for (int index : sorted) {
        const EventOccurrence &occurrence = occurrences[index];
        if (occurrence.endDay() < first || occurrence.startDay() > last)
            continue;
        MonthBar bar;
        bar.index = index;
        // Columns are clipped to the range. With seven days from the 1st, an entry from the 3rd to
        // the 10th gets columns 2 to 6, a rounded start and a cut-off end.
        bar.roundedStart = occurrence.startDay() >= first;
        bar.roundedEnd = occurrence.endDay() <= last;
        bar.firstColumn = bar.roundedStart ? int(first.daysTo(occurrence.startDay())) : 0;
        bar.lastColumn = bar.roundedEnd ? int(first.daysTo(occurrence.endDay())) : days - 1;
        int lane = 0;
        for (;; ++lane) {
            // Reaching the end of the list adds an empty lane, which is free by definition, so the
            // search always ends.
            if (lane == taken.size())
                taken.append(QList<bool>(days, false));
            bool free = true;
            for (int column = bar.firstColumn; column <= bar.lastColumn && free; ++column)
                free = !taken[lane][column];
            if (free)
                break;
        }
        for (int column = bar.firstColumn; column <= bar.lastColumn; ++column)
            taken[lane][column] = true;
        bar.lane = lane;
        out.append(bar);
    }
    if (lanes)
        *lanes = int(taken.size());
    return out;
}

MonthLayout layoutMonth(const QList<EventOccurrence> &occurrences, QDate gridStart)
{
    MonthLayout out;
    out.gridStart = gridStart;
    out.lanes = QList<int>(6, 0);
    // Six weeks of seven days; the cell index counts days from gridStart.
    out.cellEntries = QList<QList<int>>(42);
    const QDate gridEnd = gridStart.addDays(41);

    QList<int> bars;
    QList<int> listed;
    for (int i = 0; i < occurrences.size(); ++i) {
        const EventOccurrence &occurrence = occurrences[i];
        if (occurrence.endDay() < gridStart || occurrence.startDay() > gridEnd)
            continue;
        (isBar(occurrence) ? bars : listed).append(i);
    }
    auto byStart = [&](int a, int b) { return occurrences[a].startWall < occurrences[b].startWall; };
    std::stable_sort(bars.begin(), bars.end(), byStart);

    // Each week is laid out on its own. A bar crossing into the next week yields two MonthBars
    // with the same index, possibly in different lanes.
    for (int row = 0; row < 6; ++row) {
        int lanes = 0;
        for (MonthBar bar : layoutSpans(occurrences, bars, gridStart.addDays(row * 7), 7, &lanes)) {
            bar.row = row;
            out.bars.append(bar);
        }
        out.lanes[row] = lanes;
    }

    std::stable_sort(listed.begin(), listed.end(), [&](int a, int b) {
        const EventOccurrence &x = occurrences[a];
        const EventOccurrence &y = occurrences[b];
        if (x.allDay() != y.allDay())
            return x.allDay();
        // Two all-day entries count as equal, so the stable sort keeps their incoming order.
        if (x.allDay())
            return false;
        // Only the time of day is compared. Entries of different days land in different cells, so
        // their order relative to each other has no effect.
        return wall::minuteOfDay(x.startWall) < wall::minuteOfDay(y.startWall);
    });
    for (int index : listed) {
        const qint64 cell = gridStart.daysTo(occurrences[index].startDay());
        // A timed entry that began before the grid but reaches into it has a negative cell; this
        // check keeps the index within the 42 cells.
        if (cell >= 0 && cell < 42)
            out.cellEntries[int(cell)].append(index);
    }
    return out;
}

QList<TimedBox> layoutDay(const QList<EventOccurrence> &occurrences, QDate day)
{
    QList<TimedBox> boxes;
    const qint64 dayStart = wall::fromDate(day);
    for (int i = 0; i < occurrences.size(); ++i) {
        const EventOccurrence &occurrence = occurrences[i];
        if (occurrence.allDay())
            continue;
        const qint64 end = occurrence.shownEndWall();
        // An entry past midnight goes on at the top of the next days; one ending at
        // midnight does not reach the next day.
        const bool starts = occurrence.startDay() == day;
        if (!starts && !(occurrence.startDay() < day && end > dayStart))
            continue;
        TimedBox box;
        box.index = i;
        box.continuesBefore = !starts;
        box.startMinute = starts ? wall::minuteOfDay(occurrence.startWall) : 0;
        box.continuesAfter = end > dayStart + wall::kDayMs;
        // An end exactly at midnight has minute 0 of the next day, so it is set to 1440 here.
        // 22:00 to 00:00 gives 1320 to 1440 without continuesAfter; ending at 02:00 gives the same
        // minutes with it set.
        box.endMinute = box.continuesAfter || end == dayStart + wall::kDayMs ? 24 * 60 : wall::minuteOfDay(end);
        // An end within the day's first minute would give a box of no height, so it gets half an
        // hour: 0 to 30 for a start at midnight.
        if (box.endMinute == 0)
            box.endMinute = box.startMinute + 30;
        boxes.append(box);
    }
    // Must come before grouping, which stores positions in `boxes` and expects starts in ascending
    // order.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const TimedBox &a, const TimedBox &b) { return a.startMinute < b.startMinute; });

    QList<QList<int>> groups; // indices into boxes
    QList<int> groupEnds;
    for (int i = 0; i < boxes.size(); ++i) {
        int joined = -1;
        for (int g = 0; g < groups.size(); ++g) {
            // The comparison is strict, so an entry starting at 10:00 does not join a group ending
            // at 10:00. With 9:00–10:00, 9:30–11:00 and 10:30–11:00, the second moves the group's
            // end to 11:00 and the third joins too, giving three columns though it does not
            // overlap the first.
            if (groupEnds[g] > boxes[i].startMinute) {
                joined = g;
                break;
            }
        }
        if (joined < 0) {
            groups.append(QList<int>());
            groupEnds.append(0);
            joined = int(groups.size()) - 1;
        }
        groups[joined].append(i);
        groupEnds[joined] = qMax(groupEnds[joined], boxes[i].endMinute);
    }
    // A separate pass, because the number of columns is known only once a group is complete.
    for (const QList<int> &group : groups) {
        for (int k = 0; k < group.size(); ++k) {
            boxes[group[k]].column = k;
            boxes[group[k]].columns = int(group.size());
        }
    }
    return boxes;
}

int boxTop(const TimedBox &box, int hourHeight) { return box.startMinute * hourHeight / 60 + 1; }

int boxHeight(const TimedBox &box, int hourHeight)
{
    // The minimum applies before the 2 px gap is taken off, so no box is lower than 18 px. At 48
    // px per hour, 15 minutes is 12 px, raised to 20 and drawn as 18; a full hour gives 46.
    return qMax((box.endMinute - box.startMinute) * hourHeight / 60, 20) - 2;
}

} // namespace layout

} // namespace calendar
