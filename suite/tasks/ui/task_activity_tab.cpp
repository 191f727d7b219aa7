/*
 * Shows a task's comments and recorded changes as one list in order of time, above a field for
 * writing a new comment. load() sets the task and builds the list anew, and must run before
 * anything is sent, since sending and deleting use the task id it stores. Both go to the store and
 * leave the list as it is until load() runs again.
 */
#include "task_detail_tabs.h"
#include "tasks_ui_common.h"
#include "suite/common/relative_time.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/tasks/model/tasks_store.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tasks {
namespace {

// The table is static, so it is built once, on the first call. A field that is not in it gets the
// wrench.
QString fieldIcon(const QString &field)
{
    static const QHash<QString, QString> icons = {
        {QStringLiteral("titre"), QStringLiteral("✏️")},      {QStringLiteral("description"), QStringLiteral("📝")},
        {QStringLiteral("priorité"), QStringLiteral("🚩")},   {QStringLiteral("échéance"), QStringLiteral("📅")},
        {QStringLiteral("assigné"), QStringLiteral("👤")},    {QStringLiteral("couleur"), QStringLiteral("🎨")},
        {QStringLiteral("colonne"), QStringLiteral("📋")},    {QStringLiteral("jalon"), QStringLiteral("🏁")}};
    return icons.value(field, QStringLiteral("🔧"));
}

} // namespace

// Handles the three fixed types first; every other type is taken as a change of a field. An empty
// old value selects a sentence without it: from nothing to "2" uses activityChangedTo, from "1" to
// "2" uses activityChanged.
QString ActivityTab::activityLine(const frame::FrameContext &frame, const QString &type, const QString &field, const QString &oldValue,
                                  const QString &newValue)
{
    if (type == QLatin1String("created"))
        return text(frame, u"activityCreated");
    if (type == QLatin1String("comment"))
        return text(frame, u"activityComment");
    if (type == QLatin1String("status_change"))
        return oldValue.isEmpty() ? text(frame, u"activityMovedTo", {{QStringLiteral("new"), newValue}})
                                  : text(frame, u"activityMoved", {{QStringLiteral("old"), oldValue}, {QStringLiteral("new"), newValue}});
    // The field is stored by its French name; unknown names are shown as stored.
    const QString shown = frame.tr.mapEntry(u"tasks", u"activityFields", field);
    const frame::TemplateArgs args = {{QStringLiteral("icon"), fieldIcon(field)},
                               {QStringLiteral("field"), shown.isEmpty() ? field : shown},
                               {QStringLiteral("old"), oldValue},
                               {QStringLiteral("new"), newValue}};
    return text(frame, oldValue.isEmpty() ? u"activityChangedTo" : u"activityChanged", args);
}

ActivityTab::ActivityTab(frame::FrameContext &frame, TasksStore &store, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 14, 18, 18);
    layout->setSpacing(10);
    // The entries have a layout of their own, so load() can clear them without touching the
    // comment field and button below.
    m_entries = new QVBoxLayout;
    m_entries->setSpacing(8);
    layout->addLayout(m_entries);
    // Takes up the spare height, which keeps the comment field at the bottom when there are few
    // entries.
    layout->addStretch(1);
    m_comment = new QPlainTextEdit;
    m_comment->setObjectName(QStringLiteral("commentField"));
    m_comment->setPlaceholderText(text(frame, u"commentPlaceholder"));
    m_comment->setFixedHeight(72);
    // The text field would handle Return itself, so the send shortcut has to be caught before it
    // gets there.
    m_comment->installEventFilter(this);
    m_send = primaryButton(text(frame, u"comment"), QStringLiteral("commentSend"));
    // textChanged fires only on a change, so the state for the empty field is set by hand.
    m_send->setEnabled(false);
    layout->addWidget(m_comment);
    layout->addWidget(m_send, 0, Qt::AlignRight);
    connect(m_comment, &QPlainTextEdit::textChanged, this, [this] { m_send->setEnabled(!m_comment->toPlainText().trimmed().isEmpty()); });
    connect(m_send, &QPushButton::clicked, this, &ActivityTab::sendComment);
}

