/*
 * Keeps a list of matching cells and an index into it, and moves the grid's active cell to the
 * match at that index. A change to the search text or an option rebuilds the list from the
 * session's active sheet, while next and previous only move the index. Replacing applies an edit
 * to the session and then searches again, because the list is a snapshot that does not follow
 * edits. After each of these, refresh() brings the status line and the replace buttons in step.
 */
#include "find_replace_panel.h"

#include "sheet_grid.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/workbook_session.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace sheets {

// The frame, session and grid are held by reference and must outlive the panel. The popup window
// flag is what closes it on a click elsewhere.
FindReplacePanel::FindReplacePanel(frame::FrameContext &frame, WorkbookSession &session, SheetGrid &grid, QWidget *parent)
    : QFrame(parent, Qt::Popup), m_frame(frame), m_session(session), m_grid(grid)
{
    setObjectName(QStringLiteral("sheetsFindPanel"));
    setFrameShape(QFrame::StyledPanel);
    setFixedWidth(340);
    auto tr = [this](const char16_t *key) { return m_frame.tr(u"sheets", QStringView(key)); };
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(8);
    m_tabs = new QTabBar;
    m_tabs->setObjectName(QStringLiteral("sheetsFindTabs"));
    m_tabs->setDrawBase(false);
    m_tabs->addTab(tr(u"findTab"));
    m_tabs->addTab(tr(u"replaceTab"));
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged and showTab() uses widgets that are only created further down.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) { showTab(index == 1); });
    m_search = new QLineEdit;
    m_search->setObjectName(QStringLiteral("sheetsFindText"));
    m_search->setPlaceholderText(tr(u"findPlaceholder"));
    m_search->setClearButtonEnabled(true);
    connect(m_search, &QLineEdit::textChanged, this, &FindReplacePanel::searchChanged);
    connect(m_search, &QLineEdit::returnPressed, this, &FindReplacePanel::next);
    m_replacement = new QLineEdit;
    m_replacement->setObjectName(QStringLiteral("sheetsReplaceText"));
    m_replacement->setPlaceholderText(tr(u"replacePlaceholder"));
    m_matchCase = new QCheckBox(tr(u"matchCase"));
    m_matchCase->setObjectName(QStringLiteral("sheetsFindMatchCase"));
    m_wholeCell = new QCheckBox(tr(u"wholeCell"));
    m_wholeCell->setObjectName(QStringLiteral("sheetsFindWholeCell"));
    connect(m_matchCase, &QCheckBox::toggled, this, &FindReplacePanel::searchChanged);
    connect(m_wholeCell, &QCheckBox::toggled, this, &FindReplacePanel::searchChanged);
    auto *options = new QHBoxLayout;
    options->addWidget(m_matchCase);
    options->addWidget(m_wholeCell);
    options->addStretch();
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("sheetsFindStatus"));
    m_status->setProperty("role", "muted");
    auto *previous = new QPushButton(tr(u"findPrevious"));
    previous->setObjectName(QStringLiteral("sheetsFindPrevious"));
    previous->setToolTip(QStringLiteral("Shift+F3"));
    connect(previous, &QPushButton::clicked, this, &FindReplacePanel::previous);
    auto *nextButton = new QPushButton(tr(u"findNext"));
    nextButton->setObjectName(QStringLiteral("sheetsFindNext"));
    nextButton->setToolTip(QStringLiteral("F3"));
    connect(nextButton, &QPushButton::clicked, this, &FindReplacePanel::next);
    auto *moves = new QHBoxLayout;
    moves->addWidget(m_status, 1);
    moves->addWidget(previous);
    moves->addWidget(nextButton);
    m_replaceOne = new QPushButton(tr(u"replaceOne"));
    m_replaceOne->setObjectName(QStringLiteral("sheetsReplaceOne"));
    connect(m_replaceOne, &QPushButton::clicked, this, &FindReplacePanel::replaceCurrent);
    m_replaceAll = new QPushButton;
    m_replaceAll->setObjectName(QStringLiteral("sheetsReplaceAll"));
    m_replaceAll->setProperty("role", "primary");
    connect(m_replaceAll, &QPushButton::clicked, this, &FindReplacePanel::replaceAll);
    auto *replaces = new QHBoxLayout;
    replaces->addStretch();
    replaces->addWidget(m_replaceOne);
    replaces->addWidget(m_replaceAll);
    column->addWidget(m_tabs);
    column->addWidget(m_search);
    column->addWidget(m_replacement);
    column->addLayout(options);
    column->addLayout(moves);
    column->addLayout(replaces);
    // Keys go to the focused field first, so the filter sits on both fields to catch F3 and Escape
    // while the user types.
    for (QLineEdit *field : {m_search, m_replacement})
        field->installEventFilter(this);
    // No tab signal has reached showTab() yet, so the replace widgets are hidden by hand to match
    // the find tab.
    showTab(false);
}

FindQuery FindReplacePanel::query() const
{
    return FindQuery{m_search->text(), m_matchCase->isChecked(), m_wholeCell->isChecked()};
}

