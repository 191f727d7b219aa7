/*
 * Tells by widget class, and for text edits and combo boxes also by their state, whether an object
 * takes typed text.
 */
#include "typing_field.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace frame {

bool isTypingField(const QObject *object)
{
    if (const auto *edit = qobject_cast<const QTextEdit *>(object))
        return !edit->isReadOnly();
    if (const auto *edit = qobject_cast<const QPlainTextEdit *>(object))
        return !edit->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(object))
        return combo->isEditable();
    // qobject_cast gives null for a null object, so having no focused widget answers false.
    return qobject_cast<const QLineEdit *>(object) || qobject_cast<const QAbstractSpinBox *>(object);
}

} // namespace frame
