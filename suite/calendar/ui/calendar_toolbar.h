#pragma once
// Today, previous and next, the period title (a date field while going to a date), the
// hour zoom of the time grids, the five views and "Nouvel événement".
#include <QFrame>

namespace frame {
struct FrameContext;
}

class QButtonGroup;
class QDateEdit;
class QPushButton;
class QWidget;

namespace calendar {

class CalendarStore;

class CalendarToolbar : public QFrame
{
    Q_OBJECT
public:
    CalendarToolbar(frame::FrameContext &frame, CalendarStore &store, QWidget *parent = nullptr);
    void refresh();
    QPushButton *periodButton() const { return m_period; }
    QDateEdit *dateField() const { return m_dateField; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frame::FrameContext &m_frame;
    CalendarStore &m_store;
    QPushButton *m_period;
    QDateEdit *m_dateField;
    QWidget *m_zoom;
    QButtonGroup *m_zoomGroup;
    QButtonGroup *m_views;
};

} // namespace calendar
