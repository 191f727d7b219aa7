#pragma once
// The detail panel of the selected task, with the tabs Détail, Temps, Activité and Liens.
// Choices write at once; typed texts (title, description, assignee) are gathered and
// written once typing pauses, so a title typed letter by letter is one change and one
// activity entry. Pending text is written before the panel shows another task, closes or
// goes away.
#include "suite/common/autosave/autosave.h"

#include <QJsonObject>
#include <QWidget>
#include <functional>

namespace frame {
struct FrameContext;
}

class QLabel;
class QStackedWidget;
class QTabBar;

namespace tasks {

struct Task;
class TasksStore;

class DetailTab;
class TimeTab;
class ActivityTab;
class LinksTab;

// Typed changes of one task, written after a pause (and at the latest after the
// autosave's maximum wait) as one tracked update.
class PendingPatch : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDelayMs = 600;

    explicit PendingPatch(TasksStore &store, QObject *parent = nullptr);

    void change(const QString &taskId, const QString &field, const QString &value);
    void flush() { m_save.flush(); }
    bool pending(const QString &field) const { return m_patch.contains(field); }
    bool hasPending() const { return !m_patch.isEmpty(); }

private:
    autosave::SaveStatus write();

    TasksStore &m_store;
    QString m_taskId;
    QJsonObject m_patch;
    autosave::Autosave m_save; // last: its final write reads the members above
};

class TaskDetailPanel : public QWidget
{
    Q_OBJECT
public:
    enum Tab { Detail, Time, Activity, Links };

    TaskDetailPanel(frame::FrameContext &frame, TasksStore &store, std::function<qint64()> monotonicMs, QWidget *parent = nullptr);

    // Shows the task (hides the panel for an empty id) and refreshes what it shows.
    void showTask(const QString &taskId);
    void flush();
    void setTab(Tab tab);
    QString taskId() const { return m_taskId; }
    PendingPatch &pending() { return *m_pending; }
    TimeTab *timeTab() const { return m_time; }

private:
    void refreshTabs(const Task &task, bool sameTask);

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QString m_taskId;
    PendingPatch *m_pending;
    QTabBar *m_tabs;
    QStackedWidget *m_pages;
    DetailTab *m_detail;
    TimeTab *m_time;
    ActivityTab *m_activity;
    LinksTab *m_links;
};

} // namespace tasks
