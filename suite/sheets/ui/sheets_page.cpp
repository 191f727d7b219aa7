/*
 * Builds the page around one session and keeps its parts in step. The constructor settles what is
 * opened: a sheet carried in the address, a stored workbook, or neither, in which case no session
 * or grid exists. After that the grid's signals drive the refresh methods, while the formula bar
 * and the grid's cell editor work on one shared edit text. Key and focus events of both fields
 * pass through eventFilter, where the name suggestions get the first say. The saver must outlive
 * the session, and the session must outlive the grid and tabs.
 */
#include "sheets_page.h"

#include "cell_display.h"
#include "name_suggestions.h"
#include "paste_special_dialog.h"
#include "sheet_commands.h"
#include "sheet_grid.h"
#include "sheet_tabs.h"
#include "suite/frame/model/i18n/language_store.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/theme/theme_store.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/document_drawer.h"
#include "suite/frame/ui/widgets/icons.h"
#include "suite/frame/ui/widgets/missing_document_view.h"
#include "suite/sheets/model/formats/share_link.h"
#include "suite/sheets/model/workbook_saver.h"
#include "suite/sheets/model/workbook_session.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace sheets {

// Allows 180 pixels for the menu's width and 32 per entry plus 16 for its height. With 8 entries
// in a window of 1000 by 600 the corner goes no further than (820, 328), so a pointer at (950,
// 500) opens it there. The outer max keeps the corner at 0 when the window is smaller than the
// menu.
QPoint menuPosition(QPoint pointer, QSize window, int entries)
{
    return QPoint(std::max(0, std::min(pointer.x(), window.width() - 180)),
                  std::max(0, std::min(pointer.y(), window.height() - 32 * entries - 16)));
}

