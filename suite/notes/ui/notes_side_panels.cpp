/*
 * Builds two 300-pixel columns: one lists the stored versions of the selected note, the other puts
 * questions about that note to an assistant. The versions column draws nothing until its refresh
 * is called with the current time, and it then rebuilds all its cards from the store. The
 * assistant column redraws itself whenever the assistant reports a change or the question text is
 * edited. Neither hides itself: one close button tells the store, the other emits a signal.
 */
#include "notes_side_panels.h"

#include "notes_ui_common.h"
#include "suite/common/relative_time.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/notes/model/notes_assistant.h"
#include "suite/notes/model/notes_store.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QVBoxLayout>

namespace notes {
namespace {

// The object name must match the one in the selector. Labels are QFrames too, so a rule without
// the name would draw the background and left border on them as well.
QFrame *panelFrame(QFrame *panel, const QString &name)
{
    panel->setObjectName(name);
    panel->setFixedWidth(300);
    setThemedSheet(panel, [=] { return QStringLiteral("QFrame#%1 { background: %2; border-left: 1px solid %3; }")
                             .arg(name, frame::theme::surface().name(), frame::theme::border().name()); });
    return panel;
}

// The bold tag makes the label rich text, so the title is escaped first: "A & B" goes in as "A
// &amp; B" and still reads "A & B".
QLabel *panelTitle(const QString &icon, const QString &text)
{
    auto *label = new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()));
    label->setStyleSheet(QStringLiteral("font-size: 15px;"));
    Q_UNUSED(icon);
    return label;
}

} // namespace

