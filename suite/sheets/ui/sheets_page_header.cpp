// The header of the Sheets page: navigation, title and save state, the tools of the
// page and its "more" menu; and the page's look, which follows the suite's theme.
#include "find_replace_panel.h"
#include "sheet_grid.h"
#include "sheet_tabs.h"
#include "sheets_page.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/routing/router.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/shell/dialogs.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/document_drawer.h"
#include "suite/frame/ui/widgets/app_header.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/sheets/model/workbook_saver.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

namespace sheets {

// Builds the header bar and its menu, runs the commands that create, delete and search a workbook,
// and restyles the whole page when the look changes. buildHeader connects to the grid, so the grid
// must exist first, while the drawer is only needed once its button is clicked. Buttons keep their
// icon name in the kLineIcon property, and applyLook walks them to draw the icons again. applyLook
// also reaches into the title, tabs, grid and style buttons, so it has to run after all of them
// are built. A shared sheet keeps its import and delete commands disabled.
QWidget *SheetsPage::buildHeader()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("sheetsHeader"));
    // Makes this plain widget paint the background that applyLook sets for its object name.
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(6);
    QToolButton *back = frame::launcherBackButton(m_frame.router, QStringLiteral("sheetsBack"));
    // This button does not come from actionButton, so its icon name is stored here; without it
    // applyLook would skip the button and leave the arrow in the old colour.
    back->setProperty(kLineIcon, QStringLiteral("arrow-left"));
    QToolButton *drawer = actionButton(QStringLiteral("sheetsDrawerButton"), QStringLiteral("folder-open"),
                                       m_frame.tr(u"sheets", u"drawer"));
    connect(drawer, &QToolButton::clicked, this, [this] { m_drawer->open(); });
    m_title = new QLineEdit;
    m_title->setObjectName(QStringLiteral("sheetsTitle"));
    m_title->setPlaceholderText(m_frame.tr(u"common", u"untitled"));
    m_title->setMinimumWidth(240);
    // textEdited fires for typing only, so setting the title from code does not count as an edit.
    connect(m_title, &QLineEdit::textEdited, this, &SheetsPage::titleEdited);
    // Return hands the keyboard back to the grid; the overload without arguments has to be named,
    // as setFocus has two.
    connect(m_title, &QLineEdit::returnPressed, m_grid, qOverload<>(&QWidget::setFocus));
    m_saveState = new QLabel;
    m_saveState->setObjectName(QStringLiteral("sheetsSaveState"));
    row->addWidget(back);
    row->addWidget(drawer);
    auto *logo = new QLabel;
    logo->setPixmap(frame::icons::pixmap(QStringLiteral("file-spreadsheet"), 22, frame::theme::step(u"green-600")));
    row->addWidget(logo);
    row->addWidget(m_title, 1);
    row->addWidget(m_saveState);
    row->addSpacing(12);
    // Each call adds its button to the end of the row at once, so the order of the calls is the
    // order on screen.
    auto soon = [&](const char *icon, const char16_t *key) {
        row->addWidget(soonButton(QString::fromLatin1(icon), m_frame.tr(u"sheets", QStringView(key))));
    };
    QToolButton *import = actionButton(QStringLiteral("sheetsImportButton"), QStringLiteral("upload"), m_frame.tr(u"sheets", u"import"));
    import->setEnabled(!m_shared);
    connect(import, &QToolButton::clicked, this, &SheetsPage::importWorkbook);
    row->addWidget(import);
    QToolButton *find = actionButton(QStringLiteral("sheetsFindButton"), QStringLiteral("search"), m_frame.tr(u"sheets", u"find"));
    connect(find, &QToolButton::clicked, this, [this] { openFind(false); });
    row->addWidget(find);
    soon("pencil-line", u"suggestMode");
    soon("message-square", u"comments");
    soon("history", u"versions");
    soon("spell-check", u"spellcheck");
    m_themeButton = actionButton(QStringLiteral("sheetsThemeToggle"), QStringLiteral("moon"), m_frame.tr(u"sheets", u"themeToggle"));
    // Only the theme store is changed here; the button's own icon follows in applyLook.
    connect(m_themeButton, &QToolButton::clicked, this, [this] { m_frame.theme.toggle(); });
    row->addWidget(m_themeButton);
    soon("book-open", u"readingMode");
    soon("focus", u"focusMode");
    soon("sparkles", u"assistant");
    m_more = actionButton(QStringLiteral("sheetsMoreButton"), QStringLiteral("ellipsis-vertical"), m_frame.tr(u"sheets", u"more"));
    connect(m_more, &QToolButton::clicked, this, &SheetsPage::openMoreMenu);
    row->addWidget(m_more);
    return bar;
}

