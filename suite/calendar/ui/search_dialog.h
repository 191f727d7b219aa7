/*
 * Declares two page overlays that keep their open state and data in the shared store, with the
 * search one also exposing its widgets through accessors.
 */
#pragma once
// Search over the stored events of visible calendars; arrows move, Enter opens.
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/calendar/model/calendar_event.h"

namespace frame {
struct FrameContext;
}

class QLineEdit;
class QListWidget;

namespace calendar {

class CalendarStore;

class SearchDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    SearchDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store);
    QLineEdit *field() const { return m_field; }
    QListWidget *results() const { return m_results; }
    QLabel *message() const { return m_message; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Rebuilds m_found and the list together from the store's current query and events.
    void refresh();
    void choose(int row);

    frame::FrameContext &m_frame;
    CalendarStore &m_store;
    QLineEdit *m_field;
    QListWidget *m_results;
    QLabel *m_message;
    // Results in display order; the index is the row in m_results.
    QList<CalendarEvent> m_found;
};

class ShortcutsDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    ShortcutsDialog(QWidget *page, frame::FrameContext &frame, CalendarStore &store);
};

} // namespace calendar
