/*
 * Copies the look of text from one place to another in two steps. arm() records the look marks and
 * paragraph attributes at the caret, and paintSelection() puts them on the selection and disarms.
 * The button switches between the two states, while a left button release in the editor's viewport
 * triggers the painting. m_armed decides what both do, and the button's check mark and the mouse
 * cursor are kept in line with it.
 */
#include "format_painter.h"

#include "suite/common/richtext/editor/block_style.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/common/richtext/editor/text_properties.h"

#include <QEvent>
#include <QMouseEvent>
#include <QToolButton>

namespace writer {
namespace {

// Marks outside this list are neither captured nor stripped, so a link under the painted selection
// keeps its mark.
bool isLookMark(const QString &type)
{
    static const QStringList look{QStringLiteral("bold"), QStringLiteral("italic"), QStringLiteral("underline"),
                                  QStringLiteral("strike"), QStringLiteral("textStyle"), QStringLiteral("highlight")};
    return look.contains(type);
}

const QStringList &blockLookAttrs()
{
    static const QStringList attrs{QStringLiteral("textAlign"), QStringLiteral("lineHeight"), QStringLiteral("spaceBefore"),
                                   QStringLiteral("spaceAfter")};
    return attrs;
}

} // namespace

FormatPainter::FormatPainter(richtext::RichTextEditor *editor, QToolButton *button)
    : QObject(button), m_editor(editor), m_button(button)
{
    button->setCheckable(true);
    // Uses clicked, not toggled: arm() and disarm() call setChecked(), which emits toggled and
    // would re-enter them.
    connect(button, &QToolButton::clicked, this, [this] { m_armed ? disarm() : arm(); });
    editor->viewport()->installEventFilter(this);
}

void FormatPainter::arm()
{
    m_marks.clear();
    for (const richtext::Mark &mark : richtext::cachedMarks(m_editor->textCursor().charFormat().stringProperty(richtext::props::Marks)))
        if (isLookMark(mark.type))
            m_marks.append(mark);
    const QJsonObject attrs = richtext::BlockInfo::of(m_editor->textCursor().block()).attrs;
    m_blockAttrs = {};
    // Empty or non-string values count as not set and aren't stored.
    for (const QString &name : blockLookAttrs())
        if (!attrs.value(name).toString().isEmpty())
            m_blockAttrs.insert(name, attrs.value(name));
    m_armed = true;
    m_button->setChecked(true);
    m_editor->viewport()->setCursor(Qt::CrossCursor);
}

void FormatPainter::disarm()
{
    m_armed = false;
    m_button->setChecked(false);
    m_editor->viewport()->setCursor(Qt::IBeamCursor);
}

bool FormatPainter::paintSelection()
{
    if (!m_armed || !m_editor->textCursor().hasSelection() || m_editor->isReadOnly())
        return false;
    richtext::EditorCommands &commands = m_editor->commands();
    commands.changeMarks([this](QList<richtext::Mark> marks) {
        // The old look marks go first, so a plain source takes the bold off the target instead of
        // leaving it.
        marks.removeIf([](const richtext::Mark &m) { return isLookMark(m.type); });
        return marks + m_marks;
    });
    // Alignment is left alone when the source had none; the three below are set regardless, with
    // an empty string for a value not captured.
    if (m_blockAttrs.contains(QLatin1String("textAlign")))
        commands.setTextAlign(m_blockAttrs.value(QLatin1String("textAlign")).toString());
    commands.setLineHeight(m_blockAttrs.value(QLatin1String("lineHeight")).toString());
    commands.setSpaceBefore(m_blockAttrs.value(QLatin1String("spaceBefore")).toString());
    commands.setSpaceAfter(m_blockAttrs.value(QLatin1String("spaceAfter")).toString());
    disarm();
    return true;
}

bool FormatPainter::eventFilter(QObject *watched, QEvent *event)
{
    if (m_armed && event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The editor ends the selection first; the look goes on what it selected.
        const bool handled = watched->event(event);
        // With nothing selected this returns false and the painter stays armed for the next try.
        paintSelection();
        return handled;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace writer
