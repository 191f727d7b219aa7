#pragma once
// The Sheets page of one workbook: header, ribbon, formula bar, grid, selection status
// and sheet tabs. Every change goes through the session, which saves 1,500 ms after the
// last one.
#include "suite/frame/model/routing/router.h"

#include <QWidget>
#include <memory>

struct FrameContext;
class QLabel;
class QLineEdit;
class QToolButton;

namespace sheets {

class SheetGrid;
class SheetTabs;
class WorkbookSaver;
class WorkbookSession;

class SheetsPage : public QWidget
{
    Q_OBJECT
public:
    SheetsPage(FrameContext &frame, const RouteMatch &route, QWidget *parent = nullptr);
    ~SheetsPage() override;

    // Null when the address names no record.
    SheetGrid *grid() const { return m_grid; }
    WorkbookSession *session() const { return m_session.get(); }
    WorkbookSaver *saver() const { return m_saver.get(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildRibbon();
    QWidget *buildFormulaBar();
    QToolButton *soonButton(const QString &icon, const QString &tip);
    void refreshSelection();
    void refreshSaveState();
    void openAddressBox();
    void goToAddress();
    void titleEdited(const QString &title);

    FrameContext &m_frame;
    QString m_id;
    std::unique_ptr<WorkbookSaver> m_saver;
    std::unique_ptr<WorkbookSession> m_session;
    SheetGrid *m_grid = nullptr;
    SheetTabs *m_tabs = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_saveState = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_formula = nullptr;
    QLabel *m_status = nullptr;
    QToolButton *m_gridToggle = nullptr;
    QToolButton *m_headersToggle = nullptr;
};

} // namespace sheets
