/*
 * Pairs a plain text field with a cancel and a submit button and reports the outcome through two
 * signals. The submit button and Ctrl+Enter both go through submit, which trims the text and drops
 * it if blank. The field isn't cleared afterwards, so the owner decides what becomes of the
 * editor.
 */
#include "comment_editor.h"

#include "suite/writer/ui/writer_texts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace writer {

CommentEditor::CommentEditor(const QString &placeholder, const QString &submitText, int lines, QWidget *parent)
    : QWidget(parent), m_field(new QPlainTextEdit), m_submit(new QPushButton(submitText))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    m_field->setObjectName(QStringLiteral("commentField"));
    m_field->setPlaceholderText(placeholder);
    m_field->setTabChangesFocus(true);
    // Sized by the number of text lines: at a line spacing of 15, three lines give 15 * 3 + 18 =
    // 63 pixels.
    m_field->setFixedHeight(m_field->fontMetrics().lineSpacing() * lines + 18);
    // Key presses go to the focused field, not to this widget, hence the filter.
    m_field->installEventFilter(this);
    auto *cancel = new QPushButton(wt(u"cancel"));
    cancel->setObjectName(QStringLiteral("commentCancel"));
    m_submit->setObjectName(QStringLiteral("commentSubmit"));
    m_submit->setProperty("role", "primary");
    m_submit->setEnabled(false);
    connect(m_field, &QPlainTextEdit::textChanged, this,
            [this] { m_submit->setEnabled(!m_field->toPlainText().trimmed().isEmpty()); });
    connect(m_submit, &QPushButton::clicked, this, &CommentEditor::submit);
    connect(cancel, &QPushButton::clicked, this, &CommentEditor::cancelled);
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cancel);
    row->addWidget(m_submit);
    column->addWidget(m_field);
    column->addLayout(row);
}

void CommentEditor::submit()
{
    // The check is needed again here because Ctrl+Enter doesn't pass through the disabled button.
    const QString text = m_field->toPlainText().trimmed();
    if (!text.isEmpty())
        Q_EMIT submitted(text);
}

bool CommentEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Covers the main and the keypad Enter. Control is tested as one bit, so other modifiers
        // may be held too; Enter without it goes on to the field as a line break.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (key->modifiers() & Qt::ControlModifier)) {
            submit();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Q_EMIT cancelled();
            // Returning true keeps the key from the field and from the widgets around it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace writer
