#pragma once
// The tabs under the grid: one per sheet, the active one raised, a "+" to add a sheet,
// double-click to rename in place, and a menu to rename, duplicate or delete.
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QHBoxLayout;
class QLineEdit;

namespace sheets {

class WorkbookSession;

class SheetTabs : public QWidget
{
    Q_OBJECT
public:
    SheetTabs(frame::FrameContext &frame, WorkbookSession &session, QWidget *parent = nullptr);

    void rebuild();
    // Colours follow the suite's theme: call after it changed.
    void applyLook();
    void startRename(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMenu(int index, const QPoint &globalPos);

    frame::FrameContext &m_frame;
    WorkbookSession &m_session;
    QHBoxLayout *m_row;
    QList<QWidget *> m_tabs;
    QLineEdit *m_renaming = nullptr;
};

} // namespace sheets
