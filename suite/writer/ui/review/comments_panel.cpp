/*
 * Lists a document's comments as cards and passes the actions on them to the store and the editor.
 * Unlike a list that reuses its rows, refresh clears everything and builds new cards from the
 * store. Whatever must outlast a rebuild therefore lives in members: m_showResolved for the toggle
 * and m_replyingTo for the card that carries the reply editor. Changes to the store come back
 * through its changed signal; changes to those two members alone call refresh directly.
 */
#include "comments_panel.h"

#include "comment_dialog.h"
#include "comment_editor.h"
#include "suite/common/relative_time.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/layouts.h"
#include "suite/writer/model/review/comments_store.h"
#include "suite/writer/ui/writer_texts.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace writer {
namespace {

// The age is worked out when the card is built, so it moves on only with the next rebuild.
QString byLine(const QString &author, const QString &createdAt)
{
    return author + QStringLiteral(" · ") + relativeAge(createdAt, QDateTime::currentDateTimeUtc(), AgeStyle::Comments, writerLanguage());
}

QLabel *wrapped(const QString &text, const char *role = nullptr)
{
    auto *label = new QLabel(text);
    label->setWordWrap(true);
    // Plain text makes any markup in a comment show as typed instead of being rendered.
    label->setTextFormat(Qt::PlainText);
    if (role)
        label->setProperty("role", role);
    return label;
}

} // namespace

// The author is a function so that each reply asks for the name at the moment it is sent.
CommentsPanel::CommentsPanel(CommentsStore &store, QString documentId, richtext::RichTextEditor *editor,
                             std::function<QString()> author, QWidget *parent)
    : ReviewPanel(QStringLiteral("writerCommentsPanel"), wt(u"comments"), parent), m_store(store),
      m_documentId(std::move(documentId)), m_editor(editor), m_author(std::move(author))
{
    connect(&m_store, &CommentsStore::changed, this, &CommentsPanel::changed);
}

// Two separate steps: the store records the state, and the editor command takes the anchor out of
// the text. Without the second, the text would keep an anchor for a comment that is no longer
// open.
void CommentsPanel::resolve(const QString &id)
{
    m_store.resolveComment(id);
    m_editor->commands().unsetCommentById(id);
}

void CommentsPanel::remove(const QString &id)
{
    m_store.deleteComment(id);
    m_editor->commands().unsetCommentById(id);
}

// Open comments get their cards during the loop, while resolved ones are set aside to follow the
// toggle. With two open and one resolved, the count is 2 and the toggle says 1.
void CommentsPanel::refresh()
{
    frame::clearLayout(list());
    const QList<WriterComment> comments = m_store.getDocComments(m_documentId);
    QList<WriterComment> resolved;
    int open = 0;
    for (const WriterComment &comment : comments) {
        if (comment.resolved) {
            resolved.append(comment);
            continue;
        }
        ++open;
        list()->addWidget(card(comment));
    }
    setCount(open);
    // Two kinds of empty: no comments at all, or only resolved ones. In the second case the toggle
    // still follows the text.
    if (comments.isEmpty())
        list()->addWidget(emptyText(wt(u"commentsEmpty")));
    else if (open == 0)
        list()->addWidget(emptyText(wt(u"commentsAllResolved")));
    if (!resolved.isEmpty()) {
        auto *toggle = new QPushButton(wt(u"resolvedToggle", {{QStringLiteral("n"), QString::number(resolved.size())}}));
        toggle->setObjectName(QStringLiteral("writerResolvedToggle"));
        toggle->setProperty("role", "link");
        toggle->setCheckable(true);
        // The button is new after each rebuild, so its checked state has to be restored from the
        // member.
        toggle->setChecked(m_showResolved);
        toggle->setFocusPolicy(Qt::NoFocus);
        connect(toggle, &QPushButton::clicked, this, [this] {
            m_showResolved = !m_showResolved;
            refresh();
        });
        list()->addWidget(toggle, 0, Qt::AlignLeft);
        if (m_showResolved)
            for (const WriterComment &comment : resolved)
                list()->addWidget(card(comment));
    }
    // Clearing the list removed the previous stretch as well, so each rebuild ends by adding one.
    list()->addStretch();
}

