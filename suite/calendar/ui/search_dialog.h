#pragma once
// Search over the stored events of visible calendars; arrows move, Enter opens.
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/calendar/model/calendar_event.h"

class QLineEdit;
class QListWidget;
struct FrameContext;

namespace calendar {

class CalendarStore;

class SearchDialog : public PageOverlay
{
    Q_OBJECT
public:
    SearchDialog(QWidget *page, FrameContext &frame, CalendarStore &store);
    QLineEdit *field() const { return m_field; }
    QListWidget *results() const { return m_results; }
    QLabel *message() const { return m_message; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void choose(int row);

    FrameContext &m_frame;
    CalendarStore &m_store;
    QLineEdit *m_field;
    QListWidget *m_results;
    QLabel *m_message;
    QList<CalendarEvent> m_found;
};

class ShortcutsDialog : public PageOverlay
{
    Q_OBJECT
public:
    ShortcutsDialog(QWidget *page, FrameContext &frame, CalendarStore &store);
};

} // namespace calendar
