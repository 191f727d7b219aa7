#pragma once
// The windows drawn over the Tasks page: search, settings, statistics, export, keyboard
// shortcuts (each open while the store says so), the new-column window and the task's
// context menu. sync() makes what is on screen follow the store.
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QPointer>
#include <QWidget>

namespace frame {
struct FrameContext;
}

namespace tasks {

class TasksStore;

class TasksWindows : public QObject
{
    Q_OBJECT
public:
    TasksWindows(frame::FrameContext &frame, TasksStore &store, QWidget *page);

    void sync();
    void openColumnWindow();
    // Closes the new-column or export window; false when neither was open.
    bool closeOwnWindow();
    bool anyOpen() const;

    frame::PageOverlay *search() const { return m_search; }
    frame::PageOverlay *settings() const { return m_settings; }
    frame::PageOverlay *stats() const { return m_stats; }
    frame::PageOverlay *exportWindow() const { return m_export; }
    frame::PageOverlay *shortcuts() const { return m_shortcuts; }
    frame::PageOverlay *columnWindow() const { return m_column; }
    QWidget *contextMenu() const { return m_contextMenu; }

    // The export of the filtered tasks to a chosen file; false (and a message) on failure.
    bool exportTo(const QString &path, bool xlsx);

private:
    frame::PageOverlay *makeSearch();
    frame::PageOverlay *makeSettings();
    frame::PageOverlay *makeStats();
    frame::PageOverlay *makeExport();
    frame::PageOverlay *makeShortcuts();
    void syncContextMenu();

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QWidget *m_page;
    QPointer<frame::PageOverlay> m_search, m_settings, m_stats, m_export, m_shortcuts, m_column;
    QPointer<QWidget> m_contextMenu;
    QString m_settingsProject;
};

} // namespace tasks
