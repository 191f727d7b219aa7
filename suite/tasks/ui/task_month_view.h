#pragma once
// The month calendar of the open project: the month's title, previous and next, weekday
// headings from Monday and a grid of days with the tasks due on each.
#include <QDate>
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLabel;

namespace tasks {

class TasksStore;

class MonthGrid;

class TaskMonthView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kChipsPerDay = 3;

    TaskMonthView(frame::FrameContext &frame, TasksStore &store, QWidget *parent = nullptr);

    void rebuild();
    QDate month() const;
    // In this view's coordinates; empty for a day outside the month.
    QRect dayRect(const QDate &date) const;
    QRect chipRect(const QString &taskId) const;
    QString titleText() const;

private:
    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QLabel *m_title;
    MonthGrid *m_grid;
};

} // namespace tasks