QWidget *CommentsPanel::card(const WriterComment &comment)
{
    QFrame *card = reviewCard(QStringLiteral("writerComment_") + comment.id);
    // The filter reads the comment's id back from this property when the card is clicked.
    card->setProperty("commentId", comment.id);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    QLabel *quote = wrapped(quoted(comment.quote), "muted");
    quote->setStyleSheet(QStringLiteral("font-style: italic;"));
    column->addWidget(quote);
    QLabel *text = wrapped(comment.text);
    text->setObjectName(QStringLiteral("commentText"));
    column->addWidget(text);
    QLabel *meta = wrapped(byLine(comment.author, comment.createdAt), "muted");
    meta->setStyleSheet(QStringLiteral("font-size: 11px;"));
    column->addWidget(meta);
    for (const WriterCommentReply &reply : comment.replies) {
        auto *box = new QWidget;
        auto *lines = new QVBoxLayout(box);
        lines->setContentsMargins(10, 2, 0, 2);
        lines->setSpacing(2);
        QLabel *replyText = wrapped(reply.text);
        replyText->setObjectName(QStringLiteral("replyText"));
        QLabel *replyMeta = wrapped(byLine(reply.author, reply.createdAt), "muted");
        replyMeta->setStyleSheet(QStringLiteral("font-size: 11px;"));
        lines->addWidget(replyText);
        lines->addWidget(replyMeta);
        // A QWidget rule also matches labels, since QLabel derives from it; the second rule takes
        // the line off them again.
        box->setStyleSheet(QStringLiteral("QWidget { border-left: 2px solid #cbd5e1; } QLabel { border: none; }"));
        column->addWidget(box);
    }
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // The handlers below capture this copy, as the comment itself belongs to a list that ends with
    // refresh.
    const QString id = comment.id;
    if (comment.resolved) {
        QPushButton *reopen = cardButton(wt(u"reopenComment"), QStringLiteral("commentReopen"));
        connect(reopen, &QPushButton::clicked, this, [this, id] { m_store.reopenComment(id); });
        buttons->addWidget(reopen);
    } else {
        // Only open cards are watched, so clicking a resolved one emits nothing; its anchor has
        // been taken out of the text.
        card->installEventFilter(this);
        card->setCursor(Qt::PointingHandCursor);
        QPushButton *reply = cardButton(wt(u"reply"), QStringLiteral("commentReply"));
        QPushButton *resolve = cardButton(wt(u"resolveComment"), QStringLiteral("commentResolve"));
        // An icon keeps the three actions on one line of the narrow panel.
        QPushButton *remove = cardButton(QString(), QStringLiteral("commentDelete"));
        remove->setIcon(frame::icons::icon(QStringLiteral("trash-2"), QColor(0xdc2626)));
        remove->setToolTip(wt(u"deleteComment"));
        remove->setAccessibleName(wt(u"deleteComment"));
        connect(reply, &QPushButton::clicked, this, [this, id] {
            m_replyingTo = id;
            refresh();
        });
        // The explicit this is needed because the local button variables hide the methods of the
        // same name.
        connect(resolve, &QPushButton::clicked, this, [this, id] { this->resolve(id); });
        connect(remove, &QPushButton::clicked, this, [this, id] { this->remove(id); });
        buttons->addWidget(reply);
        buttons->addWidget(resolve);
        buttons->addStretch();
        buttons->addWidget(remove);
    }
    buttons->addStretch();
    column->addLayout(buttons);
    // One id is kept, so at most one card has a reply editor, and pressing reply on another card
    // moves it there.
    if (m_replyingTo == id && !comment.resolved) {
        auto *area = new CommentEditor(wt(u"replyPlaceholder"), wt(u"reply"), 2);
        area->setObjectName(QStringLiteral("writerReplyEditor"));
        connect(area, &CommentEditor::submitted, this, [this, id](const QString &text) {
            // Cleared before the reply is added, since the store's signal may rebuild the cards
            // and would otherwise bring the editor back.
            m_replyingTo.clear();
            m_store.addReply(id, text, m_author());
        });
        connect(area, &CommentEditor::cancelled, this, [this] {
            m_replyingTo.clear();
            refresh();
        });
        column->addWidget(area);
        area->field()->setFocus();
    }
    return card;
}

bool CommentsPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Labels leave mouse events to the card beneath them, so a click on the text counts, whereas
    // the buttons keep theirs. The event is passed on either way.
    if (event->type() == QEvent::MouseButtonRelease && watched->property("commentId").isValid())
        Q_EMIT anchorClicked(watched->property("commentId").toString());
    return ReviewPanel::eventFilter(watched, event);
}

} // namespace writer
