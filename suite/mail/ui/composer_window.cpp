/*
 * Builds the composer's widgets and converts between them and a ComposeState: load() fills the
 * fields and state() reads them back. Sending, scheduling and saving a draft are signals carrying
 * that state, so the owner does the work and reports a saved draft through draftSaved(). The
 * window does not place itself either: changes of size mode emit geometryWanted(), and placement()
 * gives the rectangle for a parent size. Attachments, the reply id and the draft id live in
 * members because no widget holds them. The alert, confirm and chooseFiles callbacks stand between
 * the composer and dialogs.
 */
#include "composer_window.h"

#include "body_editor.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/mail/model/mail_compose.h"
#include "suite/mail/model/mail_list.h"

#include <QDateTimeEdit>
#include <QFileDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace mail {

// Builds the whole tree once; load() can then refill it for another message. Widgets that depend
// on content, such as the copy fields, the attachment row and the schedule row, start hidden.
ComposerWindow::ComposerWindow(const Text &text, RecipientField::Suggest suggest, QWidget *parent)
    : QFrame(parent), m_text(text)
{
    setObjectName(QStringLiteral("composer"));
    setAttribute(Qt::WA_StyledBackground);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(36);
    shadow->setOffset(0, 8);
    shadow->setColor(QColor(0, 0, 0, 70));
    setGraphicsEffect(shadow);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTitleBar());

    m_content = new QWidget;
    auto *content = new QVBoxLayout(m_content);
    content->setContentsMargins(14, 6, 14, 10);
    content->setSpacing(2);
    auto *toRow = new QHBoxLayout;
    m_to = new RecipientField(m_text(u"to"), QStringLiteral("toField"), suggest);
    toRow->addWidget(m_to, 1);
    m_showCc = new QPushButton(QStringLiteral("+ Cc"));
    m_showCc->setObjectName(QStringLiteral("showCc"));
    m_showCc->setProperty("role", "link");
    m_showBcc = new QPushButton(QStringLiteral("+ ") + m_text(u"bcc"));
    m_showBcc->setObjectName(QStringLiteral("showBcc"));
    m_showBcc->setProperty("role", "link");
    // Tab goes from the recipients to the subject and the body; the copy fields open by click.
    m_showCc->setFocusPolicy(Qt::NoFocus);
    m_showBcc->setFocusPolicy(Qt::NoFocus);
    toRow->addWidget(m_showCc, 0, Qt::AlignTop);
    toRow->addWidget(m_showBcc, 0, Qt::AlignTop);
    content->addLayout(toRow);
    m_cc = new RecipientField(QStringLiteral("Cc"), QStringLiteral("ccField"), suggest);
    m_cc->hide();
    content->addWidget(m_cc);
    m_bcc = new RecipientField(m_text(u"bcc"), QStringLiteral("bccField"), suggest);
    m_bcc->hide();
    content->addWidget(m_bcc);
    // Opening a copy field swaps it for its button; load() makes the same swap according to
    // whether the state has copies.
    connect(m_showCc, &QPushButton::clicked, this, [this] {
        m_cc->show();
        m_showCc->hide();
        m_cc->input()->setFocus();
    });
    connect(m_showBcc, &QPushButton::clicked, this, [this] {
        m_bcc->show();
        m_showBcc->hide();
        m_bcc->input()->setFocus();
    });
    auto *line = [] {
        auto *rule = new QFrame;
        rule->setFrameShape(QFrame::HLine);
        rule->setStyleSheet(QStringLiteral("color: %1;").arg(frame::theme::border().name()));
        return rule;
    }();
    content->addWidget(line);
    auto *subjectRow = new QHBoxLayout;
    auto *subjectLabel = new QLabel(m_text(u"subjectShort"));
    subjectLabel->setProperty("role", "muted");
    subjectLabel->setFixedWidth(30);
    subjectRow->addWidget(subjectLabel);
    m_subject = new QLineEdit;
    m_subject->setObjectName(QStringLiteral("subjectField"));
    m_subject->setProperty("role", "bare");
    m_subject->setPlaceholderText(m_text(u"subject"));
    subjectRow->addWidget(m_subject, 1);
    content->addLayout(subjectRow);
    m_body = new BodyEditor(m_text);
    // alert is looked up when the warning occurs, so the owner can set or replace it after
    // construction.
    m_body->warn = [this](const QString &message) {
        if (alert)
            alert(message);
    };
    content->addWidget(m_body, 1);
    m_attachmentRow = new QWidget;
    m_attachmentRow->setObjectName(QStringLiteral("composerAttachments"));
    // Passing the widget as parent installs the layout on it. refreshAttachments() casts this
    // layout to QHBoxLayout, so its type must stay the same.
    new QHBoxLayout(m_attachmentRow);
    m_attachmentRow->layout()->setContentsMargins(0, 4, 0, 4);
    m_attachmentRow->hide();
    content->addWidget(m_attachmentRow);

    m_schedule = new QWidget;
    m_schedule->setObjectName(QStringLiteral("scheduleRow"));
    auto *schedule = new QHBoxLayout(m_schedule);
    schedule->setContentsMargins(0, 4, 0, 4);
    m_when = new QDateTimeEdit;
    m_when->setObjectName(QStringLiteral("scheduleTime"));
    m_when->setCalendarPopup(true);
    m_when->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm"));
    schedule->addWidget(m_when, 1);
    m_scheduleButton = textButton(QStringLiteral("clock"), m_text(u"schedule"), QStringLiteral("scheduleButton"));
    m_scheduleButton->setProperty("role", "primary");
    schedule->addWidget(m_scheduleButton);
    auto *closeSchedule = iconButton(QStringLiteral("x"), m_text(u"cancel"), QStringLiteral("closeSchedule"));
    schedule->addWidget(closeSchedule);
    m_schedule->hide();
    content->addWidget(m_schedule);
    connect(closeSchedule, &QToolButton::clicked, m_schedule, &QWidget::hide);
    connect(m_scheduleButton, &QPushButton::clicked, this, [this] {
        const QDateTime when = m_when->dateTime();
        // The picker shows whole minutes, so the choice is checked against one minute ago instead
        // of the current second. At 14:30:45 the reference is 14:29:45, and a choice of 14:30:00
        // is still later than it.
        if (!mailsnooze::acceptable(when, QDateTime::currentDateTime().addSecs(-60)))
            return;
        Q_EMIT scheduleRequested(state(), when);
    });
    // The footer has to be built before the timer connection below, because buildFooter() creates
    // m_draftNotice.
    content->addWidget(buildFooter());
    column->addWidget(m_content, 1);

    m_draftNoticeTimer = new QTimer(this);
    m_draftNoticeTimer->setSingleShot(true);
    connect(m_draftNoticeTimer, &QTimer::timeout, m_draftNotice, &QLabel::hide);
    // Default file chooser; the owner can replace the callback to supply paths without a dialog.
    chooseFiles = [this] { return QFileDialog::getOpenFileNames(this, m_text(u"attach")); };
    resize(600, 560);
}