SheetsPage::SheetsPage(frame::FrameContext &frame, const frame::RouteMatch &route, QWidget *parent)
    : QWidget(parent), m_frame(frame), m_id(route.param(QStringLiteral("id")))
{
    setObjectName(QStringLiteral("sheetsPage"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const std::optional<frame::SuiteDocument> doc = frame.library.getDoc(m_id);
    // A shared sheet opens whether or not this machine has the document it came from.
    std::optional<Sheet> shared;
    // The six characters dropped are "share=". Text that does not decode leaves shared empty, and
    // the address is then treated like that of an ordinary document.
    if (frame.router.fragment().startsWith(QLatin1String("share=")))
        shared = decodeSharedSheet(QStringView(frame.router.fragment()).sliced(6));
    m_shared = shared.has_value();
    if (!shared && (!doc || doc->type != QLatin1String("sheets"))) {
        // Nothing typed here could be stored: no grid, an offer of a new workbook instead.
        layout->addWidget(new frame::MissingDocumentView(frame, QStringLiteral("sheets")));
        frame::setPageTitle(this, frame.tr(u"sheets", u"appName"));
        return;
    }
    // The session keeps a plain pointer to the saver, so the saver is made first. It is also
    // declared first in the class, which destroys it after the session.
    m_saver = std::make_unique<WorkbookSaver>(frame.library, m_id);
    Workbook workbook;
    if (m_shared) {
        // Nothing of a shared sheet ever reaches the library.
        m_saver->setEnabled(false);
        workbook.sheets.append(std::make_shared<const Sheet>(std::move(*shared)));
    } else {
        workbook = WorkbookSession::load(frame.library, m_id);
    }
    m_session = std::make_unique<WorkbookSession>(std::move(workbook), m_saver.get());
    m_session->setReadOnly(m_shared);
    m_grid = new SheetGrid(*m_session);
    m_tabs = new SheetTabs(frame, *m_session);
    m_commands = new SheetCommands(*m_session, *m_grid, this);
    // The commands need the grid to be built, so the grid learns of them only afterwards.
    m_grid->setCommands(m_commands);

    if (m_shared) {
        auto *banner = new QLabel(frame.tr(u"sheets", u"sharedBanner"));
        banner->setObjectName(QStringLiteral("sheetsSharedBanner"));
        banner->setAlignment(Qt::AlignCenter);
        banner->setContentsMargins(12, 6, 12, 6);
        layout->addWidget(banner);
    }
    // The builders create fields such as m_address and m_formula, which the code below connects
    // and fills; they have to run before it.
    layout->addWidget(buildHeader());
    layout->addWidget(buildRibbon());
    layout->addWidget(buildFormulaBar());
    // The only row with a stretch: the grid takes all the height the others leave.
    layout->addWidget(m_grid, 1);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("sheetsStatus"));
    m_status->setProperty("role", "muted");
    m_status->setContentsMargins(12, 3, 12, 3);
    m_status->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(m_status);
    layout->addWidget(m_tabs);

    m_suggestions = new NameSuggestions(this);
    // A suggestion replaces the whole text, in the grid's edit and in whichever of the two fields
    // has the focus, with the cursor at its end. setText does not emit textEdited, so the bar does
    // not send the text round again.
    connect(m_suggestions, &NameSuggestions::chosen, this, [this](const QString &text) {
        m_grid->setEditText(text, int(text.size()));
        QLineEdit *field = m_formula->hasFocus() ? m_formula : m_grid->cellEditor();
        field->setText(text);
        field->setCursorPosition(int(text.size()));
    });
    // The formula bar gets the same filter in buildFormulaBar, so the suggestions answer to keys
    // in either field.
    m_grid->cellEditor()->installEventFilter(this);
    m_drawer = new frame::DocumentDrawer(frame, QStringLiteral("sheets"), m_id, this);

    const QString title = doc ? doc->title : QString();
    // This one stored title is shown as an empty field; any other is shown as it is.
    m_title->setText(title == QLatin1String("Sans titre") ? QString() : title);
    m_title->setReadOnly(m_shared);
    m_formula->setReadOnly(m_shared);
    connect(m_grid, &SheetGrid::selectionChanged, this, &SheetsPage::refreshSelection);
    // While the user types in the bar its text already matches. Setting it again would throw the
    // cursor to the end, hence the comparison.
    connect(m_grid, &SheetGrid::editTextChanged, this, [this](const QString &text) {
        if (m_formula->text() != text)
            m_formula->setText(text);
        m_suggestions->update(text, m_session->activeSheet().namedRanges, m_formula);
    });
    // refreshSelection leaves the bar alone during an edit, so the cell's stored text is put back
    // here once the edit is over.
    connect(m_grid, &SheetGrid::editingChanged, this, [this](bool editing) {
        if (!editing) {
            m_suggestions->close();
            refreshSelection();
        }
    });
    connect(m_grid, &SheetGrid::contextMenuRequested, this, [this](const QPoint &at) { openCellMenu(at); });
    connect(m_grid, &SheetGrid::painterChanged, m_painter, &QToolButton::setChecked);
    connect(m_grid, &SheetGrid::addressBoxRequested, this, &SheetsPage::openAddressBox);
    connect(m_saver.get(), &WorkbookSaver::statusChanged, this, &SheetsPage::refreshSaveState);
    connect(m_grid, &SheetGrid::findRequested, this, &SheetsPage::openFind);
    // Queued: the suite's palette switches on the same signal, and must come first.
    connect(&frame.theme, &frame::PersistedStoreBase::changed, this, &SheetsPage::applyLook, Qt::QueuedConnection);
    m_grid->setTexts(frame.tr(u"sheets", u"listChoose"), frame.tr(u"sheets", u"entryRefused"),
                     frame.tr(u"sheets", u"suggestionTip"));
    setUpCharts();
    // The signals connected above tell only of later changes, so the first state is filled in by
    // hand.
    applyLook();
    refreshSaveState();
    refreshSelection();
    // Looked up by the entry's data, not its position, so the list can be reordered.
    m_zoom->setCurrentIndex(m_zoom->findData(100));
    frame::setPageTitle(this, frame.tr(u"sheets", u"appName"), title);
    m_grid->setFocus();
}

// Left to Qt, the child widgets would go only after the members, when the session and saver are
// already gone. The exchange makes m_grid null before the grid's destructor runs, which is what
// the checks in eventFilter and refreshCommands look for. On a page without a workbook all three
// pointers are null and the deletes do nothing.
SheetsPage::~SheetsPage()
{
    // The grid reads the session while it goes away: it must go first. Its editor's last
    // focus events reach our filter, which must not call into a half-destroyed grid.
    delete std::exchange(m_grid, nullptr);
    delete m_tabs;
    // The last save below tells the library's listeners, the drawer among them.
    delete m_drawer;
}

QWidget *SheetsPage::buildFormulaBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("sheetsFormulaBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 4, 8, 4);
    row->setSpacing(8);
    m_address = new QLineEdit;
    m_address->setObjectName(QStringLiteral("sheetsAddress"));
    m_address->setFixedWidth(64);
    // Read-only is the resting state, in which refreshSelection writes the active address here.
    // openAddressBox unlocks the box for typing.
    m_address->setReadOnly(true);
    m_address->setAlignment(Qt::AlignCenter);
    m_address->installEventFilter(this);
    connect(m_address, &QLineEdit::returnPressed, this, &SheetsPage::goToAddress);
    auto *fx = new QLabel(QStringLiteral("fx"));
    fx->setObjectName(QStringLiteral("sheetsFx"));
    m_formula = new QLineEdit;
    m_formula->setObjectName(QStringLiteral("sheetsFormula"));
    m_formula->setPlaceholderText(m_frame.tr(u"sheets", u"formulaPlaceholder"));
    m_formula->installEventFilter(this);
    // textEdited comes from the user's typing alone, not from setText, so text copied in from the
    // grid never starts an edit. The first character typed with no edit open begins one.
    connect(m_formula, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!m_grid->isEditing())
            m_grid->beginEdit(text, false);
        m_grid->setEditText(text, m_formula->cursorPosition());
    });
    // Without the focus test, cursor moves caused by setText while the user types in the cell
    // would be reported to the grid as well.
    connect(m_formula, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (m_formula->hasFocus())
            m_grid->setPickCursor(now);
    });
    connect(m_formula, &QLineEdit::returnPressed, this, [this] { m_grid->commitEdit(1, 0); });
    row->addWidget(m_address);
    row->addWidget(fx);
    row->addWidget(m_formula, 1);
    return bar;
}

