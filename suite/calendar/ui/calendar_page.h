#pragma once
// The page at /calendar/:id: header with the file's title, sidebar, toolbar and the five
// views, with the dialogs the store says are open. The id names a title-only record of
// the library; every file shows the one set of events.
#include "calendar_view.h"
#include "suite/calendar/model/calendar_period.h"

#include <QPointer>
#include <QTimer>

namespace frame {
class RecordWriter;
struct FrameContext;
struct RouteMatch;
class PageOverlay;
}

class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace calendar {

class AgendaView;
class CalendarSidebar;
class CalendarStore;
class CalendarToolbar;
class EventMenu;
class EventPreview;
class MonthView;
class TimeGridView;
class YearView;

class CalendarPage : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTitleDelayMs = 1500;
    CalendarPage(frame::FrameContext &frame, CalendarStore &store, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~CalendarPage() override;

    // Writes every stored event as iCalendar; false (and a message) when it cannot.
    bool exportTo(const QString &path);
    // Adds the events of the file and says how many came in.
    bool importFrom(const QString &path);

    CalendarViewWidget *currentView() const;
    MonthView *monthView() const { return m_month; }
    TimeGridView *weekView() const { return m_week; }
    TimeGridView *dayView() const { return m_day; }
    AgendaView *agendaView() const { return m_agenda; }
    YearView *yearView() const { return m_year; }
    QWidget *overlay(const char *name) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString t(const char *key) const;
    QWidget *buildHeader();
    void connectView(CalendarViewWidget *view);
    void refresh();
    void syncOverlays();
    void syncPopups();
    bool handleKey(QKeyEvent *event);
    void showMenu();
    void deleteFile();
    const EventOccurrence *shownOccurrence(const QString &id) const;

    frame::FrameContext &m_frame;
    CalendarStore &m_store;
    QString m_docId;
    frame::RecordWriter *m_writer = nullptr;
    QLineEdit *m_title = nullptr;
    QPushButton *m_themeButton = nullptr;
    QPushButton *m_moreButton = nullptr;
    CalendarSidebar *m_sidebar = nullptr;
    CalendarToolbar *m_toolbar = nullptr;
    QStackedWidget *m_stack = nullptr;
    YearView *m_year = nullptr;
    MonthView *m_month = nullptr;
    TimeGridView *m_week = nullptr;
    TimeGridView *m_day = nullptr;
    AgendaView *m_agenda = nullptr;
    ViewContent m_content;
    CalendarView m_shownView = CalendarView::Month;
    bool m_scrolled = false;

    QPointer<frame::PageOverlay> m_editor, m_search, m_stats, m_settings, m_shortcuts;
    QString m_editorKey;
    QPointer<EventPreview> m_preview;
    QPointer<EventMenu> m_menu;
    QString m_previewShownId, m_menuShownId;
    QTimer m_hoverOpen, m_hoverClose;
    QString m_hoverId;
    QPoint m_hoverPos;
};

} // namespace calendar
