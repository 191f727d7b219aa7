/*
 * Builds the edit form for one task and turns user input into store updates. Title, description
 * and assignee go through PendingPatch, which delays them, while choices, dates and buttons call
 * the store directly, several of them after flushing the typed text. load() runs the other way: it
 * copies a task into the widgets, holding back signals that would write the values straight back,
 * and recreates the rows of colours, priorities, reminder, subtasks and tags. The handlers act on
 * m_taskId, so load() must have run before the user can edit.
 */
#include "task_detail_panel.h"
#include "task_detail_tabs.h"
#include "tasks_ui_common.h"
#include "suite/common/relative_time.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/tasks/model/tasks_store.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tasks {
namespace {

// Stands for "no date". It is also the minimum of the date fields, so this one day cannot be
// entered as a real date.
const QDate kNoDate(1900, 1, 1);
// Indexed by the position in the recurrence box, so the translated recurrenceChoices must follow
// this order: position 0 is no recurrence, position 2 writes "weekly".
const QStringList kRecurrences = {QString(), QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthly"),
                                  QStringLiteral("yearly")};
const QStringList kPriorities = {QStringLiteral("high"), QStringLiteral("medium"), QStringLiteral("low"), QStringLiteral("none")};

QLabel *fieldLabel(const QString &text)
{
    auto *label = new QLabel(text);
    label->setProperty("tasks", "field");
    return label;
}

// A date field that may be empty: the empty state shows `emptyText`; a click on it
// starts from today.
QDateEdit *optionalDate(const QString &emptyText, const QString &objectName)
{
    auto *edit = new QDateEdit;
    edit->setObjectName(objectName);
    edit->setCalendarPopup(true);
    // QDateEdit shows its special text just when the date equals the minimum, so the minimum and
    // the empty value have to be the same day.
    edit->setMinimumDate(kNoDate);
    edit->setSpecialValueText(emptyText);
    edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    edit->setDate(kNoDate);
    return edit;
}

// Gives the form the store receives: the placeholder day becomes an empty string, and 9 March 2030
// becomes "2030-03-09".
QString dateText(const QDateEdit *edit) { return edit->date() == kNoDate ? QString() : edit->date().toString(Qt::ISODate); }

void setDate(QDateEdit *edit, const QString &text)
{
    // Without the block, filling the field would emit dateChanged and write the loaded value back
    // to the store.
    const QSignalBlocker block(edit);
    const QDate date = QDate::fromString(text, Qt::ISODate);
    // Empty or unreadable text parses to an invalid date and so ends up as the empty state.
    edit->setDate(date.isValid() ? date : kNoDate);
}

void setPlainText(QPlainTextEdit *edit, const QString &text, bool keepTyped)
{
    // Equal text is left alone because setPlainText() resets the cursor and the undo history,
    // which would disturb the user on each refresh.
    if (keepTyped || edit->toPlainText() == text)
        return;
    const QSignalBlocker block(edit);
    edit->setPlainText(text);
}

QPushButton *clearButton(const frame::FrameContext &frame, const QString &objectName)
{
    auto *button = flatButton(QStringLiteral("x"), text(frame, u"remove"), objectName, true);
    button->setFixedSize(26, 26);
    return button;
}

} // namespace

