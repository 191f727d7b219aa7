// The statistics and export windows of the Tasks page.
#include "tasks_windows.h"

#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/page_overlay.h"
#include "suite/tasks/model/task_export.h"
#include "suite/tasks/model/task_queries.h"
#include "suite/tasks/model/tasks_store.h"

#include <QButtonGroup>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace tasks {
namespace {

// Builds the two report windows from the tasks store: makeStats() for the statistics and
// makeExport() for saving tasks to a file. Both read the store's state once while building, so the
// figures on screen are a snapshot that nothing here updates. The small helpers above them make
// the cards, the bars and the seven-day chart. Closing either window only clears its flag in the
// store through setWindowOpen(). The export button asks for a path and hands it to exportTo(),
// which writes from the store's state at that moment and reports a failure in a dialog.
QLabel *sectionTitle(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("tasks", "field");
    return label;
}

// The card carries the caller's object name while its number label is named "value" in every card,
// so a lookup of a figure has to start from the card. Both labels get their parent when they are
// added to the card's layout.
QWidget *statCard(const QString &value, const QString &caption, const QString &objectName, const QColor &accent)
{
    auto *card = new QFrame;
    card->setObjectName(objectName);
    card->setProperty("role", "card");
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(14, 10, 14, 10);
    auto *number = new QLabel(value);
    number->setObjectName(QStringLiteral("value"));
    number->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 800; color: %1;").arg(accent.name()));
    layout->addWidget(number);
    layout->addWidget(label(caption, "muted"));
    return card;
}

QProgressBar *bar(int value, int maximum, const QColor &colour)
{
    auto *progress = new QProgressBar;
    // The maximum is raised to at least 1 because a QProgressBar with the range 0 to 0 shows a
    // busy animation instead of an empty bar.
    progress->setRange(0, std::max(1, maximum));
    progress->setValue(value);
    progress->setTextVisible(false);
    progress->setFixedHeight(6);
    progress->setStyleSheet(QStringLiteral("QProgressBar { border: none; border-radius: 3px; background: %1; }"
                                           "QProgressBar::chunk { border-radius: 3px; background: %2; }")
                                .arg(softFill().name(), colour.name()));
    return progress;
}

// Seven bars, oldest day first.
class ActivityChart : public QWidget
{
public:
    // Entry i of counts and entry i of labels describe the same column. A missing label is drawn
    // as empty text, but counts must hold at least one entry for the painting code.
    ActivityChart(QList<int> counts, QStringList labels) : m_counts(std::move(counts)), m_labels(std::move(labels))
    {
        setObjectName(QStringLiteral("activityChart"));
        setFixedHeight(112);
    }
    const QList<int> &counts() const { return m_counts; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The tallest count sets the scale. The iterator is dereferenced unchecked, so the list
        // must not be empty; makeStats() passes seven entries.
        const int most = std::max(1, *std::max_element(m_counts.cbegin(), m_counts.cend()));
        const double slot = width() / double(m_counts.size());
        for (int i = 0; i < m_counts.size(); ++i) {
            const int count = m_counts.at(i);
            // The highest count gets 60 pixels and the others a share of that, with at least 4
            // pixels so that a small count stays visible. With a maximum of 20, a count of 10
            // gives 30, and a count of 1 gives 3, raised to 4. Zero draws no bar.
            const int h = count ? std::max(4, count * 60 / most) : 0;
            // Columns stand on y = 84 and fill the middle half of their slot. A full bar starts at
            // y = 24 with its number in the 14 pixels from y = 8, and the day label ends at 108,
            // within the fixed height of 112. Changing one of these values means changing the
            // others.
            const QRectF column(i * slot + slot * 0.25, 84 - h, slot * 0.5, h);
            p.setPen(Qt::NoPen);
            p.setBrush(frame::theme::step("indigo-500"));
            p.drawRoundedRect(column, 4, 4);
            p.setPen(frame::theme::mutedText());
            QFont small = font();
            small.setPixelSize(11);
            p.setFont(small);
            if (count)
                p.drawText(QRectF(i * slot, 68 - h, slot, 14), Qt::AlignCenter, QString::number(count));
            p.drawText(QRectF(i * slot, 88, slot, 20), Qt::AlignCenter, m_labels.value(i));
        }
    }

private:
    QList<int> m_counts;
    QStringList m_labels;
};

} // namespace