// Returns true only for a key the suggestion list has used. Focus events are just watched and go
// on to the field, which needs them itself.
bool SheetsPage::suggestionKey(QObject *watched, QEvent *event)
{
    if (watched != m_formula && watched != m_grid->cellEditor())
        return false;
    if (event->type() == QEvent::FocusOut)
        m_suggestions->closeSoon();
    if (event->type() == QEvent::FocusIn && m_suggestions->isVisible())
        m_suggestions->update(m_grid->editText(), m_session->activeSheet().namedRanges, m_formula);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Keys with a modifier are left to the field: Shift+Enter never reaches the list.
        if (key->modifiers() == Qt::NoModifier && m_suggestions->handleKey(key->key()))
            return true;
    }
    return false;
}

bool SheetsPage::eventFilter(QObject *watched, QEvent *event)
{
    // Asked first, so that a key used by the open list, Escape for instance, does not also cancel
    // the edit below.
    if (m_grid && suggestionKey(watched, event))
        return true;
    if (watched == m_address) {
        // The press that opens the box is swallowed, or it would place the cursor and undo the
        // selection of the whole address. Once the box is open, presses reach it as usual.
        if (event->type() == QEvent::MouseButtonPress && m_address->isReadOnly()) {
            openAddressBox();
            return true;
        }
        if (event->type() == QEvent::FocusOut) {
            // Locked before the refresh, because refreshSelection rewrites the address only in a
            // read-only box. This is how a half-typed address is dropped.
            m_address->setReadOnly(true);
            refreshSelection();
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_address->setReadOnly(true);
            // Moving the focus sends the box a FocusOut, and the branch above restores its text.
            m_grid->setFocus();
            return true;
        }
    }
    if (watched == m_formula) {
        if (event->type() == QEvent::FocusIn && !m_grid->isEditing()) {
            // Focusing the bar edits the active cell; the grid's own editor stays hidden.
            QSignalBlocker block(m_formula);
            // The blocker keeps the bar silent while the grid starts the edit: text written into
            // the bar meanwhile does not come back through cursorPositionChanged.
            m_grid->beginEdit(QString(), false);
        }
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            m_grid->cancelEdit();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Returns while the menu is still open. The menu deletes itself on closing, so the pointer must
// not be kept beyond that.
QMenu *SheetsPage::openCellMenu(const QPoint &globalPos)
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("sheetsCellMenu"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // One key serves as both the translation key and the action's object name, so renaming it
    // changes both.
    auto add = [&](const char16_t *key, auto slot, bool danger = false) {
        QAction *action = menu->addAction(m_frame.tr(u"sheets", QStringView(key)), this, slot);
        action->setObjectName(QString::fromUtf16(key));
        if (danger)
            action->setProperty("role", "danger");
        return action;
    };
    add(u"insertRowAbove", [this] { m_commands->insertRow(false); });
    add(u"insertRowBelow", [this] { m_commands->insertRow(true); });
    add(u"insertColLeft", [this] { m_commands->insertColumn(false); });
    add(u"insertColRight", [this] { m_commands->insertColumn(true); });
    menu->addSeparator();
    add(u"deleteRow", [this] { m_commands->deleteRow(); }, true);
    add(u"deleteCol", [this] { m_commands->deleteColumn(); }, true);
    menu->addSeparator();
    // Decided when the menu is built; openPasteSpecial, which can be called from elsewhere, checks
    // again.
    add(u"pasteSpecial", [this] { openPasteSpecial(); })->setEnabled(!m_commands->clipboard().isEmpty());
    add(u"clearSelection", [this] { m_commands->clearSelection(); });
    menu->setStyleSheet(QStringLiteral("QMenu::item { padding: 6px 24px 6px 14px; }"));
    QWidget *frame = window();
    // The two separators are not counted: 10 actions make 8 entries.
    const int entries = int(menu->actions().size()) - 2;
    // menuPosition reckons inside the window, popup on the screen, hence the conversion there and
    // back.
    const QPoint at = menuPosition(frame->mapFromGlobal(globalPos), frame->size(), entries);
    menu->popup(frame->mapToGlobal(at));
    return menu;
}

void SheetsPage::openPasteSpecial()
{
    if (m_commands->clipboard().isEmpty())
        return;
    auto *dialog = new PasteSpecialDialog(m_frame, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open returns at once, so the paste waits for the dialog to be accepted and reads the mode
    // chosen by then.
    connect(dialog, &QDialog::accepted, this, [this, dialog] { m_commands->paste(dialog->mode()); });
    dialog->open();
}

// The tooltips name what a click would do now, so they change with the active cell and the frozen
// counts. This must run again whenever either changes.
void SheetsPage::refreshCommands()
{
    if (!m_grid)
        return;
    const Sheet &sheet = m_session->activeSheet();
    m_merge->setToolTip(m_frame.tr(u"sheets", m_commands->activeIsMergeAnchor() ? u"unmerge" : u"merge"));
    m_freezeRows->setToolTip(m_frame.tr(u"sheets", sheet.freezeRows > 0 ? u"unfreezeRows" : u"freezeRow"));
    m_freezeRows->setChecked(sheet.freezeRows > 0);
    m_freezeCols->setToolTip(m_frame.tr(u"sheets", sheet.freezeCols > 0 ? u"unfreezeCols" : u"freezeCol"));
    m_freezeCols->setChecked(sheet.freezeCols > 0);
    refreshStyleButtons();
}

void SheetsPage::openAddressBox()
{
    m_address->setReadOnly(false);
    m_address->setFocus();
    m_address->selectAll();
}

// Takes " b12 " as B12. Text that is no address, lies outside the grid or contains a $ moves
// nothing, and the final refresh puts the active address back.
void SheetsPage::goToAddress()
{
    const QString text = m_address->text().trimmed().toUpper();
    const std::optional<CellPos> pos = parseAddress(text);
    m_address->setReadOnly(true);
    // Rows count from 1 and columns from 0, which is why one bound is inclusive and the other is
    // not.
    if (pos && !text.contains(QLatin1Char('$')) && pos->row <= kGridRows && pos->col < kGridCols)
        m_grid->setActive(*pos);
    m_grid->setFocus();
    refreshSelection();
}

// Brings the address, formula bar and status line in line with the selection, leaving alone
// whatever the user is typing: an unlocked address box keeps its text, and so does the bar during
// an edit.
void SheetsPage::refreshSelection()
{
    refreshCommands();
    const CellPos active = m_grid->active();
    if (m_address->isReadOnly())
        m_address->setText(cellAddress(active));
    if (!m_grid->isEditing()) {
        // The bar shows what was entered, such as a formula, not its result. A cell never filled
        // has no entry and gives an empty bar.
        const CellPtr cell = m_session->activeSheet().cells.get(active.row, active.col);
        m_formula->setText(cell ? cell->raw : QString());
    }
    const CellRange range = m_grid->selection();
    // A single cell has nothing to add up, so the summary is neither computed nor shown.
    if (range.minRow == range.maxRow && range.minCol == range.maxCol) {
        m_status->setText(QStringLiteral(" "));
        return;
    }
    const SelectionSummary s = summarize(m_grid->evaluation(), range);
    // Writes four decimals, then strips the closing zeros and a separator left bare, point or
    // comma: 12.5000 gives 12.5 and 100.0000 gives 100. The zeros of the whole part survive
    // because the fixed decimals always follow them.
    auto number = [](double x) { return QLocale().toString(x, 'f', 4).remove(QRegularExpression(QStringLiteral("[.,]?0+$"))); };
    QStringList parts{m_frame.tr(u"sheets", u"selection",
                                 {{QStringLiteral("rows"), QString::number(s.rows)}, {QStringLiteral("cols"), QString::number(s.cols)}})};
    if (s.count > 0)
        parts << m_frame.tr(u"sheets", u"count", {{QStringLiteral("n"), QString::number(s.count)}});
    if (s.numbers > 0) {
        // Told only when it adds something: 5 cells with 5 numbers show one count, 5 with 3
        // numbers show both.
        if (s.numbers != s.count)
            parts << m_frame.tr(u"sheets", u"numCount", {{QStringLiteral("n"), QString::number(s.numbers)}});
        parts << m_frame.tr(u"sheets", u"sum", {{QStringLiteral("n"), number(s.sum)}})
              << m_frame.tr(u"sheets", u"mean", {{QStringLiteral("n"), number(s.mean())}})
              << m_frame.tr(u"sheets", u"min", {{QStringLiteral("n"), number(s.min)}})
              << m_frame.tr(u"sheets", u"max", {{QStringLiteral("n"), number(s.max)}});
    }
    m_status->setText(parts.join(QStringLiteral("   ·   ")));
}

void SheetsPage::refreshSaveState()
{
    // A shared sheet is never saved: no state to tell.
    m_saveState->setVisible(!m_shared);
    switch (m_saver->status()) {
    case autosave::SaveStatus::Saved:
        m_saveState->setText(m_frame.tr(u"common", u"saved"));
        m_saveState->setStyleSheet(QStringLiteral("color: #10b981;"));
        break;
    case autosave::SaveStatus::Pending:
        m_saveState->setText(m_frame.tr(u"common", u"saving"));
        m_saveState->setStyleSheet(QStringLiteral("color: #94a3b8;"));
        break;
    // Two different causes get the same words; the tooltip holds the reason.
    case autosave::SaveStatus::Failed:
    case autosave::SaveStatus::Missing:
        m_saveState->setText(m_frame.tr(u"common", u"notSaved"));
        m_saveState->setStyleSheet(QStringLiteral("color: #ef4444;"));
        m_saveState->setToolTip(m_saver->lastError());
        break;
    }
}

// The title is set on the saver before the save is scheduled, so that save carries it. "  Budget "
// is stored as "Budget", and a blank title as the translated word for untitled, while the page
// title receives the text as typed.
void SheetsPage::titleEdited(const QString &title)
{
    m_saver->setTitle(title.trimmed().isEmpty() ? m_frame.tr(u"common", u"untitled") : title.trimmed());
    m_saver->schedule(m_session->workbook());
    frame::setPageTitle(this, m_frame.tr(u"sheets", u"appName"), title);
}

} // namespace sheets
