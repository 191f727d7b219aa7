/*
 * Small factories that keep the dialogs' field titles and choice rows looking alike; the caller
 * places the title, while a choice button is put in its group and row here.
 */
#include "dialog_parts.h"

#include "suite/frame/ui/theme/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sheets {

QLabel *fieldTitle(const QString &title, const QString &hint)
{
    // The label is rich text, so the hint is escaped to show a "<" as typed.
    auto *label = new QLabel(hint.isEmpty() ? title : title + QStringLiteral(" <span style='color:#94a3b8'>") + hint.toHtmlEscaped() + QStringLiteral("</span>"));
    label->setTextFormat(Qt::RichText);
    return label;
}

QPushButton *choiceButton(const QString &label, const QString &objectName, QButtonGroup *group, int id, QHBoxLayout *row)
{
    auto *button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setCheckable(true);
    button->setStyleSheet(QStringLiteral("QPushButton:checked { background: %1; color: white; border: none; font-weight: 600; }")
                              .arg(frame::theme::accent().name()));
    // The id is what the group's checkedId() and idClicked report for this button.
    group->addButton(button, id);
    row->addWidget(button);
    return button;
}

} // namespace sheets
