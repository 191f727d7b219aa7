#pragma once
// The commands of the grid that change the workbook around the selection: clipboard,
// fills, rows and columns, merges, frozen panes and text styles. Each one is a single
// change of the session, so one undo takes it back.
#include "suite/sheets/model/cell_clipboard.h"
#include "suite/sheets/model/sort_rows.h"

#include <QObject>

namespace sheets {

class SheetGrid;
class WorkbookSession;

class SheetCommands : public QObject
{
    Q_OBJECT
public:
    SheetCommands(WorkbookSession &session, SheetGrid &grid, QObject *parent = nullptr);

    const CellClipboard &clipboard() const { return m_clipboard; }
    void copy();
    // The copied cells; text another program put on the system clipboard when it is
    // newer than the last copy here.
    void paste(PasteMode mode = PasteMode::All);
    void fillDown();
    void fillRight();
    void fillTo(CellPos release);
    // The rows from row 1 ordered by the active column, or by the levels in turn.
    void sortActiveColumn(bool descending);
    void sortRows(const std::vector<SortLevel> &levels);

    void insertRow(bool below);
    void insertColumn(bool right);
    void deleteRow();
    void deleteColumn();
    void clearSelection();

    // Merges the selection, or unmerges when the active cell is a block's top-left.
    void toggleMerge();
    bool activeIsMergeAnchor() const;
    void toggleFreezeRows();
    void toggleFreezeColumns();
    // Ctrl+B, I, U: the opposite of the active cell's state, over the selection.
    void toggleStyle(const QString &field);

private:
    WorkbookSession &m_session;
    SheetGrid &m_grid;
    CellClipboard m_clipboard;
    QString m_copiedText;
};

} // namespace sheets
