// The settings window of the Tasks page: projects, their columns and milestones, the trash.
#include "tasks_windows.h"

#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/tasks/model/tasks_store.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tasks {
namespace {

// Builds the settings window from the store's current state: a project chooser, a form for the
// chosen project with its columns and milestones, and the trash. m_settingsProject remembers the
// choice between builds and is corrected first, since everything below depends on it. The widgets
// hold no state that is saved later as a whole; each handler sends its own change to the store
// straight away. Handlers keep copies of ids rather than references into the state, and deletions
// go through a confirmation first.
QLabel *sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("tasks", "field");
    return label;
}

// The swatch is a plain filled square, used in the colour lists and beside the project names.
QIcon swatchIcon(const QString &colour)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(hexColor(colour));
    return QIcon(pixmap);
}

// A choice among colours; the current colour is kept even when it is not a preset.
QComboBox *colourChooser(const QStringList &presets, const QString &current, const QString &objectName)
{
    // Each entry stores its colour string as item data as well as text, and callers read the
    // choice back with currentData().
    auto *box = new QComboBox;
    box->setObjectName(objectName);
    QStringList colours = presets;
    // A colour outside the presets is put first: with presets A and B and current C, the list
    // becomes C, A, B with C selected. Without this step, the box would show the first preset
    // instead of the stored colour.
    if (!current.isEmpty() && !colours.contains(current))
        colours.prepend(current);
    for (const QString &colour : colours)
        box->addItem(swatchIcon(colour), colour, colour);
    // An empty current colour selects the first preset, so presets must not be empty. The lower
    // bound of 0 covers findData() returning -1 when there is no match.
    box->setCurrentIndex(std::max(0, box->findData(current.isEmpty() ? presets.first() : current)));
    return box;
}

} // namespace