// The menu is built anew for each opening and deletes itself on closing, so the returned pointer
// is good only while the menu is open.
QMenu *SheetsPage::openMoreMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sheetsMoreMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Menus do not show the tooltips of their actions by default, and the disabled entries explain
    // themselves through theirs.
    menu->setToolTipsVisible(true);
    auto add = [&](const char16_t *key, const char *icon) {
        QAction *action = menu->addAction(frame::icons::icon(QString::fromLatin1(icon)), m_frame.tr(u"sheets", QStringView(key)));
        // The translation key doubles as the object name, so an action can be found whatever the
        // language.
        action->setObjectName(QString::fromUtf16(key));
        return action;
    };
    // Commands whose features come later are listed, disabled, and say so.
    auto later = [&](const char16_t *key, const char *icon) {
        QAction *action = add(key, icon);
        action->setEnabled(false);
        action->setToolTip(m_frame.tr(u"common", u"soon"));
    };
    connect(add(u"newWorkbook", "file-plus"), &QAction::triggered, this, &SheetsPage::newWorkbook);
    menu->addSeparator();
    // A shared sheet is only read: it can be written out and printed, never replaced.
    QAction *importCsv = add(u"importCsv", "file-input");
    importCsv->setEnabled(!m_shared);
    connect(importCsv, &QAction::triggered, this, &SheetsPage::importCsv);
    QAction *importXlsx = add(u"importXlsx", "file-input");
    importXlsx->setEnabled(!m_shared);
    connect(importXlsx, &QAction::triggered, this, &SheetsPage::importWorkbook);
    connect(add(u"exportCsv", "file-output"), &QAction::triggered, this, &SheetsPage::exportCsv);
    connect(add(u"exportXlsx", "file-output"), &QAction::triggered, this, &SheetsPage::exportXlsx);
    connect(add(u"print", "printer"), &QAction::triggered, this, &SheetsPage::printSheet);
    connect(add(u"shareLink", "link"), &QAction::triggered, this, &SheetsPage::shareSheet);
    menu->addSeparator();
    later(u"pivotTable", "table-2");
    later(u"saveVersion", "save");
    menu->addSeparator();
    QAction *remove = add(u"deleteWorkbook", "trash-2");
    remove->setProperty("role", "danger");
    remove->setEnabled(!m_shared);
    connect(remove, &QAction::triggered, this, &SheetsPage::deleteWorkbook);
    menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 6px 24px 6px 10px; }"));
    // Lines up the right edges of menu and button: a button 30 wide and a menu 200 wide give x =
    // -170, just below the button. The padding must be set before this, since it changes the
    // measured width.
    menu->popup(m_more->mapToGlobal(QPoint(m_more->width() - menu->sizeHint().width(), m_more->height())));
    return menu;
}

void SheetsPage::newWorkbook()
{
    // The document is created first because the route needs its id.
    const frame::SuiteDocument doc = m_frame.library.createDoc(QStringLiteral("sheets"));
    m_frame.router.push(QStringLiteral("/sheets/") + doc.id);
}

