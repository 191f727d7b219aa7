/*
 * Lets the user put together a list of sort keys, one grid row per level, each with a column and a
 * direction. The controls write straight into m_levels by index, so the list is up to date at any
 * moment and nothing has to be collected on accept. Adding or removing a level changes the list
 * first and then calls rebuild(), which recreates the rows so that the indexes held by their
 * handlers match the list again. rebuild() uses m_rows and m_add, so the constructor calls it
 * last. The dialog sorts nothing itself.
 */
#include "sort_dialog.h"

#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/sheets/model/sheet_address.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace sheets {

SortDialog::SortDialog(frame::FrameContext &frame, QWidget *parent) : QDialog(parent), m_frame(frame)
{
    auto tr = [&frame](const char16_t *key) { return frame.tr(u"sheets", QStringView(key)); };
    setObjectName(QStringLiteral("sheetsSortDialog"));
    setWindowTitle(tr(u"multiSort"));
    setMinimumWidth(420);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr(u"multiSort"));
    title->setProperty("role", "heading");
    auto *subtitle = new QLabel(tr(u"multiSortHint"));
    subtitle->setProperty("role", "muted");
    layout->addWidget(title);
    layout->addWidget(subtitle);

    auto *rows = new QWidget;
    m_rows = new QGridLayout(rows);
    m_rows->setContentsMargins(0, 8, 0, 4);
    m_rows->setHorizontalSpacing(8);
    m_rows->setColumnStretch(1, 1);
    layout->addWidget(rows);

    m_add = new QPushButton(frame::icons::icon(QStringLiteral("plus")), tr(u"sortAddLevel"));
    m_add->setObjectName(QStringLiteral("sheetsSortAddLevel"));
    m_add->setFlat(true);
    connect(m_add, &QPushButton::clicked, this, &SortDialog::addLevel);
    layout->addWidget(m_add, 0, Qt::AlignLeft);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox;
    QPushButton *sort = buttons->addButton(tr(u"sortApply"), QDialogButtonBox::AcceptRole);
    sort->setObjectName(QStringLiteral("sheetsSortApply"));
    sort->setDefault(true);
    buttons->addButton(m_frame.tr(u"common", u"cancel"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    rebuild();
}

void SortDialog::addLevel()
{
    if (int(m_levels.size()) >= kMaxSortLevels)
        return;
    int column = 0;
    // Starts the new level at the lowest column that no other level uses: with columns 0 and 2
    // taken it gets 1. The search ends because n levels can block at most n columns.
    while (std::any_of(m_levels.begin(), m_levels.end(), [column](const SortLevel &l) { return l.column == column; }))
        ++column;
    m_levels.push_back(SortLevel{column, false});
    rebuild();
}

void SortDialog::removeLevel(int index)
{
    // The last remaining level cannot be removed, and an index outside the list is ignored.
    if (m_levels.size() <= 1 || index < 0 || index >= int(m_levels.size()))
        return;
    m_levels.erase(m_levels.begin() + index);
    rebuild();
}

void SortDialog::rebuild()
{
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    auto *columnTitle = new QLabel(tr(u"sortColumn"));
    auto *orderTitle = new QLabel(tr(u"sortOrder"));
    for (QLabel *head : {columnTitle, orderTitle})
        head->setStyleSheet(QStringLiteral("font-weight: 600;"));
    m_rows->addWidget(columnTitle, 0, 1);
    // Spans columns 2 and 3, above the two direction buttons.
    m_rows->addWidget(orderTitle, 0, 2, 1, 2);
    const QString chosen = QStringLiteral("QPushButton:checked { background: %1; color: %2; border: none; font-weight: 600; }")
                               .arg(frame::theme::accent().name(), frame::theme::isDark() ? QStringLiteral("#0f172a") : QStringLiteral("#ffffff"));

    for (int i = 0; i < int(m_levels.size()); ++i) {
        // Row 0 holds the titles, so level i sits in row i + 1.
        const int row = i + 1;
        auto *mark = new QLabel(tr(i == 0 ? u"sortFirst" : u"sortThen"));
        mark->setProperty("role", "muted");
        m_rows->addWidget(mark, row, 0);

        auto *column = new QComboBox;
        column->setObjectName(QStringLiteral("sheetsSortColumn%1").arg(i));
        // Columns are added in order, so an entry's index is the column number itself; the text
        // counts from 1, so column 0 shows "(col. 1)".
        for (int c = 0; c < kGridCols; ++c)
            column->addItem(columnLetters(c) + QStringLiteral(" (col. %1)").arg(c + 1));
        // Set before connecting, so the preselection does not run the handler.
        column->setCurrentIndex(m_levels[size_t(i)].column);
        connect(column, &QComboBox::currentIndexChanged, this, [this, i](int c) { m_levels[size_t(i)].column = c; });
        m_rows->addWidget(column, row, 1);

        // A button group is exclusive by default, so checking one direction releases the other. As
        // a child of the column box it goes away together with it.
        auto *group = new QButtonGroup(column);
        int place = 2;
        for (const bool descending : {false, true}) {
            auto *button = new QPushButton;
            button->setStyleSheet(chosen);
            button->setObjectName(QStringLiteral("sheetsSort%1%2").arg(descending ? u"Desc" : u"Asc").arg(i));
            button->setText(descending ? QStringLiteral(" Z→A") : QStringLiteral(" A→Z"));
            button->setCheckable(true);
            button->setChecked(m_levels[size_t(i)].descending == descending);
            group->addButton(button);
            connect(button, &QPushButton::clicked, this, [this, i, descending] { m_levels[size_t(i)].descending = descending; });
            // place runs through 2 and 3 and ends at 4, the column of the remove button.
            m_rows->addWidget(button, row, place++);
        }

        auto *remove = new QToolButton;
        remove->setObjectName(QStringLiteral("sheetsSortRemove%1").arg(i));
        remove->setIcon(frame::icons::icon(QStringLiteral("trash-2")));
        remove->setAutoRaise(true);
        remove->setToolTip(tr(u"sortRemoveLevel"));
        // Follows the check in removeLevel(), which would ignore the click on a single level.
        remove->setEnabled(m_levels.size() > 1);
        connect(remove, &QToolButton::clicked, this, [this, i] { removeLevel(i); });
        m_rows->addWidget(remove, row, place);
    }
    // Same limit as in addLevel(), so the button disappears once another click would have no
    // effect.
    m_add->setVisible(int(m_levels.size()) < kMaxSortLevels);
}

} // namespace sheets