// Rows whose content depends on the task start as empty layouts here and are filled by the rebuild
// methods on load(). The pending patch is a reference, so its owner must keep it alive as long as
// the tab.
DetailTab::DetailTab(frame::FrameContext &frame, TasksStore &store, PendingPatch &pending, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_pending(pending)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 12, 18, 18);
    layout->setSpacing(10);
    m_colours = new QHBoxLayout;
    m_colours->setSpacing(6);
    layout->addLayout(m_colours);

    m_title = new QPlainTextEdit;
    m_title->setObjectName(QStringLiteral("detailTitle"));
    m_title->setPlaceholderText(text(frame, u"titlePlaceholder"));
    m_title->setFixedHeight(64);
    m_title->setStyleSheet(QStringLiteral("QPlainTextEdit { font-size: 17px; font-weight: 700; border: 1px solid transparent;"
                                          " border-radius: 8px; background: transparent; padding: 2px; }"
                                          "QPlainTextEdit:focus { border-color: palette(highlight); }"));
    m_title->installEventFilter(this);
    layout->addWidget(m_title);
    // textChanged also fires when code sets the text, which is why load() goes through the helper
    // that blocks signals.
    connect(m_title, &QPlainTextEdit::textChanged, this, [this] {
        m_pending.change(m_taskId, QStringLiteral("title"), m_title->toPlainText());
    });

    // Kept as a member because load() shows and hides single rows of the form.
    auto *form = m_form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    form->setHorizontalSpacing(14);
    form->setVerticalSpacing(8);
    layout->addLayout(form);
    m_priority = new QHBoxLayout;
    m_priority->setSpacing(4);
    form->addRow(fieldLabel(text(frame, u"fieldPriority")), m_priority);

    m_project = new QComboBox;
    m_project->setObjectName(QStringLiteral("detailProject"));
    form->addRow(fieldLabel(text(frame, u"fieldProject")), m_project);
    // activated is emitted for a choice by the user and not for setCurrentIndex(), so loading a
    // task does not move it.
    connect(m_project, &QComboBox::activated, this, [this](int index) {
        const QString projectId = m_project->itemData(index).toString();
        const Task *task = m_store.state().task(m_taskId);
        // Choosing the current project again must do nothing; going on would send the task to the
        // first column and drop its milestone.
        if (!task || task->projectId == projectId)
            return;
        const QList<TaskColumn> columns = m_store.state().projectColumns(projectId);
        m_pending.flush();
        // Columns and milestones belong to a project, so the three fields change in one update.
        // The task enters the new project's first column, or gets an empty column id if there is
        // none, and loses its milestone.
        m_store.updateTask(m_taskId, {{QStringLiteral("projectId"), projectId},
                                      {QStringLiteral("columnId"), columns.isEmpty() ? QString() : columns.first().id},
                                      {QStringLiteral("milestoneId"), QJsonValue::Null}});
    });
    m_column = new QComboBox;
    m_column->setObjectName(QStringLiteral("detailColumn"));
    form->addRow(fieldLabel(text(frame, u"fieldColumn")), m_column);
    connect(m_column, &QComboBox::activated, this, [this](int index) {
        m_pending.flush();
        m_store.updateTask(m_taskId, {{QStringLiteral("columnId"), m_column->itemData(index).toString()}});
    });

    auto *dueRow = new QHBoxLayout;
    m_due = optionalDate(text(frame, u"noDueDate"), QStringLiteral("detailDue"));
    auto *clearDue = clearButton(frame, QStringLiteral("clearDue"));
    dueRow->addWidget(m_due, 1);
    dueRow->addWidget(clearDue);
    form->addRow(fieldLabel(text(frame, u"fieldDue")), dueRow);
    m_due->installEventFilter(this);
    connect(m_due, &QDateEdit::dateChanged, this, [this] {
        m_pending.flush();
        m_store.updateTask(m_taskId, {{QStringLiteral("dueDate"), dateText(m_due)}});
    });
    connect(clearDue, &QPushButton::clicked, this, [this] { m_store.updateTask(m_taskId, {{QStringLiteral("dueDate"), QJsonValue::Null}}); });

    m_recurrence = new QComboBox;
    m_recurrence->setObjectName(QStringLiteral("detailRecurrence"));
    m_recurrence->addItems(m_frame.tr.list(u"tasks", u"recurrenceChoices"));
    form->addRow(fieldLabel(text(frame, u"fieldRecurrence")), m_recurrence);
    connect(m_recurrence, &QComboBox::activated, this, [this](int index) {
        // value() returns an empty string for an index outside the list, which means the same as
        // position 0: no recurrence.
        m_store.updateTask(m_taskId, {{QStringLiteral("recurrence"), kRecurrences.value(index)}}, false);
    });
    // The row has a widget of its own so that the form can hide the date, its button and the label
    // together.
    m_endRow = new QWidget;
    auto *endLayout = new QHBoxLayout(m_endRow);
    endLayout->setContentsMargins(0, 0, 0, 0);
    m_end = optionalDate(text(frame, u"noEnd"), QStringLiteral("detailRecurrenceEnd"));
    auto *clearEnd = clearButton(frame, QStringLiteral("clearEnd"));
    endLayout->addWidget(m_end, 1);
    endLayout->addWidget(clearEnd);
    form->addRow(fieldLabel(text(frame, u"fieldEnd")), m_endRow);
    m_end->installEventFilter(this);
    connect(m_end, &QDateEdit::dateChanged, this, [this] {
        m_store.updateTask(m_taskId, {{QStringLiteral("recurrenceEndDate"), dateText(m_end)}}, false);
    });
    connect(clearEnd, &QPushButton::clicked, this,
            [this] { m_store.updateTask(m_taskId, {{QStringLiteral("recurrenceEndDate"), QJsonValue::Null}}, false); });

    m_assignee = new QLineEdit;
    m_assignee->setObjectName(QStringLiteral("detailAssignee"));
    m_assignee->setPlaceholderText(text(frame, u"assigneePlaceholder"));
    form->addRow(fieldLabel(text(frame, u"fieldAssignee")), m_assignee);
    // Unlike textChanged, textEdited is silent when code calls setText(), so load() can set this
    // field without blocking signals.
    connect(m_assignee, &QLineEdit::textEdited, this, [this](const QString &value) {
        m_pending.change(m_taskId, QStringLiteral("assignee"), value);
    });
    // Enter or leaving the field writes the name at once instead of waiting for the pause.
    connect(m_assignee, &QLineEdit::editingFinished, &m_pending, &PendingPatch::flush);

    m_milestoneRow = new QWidget;
    m_milestone = new QComboBox(m_milestoneRow);
    m_milestone->setObjectName(QStringLiteral("detailMilestone"));
    auto *milestoneLayout = new QHBoxLayout(m_milestoneRow);
    milestoneLayout->setContentsMargins(0, 0, 0, 0);
    milestoneLayout->addWidget(m_milestone);
    form->addRow(fieldLabel(text(frame, u"fieldMilestone")), m_milestoneRow);
    connect(m_milestone, &QComboBox::activated, this, [this](int index) {
        const QString id = m_milestone->itemData(index).toString();
        // The first entry carries an empty id and is stored as null, which takes the task out of
        // its milestone.
        m_store.updateTask(m_taskId, {{QStringLiteral("milestoneId"), id.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(id)}});
    });

    m_reminder = new QHBoxLayout;
    form->addRow(fieldLabel(text(frame, u"fieldReminder")), m_reminder);
    m_pinned = flatButton(QStringLiteral("pin"), QString(), QStringLiteral("detailPinned"));
    form->addRow(fieldLabel(text(frame, u"fieldPinned")), m_pinned);
    connect(m_pinned, &QPushButton::clicked, this, [this] { m_store.togglePinned(m_taskId); });

    layout->addWidget(fieldLabel(text(frame, u"fieldDescription")));
    m_description = new QPlainTextEdit;
    m_description->setObjectName(QStringLiteral("detailDescription"));
    m_description->setPlaceholderText(text(frame, u"descriptionPlaceholder"));
    m_description->setMinimumHeight(96);
    layout->addWidget(m_description);
    connect(m_description, &QPlainTextEdit::textChanged, this, [this] {
        m_pending.change(m_taskId, QStringLiteral("description"), m_description->toPlainText());
    });
    m_description->installEventFilter(this);

    auto *subtaskHead = new QHBoxLayout;
    subtaskHead->addWidget(fieldLabel(text(frame, u"fieldSubtasks")));
    m_subtaskCount = label(QString(), "muted");
    m_subtaskCount->setObjectName(QStringLiteral("subtaskCount"));
    subtaskHead->addStretch();
    subtaskHead->addWidget(m_subtaskCount);
    layout->addLayout(subtaskHead);
    m_subtaskBar = new QProgressBar;
    m_subtaskBar->setTextVisible(false);
    m_subtaskBar->setFixedHeight(5);
    layout->addWidget(m_subtaskBar);
    m_subtasks = new QVBoxLayout;
    m_subtasks->setSpacing(2);
    layout->addLayout(m_subtasks);
    m_newSubtask = new QLineEdit;
    m_newSubtask->setObjectName(QStringLiteral("newSubtask"));
    m_newSubtask->setPlaceholderText(text(frame, u"subtaskPlaceholder"));
    m_newSubtask->installEventFilter(this);
    layout->addWidget(m_newSubtask);
    connect(m_newSubtask, &QLineEdit::returnPressed, this, [this] {
        // A title of blanks is ignored. The input field is not among the rows that load()
        // rebuilds, so several subtasks can be entered one after another.
        const QString title = m_newSubtask->text().trimmed();
        if (title.isEmpty())
            return;
        m_newSubtask->clear();
        m_store.addSubtask(m_taskId, title);
    });

    layout->addWidget(fieldLabel(text(frame, u"fieldTags")));
    m_tags = new QHBoxLayout;
    m_tags->setSpacing(4);
    layout->addLayout(m_tags);
    auto *tagRow = new QHBoxLayout;
    m_newTag = new QLineEdit;
    m_newTag->setObjectName(QStringLiteral("newTag"));
    m_newTag->setPlaceholderText(text(frame, u"tagPlaceholder"));
    auto *addTagButton = flatButton(QStringLiteral("plus"), text(frame, u"addTag"), QStringLiteral("addTag"), true);
    tagRow->addWidget(m_newTag, 1);
    tagRow->addWidget(addTagButton);
    layout->addLayout(tagRow);
    connect(m_newTag, &QLineEdit::returnPressed, this, &DetailTab::addTag);
    connect(addTagButton, &QPushButton::clicked, this, &DetailTab::addTag);

    layout->addSpacing(8);
    auto *actions = new QHBoxLayout;
    auto *archive = flatButton(QStringLiteral("archive"), text(frame, u"archive"), QStringLiteral("detailArchive"));
    auto *remove = flatButton(QStringLiteral("trash-2"), text(frame, u"deleteForever"), QStringLiteral("detailDelete"), true);
    remove->setStyleSheet(QStringLiteral("color: %1;").arg(frame::theme::step("red-500").name()));
    actions->addWidget(archive);
    actions->addStretch();
    actions->addWidget(remove);
    layout->addLayout(actions);
    layout->addStretch(1);
    connect(archive, &QPushButton::clicked, this, [this] {
        // Typed text is written while the task is still in its place, before it moves to the
        // archive.
        m_pending.flush();
        m_store.archiveTask(m_taskId);
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // The id is fixed when the question is asked. The confirmation arrives through a callback,
        // and m_taskId could name another task by then.
        m_frame.dialogs.confirm(text(m_frame, u"deleteForeverQuestion"), [this, id = m_taskId] {
            // Emptying the patch first means no delayed write is left over for the task being
            // deleted.
            m_pending.flush();
            m_store.deleteTask(id);
        });
    });
}

