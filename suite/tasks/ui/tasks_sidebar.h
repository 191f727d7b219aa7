#pragma once
// The sidebar: quick filters with their counts, the projects (with the new-project form,
// rename and delete) and the open project's milestones with their progress.
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLineEdit;
class QVBoxLayout;

namespace tasks {

class TasksStore;

class ProjectForm;
class SidebarEntry;

class TasksSidebar : public QWidget
{
    Q_OBJECT
public:
    TasksSidebar(frame::FrameContext &frame, TasksStore &store, QWidget *parent = nullptr);

    void rebuild();
    void openProjectForm();
    void startRename(const QString &projectId);

Q_SIGNALS:
    void settingsRequested();

private:
    void rebuildProjects();
    void rebuildMilestones();
    void showProjectMenu(const QString &projectId, const QPoint &globalPos);

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QList<std::pair<QString, SidebarEntry *>> m_filters;
    QWidget *m_projectsHeader = nullptr;
    bool m_projectsOpen = true;
    bool m_milestonesOpen = true;
    ProjectForm *m_form = nullptr;
    QVBoxLayout *m_projects = nullptr;
    QWidget *m_milestonesBox = nullptr;
    QVBoxLayout *m_milestones = nullptr;
    QString m_renaming;
};

} // namespace tasks