frame::PageOverlay *TasksWindows::makeSettings()
{
    const TasksState &state = m_store.state();
    auto *window = new frame::PageOverlay(m_page, 620, text(m_frame, u"settings"));
    window->setObjectName(QStringLiteral("settingsWindow"));
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content area asks for 560 pixels, or less on a low page: a page 600 high gives 440.
    // Longer content scrolls.
    scroll->setMinimumHeight(std::min(560, m_page->height() - 160));
    auto *content = new QWidget;
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 8, 0);
    body->setSpacing(10);
    scroll->setWidget(content);
    window->body()->addWidget(scroll);
    connect(window, &frame::PageOverlay::dismissed, this, [this] { m_store.setWindowOpen(TaskWindow::Settings, false); });

    // The remembered project may have been deleted since the last build, or none was chosen yet.
    // The first project then takes its place, or an empty id when there are no projects.
    if (!state.project(m_settingsProject))
        m_settingsProject = state.projects.isEmpty() ? QString() : state.projects.first().id;

    // Project chooser and creation row
    auto *chooserRow = new QHBoxLayout;
    auto *chooser = new QComboBox;
    chooser->setObjectName(QStringLiteral("settingsProject"));
    for (const TaskProject &project : state.projects)
        chooser->addItem(swatchIcon(project.color), project.name, project.id);
    chooser->setCurrentIndex(std::max(0, chooser->findData(m_settingsProject)));
    chooser->setVisible(!state.projects.isEmpty());
    chooserRow->addWidget(chooser, 1);
    body->addLayout(chooserRow);
    // The choice is kept in this object and not in the store, so no store call goes with it and
    // sync() has to be called here. The activated signal comes only from the user, not from
    // setCurrentIndex().
    connect(chooser, &QComboBox::activated, this, [this, chooser](int index) {
        m_settingsProject = chooser->itemData(index).toString();
        sync();
    });
    auto *createRow = new QHBoxLayout;
    auto *newProject = new QLineEdit;
    newProject->setObjectName(QStringLiteral("settingsNewProject"));
    newProject->setPlaceholderText(text(m_frame, u"newProjectPlaceholder"));
    auto *newProjectColour = colourChooser(projectColors(), projectColors().first(), QStringLiteral("settingsNewProjectColour"));
    auto *createProject = primaryButton(text(m_frame, u"create"), QStringLiteral("settingsCreateProject"));
    createRow->addWidget(newProject, 1);
    createRow->addWidget(newProjectColour);
    createRow->addWidget(createProject);
    body->addLayout(createRow);
    // Shared by the button and the Return key. A blank name does nothing; otherwise the new
    // project's id becomes the remembered choice, so the next build of the window shows it.
    const auto addProject = [this, newProject, newProjectColour] {
        const QString name = newProject->text().trimmed();
        if (name.isEmpty())
            return;
        m_settingsProject = m_store.createProject(name, newProjectColour->currentData().toString(), QStringLiteral("Folder")).id;
    };
    connect(createProject, &QPushButton::clicked, this, addProject);
    connect(newProject, &QLineEdit::returnPressed, this, addProject);

    // This pointer refers into the store's state and is used only while building. The one
    // exception to plain reading is that names and ids needed later are copied into the handlers.
    const TaskProject *project = state.project(m_settingsProject);
    if (!project) {
        body->addWidget(label(text(m_frame, u"selectOrCreateProject"), "muted"));
    } else {
        const QString projectId = project->id;
        body->addWidget(sectionTitle(text(m_frame, u"projectName")));
        auto *nameRow = new QHBoxLayout;
        auto *name = new QLineEdit(project->name);
        name->setObjectName(QStringLiteral("settingsProjectName"));
        auto *removeProject = flatButton(QStringLiteral("trash-2"), text(m_frame, u"delete"), QStringLiteral("settingsDeleteProject"), true);
        nameRow->addWidget(name, 1);
        nameRow->addWidget(removeProject);
        body->addLayout(nameRow);
        // Giving up the focus on Return ends the edit visibly. It can make editingFinished arrive
        // twice, which the comparison in the next handler absorbs.
        connect(name, &QLineEdit::returnPressed, name, [name] { name->clearFocus(); });
        // The project is looked up again by id because it may have changed or gone since the
        // window was built. A blank or unchanged name is not sent, so merely leaving the field
        // causes no store update.
        connect(name, &QLineEdit::editingFinished, this, [this, name, projectId] {
            const QString value = name->text().trimmed();
            const TaskProject *current = m_store.state().project(projectId);
            if (current && !value.isEmpty() && value != current->name)
                m_store.updateProject(projectId, {{QStringLiteral("name"), value}});
        });
        // The name in the question is the one from when the window was built, while the deletion
        // itself goes by id. The inner callback captures no widgets, so it doesn't depend on this
        // window still existing when the user answers.
        connect(removeProject, &QPushButton::clicked, this, [this, projectId, projectName = project->name] {
            m_frame.dialogs.confirm(text(m_frame, u"deleteProjectQuestion", {{QStringLiteral("name"), projectName}}),
                                    [this, projectId] { m_store.deleteProject(projectId); });
        });

        body->addWidget(sectionTitle(text(m_frame, u"columns")));
        const QList<TaskColumn> columns = state.projectColumns(projectId);
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(6);
        for (int i = 0; i < columns.size(); ++i) {
            const TaskColumn &column = columns.at(i);
            // Object names end in the column's id, which keeps the fields of different rows apart.
            auto *colour = colourChooser(columnColors(), column.color, QStringLiteral("columnColour_") + column.id);
            auto *title = new QLineEdit(column.title);
            title->setObjectName(QStringLiteral("columnTitle_") + column.id);
            // A column without a limit shows an empty field with the placeholder.
            auto *wip = new QLineEdit(column.wipLimit ? QString::number(*column.wipLimit) : QString());
            wip->setObjectName(QStringLiteral("columnWip_") + column.id);
            wip->setPlaceholderText(QStringLiteral("WIP"));
            wip->setValidator(new QIntValidator(1, 9999, wip));
            wip->setMaximumWidth(64);
            grid->addWidget(colour, i, 0);
            grid->addWidget(title, i, 1);
            grid->addWidget(wip, i, 2);
            // A colour is saved as soon as it is picked, apart from the title and limit. The
            // signal also comes when the same colour is picked again, and the same value is then
            // sent once more.
            connect(colour, &QComboBox::activated, this, [this, colour, id = column.id] {
                m_store.updateColumn(id, {{QStringLiteral("color"), colour->currentData().toString()}});
            });
            // Title and limit share one handler, which runs when either field is finished and
            // reads both. The patch holds only what differs from the store: with the title
            // untouched and the limit changed from 3 to 5, it contains wipLimit alone.
            const auto save = [this, title, wip, id = column.id] {
                // The comparison must use the column as it is now, not as it was at build time. A
                // column deleted in the meantime ends the handler here.
                const TaskColumn *current = m_store.state().column(id);
                if (!current)
                    return;
                QJsonObject patch;
                if (const QString value = title->text().trimmed(); !value.isEmpty() && value != current->title)
                    patch.insert(QStringLiteral("title"), value);
                const int limit = wip->text().toInt();
                if ((limit >= 1 ? std::optional<int>(limit) : std::nullopt) != current->wipLimit)
                    patch.insert(QStringLiteral("wipLimit"), limit >= 1 ? QJsonValue(limit) : QJsonValue(QJsonValue::Null));
                // Leaving a field without a change gives an empty patch, and the store is not
                // called.
                if (!patch.isEmpty())
                    m_store.updateColumn(id, patch);
            };
            connect(title, &QLineEdit::editingFinished, this, save);
            connect(wip, &QLineEdit::editingFinished, this, save);
            // The only column of a project gets no delete button, so a project can't lose its last
            // column from this row.
            if (columns.size() > 1) {
                auto *remove = flatButton(QStringLiteral("trash-2"), text(m_frame, u"delete"), QStringLiteral("columnDelete_") + column.id, true);
                grid->addWidget(remove, i, 3);
                connect(remove, &QPushButton::clicked, this, [this, id = column.id, columnTitle = column.title] {
                    m_frame.dialogs.confirm(text(m_frame, u"deleteNamedQuestion", {{QStringLiteral("name"), columnTitle}}),
                                            [this, id] { m_store.deleteColumn(id); });
                });
            }
        }
        grid->setColumnStretch(1, 1);
        body->addLayout(grid);
        auto *newColumnRow = new QHBoxLayout;
        auto *newColumn = new QLineEdit;
        newColumn->setObjectName(QStringLiteral("settingsNewColumn"));
        newColumn->setPlaceholderText(text(m_frame, u"newColumnPlaceholder"));
        auto *newColumnColour = colourChooser(columnColors(), columnColors().first(), QStringLiteral("settingsNewColumnColour"));
        auto *addColumn = flatButton(QStringLiteral("plus"), text(m_frame, u"newColumn"), QStringLiteral("settingsAddColumn"), true);
        newColumnRow->addWidget(newColumnColour);
        newColumnRow->addWidget(newColumn, 1);
        newColumnRow->addWidget(addColumn);
        body->addLayout(newColumnRow);
        // Used for both the button and the Return key; a title made only of spaces is ignored. The
        // project id is a copy, so the column goes to the project this form was built for.
        const auto createColumn = [this, newColumn, newColumnColour, projectId] {
            const QString title = newColumn->text().trimmed();
            if (!title.isEmpty())
                m_store.createColumn(projectId, title, newColumnColour->currentData().toString());
        };
        connect(addColumn, &QPushButton::clicked, this, createColumn);
        connect(newColumn, &QLineEdit::returnPressed, this, createColumn);

        body->addWidget(sectionTitle(text(m_frame, u"milestones")));
        // The state is read-only here and holds the milestones of all projects, so the matching
        // ones are copied into a list that can be sorted.
        QList<TaskMilestone> milestones;
        for (const TaskMilestone &milestone : state.milestones)
            if (milestone.projectId == projectId)
                milestones.append(milestone);
        // The oldest milestone comes first. The stable sort keeps the store's order for equal
        // creation times, so rows don't swap places between builds.
        std::stable_sort(milestones.begin(), milestones.end(), [](const TaskMilestone &a, const TaskMilestone &b) { return a.createdAt < b.createdAt; });
        for (const TaskMilestone &milestone : milestones) {
            auto *row = new QHBoxLayout;
            auto *dot = new QLabel;
            dot->setFixedSize(10, 10);
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 5px;").arg(hexColor(milestone.color).name()));
            auto *nameLabel = new QLabel(milestone.name);
            auto *due = label(milestone.dueDate, "muted");
            auto *remove = flatButton(QStringLiteral("trash-2"), text(m_frame, u"delete"), QStringLiteral("milestoneDelete_") + milestone.id, true);
            row->addWidget(dot);
            row->addWidget(nameLabel, 1);
            row->addWidget(due);
            row->addWidget(remove);
            body->addLayout(row);
            // The id and name are copied because the sorted list is local and is gone by the time
            // the button is clicked.
            connect(remove, &QPushButton::clicked, this, [this, id = milestone.id, milestoneName = milestone.name] {
                m_frame.dialogs.confirm(text(m_frame, u"deleteMilestoneQuestion", {{QStringLiteral("name"), milestoneName}}),
                                        [this, id] { m_store.deleteMilestone(id); });
            });
        }
        auto *milestoneRow = new QHBoxLayout;
        auto *milestoneName = new QLineEdit;
        milestoneName->setObjectName(QStringLiteral("settingsNewMilestone"));
        milestoneName->setPlaceholderText(text(m_frame, u"milestonePlaceholder"));
        // A new milestone is proposed for two weeks from today; the user can change the date in
        // the popup calendar.
        auto *milestoneDate = new QDateEdit(QDate::currentDate().addDays(14));
        milestoneDate->setObjectName(QStringLiteral("settingsMilestoneDate"));
        milestoneDate->setCalendarPopup(true);
        milestoneDate->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        auto *milestoneColour = colourChooser(milestoneColors(), milestoneColors().first(), QStringLiteral("settingsMilestoneColour"));
        auto *addMilestone = primaryButton(text(m_frame, u"add"), QStringLiteral("settingsAddMilestone"));
        milestoneRow->addWidget(milestoneColour);
        milestoneRow->addWidget(milestoneName, 1);
        milestoneRow->addWidget(milestoneDate);
        milestoneRow->addWidget(addMilestone);
        body->addLayout(milestoneRow);
        // The date field displays the day first, but the store receives the ISO form, year first.
        // Keep the two formats separate: the display format can change without touching stored
        // values. A blank name adds nothing.
        connect(addMilestone, &QPushButton::clicked, this, [this, milestoneName, milestoneDate, milestoneColour, projectId] {
            const QString value = milestoneName->text().trimmed();
            if (!value.isEmpty())
                m_store.createMilestone(projectId, value, milestoneColour->currentData().toString(), milestoneDate->date().toString(Qt::ISODate));
        });
    }

    // Archived tasks are counted over all projects, not just the chosen one, and emptyTrash()
    // likewise gets no project. The section is therefore outside the project form and appears even
    // when no project exists, but only if there is something in the trash.
    int archived = 0;
    for (const Task &task : state.tasks)
        archived += task.archived;
    if (archived) {
        body->addWidget(sectionTitle(text(m_frame, u"trash")));
        auto *trashRow = new QHBoxLayout;
        auto *count = label(text(m_frame, u"archivedCount", {{QStringLiteral("n"), archived}}), "muted");
        count->setObjectName(QStringLiteral("archivedCount"));
        auto *empty = flatButton(QStringLiteral("trash-2"), text(m_frame, u"emptyTrash"), QStringLiteral("emptyTrash"));
        empty->setStyleSheet(QStringLiteral("color: %1;").arg(frame::theme::step("red-500").name()));
        trashRow->addWidget(count, 1);
        trashRow->addWidget(empty);
        body->addLayout(trashRow);
        connect(empty, &QPushButton::clicked, this, [this] {
            m_frame.dialogs.confirm(text(m_frame, u"emptyTrashQuestion"), [this] { m_store.emptyTrash(); });
        });
    }
    // The stretch takes up spare height, so the rows stay together at the top when the content is
    // shorter than the scroll area.
    body->addStretch(1);
    return window;
}

} // namespace tasks
