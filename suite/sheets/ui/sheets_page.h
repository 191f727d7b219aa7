#pragma once
// The Sheets page of one workbook: header, ribbon, formula bar, grid, selection status
// and sheet tabs. Every change goes through the session, which saves 1,500 ms after the
// last one.
#include "suite/frame/model/routing/router.h"

#include <QHash>
#include <QFutureWatcher>
#include <QWidget>
#include <functional>
#include <memory>

namespace frame {
struct FrameContext;
class DocumentDrawer;
}

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace sheets {

class ChartDialog;
class ChartFrame;
class FindReplacePanel;
class HeatmapDialog;
class SortDialog;
class RulesDialog;
class SparklineDialog;
class ValidationDialog;
struct Workbook;
struct WorkbookRead;
class NameSuggestions;
class SheetCommands;
class SheetGrid;
class SheetTabs;
class WorkbookSaver;
class WorkbookSession;

// Where a menu of `entries` rows opens for a pointer at `pointer` (window coordinates):
// moved left and up so that it stays inside a window of that size.
QPoint menuPosition(QPoint pointer, QSize window, int entries);

// File choosers: the native dialogs by default; tests install their own answers.
struct SheetFileChoosers
{
    std::function<QString(QWidget *parent, const QString &filter)> open;
    std::function<QString(QWidget *parent, const QString &defaultName)> save;
};
SheetFileChoosers &sheetFileChoosers();

// The property of a page button naming its line icon, redrawn when the look changes.
inline constexpr const char *kLineIcon = "lineIcon";

class SheetsPage : public QWidget
{
    Q_OBJECT
public:
    SheetsPage(frame::FrameContext &frame, const frame::RouteMatch &route, QWidget *parent = nullptr);
    ~SheetsPage() override;

    // Null when the address names no record.
    SheetGrid *grid() const { return m_grid; }
    WorkbookSession *session() const { return m_session.get(); }
    WorkbookSaver *saver() const { return m_saver.get(); }
    SheetCommands *commands() const { return m_commands; }
    NameSuggestions *suggestions() const { return m_suggestions; }
    // The cell menu, built at the pointer; open until an entry is chosen or a click outside.
    QMenu *openCellMenu(const QPoint &globalPos);
    void openPasteSpecial();
    // Find and replace, on its find or replace tab.
    FindReplacePanel *openFind(bool replace);
    // The header's "more" menu, open under its button.
    QMenu *openMoreMenu();
    // The dialogs of the design tab, open over the page.
    RulesDialog *openRulesDialog();
    HeatmapDialog *openHeatmapDialog();
    SortDialog *openSortDialog();
    ValidationDialog *openValidationDialog();
    // Charts, sparklines and the pivot table (sheets_page_charts.cpp).
    SparklineDialog *openSparklineDialog();
    // A new chart over the selection, or the chart with that id.
    ChartDialog *openChartDialog(const QString &id = QString());
    const QList<ChartFrame *> &chartFrames() const { return m_chartFrames; }
    // Opened from a shared link: read-only, never saved.
    bool isShared() const { return m_shared; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildRibbon();
    QWidget *buildFormulaBar();
    QToolButton *soonButton(const QString &icon, const QString &tip);
    QToolButton *actionButton(const QString &name, const QString &icon, const QString &tip,
                              const QString &label = QString());
    // A button that opens its (empty) menu on click.
    QToolButton *menuButton(const QString &name, const QString &icon, const QString &tip);
    // "Automatic", swatches and a colour dialog for the format field.
    void fillColourMenu(QMenu *menu, const QString &field);
    void addFormatControls(QHBoxLayout *row);
    // The style controls (sheets_page_styles.cpp) and the rule formats (sheets_page_rules.cpp).
    void addFontControls(QHBoxLayout *row);
    void addToggle(QHBoxLayout *row, const QString &field, const QString &icon, const char16_t *key);
    void addRotateControl(QHBoxLayout *row);
    void addPresetControls(QHBoxLayout *row);
    void addBlockControls(QHBoxLayout *row);
    void addRuleControls(QHBoxLayout *row);
    void addSortControls(QHBoxLayout *row);
    void setUpCharts();
    // The chart boxes made, shown and placed over the grid from the active sheet's charts.
    void syncCharts();
    void placeCharts();
    // One undoable change of the workbook.
    void change(const std::function<Workbook(const Workbook &)> &edit);
    void refreshStyleButtons();
    void refreshSelection();
    void refreshCommands();
    void refreshSaveState();
    void openAddressBox();
    void goToAddress();
    void titleEdited(const QString &title);
    bool suggestionKey(QObject *watched, QEvent *event);
    void applyLook();
    void newWorkbook();
    void deleteWorkbook();
    // The file commands of the "more" menu (sheets_page_files.cpp).
    void importCsv();
    void importWorkbook();
    void exportCsv();
    void exportXlsx();
    void printSheet();
    void shareSheet();
    // The default file name: the title, or "export", and the extension.
    QString exportName(const QString &extension) const;

    frame::FrameContext &m_frame;
    QString m_id;
    std::unique_ptr<WorkbookSaver> m_saver;
    std::unique_ptr<WorkbookSession> m_session;
    SheetGrid *m_grid = nullptr;
    SheetTabs *m_tabs = nullptr;
    SheetCommands *m_commands = nullptr;
    NameSuggestions *m_suggestions = nullptr;
    frame::DocumentDrawer *m_drawer = nullptr;
    QLineEdit *m_title = nullptr;
    QLabel *m_saveState = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_formula = nullptr;
    QLabel *m_status = nullptr;
    QList<ChartFrame *> m_chartFrames;
    QToolButton *m_gridToggle = nullptr;
    QToolButton *m_headersToggle = nullptr;
    QToolButton *m_merge = nullptr;
    QToolButton *m_painter = nullptr;
    QHash<QString, QToolButton *> m_styleButtons; // format field -> its toggle
    QHash<QString, QToolButton *> m_colourButtons; // "color", "bgColor"
    QComboBox *m_fontBox = nullptr;
    QComboBox *m_sizeBox = nullptr;
    QToolButton *m_freezeRows = nullptr;
    QToolButton *m_freezeCols = nullptr;
    QComboBox *m_zoom = nullptr;
    QToolButton *m_more = nullptr;
    QToolButton *m_themeButton = nullptr;
    FindReplacePanel *m_find = nullptr;
    QFutureWatcher<WorkbookRead> *m_importWatcher = nullptr; // the workbook import being read
    bool m_shared = false;
};

} // namespace sheets
