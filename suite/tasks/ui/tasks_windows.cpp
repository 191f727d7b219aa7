/*
 * Builds the overlay windows and the task menu shown over the Tasks page and keeps them in step
 * with the store. A click or a dismissal changes the store; sync() then reads the state and
 * creates, rebuilds or drops widgets to match it. The new-column window is the exception: it has
 * no flag in the state read here, so it is opened and discarded directly. Each window sits in a
 * QPointer slot, and a filled slot means the window is open. Closing goes through discard(), which
 * empties the slot at once and leaves the deletion to the event loop.
 */
#include "tasks_windows.h"

#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/tasks/model/task_export.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tasks {
namespace {

// The context menu: a transparent layer over the page (a click on it closes the menu)
// holding the menu's card at the pointer.
class ContextLayer : public QWidget
{
public:
    // Covers the page as it is sized now. The layer shows itself because a child added to a parent
    // that is already visible stays hidden until asked, and it raises itself to catch clicks meant
    // for the page.
    ContextLayer(QWidget *page, std::function<void()> dismiss) : QWidget(page), m_dismiss(std::move(dismiss))
    {
        setObjectName(QStringLiteral("taskContextLayer"));
        setGeometry(page->rect());
        show();
        raise();
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // The menu card is the layer's one child, so childrenRect() is the card's rectangle. A
        // press on the card's own padding is passed up to the layer by Qt; this test keeps such a
        // press from closing the menu.
        if (!childrenRect().contains(event->position().toPoint()))
            m_dismiss();
    }

private:
    std::function<void()> m_dismiss;
};

// Windows are often closed from inside one of their own handlers: hidden now, deleted later.
template <class Widget>
void discard(QPointer<Widget> &slot)
{
    // The slot is also null when the page has already destroyed the widget, so discarding twice
    // does no harm.
    if (!slot)
        return;
    slot->hide();
    // A lambda running from one of the window's buttons still needs its captures after this call;
    // deleting at once would free them under it. The slot is cleared right away so that anyOpen()
    // and sync() already count the window as closed.
    slot->deleteLater();
    slot = nullptr;
}

QPushButton *menuItem(const QString &icon, const QString &label, const QString &objectName)
{
    auto *item = flatButton(icon, label, objectName);
    // With the card's 6 pixel margins on both sides this makes the menu at least 180 wide, the
    // same room syncContextMenu() asks for at the right edge.
    item->setMinimumWidth(168);
    return item;
}

} // namespace

// The page is the QObject parent, so this object goes away with it. The frame and the store are
// held by reference and must outlive it.
TasksWindows::TasksWindows(frame::FrameContext &frame, TasksStore &store, QWidget *page)
    : QObject(page), m_frame(frame), m_store(store), m_page(page)
{
}

bool TasksWindows::anyOpen() const
{
    return m_search || m_settings || m_stats || m_export || m_shortcuts || m_column || m_contextMenu;
}

// Closes one window per call, the new-column window first, which is also the one sync() raises
// above the export. The export is closed through its store flag; discarding it here alone would
// let the next sync() build it again.
bool TasksWindows::closeOwnWindow()
{
    if (m_column) {
        discard(m_column);
        return true;
    }
    if (m_export) {
        m_store.setWindowOpen(TaskWindow::Export, false);
        return true;
    }
    return false;
}