// Handles keys, focus changes and clicks that the child widgets do not report as signals. Key
// presses dealt with here are consumed; focus and mouse events go on to the widgets, which need
// them.
bool DetailTab::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_title && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_pending.flush();
            return true; // the title stays on one logical line
        }
        if (watched == m_newSubtask && key->key() == Qt::Key_Escape) {
            m_newSubtask->clear();
            return true;
        }
    }
    // Leaving a text field writes it right away, so the text does not depend on the typing pause
    // having passed.
    if (event->type() == QEvent::FocusOut && (watched == m_title || watched == m_description))
        m_pending.flush();
    if (event->type() == QEvent::MouseButtonPress && (watched == m_due || watched == m_end)) {
        auto *edit = static_cast<QDateEdit *>(watched);
        // Just an empty field jumps to today. Signals are not blocked here, so dateChanged stores
        // the new date; a field that has a date keeps it.
        if (edit->date() == kNoDate)
            edit->setDate(today());
    }
    return QWidget::eventFilter(watched, event);
}

// Shared by Enter in the tag field and the plus button.
void DetailTab::addTag()
{
    const QString tag = m_newTag->text().trimmed();
    const Task *task = m_store.state().task(m_taskId);
    if (tag.isEmpty() || !task)
        return;
    m_newTag->clear();
    // A tag the task already has is dropped after the field is cleared, without an update. The
    // comparison is case-sensitive, so "home" and "Home" are two tags.
    if (task->tags.contains(tag))
        return;
    // The store receives the complete list and not the addition: tags a and b plus c are sent as
    // a, b, c.
    m_store.updateTask(m_taskId, {{QStringLiteral("tags"), QJsonArray::fromStringList(task->tags + QStringList{tag})}});
}