// Builds the bar that stays visible when the composer is minimised. Its fixed height of 48 must
// match the minimised height in placement().
QWidget *ComposerWindow::buildTitleBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("composerTitleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(48);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 8, 0);
    m_title = new QLabel;
    m_title->setObjectName(QStringLiteral("composerTitle"));
    m_title->setStyleSheet(QStringLiteral("font-weight: 700; background: transparent;"));
    row->addWidget(m_title);
    row->addStretch();
    auto *minimise = iconButton(QStringLiteral("minus"), m_text(u"minimise"), QStringLiteral("minimiseButton"));
    auto *full = iconButton(QStringLiteral("maximize-2"), m_text(u"fullScreen"), QStringLiteral("fullScreenButton"));
    auto *close = iconButton(QStringLiteral("x"), m_text(u"close"), QStringLiteral("closeComposer"));
    row->addWidget(minimise);
    row->addWidget(full);
    row->addWidget(close);
    connect(minimise, &QToolButton::clicked, this, [this, minimise] {
        // The tooltip is set after the switch, so it reads the new state and names what the next
        // click does.
        setMinimised(!m_minimised);
        minimise->setToolTip(m_minimised ? m_text(u"expand") : m_text(u"minimise"));
    });
    connect(full, &QToolButton::clicked, this, [this, full] {
        setFullScreen(!m_fullScreen);
        full->setToolTip(m_fullScreen ? m_text(u"windowed") : m_text(u"fullScreen"));
    });
    // The close button takes the same path as the footer's discard button, including the question
    // before text is lost.
    connect(close, &QToolButton::clicked, this, &ComposerWindow::discard);
    return bar;
}

