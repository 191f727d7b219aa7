/*
 * Builds a fixed-width side panel that puts prompts about the selected message to an AI answer
 * object and shows what comes back. The chips and the question box both end in ask(), which joins
 * the prompt to the message and hands it to m_answer. That object's changed signal runs
 * showAnswer(), which works out from its state which widgets are visible, while the store's
 * changed signal runs refresh() for the message card and chips. No message or answer is cached
 * here beyond the label texts: handlers read them again from the store and m_answer.
 */
#include "mail_assistant_panel.h"

#include "suite/frame/model/ai/ai_answer.h"
#include "suite/frame/model/ai/ai_settings.h"
#include "suite/frame/ui/pages/settings/settings_widgets.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/ai_key_area.h"
#include "suite/mail/model/mail_address.h"
#include "suite/mail/model/mail_assistant.h"
#include "suite/mail/model/mail_store.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mail {

namespace {

// The label has no parent yet; the layout it is added to gives it one.
QLabel *wrapped(const QString &text, const QString &objectName, bool muted = false)
{
    auto *label = new QLabel(text);
    label->setObjectName(objectName);
    label->setWordWrap(true);
    // Subjects, senders and answers come from outside, so markup in them is shown literally rather
    // than rendered.
    label->setTextFormat(Qt::PlainText);
    if (muted)
        label->setStyleSheet(QStringLiteral("color: palette(placeholder-text);"));
    return label;
}

} // namespace

// The text, store and settings are kept as references and must outlive the panel; the answer
// object is a child and is destroyed with it. The widget pointers have no initial values, so each
// must be assigned here before refresh() or a signal can use it.
MailAssistantPanel::MailAssistantPanel(const Text &text, MailStore &store, frame::AiSettingsStore &settings, frame::AiService &ai,
                                       QWidget *parent)
    : QWidget(parent), m_text(text), m_store(store), m_settings(settings), m_answer(new frame::AiAnswer(ai, settings, this))
{
    setObjectName(QStringLiteral("mailAssistant"));
    // A QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(360);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea;
    // The content follows the panel's width, so long labels wrap instead of being cut off with no
    // horizontal scroll bar to reach them.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("mailAssistantContent"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(10);
    scroll->setWidget(content);
    outer->addWidget(scroll);

    auto *head = new QHBoxLayout;
    auto *title = new QLabel(text(u"aiTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 15px; font-weight: 700;"));
    auto *badge = new QLabel(QStringLiteral("Mistral"));
    badge->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 8px; padding: 1px 7px; font-size: 11px; font-weight: 700;")
                             .arg(frame::theme::step("orange-500").name()));
    auto *close = iconButton(QStringLiteral("x"), text(u"close"), QStringLiteral("aiClose"));
    head->addWidget(title);
    head->addWidget(badge);
    head->addStretch();
    head->addWidget(close);
    layout->addLayout(head);
    connect(close, &QToolButton::clicked, this, &MailAssistantPanel::closeRequested);

    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("aiMessageCard"));
    // Selecting by object name keeps the border off the two labels inside, since QLabel is itself
    // a QFrame.
    card->setStyleSheet(QStringLiteral("QFrame#aiMessageCard { border: 1px solid palette(mid); border-radius: 8px; }"));
    auto *cardLayout = new QVBoxLayout(card);
    m_subject = wrapped({}, QStringLiteral("aiSubject"));
    m_subject->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_sender = wrapped({}, QStringLiteral("aiSender"), true);
    cardLayout->addWidget(m_subject);
    cardLayout->addWidget(m_sender);
    layout->addWidget(card);

    // Labels and prompts are paired by position, so both translation lists must keep the same
    // order. With five labels and four prompts, value(4) gives an empty string and the fifth chip
    // does nothing, because ask() ignores empty prompts.
    const QStringList labels = text.translator().list(u"mail", u"aiActions");
    const QStringList prompts = text.translator().list(u"mail", u"aiPrompts");
    for (int i = 0; i < labels.size(); ++i) {
        auto *action = new QPushButton(labels.at(i));
        action->setObjectName(QStringLiteral("aiAction%1").arg(i));
        action->setProperty("role", "chip");
        action->setCursor(Qt::PointingHandCursor);
        action->setStyleSheet(QStringLiteral("text-align: left; padding: 6px 10px;"));
        connect(action, &QPushButton::clicked, this, [this, prompt = prompts.value(i)] { ask(prompt); });
        layout->addWidget(action);
        m_actions.append(action);
    }

    m_question = new QPlainTextEdit;
    m_question->setObjectName(QStringLiteral("aiQuestion"));
    m_question->setPlaceholderText(text(u"aiQuestionPlaceholder"));
    m_question->setFixedHeight(64);
    m_question->installEventFilter(this);
    layout->addWidget(m_question);

    // The only markup meant here is the bold and the line break; escaping keeps a "&" or "<" in a
    // translation literal.
    m_intro = new QLabel(QStringLiteral("<b>%1</b><br>%2").arg(text(u"aiIntro").toHtmlEscaped(), text(u"aiIntroHint").toHtmlEscaped()));
    m_intro->setObjectName(QStringLiteral("aiIntro"));
    m_intro->setAlignment(Qt::AlignCenter);
    m_intro->setWordWrap(true);
    m_intro->setStyleSheet(QStringLiteral("color: palette(placeholder-text); padding: 12px;"));
    layout->addWidget(m_intro);

    m_output = wrapped({}, QStringLiteral("aiAnswer"));
    m_output->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_output->setContentsMargins(10, 8, 10, 8);
    m_output->hide();
    layout->addWidget(m_output);
    m_stop = textButton(QStringLiteral("square"), text(u"aiStop"), QStringLiteral("aiStop"));
    m_stop->hide();
    connect(m_stop, &QPushButton::clicked, m_answer, &frame::AiAnswer::cancel);
    layout->addWidget(m_stop, 0, Qt::AlignLeft);

    m_answerActions = new QWidget;
    auto *answerLayout = new QHBoxLayout(m_answerActions);
    answerLayout->setContentsMargins(0, 0, 0, 0);
    auto *reply = textButton(QStringLiteral("reply"), text(u"aiCompose"), QStringLiteral("aiCompose"));
    m_copy = textButton(QStringLiteral("copy"), {}, QStringLiteral("aiCopy"));
    m_copy->setToolTip(text(u"aiCopy"));
    auto *clear = textButton(QStringLiteral("x"), text(u"aiClear"), QStringLiteral("aiClear"));
    answerLayout->addWidget(reply);
    answerLayout->addWidget(m_copy);
    answerLayout->addWidget(clear);
    answerLayout->addStretch();
    m_answerActions->hide();
    layout->addWidget(m_answerActions);
    connect(reply, &QPushButton::clicked, this, [this] {
        // Both a selected message and some answer text are needed; replyBody() prepares the answer
        // because the signal carries an HTML body.
        if (const MailMessage *m = selected(); m && !m_answer->answer().isEmpty())
            Q_EMIT replyRequested(m->id, mailassistant::replyBody(m_answer->answer()));
    });
    connect(m_copy, &QPushButton::clicked, this, [this] {
        QGuiApplication::clipboard()->setText(m_answer->answer());
        frame::settings::flashButton(m_copy, QStringLiteral("✓"), QString(), 1500);
    });
    connect(clear, &QPushButton::clicked, m_answer, &frame::AiAnswer::clear);

    auto *configure = textButton(QStringLiteral("settings"), text(u"aiConfigure"), QStringLiteral("aiConfigure"));
    layout->addWidget(configure, 0, Qt::AlignLeft);
    m_configuration = new frame::AiKeyArea(settings, text(u"aiKeyPlaceholder"));
    m_configuration->hide();
    layout->addWidget(m_configuration);
    layout->addStretch(1);
    connect(configure, &QPushButton::clicked, this, [this] { m_configuration->setVisible(!m_configuration->isVisible()); });
    connect(m_answer, &frame::AiAnswer::changed, this, &MailAssistantPanel::showAnswer);
    connect(&m_store, &frame::PersistedStoreBase::changed, this, &MailAssistantPanel::refresh);
    // Fills the card at once, without waiting for the store to change. showAnswer() is not needed
    // yet, as the widgets it controls already start in their idle state.
    refresh();
}

