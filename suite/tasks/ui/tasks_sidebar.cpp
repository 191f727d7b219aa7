/*
 * Draws the task sidebar and turns choices made in it into calls on the TasksStore. The
 * constructor builds the fixed parts: the filter entries, the section headers, the project form
 * and the footer. Counts, checked states, projects and milestones come from rebuild(), which reads
 * them afresh from m_store.state(), so it has to run after a store change for the result to show.
 * While m_renaming holds a project id, rebuild() leaves the project list alone, so that the open
 * edit field and the text typed in it survive.
 */
#include "tasks_sidebar.h"

#include "board_painting.h"
#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tasks {

// One row: an icon (or a colour dot), the name and a count on the right.
class SidebarEntry : public QAbstractButton
{
public:
    SidebarEntry(const QString &icon, const QString &label, const QString &objectName) : m_icon(icon)
    {
        setObjectName(objectName);
        setText(label);
        setAccessibleName(label);
        // A click flips the entry's own checked state before clicked is emitted, and no button
        // group ties the entries together. The rebuild methods put the state back in line with the
        // store.
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(34);
        // Makes Qt repaint on mouse enter and leave, which the underMouse() fill in paintEvent
        // depends on.
        setAttribute(Qt::WA_Hover);
    }
    void setIconColour(const QColor &colour) { m_colour = colour; update(); }
    // The count is painted by hand, so it is also given to assistive tools as the description. An
    // empty string removes the number and frees its space, while "0" is drawn like any other
    // count.
    void setCount(const QString &count)
    {
        m_count = count;
        setAccessibleDescription(count);
        update();
    }
    const QString &count() const { return m_count; }
    // Receives the global position of a right press. Project entries set it; the quick filters
    // leave it empty.
    std::function<void(const QPoint &)> onContextMenu;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Checked wins over hover, so a selected entry keeps its fill under the mouse. Theme
        // colours are looked up at each paint, so a repaint is enough to pick up a new theme.
        const bool on = isChecked();
        if (on || underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(on ? (frame::theme::isDark() ? QColor(0x31, 0x2e, 0x81) : frame::theme::step("indigo-50")) : softFill());
            p.drawRoundedRect(rect().adjusted(0, 1, 0, -1), 8, 8);
        }
        const QColor ink = on ? (frame::theme::isDark() ? frame::theme::step("indigo-200") : frame::theme::step("indigo-700")) : frame::theme::text();
        // A valid m_colour is used whether or not the entry is checked, so a project icon keeps
        // its own colour. Without one the icon follows the text when checked and is muted
        // otherwise.
        p.drawPixmap(10, (height() - 16) / 2, cachedIcon(m_icon, 16, m_colour.isValid() ? m_colour : (on ? ink : frame::theme::mutedText())));
        QFont f = font();
        f.setPixelSize(13);
        f.setWeight(on ? QFont::DemiBold : QFont::Normal);
        p.setFont(f);
        p.setPen(ink);
        // Width kept free for the count, measured in the same font that draws it below. In an
        // entry 232 wide with a count 20 wide this is 34: the name gets 36 to 190 and the count
        // 192 to 226, so a long name is elided before it reaches the number.
        const int countWidth = m_count.isEmpty() ? 0 : QFontMetrics(smallFont(font(), true)).horizontalAdvance(m_count) + 14;
        p.drawText(QRect(36, 0, width() - 44 - countWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 44 - countWidth));
        if (!m_count.isEmpty()) {
            p.setFont(smallFont(font(), true));
            p.setPen(frame::theme::mutedText());
            p.drawText(QRect(width() - countWidth - 6, 0, countWidth, height()), Qt::AlignCenter, m_count);
        }
    }
    // With a handler set, a right press opens the menu and stops here, so it neither checks the
    // entry nor emits clicked. Other presses take the normal button path.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton && onContextMenu) {
            onContextMenu(event->globalPosition().toPoint());
            return;
        }
        QAbstractButton::mousePressEvent(event);
    }

