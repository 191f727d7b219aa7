#pragma once
// The page of "/tasks/:id": header, sidebar, the board, list or month calendar, the
// detail panel of the selected task, the assistant panel and the windows around them,
// over the one tasks store (the id is not used: the page always shows the whole store).
#include <QDateTime>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <functional>

namespace frame {
struct FrameContext;
struct RouteMatch;
class AiService;
class AiSettingsStore;
}

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;

namespace tasks {

class TasksStore;

class KanbanBoard;
class TaskAssistantPanel;
class TaskDetailPanel;
class TaskListView;
class TaskMonthView;
class TasksSidebar;
class TasksWindows;

struct TasksPageOptions
{
    QUrl aiBaseUrl;                          // empty: the service's address
    std::function<qint64()> monotonicMs;     // null: a steady clock (the stopwatch)
};

class TasksPage : public QWidget
{
    Q_OBJECT
public:
    TasksPage(frame::FrameContext &frame, TasksStore &store, frame::AiSettingsStore &ai, const frame::RouteMatch &route,
              TasksPageOptions options = {}, QWidget *parent = nullptr);
    ~TasksPage() override;

    KanbanBoard *board() const { return m_board; }
    TaskListView *list() const { return m_list; }
    TaskMonthView *monthView() const { return m_month; }
    TasksSidebar *sidebar() const { return m_sidebar; }
    TaskDetailPanel *detail() const { return m_detail; }
    TaskAssistantPanel *assistantPanel() const { return m_assistantPanel; }
    TasksWindows *windows() const { return m_windows; }
    // What the main area shows: "welcome", "kanban", "list" or "calendar".
    QString mainView() const;

    void newTask();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    void refresh();
    void restyle();
    // typing: the key goes to a field, which keeps every key but Escape.
    bool handleKey(QKeyEvent *event, bool typing);

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    TasksPageOptions m_options;
    frame::AiService *m_ai = nullptr;
    QLabel *m_projectTitle = nullptr;
    QPushButton *m_newTask = nullptr;
    QPushButton *m_kanbanButton = nullptr;
    QPushButton *m_listButton = nullptr;
    QPushButton *m_calendarButton = nullptr;
    QPushButton *m_aiButton = nullptr;
    QPushButton *m_themeButton = nullptr;
    TasksSidebar *m_sidebar = nullptr;
    QStackedWidget *m_main = nullptr;
    QScrollArea *m_boardScroll = nullptr;
    KanbanBoard *m_board = nullptr;
    TaskListView *m_list = nullptr;
    TaskMonthView *m_month = nullptr;
    TaskDetailPanel *m_detail = nullptr;
    TaskAssistantPanel *m_assistantPanel = nullptr;
    TasksWindows *m_windows = nullptr;
    int m_styledDark = -1;
};

} // namespace tasks