void SheetsPage::deleteWorkbook()
{
    const QString title = m_title->text().trimmed().isEmpty() ? m_frame.tr(u"common", u"untitled") : m_title->text().trimmed();
    // The answer may come after the page is gone: it holds no pointer to it unchecked.
    QPointer<SheetsPage> self(this);
    // The answer may arrive without the page, so the callback uses the frame and a copy of the id
    // instead of members. The frame itself has to outlive the dialog.
    frame::FrameContext &frame = m_frame;
    const QString id = m_id;
    frame.dialogs.confirm(frame.tr(u"sheets", u"deleteWorkbookConfirm", {{QStringLiteral("title"), title}}), [self, &frame, id] {
        // Nothing typed before the deletion may bring the record back.
        if (self)
            self->m_saver->setEnabled(false);
        // A confirmed deletion goes ahead even when the page has gone; only the saver and the move
        // to the dashboard depend on the page. The pointer is tested again afterwards because
        // deleteDoc runs in between.
        frame.library.deleteDoc(id);
        if (self)
            frame.router.push(QStringLiteral("/dashboard"));
    });
}

// Returns null while there is no grid. An open edit is committed first so that the search sees the
// typed text, and one panel is made on first use and kept, with the replace mode passed on each
// opening.
FindReplacePanel *SheetsPage::openFind(bool replace)
{
    if (!m_grid)
        return nullptr;
    if (m_grid->isEditing())
        m_grid->commitEdit(0, 0);
    if (!m_find)
        m_find = new FindReplacePanel(m_frame, *m_session, *m_grid, this);
    m_find->openOn(replace);
    return m_find;
}

void SheetsPage::applyLook()
{
    const QString surface = frame::theme::surface().name(), border = frame::theme::border().name();
    // The five values are filled in order: surface, border, muted text, then the banner's
    // background and text. The banner swaps its two ambers with the theme, dark behind light text
    // in the dark look and the reverse in the light one.
    setStyleSheet(QStringLiteral("#sheetsHeader, #sheetsRibbon, #sheetsFormulaBar { background: %1; border-bottom: 1px solid %2; } "
                                 "#sheetsStatus { background: %1; border-top: 1px solid %2; font-size: 12px; } "
                                 "#sheetsRibbonSeparator { background: %2; } "
                                 "#sheetsFx { font-style: italic; font-weight: 600; color: %3; } "
                                 "#sheetsSharedBanner { background: %4; color: %5; font-weight: 600; }")
                      .arg(surface, border, frame::theme::mutedText().name(),
                           frame::theme::step(frame::theme::isDark() ? u"amber-900" : u"amber-100").name(),
                           frame::theme::step(frame::theme::isDark() ? u"amber-100" : u"amber-900").name()));
    // The title has a transparent border at rest, so the visible one on hover or focus does not
    // shift the text.
    m_title->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid transparent; background: transparent; font-size: 16px; "
                                          "font-weight: 600; padding: 4px 8px; } QLineEdit:hover { border-color: %1; } "
                                          "QLineEdit:focus { border-color: %2; }")
                               .arg(border, frame::theme::accent().name()));
    // Line icons take the text colour of the look they were drawn in.
    for (QToolButton *button : findChildren<QToolButton *>())
        if (const QString icon = button->property(kLineIcon).toString(); !icon.isEmpty())
            button->setIcon(frame::icons::icon(icon));
    // This must follow the loop, which has just drawn the button's stored "moon" whatever the
    // theme. The icon shows the look a click leads to: a sun while it is dark.
    m_themeButton->setIcon(frame::icons::icon(frame::theme::isDark() ? QStringLiteral("sun") : QStringLiteral("moon")));
    refreshStyleButtons(); // the colour controls draw their icons again
    m_tabs->applyLook();
    m_grid->applyLook();
    // Chart frames are told the theme only through display, so they need a full sync here, not
    // just a new placement.
    syncCharts();
}

} // namespace sheets
