#pragma once
// The list of the current quick filter's tasks, drawn by hand: a sortable header, then one
// row per task with its done circle, title and tags, project, priority, due date and the
// row's actions. Only the rows in view are drawn.
#include "suite/tasks/model/task_records.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QList>

namespace frame {
struct FrameContext;
}

namespace tasks {

class TasksStore;

enum class ListSort { Title, Project, Priority, Due };
enum class RowAction { Archive, Restore, Delete };

// The rows in the sort's order; ties keep the given order.
QList<Task> sortedTasks(QList<Task> tasks, ListSort sort, bool ascending, const QHash<QString, QString> &projectNames);

class TaskListView : public QAbstractScrollArea
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 40;
    static constexpr int kRowHeight = 50;

    TaskListView(frame::FrameContext &frame, TasksStore &store, QWidget *parent = nullptr);

    void rebuild();
    // A click on a header: ascending first, descending on the second click.
    void sortBy(ListSort sort);
    ListSort sort() const { return m_sort; }
    bool ascending() const { return m_ascending; }

    QStringList rowIds() const;
    // In viewport coordinates; empty when the row is not in the list.
    QRect rowRect(const QString &taskId) const;
    QRect doneCircleRect(const QString &taskId) const;
    QRect actionRect(const QString &taskId, RowAction action) const;
    QRect headerRect(ListSort sort) const;
    void scrollToRow(const QString &taskId);

Q_SIGNALS:
    void contextMenuRequested(const QString &taskId, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    struct Columns
    {
        int circle, title, project, priority, due, actions, right;
    };
    Columns columns() const;
    bool inTrash() const;
    bool showsProject() const;
    int rowAt(int y) const;
    QRect actionRectAt(int row, RowAction action) const;
    void paintHeader(QPainter &p);
    void paintRow(QPainter &p, const Columns &c, const Task &task, const QRect &rect, bool hovered);
    void toggleDone(const Task &task);
    void updateScrollBar();

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QList<Task> m_rows;
    ListSort m_sort = ListSort::Title;
    bool m_ascending = true;
    int m_hoverRow = -1;
};

} // namespace tasks
