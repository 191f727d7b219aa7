#pragma once
// The 256 px column: "Nouvel événement", the mini month and the calendars with their
// visibility.
#include <QFrame>

namespace frame {
struct FrameContext;
}

class QVBoxLayout;

namespace calendar {

class CalendarStore;
class MiniMonth;

class CalendarSidebar : public QFrame
{
    Q_OBJECT
public:
    CalendarSidebar(frame::FrameContext &frame, CalendarStore &store, QWidget *parent = nullptr);
    void refresh();
    MiniMonth *miniMonth() const { return m_mini; }
    // "Nom du nouvel agenda :"; a non-blank answer makes a blue, visible calendar.
    void askNewCalendar();

private:
    void showMonth(QDate month);

    frame::FrameContext &m_frame;
    CalendarStore &m_store;
    MiniMonth *m_mini;
    QWidget *m_list;
    QVBoxLayout *m_listLayout;
    QDate m_followed; // the current date the mini month last followed
};

} // namespace calendar
