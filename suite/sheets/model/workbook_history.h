#pragma once
// In-memory undo and redo of whole workbooks. Snapshots share every sheet and cell block
// they have in common, so holding fifty of them costs little.
#include "workbook.h"

#include <deque>
#include <optional>

namespace sheets {

class WorkbookHistory
{
public:
    static constexpr int kLimit = 50;

    // Before a change: remembers the current workbook and forgets what could be redone.
    void record(const Workbook &current);
    // The workbook to show instead of current, or nullopt when there is nothing to undo.
    std::optional<Workbook> undo(const Workbook &current);
    std::optional<Workbook> redo(const Workbook &current);
    void clear();

    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    int undoCount() const { return int(m_undo.size()); }

private:
    std::deque<Workbook> m_undo;
    std::deque<Workbook> m_redo;
};

} // namespace sheets