// Copies the task into the widgets. With sameTask set, text that is being typed survives the
// reload; for another task the text fields are overwritten, so the caller must flush pending text
// first, as the panel does.
void DetailTab::load(const Task &task, bool sameTask)
{
    const TasksState &state = m_store.state();
    m_taskId = task.id;
    rebuildColours(task);
    // The typed title wins while it is waiting to be written or the cursor is in the field.
    // Otherwise a refresh caused by some other change would put back the older stored text.
    setPlainText(m_title, task.title, sameTask && (m_pending.pending(QStringLiteral("title")) || m_title->hasFocus()));
    rebuildPriority(task);
    {
        const QSignalBlocker block(m_project);
        m_project->clear();
        for (const TaskProject &project : state.projects)
            m_project->addItem(project.name, project.id);
        // findData() gives -1 for an unknown project, which leaves the box without a selection.
        m_project->setCurrentIndex(m_project->findData(task.projectId));
    }
    {
        const QSignalBlocker block(m_column);
        m_column->clear();
        // The box offers the columns of the task's own project, so it has to be refilled when the
        // task changes project.
        for (const TaskColumn &column : state.projectColumns(task.projectId))
            m_column->addItem(column.title, column.id);
        m_column->setCurrentIndex(m_column->findData(task.columnId));
    }
    setDate(m_due, task.dueDate);
    {
        const QSignalBlocker block(m_recurrence);
        // indexOf() yields -1 for an unknown value, and max() turns that into 0, no recurrence;
        // "weekly" gives 2.
        m_recurrence->setCurrentIndex(std::max<qsizetype>(0, kRecurrences.indexOf(task.recurrence)));
    }
    m_form->setRowVisible(m_endRow, !task.recurrence.isEmpty());
    setDate(m_end, task.recurrenceEndDate);
    // The same rule as for the title, written out because this is a QLineEdit. The comparison
    // avoids moving the cursor when nothing has changed.
    if (!(sameTask && (m_pending.pending(QStringLiteral("assignee")) || m_assignee->hasFocus())) && m_assignee->text() != task.assignee)
        m_assignee->setText(task.assignee);
    QList<TaskMilestone> milestones;
    for (const TaskMilestone &milestone : state.milestones)
        if (milestone.projectId == task.projectId)
            milestones.append(milestone);
    // A project without milestones offers nothing to choose, so the whole row disappears.
    m_form->setRowVisible(m_milestoneRow, !milestones.isEmpty());
    {
        const QSignalBlocker block(m_milestone);
        m_milestone->clear();
        m_milestone->addItem(text(m_frame, u"noMilestone"), QString());
        for (const TaskMilestone &milestone : milestones)
            m_milestone->addItem(milestone.name, milestone.id);
        // An empty or unknown milestone id falls back to entry 0, the "no milestone" choice.
        m_milestone->setCurrentIndex(std::max(0, m_milestone->findData(task.milestoneId)));
    }
    rebuildReminder(task);
    m_pinned->setText(task.pinned ? text(m_frame, u"pinnedYes") : text(m_frame, u"pinnedNo"));
    setPlainText(m_description, task.description,
                 sameTask && (m_pending.pending(QStringLiteral("description")) || m_description->hasFocus()));
    rebuildSubtasks(task);
    rebuildTags(task);
}

