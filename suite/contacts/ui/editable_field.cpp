/*
 * Shows a value as a label and swaps it for an input on a two-page stack; the current page is the
 * only record of whether editing is on. startEditing() copies the stored value into the input, and
 * each way out goes through finish(), which validates, switches back and reports a changed value
 * to the save callback.
 */
#include "editable_field.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace contacts {

EditableField::EditableField(const QString &icon, const QString &label, const QString &placeholder, QWidget *parent)
    : QFrame(parent), m_placeholder(placeholder)
{
    setProperty("role", "field");
    setCursor(Qt::IBeamCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(10);
    auto *iconLabel = new QLabel;
    iconLabel->setPixmap(frame::icons::pixmap(icon, 16, frame::theme::mutedText()));
    iconLabel->setAlignment(Qt::AlignTop);
    iconLabel->setContentsMargins(0, 3, 0, 0);
    row->addWidget(iconLabel);
    auto *column = new QVBoxLayout;
    column->setSpacing(1);
    auto *title = new QLabel(label);
    title->setProperty("role", "fieldLabel");
    column->addWidget(title);
    m_stack = new QStackedWidget;
    m_value = new QLabel;
    m_value->setObjectName(QStringLiteral("fieldValue"));
    m_value->setWordWrap(true);
    // Without text interaction the label passes the mouse press on to the frame, whose handler
    // starts the editing.
    m_value->setTextInteractionFlags(Qt::NoTextInteraction);
    m_input = new QLineEdit;
    m_input->setObjectName(QStringLiteral("fieldInput"));
    m_input->setPlaceholderText(placeholder);
    m_input->installEventFilter(this);
    m_stack->addWidget(m_value);
    m_stack->addWidget(m_input);
    m_stack->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    column->addWidget(m_stack);
    m_hint = new QLabel;
    m_hint->setProperty("role", "accent");
    m_hint->hide();
    column->addWidget(m_hint);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("fieldError"));
    m_error->setProperty("role", "fieldError");
    m_error->hide();
    column->addWidget(m_error);
    row->addLayout(column, 1);
    connect(m_input, &QLineEdit::returnPressed, this, [this] { finish(true); });
    // Enter also emits editingFinished after returnPressed; by then a successful finish() has left
    // the editing page, and the check skips the second call.
    connect(m_input, &QLineEdit::editingFinished, this, [this] {
        if (isEditing())
            finish(true);
    });
    setValue(QString());
}

// During editing only the stored value changes and the input keeps its text; cancelling then shows
// the newer value.
void EditableField::setValue(const QString &value)
{
    m_valueText = value;
    if (isEditing())
        return;
    m_value->setText(value.isEmpty() ? m_placeholder : value);
    m_value->setProperty("role", value.isEmpty() ? "placeholder" : "");
    // The style sheet does not react to a changed property by itself, so the label is polished
    // again.
    m_value->style()->unpolish(m_value);
    m_value->style()->polish(m_value);
}

void EditableField::setHint(const QString &hint)
{
    m_hint->setText(hint);
    m_hint->setVisible(!hint.isEmpty());
}

// Changes only the input's placeholder; the text the label shows for an empty value stays the one
// from the constructor.
void EditableField::setInputHint(const QString &placeholder, Qt::InputMethodHints hints)
{
    m_input->setPlaceholderText(placeholder);
    m_input->setInputMethodHints(hints);
}

bool EditableField::isEditing() const { return m_stack->currentWidget() == m_input; }

// The input's page has to be current before the focus is set, as a hidden widget cannot take it at
// once.
void EditableField::startEditing()
{
    m_error->hide();
    m_input->setText(m_valueText);
    m_stack->setCurrentWidget(m_input);
    m_input->setFocus();
    m_input->selectAll();
}

void EditableField::mousePressEvent(QMouseEvent *event)
{
    // Starting again during editing would overwrite the typed text with the stored value.
    if (!isEditing())
        startEditing();
    QFrame::mousePressEvent(event);
}

bool EditableField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_input && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        finish(false);
        return true;
    }
    return QFrame::eventFilter(watched, event);
}

// Switching pages can take the focus from the input and emit editingFinished, so m_finishing turns
// nested calls away. A refused empty value keeps the input open with its error.
void EditableField::finish(bool save)
{
    if (m_finishing || !isEditing())
        return;
    m_finishing = true;
    const QString value = m_input->text().trimmed();
    if (save && value.isEmpty() && !m_requiredMessage.isEmpty()) {
        m_error->setText(m_requiredMessage);
        m_error->show();
        m_finishing = false;
        return;
    }
    m_error->hide();
    // Must precede setValue(), which leaves the label alone while editing is on.
    m_stack->setCurrentWidget(m_value);
    if (save && value != m_valueText) {
        m_valueText = value;
        setValue(value);
        // Called only for a changed value. The callback must not destroy this field, because
        // m_finishing is reset afterwards.
        if (m_onSave)
            m_onSave(value);
    } else {
        setValue(m_valueText);
    }
    m_finishing = false;
}

} // namespace contacts
