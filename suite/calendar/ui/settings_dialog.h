#pragma once
// "Paramètres du calendrier": calendars (colour, name, delete, add), the default view, the
// week start, week numbers, tasks, and working hours.
#include "suite/frame/ui/widgets/page_overlay.h"

namespace frame {
struct FrameContext;
}

namespace calendar {

class CalendarStore;

class SettingsDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    SettingsDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store);

private:
    void rebuildCalendars();
    QWidget *calendarRow(const QString &id);

    frame::FrameContext &m_frame;
    CalendarStore &m_store;
    QWidget *m_calendars;
};

} // namespace calendar
