/*
 * Shows the selected task in four tabs and gathers typed text into few store updates. The detail
 * tab reports typing to PendingPatch, which collects the fields of one task and writes them
 * together after a pause or on flush(). showTask() is the way in: it flushes text of the previous
 * task, remembers the new id and reloads the tabs. A store write can call back into showTask(), so
 * state is settled before writing and task pointers are fetched again afterwards.
 */
#include "task_detail_panel.h"

#include "task_detail_tabs.h"
#include "tasks_ui_common.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/tasks/model/tasks_store.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace tasks {

PendingPatch::PendingPatch(TasksStore &store, QObject *parent)
    : QObject(parent), m_store(store), m_save(kDelayMs, [this] { return write(); })
{
}

void PendingPatch::change(const QString &taskId, const QString &field, const QString &value)
{
    // The patch belongs to a single task, so text for the old one must be written before m_taskId
    // changes; otherwise it would land in the new task.
    if (taskId != m_taskId)
        flush();
    m_taskId = taskId;
    // A later value replaces the earlier one for the same field: typing "B", "Bu", "Buy" leaves
    // just "Buy" to write.
    m_patch.insert(field, value);
    m_save.schedule();
}

autosave::SaveStatus PendingPatch::write()
{
    // Callers flush without checking whether something was typed, so an empty patch counts as
    // saved.
    if (m_patch.isEmpty())
        return autosave::SaveStatus::Saved;
    // The patch is emptied before the store is touched. If the update calls back into the panel,
    // pending() is already false and a nested flush finds nothing to write twice.
    const QJsonObject patch = std::exchange(m_patch, {});
    // A task deleted meanwhile leaves nothing to write; the panel goes on with the next.
    if (!m_store.state().task(m_taskId))
        return autosave::SaveStatus::Saved;
    try {
        m_store.updateTask(m_taskId, patch);
    } catch (const frame::StorageError &) {
        // The change stands in memory and on screen; the next change writes it again.
        return autosave::SaveStatus::Failed;
    }
    return autosave::SaveStatus::Saved;
}

// m_pending has to exist before m_detail, which keeps a reference to it; the declaration order of
// the members ensures this.
TaskDetailPanel::TaskDetailPanel(frame::FrameContext &frame, TasksStore &store, std::function<qint64()> monotonicMs, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_pending(new PendingPatch(store, this)), m_tabs(new QTabBar),
      m_pages(new QStackedWidget), m_detail(new DetailTab(frame, store, *m_pending)),
      m_time(new TimeTab(frame, store, std::move(monotonicMs))), m_activity(new ActivityTab(frame, store)),
      m_links(new LinksTab(frame, store))
{
    setObjectName(QStringLiteral("taskDetail"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(420);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *head = new QHBoxLayout;
    head->setContentsMargins(12, 6, 8, 0);
    m_tabs->setObjectName(QStringLiteral("detailTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    // The order of these labels, of the pages added below and of the Tab enum must agree, because
    // the tab index is used directly as page index.
    for (QStringView key : {u"tabDetail", u"tabTime", u"tabActivity", u"tabLinks"})
        m_tabs->addTab(text(frame, key));
    auto *close = flatButton(QStringLiteral("x"), text(frame, u"close"), QStringLiteral("detailClose"), true);
    head->addWidget(m_tabs, 1);
    head->addWidget(close);
    layout->addLayout(head);
    for (QWidget *tab : {static_cast<QWidget *>(m_detail), static_cast<QWidget *>(m_time), static_cast<QWidget *>(m_activity),
                         static_cast<QWidget *>(m_links)}) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(tab);
        m_pages->addWidget(scroll);
    }
    layout->addWidget(m_pages, 1);
    connect(m_tabs, &QTabBar::currentChanged, m_pages, &QStackedWidget::setCurrentIndex);
    // Closing just clears the selection in the store. The panel hides when showTask() is then
    // called with an id that has no task.
    connect(close, &QPushButton::clicked, this, [this] { m_store.selectTask({}); });
    hide();
}

void TaskDetailPanel::setTab(Tab tab) { m_tabs->setCurrentIndex(tab); }

void TaskDetailPanel::flush() { m_pending->flush(); }

void TaskDetailPanel::showTask(const QString &taskId)
{
    const Task *task = m_store.state().task(taskId);
    if (!task) {
        if (!m_taskId.isEmpty())
            m_pending->flush();
        m_taskId.clear();
        hide();
        return;
    }
    const bool same = taskId == m_taskId;
    if (!same) {
        // Writing the previous task's text changes the store, which calls back here.
        m_pending->flush();
        // The flush may have changed the store, so the pointer taken earlier can be stale and the
        // task may be gone.
        task = m_store.state().task(taskId);
        if (!task)
            return;
        m_taskId = taskId;
        m_tabs->setCurrentIndex(Detail);
    }
    // For the same task this is a refresh: the open tab is kept, and the tabs are told so that
    // they can spare text being typed.
    refreshTabs(*task, same);
    show();
}

void TaskDetailPanel::refreshTabs(const Task &task, bool sameTask)
{
    m_tabs->setTabText(Activity, task.comments.isEmpty() ? text(m_frame, u"tabActivity")
                                                         : text(m_frame, u"tabActivity") + QStringLiteral(" (%1)").arg(task.comments.size()));
    m_detail->load(task, sameTask);
    m_time->load(task, sameTask);
    m_activity->load(task, sameTask);
    m_links->load(task, sameTask);
}

} // namespace tasks
