#pragma once
// The hover preview of an entry and its right-click menu, both floating in the page and
// kept inside it.
#include <QFrame>

namespace frame {
struct FrameContext;
}

namespace calendar {

class CalendarStore;
struct EventOccurrence;

class EventPreview : public QFrame
{
    Q_OBJECT
public:
    EventPreview(QWidget *page, frame::FrameContext &frame, CalendarStore &store, const EventOccurrence &occurrence,
                 QPoint anchor);

Q_SIGNALS:
    void hovered(bool inside);

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
};

class EventMenu : public QFrame
{
    Q_OBJECT
public:
    EventMenu(QWidget *page, frame::FrameContext &frame, CalendarStore &store, const QString &occurrenceId, QPoint anchor);
};

// Places a floating box of `size` at `anchor` plus `offset`, moved back inside `page`.
QPoint placeInside(const QWidget *page, QPoint anchor, QSize size, QPoint offset);

} // namespace calendar