private:
    QString m_icon;
    // Stays invalid until setIconColour() is called, which paintEvent reads as "use the theme
    // colour".
    QColor m_colour;
    QString m_count;
};

// The new-project form: a name, the eight colours and the twelve icons.
class ProjectForm : public QFrame
{
public:
    // create is called from submit() with the trimmed name, the colour and the icon name. It must
    // hold a callable, as submit() does not test it.
    ProjectForm(const frame::FrameContext &frame, std::function<void(const QString &, const QString &, const QString &)> create)
        : m_name(new QLineEdit), m_create(std::move(create))
    {
        setObjectName(QStringLiteral("projectForm"));
        setProperty("role", "card");
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(10, 10, 10, 10);
        layout->setSpacing(8);
        m_name->setObjectName(QStringLiteral("projectNameField"));
        m_name->setPlaceholderText(text(frame, u"projectNamePlaceholder"));
        layout->addWidget(m_name);
        auto *colours = new QGridLayout;
        colours->setSpacing(4);
        // A QButtonGroup is exclusive by default, so checking one swatch clears the one before.
        // The icon buttons below get a group of their own, which keeps the two choices
        // independent.
        auto *colourGroup = new QButtonGroup(this);
        for (int i = 0; i < projectColors().size(); ++i) {
            const QString colour = projectColors().at(i);
            auto *swatch = new QPushButton;
            swatch->setObjectName(QStringLiteral("projectColor") + QString::number(i));
            swatch->setCheckable(true);
            swatch->setFixedSize(22, 22);
            swatch->setCursor(Qt::PointingHandCursor);
            swatch->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 11px; border: 2px solid transparent; }"
                                                 "QPushButton:checked { border-color: palette(text); }").arg(colour));
            colourGroup->addButton(swatch);
            colours->addWidget(swatch, 0, i);
            connect(swatch, &QPushButton::clicked, this, [this, colour] { m_colour = colour; });
            if (i == 0)
                swatch->setChecked(true);
        }
        // setChecked() does not emit clicked, so the colour behind the preselected swatch has to
        // be stored by hand. first() also means that the colour list must not be empty.
        m_colour = projectColors().first();
        layout->addLayout(colours);
        auto *iconsGrid = new QGridLayout;
        iconsGrid->setSpacing(2);
        auto *iconGroup = new QButtonGroup(this);
        for (int i = 0; i < projectIcons().size(); ++i) {
            const QString icon = projectIcons().at(i);
            auto *button = flatButton(projectIconFile(icon), icon, QStringLiteral("projectIcon") + icon, true);
            button->setCheckable(true);
            button->setChecked(i == 0);
            iconGroup->addButton(button);
            // Six icons to a row: index 7 lands in row 1, column 1.
            iconsGrid->addWidget(button, i / 6, i % 6);
            connect(button, &QPushButton::clicked, this, [this, icon] { m_icon = icon; });
        }
        layout->addLayout(iconsGrid);
        auto *buttons = new QHBoxLayout;
        auto *createButton = primaryButton(text(frame, u"create"), QStringLiteral("projectCreate"));
        auto *cancel = flatButton({}, text(frame, u"cancel"), QStringLiteral("projectCancel"));
        createButton->setEnabled(false);
        buttons->addWidget(createButton);
        buttons->addWidget(cancel);
        buttons->addStretch();
        layout->addLayout(buttons);
        // A name of spaces alone counts as empty, the same test submit() makes, so the button is
        // enabled just when submit() would go through.
        connect(m_name, &QLineEdit::textChanged, createButton, [createButton](const QString &t) { createButton->setEnabled(!t.trimmed().isEmpty()); });
        connect(m_name, &QLineEdit::returnPressed, this, &ProjectForm::submit);
        connect(createButton, &QPushButton::clicked, this, &ProjectForm::submit);
        connect(cancel, &QPushButton::clicked, this, &QWidget::hide);
        // Lets eventFilter() see Escape before the line edit handles it.
        m_name->installEventFilter(this);
        // An explicit hide keeps the form closed when the sidebar around it is shown; open()
        // brings it up.
        hide();
    }
    // Clearing a filled field emits textChanged, which disables the create button again. The
    // colour and icon chosen last time stay selected.
    void open()
    {
        m_name->clear();
        show();
        m_name->setFocus();
    }

