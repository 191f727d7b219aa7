/*
 * Assembles the whole tasks screen and keeps it in step with the store. Buttons and keys mostly
 * just change the store; its changed signal, like the theme's, leads to refresh(), which picks the
 * main view, rebuilds it and updates the sidebar, detail panel and windows. Keyboard shortcuts
 * come in through an event filter on the application, which hands suitable key presses to
 * handleKey(). The constructor therefore creates all child widgets before it connects the signals,
 * installs the filter and runs the first refresh().
 */
#include "tasks_page.h"

#include "kanban_board.h"
#include "task_assistant_panel.h"
#include "task_detail_panel.h"
#include "task_list_view.h"
#include "task_month_view.h"
#include "tasks_sidebar.h"
#include "tasks_ui_common.h"
#include "tasks_windows.h"
#include "suite/frame/model/ai/ai_service.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/typing_field.h"
#include "suite/tasks/model/tasks_store.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tasks {
namespace {

// The values are page indexes in m_main, so they must follow the order in which the constructor
// adds the pages.
enum MainIndex { Welcome, Board, List, Calendar };

} // namespace

// The store and frame are kept by reference and must outlive the page; the destructor still uses
// the detail panel, which was built on them.
TasksPage::TasksPage(frame::FrameContext &frame, TasksStore &store, frame::AiSettingsStore &ai, const frame::RouteMatch &,
                     TasksPageOptions options, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_options(std::move(options))
{
    setObjectName(QStringLiteral("tasksPage"));
    setAttribute(Qt::WA_StyledBackground);
    // Lets the page itself take the keyboard focus, so shortcuts have a receiver when no child has
    // it.
    setFocusPolicy(Qt::StrongFocus);
    frame::setPageTitle(this, text(frame, u"title"));
    m_ai = new frame::AiService(frame.network, ai, this);
    // An empty option leaves the service's own base URL in place.
    if (!m_options.aiBaseUrl.isEmpty())
        m_ai->setBaseUrl(m_options.aiBaseUrl);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(buildHeader());
    auto *body = new QHBoxLayout;
    body->setSpacing(0);
    m_sidebar = new TasksSidebar(frame, store);
    body->addWidget(m_sidebar);

    // Pages are added in the order of MainIndex: welcome, board, list, calendar.
    m_main = new QStackedWidget;
    auto *welcome = new QWidget;
    auto *welcomeLayout = new QVBoxLayout(welcome);
    welcomeLayout->addStretch(2);
    auto *welcomeIcon = new QLabel;
    welcomeIcon->setPixmap(frame::icons::pixmap(QStringLiteral("square-kanban"), 56, frame::theme::step("indigo-400")));
    welcomeIcon->setAlignment(Qt::AlignCenter);
    auto *welcomeTitle = label(text(frame, u"welcomeTitle"), "title");
    welcomeTitle->setObjectName(QStringLiteral("welcomeTitle"));
    welcomeTitle->setAlignment(Qt::AlignCenter);
    auto *welcomeText = label(text(frame, u"welcomeText"), "muted");
    welcomeText->setAlignment(Qt::AlignCenter);
    welcomeLayout->addWidget(welcomeIcon);
    welcomeLayout->addWidget(welcomeTitle);
    welcomeLayout->addWidget(welcomeText);
    welcomeLayout->addStretch(3);
    m_main->addWidget(welcome);

    m_boardScroll = new QScrollArea;
    m_boardScroll->setObjectName(QStringLiteral("boardScroll"));
    // The board is stretched to fill the viewport, and with no vertical bar here the scroll area
    // offers only a sideways one.
    m_boardScroll->setWidgetResizable(true);
    m_boardScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_board = new KanbanBoard(frame, store);
    m_boardScroll->setWidget(m_board);
    m_main->addWidget(m_boardScroll);
    m_list = new TaskListView(frame, store);
    m_main->addWidget(m_list);
    m_month = new TaskMonthView(frame, store);
    m_main->addWidget(m_month);
    body->addWidget(m_main, 1);

    m_detail = new TaskDetailPanel(frame, store, m_options.monotonicMs);
    body->addWidget(m_detail);
    m_assistantPanel = new TaskAssistantPanel(frame, store, ai, *m_ai);
    m_assistantPanel->hide();
    body->addWidget(m_assistantPanel);
    outer->addLayout(body, 1);

    m_windows = new TasksWindows(frame, store, this);

    connect(m_sidebar, &TasksSidebar::settingsRequested, this, [this] { m_store.setWindowOpen(TaskWindow::Settings, true); });
    connect(m_board, &KanbanBoard::newColumnRequested, m_windows, &TasksWindows::openColumnWindow);
    // The signal carries screen coordinates, while the store is given the position relative to
    // this page. The list's signal below is handled in the same way.
    connect(m_board, &KanbanBoard::contextMenuRequested, this, [this](const QString &id, const QPoint &global) {
        m_store.openContextMenu(id, mapFromGlobal(global));
    });
    connect(m_list, &TaskListView::contextMenuRequested, this, [this](const QString &id, const QPoint &global) {
        m_store.openContextMenu(id, mapFromGlobal(global));
    });
    // Hiding the panel from its own close button must also release the header button, or the next
    // click there would only uncheck it.
    connect(m_assistantPanel, &TaskAssistantPanel::closeRequested, this, [this] {
        m_assistantPanel->hide();
        m_aiButton->setChecked(false);
    });
    connect(&store, &frame::PersistedStoreBase::changed, this, &TasksPage::refresh);
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &TasksPage::refresh);
    // Installed on the application so that shortcuts work whichever child has the focus.
    // eventFilter() then has to discard what does not belong to this page.
    qApp->installEventFilter(this);
    // Nothing has been filled from the store before this call, so it gives the page its first
    // content and styling.
    refresh();
}