void DetailTab::rebuildColours(const Task &task)
{
    // The row is emptied first, as the swatches are created anew on each load; otherwise they
    // would pile up beside the old ones.
    frame::clearLayout(m_colours);
    for (const char16_t *name : {u"default", u"red", u"orange", u"yellow", u"green", u"blue", u"purple"}) {
        const QString key = QString::fromUtf16(name);
        auto *swatch = new QPushButton;
        swatch->setObjectName(QStringLiteral("colour_") + key);
        swatch->setToolTip(m_frame.tr.mapEntry(u"tasks", u"color", key));
        swatch->setCursor(Qt::PointingHandCursor);
        swatch->setFixedSize(22, 22);
        // The current colour is marked by its border alone. The others get a transparent border of
        // the same width, so the swatches keep equal size.
        const bool current = task.color == key;
        swatch->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 11px; border: 2px solid %2; }")
                                  .arg(taskColor(key).name(), current ? frame::theme::text().name() : QStringLiteral("transparent")));
        m_colours->addWidget(swatch);
        connect(swatch, &QPushButton::clicked, this, [this, key] { m_store.updateTask(m_taskId, {{QStringLiteral("color"), key}}); });
    }
    m_colours->addStretch();
}

void DetailTab::rebuildPriority(const Task &task)
{
    frame::clearLayout(m_priority);
    for (const QString &priority : kPriorities) {
        auto *chip = new QPushButton(priorityText(m_frame, priority));
        chip->setObjectName(QStringLiteral("priority_") + priority);
        chip->setProperty("tasks", "chip");
        chip->setCheckable(true);
        // A priority outside the list leaves the chips unchecked.
        chip->setChecked(task.priority == priority);
        chip->setCursor(Qt::PointingHandCursor);
        m_priority->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, priority] {
            m_store.updateTask(m_taskId, {{QStringLiteral("priority"), priority}});
        });
    }
    m_priority->addStretch();
}

