/*
 * Connects the spelling marks to the user: a checkable header button switches them, and a click on
 * a marked word opens a popup with suggestions. Clicks are seen through an event filter on the
 * editor's viewport, turned into a document position and looked up among the marks; a chosen
 * suggestion goes back to the marks as a replacement.
 */
#include "suite/writer/ui/aids/writing_aids.h"

#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/writer/ui/aids/issue_popup.h"
#include "suite/writer/ui/aids/spelling_marks.h"
#include "suite/writer/ui/writer_texts.h"

#include <QAbstractTextDocumentLayout>
#include <QMouseEvent>
#include <QTimer>
#include <QToolButton>

namespace writer {

WritingAids::WritingAids(frame::FrameContext &frame, richtext::RichTextEditor *editor, QObject *parent)
    : QObject(parent), m_frame(frame), m_editor(editor),
      m_spelling(new SpellingMarks(editor, frame.language.lang(), this)), m_checkButton(new QToolButton)
{
    m_checkButton->setObjectName(QStringLiteral("writerSpellButton"));
    m_checkButton->setIcon(frame::icons::icon(QStringLiteral("spell-check")));
    m_checkButton->setCheckable(true);
    m_checkButton->setChecked(true);
    m_checkButton->setAutoRaise(true);
    m_checkButton->setCursor(Qt::PointingHandCursor);
    // clicked is not emitted by setChecked(), unlike toggled, so setChecking() can update the
    // button without being called again.
    connect(m_checkButton, &QToolButton::clicked, this, [this](bool on) { setChecking(on); });
    editor->viewport()->installEventFilter(this);
    retranslate();
}

QList<QWidget *> WritingAids::headerButtons() const { return {m_checkButton}; }

// The marks are switched first because retranslate() reads their state for the tooltip.
void WritingAids::setChecking(bool on)
{
    m_spelling->setEnabled(on);
    m_checkButton->setChecked(on);
    retranslate();
}

void WritingAids::toggleChecking() { setChecking(!m_spelling->enabled()); }

void WritingAids::retranslate()
{
    // The tooltip names what a click would do, so it offers to disable while checking is on.
    m_checkButton->setToolTip(wt(m_spelling->enabled() ? u"disableSpelling" : u"enableSpelling"));
}

bool WritingAids::showIssueAt(int position)
{
    const QTextCursor mark = m_spelling->markAt(position);
    if (mark.isNull())
        return false;
    const QString word = mark.selectedText();
    auto *popup = new IssuePopup(wt(u"spellUnknownWord", {{QStringLiteral("word"), word}}), m_spelling->suggestionsFor(word),
                                 wt(u"spellIgnore"), m_editor);
    // The lambda keeps its own copy of the cursor, which follows edits, so the range still fits
    // when the choice is made later.
    connect(popup, &IssuePopup::replacementChosen, this, [this, mark](const QString &with) { m_spelling->replace(mark, with); });
    QTextCursor end(mark);
    // Without KeepAnchor this drops the selection, leaving a caret at the start of the word; the
    // popup is placed 4 pixels below it.
    end.setPosition(mark.selectionStart());
    const QRect at = m_editor->caretRect(end);
    popup->move(m_editor->viewport()->mapToGlobal(at.bottomLeft() + QPoint(0, 4)));
    popup->show();
    return true;
}

bool WritingAids::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease && watched == m_editor->viewport()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A release that ends a drag leaves a selection and must not open the popup.
        if (mouse->button() == Qt::LeftButton && !m_editor->textCursor().hasSelection()) {
            const QPointF inDocument = m_editor->toDocument(mouse->position());
            // ExactHit returns -1 when the point is not on text, so a click beside the text opens
            // nothing.
            const int position = m_editor->document()->documentLayout()->hitTest(inDocument, Qt::ExactHit);
            // After the release, or the click that opened it would close it again.
            if (position >= 0)
                QTimer::singleShot(0, this, [this, position] { showIssueAt(position); });
        }
    }
    // The base class returns false, so the editor still handles the click as usual.
    return QObject::eventFilter(watched, event);
}

}
