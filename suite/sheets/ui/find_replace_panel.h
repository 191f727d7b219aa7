#pragma once
// Find and replace on the grid (Ctrl+F, Ctrl+H): a small window over the page's top right
// that closes on Escape or on a click beside it.
#include "suite/sheets/model/find_replace.h"

#include <QFrame>
#include <vector>

namespace frame {
struct FrameContext;
}

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace sheets {

class SheetGrid;
class WorkbookSession;

class FindReplacePanel : public QFrame
{
    Q_OBJECT
public:
    FindReplacePanel(frame::FrameContext &frame, WorkbookSession &session, SheetGrid &grid, QWidget *parent);

    // Shows the panel on its find or replace tab, the search field focused.
    void openOn(bool replace);
    const std::vector<CellPos> &matches() const { return m_matches; }
    int current() const { return m_current; }
    void next();
    void previous();
    void replaceCurrent();
    void replaceAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    FindQuery query() const;
    void searchChanged();
    void showTab(bool replace);
    void refresh();
    void selectCurrent();

    frame::FrameContext &m_frame;
    WorkbookSession &m_session;
    SheetGrid &m_grid;
    QTabBar *m_tabs;
    QLineEdit *m_search;
    QLineEdit *m_replacement;
    QCheckBox *m_matchCase;
    QCheckBox *m_wholeCell;
    QLabel *m_status;
    QPushButton *m_replaceOne;
    QPushButton *m_replaceAll;
    std::vector<CellPos> m_matches;
    int m_current = 0;
};

} // namespace sheets
