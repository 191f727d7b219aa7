/*
 * Builds the day and week views from a header and a scrolling hour grid, which both read the one
 * TimeGridModel owned by the view. setContent() drives everything: it stores the content, derives
 * the days and their boxes, then refreshes the body and the header. Both place their columns with
 * columnLeft() and the body's width, so the days line up. The header also lays out the all-day
 * bars and reports clicks and hovering through the view's signals.
 */
#include "time_grid_view.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/frame/ui/theme/theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace calendar {

namespace {

constexpr int kPillHeight = 20;
// Bars in lanes beyond this are left out, which keeps the header from crowding out the grid.
constexpr int kMaxPillRows = 4;

} // namespace

int TimeGridModel::columnWidth(int width) const
{
    return days.isEmpty() ? 0 : (width - kLabelColumn) / int(days.size());
}

// Multiplying before dividing spreads the leftover pixels over the columns. With width 760 and 7
// days, day 3 starts at 56 + 704 * 3 / 7 = 357. Passing the number of days gives exactly the
// width, which callers use as the right edge of the last column.
int TimeGridModel::columnLeft(int day, int width) const
{
    if (days.isEmpty())
        return kLabelColumn;
    return kLabelColumn + int(qint64(width - kLabelColumn) * day / days.size());
}

TimeGridView::TimeGridView(int days, QWidget *parent)
    : CalendarViewWidget(parent), m_dayCount(days), m_scroll(new QScrollArea(this)), m_minuteTimer(new QTimer(this))
{
    setObjectName(days == 1 ? QStringLiteral("dayView") : QStringLiteral("weekView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_header = new TimeGridHeader(*this, m_model, this);
    // Needs no parent here: setWidget() below hands the body to the scroll area, which then owns
    // it.
    m_body = new TimeGridBody(*this, m_model, *m_scroll, nullptr);
    m_scroll->setWidget(m_body);
    // The body follows the viewport's width, while its height is fixed in setContent().
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Always shown, so the width left for the columns doesn't depend on whether scrolling is
    // needed.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_header);
    layout->addWidget(m_scroll, 1);
    // The current-time line moves once a minute.
    m_minuteTimer->setInterval(60 * 1000);
    connect(m_minuteTimer, &QTimer::timeout, this, [this] {
        // Replaces the time that came with the content; otherwise the line would stay where
        // setContent() put it.
        m_model.content.nowWall = LocalClock().nowWall();
        m_body->update();
    });
    m_minuteTimer->start();
}

// The order matters: days need the stored content, boxes need the days, and both refreshes read
// the finished model.
void TimeGridView::setContent(const ViewContent &content)
{
    TimeGridModel &model = m_model;
    model.content = content;
    model.days.clear();
    // The week view starts at the first day of the week holding the current date: for a Wednesday
    // with weeks starting on Monday, two days earlier.
    const QDate first = m_dayCount == 1 ? content.currentDate : period::weekStart(content.currentDate, content.weekStartsMonday);
    for (int i = 0; i < m_dayCount; ++i)
        model.days.append(first.addDays(i));
    model.boxes.clear();
    // Boxes refer to occurrences by index, so they have to be laid out again whenever the list is
    // replaced.
    for (const QDate &day : model.days)
        model.boxes.append(layout::layoutDay(model.content.occurrences, day));
    // Equal minimum and maximum fix the height, 1152 at 48 pixels an hour, so the scroll area
    // scrolls the grid instead of squeezing it.
    m_body->setMinimumHeight(24 * content.hourHeight);
    m_body->setMaximumHeight(24 * content.hourHeight);
    m_body->refresh();
    m_header->refresh(m_scroll->viewport()->width());
}

// Uses the hour height of the last setContent(). At 48 pixels an hour, 13:30 gives 648 - 200 =
// 448; before 04:10 the value is negative and the scroll bar stops at 0.
void TimeGridView::scrollToNow()
{
    const TimeGridModel &model = m_model;
    const int minute = wall::minuteOfDay(model.content.nowWall ? model.content.nowWall : LocalClock().nowWall());
    m_scroll->verticalScrollBar()->setValue(minute * model.content.hourHeight / 60 - 200);
}

// Header: weekday and number per day, then the all-day row.

TimeGridHeader::TimeGridHeader(TimeGridView &view, const TimeGridModel &model, QWidget *parent)
    : QWidget(parent), m_view(view), m_model(model)
{
    setMouseTracking(true);
}

// Rebuilds the all-day bars and sets the header's height to match. bodyWidth is kept for painting
// and hit tests, so it has to be passed again after each change of the body's width.
void TimeGridHeader::refresh(int bodyWidth)
{
    m_bodyWidth = bodyWidth;
    QList<int> allDay;
    for (int i = 0; i < m_model.content.occurrences.size(); ++i)
        if (m_model.content.occurrences[i].allDay())
            allDay.append(i);
    const QList<EventOccurrence> &occurrences = m_model.content.occurrences;
    // Earlier entries are handed to the layout first; the stable sort keeps the given order for
    // those starting together.
    std::stable_sort(allDay.begin(), allDay.end(),
                     [&occurrences](int a, int b) { return occurrences[a].startWall < occurrences[b].startWall; });
    m_bars = m_model.days.isEmpty() ? QList<layout::MonthBar>()
                                    : layout::layoutSpans(occurrences, allDay, m_model.days.first(),
                                                          int(m_model.days.size()), &m_rows);
    // Bars in hidden lanes are removed, not just left unpainted, so pillAt() can't find them
    // either.
    m_bars.removeIf([](const layout::MonthBar &bar) { return bar.lane >= kMaxPillRows; });
    m_rows = qMin(m_rows, kMaxPillRows);
    // Two lanes give 56 + 2 * 22 + 8 = 108 pixels; without all-day entries only the 56 for the day
    // names and numbers remain.
    setFixedHeight(56 + (m_rows > 0 ? m_rows * (kPillHeight + 2) + 8 : 0));
    update();
}

// lastColumn is part of the bar, hence the + 1 for the right edge. Lane 1 starts at 58 + 22 = 80.
// Until refresh() has supplied a width, the header's own is used.
QRect TimeGridHeader::barRect(const layout::MonthBar &bar) const
{
    const int width = m_bodyWidth > 0 ? m_bodyWidth : this->width();
    const int left = m_model.columnLeft(bar.firstColumn, width);
    const int right = m_model.columnLeft(bar.lastColumn + 1, width);
    return QRect(left + 3, 58 + bar.lane * (kPillHeight + 2), right - left - 6, kPillHeight);
}

// Returns the index into the occurrences, not into m_bars, so callers can look up the entry
// directly; -1 means no bar. An entry's hover state is therefore also an occurrence index.
int TimeGridHeader::pillAt(QPoint pos) const
{
    for (const layout::MonthBar &bar : m_bars)
        if (barRect(bar).contains(pos))
            return bar.index;
    return -1;
}

void TimeGridHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), frame::theme::surface());
    const int width = m_bodyWidth > 0 ? m_bodyWidth : this->width();
    const ViewContent &content = m_model.content;
    QFont small = font();
    small.setPixelSize(11);
    small.setWeight(QFont::DemiBold);
    small.setCapitalization(QFont::AllUppercase);
    QFont number = font();
    number.setPixelSize(22);
    number.setWeight(QFont::DemiBold);
    for (int i = 0; i < m_model.days.size(); ++i) {
        const QDate day = m_model.days[i];
        const int left = m_model.columnLeft(i, width);
        const int right = m_model.columnLeft(i + 1, width);
        const bool isToday = day == content.today;
        p.setFont(small);
        p.setPen(isToday ? calcolors::today() : frame::theme::mutedText());
        p.drawText(QRect(left, 6, right - left, 16), Qt::AlignCenter, weekdayFromList(content.weekdaysShort, day));
        p.setFont(number);
        const QRect circle(left + (right - left) / 2 - 17, 22, 34, 30);
        if (isToday) {
            p.setPen(Qt::NoPen);
            p.setBrush(calcolors::today());
            p.drawRoundedRect(circle, 15, 15);
            p.setPen(Qt::white);
        } else {
            p.setPen(frame::theme::text());
        }
        p.drawText(circle, Qt::AlignCenter, QString::number(day.day()));
        p.setPen(calcolors::gridLine());
        p.drawLine(left, 40, left, height());
    }
    if (m_rows > 0) {
        QFont label = font();
        label.setPixelSize(11);
        p.setFont(label);
        p.setPen(frame::theme::mutedText());
        p.drawText(QRect(0, 58, TimeGridModel::kLabelColumn - 6, kPillHeight), Qt::AlignRight | Qt::AlignVCenter,
                   content.allDayLabel);
        QFont pill = font();
        pill.setPixelSize(12);
        pill.setWeight(QFont::Medium);
        p.setFont(pill);
        for (const layout::MonthBar &bar : m_bars) {
            const EventOccurrence &occurrence = content.occurrences[bar.index];
            const QRect r = barRect(bar);
            QColor fill = calcolors::chip(occurrence.event.color);
            if (bar.index == m_hover)
                fill = fill.darker(110);
            p.setPen(Qt::NoPen);
            p.setBrush(fill);
            // Square ends say the entry goes on before or after the shown days.
            p.drawPath(barShape(r, 5, bar.roundedStart, bar.roundedEnd));
            p.setPen(Qt::white);
            // The 11 taken off the text width are the 7 pixels of padding on the left and 4 on the
            // right.
            p.drawText(r.adjusted(7, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                       p.fontMetrics().elidedText(occurrence.event.title, Qt::ElideRight, r.width() - 11));
        }
    }
    p.setPen(calcolors::gridLine());
    p.drawLine(0, height() - 1, this->width(), height() - 1);
}

