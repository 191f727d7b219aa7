/*
 * Keeps two stacks of workbook snapshots, newest at the back; undo and redo each take one step off
 * their own stack and park the current workbook on the other.
 */
#include "workbook_history.h"

namespace sheets {

void WorkbookHistory::record(const Workbook &current)
{
    m_undo.push_back(current);
    // The oldest step goes once a 51st is added.
    if (m_undo.size() > size_t(kLimit))
        m_undo.pop_front();
    m_redo.clear();
}

std::optional<Workbook> WorkbookHistory::undo(const Workbook &current)
{
    if (m_undo.empty())
        return std::nullopt;
    Workbook previous = std::move(m_undo.back());
    m_undo.pop_back();
    // Needs no trim, since each entry added here replaces one just taken from m_undo.
    m_redo.push_back(current);
    return previous;
}

std::optional<Workbook> WorkbookHistory::redo(const Workbook &current)
{
    if (m_redo.empty())
        return std::nullopt;
    Workbook next = std::move(m_redo.back());
    m_redo.pop_back();
    m_undo.push_back(current);
    if (m_undo.size() > size_t(kLimit))
        m_undo.pop_front();
    return next;
}

void WorkbookHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace sheets