void TasksWindows::sync()
{
    const TasksState &state = m_store.state();
    // Leaves a window that is already open untouched, so what was typed in the search field
    // survives store changes that happen meanwhile.
    const auto follow = [](QPointer<frame::PageOverlay> &slot, bool open, const std::function<frame::PageOverlay *()> &make) {
        if (open && !slot)
            slot = make();
        else if (!open && slot)
            discard(slot);
    };
    follow(m_search, state.showSearch, [this] { return makeSearch(); });
    // Settings, statistics and export show the store's data: made again on every change,
    // with the focus back in the field that had it.
    const auto remake = [](QPointer<frame::PageOverlay> &slot, bool open, const std::function<frame::PageOverlay *()> &make) {
        // The focused field's name has to be read before discard(), since hiding the window takes
        // the focus away. A field without an object name cannot be found again and loses the
        // focus.
        QString focused;
        if (slot) {
            if (QWidget *focus = QApplication::focusWidget(); focus && slot->isAncestorOf(focus))
                focused = focus->objectName();
            discard(slot);
        }
        if (!open)
            return;
        slot = make();
        // The old window still exists until the event loop runs, but the lookup starts from the
        // new one, so it cannot return the outgoing field.
        if (QWidget *focus = focused.isEmpty() ? nullptr : slot->findChild<QWidget *>(focused))
            focus->setFocus();
    };
    remake(m_settings, state.showSettings, [this] { return makeSettings(); });
    remake(m_stats, state.showStats, [this] { return makeStats(); });
    remake(m_export, state.showExport, [this] { return makeExport(); });
    follow(m_shortcuts, state.showKeyboardShortcuts, [this] { return makeShortcuts(); });
    syncContextMenu();
    // The last one raised ends on top, so this list is the stacking order from bottom to top, with
    // the context menu above the rest. Without it a window just remade would cover those that were
    // kept.
    for (QWidget *window : {static_cast<QWidget *>(m_settings.data()), static_cast<QWidget *>(m_stats.data()),
                            static_cast<QWidget *>(m_export.data()), static_cast<QWidget *>(m_search.data()),
                            static_cast<QWidget *>(m_shortcuts.data()), static_cast<QWidget *>(m_column.data()),
                            m_contextMenu.data()})
        if (window)
            window->raise();
}

// The field's text drives everything: run() empties the result layout and fills it again on each
// change. Matching ignores case and looks for the typed text anywhere in the title, the
// description or a tag, across the tasks of all projects.
frame::PageOverlay *TasksWindows::makeSearch()
{
    auto *window = new frame::PageOverlay(m_page, 600, QString());
    window->setObjectName(QStringLiteral("searchWindow"));
    auto *field = new QLineEdit;
    field->setObjectName(QStringLiteral("searchField"));
    field->setPlaceholderText(text(m_frame, u"searchTaskPlaceholder"));
    field->setStyleSheet(QStringLiteral("font-size: 15px; padding: 8px;"));
    window->body()->addWidget(field);
    auto *results = new QVBoxLayout;
    results->setSpacing(2);
    window->body()->addLayout(results);
    auto *footer = label(QString(), "muted");
    footer->setObjectName(QStringLiteral("searchFooter"));
    window->body()->addWidget(footer);
    const auto run = [this, results, footer](const QString &typed) {
        frame::clearLayout(results);
        const QString query = typed.trimmed().toLower();
        // Spaces alone count as an empty query: the hint is shown and the footer hidden.
        footer->setVisible(!query.isEmpty());
        if (query.isEmpty()) {
            results->addWidget(label(text(m_frame, u"typeToSearchEllipsis"), "muted"));
            return;
        }
        const TasksState &state = m_store.state();
        int count = 0;
        for (const Task &task : state.tasks) {
            // Stops after 20 rows, so the footer's number counts the rows shown: 25 matching tasks
            // give 20.
            if (count >= 20)
                break;
            const bool tagHit = std::any_of(task.tags.cbegin(), task.tags.cend(), [&](const QString &tag) { return tag.toLower().contains(query); });
            if (task.archived || !(task.title.toLower().contains(query) || task.description.toLower().contains(query) || tagHit))
                continue;
            ++count;
            // May be null when the task's project is not found; the dot and the details line then
            // work from an empty string.
            const TaskProject *project = state.project(task.projectId);
            auto *row = new QPushButton;
            row->setObjectName(QStringLiteral("searchResult_") + task.id);
            row->setProperty("tasks", "flat");
            row->setCursor(Qt::PointingHandCursor);
            // A push button takes its size hint from its own text and icon, not from a layout
            // placed in it. Without a minimum height the row would be too low for its two lines.
            row->setMinimumHeight(52);
            auto *rowLayout = new QGridLayout(row);
            rowLayout->setContentsMargins(10, 6, 10, 6);
            auto *dot = new QLabel;
            dot->setFixedSize(10, 10);
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(hexColor(project ? project->color : QString()).name()));
            auto *title = new QLabel(displayTitle(m_frame, task));
            title->setStyleSheet(QStringLiteral("font-weight: 600;"));
            QStringList meta{project ? project->name : QString()};
            if (task.priority != QLatin1String("none"))
                meta << priorityText(m_frame, task.priority);
            if (!task.dueDate.isEmpty())
                meta << dueLabel(task.dueDate, today());
            auto *details = label(meta.join(QStringLiteral(" · ")), "muted");
            for (QLabel *l : {title, details})
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
            rowLayout->addWidget(dot, 0, 0, Qt::AlignVCenter);
            rowLayout->addWidget(title, 0, 1);
            rowLayout->addWidget(details, 0, 2, Qt::AlignRight);
            if (!task.description.isEmpty()) {
                // Cut first, then collapsed: line breaks and runs of spaces count towards the 120
                // characters, so the text shown can be shorter.
                auto *description = label(task.description.left(120).simplified(), "muted");
                description->setAttribute(Qt::WA_TransparentForMouseEvents);
                rowLayout->addWidget(description, 1, 1, 1, 2);
            }
            results->addWidget(row);
            // The ids are copied because the loop's task belongs to the store, which may have
            // changed by the time of the click. Closing the search can discard this very row,
            // which works because its deletion is deferred.
            connect(row, &QPushButton::clicked, this, [this, id = task.id, projectId = task.projectId] {
                m_store.setWindowOpen(TaskWindow::Search, false);
                m_store.selectProject(projectId);
                m_store.selectTask(id);
            });
        }
        if (!count)
            results->addWidget(label(text(m_frame, u"noResult", {{QStringLiteral("text"), typed.trimmed()}}), "muted"));
        footer->setText(text(m_frame, u"resultCount", {{QStringLiteral("n"), count}}));
    };
    // The window is the connection's context, so run() is cut off together with the layout and
    // footer it points to.
    connect(field, &QLineEdit::textChanged, window, run);
    connect(window, &frame::PageOverlay::dismissed, this, [this] { m_store.setWindowOpen(TaskWindow::Search, false); });
    // A new field is already empty and sends no textChanged, so the first run is made by hand to
    // show the hint and hide the footer.
    run(QString());
    field->setFocus();
    return window;
}

