/*
 * Shows figures for the current month and the coming seven days in a two-column overlay. The
 * constructor takes one snapshot through queries::monthStats and builds all labels and bars from
 * it; it does not listen to the store, so the numbers stay as they were on opening. Counts are
 * scaled against the largest in their group before they go to Bar, which only paints a share.
 * Links and dismissal act through the store, by clearing the open flag and, for links, then
 * opening an editor or the agenda.
 */
#include "stats_dialog.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/calendar/model/calendar_queries.h"
#include "suite/calendar/model/calendar_store.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace calendar {

namespace {

// A horizontal or vertical bar filled to `share` (0..1).
class Bar : public QWidget
{
public:
    // A vertical bar has a fixed size of 26 by 72. A horizontal one fixes only its height and
    // takes its width from the layout, so its filled length is worked out at paint time.
    Bar(double share, QColor colour, bool vertical) : m_share(share), m_colour(colour), m_vertical(vertical)
    {
        if (vertical)
            setFixedSize(26, 72);
        else
            setFixedHeight(8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        if (!m_vertical) {
            p.setBrush(frame::theme::border());
            p.drawRoundedRect(rect(), 4, 4);
            p.setBrush(m_colour);
            // The fill is at least 8 pixels wide, enough for its two rounded ends of radius 4. At
            // a width of 200, a share of 0.25 gives 50 pixels, and a share of 0.01 gives 8 instead
            // of 2.
            p.drawRoundedRect(QRect(0, 0, qMax(8, int(width() * m_share)), height()), 4, 4);
            return;
        }
        // Measured up from the bottom edge, since y grows downwards: a share of 0.5 in 72 pixels
        // gives a height of 36 starting at y 36. There is no background track here, unlike the
        // horizontal bar.
        const int h = qMax(2, int(height() * m_share));
        p.setBrush(m_colour);
        p.drawRoundedRect(QRect(3, height() - h, width() - 6, h), 3, 3);
    }

private:
    double m_share;
    QColor m_colour;
    bool m_vertical;
};

QLabel *sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 13px;"));
    return label;
}

QLabel *muted(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("role", "muted");
    return label;
}

} // namespace

