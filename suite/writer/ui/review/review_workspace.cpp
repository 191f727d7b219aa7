/*
 * Ties the open page's editor to the comment, change and version panels, and to the stores behind
 * them. Button clicks and panel signals come in here and become editor commands or store calls;
 * store signals come back to update the badges. A comment lives in two places, as a record in the
 * store and as a mark on the text holding its id, and much of the code keeps these two together:
 * adding, revealing, lighting up on hover and reopening. Versions are snapshots of the editor's
 * tree, saved on request or through the scheduler, and restored by replacing the content after a
 * confirmation.
 */
#include "review_workspace.h"

#include "changes_panel.h"
#include "comment_dialog.h"
#include "comments_panel.h"
#include "history_panel.h"
#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/text_properties.h"
#include "suite/frame/model/session/session_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/model/review/comments_store.h"
#include "suite/writer/model/review/version_scheduler.h"
#include "suite/writer/model/review/versions_store.h"
#include "suite/writer/model/writer_stores.h"
#include "suite/writer/ui/layout/desk_view.h"
#include "suite/writer/ui/writer_page.h"
#include "suite/writer/ui/writer_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QSet>
#include <QTextBlock>
#include <QToolButton>

namespace writer {

namespace {

// Where a comment is anchored: one range per run of text carrying its mark.
QList<std::pair<int, int>> anchorPieces(const QTextDocument *doc, const QString &commentId)
{
    // One comment can give several pieces, since a fragment ends where the format or the paragraph
    // does: a passage with a bold word in its middle gives three. The list is empty once the
    // marked text is gone. Pieces run in document order, which revealAnchor() relies on to find
    // the start.
    QList<std::pair<int, int>> pieces;
    // The search runs on the stored JSON text without parsing it, so it depends on there being no
    // space after the colon. The closing quote belongs to the needle: without it, looking for "c1"
    // would also find "c12".
    const QString needle = QStringLiteral("\"commentId\":\"%1\"").arg(commentId);
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().stringProperty(richtext::props::Marks).contains(needle))
                pieces.append({it.fragment().position(), it.fragment().position() + it.fragment().length()});
    return pieces;
}

} // namespace

QString badgeText(int count) { return count > 9 ? QStringLiteral("9+") : QString::number(count); }

// The page is the QObject parent, so this object goes away with it. Panels and buttons are created
// without a parent and are handed out through panels() and headerButtons() to be placed.
ReviewWorkspace::ReviewWorkspace(frame::FrameContext &frame, WriterStores &stores, WriterPage &page)
    : QObject(&page), m_frame(frame), m_stores(stores), m_page(page)
{
    richtext::RichTextEditor *editor = page.editor();
    m_trackButton = headerButton(QStringLiteral("git-compare"), QStringLiteral("writerTrackButton"));
    m_trackButton->setCheckable(true);
    m_commentsButton = headerButton(QStringLiteral("message-square"), QStringLiteral("writerCommentsButton"));
    m_historyButton = headerButton(QStringLiteral("history"), QStringLiteral("writerHistoryButton"));
    const auto badge = [](QToolButton *button) {
        auto *label = new QLabel(button);
        label->setObjectName(button->objectName() + QStringLiteral("Badge"));
        label->setAlignment(Qt::AlignCenter);
        label->setGeometry(17, 1, 16, 13);
        label->setStyleSheet(QStringLiteral("QLabel { background: #2563eb; color: white; border-radius: 6px; font-size: 9px; font-weight: 700; }"));
        // Without this the badge would swallow clicks that land on it instead of letting them
        // reach the button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        label->hide();
        return label;
    };
    m_commentsBadge = badge(m_commentsButton);
    m_historyBadge = badge(m_historyButton);

    m_comments = new CommentsPanel(stores.comments, page.documentId(), editor, [this] { return author(); });
    m_changes = new ChangesPanel(editor);
    m_history = new HistoryPanel(stores.versions, page.documentId());
    for (ReviewPanel *panel : panels())
        panel->hide();
    // The click has already flipped the checkable button, but the decision goes by the editor's
    // state, and setTracking() then sets the button to match. Turning tracking on opens the
    // changes panel; turning it off leaves the panels as they are.
    connect(m_trackButton, &QToolButton::clicked, this, [this] {
        setTracking(!tracking());
        if (tracking())
            showPanel(m_changes);
    });
    connect(m_commentsButton, &QToolButton::clicked, this, [this] { togglePanel(m_comments); });
    connect(m_historyButton, &QToolButton::clicked, this, [this] { togglePanel(m_history); });
    connect(m_comments, &CommentsPanel::anchorClicked, this, &ReviewWorkspace::revealAnchor);
    connect(m_history, &HistoryPanel::saveRequested, this, &ReviewWorkspace::saveManualVersion);
    connect(m_history, &HistoryPanel::restoreRequested, this, &ReviewWorkspace::restore);
    connect(&stores.comments, &CommentsStore::changed, this, &ReviewWorkspace::refreshBadges);
    connect(&stores.versions, &VersionsStore::changed, this, &ReviewWorkspace::refreshBadges);

    // The scheduler gets a function rather than data, so title, content and word count are read
    // when it asks for them. The lambda uses this object, which owns the scheduler.
    m_scheduler = std::make_unique<VersionScheduler>(stores.versions, page.documentId(), [this] {
        const richtext::RichTextEditor *editor = m_page.editor();
        return VersionScheduler::Snapshot{m_page.titleText(), editor->tree().toJson(), editor->counts().words};
    });
    // A scroll area receives mouse events on its viewport, not on the editor widget itself, so the
    // filter has to sit there.
    editor->viewport()->installEventFilter(this);
    // Qt also reports a format change this way, as equal numbers of characters removed and added,
    // so a mark put back by undo is noticed even though no text was typed.
    connect(editor->document(), &QTextDocument::contentsChange, this,
            [this](int from, int, int added) { reopenReturnedAnchors(from, from + added); });
    retranslate();
    refreshBadges();
}