frame::PageOverlay *TasksWindows::makeShortcuts()
{
    auto *window = new frame::PageOverlay(m_page, 440, text(m_frame, u"shortcutsTitle"));
    window->setObjectName(QStringLiteral("shortcutsWindow"));
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(8);
    const QStringList keys = {QStringLiteral("Ctrl+K"), QStringLiteral("Ctrl+N"), QStringLiteral("Ctrl+E"), QStringLiteral("V"),
                              QStringLiteral("C"),      QStringLiteral("F"),      text(m_frame, u"keyEscape"), text(m_frame, u"keyDelete"),
                              QStringLiteral("?")};
    // Paired with the keys by position: a key added or moved above needs the same change in every
    // translation's list. A list that is too short leaves an empty label, as value() returns an
    // empty string past the end.
    const QStringList labels = m_frame.tr.list(u"tasks", u"shortcutList");
    for (int i = 0; i < keys.size(); ++i) {
        auto *key = new QLabel(keys.at(i));
        key->setAlignment(Qt::AlignCenter);
        key->setStyleSheet(QStringLiteral("font-family: 'DejaVu Sans Mono', monospace; font-size: 12px; padding: 3px 8px;"
                                          " border: 1px solid %1; border-radius: 6px; background: %2;")
                               .arg(frame::theme::border().name(), softFill().name()));
        grid->addWidget(new QLabel(labels.value(i)), i, 0);
        grid->addWidget(key, i, 1, Qt::AlignRight);
    }
    window->body()->addLayout(grid);
    connect(window, &frame::PageOverlay::dismissed, this, [this] { m_store.setWindowOpen(TaskWindow::KeyboardShortcuts, false); });
    return window;
}

