/*
 * Scans the store's unarchived tasks on a 30 s timer and turns each reminder that is due into a
 * desktop notification. Nothing runs before start(). check() reads the permission again on each
 * tick, so a grant that comes later takes effect from then on.
 */
#include "task_reminders.h"

#include "suite/frame/model/notifications/desktop_notifier.h"
#include "tasks_store.h"

namespace tasks {

TaskReminders::TaskReminders(TasksStore &store, frame::DesktopNotifier &notifier, QObject *parent)
    : QObject(parent), m_store(store), m_notifier(notifier), m_clock([] { return QDateTime::currentDateTime(); })
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &TaskReminders::check);
}

void TaskReminders::start()
{
    if (m_notifier.permission() == frame::DesktopNotifier::Permission::Undecided)
        m_notifier.requestPermission();
    check();
    m_timer.start();
}

void TaskReminders::check()
{
    if (m_notifier.permission() != frame::DesktopNotifier::Permission::Granted)
        return;
    // Looks one interval ahead, so a reminder need not wait for the tick after it: at 09:29:40 the
    // limit is 09:30:10 and 09:30 is shown 20 s early.
    const QDateTime limit = m_clock().addMSecs(aheadMs);
    // Collected first, because setReminder below changes the store whose tasks this loop walks.
    QList<Task> due;
    for (const Task &task : m_store.state().tasks) {
        if (task.archived || task.reminder.isEmpty() || m_notified.contains(task.id + task.reminder))
            continue;
        // A local date and time, "2025-03-10T09:30".
        const QDateTime when = QDateTime::fromString(task.reminder, Qt::ISODate);
        if (when.isValid() && when <= limit)
            due.append(task);
    }
    for (const Task &task : std::as_const(due)) {
        // A new reminder time makes a new key, so the same task can notify again.
        m_notified.insert(task.id + task.reminder);
        m_notifier.notify(titleFor(task), bodyFor(task));
        m_store.setReminder(task.id, {});
    }
}

QString TaskReminders::titleFor(const Task &task)
{
    return QStringLiteral("Rappel : ") + (task.title.isEmpty() ? QStringLiteral("Tâche sans titre") : task.title);
}

QString TaskReminders::bodyFor(const Task &task)
{
    if (task.description.isEmpty())
        return QStringLiteral("Nimbeo Tâches");
    if (task.description.size() <= 80)
        return task.description;
    return task.description.left(80) + QStringLiteral("…");
}

} // namespace tasks