// One pass over the tasks fills the totals and the per-project figures, and the sections are then
// laid out from them. The activity chart makes a second pass of its own, because it also counts
// archived tasks.
frame::PageOverlay *TasksWindows::makeStats()
{
    const TasksState &state = m_store.state();
    const QDate now = today();
    auto *window = new frame::PageOverlay(m_page, 640, text(m_frame, u"statistics"));
    window->setObjectName(QStringLiteral("statsWindow"));
    int active = 0, done = 0, overdue = 0, archived = 0, logged = 0;
    QHash<QString, std::array<int, 4>> perProject; // total, done, overdue, logged minutes
    QHash<QString, double> estimates;
    int high = 0, medium = 0, low = 0;
    for (const Task &task : state.tasks) {
        // Archived tasks count only for their own card; completion, projects, priorities and
        // logged time leave them out.
        if (task.archived) {
            ++archived;
            continue;
        }
        ++active;
        const bool isDone = state.isDone(task);
        // A finished task is not counted as late, however old its due date is.
        const bool late = isOverdue(task.dueDate, now) && !isDone;
        done += isDone;
        overdue += late;
        logged += task.loggedMinutes();
        // The first access to a project inserts a row of four zeros, so no separate set-up is
        // needed. The row index order is the one given at the declaration of perProject.
        auto &row = perProject[task.projectId];
        row[0] += 1;
        row[1] += isDone;
        row[2] += late;
        row[3] += task.loggedMinutes();
        estimates[task.projectId] += task.estimatedHours.value_or(0);
        high += task.priority == QLatin1String("high");
        medium += task.priority == QLatin1String("medium");
        low += task.priority == QLatin1String("low");
    }
    auto *cards = new QHBoxLayout;
    cards->addWidget(statCard(QString::number(active), text(m_frame, u"statActive"), QStringLiteral("statActive"), frame::theme::step("indigo-500")));
    // The share is rounded to a whole number, so 2 of 3 done shows 67 %. Without active tasks it
    // is 0, which avoids dividing by zero.
    cards->addWidget(statCard(QStringLiteral("%1 %").arg(active ? int(std::lround(done * 100.0 / active)) : 0), text(m_frame, u"statCompletion"),
                              QStringLiteral("statCompletion"), frame::theme::step("emerald-500")));
    cards->addWidget(statCard(QString::number(overdue), text(m_frame, u"statOverdue"), QStringLiteral("statOverdue"), frame::theme::step("red-500")));
    cards->addWidget(statCard(QString::number(archived), text(m_frame, u"statArchived"), QStringLiteral("statArchived"), frame::theme::mutedText()));
    window->body()->addLayout(cards);

    window->body()->addWidget(sectionTitle(text(m_frame, u"statByProject")));
    auto *projects = new QGridLayout;
    projects->setVerticalSpacing(6);
    int row = 0;
    // Going through the store's project list gives the rows a fixed order, which the hash doesn't
    // have. Projects without active tasks get no row. Tasks whose project is not in the list still
    // count in the cards above.
    for (const TaskProject &project : state.projects) {
        const auto it = perProject.constFind(project.id);
        if (it == perProject.constEnd())
            continue;
        projects->addWidget(new QLabel(project.name), row, 0);
        projects->addWidget(label(QStringLiteral("%1/%2").arg((*it)[1]).arg((*it)[0]), "muted"), row, 1);
        projects->addWidget(label((*it)[2] ? text(m_frame, u"overdueCount", {{QStringLiteral("n"), (*it)[2]}}) : QString(), "muted"), row, 2);
        projects->addWidget(bar((*it)[1], (*it)[0], hexColor(project.color)), row, 3);
        ++row;
    }
    projects->setColumnStretch(3, 1);
    window->body()->addLayout(projects);

    window->body()->addWidget(sectionTitle(text(m_frame, u"statByPriority")));
    auto *priorities = new QGridLayout;
    int prow = 0;
    // The bars are measured against all active tasks, not against the largest priority. A task
    // with another priority value appears in none of the three rows, so the counts may add up to
    // less than the total.
    for (const auto &[key, count] : {std::pair{QStringLiteral("high"), high}, std::pair{QStringLiteral("medium"), medium},
                                     std::pair{QStringLiteral("low"), low}}) {
        priorities->addWidget(new QLabel(priorityText(m_frame, key)), prow, 0);
        priorities->addWidget(label(QString::number(count), "muted"), prow, 1);
        priorities->addWidget(bar(count, active, priorityColor(key)), prow, 2);
        ++prow;
    }
    priorities->setColumnStretch(2, 1);
    window->body()->addLayout(priorities);

    window->body()->addWidget(sectionTitle(text(m_frame, u"statActivity")));
    QList<int> counts(7, 0);
    QStringList labels;
    const QStringList weekdays = m_frame.tr.list(u"tasks", u"weekdays");
    // The labels run from six days ago to today. dayOfWeek() is 1 for Monday, so the translated
    // list has to start with Monday.
    for (int i = 0; i < 7; ++i)
        labels.append(weekdays.value(now.addDays(i - 6).dayOfWeek() - 1));
    for (const Task &task : state.tasks) {
        // Only the date part of createdAt is used, its first ten characters. An unreadable date
        // gives -1 below and is left out, as is a date in the future.
        const QDate created = QDate::fromString(task.createdAt.left(10), Qt::ISODate);
        const qint64 back = created.isValid() ? created.daysTo(now) : -1;
        // Today goes to the last column and six days ago to the first: a task made two days ago
        // has back = 2 and adds to counts[4].
        if (back >= 0 && back < 7)
            ++counts[6 - int(back)];
    }
    window->body()->addWidget(new ActivityChart(counts, labels));

    if (logged > 0) {
        window->body()->addWidget(sectionTitle(text(m_frame, u"statTime", {{QStringLiteral("total"), loggedTimeText(logged)}})));
        auto *times = new QGridLayout;
        int trow = 0;
        for (const TaskProject &project : state.projects) {
            const auto it = perProject.constFind(project.id);
            if (it == perProject.constEnd() || !(*it)[3])
                continue;
            const double estimate = estimates.value(project.id);
            // Logged minutes are compared with the estimate in hours: 90 minutes against 2 hours
            // is 90 / 120, so 75 %. The value stops at 100, in the text as well as in the bar. The
            // estimate sums all active tasks of the project, including those with no time logged.
            const int percent = estimate > 0 ? std::min(100, int(std::lround((*it)[3] / (estimate * 60) * 100))) : 0;
            times->addWidget(new QLabel(project.name), trow, 0);
            times->addWidget(label(loggedTimeText((*it)[3]) + (estimate > 0 ? QStringLiteral(" / %1 · %2 %").arg(loggedTimeText(int(estimate * 60))).arg(percent) : QString()), "muted"), trow, 1);
            times->addWidget(bar(percent, 100, hexColor(project.color)), trow, 2);
            ++trow;
        }
        times->setColumnStretch(2, 1);
        window->body()->addLayout(times);
    }
    connect(window, &frame::PageOverlay::dismissed, this, [this] { m_store.setWindowOpen(TaskWindow::Stats, false); });
    return window;
}

