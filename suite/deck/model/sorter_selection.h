#pragma once
// Which slides the sorter has selected, as clicks with and without Ctrl or Shift make it.
#include <QList>

namespace deck {

class SorterSelection
{
public:
    explicit SorterSelection(int current = 0) : m_selected{current} {}

    // Alone; Ctrl toggles; Shift takes the range from the first selected slide.
    void click(int index, bool ctrl, bool shift);
    void setOnly(int index) { m_selected = {index}; }
    // Drops indices past the end after slides went away.
    void clamp(int slideCount);
    // Ascending.
    const QList<int> &selected() const { return m_selected; }
    bool contains(int index) const { return m_selected.contains(index); }

private:
    QList<int> m_selected;
};

} // namespace deck