StatsDialog::StatsDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store)
    : frame::PageOverlay(page, 640, QString())
{
    setObjectName(QStringLiteral("statsDialog"));
    const QString lang = frame.language.lang();
    auto t = [&frame](const char *key) { return frame.tr(u"calendar", QString::fromLatin1(key)); };
    const LocalClock clock;
    // Read once, so that the month in the title and the month that is counted cannot differ when
    // the dialog opens around midnight.
    const qint64 now = clock.nowWall();
    const QDate today = wall::date(now);
    titleLabel()->setText(frame.tr(u"calendar", u"statsTitle",
                                   {{QStringLiteral("period"), period::title(CalendarView::Month, today, true, lang)}}));
    titleLabel()->show();
    // Moves the title above everything else in the card. The cast is unchecked and relies on the
    // card having a QVBoxLayout.
    static_cast<QVBoxLayout *>(card()->layout())->insertWidget(0, titleLabel());
    const queries::MonthStats stats = queries::monthStats(store.events(), store.calendars(), now, clock);

    auto *columns = new QHBoxLayout;
    columns->setSpacing(28);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;
    columns->addLayout(left, 1);
    columns->addLayout(right, 1);
    body()->addLayout(columns);

    left->addWidget(sectionTitle(t("perCalendar")));
    if (stats.perCalendar.isEmpty())
        left->addWidget(muted(t("noEventsMonth")));
    // Starts at 1 so the division below can never be by zero. The calendar with the most events
    // fills its bar: counts of 8 and 2 give shares of 1 and 0.25.
    int largest = 1;
    for (const queries::CalendarCount &count : stats.perCalendar)
        largest = qMax(largest, count.count);
    for (const queries::CalendarCount &count : stats.perCalendar) {
        // If the calendar is not found, its id stands in for the name, so its count still appears.
        const EventCalendar *calendar = store.calendar(count.calendarId);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(calendar ? calendar->name : count.calendarId), 1);
        row->addWidget(muted(QString::number(count.count)));
        left->addLayout(row);
        left->addWidget(new Bar(double(count.count) / largest, calcolors::chip(calendar ? calendar->color : QString()), false));
    }

    left->addSpacing(8);
    left->addWidget(sectionTitle(t("hoursPerCalendar")));
    if (stats.hours.isEmpty())
        left->addWidget(muted(t("noTimed")));
    // The same count type as above, but read through its minutes field and shown as a duration,
    // without a bar.
    for (const queries::CalendarCount &count : stats.hours) {
        const EventCalendar *calendar = store.calendar(count.calendarId);
        auto *row = new QHBoxLayout;
        row->addWidget(new QLabel(calendar ? calendar->name : count.calendarId), 1);
        row->addWidget(muted(queries::durationText(count.minutes)));
        left->addLayout(row);
    }
    left->addStretch();

    right->addWidget(sectionTitle(t("busiestDay")));
    // As with largest, 1 is the floor that keeps a month without events from dividing by zero.
    int peak = 1;
    for (int count : stats.perWeekday)
        peak = qMax(peak, count);
    auto *bars = new QGridLayout;
    const QStringList initials = frame.tr.list(u"calendar", u"weekdaysShort");
    // Index 0 is Sunday, as the conversion for the peak label shows, so the translated
    // weekdaysShort list must start with Sunday as well.
    for (int day = 0; day < 7; ++day) {
        const bool busiest = day == stats.busiestWeekday;
        // A day without events keeps a share of 0.02. In a bar of 72 pixels that rounds down to 1,
        // which Bar raises to 2, so a thin stub marks the day.
        const double share = qMax(0.02, double(stats.perWeekday[day]) / peak);
        bars->addWidget(new Bar(share, busiest ? QColor(0x3b82f6) : (frame::theme::isDark() ? QColor(0x334155) : QColor(0xe2e8f0)), true),
                        0, day, Qt::AlignHCenter);
        auto *name = muted(initials.value(day));
        name->setAlignment(Qt::AlignCenter);
        bars->addWidget(name, 1, day);
    }
    right->addLayout(bars);
    // A negative index means there is no busiest day, and the label is left out.
    if (stats.busiestWeekday >= 0) {
        // weekdayName is given 7 for Sunday, in Qt's numbering from Monday as 1, while the counts
        // use 0. The other days have the same number in both.
        const int weekday = stats.busiestWeekday == 0 ? 7 : stats.busiestWeekday;
        auto *peakLabel = muted(frame.tr(u"calendar", u"peak",
                                         {{QStringLiteral("day"), period::weekdayName(weekday, lang)},
                                          {QStringLiteral("n"), stats.perWeekday[stats.busiestWeekday]}}));
        peakLabel->setObjectName(QStringLiteral("statsPeak"));
        right->addWidget(peakLabel);
    }

    right->addSpacing(8);
    right->addWidget(sectionTitle(t("nextSevenDays")));
    // The number covers all entries of the next seven days, while the links below stop at four:
    // with nine entries it reads 9 above four links.
    auto *next = new QLabel(QString::number(stats.nextSevenDays.size()));
    next->setStyleSheet(QStringLiteral("font-size: 26px; font-weight: 700;"));
    right->addWidget(next);
    for (qsizetype i = 0; i < stats.nextSevenDays.size() && i < 4; ++i) {
        const EventOccurrence &occurrence = stats.nextSevenDays[i];
        auto *link = new QPushButton(occurrence.event.title);
        link->setProperty("role", "link");
        link->setStyleSheet(QStringLiteral("text-align: left;"));
        // Copied because occurrence refers into stats, which is gone when the constructor returns,
        // long before a click.
        const QString id = occurrence.event.id;
        connect(link, &QPushButton::clicked, this, [&store, id] {
            // The flag is cleared first so that the statistics are marked closed before the editor
            // is asked to open.
            store.changeUi([](CalendarUiState &ui) { ui.statsOpen = false; });
            store.openEditor(id);
        });
        right->addWidget(link, 0, Qt::AlignLeft);
    }
    auto *agenda = new QPushButton(t("seeInAgenda"));
    agenda->setObjectName(QStringLiteral("statsAgenda"));
    connect(agenda, &QPushButton::clicked, this, [&store] {
        store.changeUi([](CalendarUiState &ui) { ui.statsOpen = false; });
        store.setView(CalendarView::Agenda);
    });
    right->addWidget(agenda, 0, Qt::AlignLeft);
    right->addStretch();

    auto *total = new QHBoxLayout;
    total->addWidget(sectionTitle(t("totalMonth")), 1);
    auto *count = new QLabel(frame.tr(u"calendar", u"eventsCount", {{QStringLiteral("n"), stats.total}}));
    count->setObjectName(QStringLiteral("statsTotal"));
    count->setStyleSheet(QStringLiteral("font-weight: 700;"));
    total->addWidget(count);
    body()->addLayout(total);
    // Dismissing the overlay must also clear the flag, or the store would still say that the
    // statistics are open.
    connect(this, &frame::PageOverlay::dismissed, this, [&store] {
        store.changeUi([](CalendarUiState &ui) { ui.statsOpen = false; });
    });
}

} // namespace calendar
