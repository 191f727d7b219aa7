#pragma once
// "Statistiques — " + month: counts per calendar, the busiest weekday, hours per calendar,
// the next seven days and the month's total.
#include "suite/frame/ui/widgets/page_overlay.h"

namespace frame {
struct FrameContext;
}

namespace calendar {

class CalendarStore;

class StatsDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    StatsDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store);
};

} // namespace calendar
