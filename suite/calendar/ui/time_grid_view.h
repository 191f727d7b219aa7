#pragma once
// The week and day views: a header with the days and their all-day entries, and a
// scrolling 24-hour grid of timed entries that can be dragged and resized by 15 minutes.
#include "calendar_view.h"
#include "suite/calendar/model/calendar_layout.h"

class QScrollArea;
class QTimer;

namespace calendar {

class TimeGridBody;
class TimeGridHeader;

// Shared by the header and the body.
struct TimeGridModel
{
    ViewContent content;
    QList<QDate> days;
    QList<QList<layout::TimedBox>> boxes; // per day

    static constexpr int kLabelColumn = 56;
    int columnLeft(int day, int width) const;
    int columnWidth(int width) const;
};

class TimeGridView : public CalendarViewWidget
{
    Q_OBJECT
public:
    // days: 7 for the week view, 1 for the day view.
    TimeGridView(int days, QWidget *parent = nullptr);
    void setContent(const ViewContent &content) override;

    // Scrolls to 200 px above the current time.
    void scrollToNow();
    TimeGridBody *body() const { return m_body; }
    TimeGridHeader *header() const { return m_header; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    int m_dayCount;
    TimeGridModel m_model;
    TimeGridHeader *m_header;
    TimeGridBody *m_body;
    QScrollArea *m_scroll;
    QTimer *m_minuteTimer;
};

class TimeGridHeader : public QWidget
{
public:
    TimeGridHeader(TimeGridView &view, const TimeGridModel &model, QWidget *parent);
    void refresh(int bodyWidth);
    // The all-day entries over the shown days, one bar across every day each covers.
    const QList<layout::MonthBar> &bars() const { return m_bars; }
    QRect barRect(const layout::MonthBar &bar) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    int pillAt(QPoint pos) const;
    TimeGridView &m_view;
    const TimeGridModel &m_model;
    QList<layout::MonthBar> m_bars;
    int m_rows = 0;
    int m_bodyWidth = 0;
    int m_hover = -1;
};

class TimeGridBody : public QWidget
{
public:
    TimeGridBody(TimeGridView &view, const TimeGridModel &model, QScrollArea &scroll, QWidget *parent);
    void refresh();
    QRect boxRect(int day, const layout::TimedBox &box) const;
    // The boxes of an occurrence, one per shown day it covers (tests).
    QList<QRect> occurrenceRects(const QString &occurrenceId) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Hit
    {
        int day;
        layout::TimedBox box;
        QRect rect;
    };
    enum class Drag { None, Move, Resize };
    const Hit *hitAt(QPoint pos) const;
    bool resizable(const Hit &hit, QPoint pos) const;
    int dayAt(int x) const;
    int minuteDelta() const;
    int dayDelta() const;
    void autoScroll(QPoint pos);

    TimeGridView &m_view;
    const TimeGridModel &m_model;
    QScrollArea &m_scroll;
    QList<Hit> m_hits;
    int m_pressed = -1;
    Drag m_drag = Drag::None;
    bool m_moved = false;
    QPoint m_pressPos;
    QPoint m_currentPos;
    QString m_hoverId;
};

} // namespace calendar
