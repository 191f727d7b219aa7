#pragma once
// "Tri multi-colonnes": up to six levels, each a column and a direction, in the order
// they decide.
#include "suite/sheets/model/sort_rows.h"

#include <QDialog>

namespace frame {
struct FrameContext;
}

class QGridLayout;
class QPushButton;

namespace sheets {

class SortDialog : public QDialog
{
    Q_OBJECT
public:
    SortDialog(frame::FrameContext &frame, QWidget *parent);

    const std::vector<SortLevel> &levels() const { return m_levels; }
    void addLevel();
    void removeLevel(int index);

private:
    void rebuild();

    frame::FrameContext &m_frame;
    std::vector<SortLevel> m_levels{SortLevel{}};
    QGridLayout *m_rows;
    QPushButton *m_add;
};

} // namespace sheets
