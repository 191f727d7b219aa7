/*
 * Turns the grid's selection or active cell into workbook changes. The ops functions take the
 * session's workbook and return a new one, which goes back through apply; clearing and styling go
 * straight to the session instead. Positions come from the grid at the moment of the call, so the
 * selection has to be set before a command runs. Paste, fillTo and a new merge also move the
 * grid's selection, after the change is applied.
 */
#include "sheet_commands.h"

#include "sheet_grid.h"
#include "suite/sheets/model/fill_ops.h"
#include "suite/sheets/model/layout_ops.h"
#include "suite/sheets/model/structure_ops.h"
#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/model/workbook_session.h"

#include <QClipboard>
#include <QGuiApplication>

namespace sheets {

SheetCommands::SheetCommands(WorkbookSession &session, SheetGrid &grid, QObject *parent)
    : QObject(parent), m_session(session), m_grid(grid)
{
}

void SheetCommands::copy()
{
    m_clipboard = copyRange(m_grid.evaluation(), m_grid.selection());
    // Kept so that paste can tell whether the system clipboard still holds this copy.
    m_copiedText = m_clipboard.text();
    // Without a system clipboard the copy still works inside the page.
    if (QClipboard *system = QGuiApplication::clipboard())
        system->setText(m_copiedText);
}

void SheetCommands::paste(PasteMode mode)
{
    CellClipboard clip = m_clipboard;
    const QClipboard *system = QGuiApplication::clipboard();
    const QString text = system ? system->text() : QString();
    // Text that differs from the last copy came from elsewhere and wins. An empty system clipboard
    // leaves the inner copy in force.
    if (!text.isEmpty() && text != m_copiedText)
        clip = clipboardFromText(text);
    if (clip.isEmpty())
        return;
    const CellPos at = m_grid.active();
    m_session.apply(ops::paste(m_session.workbook(), clip, at, mode));
    // Rows count from 1 and columns from 0, so the last ones are kGridRows and kGridCols - 1. A
    // clip of 3 rows by 2 columns at row 5, column 1 selects rows 5 to 7 and columns 1 to 2.
    m_grid.selectRange(at, CellPos{std::min(kGridRows, at.row + clip.rows - 1), std::min(kGridCols - 1, at.col + clip.cols - 1)});
}

void SheetCommands::fillDown()
{
    const Workbook next = ops::fillDown(m_session.workbook(), m_grid.selection());
    // A fill that changes nothing is not applied, so it leaves no empty undo step.
    if (next.sheets != m_session.workbook().sheets)
        m_session.apply(next);
}

void SheetCommands::fillRight()
{
    const Workbook next = ops::fillRight(m_session.workbook(), m_grid.selection());
    if (next.sheets != m_session.workbook().sheets)
        m_session.apply(next);
}

void SheetCommands::fillTo(CellPos release)
{
    const CellRange source = m_grid.selection();
    const CellRange target = ops::fillTarget(source, release);
    if (target == source)
        return;
    // The values are read before apply, while the evaluation still belongs to the workbook being
    // filled.
    const QStringList values = ops::sourceValues(m_grid.evaluation(), source);
    m_session.apply(ops::fillFromHandle(m_session.workbook(), source, release, values));
    m_grid.selectRange(CellPos{target.minRow, target.minCol}, CellPos{target.maxRow, target.maxCol});
}

void SheetCommands::sortActiveColumn(bool descending)
{
    sortRows({SortLevel{m_grid.active().col, descending}});
}

void SheetCommands::sortRows(const std::vector<SortLevel> &levels)
{
    const Workbook next = ops::sortRows(m_session.workbook(), m_grid.evaluation(), levels);
    if (next.sheets != m_session.workbook().sheets)
        m_session.apply(next);
}

void SheetCommands::insertRow(bool below)
{
    // With row 4 active, below inserts at row 5 and above at row 4.
    m_session.apply(ops::insertRowAt(m_session.workbook(), m_grid.active().row + (below ? 1 : 0)));
}

void SheetCommands::insertColumn(bool right)
{
    m_session.apply(ops::insertColumnAt(m_session.workbook(), m_grid.active().col + (right ? 1 : 0)));
}

void SheetCommands::deleteRow() { m_session.apply(ops::deleteRow(m_session.workbook(), m_grid.active().row)); }

void SheetCommands::deleteColumn() { m_session.apply(ops::deleteColumn(m_session.workbook(), m_grid.active().col)); }

void SheetCommands::clearSelection() { m_session.clearRange(m_grid.selection()); }

bool SheetCommands::activeIsMergeAnchor() const { return ops::isMergeAnchor(m_session.activeSheet(), m_grid.active()); }

void SheetCommands::toggleMerge()
{
    if (activeIsMergeAnchor()) {
        m_session.apply(ops::unmerge(m_session.workbook(), m_grid.active()));
        return;
    }
    const CellRange sel = m_grid.selection();
    // A single cell has nothing to merge with.
    if (sel.minRow == sel.maxRow && sel.minCol == sel.maxCol)
        return;
    m_session.apply(ops::merge(m_session.workbook(), sel));
    // The active cell goes to the block's top-left, so calling this again unmerges it.
    m_grid.setActive(CellPos{sel.minRow, sel.minCol});
}

void SheetCommands::toggleFreezeRows()
{
    m_session.apply(ops::toggleFreezeRows(m_session.workbook(), m_grid.active().row));
}

void SheetCommands::toggleFreezeColumns()
{
    m_session.apply(ops::toggleFreezeColumns(m_session.workbook(), m_grid.active().col));
}

void SheetCommands::toggleStyle(const QString &field)
{
    const CellPtr cell = m_session.activeSheet().cells.get(m_grid.active());
    // A missing cell, format or field counts as off, so the first toggle turns the style on.
    const bool on = cell && cell->format && cell->format->toJson().value(field).toBool();
    QJsonObject patch{{field, !on}};
    // A raised text cannot be lowered at once.
    if (!on && field == QLatin1String("superscript"))
        patch.insert(QStringLiteral("subscript"), false);
    // The same exclusion the other way round; switching either one off leaves the other field
    // alone.
    if (!on && field == QLatin1String("subscript"))
        patch.insert(QStringLiteral("superscript"), false);
    m_session.setFormat(m_grid.selection(), patch);
}

} // namespace sheets
