/*
 * Shows which tasks block the current one and which it blocks, and lets the user add or remove
 * such links. load() takes over the task, fills both lists and ends with rebuildResults(), which
 * also runs whenever the search text changes. The lists come from the task passed in, while the
 * search looks the task up in the store under m_taskId, so that id has to be set first. Clicks
 * write to the store and do not edit the two lists themselves; load() fills those again.
 */
#include "task_detail_tabs.h"
#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/tasks/model/tasks_store.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tasks {

LinksTab::LinksTab(frame::FrameContext &frame, TasksStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(8);
    // Appends a heading, an empty list layout and a gap, and returns the list, so the order of the
    // calls below is the order on screen.
    auto section = [&](QStringView key) {
        auto *heading = new QLabel(text(frame, key));
        heading->setProperty("tasks", "field");
        layout->addWidget(heading);
        auto *list = new QVBoxLayout;
        list->setSpacing(4);
        layout->addLayout(list);
        layout->addSpacing(6);
        return list;
    };
    m_blockedBy = section(u"blockedBy");
    m_blocks = section(u"blocks");
    auto *addHeading = new QLabel(text(frame, u"addLink"));
    addHeading->setProperty("tasks", "field");
    layout->addWidget(addHeading);
    auto *directions = new QHBoxLayout;
    m_directionBlockedBy = new QPushButton(text(frame, u"directionBlockedBy"));
    m_directionBlockedBy->setObjectName(QStringLiteral("directionBlockedBy"));
    m_directionBlocks = new QPushButton(text(frame, u"directionBlocks"));
    m_directionBlocks->setObjectName(QStringLiteral("directionBlocks"));
    for (QPushButton *button : {m_directionBlockedBy, m_directionBlocks}) {
        button->setProperty("tasks", "chip");
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        directions->addWidget(button);
    }
    directions->addStretch();
    m_directionBlockedBy->setChecked(true);
    layout->addLayout(directions);
    // A click toggles a checkable button by itself, so pressing the chip that is already on would
    // switch it off. Setting both states keeps exactly one chip checked, in step with
    // m_blockedByDirection.
    connect(m_directionBlockedBy, &QPushButton::clicked, this, [this] {
        m_blockedByDirection = true;
        m_directionBlockedBy->setChecked(true);
        m_directionBlocks->setChecked(false);
    });
    connect(m_directionBlocks, &QPushButton::clicked, this, [this] {
        m_blockedByDirection = false;
        m_directionBlockedBy->setChecked(false);
        m_directionBlocks->setChecked(true);
    });
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("linkSearch"));
    m_search->setPlaceholderText(text(frame, u"searchTaskPlaceholder"));
    layout->addWidget(m_search);
    m_results = new QVBoxLayout;
    m_results->setSpacing(2);
    layout->addLayout(m_results);
    layout->addStretch(1);
    connect(m_search, &QLineEdit::textChanged, this, &LinksTab::rebuildResults);
}

void LinksTab::load(const Task &task, bool sameTask)
{
    // Clearing a non-empty field fires textChanged, which runs rebuildResults() while m_taskId
    // still names the previous task; the call at the end of load() replaces that result.
    if (!sameTask)
        m_search->clear();
    m_taskId = task.id;
    const TasksState &state = m_store.state();
    const auto fill = [&](QVBoxLayout *list, const QStringList &ids, bool blockers) {
        frame::clearLayout(list);
        if (ids.isEmpty()) {
            list->addWidget(label(text(m_frame, u"noDependency"), "muted"));
            return;
        }
        for (const QString &id : ids) {
            const Task *other = state.task(id);
            if (!other)
                continue;
            auto *row = new QFrame;
            row->setProperty("role", "card");
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(8, 4, 4, 4);
            auto *open = flatButton({}, displayTitle(m_frame, *other), QStringLiteral("link_") + id);
            const TaskColumn *column = state.column(other->columnId);
            auto *columnLabel = label(column ? column->title : QString(), "muted");
            auto *remove = flatButton(QStringLiteral("x"), text(m_frame, u"remove"), QStringLiteral("unlink_") + id, true);
            rowLayout->addWidget(open, 1);
            rowLayout->addWidget(columnLabel);
            rowLayout->addWidget(remove);
            list->addWidget(row);
            // The handlers copy the id because they run after this loop, when its reference is
            // gone.
            connect(open, &QPushButton::clicked, this, [this, id] { m_store.selectTask(id); });
            connect(remove, &QPushButton::clicked, this, [this, id, blockers] {
                // The waiting task comes first, its blocker second. If A waits for B, the button
                // on B's row in A's panel and the one on A's row in B's panel both call
                // removeDependency(A, B).
                blockers ? m_store.removeDependency(m_taskId, id) : m_store.removeDependency(id, m_taskId);
            });
        }
    };
    fill(m_blockedBy, task.blockedBy, true);
    fill(m_blocks, task.blocks, false);
    // Needed even when the search text is unchanged, because a new or removed link changes which
    // tasks may be offered.
    rebuildResults();
}

void LinksTab::rebuildResults()
{
    frame::clearLayout(m_results);
    const TasksState &state = m_store.state();
    const Task *task = state.task(m_taskId);
    if (!task)
        return;
    const QString query = m_search->text().trimmed().toLower();
    if (query.isEmpty()) {
        m_results->addWidget(label(text(m_frame, u"typeToSearch"), "muted"));
        return;
    }
    int shown = 0;
    for (const Task &other : state.tasks) {
        if (shown >= 10)
            break;
        // Candidates are unarchived tasks of the same project that are not yet linked in either
        // direction. The query is trimmed and in lower case, so " Rep " finds "Weekly report"; a
        // task without a title never matches.
        if (other.archived || other.id == task->id || other.projectId != task->projectId || task->blockedBy.contains(other.id)
            || task->blocks.contains(other.id) || !other.title.toLower().contains(query))
            continue;
        ++shown;
        auto *result = flatButton({}, displayTitle(m_frame, other), QStringLiteral("linkResult_") + other.id);
        m_results->addWidget(result);
        connect(result, &QPushButton::clicked, this, [this, id = other.id] {
            if (m_blockedByDirection)
                m_store.addDependency(m_taskId, id);
            else
                m_store.addDependency(id, m_taskId);
            // Fires textChanged, so the hits give way to the typing hint.
            m_search->clear();
        });
    }
    if (!shown)
        m_results->addWidget(label(text(m_frame, u"noTaskFound"), "muted"));
}

} // namespace tasks