// Builds the action row. Its handlers use m_when and m_schedule, which the constructor creates
// beforehand.
QWidget *ComposerWindow::buildFooter()
{
    auto *footer = new QWidget;
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(6);
    auto *send = textButton(QStringLiteral("send"), m_text(u"send"), QStringLiteral("sendButton"));
    send->setProperty("role", "primary");
    // Replaces the icon set by textButton() with one in the colour meant for an accent background.
    send->setIcon(frame::icons::icon(QStringLiteral("send"), onAccent()));
    connect(send, &QPushButton::clicked, this, &ComposerWindow::send);
    row->addWidget(send);
    auto *later = iconButton(QStringLiteral("clock"), m_text(u"sendLater"), QStringLiteral("sendLaterButton"));
    connect(later, &QToolButton::clicked, this, [this] {
        const QDateTime now = QDateTime::currentDateTime();
        // Both values are renewed at each click, since the composer may have been open for hours.
        // The proposal is one hour ahead, so opening the row at 14:30 offers 15:30.
        m_when->setMinimumDateTime(now);
        m_when->setDateTime(now.addSecs(3600));
        m_schedule->show();
    });
    row->addWidget(later);
    auto *attach = iconButton(QStringLiteral("paperclip"), m_text(u"attach"), QStringLiteral("attachButton"));
    connect(attach, &QToolButton::clicked, this, [this] {
        if (chooseFiles)
            addAttachments(chooseFiles());
    });
    row->addWidget(attach);
    auto *draft = iconButton(QStringLiteral("save"), m_text(u"draft"), QStringLiteral("draftButton"));
    // Recipients still being typed go into the draft through state() but stay unconfirmed in their
    // fields.
    connect(draft, &QToolButton::clicked, this, [this] { Q_EMIT draftRequested(state()); });
    row->addWidget(draft);
    m_draftNotice = new QLabel(m_text(u"draftSaved"));
    m_draftNotice->setObjectName(QStringLiteral("draftNotice"));
    m_draftNotice->setStyleSheet(QStringLiteral("color: #059669; font-size: 12px;"));
    m_draftNotice->hide();
    row->addWidget(m_draftNotice);
    row->addStretch();
    auto *discard = iconButton(QStringLiteral("trash-2"), m_text(u"discard"), QStringLiteral("discardButton"));
    connect(discard, &QToolButton::clicked, this, &ComposerWindow::discard);
    row->addWidget(discard);
    return footer;
}

// Replaces everything the composer holds, so it also serves to reuse the window for another
// message. The members are assigned before refreshAttachments() and updateTitle(), which read
// them. The full-screen mode is left as it was.
void ComposerWindow::load(const ComposeState &state)
{
    m_to->setRecipients(state.to);
    m_cc->setRecipients(state.cc);
    m_bcc->setRecipients(state.bcc);
    // A copy field is shown if it has recipients, otherwise its button is, so exactly one of each
    // pair is visible.
    m_cc->setVisible(!state.cc.isEmpty());
    m_showCc->setVisible(state.cc.isEmpty());
    m_bcc->setVisible(!state.bcc.isEmpty());
    m_showBcc->setVisible(state.bcc.isEmpty());
    m_subject->setText(state.subject);
    m_body->setHtml(state.body);
    m_attachments = state.attachments;
    m_replyToId = state.replyToId;
    m_draftId = state.draftId;
    m_schedule->hide();
    m_draftNotice->hide();
    refreshAttachments();
    updateTitle();
    // Brings the content back if the previous message was minimised, and emits geometryWanted() so
    // the owner positions the window again.
    setMinimised(false);
}

// Takes a snapshot without altering the fields, so it can be called while the user is still
// typing.
ComposeState ComposerWindow::state() const
{
    ComposeState c;
    c.open = true;
    // Adds the trimmed pending input as one more entry, without checking it. Two confirmed
    // recipients and a half-typed name give a list of three.
    auto withTyped = [](const RecipientField *field) {
        QStringList list = field->recipients();
        const QString typed = field->input()->text().trimmed();
        if (!typed.isEmpty())
            list.append(typed);
        return list;
    };
    c.to = withTyped(m_to);
    c.cc = withTyped(m_cc);
    c.bcc = withTyped(m_bcc);
    c.subject = m_subject->text();
    c.body = m_body->html();
    c.replyToId = m_replyToId;
    c.draftId = m_draftId;
    c.attachments = m_attachments;
    return c;
}

void ComposerWindow::updateTitle() { m_title->setText(m_replyToId.isEmpty() ? m_text(u"newMessage") : m_text(u"reply")); }

// Hides the content, leaving the title bar; the new size comes from the owner's answer to
// geometryWanted().
void ComposerWindow::setMinimised(bool on)
{
    m_minimised = on;
    m_content->setVisible(!on);
    Q_EMIT geometryWanted();
}

void ComposerWindow::setFullScreen(bool on)
{
    m_fullScreen = on;
    // Going full screen ends the minimised state, as a full-size window with hidden content would
    // show just its title bar.
    if (on)
        m_minimised = false;
    m_content->setVisible(!m_minimised);
    Q_EMIT geometryWanted();
}

