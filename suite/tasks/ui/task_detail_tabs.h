#pragma once
// The four tabs of the detail panel. Each shows one task; load() is called with the
// stored task after every change (sameTask: the panel still shows the same task, so
// fields being typed in keep their text).
#include <QElapsedTimer>
#include <QWidget>
#include <functional>

namespace frame {
struct FrameContext;
}

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;

namespace tasks {

struct Task;
class TasksStore;

class PendingPatch;

class DetailTab : public QWidget
{
public:
    DetailTab(frame::FrameContext &frame, TasksStore &store, PendingPatch &pending, QWidget *parent = nullptr);
    void load(const Task &task, bool sameTask);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuildColours(const Task &task);
    void rebuildPriority(const Task &task);
    void rebuildSubtasks(const Task &task);
    void rebuildTags(const Task &task);
    void rebuildReminder(const Task &task);
    void addTag();

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    PendingPatch &m_pending;
    QString m_taskId;
    QFormLayout *m_form;
    QBoxLayout *m_colours;
    QPlainTextEdit *m_title;
    QBoxLayout *m_priority;
    QComboBox *m_project;
    QComboBox *m_column;
    QDateEdit *m_due;
    QComboBox *m_recurrence;
    QWidget *m_endRow;
    QDateEdit *m_end;
    QLineEdit *m_assignee;
    QWidget *m_milestoneRow;
    QComboBox *m_milestone;
    QBoxLayout *m_reminder;
    QPushButton *m_pinned;
    QPlainTextEdit *m_description;
    QLabel *m_subtaskCount;
    QProgressBar *m_subtaskBar;
    QVBoxLayout *m_subtasks;
    QLineEdit *m_newSubtask;
    QBoxLayout *m_tags;
    QLineEdit *m_newTag;
};

// Estimate, stopwatch, manual entries and the history of logged time.
class TimeTab : public QWidget
{
public:
    TimeTab(frame::FrameContext &frame, TasksStore &store, std::function<qint64()> monotonicMs, QWidget *parent = nullptr);
    void load(const Task &task, bool sameTask);
    // Stopping saves the whole minutes elapsed, and nothing below 60 seconds.
    void toggleStopwatch();
    bool running() const { return m_startedAt >= 0; }
    QString stopwatchText() const;

private:
    qint64 elapsedSeconds() const;
    void tick();

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    std::function<qint64()> m_now;
    QString m_taskId;
    qint64 m_startedAt = -1;
    QTimer *m_ticker;
    QDoubleSpinBox *m_estimate;
    QLabel *m_progressText;
    QProgressBar *m_progress;
    QLabel *m_clock;
    QPushButton *m_startStop;
    QLabel *m_minimum;
    QSpinBox *m_hours;
    QSpinBox *m_minutes;
    QLineEdit *m_note;
    QLabel *m_historyTitle;
    QVBoxLayout *m_history;
};

// Comments and activity entries, oldest first, and the comment field.
class ActivityTab : public QWidget
{
public:
    ActivityTab(frame::FrameContext &frame, TasksStore &store, QWidget *parent = nullptr);
    void load(const Task &task, bool sameTask);
    void sendComment();

    static QString activityLine(const frame::FrameContext &frame, const QString &type, const QString &field, const QString &oldValue,
                                const QString &newValue);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QString m_taskId;
    QVBoxLayout *m_entries;
    QPlainTextEdit *m_comment;
    QPushButton *m_send;
};

// Dependencies: the tasks this one waits for and the ones it holds up.
class LinksTab : public QWidget
{
public:
    LinksTab(frame::FrameContext &frame, TasksStore &store, QWidget *parent = nullptr);
    void load(const Task &task, bool sameTask);

private:
    void rebuildResults();

    frame::FrameContext &m_frame;
    TasksStore &m_store;
    QString m_taskId;
    bool m_blockedByDirection = true;
    QVBoxLayout *m_blockedBy;
    QVBoxLayout *m_blocks;
    QPushButton *m_directionBlockedBy;
    QPushButton *m_directionBlocks;
    QLineEdit *m_search;
    QVBoxLayout *m_results;
};

} // namespace tasks