// Looked up afresh on each call, and null when no message is found, so every caller tests the
// result before using it.
const MailMessage *MailAssistantPanel::selected() const
{
    return m_store.email(m_store.state().selectedEmailId);
}

QString MailAssistantPanel::shownText() const
{
    // isVisible() is also false while the panel or one of its parents is hidden, so the result is
    // then empty even if the label holds text.
    return m_output->isVisible() ? m_output->text() : QString();
}

void MailAssistantPanel::refresh()
{
    const MailMessage *m = selected();
    if (m) {
        m_subject->setText(m_text(u"aiSelected") + u' ' + (m->subject.isEmpty() ? m_text(u"noSubject") : m->subject));
        m_sender->setText(mailaddress::displayName(m->from));
    } else {
        m_subject->setText(m_text(u"aiNoEmail"));
        m_sender->setText(m_text(u"aiOpenEmail"));
    }
    // The pointer converts to bool, so chips work only with a message selected. The question box
    // stays editable; eventFilter() does its own check.
    for (QPushButton *action : std::as_const(m_actions))
        action->setEnabled(m);
}

void MailAssistantPanel::ask(const QString &prompt)
{
    const MailMessage *m = selected();
    if (!m || prompt.trimmed().isEmpty())
        return;
    m_answer->ask(mailassistant::request(prompt, *m));
}

// A missing key takes precedence over the waiting text, which takes precedence over the object's
// own message. In a normal run, busy with an empty answer shows the waiting text and the stop
// button; once text arrives message() is shown; when busy ends, stop gives way to the answer
// buttons.
void MailAssistantPanel::showAnswer()
{
    QString shown = m_answer->message();
    if (m_answer->showConfiguration() && !m_settings.hasApiKey())
        shown = m_text(u"aiNoKey");
    else if (m_answer->busy() && m_answer->answer().isEmpty())
        shown = m_text(u"aiGenerating");
    m_output->setText(shown);
    m_output->setVisible(!shown.isEmpty());
    m_intro->setVisible(shown.isEmpty());
    // The empty style sheet clears the red left by an earlier failure.
    m_output->setStyleSheet(m_answer->failed() ? QStringLiteral("color: %1;").arg(frame::theme::step("red-500").name()) : QString());
    m_stop->setVisible(m_answer->busy());
    m_answerActions->setVisible(!m_answer->answer().isEmpty() && !m_answer->busy());
    // This only opens the key area; hiding it again is left to the configure button.
    if (m_answer->showConfiguration() && !m_settings.hasApiKey())
        m_configuration->setVisible(true);
}

bool MailAssistantPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_question && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Return is the main key and Enter the keypad one; with Shift held, the event passes on
        // and the editor inserts a line break.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            const QString question = m_question->toPlainText().trimmed();
            // Without a selected message the typed text stays in the box instead of being lost.
            if (!question.isEmpty() && selected()) {
                m_question->clear();
                ask(question);
            }
            // Consumed even when nothing was sent, so a plain Enter does not add a line break.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace mail
