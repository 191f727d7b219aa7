// Calendar timings: expanding recurring series over a year, and painting the month and
// week views of a busy calendar.
#include "suite/calendar/model/occurrence.h"
#include "suite/calendar/ui/month_view.h"
#include "suite/calendar/ui/time_grid_view.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

using namespace calendar;

namespace {

// Makes synthetic calendar data from loop indexes and times the code that consumes it.
// recurringEvents() gives series with their dates as text, which one benchmark expands into
// occurrences; busyMonth() gives ready-made occurrences, which the two painting benchmarks pass to
// a view with setContent() and then render into an image. The week benchmark first moves those
// occurrences into seven days.
QList<CalendarEvent> recurringEvents(int count)
{
    QList<CalendarEvent> events;
    const Recurrence kinds[] = {Recurrence::Daily, Recurrence::Weekly, Recurrence::Monthly, Recurrence::Yearly};
    for (int i = 0; i < count; ++i) {
        CalendarEvent event;
        event.id = QStringLiteral("e%1").arg(i);
        event.title = QStringLiteral("Série %1").arg(i);
        // Starts fall between 1 January and 26 December 2025, so each series has begun before the
        // year 2026 that gets expanded.
        const QDate day = QDate(2025, 1, 1).addDays(i % 360);
        const qint64 start = wall::fromDateTime(day, QTime(8 + i % 10, (i % 4) * 15));
        event.startDate = localDateTimeText(start);
        event.endDate = localDateTimeText(start + 45 * wall::kMinuteMs);
        // Rule and interval cycle by 4 and 3, so all twelve pairs occur: e5 is weekly with
        // interval 3.
        event.recurrence = kinds[i % 4];
        event.recurrenceInterval = 1 + i % 3;
        event.calendarId = QStringLiteral("cal");
        events.append(event);
    }
    return events;
}

void ExpandFiveHundredSeriesOverAYear(benchmark::State &state)
{
    const QList<CalendarEvent> events = recurringEvents(500);
    const TimeWindow year = TimeWindow::days(QDate(2026, 1, 1), QDate(2026, 12, 31));
    qsizetype made = 0;
    for (auto _ : state) {
        // Made anew in each iteration, so its construction is timed and nothing it may hold
        // carries over to the next expansion.
        const LocalClock clock;
        const QList<EventOccurrence> list = expandOccurrences(events, {}, year, clock);
        made = list.size();
        benchmark::DoNotOptimize(list.constData());
    }
    state.counters["occurrences"] = double(made);
}
BENCHMARK(ExpandFiveHundredSeriesOverAYear)->Unit(benchmark::kMillisecond);

ViewContent busyMonth()
{
    ViewContent content;
    content.currentDate = QDate(2026, 4, 15);
    content.today = content.currentDate;
    content.weekdaysShort = QStringList{"dim", "lun", "mar", "mer", "jeu", "ven", "sam"};
    content.moreTemplate = QStringLiteral("+{n} de plus");
    for (int i = 0; i < 300; ++i) {
        EventOccurrence occurrence;
        occurrence.event.id = QStringLiteral("e%1").arg(i);
        occurrence.event.title = QStringLiteral("Événement %1").arg(i);
        // Needs at least eight colour keys.
        occurrence.event.color = eventcolor::keys()[i % 8];
        occurrence.event.allDay = i % 10 == 0;
        // The 42 days run from Monday 30 March to Sunday 10 May 2026, six full weeks around April.
        const QDate day = QDate(2026, 3, 30).addDays(i % 42);
        occurrence.startWall = occurrence.event.allDay ? wall::fromDate(day) : wall::fromDateTime(day, QTime(7 + i % 12, (i % 4) * 15));
        // All-day events end zero to two days after their start. Timed ones last 75 minutes; the
        // latest start, 18:45, ends at 20:00, so none crosses midnight.
        occurrence.endWall = occurrence.event.allDay ? wall::fromDate(day.addDays(i % 3)) : occurrence.startWall + 75 * wall::kMinuteMs;
        content.occurrences.append(occurrence);
    }
    return content;
}

void PaintMonthWithThreeHundredEvents(benchmark::State &state)
{
    MonthView view;
    view.resize(1024, 690);
    const ViewContent content = busyMonth();
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Inside the loop on purpose: the time covers taking in new content as well as painting
        // it.
        view.setContent(content);
        view.render(&image);
    }
}
BENCHMARK(PaintMonthWithThreeHundredEvents)->Unit(benchmark::kMillisecond);

void PaintWeekWithThreeHundredEvents(benchmark::State &state)
{
    TimeGridView view(7);
    view.resize(1024, 690);
    view.show();
    ViewContent content = busyMonth();
    // All 300 in the shown week.
    for (int i = 0; i < content.occurrences.size(); ++i) {
        EventOccurrence &occurrence = content.occurrences[i];
        // Taken before startWall is overwritten, so the end can be rebuilt with the same duration.
        const qint64 length = occurrence.endWall - occurrence.startWall;
        const QDate day = QDate(2026, 4, 13).addDays(i % 7);
        // Keeps the time of day and changes the date: occurrence 13 goes from 12 April 08:15 to 19
        // April 08:15.
        occurrence.startWall = wall::fromDate(day) + wall::time(occurrence.startWall).msecsSinceStartOfDay();
        occurrence.endWall = occurrence.startWall + length;
    }
    // What the window shows: the header and the visible hours.
    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.setContent(content);
        view.render(&image);
    }
}
BENCHMARK(PaintWeekWithThreeHundredEvents)->Unit(benchmark::kMillisecond);

} // namespace
