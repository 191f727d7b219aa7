/*
 * Shows a year as twelve month blocks with coloured dots on days where entries start. setContent()
 * collects the dots once; the block geometry is worked out anew from the widget's size for each
 * paint and each click. Both use the same rectangle and style functions, so a click hits what is
 * drawn there, and it leaves as an openMonth or openDay signal.
 */
#include "year_view.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/frame/ui/theme/theme.h"

#include <QMouseEvent>
#include <QPainter>

namespace calendar {

YearView::YearView(QWidget *parent) : CalendarViewWidget(parent) { setObjectName(QStringLiteral("yearView")); }

void YearView::setContent(const ViewContent &content)
{
    m_content = content;
    m_dots.clear();
    const LocalClock clock;
    for (const CalendarEvent &event : content.storedEvents) {
        const EntryTime start = parseEntryTime(event.startDate, clock);
        if (!start.valid)
            continue;
        // Each stored event counts only on its start date, and a day keeps the first three colours
        // in list order, even if they are equal. Unreadable start dates were skipped above.
        QList<QColor> &dots = m_dots[wall::date(start.wall)];
        if (dots.size() < 3)
            dots.append(calcolors::chip(event.color));
    }
    update();
}

// Column counts have to divide 12, because monthRect() computes the rows as 12 / cols.
int YearView::columns() const { return width() < 760 ? 2 : (width() < 1000 ? 3 : 4); }

// At 1040 by 640 there are 4 columns and 3 rows of 250 by 200. June has index 5, so column 1 and
// row 1: it starts at 270, 220, and the inset moves that to 278, 226.
QRect YearView::monthRect(int month) const
{
    const int cols = columns();
    const int rows = 12 / cols;
    const int margin = 20;
    const double w = (width() - margin * 2) / double(cols);
    const double h = (height() - margin * 2) / double(rows);
    const int index = month - 1;
    return QRect(margin + int(index % cols * w), margin + int(index / cols * h), int(w), int(h)).adjusted(8, 6, -8, -6);
}

QRect YearView::monthNameRect(int month) const
{
    const QRect block = monthRect(month);
    return QRect(block.left() + 10, block.top() + 8, block.width() - 20, 22);
}

QRect YearView::gridArea(int month) const
{
    const QRect block = monthRect(month);
    return QRect(block.left() + 8, block.top() + 34, block.width() - 16, block.height() - 40);
}

// Painting and minimonth::dayAt() need the same style, or clicks would land on other days than
// those drawn.
MiniMonthStyle YearView::styleFor(int month) const
{
    MiniMonthStyle style;
    style.month = QDate(m_content.currentDate.year(), month, 1);
    style.today = m_content.today;
    style.weekStartsMonday = m_content.weekStartsMonday;
    style.initials = m_content.weekdayInitials;
    style.dots = m_dots;
    return style;
}

void YearView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), frame::theme::background());
    for (int month = 1; month <= 12; ++month) {
        const QRect block = monthRect(month);
        p.setPen(QPen(frame::theme::border(), 1));
        p.setBrush(frame::theme::surface());
        p.drawRoundedRect(block, 12, 12);
        QFont name = font();
        name.setPixelSize(14);
        name.setWeight(QFont::DemiBold);
        p.setFont(name);
        // The year is compared too, so that the month is highlighted only in the current year.
        const bool thisMonth = m_content.today.year() == m_content.currentDate.year() && m_content.today.month() == month;
        p.setPen(thisMonth ? calcolors::today() : frame::theme::text());
        QString title = period::monthName(month, m_content.lang);
        title[0] = title[0].toUpper();
        p.drawText(monthNameRect(month), Qt::AlignLeft | Qt::AlignVCenter, title);
        minimonth::paint(p, gridArea(month), styleFor(month));
    }
}

void YearView::mousePressEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    for (int month = 1; month <= 12; ++month) {
        if (monthNameRect(month).contains(pos)) {
            Q_EMIT openMonth(QDate(m_content.currentDate.year(), month, 1));
            return;
        }
        if (gridArea(month).contains(pos)) {
            const QDate day = minimonth::dayAt(gridArea(month), styleFor(month), pos);
            // A click in the grid that falls on no day gives an invalid date and is ignored.
            if (day.isValid())
                Q_EMIT openDay(day);
            return;
        }
    }
}

} // namespace calendar