// Tasks are drawn as bars but don't react to clicks.
void TimeGridHeader::mousePressEvent(QMouseEvent *event)
{
    const int index = pillAt(event->position().toPoint());
    if (index < 0 || m_model.content.occurrences[index].isTask)
        return;
    const QString id = m_model.content.occurrences[index].id();
    if (event->button() == Qt::RightButton)
        Q_EMIT m_view.eventContextMenu(id, event->globalPosition().toPoint());
    else if (event->button() == Qt::LeftButton)
        Q_EMIT m_view.eventActivated(id);
}

// A task still gets the hover shade, but its listeners are told hovering ended, so going from an
// event to a task closes the event's hover.
void TimeGridHeader::mouseMoveEvent(QMouseEvent *event)
{
    const int index = pillAt(event->position().toPoint());
    if (index == m_hover)
        return;
    m_hover = index;
    update();
    if (index < 0 || m_model.content.occurrences[index].isTask)
        Q_EMIT m_view.hoverLeft();
    else
        Q_EMIT m_view.eventHovered(m_model.content.occurrences[index].id(), event->globalPosition().toPoint());
}

void TimeGridHeader::leaveEvent(QEvent *)
{
    if (m_hover >= 0) {
        m_hover = -1;
        update();
        Q_EMIT m_view.hoverLeft();
    }
}

} // namespace calendar