// The filter goes first, so no key press reaches a page that is being torn down. The detail panel
// is flushed here because QWidget's destructor deletes the children only after this body has run.
TasksPage::~TasksPage()
{
    qApp->removeEventFilter(this);
    m_detail->flush();
}

// Returns a header without a parent; the layout that receives it gives it one. It runs before the
// panels exist, which works because the click handlers read members such as m_assistantPanel only
// when clicked. It must run before refresh(), which uses the buttons stored here.
QWidget *TasksPage::buildHeader()
{
    auto *header = new QFrame;
    header->setObjectName(QStringLiteral("tasksHeader"));
    header->setFixedHeight(56);
    auto *layout = new QHBoxLayout(header);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(4);
    auto *back = flatButton(QStringLiteral("arrow-left"), QStringLiteral("Nimbeo"), QStringLiteral("backLink"));
    back->setStyleSheet(QStringLiteral("font-weight: 700;"));
    connect(back, &QPushButton::clicked, this, [this] { m_frame.router.push(QStringLiteral("/dashboard")); });
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("square-kanban"), 22, frame::theme::step("indigo-500")));
    auto *title = new QLabel(text(m_frame, u"title"));
    title->setObjectName(QStringLiteral("tasksTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    m_projectTitle = new QLabel;
    m_projectTitle->setObjectName(QStringLiteral("projectTitle"));
    m_projectTitle->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 500;"));
    m_projectTitle->setProperty("role", "muted");
    layout->addWidget(back);
    layout->addSpacing(8);
    layout->addWidget(icon);
    layout->addWidget(title);
    layout->addWidget(m_projectTitle);
    layout->addStretch(1);

    auto *search = flatButton(QStringLiteral("search"), text(m_frame, u"search"), QStringLiteral("searchButton"));
    connect(search, &QPushButton::clicked, this, [this] { m_store.setWindowOpen(TaskWindow::Search, true); });
    layout->addWidget(search);
    layout->addSpacing(6);
    auto *views = new QFrame;
    views->setObjectName(QStringLiteral("viewSwitch"));
    auto *viewsLayout = new QHBoxLayout(views);
    viewsLayout->setContentsMargins(3, 3, 3, 3);
    viewsLayout->setSpacing(2);
    m_kanbanButton = flatButton(QStringLiteral("square-kanban"), text(m_frame, u"viewKanban"), QStringLiteral("viewKanban"), true);
    m_listButton = flatButton(QStringLiteral("list"), text(m_frame, u"viewList"), QStringLiteral("viewList"), true);
    m_calendarButton = flatButton(QStringLiteral("calendar"), text(m_frame, u"viewCalendar"), QStringLiteral("viewCalendar"), true);
    // Each handler captures its view's name as a QString of its own. The names must match those
    // compared in refresh() and handleKey().
    for (const auto &[button, view] : {std::pair{m_kanbanButton, "kanban"}, std::pair{m_listButton, "list"}, std::pair{m_calendarButton, "calendar"}}) {
        button->setCheckable(true);
        viewsLayout->addWidget(button);
        connect(button, &QPushButton::clicked, this, [this, view = QString::fromLatin1(view)] { m_store.setView(view); });
    }
    layout->addWidget(views);
    layout->addSpacing(6);
    auto *stats = flatButton(QStringLiteral("chart-column"), text(m_frame, u"statistics"), QStringLiteral("statsButton"), true);
    connect(stats, &QPushButton::clicked, this, [this] { m_store.setWindowOpen(TaskWindow::Stats, true); });
    auto *exportButton = flatButton(QStringLiteral("download"), text(m_frame, u"exportTip"), QStringLiteral("exportButton"), true);
    connect(exportButton, &QPushButton::clicked, this, [this] { m_store.setWindowOpen(TaskWindow::Export, true); });
    m_newTask = primaryButton(text(m_frame, u"newTask"), QStringLiteral("newTaskButton"));
    m_newTask->setIcon(frame::icons::icon(QStringLiteral("plus"), Qt::white));
    connect(m_newTask, &QPushButton::clicked, this, &TasksPage::newTask);
    m_aiButton = flatButton(QStringLiteral("sparkles"), text(m_frame, u"assistant"), QStringLiteral("aiButton"), true);
    m_aiButton->setCheckable(true);
    // The flag is the button's new checked state. refresh() passes over a hidden panel, so it is
    // brought up to date here when it opens.
    connect(m_aiButton, &QPushButton::clicked, this, [this](bool on) {
        m_assistantPanel->setVisible(on);
        m_assistantPanel->refresh();
    });
    m_themeButton = flatButton(QStringLiteral("moon"), text(m_frame, u"theme"), QStringLiteral("themeButton"), true);
    // The icon is not changed here: the theme's changed signal leads through refresh() to
    // restyle(), which picks sun or moon.
    connect(m_themeButton, &QPushButton::clicked, this, [this] { m_frame.theme.toggle(); });
    auto *settings = flatButton(QStringLiteral("settings"), text(m_frame, u"settings"), QStringLiteral("settingsButton"), true);
    connect(settings, &QPushButton::clicked, this, [this] { m_store.setWindowOpen(TaskWindow::Settings, true); });
    auto *shortcuts = flatButton(QStringLiteral("keyboard"), text(m_frame, u"shortcutsTip"), QStringLiteral("shortcutsButton"), true);
    connect(shortcuts, &QPushButton::clicked, this, [this] { m_store.setWindowOpen(TaskWindow::KeyboardShortcuts, true); });
    for (QPushButton *button : {stats, exportButton})
        layout->addWidget(button);
    layout->addSpacing(6);
    layout->addWidget(m_newTask);
    layout->addSpacing(6);
    for (QPushButton *button : {m_aiButton, m_themeButton, settings, shortcuts})
        layout->addWidget(button);
    return header;
}

// Names what is on screen, which can differ from the store's view: with a filter other than "all",
// the store may say "kanban" while this returns "list".
QString TasksPage::mainView() const
{
    switch (m_main->currentIndex()) {
    case Board: return QStringLiteral("kanban");
    case List: return QStringLiteral("list");
    case Calendar: return QStringLiteral("calendar");
    default: return QStringLiteral("welcome");
    }
}

// Runs on every refresh but works only when the theme has switched between light and dark.
// m_styledDark remembers the last one applied, which spares each store change from restyling all
// the child widgets.
void TasksPage::restyle()
{
    const int dark = frame::theme::isDark() ? 1 : 0;
    if (dark == m_styledDark)
        return;
    m_styledDark = dark;
    setStyleSheet(pageStyleSheet()
                  + QStringLiteral("#viewSwitch { background: %1; border-radius: 10px; }").arg(softFill().name()));
    // Finds the buttons that carry an icon name in their lineIcon property and has their icons
    // made again for the new theme. A button without that property is left alone.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (const QString icon = button->property("lineIcon").toString(); !icon.isEmpty())
            button->setIcon(frame::icons::icon(icon));
    // These two come after the loop so that their special icons win over anything it has set: one
    // depends on the theme, the other is white.
    m_themeButton->setIcon(frame::icons::icon(dark ? QStringLiteral("sun") : QStringLiteral("moon")));
    m_newTask->setIcon(frame::icons::icon(QStringLiteral("plus"), Qt::white));
}

// The single place where store state becomes visible. It runs on any store change, so it should
// only read the store: a change made from here on each run would call it again without end.
void TasksPage::refresh()
{
    restyle();
    const TasksState &state = m_store.state();
    const TaskProject *project = state.project(state.selectedProjectId);
    m_projectTitle->setText(project ? QStringLiteral("/ ") + project->name : QString());
    // Tasks are created in the selected project, so the button disappears when there is none.
    m_newTask->setVisible(project != nullptr);
    m_kanbanButton->setChecked(state.view == QLatin1String("kanban"));
    m_listButton->setChecked(state.view == QLatin1String("list"));
    m_calendarButton->setChecked(state.view == QLatin1String("calendar"));
    m_sidebar->setVisible(!state.focusMode);
    if (!state.focusMode)
        m_sidebar->rebuild();

    // Only the view on screen is rebuilt.
    const bool all = state.selectedFilter == QLatin1String("all");
    // The list is the fallback. No projects at all gives the welcome page; board and calendar need
    // both a selected project and the "all" filter. For example, view "kanban" with another filter
    // still shows the list.
    int index = List;
    if (state.projects.isEmpty())
        index = Welcome;
    else if (project && all && state.view == QLatin1String("calendar"))
        index = Calendar;
    else if (project && all && state.view == QLatin1String("kanban"))
        index = Board;
    m_main->setCurrentIndex(index);
    if (index == Board)
        m_board->rebuild();
    else if (index == List)
        m_list->rebuild();
    else if (index == Calendar)
        m_month->rebuild();
    m_detail->showTask(state.selectedTaskId);
    if (m_assistantPanel->isVisible())
        m_assistantPanel->refresh();
    m_windows->sync();
}

// Creates the task in the project's first column. The keyboard shortcut can get here while the
// button is hidden, so a missing project or an empty column list is checked again.
void TasksPage::newTask()
{
    const TasksState &state = m_store.state();
    const QList<TaskColumn> columns = state.projectColumns(state.selectedProjectId);
    if (state.selectedProjectId.isEmpty() || columns.isEmpty())
        return;
    m_store.createTask(state.selectedProjectId, columns.first().id);
}

// Sees the key presses of the entire application. Returning true consumes one, so the focused
// widget never gets it; returning false lets it go on as usual. A hidden page ignores them all.
bool TasksPage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !isVisible())
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Accepts the page, its descendants and the top-level window itself, which receives keys when
    // no child has the focus. Widgets in other windows, such as a separate dialog, are turned
    // away, as are siblings of the page in the same window.
    if (!widget || widget->window() != window() || !(widget == this || isAncestorOf(widget) || widget == window()))
        return false;
    // The focused widget is checked too, because a key the field ignores is passed on to its
    // parents, where the watched object is no longer a typing field.
    return handleKey(static_cast<QKeyEvent *>(event), frame::isTypingField(watched) || frame::isTypingField(QApplication::focusWidget()));
}

