/*
 * Builds the chat and notes panels and the heading with a close button that they use. The chat
 * sends typed text to the store and draws its lines from the store's messages, so a sent message
 * appears through the changed signal. The notes go the other way: the editor holds the text, and a
 * delayed save writes it to the store under the current room id.
 */
#include "meeting_panels.h"

#include "video_texts.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/meetings/model/meeting_texts.h"
#include "suite/meetings/model/meetings_store.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace meetings {

// The signal is called by its name at run time, so the panel needs a closeRequested without
// arguments; if it were renamed, this would still compile but the button would do nothing.
QWidget *panelHeading(const QString &title, QWidget *panel, const char *closeName)
{
    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("panelHeading"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(16, 12, 10, 12);
    auto *label = new QLabel(title);
    label->setObjectName(QStringLiteral("panelTitle"));
    layout->addWidget(label, 1);
    auto *close = new QToolButton;
    close->setObjectName(QLatin1String(closeName));
    close->setAutoRaise(true);
    close->setIcon(frame::icons::icon(QStringLiteral("x")));
    QObject::connect(close, &QToolButton::clicked, panel, [panel] { QMetaObject::invokeMethod(panel, "closeRequested"); });
    layout->addWidget(close);
    return row;
}

ChatPanel::ChatPanel(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent) : QFrame(parent), m_store(store)
{
    setObjectName(QStringLiteral("chatPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panelHeading(videoText(frame, u"chat"), this, "closeChat"));

    m_empty = new QLabel(videoText(frame, u"chatEmpty") + u'\n' + videoText(frame, u"chatEmptyHint"));
    m_empty->setObjectName(QStringLiteral("chatEmpty"));
    static_cast<QLabel *>(m_empty)->setAlignment(Qt::AlignCenter);
    column->addWidget(m_empty, 1);

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("chatScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_list = scroll;
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("chatLines"));
    m_lines = new QVBoxLayout(content);
    m_lines->setContentsMargins(16, 8, 16, 8);
    m_lines->setSpacing(10);
    m_lines->addStretch();
    scroll->setWidget(content);
    column->addWidget(scroll, 1);

    m_input = new QPlainTextEdit;
    m_input->setObjectName(QStringLiteral("chatInput"));
    m_input->setPlaceholderText(videoText(frame, u"chatPlaceholder"));
    m_input->setFixedHeight(64);
    m_input->installEventFilter(this);
    auto *inputRow = new QVBoxLayout;
    inputRow->setContentsMargins(12, 8, 12, 12);
    inputRow->addWidget(m_input);
    column->addLayout(inputRow);

    // A hidden chat skips the work, so whoever shows it must call refresh() to catch up.
    connect(&store, &frame::PersistedStoreBase::changed, this, [this] {
        if (isVisible())
            refresh();
    });
    refresh();
}

// Return and Enter send, and with Shift they reach the editor and break the line. The key is
// swallowed even when the text is blank, so it adds no empty line.
bool ChatPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            const QString text = m_input->toPlainText().trimmed();
            if (!text.isEmpty()) {
                m_input->clear();
                m_store.sendChatMessage(text);
            }
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

// The last item in m_lines is the stretch, so the lines shown are count() - 1. With 3 lines shown
// and 5 messages, only messages 3 and 4 are built, each inserted just before the stretch. With no
// messages left, the 3 lines are deleted and the stretch stays.
void ChatPanel::refresh()
{
    const QList<MeetingChatMessage> &messages = m_store.state().chatMessages;
    m_empty->setVisible(messages.isEmpty());
    m_list->setVisible(!messages.isEmpty());
    // Lines are only ever appended while the panel lives; a cleared chat starts over.
    const int shown = m_lines->count() - 1;
    if (shown > messages.size()) {
        while (m_lines->count() > 1)
            delete m_lines->takeAt(0)->widget();
    }
    for (qsizetype i = m_lines->count() - 1; i < messages.size(); ++i) {
        const MeetingChatMessage &m = messages[i];
        // Text is escaped before line breaks become <br>, or those tags would be escaped as well.
        // One arg() call fills in all three values, so a "%2" typed in a message stays as typed.
        auto *line = new QLabel(QStringLiteral("<b>%1</b> <span style='color:gray'>%2</span><br>%3")
                                    .arg(m.author.toHtmlEscaped(), hourMinute(m.timestamp),
                                         m.content.toHtmlEscaped().replace(u'\n', QStringLiteral("<br>"))));
        line->setObjectName(QStringLiteral("chatLine"));
        line->setTextFormat(Qt::RichText);
        line->setWordWrap(true);
        line->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_lines->insertWidget(m_lines->count() - 1, line);
    }
    auto *scroll = static_cast<QScrollArea *>(m_list);
    // Waits for the event loop, since the scroll bar's maximum grows only once the new lines are
    // laid out.
    QTimer::singleShot(0, scroll, [scroll] { scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum()); });
}

NotesPanel::NotesPanel(frame::FrameContext &frame, MeetingsStore &store, QWidget *parent)
    : QFrame(parent), m_store(store), m_save(kSaveDelayMs, [this] {
          if (!m_roomId.isEmpty())
              m_store.setMeetingNotes(m_roomId, m_editor->toPlainText());
          return autosave::SaveStatus::Saved;
      })
{
    setObjectName(QStringLiteral("notesPanel"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panelHeading(videoText(frame, u"notesTitle"), this, "closeNotes"));
    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(QStringLiteral("notesEditor"));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(12, 4, 12, 8);
    body->addWidget(m_editor);
    column->addLayout(body, 1);
    auto *footer = new QLabel(videoText(frame, u"notesFooter"));
    footer->setObjectName(QStringLiteral("notesFooter"));
    footer->setContentsMargins(16, 0, 16, 12);
    footer->setWordWrap(true);
    column->addWidget(footer);
    // Text equal to what is stored schedules no save. The connection is tied to m_save, so it ends
    // with it, before the editor is destroyed.
    connect(m_editor, &QPlainTextEdit::textChanged, &m_save, [this] {
        if (m_editor->toPlainText() != m_store.state().notesOf(m_roomId))
            m_save.schedule();
    });
}

// The flush must come before the room changes, because the save callback reads m_roomId and the
// editor when it runs; afterwards it would file the old text under the new room. Signals are
// blocked so that loading the notes does not count as typing.
void NotesPanel::showRoom(const QString &roomId)
{
    m_save.flush();
    m_roomId = roomId;
    const QSignalBlocker quiet(m_editor);
    m_editor->setPlainText(m_store.state().notesOf(roomId));
    m_editor->moveCursor(QTextCursor::End); // typing carries on where the notes end
}

} // namespace meetings