// Defined here because the unique_ptr needs the complete VersionScheduler type to destroy it, and
// the header only declares it.
ReviewWorkspace::~ReviewWorkspace() = default;

QToolButton *ReviewWorkspace::headerButton(const QString &icon, const QString &name)
{
    auto *button = new QToolButton;
    button->setObjectName(name);
    button->setProperty("iconName", icon);
    button->setIcon(frame::icons::icon(icon));
    button->setIconSize(QSize(18, 18));
    button->setFixedSize(32, 30);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QList<QWidget *> ReviewWorkspace::headerButtons() const { return {m_trackButton, m_commentsButton, m_historyButton}; }
QList<ReviewPanel *> ReviewWorkspace::panels() const { return {m_comments, m_changes, m_history}; }

bool ReviewWorkspace::tracking() const { return m_page.editor()->tracking(); }

// The editor holds the tracking state; button, tooltip and signal follow it. setChecked() does not
// emit clicked(), so the button's handler is not run again.
void ReviewWorkspace::setTracking(bool on)
{
    m_page.editor()->setTracking(on);
    m_trackButton->setChecked(on);
    m_trackButton->setToolTip(on ? wt(u"trackingOff") : wt(u"trackingOn"));
    Q_EMIT trackingChanged(on);
}

QString ReviewWorkspace::author() const
{
    // A missing session user is passed on as an empty name, next to the name typed in the Review
    // tab and the translated word for "you".
    const std::optional<frame::SessionUser> &user = m_frame.session.user();
    return reviewAuthor(m_authorName, user ? user->name : QString(), wt(u"you"));
}

void ReviewWorkspace::togglePanel(ReviewPanel *panel)
{
    if (panel->isVisible())
        panel->hide();
    else
        showPanel(panel);
}

void ReviewWorkspace::showPanel(ReviewPanel *panel)
{
    // The others are hidden first, so two panels do not take up width at the same moment.
    for (ReviewPanel *other : panels())
        if (other != panel)
            other->hide();
    panel->show();
}

void ReviewWorkspace::refreshBadges()
{
    const int open = m_stores.comments.openCount(m_page.documentId());
    const int versions = m_stores.versions.count(m_page.documentId());
    m_commentsBadge->setText(badgeText(open));
    m_commentsBadge->setVisible(open > 0);
    m_historyBadge->setText(badgeText(versions));
    m_historyBadge->setVisible(versions > 0);
}

void ReviewWorkspace::addComment()
{
    richtext::RichTextEditor *editor = m_page.editor();
    const QTextCursor selection = editor->textCursor();
    if (!selection.hasSelection())
        return;
    // The range and the quote are taken now, because the lambda below runs later, when the dialog
    // is submitted, and the selection may have changed by then.
    const int from = selection.selectionStart(), to = selection.selectionEnd();
    QString quote = selection.selectedText();
    // selectedText() marks paragraph and line breaks with special characters instead of newlines.
    // Turned into spaces, two selected paragraphs "one" and "two" are quoted as "one two";
    // embedded objects such as images are dropped from the quote.
    quote.replace(QChar::ParagraphSeparator, QLatin1Char(' ')).replace(QChar::LineSeparator, QLatin1Char(' '));
    quote.remove(QChar::ObjectReplacementCharacter);
    auto *dialog = new CommentDialog(&m_page, quote.simplified());
    connect(dialog, &CommentDialog::submitted, this, [this, from, to, quote](const QString &text) {
        // The record comes first because the mark needs its id. If the store returns none, the
        // text stays unmarked.
        const std::optional<WriterComment> comment = m_stores.comments.addComment(m_page.documentId(), quote.simplified(), text, author());
        if (!comment)
            return;
        richtext::RichTextEditor *editor = m_page.editor();
        QTextCursor range(editor->document());
        // The document may have become shorter while the dialog was open. characterCount()
        // includes the final paragraph separator, so the last valid position is one less: with
        // "Hello" the count is 6, and a range of 3 to 9 becomes 3 to 5.
        range.setPosition(qMin(from, editor->document()->characterCount() - 1));
        range.setPosition(qMin(to, editor->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        // setComment() is given no range, so the passage has to be selected again beforehand.
        editor->setTextCursor(range);
        editor->commands().setComment(comment->id);
        showPanel(m_comments);
    });
}

void ReviewWorkspace::revealAnchor(const QString &commentId)
{
    richtext::RichTextEditor *editor = m_page.editor();
    const QList<std::pair<int, int>> pieces = anchorPieces(editor->document(), commentId);
    // The passage may have been deleted from the text while its comment remains in the store; the
    // view then stays where it is.
    if (pieces.isEmpty())
        return;
    QTextCursor at(editor->document());
    at.setPosition(pieces.first().first);
    editor->setTextCursor(at);
    DeskView *desk = m_page.desk();
    // The caret rectangle is in the editor viewport's coordinates. toView() brings its centre to
    // the desk view and mapToScene() to the scene, which is what centerOn() expects.
    desk->centerOn(desk->mapToScene(desk->toView(editor->viewport(), editor->caretRect(at).center())));
}

bool ReviewWorkspace::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page.editor()->viewport()) {
        if (event->type() == QEvent::MouseMove)
            hover(static_cast<QMouseEvent *>(event)->position().toPoint());
        else if (event->type() == QEvent::Leave)
            hover({-1, -1});
    }
    // The base class returns false, so the editor still handles the events observed here.
    return QObject::eventFilter(watched, event);
}

void ReviewWorkspace::hover(const QPoint &viewportPoint)
{
    richtext::RichTextEditor *editor = m_page.editor();
    QTextDocument *doc = editor->document();
    // ExactHit gives -1 where there is no text under the point, so blank space next to a line
    // counts as no comment.
    const int at = viewportPoint.x() < 0 ? -1 : doc->documentLayout()->hitTest(editor->toDocument(viewportPoint), Qt::ExactHit);
    QString id;
    if (at >= 0) {
        const QTextBlock block = doc->findBlock(at);
        for (auto it = block.begin(); !it.atEnd() && id.isEmpty(); ++it) {
            const QTextFragment fragment = it.fragment();
            // A fragment covers its start but not its end: one at position 10 with length 5 holds
            // 10 to 14, and 15 belongs to the next.
            if (at < fragment.position() || at >= fragment.position() + fragment.length())
                continue;
            // If a run carries several comment marks, the last one in the list is lit.
            for (const richtext::Mark &mark : richtext::cachedMarks(fragment.charFormat().stringProperty(richtext::props::Marks)))
                if (mark.type == QLatin1String("comment"))
                    id = mark.attrs.value(QLatin1String("commentId")).toString();
        }
    }
    // Mouse moves come in quick succession; the document is searched again for pieces only when
    // the comment under the pointer changes.
    if (id == m_hovered)
        return;
    m_hovered = id;
    QList<QTextEdit::ExtraSelection> lit;
    for (const auto &[from, to] : id.isEmpty() ? QList<std::pair<int, int>>() : anchorPieces(doc, id)) {
        QTextEdit::ExtraSelection piece;
        piece.cursor = QTextCursor(doc);
        piece.cursor.setPosition(from);
        piece.cursor.setPosition(to, QTextCursor::KeepAnchor);
        piece.format.setBackground(QColor(0xfde68a));
        lit.append(piece);
    }
    // Extra selections are painted over the text without changing the document, so they make no
    // undo step. The call replaces the former list, so an empty one clears the light.
    editor->setExtraSelections(lit);
}

void ReviewWorkspace::reopenReturnedAnchors(int from, int to)
{
    QSet<QString> returned;
    const QTextDocument *doc = m_page.editor()->document();
    // Whole blocks are scanned, from the one holding the start of the change to the last one
    // beginning at or before its end, so marks just outside the changed range are collected too.
    // Those of open comments are ignored below.
    for (QTextBlock block = doc->findBlock(from); block.isValid() && block.position() <= to; block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString marks = it.fragment().charFormat().stringProperty(richtext::props::Marks);
            // This runs on each change of the document, so a plain text test spares parsing the
            // marks of runs without a comment.
            if (!marks.contains(u"commentId"))
                continue;
            for (const richtext::Mark &mark : richtext::cachedMarks(marks))
                if (mark.type == QLatin1String("comment"))
                    returned.insert(mark.attrs.value(QLatin1String("commentId")).toString());
        }
    if (returned.isEmpty())
        return;
    // The set holds an id once even if its passage lies in several fragments. Testing for resolved
    // comments keeps ordinary typing inside an open comment's passage from writing to the store.
    for (const WriterComment &comment : m_stores.comments.getDocComments(m_page.documentId()))
        if (comment.resolved && returned.contains(comment.id))
            m_stores.comments.reopenComment(comment.id);
}

void ReviewWorkspace::saveVersion(const QString &label)
{
    const richtext::RichTextEditor *editor = m_page.editor();
    m_stores.versions.saveVersion(m_page.documentId(), m_page.titleText(), editor->tree().toJson(), label, editor->counts().words);
}

void ReviewWorkspace::saveManualVersion() { saveVersion(QStringLiteral("manual")); }

void ReviewWorkspace::restore(const WriterVersion &version)
{
    const QString question = wt(u"restoreConfirm", {{QStringLiteral("time"), HistoryPanel::ageOf(version)}});
    // Id and content are copied because the answer comes through a callback, when the version
    // passed by reference may no longer exist.
    const QString id = version.id;
    const QJsonObject content = version.content;
    m_frame.dialogs.confirm(question, wt(u"restore"), wt(u"cancel"), [this, id, content] {
        richtext::RichTextEditor *editor = m_page.editor();
        const richtext::ReadResult read = richtext::documentFromStored(content);
        // Stored content that cannot be read yields no node, and the document is then left
        // untouched. Read-only is tested here, at the time of the answer, rather than when the
        // question is asked.
        if (!read.node || editor->isReadOnly())
            return;
        editor->commands().replaceContent(*read.node);
        m_history->markRestored(id);
    });
}

void ReviewWorkspace::titleChanged() { m_scheduler->titleChanged(); }

void ReviewWorkspace::restyle()
{
    for (ReviewPanel *panel : panels())
        panel->restyle();
}

// Also called by the constructor, to give the buttons their first tooltips. Visible panels rebuild
// at once, hidden ones when next shown.
void ReviewWorkspace::retranslate()
{
    m_trackButton->setToolTip(tracking() ? wt(u"trackingOff") : wt(u"trackingOn"));
    m_commentsButton->setToolTip(wt(u"comments"));
    m_historyButton->setToolTip(wt(u"versionHistory"));
    // Ages and counts are filled templates: build the lists again in the new words.
    for (ReviewPanel *panel : panels())
        panel->changed();
}

} // namespace writer
