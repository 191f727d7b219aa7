// The sort commands of the Sheets page's ribbon.
#include "sheet_commands.h"
#include "sheets_page.h"
#include "sort_dialog.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace sheets {

// The first two buttons sort at once by the active column; the third just opens the dialog, and
// nothing is sorted until that is accepted.
void SheetsPage::addSortControls(QHBoxLayout *row)
{
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    QToolButton *ascending = actionButton(QStringLiteral("sheetsSortAscending"), QStringLiteral("arrow-down-a-z"), tr(u"sortAsc"));
    // The argument is the descending flag: false sorts A to Z, true Z to A.
    connect(ascending, &QToolButton::clicked, this, [this] { m_commands->sortActiveColumn(false); });
    QToolButton *descending = actionButton(QStringLiteral("sheetsSortDescending"), QStringLiteral("arrow-down-z-a"), tr(u"sortDesc"));
    connect(descending, &QToolButton::clicked, this, [this] { m_commands->sortActiveColumn(true); });
    QToolButton *levels = actionButton(QStringLiteral("sheetsMultiSort"), QStringLiteral("arrow-down-wide-narrow"), tr(u"multiSort"));
    connect(levels, &QToolButton::clicked, this, &SheetsPage::openSortDialog);
    row->addWidget(ascending);
    row->addWidget(descending);
    row->addWidget(levels);
}

SortDialog *SheetsPage::openSortDialog()
{
    auto *dialog = new SortDialog(m_frame, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The levels are read when the user accepts, while the dialog still exists; WA_DeleteOnClose
    // leaves its deletion to the event loop. Cancelling leaves the rows as they are.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { m_commands->sortRows(dialog->levels()); });
    dialog->open();
    return dialog;
}

} // namespace sheets
