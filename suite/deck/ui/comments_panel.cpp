/*
 * Shows the current slide's comments as cards and turns clicks into edits of that slide. The input
 * field and the card buttons go through change(), which hands the edit to the session. When the
 * session reports contentChanged, a visible panel runs refresh(), which fills the card column anew
 * through buildCard. The comment being replied to is remembered by id in m_replyingTo rather than
 * in a widget, so the choice survives these rebuilds.
 */
#include "comments_panel.h"
#include "side_panel.h"

#include "suite/common/autosave/autosave_clock.h"
#include "suite/deck/model/deck_editor.h"
#include "suite/deck/model/slide_comments.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace deck {

namespace {

// A text area where Enter sends and Shift+Enter starts a new line; Escape gives up.
class SendField : public QPlainTextEdit
{
public:
    // Either may stay unset: without onSend, Enter is still swallowed; without onCancel, Escape
    // goes to the base class.
    std::function<void()> onSend;
    std::function<void()> onCancel;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // Key_Enter is the one on the keypad. Returning without the base call keeps a line break
        // out of the text.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !(event->modifiers() & Qt::ShiftModifier)) {
            if (onSend)
                onSend();
            return;
        }
        if (event->key() == Qt::Key_Escape && onCancel) {
            onCancel();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
};

// The field has no parent yet; the layout it is added to gives it one.
SendField *sendField(const QString &placeholder, const QString &name)
{
    auto *field = new SendField;
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setFixedHeight(56);
    // Tab moves on to the next control instead of typing a tab character.
    field->setTabChangesFocus(true);
    return field;
}

QToolButton *action(const QString &text, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setText(text);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// New comments are stamped with the same clock that their ages are measured against.
qint64 nowMs() { return autosave::AutosaveClock::current().nowMs(); }

} // namespace

// The frame and the editor are kept by reference, so both must outlive the panel.
CommentsPanel::CommentsPanel(frame::FrameContext &frame, DeckEditor &editor, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_editor(editor)
{
    const SidePanelFrame parts = buildSidePanel(*this, frame, QStringLiteral("deckCommentsPanel"), QStringLiteral("deckCommentsClose"));
    QVBoxLayout *column = parts.column;
    m_title = parts.title;
    m_title->setObjectName(QStringLiteral("deckCommentsTitle"));
    connect(parts.close, &QToolButton::clicked, this, &CommentsPanel::closeRequested);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("deckCommentsBody"));
    m_cards = new QVBoxLayout(m_body);
    m_cards->setContentsMargins(0, 0, 4, 0);
    m_cards->setSpacing(8);
    m_scroll = new QScrollArea;
    // Lets the body follow the width of the scroll area, so that long comments wrap instead of
    // scrolling sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidget(m_body);
    column->addWidget(m_scroll, 1);

    auto *field = sendField(tr(u"commentPlaceholder"), QStringLiteral("deckCommentInput"));
    // Set through the local pointer, because m_input is typed as a QPlainTextEdit and has no
    // onSend.
    field->onSend = [this] { send(); };
    m_input = field;
    auto *sendButton = new QPushButton(frame::icons::icon(QStringLiteral("send"), Qt::white), tr(u"commentSend"));
    sendButton->setObjectName(QStringLiteral("deckCommentSend"));
    connect(sendButton, &QPushButton::clicked, this, &CommentsPanel::send);
    column->addWidget(m_input);
    column->addWidget(sendButton, 0, Qt::AlignRight);

    connect(&m_editor.session(), &DeckSession::contentChanged, this, [this] {
        // A hidden panel skips the rebuild; activate() catches up when it is shown.
        if (isVisible())
            refresh();
    });
    connect(&m_editor, &DeckEditor::currentSlideChanged, this, [this] {
        // The id belongs to a comment of the slide being left. It is cleared even while the panel
        // is hidden, so no old reply target waits for the next opening.
        m_replyingTo.clear();
        if (isVisible())
            refresh();
    });
    applyLook();
}

// Hides QObject's tr within this class; the keys are looked up under "deck".
QString CommentsPanel::tr(const char16_t *key) const { return m_frame.tr(u"deck", QStringView(key)); }

void CommentsPanel::activate()
{
    show();
    refresh();
    m_input->setFocus();
}

void CommentsPanel::change(const std::function<bool(DeckSlide &)> &edit)
{
    // The edit first runs on a copy, and if it returns false the session is not touched, so no
    // empty change is recorded. An accepted edit therefore runs twice and must do the same both
    // times: callers read the text and the time beforehand and capture them.
    DeckSlide probe = m_editor.currentSlide();
    if (!edit(probe))
        return;
    m_editor.session().changeSlide(m_editor.currentSlideIndex(), [&](DeckSlide &s) { edit(s); });
}

void CommentsPanel::send()
{
    const QString text = m_input->toPlainText();
    const qint64 now = nowMs();
    // Trimming serves only this test; the comment is passed on with its spaces and line breaks as
    // typed.
    if (text.trimmed().isEmpty())
        return;
    change([&](DeckSlide &s) { return commentops::add(s, text, now); });
    m_input->clear();
}

void CommentsPanel::refresh()
{
    const DeckSlide &slide = m_editor.currentSlide();
    const int open = commentops::openCount(slide);
    // The number counts open comments only, and is left out when there are none.
    m_title->setText(open > 0 ? tr(u"commentsTitle") + QStringLiteral(" (%1)").arg(open) : tr(u"commentsTitle"));
    frame::clearLayout(m_cards);
    const QList<SlideComment> comments = commentops::commentsOf(slide);
    if (comments.isEmpty()) {
        auto *empty = new QLabel(tr(u"commentsEmpty"));
        empty->setObjectName(QStringLiteral("deckCommentsEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setWordWrap(true);
        empty->setStyleSheet(QStringLiteral("color: %1; padding: 24px 0;").arg(frame::theme::mutedText().name()));
        m_cards->addWidget(empty);
    }
    for (const SlideComment &c : comments)
        m_cards->addWidget(buildCard(c));
    // Takes up the spare height, so that a few cards stay at the top.
    m_cards->addStretch();
}

// A card is a snapshot of its comment: later changes, and the passing of time in its age label,
// show only once refresh() builds a new one.
QWidget *CommentsPanel::buildCard(const SlideComment &comment)
{
    const QString lang = m_frame.tr.lang();
    const qint64 now = nowMs();
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("deckCommentCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // Matched by the [resolved="true"] selector in applyLook(). Setting it after the style has
    // been applied would not restyle the card by itself.
    card->setProperty("resolved", comment.resolved);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(4);

    auto *head = new QHBoxLayout;
    head->setSpacing(6);
    auto *initial = new QLabel(comment.author.left(1).toUpper());
    initial->setFixedSize(24, 24);
    initial->setAlignment(Qt::AlignCenter);
    initial->setStyleSheet(QStringLiteral("background: #8b5cf6; color: white; border-radius: 12px; font-weight: 600; font-size: 11px;"));
    auto *author = new QLabel(comment.author);
    author->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto *age = new QLabel(commentops::commentAge(comment.date, now, lang));
    age->setObjectName(QStringLiteral("deckCommentAge"));
    age->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(frame::theme::mutedText().name()));
    head->addWidget(initial);
    head->addWidget(author);
    head->addWidget(age, 1);
    if (comment.resolved) {
        auto *badge = new QLabel(tr(u"commentResolved"));
        badge->setObjectName(QStringLiteral("deckCommentResolvedBadge"));
        badge->setStyleSheet(QStringLiteral("color: #10b981; font-size: 11px; font-weight: 600;"));
        head->addWidget(badge);
    }
    column->addLayout(head);
    auto *text = new QLabel(comment.text);
    text->setObjectName(QStringLiteral("deckCommentText"));
    text->setWordWrap(true);
    // Keeps markup typed into a comment visible as text instead of being interpreted.
    text->setTextFormat(Qt::PlainText);
    column->addWidget(text);

    for (const CommentReply &r : comment.replies) {
        auto *reply = new QLabel;
        reply->setObjectName(QStringLiteral("deckCommentReply"));
        reply->setWordWrap(true);
        reply->setTextFormat(Qt::RichText);
        // This label is rich text, so author and text are escaped, and line breaks become tags
        // only after escaping, or those tags would be escaped too. One arg() call with all four
        // values fills them in a single pass; with chained calls, a "%2" inside a name would be
        // replaced as well.
        reply->setText(QStringLiteral("<b>%1</b> <span style='color:%2; font-size:11px'>%3</span><br>%4")
                           .arg(r.author.toHtmlEscaped(), frame::theme::mutedText().name(), commentops::commentAge(r.date, now, lang),
                                r.text.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>"))));
        reply->setContentsMargins(14, 2, 0, 2);
        column->addWidget(reply);
    }

    // Copied for the handlers below, since the comment lives in a list local to refresh() and is
    // gone by the time a button is clicked.
    const QString id = comment.id;
    // A resolved comment gets no reply field, even if its id is still the remembered one.
    if (m_replyingTo == id && !comment.resolved) {
        auto *field = sendField(tr(u"replyPlaceholder"), QStringLiteral("deckReplyInput"));
        auto sendReply = [this, id, field] {
            const QString reply = field->toPlainText();
            const qint64 at = nowMs();
            if (reply.trimmed().isEmpty())
                return;
            // Cleared before the change, so that a rebuild it sets off no longer shows the reply
            // field. The text was copied out above because that rebuild may also discard the
            // field.
            m_replyingTo.clear();
            change([&](DeckSlide &s) { return commentops::reply(s, id, reply, at); });
        };
        field->onSend = sendReply;
        field->onCancel = [this] {
            m_replyingTo.clear();
            refresh();
        };
        auto *replyButton = new QPushButton(tr(u"replySend"));
        replyButton->setObjectName(QStringLiteral("deckReplySend"));
        connect(replyButton, &QPushButton::clicked, this, sendReply);
        column->addWidget(field);
        column->addWidget(replyButton, 0, Qt::AlignRight);
        // The card is not in the panel's layout yet, so the focus has to wait for the event loop.
        // If the field is deleted before that, Qt drops the call.
        QMetaObject::invokeMethod(field, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    }

    auto *actions = new QHBoxLayout;
    actions->setSpacing(2);
    if (!comment.resolved) {
        QToolButton *replyAction = action(tr(u"commentReply"), QStringLiteral("deckCommentReplyAction"));
        connect(replyAction, &QToolButton::clicked, this, [this, id] {
            // One id means one open reply field: choosing another comment moves it there.
            m_replyingTo = id;
            refresh();
        });
        actions->addWidget(replyAction);
    }
    QToolButton *resolve = action(comment.resolved ? tr(u"commentReopen") : tr(u"commentResolve"), QStringLiteral("deckCommentResolve"));
    connect(resolve, &QToolButton::clicked, this, [this, id] { change([&](DeckSlide &s) { return commentops::toggleResolved(s, id); }); });
    actions->addWidget(resolve);
    actions->addStretch();
    QToolButton *remove = action(QString(), QStringLiteral("deckCommentDelete"));
    remove->setIcon(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xef4444)));
    remove->setToolTip(tr(u"commentDelete"));
    connect(remove, &QToolButton::clicked, this, [this, id] { change([&](DeckSlide &s) { return commentops::remove(s, id); }); });
    actions->addWidget(remove);
    column->addLayout(actions);
    return card;
}

void CommentsPanel::applyLook()
{
    redrawCloseIcon(*this, QStringLiteral("deckCommentsClose"));
    setStyleSheet(QStringLiteral("#deckCommentsPanel { background: %1; border-left: 1px solid %2; } #deckCommentsBody { background: transparent; } "
                                 "#deckCommentCard { background: %3; border: 1px solid %2; border-radius: 8px; } "
                                 "#deckCommentCard[resolved=\"true\"] { background: transparent; } "
                                 "#deckCommentCard QToolButton { color: %4; font-size: 12px; padding: 2px 6px; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(), frame::theme::background().name(),
                           frame::theme::accent().name()));
    // The cards carry theme colours in style sheets of their own, which the panel's sheet does not
    // update, so they have to be rebuilt.
    if (isVisible())
        refresh();
}

} // namespace deck
