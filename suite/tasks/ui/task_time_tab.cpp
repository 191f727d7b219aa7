/*
 * Lets the user set a task's estimate, log time by stopwatch or by hand, and see or delete past
 * entries. Edits go to the store under m_taskId, and load() fills the widgets from a task, so the
 * owner must call load() before any input counts and again after the task changes. The stopwatch
 * keeps only its start time and works out the elapsed time from the clock on demand; the timer
 * merely refreshes the display. Time reaches the store in whole minutes.
 */
#include "task_detail_tabs.h"
#include "tasks_ui_common.h"
#include "suite/common/relative_time.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace tasks {
namespace {

QLabel *heading(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("tasks", "field");
    return label;
}

// The timer sits behind a shared pointer because std::function must be copyable; all copies of the
// returned function then read the same running timer. It counts milliseconds from this call, so
// only differences between two readings matter.
std::function<qint64()> steadyClock()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    return [timer] { return timer->elapsed(); };
}

} // namespace

// An empty monotonicMs selects the built-in clock. A supplied function must return milliseconds
// that do not go backwards, since elapsed time is a plain difference of two readings.
TimeTab::TimeTab(frame::FrameContext &frame, TasksStore &store, std::function<qint64()> monotonicMs, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_now(monotonicMs ? std::move(monotonicMs) : steadyClock()),
      m_ticker(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(10);

    layout->addWidget(heading(text(frame, u"estimate")));
    auto *estimateRow = new QHBoxLayout;
    m_estimate = new QDoubleSpinBox;
    m_estimate->setObjectName(QStringLiteral("estimate"));
    m_estimate->setRange(0, 10000);
    m_estimate->setSingleStep(0.5);
    m_estimate->setDecimals(1);
    // Shown in place of 0, the lowest value, which stands for having no estimate.
    m_estimate->setSpecialValueText(QStringLiteral("—"));
    estimateRow->addWidget(m_estimate);
    estimateRow->addWidget(label(text(frame, u"estimatedHours"), "muted"), 1);
    layout->addLayout(estimateRow);
    // Zero is stored as null, so clearing the field removes the estimate and load() then hides the
    // progress bar.
    connect(m_estimate, &QDoubleSpinBox::valueChanged, this, [this](double hours) {
        m_store.updateTask(m_taskId, {{QStringLiteral("estimatedHours"), hours > 0 ? QJsonValue(hours) : QJsonValue(QJsonValue::Null)}}, false);
    });
    m_progressText = label(QString(), "muted");
    m_progressText->setObjectName(QStringLiteral("estimateProgress"));
    m_progress = new QProgressBar;
    m_progress->setRange(0, 100);
    m_progress->setTextVisible(false);
    m_progress->setFixedHeight(6);
    layout->addWidget(m_progressText);
    layout->addWidget(m_progress);

    layout->addSpacing(6);
    layout->addWidget(heading(text(frame, u"stopwatch")));
    auto *card = new QFrame;
    card->setProperty("role", "card");
    auto *cardLayout = new QVBoxLayout(card);
    m_clock = new QLabel(QStringLiteral("00:00"));
    m_clock->setObjectName(QStringLiteral("stopwatchClock"));
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setStyleSheet(QStringLiteral("font-size: 30px; font-weight: 700; font-family: 'DejaVu Sans Mono', monospace;"));
    m_startStop = primaryButton(text(frame, u"start"), QStringLiteral("stopwatchButton"));
    m_minimum = label(text(frame, u"minimumMinute"), "muted");
    m_minimum->setObjectName(QStringLiteral("stopwatchMinimum"));
    m_minimum->setAlignment(Qt::AlignCenter);
    m_minimum->hide();
    cardLayout->addWidget(m_clock);
    cardLayout->addWidget(m_startStop);
    cardLayout->addWidget(m_minimum);
    layout->addWidget(card);
    // Once a second is enough for a display in seconds. A late tick loses no time, because each
    // one reads the clock afresh.
    m_ticker->setInterval(1000);
    connect(m_ticker, &QTimer::timeout, this, &TimeTab::tick);
    connect(m_startStop, &QPushButton::clicked, this, &TimeTab::toggleStopwatch);

    layout->addSpacing(6);
    layout->addWidget(heading(text(frame, u"manualEntry")));
    auto *manual = new QHBoxLayout;
    m_hours = new QSpinBox;
    m_hours->setObjectName(QStringLiteral("manualHours"));
    m_hours->setRange(0, 999);
    m_hours->setSuffix(QStringLiteral(" h"));
    m_minutes = new QSpinBox;
    m_minutes->setObjectName(QStringLiteral("manualMinutes"));
    m_minutes->setRange(0, 59);
    m_minutes->setSuffix(QStringLiteral(" min"));
    manual->addWidget(m_hours);
    manual->addWidget(m_minutes);
    layout->addLayout(manual);
    auto *noteRow = new QHBoxLayout;
    m_note = new QLineEdit;
    m_note->setObjectName(QStringLiteral("manualNote"));
    m_note->setPlaceholderText(text(frame, u"notePlaceholder"));
    auto *add = primaryButton(text(frame, u"add"), QStringLiteral("manualAdd"));
    noteRow->addWidget(m_note, 1);
    noteRow->addWidget(add);
    layout->addLayout(noteRow);
    connect(add, &QPushButton::clicked, this, [this] {
        // 1 h 30 min gives 90. With both fields at zero nothing is logged and the note stays in
        // place.
        const int minutes = int(std::lround(m_hours->value() * 60.0 + m_minutes->value()));
        if (minutes <= 0)
            return;
        const QString note = m_note->text().trimmed();
        // The minutes and note have been copied by now, so the fields can be emptied before the
        // store is told.
        m_hours->setValue(0);
        m_minutes->setValue(0);
        m_note->clear();
        m_store.addTimeEntry(m_taskId, minutes, note);
    });

    layout->addSpacing(6);
    m_historyTitle = heading(QString());
    m_historyTitle->setObjectName(QStringLiteral("historyTitle"));
    layout->addWidget(m_historyTitle);
    m_history = new QVBoxLayout;
    m_history->setSpacing(4);
    layout->addLayout(m_history);
    layout->addStretch(1);
}

// Whole seconds, rounded down: 59,999 ms counts as 59. It is 0 when stopped, so read it before
// resetting m_startedAt.
qint64 TimeTab::elapsedSeconds() const { return running() ? (m_now() - m_startedAt) / 1000 : 0; }

// Hours appear only once there are some: 125 s reads "02:05" and 3725 s reads "01:02:05".
QString TimeTab::stopwatchText() const
{
    const qint64 s = elapsedSeconds();
    const qint64 h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    const QString mmss = QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(sec, 2, 10, QLatin1Char('0'));
    return h ? QStringLiteral("%1:").arg(h, 2, 10, QLatin1Char('0')) + mmss : mmss;
}

// Brings the clock, button text and hint in line with the stopwatch. Besides the timer,
// toggleStopwatch() and load() call it directly, so a change shows at once. Below 60 seconds the
// button does not offer to save and the hint about the minimum is visible.
void TimeTab::tick()
{
    m_clock->setText(stopwatchText());
    const qint64 seconds = elapsedSeconds();
    m_startStop->setText(!running() ? text(m_frame, u"start") : seconds >= 60 ? text(m_frame, u"stopAndSave") : text(m_frame, u"stop"));
    m_minimum->setVisible(running() && seconds < 60);
}

void TimeTab::toggleStopwatch()
{
    if (!running()) {
        m_startedAt = m_now();
        m_ticker->start();
        tick();
        return;
    }
    // Taken before m_startedAt is reset, because a stopped stopwatch reports 0. The stopwatch is
    // fully stopped before the entry is added, so whatever the store triggers finds it idle.
    const qint64 seconds = elapsedSeconds();
    m_startedAt = -1;
    m_ticker->stop();
    tick();
    // Under a minute is dropped, and the rest is rounded down: 59 s logs nothing, 119 s logs one
    // minute.
    if (seconds >= 60)
        m_store.addTimeEntry(m_taskId, int(seconds / 60));
}

// Safe to repeat while the stopwatch runs, provided sameTask is true. Passing false for another
// task stops a running stopwatch and drops its time without an entry, so it cannot be logged on
// the wrong task.
void TimeTab::load(const Task &task, bool sameTask)
{
    if (!sameTask && running()) {
        // The stopwatch belongs to the task it was started on.
        m_startedAt = -1;
        m_ticker->stop();
    }
    m_taskId = task.id;
    tick();
    {
        // setValue() would otherwise emit valueChanged and write the loaded estimate straight back
        // to the store. The inner scope ends the blocking as soon as the value is set.
        const QSignalBlocker block(m_estimate);
        m_estimate->setValue(task.estimatedHours.value_or(0));
    }
    const int logged = task.loggedMinutes();
    m_progressText->setVisible(task.estimatedHours.has_value());
    m_progress->setVisible(task.estimatedHours.has_value());
    // A positive estimate is needed for the division. With 45 minutes logged against 1.5 hours, 45
    // / 90 gives 50 %; 120 minutes against one hour is capped at 100, the bar's upper limit.
    if (task.estimatedHours && *task.estimatedHours > 0) {
        const int percent = std::min(100, int(std::lround(logged / (*task.estimatedHours * 60.0) * 100)));
        m_progressText->setText(QStringLiteral("%1 / %2 · %3 %")
                                    .arg(loggedTimeText(logged), loggedTimeText(int(std::lround(*task.estimatedHours * 60))))
                                    .arg(percent));
        m_progress->setValue(percent);
    }
    m_historyTitle->setText(text(m_frame, u"history", {{QStringLiteral("total"), loggedTimeText(logged)}}));
    frame::clearLayout(m_history);
    // Works on a copy because the task is const; reversing it lists the last entry first.
    QList<TimeEntry> entries = task.timeEntries;
    std::reverse(entries.begin(), entries.end());
    for (const TimeEntry &entry : entries) {
        auto *row = new QFrame;
        row->setObjectName(QStringLiteral("timeEntry_") + entry.id);
        row->setProperty("role", "card");
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(10, 6, 6, 6);
        auto *duration = new QLabel(loggedTimeText(entry.durationMin));
        duration->setStyleSheet(QStringLiteral("font-weight: 700;"));
        // Converted to local time before the date is taken, as the day can differ: 23:30 UTC is
        // already the next day in a UTC+2 zone. An unreadable time leaves the date blank but keeps
        // the row.
        const QDateTime when = QDateTime::fromString(entry.loggedAt, Qt::ISODateWithMs);
        auto *date = label(when.isValid() ? frenchShortDate(when.toLocalTime().date(), false) : QString(), "muted");
        auto *note = new QLabel(entry.note);
        note->setWordWrap(true);
        auto *remove = flatButton(QStringLiteral("trash-2"), text(m_frame, u"remove"), QStringLiteral("timeEntryDelete"), true);
        rowLayout->addWidget(duration);
        rowLayout->addWidget(date);
        rowLayout->addWidget(note, 1);
        rowLayout->addWidget(remove);
        m_history->addWidget(row);
        // The id is captured by value because entry refers to a local list that is gone by the
        // time of a click.
        connect(remove, &QPushButton::clicked, this, [this, id = entry.id] { m_store.deleteTimeEntry(m_taskId, id); });
    }
}

} // namespace tasks
