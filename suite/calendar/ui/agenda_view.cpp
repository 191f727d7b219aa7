/*
 * Shows the occurrences it is given as a scrolling list of rows under day headers. setContent
 * throws the old list away and walks the new occurrences in the order they come, which has to be
 * by start, opening a header whenever the day changes. Rows keep only an id and pass clicks and
 * hovers on as signals of the view, so no event is changed here. Labels have to be set before the
 * content, because their texts are written into the widgets as these are built.
 */
#include "agenda_view.h"

#include "calendar_colors.h"
#include "suite/calendar/model/calendar_period.h"
#include "suite/frame/ui/theme/theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace calendar {

namespace {

// A row that reports clicks, hovers and right clicks of its entry.
class EntryRow : public QFrame
{
public:
    // The row copies the id and the task flag rather than pointing at the occurrence, so it does
    // not depend on content that may be replaced. The id includes the occurrence start, which
    // tells repetitions of one series apart.
    EntryRow(CalendarViewWidget &view, const EventOccurrence &occurrence, QWidget *parent)
        : QFrame(parent), m_view(view), m_id(occurrence.id()), m_task(occurrence.isTask)
    {
        setObjectName(QStringLiteral("agendaEntry"));
        setCursor(m_task ? Qt::ArrowCursor : Qt::PointingHandCursor);
        // Makes Qt repaint the row on enter and leave, which the :hover rule of its style sheet
        // relies on.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A task is an entry of a pseudo-calendar with no stored event behind it, so there is
        // nothing to open or to show a menu for.
        if (m_task)
            return;
        // A listener may refill the list before the emit returns. The row outlives that, because
        // setContent only schedules its deletion.
        if (event->button() == Qt::RightButton)
            Q_EMIT m_view.eventContextMenu(m_id, event->globalPosition().toPoint());
        else if (event->button() == Qt::LeftButton)
            Q_EMIT m_view.eventActivated(m_id);
    }
    void enterEvent(QEnterEvent *event) override
    {
        if (!m_task)
            Q_EMIT m_view.eventHovered(m_id, event->globalPosition().toPoint());
    }
    // Sent for task rows too, although they report no enter; the signal carries no id, so no check
    // is needed.
    void leaveEvent(QEvent *) override { Q_EMIT m_view.hoverLeft(); }

private:
    CalendarViewWidget &m_view;
    QString m_id;
    bool m_task;
};

} // namespace

AgendaView::AgendaView(QWidget *parent) : CalendarViewWidget(parent)
{
    setObjectName(QStringLiteral("agendaView"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // Lets the list follow the width of the viewport, so the stretching titles have room to grow
    // into.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = new QWidget;
    m_layout = new QVBoxLayout(m_list);
    m_layout->setContentsMargins(32, 20, 32, 24);
    m_layout->setSpacing(4);
    scroll->setWidget(m_list);
    outer->addWidget(scroll);
}

// The fixed width of the time column lines the titles up across rows, and the title takes all
// spare width, which pushes location and calendar name to the right edge.
QWidget *AgendaView::entryRow(const EventOccurrence &occurrence, const ViewContent &content)
{
    auto *row = new EntryRow(*this, occurrence, m_list);
    row->setStyleSheet(QStringLiteral("#agendaEntry { border-radius: 10px; } #agendaEntry:hover { background: %1; }")
                           .arg(calcolors::hoverFill().name()));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 9, 12, 9);
    layout->setSpacing(14);
    auto *dot = new QLabel;
    dot->setFixedSize(10, 10);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(calcolors::chip(occurrence.event.color).name()));
    // The drawn end is never before the start: an entry stored as 10:00 to 09:00 shows its start
    // time twice.
    auto *when = new QLabel(occurrence.allDay() ? m_labels.allDay
                                                : clockText(occurrence.startWall) + QStringLiteral(" – ") + clockText(occurrence.shownEndWall()));
    when->setProperty("role", "muted");
    when->setFixedWidth(120);
    auto *title = new QLabel(occurrence.event.title);
    title->setStyleSheet(QStringLiteral("font-weight: 600;"));
    QString calendarName = m_labels.task;
    // An id that is not in the map yields a default-built calendar, so an event of an unknown
    // calendar still gets its row.
    if (!occurrence.isTask)
        calendarName = content.calendars.value(occurrence.event.calendarId).name;
    auto *calendar = new QLabel(calendarName);
    calendar->setProperty("role", "muted");
    layout->addWidget(dot);
    layout->addWidget(when);
    layout->addWidget(title, 1);
    if (!occurrence.event.location.isEmpty()) {
        auto *location = new QLabel(QStringLiteral("📍 ") + occurrence.event.location);
        location->setProperty("role", "muted");
        layout->addWidget(location);
    }
    layout->addWidget(calendar);
    return row;
}

void AgendaView::setContent(const ViewContent &content)
{
    // Rows may be in the middle of their own click: they go once it returns.
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        // takeAt releases only the layout item; the widget remains a child of the list. It is
        // hidden at once so that it does not show through the new rows until its deletion.
        // Stretches have no widget.
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    if (content.occurrences.isEmpty()) {
        // Equal stretches above and below keep the icon and text in the vertical middle.
        m_layout->addStretch();
        auto *icon = new QLabel(QStringLiteral("📅"));
        icon->setAlignment(Qt::AlignCenter);
        icon->setStyleSheet(QStringLiteral("font-size: 40px;"));
        auto *text = new QLabel(m_labels.empty);
        text->setObjectName(QStringLiteral("agendaEmpty"));
        text->setProperty("role", "muted");
        text->setAlignment(Qt::AlignCenter);
        m_layout->addWidget(icon);
        m_layout->addWidget(text);
        m_layout->addStretch();
        return;
    }
    // A null date equals no real day, so the first entry always opens a header.
    QDate group;
    for (const EventOccurrence &occurrence : content.occurrences) {
        // Entries that began before the first day are grouped under it.
        const QDate day = qMax(occurrence.startDay(), content.currentDate);
        // Comparing with the previous day is enough because the entries are sorted. With 10 March
        // as current date, entries that began on 8, 9 and 10 March share the header of 10 March.
        // An entry of several days is listed once.
        if (day != group) {
            group = day;
            const QDate date = day;
            QString text = period::weekdayName(date.dayOfWeek(), content.lang) + QLatin1Char(' ')
                           + QString::number(date.day()) + QLatin1Char(' ')
                           + period::shortMonthName(date.month(), content.lang) + QLatin1Char(' ')
                           + QString::number(date.year());
            auto *header = new QLabel;
            header->setObjectName(QStringLiteral("agendaHeader"));
            QString colour = frame::theme::mutedText().name();
            if (date == content.today) {
                text = m_labels.todayPrefix + text;
                colour = calcolors::today().name();
            }
            header->setText(text);
            header->setStyleSheet(QStringLiteral("color: %1; font-weight: 700; font-size: 13px; padding: 14px 4px 4px 4px;").arg(colour));
            m_layout->addWidget(header);
        }
        m_layout->addWidget(entryRow(occurrence, content));
    }
    // Takes the spare height, so a short list stays packed at the top.
    m_layout->addStretch();
}

} // namespace calendar