// Does nothing when the window is already open, which keeps a half-typed title.
void TasksWindows::openColumnWindow()
{
    if (m_column)
        return;
    // Fixed at opening: the column goes to this project even if another is selected before the
    // window is submitted.
    const QString projectId = m_store.state().selectedProjectId;
    auto *window = new frame::PageOverlay(m_page, 420, text(m_frame, u"newColumn"));
    window->setObjectName(QStringLiteral("columnWindow"));
    auto *title = new QLineEdit;
    title->setObjectName(QStringLiteral("columnTitleField"));
    title->setPlaceholderText(text(m_frame, u"columnTitlePlaceholder"));
    auto *titleLabel = new QLabel(text(m_frame, u"columnTitle"));
    titleLabel->setProperty("tasks", "field");
    window->body()->addWidget(titleLabel);
    window->body()->addWidget(title);
    auto *colourLabel = new QLabel(text(m_frame, u"columnColour"));
    colourLabel->setProperty("tasks", "field");
    window->body()->addWidget(colourLabel);
    auto *colours = new QHBoxLayout;
    // Shared by the swatches, the custom field and submit, and kept alive by their connections. It
    // starts with the first colour, matching the swatch checked below.
    auto chosen = std::make_shared<QString>(columnColors().first());
    auto *group = new QButtonGroup(window);
    for (int i = 0; i < columnColors().size(); ++i) {
        const QString colour = columnColors().at(i);
        auto *swatch = new QPushButton;
        swatch->setObjectName(QStringLiteral("columnColour") + QString::number(i));
        swatch->setCheckable(true);
        swatch->setChecked(i == 0);
        swatch->setFixedSize(26, 26);
        swatch->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 13px; border: 2px solid transparent; }"
                                             "QPushButton:checked { border-color: %2; }").arg(colour, frame::theme::text().name()));
        group->addButton(swatch);
        colours->addWidget(swatch);
        connect(swatch, &QPushButton::clicked, window, [chosen, colour] { *chosen = colour; });
    }
    auto *custom = new QLineEdit;
    custom->setObjectName(QStringLiteral("columnCustomColour"));
    custom->setPlaceholderText(QStringLiteral("#rrggbb"));
    custom->setMaximumWidth(90);
    colours->addWidget(custom);
    colours->addStretch();
    // The leading # is required because isValidColorName() also accepts names such as "red".
    // Invalid text leaves the last choice in place: while "#ff8800" is typed, "#ff8" is taken as a
    // short form, "#ff88" changes nothing, and the full text then replaces it.
    connect(custom, &QLineEdit::textEdited, window, [chosen, group](const QString &hex) {
        if (QColor::isValidColorName(hex.trimmed()) && hex.trimmed().startsWith(u'#')) {
            *chosen = hex.trimmed();
            if (QAbstractButton *checked = group->checkedButton()) {
                // An exclusive group refuses to uncheck its checked button, so exclusivity is
                // lifted for a moment to show that no swatch is in use.
                group->setExclusive(false);
                checked->setChecked(false);
                group->setExclusive(true);
            }
        }
    });
    window->body()->addLayout(colours);
    auto *buttons = new QHBoxLayout;
    auto *create = primaryButton(text(m_frame, u"create"), QStringLiteral("columnCreate"));
    auto *cancel = flatButton({}, text(m_frame, u"cancel"), QStringLiteral("columnCancel"));
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(create);
    window->body()->addLayout(buttons);
    // A blank title leaves the window open. Otherwise the name is copied and the window discarded
    // before the store changes, so a sync() set off by the new column finds the slot empty.
    const auto submit = [this, title, chosen, projectId] {
        const QString name = title->text().trimmed();
        if (name.isEmpty())
            return;
        discard(m_column);
        m_store.createColumn(projectId, name, *chosen);
    };
    connect(create, &QPushButton::clicked, window, submit);
    connect(title, &QLineEdit::returnPressed, window, submit);
    connect(cancel, &QPushButton::clicked, this, [this] { discard(m_column); });
    connect(window, &frame::PageOverlay::dismissed, this, [this] { discard(m_column); });
    m_column = window;
    title->setFocus();
}

