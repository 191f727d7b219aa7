/*
 * Works out where events go in a month grid of six weeks and in the column of a single day,
 * without drawing anything. Results refer to events by index in the list passed in, so they hold
 * only while that list keeps its order. layoutMonth() splits events into bars, stacked in lanes
 * week by week, and entries listed in day cells; layoutDay() sets overlapping timed events side by
 * side, and boxTop() and boxHeight() scale its boxes.
 */
#include "calendar_layout.h"

#include <algorithm>

namespace layout {
namespace {

// A timed event that runs past midnight is not a bar; the month lists it in the cell of its first
// day.
bool isBar(const EventOccurrence &occurrence) { return occurrence.allDay() && occurrence.endDay() > occurrence.startDay(); }

} // namespace

MonthLayout layoutMonth(const QList<EventOccurrence> &occurrences, QDate gridStart)
{
    MonthLayout out;
    out.gridStart = gridStart;
    out.lanes = QList<int>(6, 0);
    out.cellEntries = QList<QList<int>>(42);
    // The last day shown, inclusive: 6 rows of 7 days are days 0 to 41.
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
    // Lanes are handed out in this order, so earlier bars get the upper ones; bars with equal
    // starts keep their input order.
    std::stable_sort(bars.begin(), bars.end(), byStart);

    for (int row = 0; row < 6; ++row) {
        const QDate rowStart = gridStart.addDays(row * 7);
        const QDate rowEnd = rowStart.addDays(6);
        // Starts empty in each row, so a bar that spans two weeks may sit in a different lane in
        // each.
        QList<QList<bool>> taken; // lane → 7 columns
        for (int index : bars) {
            const EventOccurrence &occurrence = occurrences[index];
            if (occurrence.endDay() < rowStart || occurrence.startDay() > rowEnd)
                continue;
            MonthBar bar;
            bar.index = index;
            bar.row = row;
            // An end is rounded only in the row where the event really starts or stops. With a
            // grid from 2 June, an event from 6 to 10 June fills columns 4 to 6 of row 0, rounded
            // at the start, and columns 0 to 1 of row 1, rounded at the end.
            bar.roundedStart = occurrence.startDay() >= rowStart;
            bar.roundedEnd = occurrence.endDay() <= rowEnd;
            bar.firstColumn = bar.roundedStart ? int(rowStart.daysTo(occurrence.startDay())) : 0;
            bar.lastColumn = bar.roundedEnd ? int(rowStart.daysTo(occurrence.endDay())) : 6;
            int lane = 0;
            // Takes the first lane with all the bar's columns free. The search ends because a
            // newly added lane is empty. Bars on columns 0-2, 1-4 and 3-5 get lanes 0, 1 and 0, so
            // the row counts two lanes.
            for (;; ++lane) {
                if (lane == taken.size())
                    taken.append(QList<bool>(7, false));
                bool free = true;
                for (int column = bar.firstColumn; column <= bar.lastColumn && free; ++column)
                    free = !taken[lane][column];
                if (free)
                    break;
            }
            for (int column = bar.firstColumn; column <= bar.lastColumn; ++column)
                taken[lane][column] = true;
            bar.lane = lane;
            out.bars.append(bar);
        }
        out.lanes[row] = int(taken.size());
    }

    // All-day entries come first in input order, then timed ones by time of day. The date is not
    // compared, as the next loop spreads the entries over their own cells in this order.
    std::stable_sort(listed.begin(), listed.end(), [&](int a, int b) {
        const EventOccurrence &x = occurrences[a];
        const EventOccurrence &y = occurrences[b];
        if (x.allDay() != y.allDay())
            return x.allDay();
        if (x.allDay())
            return false;
        return wall::minuteOfDay(x.startWall) < wall::minuteOfDay(y.startWall);
    });
    for (int index : listed) {
        const qint64 cell = gridStart.daysTo(occurrences[index].startDay());
        // An entry that began before the grid but reaches into it passed the first filter; its
        // cell is negative and it is not listed.
        if (cell >= 0 && cell < 42)
            out.cellEntries[int(cell)].append(index);
    }
    return out;
}

QList<TimedBox> layoutDay(const QList<EventOccurrence> &occurrences, QDate day)
{
    QList<TimedBox> boxes;
    for (int i = 0; i < occurrences.size(); ++i) {
        const EventOccurrence &occurrence = occurrences[i];
        if (occurrence.allDay() || occurrence.startDay() != day)
            continue;
        TimedBox box;
        box.index = i;
        box.startMinute = wall::minuteOfDay(occurrence.startWall);
        const qint64 end = occurrence.shownEndWall();
        if (wall::date(end) > day)
            box.endMinute = 24 * 60; // goes on past midnight: drawn to the day's end
        else
            box.endMinute = wall::minuteOfDay(end);
        // Reached when the shown end is minute 0 of this same day, as for 00:00 to 00:00; the box
        // then gets 30 minutes. An end at the next midnight has already become 1440.
        if (box.endMinute == 0)
            box.endMinute = box.startMinute + 30;
        boxes.append(box);
    }
    // The grouping below relies on start order: once a box opens a new group, no later box can
    // join an older one.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const TimedBox &a, const TimedBox &b) { return a.startMinute < b.startMinute; });

    QList<QList<int>> groups; // indices into boxes
    QList<int> groupEnds;
    for (int i = 0; i < boxes.size(); ++i) {
        int joined = -1;
        for (int g = 0; g < groups.size(); ++g) {
            // Strictly greater, so a box that starts just as the group ends opens a new group.
            // Boxes 540-600, 570-660 and 630-690 form one group through the middle one and get
            // columns 0, 1 and 2 of 3; a box from 690 starts the next.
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
    for (const QList<int> &group : groups) {
        for (int k = 0; k < group.size(); ++k) {
            boxes[group[k]].column = k;
            boxes[group[k]].columns = int(group.size());
        }
    }
    return boxes;
}

// Multiplies before dividing, to keep the minutes in integer arithmetic: minute 570 at 48 per hour
// gives 456, plus 1 is 457.
int boxTop(const TimedBox &box, int hourHeight) { return box.startMinute * hourHeight / 60 + 1; }

int boxHeight(const TimedBox &box, int hourHeight)
{
    // The 20 is a floor for short events: 15 minutes at 48 per hour would be 12, so the height is
    // 18. Taking off 2, with the 1 added in boxTop(), leaves a gap between boxes that follow each
    // other.
    return qMax((box.endMinute - box.startMinute) * hourHeight / 60, 20) - 2;
}

} // namespace layout