// Shows either the reminder with a remove button or a button to set one. The row has no state of
// its own: what it shows follows from whether the task's reminder text can be read.
void DetailTab::rebuildReminder(const Task &task)
{
    frame::clearLayout(m_reminder);
    // The text must match this pattern exactly, and the OK button below writes the same one.
    // Changing one without the other would make stored reminders look unset.
    const QDateTime when = QDateTime::fromString(task.reminder, QStringLiteral("yyyy-MM-ddTHH:mm"));
    if (when.isValid()) {
        auto *shown = new QLabel(frenchShortDate(when.date(), false) + QStringLiteral(" · ") + when.toString(QStringLiteral("HH:mm")));
        shown->setObjectName(QStringLiteral("reminderText"));
        auto *remove = clearButton(m_frame, QStringLiteral("reminderRemove"));
        m_reminder->addWidget(shown, 1);
        m_reminder->addWidget(remove);
        connect(remove, &QPushButton::clicked, this, [this] { m_store.setReminder(m_taskId, {}); });
        return;
    }
    auto *set = flatButton(QStringLiteral("bell"), text(m_frame, u"setReminder"), QStringLiteral("setReminder"));
    m_reminder->addWidget(set, 1);
    connect(set, &QPushButton::clicked, this, [this, set] {
        // The button is hidden, not deleted, because its own click handler is still running; it
        // stays in the layout until the row is next rebuilt.
        set->hide();
        // Proposes a time one hour ahead: at 14:05 the editor starts at 15:05.
        auto *edit = new QDateTimeEdit(QDateTime::currentDateTime().addSecs(3600));
        edit->setObjectName(QStringLiteral("reminderEdit"));
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
        auto *ok = primaryButton(text(m_frame, u"ok"), QStringLiteral("reminderOk"));
        m_reminder->addWidget(edit, 1);
        m_reminder->addWidget(ok);
        connect(ok, &QPushButton::clicked, this, [this, edit] {
            m_store.setReminder(m_taskId, edit->dateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm")));
        });
    });
}

void DetailTab::rebuildSubtasks(const Task &task)
{
    frame::clearLayout(m_subtasks);
    // The count feeds both the text and the bar: 2 done out of 5 shows "2/5" and fills two fifths.
    const int done = int(std::count_if(task.subtasks.cbegin(), task.subtasks.cend(), [](const Subtask &s) { return s.done; }));
    m_subtaskCount->setText(QStringLiteral("%1/%2").arg(done).arg(task.subtasks.size()));
    // The upper end is at least 1, because a QProgressBar with the range 0 to 0 turns into a
    // moving busy indicator.
    m_subtaskBar->setRange(0, std::max<qsizetype>(1, task.subtasks.size()));
    m_subtaskBar->setValue(done);
    m_subtaskBar->setVisible(!task.subtasks.isEmpty());
    for (const Subtask &subtask : task.subtasks) {
        auto *row = new QHBoxLayout;
        auto *box = new QCheckBox(subtask.title);
        box->setObjectName(QStringLiteral("subtask_") + subtask.id);
        box->setChecked(subtask.done);
        auto *remove = clearButton(m_frame, QStringLiteral("subtaskDelete_") + subtask.id);
        row->addWidget(box, 1);
        row->addWidget(remove);
        m_subtasks->addLayout(row);
        // clicked comes from the user and not from setChecked(). The id is captured by value,
        // since the subtask it came from may be gone by the time of the click.
        connect(box, &QCheckBox::clicked, this, [this, id = subtask.id] { m_store.toggleSubtask(m_taskId, id); });
        connect(remove, &QPushButton::clicked, this, [this, id = subtask.id] { m_store.deleteSubtask(m_taskId, id); });
    }
}

void DetailTab::rebuildTags(const Task &task)
{
    frame::clearLayout(m_tags);
    for (const QString &tag : task.tags) {
        auto *chip = new QPushButton(tag + QStringLiteral("  ×"));
        chip->setObjectName(QStringLiteral("tag_") + tag);
        chip->setProperty("tasks", "chip");
        chip->setToolTip(text(m_frame, u"remove"));
        chip->setCursor(Qt::PointingHandCursor);
        m_tags->addWidget(chip);
        connect(chip, &QPushButton::clicked, this, [this, tag] {
            // The tags are read again at the click, so removing one does not undo changes made
            // since the chip was built.
            const Task *current = m_store.state().task(m_taskId);
            if (!current)
                return;
            QStringList tags = current->tags;
            tags.removeAll(tag);
            m_store.updateTask(m_taskId, {{QStringLiteral("tags"), QJsonArray::fromStringList(tags)}});
        });
    }
    // The stretch takes up the free width and keeps the chips together on the left.
    m_tags->addStretch();
}

} // namespace tasks
