#include "reference_tools.h"

#include "equation_dialog.h"

#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"

#include <QBoxLayout>

namespace writer {

using richtext::makeNode;

ReferenceTools::ReferenceTools(QWidget *page, richtext::RichTextEditor *editor, QBoxLayout *row)
    : QObject(page), m_page(page), m_editor(editor), m_row(row)
{
}

void ReferenceTools::run(const QString &tool)
{
    if (tool == QLatin1String("equation"))
        openEquationDialog();
    else if (tool == QLatin1String("equationCaption"))
        m_editor->commands().insertFigureCaption(QStringLiteral("equation"));
}

void ReferenceTools::openEquationDialog()
{
    // The caret the dialog returns to, whatever the dialog's field did with the focus.
    const QTextCursor caret = m_editor->textCursor();
    auto *dialog = new EquationDialog(m_page);
    connect(dialog, &EquationDialog::insertRequested, this, [this, caret](const QString &latex, bool block) {
        m_editor->setTextCursor(caret);
        m_editor->commands().insertBlockNode(
            makeNode(QStringLiteral("equation"), {{QStringLiteral("latex"), latex}, {QStringLiteral("block"), block}}));
        m_editor->setFocus();
    });
}

} // namespace writer
