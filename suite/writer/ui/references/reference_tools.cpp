/*
 * Turns a tool name into an editor command, a dialog or a side panel. Every request enters through
 * run, and a name it doesn't handle itself goes on to toggle, which makes the panel on first use,
 * keeps it in m_panels under that name and afterwards only shows or hides it. Each panel's "side"
 * property decides which end of the row it takes and which other panels it closes. The constructor
 * also ties the document's citation numbers to the citations store.
 */
#include "reference_tools.h"

#include "bookmarks_panel.h"
#include "citations_panel.h"
#include "contents_panel.h"
#include "equation_dialog.h"

#include "suite/common/richtext/editor/document_numbers.h"
#include "suite/common/richtext/editor/editor_commands.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/model/references/citations_store.h"

#include <QBoxLayout>

namespace writer {

using richtext::DocumentNumbers;
using richtext::makeNode;

ReferenceTools::ReferenceTools(QWidget *page, richtext::RichTextEditor *editor, CitationsStore &citations, QBoxLayout *row)
    : QObject(page), m_page(page), m_editor(editor), m_citations(citations), m_row(row)
{
    DocumentNumbers &numbers = DocumentNumbers::of(editor->document());
    // The callback holds a reference to the store, so the store must live as long as the numbers
    // can still call it.
    numbers.setCitationNumbers([&citations](const QString &id) { return citations.numberOf(id); });
    // The document is asked for at each change, so the refresh reaches the one the editor holds at
    // that moment.
    connect(&citations, &frame::PersistedStoreBase::changed, this, [editor] { DocumentNumbers::of(editor->document()).refreshReferences(); });
}

void ReferenceTools::run(const QString &tool)
{
    if (tool == QLatin1String("equation"))
        openEquationDialog();
    else if (tool == QLatin1String("equationCaption"))
        m_editor->commands().insertFigureCaption(QStringLiteral("equation"));
    else if (tool == QLatin1String("bookmark"))
        markSelection();
    else
        toggle(tool);
}

// Panels are made without a parent; adding them to the row in toggle gives them one. An unknown
// name yields null.
ReferencePanel *ReferenceTools::makePanel(const QString &tool)
{
    if (tool == QLatin1String("citations"))
        return new CitationsPanel(m_citations, m_editor);
    if (tool == QLatin1String("bookmarks")) {
        auto *panel = new BookmarksPanel(m_editor);
        connect(panel, &BookmarksPanel::markRequested, this, &ReferenceTools::markSelection);
        connect(panel, &BookmarksPanel::revealRequested, this, &ReferenceTools::revealRequested);
        return panel;
    }
    if (tool == QLatin1String("contents") || tool == QLatin1String("mindMap")) {
        auto *panel = new ContentsPanel(m_editor, tool == QLatin1String("contents") ? ContentsPanel::Contents : ContentsPanel::HeadingTree);
        connect(panel, &ContentsPanel::revealRequested, this, &ReferenceTools::revealRequested);
        return panel;
    }
    return nullptr;
}

void ReferenceTools::toggle(const QString &tool)
{
    ReferencePanel *panel = m_panels.value(tool);
    if (!panel) {
        panel = makePanel(tool);
        // Leaving before the insert keeps null out of m_panels, whose values setDark and the loop
        // below use unchecked.
        if (!panel)
            return;
        m_panels.insert(tool, panel);
        if (panel->property("side").toString() == QLatin1String("right"))
            m_row->addWidget(panel);
        else
            m_row->insertWidget(0, panel);
    }
    // A new panel hides itself in its constructor, so its first toggle opens it. Visibility is
    // read from the widget because the panel's own close button hides it without telling this
    // class.
    const bool open = !panel->isVisible();
    // One panel a side: opening one closes its neighbour.
    if (open)
        for (ReferencePanel *other : std::as_const(m_panels))
            if (other != panel && other->property("side") == panel->property("side"))
                other->hide();
    panel->setVisible(open);
}

// Does nothing without a selection. The new id also ends the label, so an id of "a1" gives "Signet
// a1".
void ReferenceTools::markSelection()
{
    if (!m_editor->textCursor().hasSelection())
        return;
    const QString id = newShortId();
    m_editor->commands().setMark(QStringLiteral("bookmark"),
                                 {{QStringLiteral("bookmarkId"), id}, {QStringLiteral("bookmarkLabel"), QStringLiteral("Signet ") + id}});
    // Toggling a visible panel would close it, so this runs only when the bookmarks panel is
    // missing or hidden.
    if (ReferencePanel *panel = m_panels.value(QStringLiteral("bookmarks")); !panel || !panel->isVisible())
        toggle(QStringLiteral("bookmarks"));
}

void ReferenceTools::setDark(bool dark)
{
    // Only panels made so far are reached; a later one reads the theme in its constructor.
    for (ReferencePanel *panel : std::as_const(m_panels))
        panel->setDark(dark);
}

void ReferenceTools::openEquationDialog()
{
    // The caret the dialog returns to, whatever the dialog's field did with the focus.
    const QTextCursor caret = m_editor->textCursor();
    auto *dialog = new EquationDialog(m_page);
    // The caret is captured by value because the signal arrives after this method has returned. It
    // has to be restored before the insertion, which works at the editor's cursor.
    connect(dialog, &EquationDialog::insertRequested, this, [this, caret](const QString &latex, bool block) {
        m_editor->setTextCursor(caret);
        m_editor->commands().insertBlockNode(
            makeNode(QStringLiteral("equation"), {{QStringLiteral("latex"), latex}, {QStringLiteral("block"), block}}));
        m_editor->setFocus();
    });
}

} // namespace writer
