/*
 * A text field that keeps its text at the top, middle or bottom while it is typed in, and ends in
 * a single signal. A change of the text's or the field's size leads to place(), which moves the
 * text by its top margin. Keys and loss of focus lead to finish(), where the first call decides
 * the result.
 */
#include "inplace_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>

namespace deck {

InPlaceEditor::InPlaceEditor(Kind kind, QWidget *parent) : QTextEdit(parent), m_kind(kind)
{
    setAcceptRichText(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this, &InPlaceEditor::place);
}

// Formats the blocks present at the call, so the text must be set first. Qt takes the line height
// in percent: 1.3 becomes 130.
void InPlaceEditor::setLayout(double lineHeight, Qt::Alignment vertical)
{
    m_lineHeight = lineHeight;
    m_vertical = vertical;
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(lineHeight * 100, QTextBlockFormat::ProportionalHeight);
    format.setAlignment(alignment());
    all.mergeBlockFormat(format);
    place();
}

void InPlaceEditor::place()
{
    // Middle and bottom placement: move the text down inside the field.
    const double content = document()->size().height();
    const double room = height();
    int top = 0;
    if (m_vertical & Qt::AlignVCenter)
        top = int(std::max(0.0, (room - content) / 2));
    else if (m_vertical & Qt::AlignBottom)
        top = int(std::max(0.0, room - content));
    // Text of 40 in a field of 100 gets 30 for middle and 60 for bottom; taller text gets 0.
    setViewportMargins(0, top, 0, 0);
}

void InPlaceEditor::resizeEvent(QResizeEvent *event)
{
    QTextEdit::resizeEvent(event);
    place();
}

void InPlaceEditor::finish(bool store)
{
    if (m_done)
        return;
    // Set before the signal, because a receiver that hides the field causes a focus-out, which
    // calls finish again.
    m_done = true;
    if (store)
        Q_EMIT committed(toPlainText());
    else
        Q_EMIT cancelled();
}

void InPlaceEditor::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape) {
        finish(m_kind == Kind::Text);
        return;
    }
    if (m_kind == Kind::Cell && enter && !(event->modifiers() & Qt::ShiftModifier)) {
        finish(true);
        return;
    }
    if (enter && (event->modifiers() & Qt::ShiftModifier)) {
        // Starts a new block, where QTextEdit would put a line separator.
        textCursor().insertText(QStringLiteral("\n"));
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void InPlaceEditor::focusOutEvent(QFocusEvent *event)
{
    QTextEdit::focusOutEvent(event);
    // A menu or tooltip popping up is not leaving the field.
    if (event->reason() != Qt::PopupFocusReason)
        finish(true);
}

} // namespace deck
