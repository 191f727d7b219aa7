/*
 * Builds a fixed-width side panel that sends questions about the store's selected task to a
 * TaskAssistant and shows what comes back. Quick-action buttons and the question field both end in
 * ask(), which looks up the selected task at that moment. The assistant's changed signal then
 * leads to showAnswer(), which updates the answer area and calls refresh() to set the buttons
 * again. The constructor connects to the assistant but not to the store, so the panel's owner has
 * to call refresh() when the selection or the selected task changes.
 */
#include "task_assistant_panel.h"

#include "tasks_ui_common.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/ai_key_area.h"
#include "suite/tasks/model/task_assistant.h"
#include "suite/tasks/model/tasks_store.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace tasks {

// The assistant is created as a child of the panel and is deleted with it. The widgets are created
// without a parent and get one when they enter a layout.
TaskAssistantPanel::TaskAssistantPanel(frame::FrameContext &frame, TasksStore &store, frame::AiSettingsStore &settings, frame::AiService &ai,
                                       QWidget *parent)
    : QWidget(parent), m_frame(frame), m_store(store), m_assistant(new TaskAssistant(ai, settings, this))
{
    setObjectName(QStringLiteral("taskAssistant"));
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(360);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    // With no horizontal scrolling the content stays at the panel's width, so long texts must
    // wrap; this is why the title, place and answer labels turn word wrap on.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    auto *head = new QHBoxLayout;
    auto *title = new QLabel(text(frame, u"aiTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    auto *badge = new QLabel(QStringLiteral("Mistral"));
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 1px 7px; font-size: 11px; font-weight: 700;")
                             .arg(frame::theme::step("orange-500").name()));
    auto *close = flatButton(QStringLiteral("x"), text(frame, u"close"), QStringLiteral("aiClose"), true);
    head->addWidget(title);
    head->addWidget(badge);
    head->addStretch();
    head->addWidget(close);
    layout->addLayout(head);
    // The panel does not hide itself: it passes the click on and leaves closing to whoever listens
    // to closeRequested.
    connect(close, &QPushButton::clicked, this, &TaskAssistantPanel::closeRequested);

    auto *taskCard = new QFrame;
    taskCard->setProperty("role", "card");
    auto *taskLayout = new QVBoxLayout(taskCard);
    m_taskTitle = new QLabel;
    m_taskTitle->setObjectName(QStringLiteral("aiTaskTitle"));
    m_taskTitle->setWordWrap(true);
    m_taskWhere = label(QString(), "muted");
    m_taskWhere->setObjectName(QStringLiteral("aiTaskWhere"));
    m_taskWhere->setWordWrap(true);
    taskLayout->addWidget(m_taskTitle);
    taskLayout->addWidget(m_taskWhere);
    layout->addWidget(taskCard);

    const QStringList labels = frame.tr.list(u"tasks", u"aiActions");
    const QStringList prompts = frame.tr.list(u"tasks", u"aiPrompts");
    // Labels and prompts are paired by position. The loop runs over the labels, and value(i) gives
    // an empty string where the prompt list is shorter: with 4 labels and 3 prompts, button 3
    // holds an empty prompt, which ask() ignores. Both translated lists must keep the same order.
    for (int i = 0; i < labels.size(); ++i) {
        auto *action = flatButton({}, labels.at(i), QStringLiteral("aiAction%1").arg(i));
        action->setProperty("tasks", "chip");
        connect(action, &QPushButton::clicked, this, [this, prompt = prompts.value(i)] { ask(prompt); });
        layout->addWidget(action);
        m_actions.append(action);
    }

    m_question = new QPlainTextEdit;
    m_question->setObjectName(QStringLiteral("aiQuestion"));
    m_question->setPlaceholderText(text(frame, u"aiQuestionPlaceholder"));
    m_question->setFixedHeight(64);
    m_question->installEventFilter(this);
    layout->addWidget(m_question);

    m_answer = new QLabel;
    m_answer->setObjectName(QStringLiteral("aiAnswer"));
    m_answer->setWordWrap(true);
    // What the service answers is shown as text: markup in it never restyles the panel.
    m_answer->setTextFormat(Qt::PlainText);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setProperty("role", "card");
    m_answer->setContentsMargins(10, 8, 10, 8);
    // The answer and its row of buttons start hidden; showAnswer() decides when they appear.
    m_answer->hide();
    layout->addWidget(m_answer);
    m_answerActions = new QWidget;
    auto *answerLayout = new QHBoxLayout(m_answerActions);
    answerLayout->setContentsMargins(0, 0, 0, 0);
    auto *apply = flatButton(QStringLiteral("file-text"), text(frame, u"aiApply"), QStringLiteral("aiApply"));
    m_copy = flatButton(QStringLiteral("copy"), text(frame, u"aiCopy"), QStringLiteral("aiCopy"));
    auto *clear = flatButton(QStringLiteral("x"), text(frame, u"aiClear"), QStringLiteral("aiClear"));
    answerLayout->addWidget(apply);
    answerLayout->addWidget(m_copy);
    answerLayout->addWidget(clear);
    answerLayout->addStretch();
    m_answerActions->hide();
    layout->addWidget(m_answerActions);
    connect(apply, &QPushButton::clicked, this, [this] {
        const QString id = m_store.state().selectedTaskId;
        // An empty answer is refused because it would blank the description: the answer becomes
        // the whole new value and is not appended to the old text.
        if (m_store.state().task(id) && !m_assistant->answer().isEmpty())
            m_store.updateTask(id, {{QStringLiteral("description"), m_assistant->answer()}});
    });
    connect(m_copy, &QPushButton::clicked, this, [this] {
        // The copy takes answer() and not the label's text, since the label shows message(), which
        // can also be a failure.
        QGuiApplication::clipboard()->setText(m_assistant->answer());
        m_copy->setText(QStringLiteral("✓ ") + text(m_frame, u"aiCopy"));
        // Passing m_copy as the context object drops the callback if the button is destroyed
        // within the 1.5 seconds.
        QTimer::singleShot(1500, m_copy, [this] { m_copy->setText(text(m_frame, u"aiCopy")); });
    });
    connect(clear, &QPushButton::clicked, m_assistant, &TaskAssistant::clear);

    auto *configure = flatButton(QStringLiteral("settings"), text(frame, u"aiConfigure"), QStringLiteral("aiConfigure"));
    layout->addWidget(configure);
    m_configuration = new frame::AiKeyArea(settings, text(frame, u"aiKeyPlaceholder"));
    m_configuration->hide();
    layout->addWidget(m_configuration);
    layout->addStretch(1);
    connect(configure, &QPushButton::clicked, this, [this] { setConfigurationOpen(!m_configuration->isVisible()); });
    connect(m_assistant, &TaskAssistant::changed, this, &TaskAssistantPanel::showAnswer);
    // Runs last because it fills the labels and enables the buttons created above.
    refresh();
}

void TaskAssistantPanel::setConfigurationOpen(bool open) { m_configuration->setVisible(open); }

// isVisible() is also false while the panel itself is hidden, so the result is empty then even if
// the label holds text.
QString TaskAssistantPanel::answerText() const { return m_answer->isVisible() ? m_answer->text() : QString(); }

// Brings the task card and the quick actions in line with the current selection and the
// assistant's busy state. It reads both afresh and keeps nothing, so it can be called repeatedly.
void TaskAssistantPanel::refresh()
{
    const TasksState &state = m_store.state();
    const Task *task = state.task(state.selectedTaskId);
    if (task) {
        const TaskProject *project = state.project(task->projectId);
        const TaskColumn *column = state.column(task->columnId);
        m_taskTitle->setText(text(m_frame, u"aiSelected") + u' ' + displayTitle(m_frame, *task));
        // The project or the column may not be found; its side of the dot then stays empty. A
        // project named Home without a known column shows as "Home · ".
        m_taskWhere->setText((project ? project->name : QString()) + QStringLiteral(" · ") + (column ? column->title : QString()));
    } else {
        m_taskTitle->setText(text(m_frame, u"aiNoTask"));
        m_taskWhere->setText(text(m_frame, u"aiOpenTask"));
    }
    for (QPushButton *action : std::as_const(m_actions))
        action->setEnabled(task && !m_assistant->busy());
}

// The common end of the buttons and the question field. It does not test busy() itself: refresh()
// disables the buttons during a request, and eventFilter() checks before calling.
void TaskAssistantPanel::ask(const QString &prompt)
{
    const TasksState &state = m_store.state();
    const Task *task = state.task(state.selectedTaskId);
    if (!task || prompt.trimmed().isEmpty())
        return;
    m_assistant->ask(prompt, *task, state);
}

void TaskAssistantPanel::showAnswer()
{
    const QString message = m_assistant->message();
    m_answer->setText(message);
    m_answer->setVisible(!message.isEmpty());
    // The empty style sheet matters as much as the red one: it removes the colour left by an
    // earlier failure.
    m_answer->setStyleSheet(m_assistant->failed() ? QStringLiteral("color: %1;").arg(frame::theme::step("red-500").name()) : QString());
    // Apply, copy and clear wait until the request has ended, so a half-received answer cannot be
    // written into the task.
    m_answerActions->setVisible(!m_assistant->answer().isEmpty() && !m_assistant->busy());
    // This opens the key area but does not close it again, so an area the user has opened stays
    // open through later updates.
    if (m_assistant->showConfiguration())
        setConfigurationOpen(true);
    refresh();
}

bool TaskAssistantPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_question && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter sends the question, while Shift+Enter falls through to the editor and starts a new
        // line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            const QString question = m_question->toPlainText().trimmed();
            if (!question.isEmpty() && !m_assistant->busy()) {
                m_question->clear();
                ask(question);
            }
            // The key is consumed even when nothing was sent. During a running request the typed
            // question therefore stays in the field without gaining a line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tasks
