/*
 * Builds the input bar and turns keys and clicks into sendRequested or stopRequested; it does not
 * start or stop an answer itself. The stream's state comes in through setStreaming(), and
 * m_streaming then decides what the single send button does. Text changes resize the editor and
 * refresh that button. The model chooser is filled on first opening and passes the choice to the
 * settings, whose change signal updates its check marks.
 */
#include "chat_composer.h"

#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>

namespace chat {

namespace {
constexpr int kMinHeight = 40;
constexpr int kMaxHeight = 144;
} // namespace

ChatComposer::ChatComposer(frame::FrameContext &frame, frame::AiSettingsStore &settings, QWidget *parent)
    : QFrame(parent), m_frame(frame), m_settings(settings)
{
    setObjectName(QStringLiteral("chatComposer"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(24, 8, 24, 12);
    outer->setSpacing(6);

    m_models = new QFrame;
    m_models->setObjectName(QStringLiteral("modelChooser"));
    m_models->setMaximumWidth(780);
    m_models->hide();
    outer->addWidget(m_models, 0, Qt::AlignHCenter);

    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("composerBox"));
    box->setMaximumWidth(780);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 6, 6, 6);
    row->setSpacing(6);
    m_settingsToggle = new QToolButton;
    m_settingsToggle->setObjectName(QStringLiteral("aiSettingsToggle"));
    m_settingsToggle->setCheckable(true);
    m_settingsToggle->setAutoRaise(true);
    m_settingsToggle->setIcon(frame::icons::icon(QStringLiteral("sliders-horizontal"), frame::theme::mutedText()));
    m_settingsToggle->setToolTip(frame.tr(u"chat", u"aiSettings"));
    // Filled before it is shown, so the check marks are up to date when the chooser appears.
    connect(m_settingsToggle, &QToolButton::toggled, this, [this](bool on) {
        if (on)
            buildModelChooser();
        m_models->setVisible(on);
    });
    row->addWidget(m_settingsToggle, 0, Qt::AlignBottom);

    m_editor = new QPlainTextEdit;
    m_editor->setObjectName(QStringLiteral("chatInput"));
    m_editor->setPlaceholderText(frame.tr(u"chat", u"placeholder"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setTabChangesFocus(true);
    m_editor->setFixedHeight(kMinHeight);
    // Lets eventFilter() see Enter before the editor turns it into a new line.
    m_editor->installEventFilter(this);
    // Also runs when send() clears the editor, which brings it back to its smallest height.
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        refreshButton();
    });
    row->addWidget(m_editor, 1);

    m_send = new QToolButton;
    m_send->setObjectName(QStringLiteral("sendButton"));
    m_send->setFixedSize(36, 36);
    m_send->setIconSize(QSize(18, 18));
    // One button for both tasks: m_streaming is read at the click, not when connecting.
    connect(m_send, &QToolButton::clicked, this, [this] { m_streaming ? Q_EMIT stopRequested() : send(); });
    row->addWidget(m_send, 0, Qt::AlignBottom);
    outer->addWidget(box);

    auto *hint = new QLabel(frame.tr(u"chat", u"hint"));
    hint->setObjectName(QStringLiteral("composerHint"));
    hint->setProperty("role", "muted");
    hint->setAlignment(Qt::AlignCenter);
    outer->addWidget(hint);
    // A hidden chooser is skipped; opening it refreshes the marks.
    connect(&settings, &frame::PersistedStoreBase::changed, this, [this] {
        if (m_models->isVisible())
            buildModelChooser();
    });
    refreshButton();
}

void ChatComposer::setStreaming(bool streaming)
{
    m_streaming = streaming;
    refreshButton();
}

void ChatComposer::refreshButton()
{
    const bool empty = m_editor->toPlainText().trimmed().isEmpty();
    m_send->setProperty("stop", m_streaming);
    m_send->setIcon(frame::icons::icon(m_streaming ? QStringLiteral("square") : QStringLiteral("arrow-up"), Qt::white));
    m_send->setToolTip(m_frame.tr(u"chat", m_streaming ? u"stop" : u"send"));
    // Stop must work with an empty editor; send needs some text other than white space.
    m_send->setEnabled(m_streaming || !empty);
    // Qt does not reapply style sheet rules when a dynamic property changes, so the style is
    // removed and set again for "stop" to take effect.
    m_send->style()->unpolish(m_send);
    m_send->style()->polish(m_send);
}

void ChatComposer::send()
{
    const QString text = m_editor->toPlainText();
    // Enter while an answer streams sends nothing and keeps the typed text.
    if (text.trimmed().isEmpty() || m_streaming)
        return;
    m_editor->clear();
    Q_EMIT sendRequested(text);
}

void ChatComposer::fitHeight()
{
    // Wrapped lines count: the document lays out in visual lines of the editor's width.
    int lines = 0;
    // A block with no lines laid out yet counts as one.
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        lines += qMax(1, block.layout() ? block.layout()->lineCount() : 1);
    // With a line spacing of 17 and a margin of 4, three lines give 51 + 8 + 6 = 65; one line
    // gives 31, raised to 40, and ten give 184, cut to 144.
    const int height = lines * m_editor->fontMetrics().lineSpacing() + 2 * int(m_editor->document()->documentMargin()) + 6;
    m_editor->setFixedHeight(qBound(kMinHeight, height, kMaxHeight));
}

bool ChatComposer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Return and keypad Enter send, with or without Ctrl; with Shift the key goes on to the
        // editor as a line break. Returning true keeps the key from the editor, even when send()
        // had nothing to send.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            send();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void ChatComposer::buildModelChooser()
{
    // Built once; afterwards only the check marks follow the settings.
    if (m_models->layout()) {
        // setChecked() does not emit clicked, so updating the marks does not call setModel()
        // again.
        for (QToolButton *option : m_models->findChildren<QToolButton *>(QStringLiteral("modelOption")))
            option->setChecked(option->property("modelId").toString() == m_settings.model());
        return;
    }
    // Giving m_models its layout is also what marks the chooser as built for the test above.
    auto *layout = new QVBoxLayout(m_models);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(4);
    auto *title = new QLabel(m_frame.tr(u"chat", u"modelTitle"));
    title->setProperty("role", "sectionTitle");
    layout->addWidget(title);
    for (const frame::AiModel &model : frame::aiModels()) {
        auto *option = new QToolButton;
        option->setObjectName(QStringLiteral("modelOption"));
        option->setProperty("modelId", model.id);
        option->setCheckable(true);
        option->setChecked(model.id == m_settings.model());
        option->setText(model.label + QStringLiteral("  ·  ") + model.description);
        option->setToolButtonStyle(Qt::ToolButtonTextOnly);
        option->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The id is copied into the lambda because the loop's reference is gone by the time of a
        // click.
        connect(option, &QToolButton::clicked, this, [this, id = model.id] { m_settings.setModel(id); });
        layout->addWidget(option);
    }
}

} // namespace chat
