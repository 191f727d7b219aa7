/*
 * Shows the quoted passage above a comment editor and passes on the submitted text. Submitting,
 * cancelling and dismissing all end in deleteLater, so the dialog deletes itself and callers must
 * not keep a pointer to it.
 */
#include "comment_dialog.h"

#include "comment_editor.h"
#include "suite/writer/ui/writer_texts.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace writer {

// Also used for the cards of the comments panel. The cut comes before the guillemets: 161
// characters become 160, an ellipsis and the closing mark, while 160 stay whole.
QString quoted(const QString &passage)
{
    constexpr int kShown = 160;
    const QString shown = passage.size() > kShown ? passage.left(kShown) + QStringLiteral("…") : passage;
    return QStringLiteral("« ") + shown + QStringLiteral(" »");
}

CommentDialog::CommentDialog(QWidget *page, const QString &quote)
    : frame::PageOverlay(page, 440, wt(u"addComment")),
      m_editor(new CommentEditor(wt(u"commentPlaceholder"), wt(u"commentSubmit"), 3))
{
    setObjectName(QStringLiteral("writerCommentDialog"));
    auto *passage = new QLabel(quoted(quote));
    passage->setObjectName(QStringLiteral("writerCommentQuote"));
    passage->setWordWrap(true);
    passage->setProperty("role", "muted");
    passage->setStyleSheet(QStringLiteral("font-style: italic; border-left: 3px solid #f59e0b; padding-left: 8px;"));
    body()->addWidget(passage);
    body()->addWidget(m_editor);
    connect(m_editor, &CommentEditor::submitted, this, [this](const QString &text) {
        Q_EMIT submitted(text);
        // Deferred because the editor, a child of this dialog, is still emitting its signal.
        deleteLater();
    });
    connect(m_editor, &CommentEditor::cancelled, this, &QObject::deleteLater);
    connect(this, &frame::PageOverlay::dismissed, this, &QObject::deleteLater);
    m_editor->field()->setFocus();
}

} // namespace writer