// The search runs again on each opening, since the sheet or the active cell may have changed while
// the panel was closed.
void FindReplacePanel::openOn(bool replace)
{
    // Built at each opening, so the panel takes the colours of the current theme.
    setStyleSheet(QStringLiteral("#sheetsFindPanel { background: %1; border: 1px solid %2; border-radius: 8px; }")
                      .arg(frame::theme::surface().name(), frame::theme::border().name()));
    // The tab bar emits nothing when the index stays the same, so showTab() is also called
    // directly.
    m_tabs->setCurrentIndex(replace ? 1 : 0);
    showTab(replace);
    searchChanged();
    adjustSize();
    // The right edge ends 24 pixels inside the grid's: in a grid 1000 wide, the 340-wide panel
    // starts at x = 636.
    const QPoint corner = m_grid.mapToGlobal(QPoint(m_grid.width() - width() - 24, 8));
    move(corner);
    show();
    raise();
    m_search->setFocus();
    m_search->selectAll();
}

void FindReplacePanel::showTab(bool replace)
{
    m_replacement->setVisible(replace);
    m_replaceOne->setVisible(replace);
    m_replaceAll->setVisible(replace);
    adjustSize();
}

// The search starts from the grid's active cell, and selecting a match moves that cell. Each
// further letter typed therefore goes on from the match already reached, not from the top of the
// sheet.
void FindReplacePanel::searchChanged()
{
    m_matches = findMatches(m_session.activeSheet(), query());
    m_current = firstMatchFrom(m_matches, m_grid.active());
    selectCurrent();
    refresh();
}

// An empty search field is tested before the count, so it shows its own message and not "nothing
// found". The position is shown from one: index 2 of 5 matches reads as 3 of 5.
void FindReplacePanel::refresh()
{
    const int count = int(m_matches.size());
    if (m_search->text().isEmpty())
        m_status->setText(m_frame.tr(u"sheets", u"findEmpty"));
    else if (count == 0)
        m_status->setText(m_frame.tr(u"sheets", u"findNone"));
    else
        m_status->setText(m_frame.tr(u"sheets", u"findPosition", {{QStringLiteral("i"), m_current + 1}, {QStringLiteral("n"), count}}));
    m_replaceAll->setText(m_frame.tr(u"sheets", u"replaceAll", {{QStringLiteral("n"), count}}));
    m_replaceOne->setEnabled(count > 0);
    m_replaceAll->setEnabled(count > 0);
}

// With no matches, or an index outside the list, the grid's active cell stays where it is.
void FindReplacePanel::selectCurrent()
{
    if (m_current >= 0 && m_current < int(m_matches.size()))
        m_grid.setActive(m_matches[size_t(m_current)]);
}

void FindReplacePanel::next()
{
    if (m_matches.empty())
        return;
    // Wraps from the last match to the first: with 5 matches, index 4 gives 5 % 5 = 0. The check
    // for an empty list also prevents a remainder by zero.
    m_current = (m_current + 1) % int(m_matches.size());
    selectCurrent();
    refresh();
}

void FindReplacePanel::previous()
{
    if (m_matches.empty())
        return;
    // The count is added first because the remainder of a negative number is negative in C++: from
    // index 0 of 5, (0 + 5 - 1) % 5 gives 4, where -1 % 5 would stay -1.
    m_current = (m_current + int(m_matches.size()) - 1) % int(m_matches.size());
    selectCurrent();
    refresh();
}

void FindReplacePanel::replaceCurrent()
{
    if (m_matches.empty())
        return;
    // Copied out of the list, because the list is replaced before the position is used again.
    const CellPos at = m_matches[size_t(m_current)];
    m_session.apply(ops::replaceMatches(m_session.workbook(), {at}, query(), m_replacement->text()));
    // The cell may still match after the edit, for example when "a" becomes "aa". Looking from the
    // next column on keeps repeated clicks from staying on the same cell while others remain.
    m_matches = findMatches(m_session.activeSheet(), query());
    // On to the match after the replaced cell, wrapping round.
    m_current = firstMatchFrom(m_matches, CellPos{at.row, at.col + 1});
    selectCurrent();
    refresh();
}

void FindReplacePanel::replaceAll()
{
    if (m_matches.empty())
        return;
    // All matches go into one operation, applied once.
    m_session.apply(ops::replaceMatches(m_session.workbook(), m_matches, query(), m_replacement->text()));
    m_matches = findMatches(m_session.activeSheet(), query());
    // Matches can remain when the replacement itself contains the searched text, so the count
    // comes from a new search. The index goes back to the start without moving the grid's active
    // cell.
    m_current = 0;
    refresh();
}

// Returning true consumes F3 and Escape, so the field never sees them; other events go on to the
// base class.
bool FindReplacePanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F3) {
            if (key->modifiers() & Qt::ShiftModifier)
                previous();
            else
                next();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            // Focus goes to the grid, so the keyboard works on the cells again once the panel is
            // gone.
            close();
            m_grid.setFocus();
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace sheets