protected:
    // Escape in the name field closes the form, and returning true keeps the key from going any
    // further. Nothing is created, and the text stays until open() clears it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_name && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            hide();
            return true;
        }
        return QFrame::eventFilter(watched, event);
    }

private:
    // Reached from the create button and from Enter in the name field. Enter works even while the
    // button is disabled, hence the check for an empty name, which leaves the form open.
    void submit()
    {
        const QString name = m_name->text().trimmed();
        if (name.isEmpty())
            return;
        hide();
        m_create(name, m_colour, m_icon);
    }

    QLineEdit *m_name;
    QString m_colour;
    // Sent to m_create until an icon is clicked, so it has to name the icon that the constructor
    // preselects.
    QString m_icon = QStringLiteral("Folder");
    std::function<void(const QString &, const QString &, const QString &)> m_create;
};

namespace {

// Builds a header row whose title is a button that runs toggle. trailing may be null; otherwise
// the row's layout takes it in at the right edge. The row has no parent yet, so the caller must
// add it to a layout.
QWidget *sectionHeader(const QString &title, const QString &objectName, QPushButton *trailing, std::function<void()> toggle)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 10, 4, 2);
    auto *button = new QPushButton(title.toUpper());
    button->setObjectName(objectName);
    button->setCursor(Qt::PointingHandCursor);
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; padding: 0;"
                                         " font-size: 11px; font-weight: 700; letter-spacing: 0.5px; color: %1; }")
                              .arg(frame::theme::mutedText().name()));
    // The button is the context object, so the connection ends with it. toggle may therefore
    // capture the sidebar that owns the row.
    QObject::connect(button, &QPushButton::clicked, button, std::move(toggle));
    layout->addWidget(button, 1);
    if (trailing)
        layout->addWidget(trailing);
    return row;
}

} // namespace