// Returns true when the key was used. The order matters: Escape comes before the checks for typing
// and open windows, so it can close a window even from inside a text field, and the other
// shortcuts come after them.
bool TasksPage::handleKey(QKeyEvent *event, bool typing)
{
    const TasksState &state = m_store.state();
    // One press closes one thing: the context menu first, then the windows in this order, and the
    // selected task last. If a menu is open over a selected task, the first press closes the menu
    // and the second clears the selection. While typing, the selection is kept and the key passes
    // on to the field.
    if (event->key() == Qt::Key_Escape) {
        if (!state.contextMenuTaskId.isEmpty())
            m_store.closeContextMenu();
        else if (state.showKeyboardShortcuts)
            m_store.setWindowOpen(TaskWindow::KeyboardShortcuts, false);
        else if (state.showSettings)
            m_store.setWindowOpen(TaskWindow::Settings, false);
        else if (state.showStats)
            m_store.setWindowOpen(TaskWindow::Stats, false);
        else if (state.showSearch)
            m_store.setWindowOpen(TaskWindow::Search, false);
        else if (m_windows->closeOwnWindow())
            ;
        else if (!state.selectedTaskId.isEmpty() && !typing)
            m_store.selectTask({});
        else
            return false;
        return true;
    }
    // Keeps a "v" typed in a title from switching views, and keeps shortcuts from acting behind an
    // open window.
    if (m_windows->anyOpen() || typing)
        return false;
    // Qt reports the Command key on macOS as ControlModifier and the Control key as MetaModifier,
    // so either one works there.
    const bool command = event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    if (command) {
        switch (event->key()) {
        case Qt::Key_K: m_store.setWindowOpen(TaskWindow::Search, true); return true;
        case Qt::Key_N: newTask(); return true;
        case Qt::Key_E: m_store.setWindowOpen(TaskWindow::Export, true); return true;
        // Other combinations stop here; otherwise Ctrl+C and Ctrl+V would reach the plain C and V
        // shortcuts below.
        default: return false;
        }
    }
    if (event->modifiers() & Qt::AltModifier)
        return false;
    // Compared by the text produced and not by key, since the question mark sits on different keys
    // in different keyboard layouts.
    if (event->text() == QLatin1String("?")) {
        m_store.setWindowOpen(TaskWindow::KeyboardShortcuts, true);
        return true;
    }
    switch (event->key()) {
    // V goes from the board to the list and from any other view to the board, so from the calendar
    // it leads to the board.
    case Qt::Key_V:
        m_store.setView(state.view == QLatin1String("kanban") ? QStringLiteral("list") : QStringLiteral("kanban"));
        return true;
    // C opens the calendar; pressed again there, it goes to the board and not to the view shown
    // before.
    case Qt::Key_C:
        m_store.setView(state.view == QLatin1String("calendar") ? QStringLiteral("kanban") : QStringLiteral("calendar"));
        return true;
    case Qt::Key_F: m_store.toggleFocusMode(); return true;
    // Archives the selected task instead of deleting it. With nothing selected, the key is left
    // for other widgets.
    case Qt::Key_Delete:
        if (state.selectedTaskId.isEmpty())
            return false;
        m_store.archiveTask(state.selectedTaskId);
        return true;
    default: return false;
    }
}

} // namespace tasks