bool ActivityTab::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_comment && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return alone still starts a new line. Both modifiers are accepted because Qt on macOS
        // reports the Command key as Control and the Control key as Meta.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            && (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
            sendComment();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The check for blank text is needed although the button is disabled then, because the keyboard
// shortcut calls this directly.
void ActivityTab::sendComment()
{
    const QString comment = m_comment->toPlainText().trimmed();
    if (comment.isEmpty())
        return;
    // Clearing also fires textChanged, which disables the button again.
    m_comment->clear();
    m_store.addComment(m_taskId, comment);
}

// With sameTask a half-written comment is kept while the list is refreshed; for another task it is
// dropped, so that it cannot be sent to the wrong one.
void ActivityTab::load(const Task &task, bool sameTask)
{
    if (!sameTask)
        m_comment->clear();
    m_taskId = task.id;
    frame::clearLayout(m_entries);
    // One row of the merged list, with exactly one of the two pointers set. They point into the
    // given task and are used only during this call.
    struct Entry
    {
        QString at;
        const TaskComment *comment = nullptr;
        const TaskActivity *activity = nullptr;
    };
    QList<Entry> entries;
    for (const TaskComment &comment : task.comments)
        entries.append({comment.createdAt, &comment, nullptr});
    for (const TaskActivity &activity : task.activity)
        entries.append({activity.createdAt, nullptr, &activity});
    // Times are compared as strings, so the order holds only if they share one format that sorts
    // by time. At equal times comments come before changes, because they were added first and the
    // sort is stable.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.at < b.at; });
    if (entries.isEmpty()) {
        auto *empty = label(text(m_frame, u"noActivity"), "muted");
        empty->setObjectName(QStringLiteral("noActivity"));
        m_entries->addWidget(empty);
        return;
    }
    // Taken once, so that all ages in the list are measured from the same moment.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const Entry &entry : entries) {
        if (entry.comment) {
            auto *card = new QFrame;
            card->setObjectName(QStringLiteral("comment_") + entry.comment->id);
            card->setProperty("role", "card");
            auto *cardLayout = new QVBoxLayout(card);
            cardLayout->setContentsMargins(10, 8, 6, 8);
            auto *head = new QHBoxLayout;
            auto *author = new QLabel(entry.comment->author);
            author->setStyleSheet(QStringLiteral("font-weight: 700;"));
            auto *age = label(relativeAge(entry.comment->createdAt, now, AgeStyle::Tasks), "muted");
            auto *remove = flatButton(QStringLiteral("trash-2"), text(m_frame, u"remove"), QStringLiteral("commentDelete"), true);
            head->addWidget(author);
            head->addWidget(age);
            head->addStretch();
            head->addWidget(remove);
            auto *body = new QLabel(entry.comment->text);
            body->setWordWrap(true);
            body->setTextInteractionFlags(Qt::TextSelectableByMouse);
            cardLayout->addLayout(head);
            cardLayout->addWidget(body);
            m_entries->addWidget(card);
            // The comment's id is captured by value, since the entry is gone when the button is
            // clicked. The task id is read at the click, and load() rebuilds these buttons
            // whenever it sets a new one.
            connect(remove, &QPushButton::clicked, this, [this, id = entry.comment->id] { m_store.deleteComment(m_taskId, id); });
            continue;
        }
        const TaskActivity &activity = *entry.activity;
        auto *row = new QHBoxLayout;
        auto *line = new QLabel(activityLine(m_frame, activity.type, activity.field, activity.oldValue, activity.newValue));
        line->setObjectName(QStringLiteral("activityLine"));
        line->setWordWrap(true);
        auto *age = label(relativeAge(activity.createdAt, now, AgeStyle::Tasks), "muted");
        // The text takes all the spare width and wraps; the age stays at the top, beside its first
        // line.
        row->addWidget(line, 1);
        row->addWidget(age, 0, Qt::AlignTop);
        m_entries->addLayout(row);
    }
}

} // namespace tasks