// Builds the widgets that live as long as the sidebar. It reads no tasks, projects or milestones,
// so the lists stay empty until rebuild() is called. frame and store are kept as references and
// must outlive the sidebar.
TasksSidebar::TasksSidebar(frame::FrameContext &frame, TasksStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store)
{
    setObjectName(QStringLiteral("tasksSidebar"));
    // A plain QWidget subclass does not paint a style sheet background by itself; this lets the
    // #tasksSidebar rules in pageStyleSheet() take effect.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(252);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto *scroll = new QScrollArea;
    // The content follows the width of the viewport, so long names are elided by the entries
    // instead of scrolling sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(1);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    auto *quick = new QLabel(text(frame, u"quickView").toUpper());
    quick->setProperty("tasks", "section");
    quick->setContentsMargins(10, 8, 0, 4);
    layout->addWidget(quick);
    // Pairs of filter id and icon. The id is handed to the store, looks up the label and forms the
    // object name, and rebuild() compares it with selectedFilter, so it must stay the same in all
    // of these places.
    const std::pair<const char *, const char *> filters[] = {{"all", "inbox"}, {"today", "calendar-clock"}, {"week", "calendar-days"},
                                                             {"priority", "flag"}, {"done", "circle-check-big"}, {"trash", "trash-2"}};
    for (const auto &[id, icon] : filters) {
        const QString filter = QString::fromLatin1(id);
        auto *entry = new SidebarEntry(QString::fromLatin1(icon), frame.tr.mapEntry(u"tasks", u"quick", filter),
                                       QStringLiteral("filter_") + filter);
        connect(entry, &QAbstractButton::clicked, this, [this, filter] {
            // rebuild() marks a filter as chosen only while no project is selected. With a project
            // open, "all" therefore drops the project by selecting an empty id; in other cases the
            // filter itself is set.
            if (filter == QLatin1String("all") && !m_store.state().selectedProjectId.isEmpty())
                m_store.selectProject({});
            else
                m_store.selectFilter(filter);
        });
        layout->addWidget(entry);
        m_filters.append({filter, entry});
    }

    auto *add = flatButton(QStringLiteral("plus"), text(frame, u"newProject"), QStringLiteral("addProject"), true);
    add->setFixedSize(26, 26);
    connect(add, &QPushButton::clicked, this, &TasksSidebar::openProjectForm);
    // The header sits outside m_projects, so it stays in place when rebuildProjects() empties that
    // layout, and a closed section can be opened again.
    layout->addWidget(sectionHeader(text(frame, u"projects"), QStringLiteral("projectsToggle"), add, [this] {
        m_projectsOpen = !m_projectsOpen;
        rebuildProjects();
    }));
    // The form is also kept out of m_projects, so rebuilding the project list neither deletes it
    // nor loses what is typed in it.
    m_form = new ProjectForm(frame, [this](const QString &name, const QString &colour, const QString &icon) {
        m_store.createProject(name, colour, icon);
    });
    layout->addWidget(m_form);
    m_projects = new QVBoxLayout;
    m_projects->setSpacing(1);
    layout->addLayout(m_projects);

    // Header and rows share one box, so rebuildMilestones() can hide the whole section in one
    // call.
    m_milestonesBox = new QWidget;
    auto *milestonesLayout = new QVBoxLayout(m_milestonesBox);
    milestonesLayout->setContentsMargins(0, 0, 0, 0);
    milestonesLayout->setSpacing(2);
    milestonesLayout->addWidget(sectionHeader(text(frame, u"milestones"), QStringLiteral("milestonesToggle"), nullptr, [this] {
        m_milestonesOpen = !m_milestonesOpen;
        rebuildMilestones();
    }));
    m_milestones = new QVBoxLayout;
    milestonesLayout->addLayout(m_milestones);
    layout->addWidget(m_milestonesBox);
    layout->addStretch(1);

    auto *settings = flatButton(QStringLiteral("settings"), text(frame, u"settings"), QStringLiteral("sidebarSettings"));
    settings->setContentsMargins(10, 0, 0, 0);
    connect(settings, &QPushButton::clicked, this, &TasksSidebar::settingsRequested);
    // The footer goes into the outer layout, not the scrolled content, so the settings button
    // stays visible however long the lists grow.
    auto *footer = new QVBoxLayout;
    footer->setContentsMargins(10, 6, 10, 10);
    footer->addWidget(settings);
    outer->addLayout(footer);
}

// Brings the sidebar in line with the store: checked filters, counts, projects, then milestones.
// Entries for the filters are reused, while project and milestone rows are thrown away and built
// again.
void TasksSidebar::rebuild()
{
    const TasksState &state = m_store.state();
    const QDate now = today();
    const bool noProject = state.selectedProjectId.isEmpty();
    int trash = 0;
    for (const Task &task : state.tasks)
        trash += task.archived ? 1 : 0;
    for (const auto &[filter, entry] : m_filters) {
        entry->setChecked(noProject && state.selectedFilter == filter);
        // Among the task filters, just these two show a number, taken from the length of the
        // filtered list. The trash count below is the number of archived tasks, and its entry
        // disappears at zero.
        if (filter == QLatin1String("today") || filter == QLatin1String("priority"))
            entry->setCount(QString::number(filteredTasks(state, filter, now).size()));
        if (filter == QLatin1String("trash")) {
            entry->setCount(QString::number(trash));
            entry->setVisible(trash > 0);
        }
    }
    // Rebuilding would destroy the rename field along with its text, so the list waits until the
    // rename has ended.
    if (m_renaming.isEmpty())
        rebuildProjects();
    rebuildMilestones();
}

