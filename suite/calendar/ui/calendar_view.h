#pragma once
// What every calendar view shows and what it tells the page. Views paint themselves and
// report clicks, hovers, drags and drops; the page turns those into store operations.
#include "suite/calendar/model/calendar_event.h"
#include "suite/calendar/model/occurrence.h"

#include <QHash>
#include <QPainterPath>
#include <QWidget>

namespace calendar {

struct ViewContent
{
    QDate currentDate;
    QDate today;
    qint64 nowWall = 0;
    bool weekStartsMonday = true;
    bool showWeekNumbers = false;
    bool showWorkHours = true;
    int hourHeight = 60;
    int workHoursStart = 8;
    int workHoursEnd = 19;
    QString lang = QStringLiteral("fr");
    QStringList weekdaysShort;   // Sunday first
    QStringList weekdayInitials; // Sunday first
    QString moreTemplate;        // "+{n} de plus"
    QString allDayLabel;
    QList<EventOccurrence> occurrences;
    QList<CalendarEvent> storedEvents; // the year view's dots: stored events of visible calendars
    QHash<QString, EventCalendar> calendars;
};

class CalendarViewWidget : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void setContent(const ViewContent &content) = 0;

Q_SIGNALS:
    void openDay(QDate day);
    void openMonth(QDate day);
    // A date ("YYYY-MM-DD") for an all-day proposal, or a local "YYYY-MM-DDTHH:MM:SS".
    void newEventAt(const QString &proposedStart);
    void eventActivated(const QString &occurrenceId);
    void eventHovered(const QString &occurrenceId, QPoint globalPos);
    void hoverLeft();
    void eventContextMenu(const QString &occurrenceId, QPoint globalPos);
    void moveRequested(const QString &occurrenceId, int days, int minutes);
    void resizeRequested(const QString &occurrenceId, int endMinute);
};

// "09:30".
QString clockText(qint64 wallMs);
// The day's short weekday name from a Sunday-first list.
QString weekdayFromList(const QStringList &sundayFirst, QDate day);
// A bar with rounded ends where the entry starts or ends, square ones where it goes on.
QPainterPath barShape(const QRectF &rect, double radius, bool roundLeft, bool roundRight);

} // namespace calendar
