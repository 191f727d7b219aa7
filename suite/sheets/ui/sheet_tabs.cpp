/*
 * Shows a workbook's sheets as a row of buttons and turns clicks, double-clicks and menu choices
 * into calls on the session. The row keeps no sheet data: it is thrown away and built again from
 * the workbook whenever the session reports a change. A rename swaps one button for a text field
 * and holds rebuilding back through m_renaming until the field is finished or cancelled. Tabs know
 * their sheet by index, so an index is good only until the next rebuild.
 */
#include "sheet_tabs.h"

#include "sheets_page.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/sheets/model/workbook_session.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace sheets {

SheetTabs::SheetTabs(frame::FrameContext &frame, WorkbookSession &session, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_session(session)
{
    setObjectName(QStringLiteral("sheetsTabs"));
    // A QWidget subclass paints its style sheet background only with this attribute set.
    setAttribute(Qt::WA_StyledBackground);
    applyLook();
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(8, 0, 8, 0);
    m_row->setSpacing(2);
    connect(&session, &WorkbookSession::changed, this, &SheetTabs::rebuild);
    rebuild();
}

void SheetTabs::applyLook()
{
    // The places are filled in order: surface, border, muted text, active tab, hovered tab. In the
    // dark theme the last two are the same colour.
    setStyleSheet(QStringLiteral("#sheetsTabs { background: %1; border-top: 1px solid %2; } "
                                 "#sheetsTabs QToolButton { border: none; padding: 4px 14px; border-radius: 0; color: %3; } "
                                 "#sheetsTabs QToolButton:checked { background: %4; color: #1a73e8; font-weight: 600; "
                                 "border-bottom: 2px solid #1a73e8; } #sheetsTabs QToolButton:hover:!checked { background: %5; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name(), frame::theme::mutedText().name(),
                           frame::theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#ffffff"),
                           frame::theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#f1f5f9")));
}

void SheetTabs::rebuild()
{
    // Rebuilding now would delete the field being typed in. Changes that arrive meanwhile show up
    // in the rebuild that ends the rename.
    if (m_renaming)
        return;
    // takeAt hands over the layout item but not its widget, so both are deleted. The stretch at
    // the end has no widget, and deleting null does nothing.
    while (QLayoutItem *item = m_row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_tabs.clear();
    auto *add = new QToolButton;
    add->setObjectName(QStringLiteral("sheetsAddSheet"));
    add->setIcon(frame::icons::icon(QStringLiteral("plus")));
    add->setProperty(kLineIcon, QStringLiteral("plus"));
    add->setToolTip(m_frame.tr(u"sheets", u"addSheet"));
    connect(add, &QToolButton::clicked, this, [this] { m_session.addSheet(); });
    m_row->addWidget(add);
    const Workbook &wb = m_session.workbook();
    for (int i = 0; i < wb.sheets.size(); ++i) {
        auto *tab = new QToolButton;
        tab->setObjectName(QStringLiteral("sheetsTab%1").arg(i));
        tab->setText(wb.sheet(i).name);
        tab->setCheckable(true);
        tab->setChecked(i == wb.activeIndex());
        // Read back by eventFilter, which tells a tab from other watched objects by this property.
        tab->setProperty("sheetIndex", i);
        tab->installEventFilter(this);
        connect(tab, &QToolButton::clicked, this, [this, i] {
            // Clicking a checkable button toggles it, so a click on the active tab would leave it
            // unchecked; the rebuild raises it again.
            if (i != m_session.workbook().activeIndex())
                m_session.selectSheet(i);
            else
                rebuild();
        });
        m_row->addWidget(tab);
        m_tabs.append(tab);
    }
    m_row->addStretch();
}

void SheetTabs::startRename(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    QWidget *tab = m_tabs.at(index);
    auto *field = new QLineEdit(m_session.workbook().sheet(index).name);
    field->setObjectName(QStringLiteral("sheetsTabRename"));
    // A tab 60 pixels wide gets a field of 100, one of 140 keeps its 140.
    field->setFixedWidth(std::max(100, tab->width()));
    field->selectAll();
    m_row->replaceWidget(tab, field);
    tab->hide();
    m_renaming = field;
    field->setFocus();
    // Return emits editingFinished and a loss of focus can emit it again, so only the first call
    // for this field counts. m_renaming is cleared before anything else because rebuild does
    // nothing while it is set. The closing rebuild is also what brings the tab back when the name
    // did not change.
    auto done = [this, field, index](bool keep) {
        if (m_renaming != field)
            return;
        m_renaming = nullptr;
        const QString name = field->text();
        field->deleteLater();
        if (keep && name.trimmed() != m_session.workbook().sheet(index).name)
            m_session.renameSheet(index, name.trimmed());
        rebuild();
    };
    connect(field, &QLineEdit::editingFinished, this, [done] { done(true); });
    field->installEventFilter(this);
}

void SheetTabs::showMenu(int index, const QPoint &globalPos)
{
    QMenu menu(this);
    QAction *rename = menu.addAction(m_frame.tr(u"sheets", u"rename"));
    QAction *duplicate = menu.addAction(m_frame.tr(u"sheets", u"duplicate"));
    QAction *remove = menu.addAction(m_frame.tr(u"sheets", u"deleteSheet"));
    // A workbook keeps at least one sheet.
    remove->setEnabled(m_session.workbook().sheets.size() > 1);
    QAction *chosen = menu.exec(globalPos);
    // A menu dismissed without a choice returns null, which matches none of the three.
    if (chosen == rename) {
        startRename(index);
    } else if (chosen == duplicate) {
        m_session.duplicateSheet(index);
    } else if (chosen == remove) {
        const QString name = m_session.workbook().sheet(index).name;
        m_frame.dialogs.confirm(m_frame.tr(u"sheets", u"deleteSheetConfirm", {{QStringLiteral("name"), name}}),
                                [this, index] { m_session.deleteSheet(index); });
    }
}

bool SheetTabs::eventFilter(QObject *watched, QEvent *event)
{
    // Escape drops the typed name: with m_renaming cleared first, a late editingFinished finds no
    // rename to finish, and rebuild is free to run.
    if (watched == m_renaming && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        QLineEdit *field = m_renaming;
        m_renaming = nullptr;
        field->deleteLater();
        rebuild();
        return true;
    }
    const QVariant index = watched->property("sheetIndex");
    if (!index.isValid())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonDblClick) {
        startRename(index.toInt());
        return true;
    }
    if (event->type() == QEvent::ContextMenu) {
        showMenu(index.toInt(), static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace sheets
