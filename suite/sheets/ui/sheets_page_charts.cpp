// Charts over the grid, sparklines in cells and the pivot table.
#include "sheet_grid.h"
#include "sheets_page.h"
#include "sparkline_dialog.h"
#include "suite/sheets/model/format_rules.h"
#include "suite/sheets/model/sheet_charts.h"
#include "suite/sheets/model/workbook_session.h"

namespace sheets {

SparklineDialog *SheetsPage::openSparklineDialog()
{
    const CellRange selection = m_grid->selection();
    const QString proposed = selection.minRow == selection.maxRow && selection.minCol == selection.maxCol
                                 ? QString()
                                 : rangeText(selection);
    auto *dialog = new SparklineDialog(m_frame, proposed, QString(), this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        const QString range = dialog->range(), destination = dialog->destination(), type = dialog->type();
        change([&](const Workbook &wb) { return ops::insertSparkline(wb, destination, range, type); });
    });
    dialog->open();
    return dialog;
}

} // namespace sheets
