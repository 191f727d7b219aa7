#pragma once
// Reminder notifications while the Tasks page is open: a check at start and every 30 s.
// A reminder is shown once, then cleared. One whose time passed while nothing checked
// (the program was closed) is shown late at the next check rather than lost.
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QTimer>
#include <functional>

namespace frame {
class DesktopNotifier;
}

namespace tasks {

class TasksStore;
struct Task;

class TaskReminders : public QObject
{
    Q_OBJECT
public:
    static constexpr int intervalMs = 30'000;
    static constexpr int aheadMs = 30'000;

    TaskReminders(TasksStore &store, frame::DesktopNotifier &notifier, QObject *parent = nullptr);

    // Tests give their own clock.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // Asks for permission once when undecided, checks now, then every intervalMs.
    void start();
    void check();

    // "Rappel : {title}" and the body shown for a task.
    static QString titleFor(const Task &task);
    static QString bodyFor(const Task &task);

private:
    TasksStore &m_store;
    frame::DesktopNotifier &m_notifier;
    std::function<QDateTime()> m_clock;
    QTimer m_timer;
    QSet<QString> m_notified; // task id and reminder text, for this run
};

} // namespace tasks
