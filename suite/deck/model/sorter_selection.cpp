/*
 * Holds the selected slide indices in ascending order through clicks and slide removal.
 */
#include "sorter_selection.h"

#include <algorithm>

namespace deck {

void SorterSelection::click(int index, bool ctrl, bool shift)
{
    if (shift && !m_selected.isEmpty()) {
        // Read before the list is cleared. With 4 and 6 selected, Shift on 2 gives 2, 3, 4.
        const int first = m_selected.front();
        m_selected.clear();
        for (int i = std::min(first, index); i <= std::max(first, index); ++i)
            m_selected.append(i);
        return;
    }
    if (ctrl) {
        if (!m_selected.removeOne(index)) {
            m_selected.append(index);
            std::sort(m_selected.begin(), m_selected.end());
        }
        return;
    }
    m_selected = {index};
}

void SorterSelection::clamp(int slideCount)
{
    m_selected.removeIf([slideCount](int i) { return i >= slideCount; });
    // If no selected slide survives, the last remaining one takes over.
    if (m_selected.isEmpty() && slideCount > 0)
        m_selected = {slideCount - 1};
}

} // namespace deck