VersionsPanel::VersionsPanel(frame::FrameContext &frame, NotesStore &store, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store)
{
    panelFrame(this, QStringLiteral("versionsPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto *head = new QHBoxLayout;
    head->addWidget(panelTitle(QStringLiteral("history"), notesText(frame, "versions")), 1);
    auto *close = flatButton(QStringLiteral("x"), notesText(frame, "close"), QStringLiteral("closeVersions"), true);
    // Closing goes through the store, which holds whether the history is open, so the panel's
    // visibility has to follow from there.
    connect(close, &QPushButton::clicked, this, [this] { m_store.closeVersionHistory(); });
    head->addWidget(close);
    layout->addLayout(head);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    // Only this layout is emptied and refilled by refresh; the header and footer sit outside the
    // scroll area and stay.
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    layout->addWidget(scroll, 1);
    m_footer = new QLabel;
    m_footer->setObjectName(QStringLiteral("versionsFooter"));
    setThemedSheet(m_footer, [=] { return QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()); });
    layout->addWidget(m_footer);
}

void VersionsPanel::refresh(const QDateTime &now)
{
    // takeAt hands over the item, so it is deleted here. Its widget waits for the event loop,
    // because a refresh may start from a button inside one of these cards. Hiding it stops the old
    // card from showing until then. The closing stretch is an item without a widget, hence the
    // check.
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        if (QWidget *w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    const QString noteId = m_store.state().selectedNoteId;
    const QList<NoteVersion> versions = m_store.versions(noteId);
    if (versions.isEmpty()) {
        auto *empty = new QLabel(notesText(m_frame, "noVersions") + QStringLiteral("\n") + notesText(m_frame, "noVersionsHint"));
        empty->setObjectName(QStringLiteral("versionsEmpty"));
        empty->setWordWrap(true);
        empty->setAlignment(Qt::AlignCenter);
        setThemedSheet(empty, [=] { return QStringLiteral("color: %1; padding: 30px 8px;").arg(frame::theme::mutedText().name()); });
        m_rows->addWidget(empty);
    }
    // The entry at index 0 gets the "latest" prefix, so the list has to arrive newest first.
    for (int i = 0; i < versions.size(); ++i) {
        const NoteVersion &version = versions.at(i);
        auto *card = new QFrame;
        card->setObjectName(QStringLiteral("version-") + version.id);
        // The version id in the object name keeps the rule to this card and off the labels inside
        // it.
        setThemedSheet(card, [=] { return QStringLiteral("QFrame#%1 { background: %2; border-radius: 10px; }").arg(card->objectName(), softFill().name()); });
        auto *layout = new QVBoxLayout(card);
        auto *title = new QLabel(version.title.isEmpty() ? QStringLiteral("Sans titre") : version.title);
        title->setStyleSheet(QStringLiteral("font-weight: 600;"));
        auto *when = new QLabel((i == 0 ? notesText(m_frame, "latest") : QString()) + relativeAge(version.savedAt, now, AgeStyle::Launcher));
        setThemedSheet(when, [=] { return QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()); });
        auto *restore = flatButton(QStringLiteral("rotate-ccw"), notesText(m_frame, "restoreVersion"), QStringLiteral("restoreVersion"));
        // Both ids are copied, since the version list is gone by the time of the click and the
        // selection may move while the question is open. The restore still goes to the note whose
        // versions were listed. The signal follows the store call, so a listener reads the
        // restored text.
        connect(restore, &QPushButton::clicked, this, [this, noteId, id = version.id] {
            m_frame.dialogs.confirm(notesText(m_frame, "confirmRestoreVersion"), [this, noteId, id] {
                m_store.restoreVersion(noteId, id);
                Q_EMIT restored();
            });
        });
        layout->addWidget(title);
        layout->addWidget(when);
        layout->addWidget(restore, 0, Qt::AlignLeft);
        m_rows->addWidget(card);
    }
    m_rows->addStretch();
    m_footer->setText(notesText(m_frame, "versionsCount", {{QStringLiteral("n"), versions.size()}}));
}

AssistantPanel::AssistantPanel(frame::FrameContext &frame, NotesStore &store, NotesAssistant &assistant, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_store(store), m_assistant(assistant)
{
    panelFrame(this, QStringLiteral("assistantPanel"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 16, 16, 12);
    auto *head = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(frame::icons::pixmap(QStringLiteral("sparkles"), 18, frame::theme::step("violet-500")));
    head->addWidget(icon);
    head->addWidget(panelTitle(QStringLiteral("sparkles"), notesText(frame, "assistant")), 1);
    auto *close = flatButton(QStringLiteral("x"), notesText(frame, "close"), QStringLiteral("closeAssistant"), true);
    connect(close, &QPushButton::clicked, this, &AssistantPanel::closeRequested);
    head->addWidget(close);
    layout->addLayout(head);
    // The keys are string literals, which live as long as the program, so the click handlers can
    // keep the bare pointer. These prompts are sent as not typed, which leaves a half-written
    // question in the box.
    for (const char *key : {"promptSummary", "promptStyle", "promptFix", "promptContinue"}) {
        auto *button = flatButton(QString(), notesText(frame, key), QStringLiteral("quick-") + QLatin1String(key));
        addThemedSheet(button, [=] { return QStringLiteral("QPushButton { text-align: left; background: %1; }").arg(softFill().name()); });
        connect(button, &QPushButton::clicked, this, [this, key] { ask(notesText(m_frame, key), false); });
        layout->addWidget(button);
    }
    m_answer = new QLabel;
    m_answer->setObjectName(QStringLiteral("assistantAnswer"));
    m_answer->setWordWrap(true);
    m_answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_answer->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_answer);
    layout->addWidget(scroll, 1);
    m_question = new QPlainTextEdit;
    m_question->setObjectName(QStringLiteral("assistantQuestion"));
    m_question->setPlaceholderText(notesText(frame, "askPlaceholder"));
    m_question->setFixedHeight(70);
    m_question->installEventFilter(this);
    layout->addWidget(m_question);
    m_send = primaryButton(notesText(frame, "send"), QStringLiteral("assistantSend"));
    layout->addWidget(m_send, 0, Qt::AlignRight);
    connect(m_send, &QPushButton::clicked, this, [this] { ask(m_question->toPlainText(), true); });
    connect(m_question, &QPlainTextEdit::textChanged, this, &AssistantPanel::refresh);
    connect(&m_assistant, &NotesAssistant::changed, this, &AssistantPanel::refresh);
    // The first refresh comes last because it uses the answer label, the question box and the send
    // button, which have no value before they are created above.
    refresh();
}

// The note and its text are looked up at the moment of asking, so the question concerns whatever
// is selected then. Without a selected note, the assistant gets a null note and an empty text.
void AssistantPanel::ask(const QString &question, bool typed)
{
    const Note *note = m_store.state().note(m_store.state().selectedNoteId);
    const QString text = note ? m_store.plainTextOf(*note) : QString();
    // Set before the call, because the assistant may report a change from within it and refresh
    // reads this flag. A quick prompt also lowers a flag left by an earlier typed question.
    m_clearAfter = typed;
    m_assistant.ask(question, note, text);
    // Handles a request that is already over when the call returns. One still running keeps its
    // text until refresh sees the answer.
    if (typed && !question.trimmed().isEmpty() && !m_assistant.busy())
        m_question->clear();
}

void AssistantPanel::refresh()
{
    if (m_assistant.busy())
        m_answer->setText(notesText(m_frame, "thinking"));
    else if (m_assistant.answer().isEmpty())
        m_answer->setText(notesText(m_frame, "assistantEmpty"));
    else
        m_answer->setText(m_assistant.answer());
    // The question is cleared only once an answer exists; a request that ends later with an empty
    // answer leaves the text to send again. The flag drops first because clearing emits
    // textChanged, which enters refresh again, and that inner call must skip this block.
    if (!m_assistant.busy() && m_clearAfter && !m_assistant.answer().isEmpty()) {
        m_clearAfter = false;
        m_question->clear();
    }
    setThemedSheet(m_answer, [=, this] { return QStringLiteral("color: %1; padding: 8px;").arg(m_assistant.answer().isEmpty() ? frame::theme::mutedText().name() : frame::theme::text().name()); });
    // Blank text such as two spaces counts as empty, and a second question has to wait for the
    // first.
    m_send->setEnabled(!m_assistant.busy() && !m_question->toPlainText().trimmed().isEmpty());
}

bool AssistantPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_question && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Shift with Enter falls through to the editor and makes a new line. Only Shift is tested,
        // since the keypad's Enter carries a modifier of its own.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            if (m_send->isEnabled())
                m_send->click();
            // The key is swallowed even while sending is disabled, so Enter adds no stray line
            // break during a wait.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace notes