// Rebuilt from scratch on every sync(), so the pin text and the list of columns follow the task.
// When the state's task id finds no task, the old menu is dropped and none is made.
void TasksWindows::syncContextMenu()
{
    const TasksState &state = m_store.state();
    discard(m_contextMenu);
    const Task *task = state.task(state.contextMenuTaskId);
    if (!task)
        return;
    auto *layer = new ContextLayer(m_page, [this] { m_store.closeContextMenu(); });
    m_contextMenu = layer;
    auto *menu = new QFrame(layer);
    menu->setObjectName(QStringLiteral("taskContextMenu"));
    menu->setProperty("role", "card");
    auto *shadow = new QGraphicsDropShadowEffect(menu);
    shadow->setBlurRadius(28);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, frame::theme::isDark() ? 150 : 55));
    menu->setGraphicsEffect(shadow);
    auto *layout = new QVBoxLayout(menu);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(0);
    // Copied for the handlers below, which run later, when the task pointer may no longer be
    // valid. They close the menu before acting, so it is gone before the task changes or a
    // question appears.
    const QString id = task->id;
    auto *pin = menuItem(QStringLiteral("pin"), text(m_frame, task->pinned ? u"unpin" : u"pin"), QStringLiteral("menuPin"));
    connect(pin, &QPushButton::clicked, this, [this, id] { m_store.closeContextMenu(); m_store.togglePinned(id); });
    auto *duplicate = menuItem(QStringLiteral("copy"), text(m_frame, u"duplicate"), QStringLiteral("menuDuplicate"));
    connect(duplicate, &QPushButton::clicked, this, [this, id] { m_store.closeContextMenu(); m_store.duplicateTask(id); });
    layout->addWidget(pin);
    layout->addWidget(duplicate);
    auto *moveLabel = label(text(m_frame, u"moveTo"), "muted");
    moveLabel->setContentsMargins(9, 6, 0, 2);
    layout->addWidget(moveLabel);
    for (const TaskColumn &column : state.projectColumns(task->projectId)) {
        if (column.id == task->columnId)
            continue;
        auto *item = menuItem(QStringLiteral("chevron-right"), column.title, QStringLiteral("menuMove_") + column.id);
        connect(item, &QPushButton::clicked, this, [this, id, columnId = column.id] {
            m_store.closeContextMenu();
            // The position after the column's last active task: with three active tasks the index
            // is 3.
            const int end = m_store.state().activeTaskCount(columnId);
            // An empty question means the move can go ahead. Otherwise the user is asked first,
            // and the callback passed to moveTask() answers yes on their behalf, since they have
            // just agreed.
            const QString question = m_store.blockerQuestion(id, columnId);
            if (question.isEmpty())
                m_store.moveTask(id, columnId, end);
            else
                m_frame.dialogs.confirm(question, [this, id, columnId, end] { m_store.moveTask(id, columnId, end, [](const QString &) { return true; }); });
        });
        layout->addWidget(item);
    }
    auto *archive = menuItem(QStringLiteral("archive"), text(m_frame, u"archive"), QStringLiteral("menuArchive"));
    connect(archive, &QPushButton::clicked, this, [this, id] { m_store.closeContextMenu(); m_store.archiveTask(id); });
    auto *remove = menuItem(QStringLiteral("trash-2"), text(m_frame, u"delete"), QStringLiteral("menuDelete"));
    remove->setStyleSheet(QStringLiteral("color: %1;").arg(frame::theme::step("red-500").name()));
    connect(remove, &QPushButton::clicked, this, [this, id] {
        m_store.closeContextMenu();
        m_frame.dialogs.confirm(text(m_frame, u"deleteForeverQuestion"), [this, id] { m_store.deleteTask(id); });
    });
    layout->addWidget(archive);
    layout->addWidget(remove);
    // Gives the card its final size now, because its height is needed for the placement below.
    menu->adjustSize();
    // Near the right or bottom edge the menu opens towards the inside.
    const QJsonObject anchor = state.contextMenuAnchor.toObject();
    // Missing coordinates read as 0, which puts the menu in the page's top left corner.
    int x = int(anchor.value(QLatin1String("x")).toDouble()), y = int(anchor.value(QLatin1String("y")).toDouble());
    if (m_page->width() - x < 180)
        x = m_page->width() - 188;
    if (m_page->height() - y < 160)
        y = m_page->height() - 168;
    // Keeps the whole card on the page. On a page 700 high, y = 600 leaves 100, less than 160, so
    // y becomes 532; a card 260 high is then moved up to 440. If the card is taller than the page,
    // the outer max() keeps its top visible.
    menu->move(std::max(0, x), std::max(0, std::min(y, m_page->height() - menu->height())));
    menu->show();
}

} // namespace tasks