frame::PageOverlay *TasksWindows::makeExport()
{
    const TasksState &state = m_store.state();
    // This count feeds the label and the button, and at zero the button is disabled. It is not
    // passed on to the export itself.
    const int count = int(exportedTasks(state, today()).size());
    auto *window = new frame::PageOverlay(m_page, 480, text(m_frame, u"exportTitle"));
    window->setObjectName(QStringLiteral("exportWindow"));
    auto *countLabel = new QLabel(text(m_frame, u"exportCount", {{QStringLiteral("n"), count}}));
    countLabel->setObjectName(QStringLiteral("exportCount"));
    countLabel->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 600;"));
    window->body()->addWidget(countLabel);
    const TaskProject *project = state.project(state.selectedProjectId);
    // A selected project takes precedence over the filter. Any filter other than "all" is shown by
    // its raw key, without translation.
    const QString filters = project ? project->name
                                    : state.selectedFilter != QLatin1String("all") ? state.selectedFilter : text(m_frame, u"allFilters");
    auto *active = label(text(m_frame, u"activeFilters") + u' ' + filters, "muted");
    active->setObjectName(QStringLiteral("exportFilters"));
    window->body()->addWidget(active);
    auto *formats = new QHBoxLayout;
    // The group is exclusive by default, which makes the two checkable buttons act as one choice.
    // The click handler relies on this, since it looks only at the Excel button.
    auto *group = new QButtonGroup(window);
    auto *excel = new QPushButton(QStringLiteral("Excel (.xlsx)"));
    excel->setObjectName(QStringLiteral("formatXlsx"));
    auto *csv = new QPushButton(QStringLiteral("CSV (.csv)"));
    csv->setObjectName(QStringLiteral("formatCsv"));
    for (QPushButton *button : {excel, csv}) {
        button->setProperty("tasks", "chip");
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        group->addButton(button);
        formats->addWidget(button);
    }
    excel->setChecked(true);
    formats->addStretch();
    window->body()->addLayout(formats);
    window->body()->addWidget(sectionTitle(text(m_frame, u"includedColumns")));
    auto *columns = new QGridLayout;
    columns->setHorizontalSpacing(18);
    // At most the first ten header names are listed, three to a row: index 7 lands in row 2,
    // column 1, counting from zero.
    const QStringList names = exportHeader().mid(0, 10);
    for (int i = 0; i < names.size(); ++i)
        columns->addWidget(label(QStringLiteral("✓ ") + names.at(i), "muted"), i / 3, i % 3);
    window->body()->addLayout(columns);
    auto *buttons = new QHBoxLayout;
    auto *go = primaryButton(text(m_frame, u"exportButton", {{QStringLiteral("n"), count}}), QStringLiteral("exportGo"));
    go->setIcon(QIcon());
    go->setEnabled(count > 0);
    buttons->addStretch();
    buttons->addWidget(go);
    window->body()->addLayout(buttons);
    // An empty path means that no file was chosen. In that case, and after a failed write, the
    // window stays open so that the user can try again; only a successful export closes it.
    connect(go, &QPushButton::clicked, this, [this, excel] {
        const bool xlsx = excel->isChecked();
        const QString path = saveChooser()(m_page, taskExportFileName(xlsx ? TaskExportFormat::Xlsx : TaskExportFormat::Csv));
        if (path.isEmpty())
            return;
        if (exportTo(path, xlsx))
            m_store.setWindowOpen(TaskWindow::Export, false);
    });
    connect(window, &frame::PageOverlay::dismissed, this, [this] { m_store.setWindowOpen(TaskWindow::Export, false); });
    return window;
}

// Returns true only when the file was written. On failure the writer's error text is shown to the
// user here, so callers need no message of their own.
bool TasksWindows::exportTo(const QString &path, bool xlsx)
{
    QString error;
    if (writeTaskExport(path, xlsx ? TaskExportFormat::Xlsx : TaskExportFormat::Csv, m_store.state(), today(), &error))
        return true;
    m_frame.dialogs.message(text(m_frame, u"exportFailed", {{QStringLiteral("error"), error}}));
    return false;
}

} // namespace tasks