// Full screen leaves a margin of 12 on each side. Otherwise the window sits flush with the bottom
// edge, 24 from the right. In a parent of 1280 × 800 it is 600 × 560 at (656, 240), and minimised
// it is 48 high at y 752. A parent 400 wide narrows it to 368 at x 8.
QRect ComposerWindow::placement(const QSize &parentSize) const
{
    if (m_fullScreen)
        return QRect(QPoint(12, 12), parentSize - QSize(24, 24));
    const int width = std::min(600, parentSize.width() - 32);
    const int height = m_minimised ? 48 : std::min(560, parentSize.height() - 24);
    return QRect(parentSize.width() - width - 24, parentSize.height() - height, width, height);
}

void ComposerWindow::addAttachments(const QStringList &paths)
{
    const mailcompose::AttachmentBatch batch = mailcompose::readAttachments(paths);
    // Accepted files are added and shown even if others in the batch were refused; the refusals
    // are then reported one by one.
    m_attachments += batch.accepted;
    refreshAttachments();
    if (!alert)
        return;
    for (const QString &name : batch.tooLarge)
        alert(m_text(u"attachFileSizeError", {{QStringLiteral("name"), name}}));
    for (const QString &name : batch.unreadable)
        alert(m_text(u"attachReadError", {{QStringLiteral("name"), name}}));
}

// Rebuilds all the chips from m_attachments. It has to run after every change to that list,
// because each chip remembers its position in it.
void ComposerWindow::refreshAttachments()
{
    frame::clearLayout(m_attachmentRow->layout());
    for (int i = 0; i < m_attachments.size(); ++i) {
        const MailAttachment &a = m_attachments.at(i);
        const QString kind = mailcompose::attachmentKind(a.name);
        const QString icon = kind == QLatin1String("image")   ? QStringLiteral("file-image")
                             : kind == QLatin1String("video") ? QStringLiteral("file-video")
                             : kind == QLatin1String("archive") ? QStringLiteral("file-archive")
                                                              : QStringLiteral("file-text");
        auto *chip = new QToolButton;
        chip->setObjectName(QStringLiteral("composerAttachment"));
        chip->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        chip->setIcon(frame::icons::icon(icon, frame::theme::accent()));
        // The two-argument arg() substitutes in a single pass, so a "%2" inside a file name is
        // left as it is.
        chip->setText(QStringLiteral("%1 (%2)  ✕").arg(a.name, maillist::formatSize(a.size)));
        chip->setToolTip(m_text(u"removeAttachment"));
        chip->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 8px; padding: 3px 8px; font-size: 12px; }")
                                .arg(frame::theme::border().name()));
        // Removal goes by index, which also tells apart two files of the same name. The rebuild
        // that follows gives the remaining chips their new indexes.
        connect(chip, &QToolButton::clicked, this, [this, i] {
            m_attachments.removeAt(i);
            refreshAttachments();
        });
        m_attachmentRow->layout()->addWidget(chip);
    }
    // The stretch keeps the chips to the left at their natural width.
    static_cast<QHBoxLayout *>(m_attachmentRow->layout())->addStretch();
    m_attachmentRow->setVisible(!m_attachments.isEmpty());
}

// Keeps the id the owner gave the draft, so the next state() carries it and a later save can refer
// to the same draft. Restarting the timer keeps the notice up for two seconds after the latest
// save.
void ComposerWindow::draftSaved(const QString &id)
{
    m_draftId = id;
    m_draftNotice->show();
    m_draftNoticeTimer->start(2000);
}

void ComposerWindow::send()
{
    // Typed recipients become confirmed ones in the fields before the state is read, so what the
    // user sees matches what is sent.
    for (RecipientField *field : {m_to, m_cc, m_bcc})
        field->commitTyped();
    const ComposeState message = state();
    // A message with no recipient, subject or body is ignored. The composer stays open after
    // sendRequested(); closing it is up to the owner.
    if (message.to.isEmpty() && message.subject.isEmpty() && message.body.isEmpty())
        return;
    Q_EMIT sendRequested(message);
}

// Asks first only if the body has content and a confirm callback is set. Closing is announced by
// closed() in both cases, and the window does not hide itself.
void ComposerWindow::discard()
{
    if (m_body->isEmpty() || !confirm) {
        Q_EMIT closed();
        return;
    }
    confirm(m_text(u"discardConfirm"), [this] { Q_EMIT closed(); });
}

} // namespace mail