// Opens the projects section first, so the list is visible below the form even if it was folded
// away.
void TasksSidebar::openProjectForm()
{
    m_projectsOpen = true;
    rebuildProjects();
    m_form->open();
}

// Empties the list and fills it again from the store. A closed section ends up empty, and a store
// without projects gets a hint in place of rows.
void TasksSidebar::rebuildProjects()
{
    frame::clearLayout(m_projects);
    if (!m_projectsOpen)
        return;
    const TasksState &state = m_store.state();
    if (state.projects.isEmpty()) {
        auto *empty = label(text(m_frame, u"noProjects"), "muted");
        empty->setObjectName(QStringLiteral("noProjects"));
        empty->setWordWrap(true);
        empty->setContentsMargins(10, 6, 10, 6);
        m_projects->addWidget(empty);
        return;
    }
    // Counts the tasks that are not archived in one pass, finished ones included. A project
    // without tasks has no key, and value() then gives 0.
    QHash<QString, int> counts;
    for (const Task &task : state.tasks)
        if (!task.archived)
            ++counts[task.projectId];
    for (const TaskProject &project : state.projects) {
        if (project.id == m_renaming) {
            auto *field = new QLineEdit(project.name);
            field->setObjectName(QStringLiteral("projectRenameField"));
            m_projects->addWidget(field);
            field->setFocus();
            field->selectAll();
            // Ends the rename once, whichever signal comes first. The id is copied because project
            // refers to an element of the store's state, which may have changed by the time this
            // runs.
            auto finish = [this, field, id = project.id](bool save) {
                if (m_renaming.isEmpty())
                    return;
                // Cleared before anything else, so a second signal, such as focus loss while the
                // field is being removed, returns at the check above. It also lets a rebuild()
                // after the store update redraw the project list.
                m_renaming.clear();
                const QString name = field->text().trimmed();
                if (save && !name.isEmpty())
                    m_store.updateProject(id, {{QStringLiteral("name"), name}});
                else
                    rebuildProjects();
            };
            // editingFinished comes on Enter and on loss of focus, so clicking elsewhere saves the
            // new name too.
            connect(field, &QLineEdit::editingFinished, this, [finish] { finish(true); });
            auto *escape = new QAction(field);
            escape->setShortcut(Qt::Key_Escape);
            // Restricts Escape to the time the field itself has focus, leaving the key free for
            // the rest of the window.
            escape->setShortcutContext(Qt::WidgetShortcut);
            field->addAction(escape);
            connect(escape, &QAction::triggered, this, [finish] { finish(false); });
            continue;
        }
        auto *entry = new SidebarEntry(projectIconFile(project.icon), project.name, QStringLiteral("project_") + project.id);
        entry->setIconColour(hexColor(project.color));
        entry->setCount(QString::number(counts.value(project.id)));
        entry->setChecked(state.selectedProjectId == project.id);
        connect(entry, &QAbstractButton::clicked, this, [this, id = project.id] { m_store.selectProject(id); });
        // The id is captured by value, as this runs long after the loop variable is gone.
        entry->onContextMenu = [this, id = project.id](const QPoint &pos) { showProjectMenu(id, pos); };
        m_projects->addWidget(entry);
    }
}

// projectId must belong to a project in the store: the field made for it is what clears
// m_renaming, and until then rebuild() skips the list. The field appears only while the projects
// section is open.
void TasksSidebar::startRename(const QString &projectId)
{
    m_renaming = projectId;
    rebuildProjects();
}

// Does nothing when the project no longer exists. popup() returns at once, so the actions run
// after this method has ended and capture the id and name by value instead of the pointer into the
// store's state.
void TasksSidebar::showProjectMenu(const QString &projectId, const QPoint &globalPos)
{
    const TaskProject *project = m_store.state().project(projectId);
    if (!project)
        return;
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("projectMenu"));
    // A new menu is made for each right click, so it deletes itself on closing instead of piling
    // up under the sidebar.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(text(m_frame, u"rename"), this, [this, projectId] { startRename(projectId); });
    menu->addAction(text(m_frame, u"delete"), this, [this, projectId, name = project->name] {
        // The project is deleted from the callback handed to the dialog, not when the menu entry
        // is chosen.
        m_frame.dialogs.confirm(text(m_frame, u"deleteProjectQuestion", {{QStringLiteral("name"), name}}),
                                [this, projectId] { m_store.deleteProject(projectId); });
    });
    menu->popup(globalPos);
}

// Shows the milestones of the selected project. With no project selected, or none of its own, the
// whole box is hidden; with the section closed, the header stays and the rows are left out.
void TasksSidebar::rebuildMilestones()
{
    frame::clearLayout(m_milestones);
    const TasksState &state = m_store.state();
    QList<TaskMilestone> milestones;
    for (const TaskMilestone &milestone : state.milestones)
        if (!state.selectedProjectId.isEmpty() && milestone.projectId == state.selectedProjectId)
            milestones.append(milestone);
    m_milestonesBox->setVisible(!milestones.isEmpty());
    if (!m_milestonesOpen)
        return;
    for (const TaskMilestone &milestone : milestones) {
        // Archived tasks count towards neither number, so archiving a finished task lowers both
        // done and total.
        int total = 0, done = 0;
        for (const Task &task : state.tasks)
            if (!task.archived && task.milestoneId == milestone.id) {
                ++total;
                done += state.isDone(task) ? 1 : 0;
            }
        auto *row = new QWidget;
        row->setObjectName(QStringLiteral("milestone_") + milestone.id);
        auto *layout = new QGridLayout(row);
        layout->setContentsMargins(12, 4, 10, 6);
        layout->setHorizontalSpacing(8);
        layout->setVerticalSpacing(4);
        auto *dot = new QLabel;
        dot->setFixedSize(9, 9);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(hexColor(milestone.color).name()));
        auto *name = new QLabel(milestone.name);
        auto *count = label(QStringLiteral("%1/%2").arg(done).arg(total), "muted");
        count->setObjectName(QStringLiteral("milestoneProgress"));
        auto *bar = new QFrame;
        bar->setFixedHeight(4);
        // Whole percent, rounded down, with 0 for a milestone without tasks to avoid dividing by
        // zero: 1 of 3 gives 33.
        const int percent = total ? done * 100 / total : 0;
        // The bar is a gradient with two stops almost on top of each other, which makes a hard
        // edge. At 33 percent the milestone colour ends at 0.33 and the track starts at 0.3301; at
        // 100 percent min() keeps the stop from passing 1. For the track, darker(80) lightens the
        // fill in dark mode, since factors below 100 brighten, and darker(108) deepens it slightly
        // in light mode.
        bar->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 %1, stop:%2 %1, stop:%3 %4, stop:1 %4);"
                                          " border-radius: 2px;")
                               .arg(hexColor(milestone.color).name())
                               .arg(percent / 100.0)
                               .arg(std::min(1.0, percent / 100.0 + 0.0001))
                               .arg(softFill().darker(frame::theme::isDark() ? 80 : 108).name()));
        layout->addWidget(dot, 0, 0, Qt::AlignVCenter);
        layout->addWidget(name, 0, 1);
        layout->addWidget(count, 0, 2, Qt::AlignRight);
        // Spans the name and count columns, so the bar starts level with the name and not under
        // the dot.
        layout->addWidget(bar, 1, 1, 1, 2);
        m_milestones->addWidget(row);
    }
}

} // namespace tasks
