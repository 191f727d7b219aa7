/*
 * Shows the active sheet as a scrollable grid and turns mouse and key input into selections, edits
 * and commands. Each change of the session drops the evaluation and rebuilds the edge tables,
 * which hit tests, scrolling and editor placement all read. Geometry is kept in logical pixels:
 * input is divided by the zoom on the way in and rectangles are multiplied by it on the way out.
 * An edit runs from beginEdit through setEditText to commitEdit or cancelEdit, with m_editing
 * telling the handlers which state they are in.
 */
#include "sheet_grid.h"

#include "cell_display.h"
#include "grid_colors.h"
#include "sheet_commands.h"
#include "suite/sheets/model/cell_validation.h"
#include "suite/sheets/model/entry_shape.h"
#include "suite/sheets/model/fill_ops.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/sheets/model/formula_text.h"
#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/model/workbook_session.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace sheets {

SheetGrid::SheetGrid(WorkbookSession &session, QWidget *parent)
    : QAbstractScrollArea(parent), m_session(session)
{
    setObjectName(QStringLiteral("sheetsGrid"));
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    // Without tracking, moves arrive only while a button is down, and the resize cursor could not
    // appear on hover.
    viewport()->setMouseTracking(true);
    m_editor = new QLineEdit(viewport());
    m_editor->setObjectName(QStringLiteral("sheetsCellEditor"));
    m_editor->hide();
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(13);
    m_editor->setFont(mono);
    // The filter sees Return, Tab and Escape before the editor can use them itself.
    m_editor->installEventFilter(this);
    m_listEditor = new QComboBox(viewport());
    m_listEditor->setObjectName(QStringLiteral("sheetsListEditor"));
    m_listEditor->hide();
    m_listEditor->installEventFilter(this);
    // Picking a value is the commit, as a drop-down's choice is.
    connect(m_listEditor, &QComboBox::activated, this, [this](int index) {
        if (!m_editing || !m_listEditor->isVisible())
            return;
        // The item's data is taken, not its label: the first entry shows the prompt text but
        // carries an empty string, so picking it commits an empty cell.
        setEditText(m_listEditor->itemData(index).toString(), -1);
        commitEdit(0, 0);
    });
    m_refusal = new QLabel(viewport());
    m_refusal->setObjectName(QStringLiteral("sheetsRefusal"));
    m_refusal->setWordWrap(true);
    m_refusal->hide();
    applyLook();
    // textEdited reports typing only, not setText, so setEditText can write to the editor without
    // coming back here.
    connect(m_editor, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_pickCursor = m_editor->cursorPosition();
        setEditText(text, m_pickCursor);
    });
    connect(m_editor, &QLineEdit::cursorPositionChanged, this, [this](int, int now) {
        if (m_editor->hasFocus())
            m_pickCursor = now;
    });
    connect(&session, &WorkbookSession::changed, this, &SheetGrid::workbookChanged);
    // The signal reports later changes only, so the tables are filled once by hand. Hit tests and
    // scroll ranges read their last element, so they must not stay empty.
    rebuildListCells();
    rebuildGeometry();
}

SheetGrid::~SheetGrid() = default;

// Built on first use and kept until workbookChanged drops it. The reference dies with it, so a
// caller must not hold it across a change of the session.
Evaluation &SheetGrid::evaluation()
{
    if (!m_evaluation)
        m_evaluation = std::make_unique<Evaluation>(m_session.workbook(), m_session.workbook().activeIndex(), &m_cache);
    return *m_evaluation;
}

void SheetGrid::applyLook()
{
    // The colours are written into the style sheets as text, so this has to run again after the
    // theme changes.
    const GridColors colors = gridColors();
    m_editor->setStyleSheet(QStringLiteral("QLineEdit { border: 2px solid #1a73e8; background: %1; color: %2; "
                                           "padding: 0 2px; border-radius: 0; }")
                                .arg(colors.cell.name(), colors.text.name()));
    m_refusal->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid #ef4444; "
                                            "border-radius: 4px; padding: 4px 8px; font-size: 12px; }")
                                 .arg(frame::theme::isDark() ? QStringLiteral("#3b1219") : QStringLiteral("#fef2f2"),
                                      frame::theme::isDark() ? QStringLiteral("#fecaca") : QStringLiteral("#b91c1c")));
    viewport()->update();
}

void SheetGrid::setTexts(const QString &choose, const QString &refused, const QString &suggestionTip)
{
    m_chooseText = choose;
    m_refusedText = refused;
    m_suggestionTip = suggestionTip;
}

bool SheetGrid::viewportEvent(QEvent *event)
{
    // Other events, painting and mouse input among them, must reach the base class, which passes
    // them to the handlers here.
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    auto *help = static_cast<QHelpEvent *>(event);
    const Hit hit = hitTest(toLogical(help->pos()));
    const CellPtr cell = hit.kind == Hit::Cell ? m_session.activeSheet().cells.get(hit.row, hit.col) : nullptr;
    const QString tip = cell ? markerTip(*cell, m_suggestionTip) : QString();
    // The cell's rectangle goes along with the tip, so Qt hides it once the pointer leaves that
    // cell.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), tip, viewport(), cellRect(hit.row, hit.col));
    return true;
}

// Collects the cells whose rule is a list with at least one value, so that a click or an edit
// needs only a set lookup. Keys that do not parse as an address are skipped.
void SheetGrid::rebuildListCells()
{
    m_listCells.clear();
    const Sheet &sheet = m_session.activeSheet();
    for (auto it = sheet.validations.constBegin(); it != sheet.validations.constEnd(); ++it) {
        const std::optional<CellPos> at = parseAddress(it.key());
        const CellValidation rule = CellValidation::fromJson(it.value().toObject());
        if (at && rule.isList() && !rule.list.isEmpty())
            m_listCells.insert(cellKey(at->row, at->col));
    }
}

void SheetGrid::workbookChanged()
{
    // Cached results go first: listeners of selectionChanged below may ask for evaluation(), and
    // must get one built from the new workbook.
    m_appearance.reset();
    m_evaluation.reset();
    rebuildListCells();
    rebuildGeometry();
    viewport()->update();
    Q_EMIT selectionChanged();
}

void SheetGrid::rebuildGeometry()
{
    const Sheet &sheet = m_session.activeSheet();
    m_cache.useNames(sheet.namedRanges);
    // Running sums of the sizes. m_rowTops[r - 1] is the top of row r and m_rowTops[r] its bottom;
    // m_colLefts[c] is the left of column c. Rows of 20 and 30 pixels give 0, 20, 50. The extra
    // last element is the full content size.
    m_rowTops.assign(kGridRows + 1, 0);
    for (int r = 1; r <= kGridRows; ++r)
        m_rowTops[r] = m_rowTops[r - 1] + sheet.rowHeight(r);
    m_colLefts.assign(kGridCols + 1, 0);
    for (int c = 0; c < kGridCols; ++c)
        m_colLefts[c + 1] = m_colLefts[c] + sheet.columnWidth(c);
    updateScrollBars();
}

void SheetGrid::updateScrollBars()
{
    const QSize view = logicalSize();
    // The range is in logical pixels and ends where the last row touches the bottom of the view.
    // Content of 5000 in a view of 600 with a header of 24 scrolls up to 4424. Content that fits
    // gives 0.
    verticalScrollBar()->setRange(0, std::max(0, m_rowTops.back() - (view.height() - headerHeight())));
    verticalScrollBar()->setPageStep(view.height());
    verticalScrollBar()->setSingleStep(kDefaultRowHeight);
    horizontalScrollBar()->setRange(0, std::max(0, m_colLefts.back() - (view.width() - headerWidth())));
    horizontalScrollBar()->setPageStep(view.width());
    horizontalScrollBar()->setSingleStep(kDefaultColumnWidth / 2);
}

void SheetGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
    placeEditor();
}

// The distances are not used: headers and frozen panes stay put while the rest moves, so shifting
// the old picture would be wrong and the whole viewport is painted again.
void SheetGrid::scrollContentsBy(int, int)
{
    placeEditor();
    viewport()->update();
}

int SheetGrid::frozenWidth() const
{
    // The left edge of the first column that scrolls is the width of the frozen ones. The clamp
    // keeps a stored count beyond the grid inside the table.
    return m_colLefts[std::clamp(m_session.activeSheet().freezeCols, 0, kGridCols)];
}

int SheetGrid::frozenHeight() const
{
    return m_rowTops[std::clamp(m_session.activeSheet().freezeRows, 0, kGridRows)];
}

int SheetGrid::rowAtContentY(int y) const
{
    // Finds the first edge past y, whose index is the row number. With edges 0, 20, 50, y = 19
    // gives row 1 and y = 20 gives row 2. The clamp covers positions outside the content.
    const auto it = std::upper_bound(m_rowTops.begin(), m_rowTops.end(), y);
    return std::clamp(int(it - m_rowTops.begin()), 1, kGridRows);
}

int SheetGrid::colAtContentX(int x) const
{
    const auto it = std::upper_bound(m_colLefts.begin(), m_colLefts.end(), x);
    // Columns count from 0, hence one less than for rows: with edges 0, 80, 160, x = 80 finds
    // index 2, which is column 1.
    return std::clamp(int(it - m_colLefts.begin()) - 1, 0, kGridCols - 1);
}

int SheetGrid::viewX(int col) const
{
    const int x = m_colLefts[col];
    // Frozen columns ignore the scroll position. The result is logical and includes the row
    // header's width.
    return headerWidth() + (col < m_session.activeSheet().freezeCols ? x : x - horizontalScrollBar()->value());
}

int SheetGrid::viewY(int row) const
{
    const int y = m_rowTops[row - 1];
    return headerHeight() + (row <= m_session.activeSheet().freezeRows ? y : y - verticalScrollBar()->value());
}

// The rectangle of this one cell, even inside a merged block; callers that need the whole block
// combine its corner cells.
QRect SheetGrid::logicalRect(int row, int col) const
{
    const Sheet &sheet = m_session.activeSheet();
    return QRect(viewX(col), viewY(row), sheet.columnWidth(col), sheet.rowHeight(row));
}

QRect SheetGrid::toView(const QRect &logical) const
{
    return QRectF(logical.x() * m_zoom, logical.y() * m_zoom, logical.width() * m_zoom, logical.height() * m_zoom)
        .toRect();
}

QRect SheetGrid::cellRect(int row, int col) const { return toView(logicalRect(row, col)); }

QSize SheetGrid::logicalSize() const { return (QSizeF(viewport()->size()) / m_zoom).toSize(); }

QPoint SheetGrid::toLogical(QPointF pos) const { return (pos / m_zoom).toPoint(); }

void SheetGrid::setZoom(int percent)
{
    // 150 percent gives a factor of 1.5 and an editor font of 19 pixels, as the fraction is cut
    // off.
    m_zoom = std::clamp(percent, 25, 400) / 100.0;
    QFont mono = m_editor->font();
    mono.setPixelSize(int(13 * m_zoom));
    m_editor->setFont(mono);
    // The logical size of the view changes with the zoom, and the scroll ranges depend on it.
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

QRect SheetGrid::fillHandleRect() const
{
    const CellRange sel = selection();
    // When the selection ends in a merged block, the handle sits at that block's far corner, not
    // at the covered cell's.
    const CellRange block = mergeBlockAt(m_session.activeSheet(), sel.maxRow, sel.maxCol);
    const QRect corner = logicalRect(std::min(block.maxRow, kGridRows), std::min(block.maxCol, kGridCols - 1));
    // Seven pixels square, four of them inside the cell and three beyond it. A cell at 100 that is
    // 80 wide gets a handle from 176 to 182.
    return QRect(corner.left() + corner.width() - 4, corner.top() + corner.height() - 4, 7, 7);
}

// Takes a logical position. Over a header the row or column on the other axis is still filled in,
// with the negative offset raised to 0.
SheetGrid::Hit SheetGrid::hitTest(QPoint pos) const
{
    const int hx = headerWidth(), hy = headerHeight();
    const int x = pos.x() - hx, y = pos.y() - hy;
    // Only positions past the frozen part are shifted by the scroll. With a header of 40, frozen
    // columns of 100 and a scroll of 300, x = 90 means content 50, while x = 190 means content
    // 450.
    const int cx = x < frozenWidth() ? x : x + horizontalScrollBar()->value();
    const int cy = y < frozenHeight() ? y : y + verticalScrollBar()->value();
    Hit hit;
    // Past the last row or column the hit is returned as constructed, with no kind set.
    if (cx >= m_colLefts.back() || cy >= m_rowTops.back())
        return hit;
    hit.row = rowAtContentY(std::max(0, cy));
    hit.col = colAtContentX(std::max(0, cx));
    if (x < 0 && y < 0)
        hit.kind = Hit::Corner;
    else if (x < 0)
        hit.kind = Hit::RowHeader;
    else if (y < 0)
        hit.kind = Hit::ColumnHeader;
    else
        hit.kind = Hit::Cell;
    return hit;
}

int SheetGrid::resizeColumnAt(QPoint pos) const
{
    if (!m_showHeaders || pos.y() >= kColumnHeaderHeight)
        return -1;
    for (int c = 0; c < kGridCols; ++c) {
        const int edge = viewX(c) + m_session.activeSheet().columnWidth(c);
        // The edge can be caught from 3 logical pixels on either side: one at 200 answers from 197
        // to 203. The first column that matches wins.
        if (std::abs(pos.x() - edge) <= 3)
            return c;
    }
    return -1;
}

int SheetGrid::resizeRowAt(QPoint pos) const
{
    if (!m_showHeaders || pos.x() >= kRowHeaderWidth || pos.y() < kColumnHeaderHeight)
        return -1;
    const Hit hit = hitTest(pos);
    // Only the neighbours of the row under the pointer are tried, not the whole grid. The row
    // above matters because a pointer just below an edge already lies in the next row.
    for (int r = std::max(1, hit.row - 1); r <= std::min(kGridRows, hit.row + 1); ++r)
        if (std::abs(pos.y() - (viewY(r) + m_session.activeSheet().rowHeight(r))) <= 3)
            return r;
    return -1;
}

// Clamps the position into the grid, then moves it to the top-left of its merged block: with B2:C3
// merged, asking for C3 activates B2. With keepAnchor the anchor stays, which stretches the
// selection.
void SheetGrid::setActive(CellPos pos, bool keepAnchor)
{
    pos.row = std::clamp(pos.row, 1, kGridRows);
    pos.col = std::clamp(pos.col, 0, kGridCols - 1);
    const CellRange block = mergeBlockAt(m_session.activeSheet(), pos.row, pos.col);
    pos = CellPos{block.minRow, block.minCol};
    m_active = pos;
    if (!keepAnchor)
        m_anchor = pos;
    ensureVisible(pos);
    viewport()->update();
    Q_EMIT selectionChanged();
}

// Takes both corners as given, without clamping or moving them to a merged block's corner. The
// active one must lie inside the grid, since ensureVisible uses it to index the edge tables.
void SheetGrid::selectRange(CellPos anchor, CellPos active)
{
    m_anchor = anchor;
    m_active = active;
    ensureVisible(active);
    viewport()->update();
    Q_EMIT selectionChanged();
}

void SheetGrid::ensureVisible(CellPos pos)
{
    const Sheet &sheet = m_session.activeSheet();
    const QSize view = logicalSize();
    // Frozen rows are on screen at any scroll position, so they need no scrolling.
    if (pos.row > sheet.freezeRows) {
        const int visibleHeight = view.height() - headerHeight() - frozenHeight();
        // A scroll value of 0 shows the first row below the frozen ones, so positions are measured
        // from there. With 500 pixels visible from 0, a row ending at 620 scrolls to 120, just
        // enough to show it.
        const int top = m_rowTops[pos.row - 1] - frozenHeight();
        const int bottom = m_rowTops[pos.row] - frozenHeight();
        QScrollBar *bar = verticalScrollBar();
        if (top < bar->value())
            bar->setValue(top);
        else if (bottom > bar->value() + visibleHeight)
            bar->setValue(bottom - visibleHeight);
    }
    if (pos.col >= sheet.freezeCols) {
        const int visibleWidth = view.width() - headerWidth() - frozenWidth();
        const int left = m_colLefts[pos.col] - frozenWidth();
        const int right = m_colLefts[pos.col + 1] - frozenWidth();
        QScrollBar *bar = horizontalScrollBar();
        if (left < bar->value())
            bar->setValue(left);
        else if (right > bar->value() + visibleWidth)
            bar->setValue(right - visibleWidth);
    }
}

void SheetGrid::moveBy(int dRow, int dCol, bool keepAnchor)
{
    const CellRange block = mergeBlockAt(m_session.activeSheet(), m_active.row, m_active.col);
    // Leaving a merged block forwards starts past its far edge.
    const int row = dRow > 0 ? block.maxRow + dRow : m_active.row + dRow;
    // With a block over columns 2 to 4, one step right goes to column 5; a step left counts from
    // the active cell. setActive stops the move at the grid's edge.
    const int col = dCol > 0 ? block.maxCol + dCol : m_active.col + dCol;
    setActive(CellPos{row, col}, keepAnchor);
}

// Opens an edit of the active cell, in the cell or, without inCell, for the formula bar. Does
// nothing when an edit is already open or the session is read-only.
void SheetGrid::beginEdit(const QString &initial, bool inCell)
{
    if (m_editing || m_session.isReadOnly())
        return;
    // Set before setEditText is called below, which would otherwise start an edit again.
    m_editing = true;
    // The edit stays tied to this cell, whatever becomes active before it is committed.
    m_editCell = m_active;
    const CellPtr cell = m_session.activeSheet().cells.get(m_active.row, m_active.col);
    // A null text means the stored entry is edited; a typed character replaces it.
    m_editText = !initial.isNull() ? initial : cell ? cell->raw : QString();
    m_pickCursor = -1;
    if (!inCell) {
        // The formula bar edits: no editor over the cell, and the focus stays in the bar.
        m_editor->setText(m_editText);
        setEditText(m_editText, int(m_editText.size()));
        Q_EMIT editingChanged(true);
        return;
    }
    // Checked after the formula bar's case, so a list cell can still be edited as text there.
    if (m_listCells.contains(cellKey(m_active.row, m_active.col))) {
        beginListEdit();
        Q_EMIT editingChanged(true);
        return;
    }
    m_editor->setText(m_editText);
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
    m_editor->setCursorPosition(int(m_editText.size()));
    // Run even though the text is already in place: it marks the cells a stored formula refers to
    // and sets the mouse cursor.
    setEditText(m_editText, int(m_editText.size()));
    Q_EMIT editingChanged(true);
}

void SheetGrid::beginListEdit()
{
    const std::optional<CellValidation> rule = validationAt(m_session.activeSheet(), m_editCell.row, m_editCell.col);
    const QStringList values = rule ? rule->list : QStringList();
    m_listEditor->clear();
    m_listEditor->addItem(m_chooseText, QString());
    for (const QString &value : values)
        m_listEditor->addItem(value, value);
    // The stored value when it is one of the list, else the first that begins with the
    // typed character.
    int current = int(values.indexOf(m_editText));
    if (current < 0 && !m_editText.isEmpty())
        current = int(std::find_if(values.begin(), values.end(),
                                   [this](const QString &v) { return v.startsWith(m_editText, Qt::CaseInsensitive); })
                      - values.begin());
    // Entry 0 is the prompt, so value i sits at i + 1. With Open and Paid in the list, typing p
    // finds value 1 and selects entry 2; no match selects the prompt. Setting the index does not
    // emit activated, so nothing is committed yet.
    m_listEditor->setCurrentIndex(current >= 0 && current < values.size() ? current + 1 : 0);
    placeEditor();
    m_listEditor->show();
    m_listEditor->setFocus();
    Q_EMIT editTextChanged(m_editText);
}

// The common way in for text from typing, picked cells and the drop-down. It updates the
// referenced cells and tells listeners; the workbook stays untouched until commitEdit.
void SheetGrid::setEditText(const QString &text, int cursor)
{
    if (!m_editing) {
        // beginEdit calls back here once m_editing is set, so this goes one level deep. In a
        // read-only session it returns without opening an edit.
        beginEdit(text);
        return;
    }
    m_refusal->hide();
    m_editText = text;
    m_pickCursor = cursor;
    // Written only when different, since setText moves the cursor to the end and clears the
    // editor's own undo history.
    if (m_editor->text() != text)
        m_editor->setText(text);
    m_referenced.clear();
    for (const CellPos &pos : referencedCells(text, m_session.activeSheet().namedRanges))
        m_referenced.insert(cellKey(pos.row, pos.col));
    // The cross shows that a click now picks a cell for the formula instead of ending the edit.
    viewport()->setCursor(text.startsWith(QLatin1Char('=')) ? Qt::CrossCursor : Qt::ArrowCursor);
    viewport()->update();
    Q_EMIT editTextChanged(text);
}

// Puts the editors over the edited cell, or over its whole merged block. Scrolling, resizing and
// zooming call this again, as the editors do not move with the painted cells.
void SheetGrid::placeEditor()
{
    if (!m_editing)
        return;
    const QRect block = [this] {
        const CellRange b = mergeBlockAt(m_session.activeSheet(), m_editCell.row, m_editCell.col);
        return QRect(logicalRect(b.minRow, b.minCol).topLeft(),
                     logicalRect(std::min(b.maxRow, kGridRows), std::min(b.maxCol, kGridCols - 1)).bottomRight());
    }();
    const QRect view = toView(block.adjusted(0, 0, 1, 1));
    const QRect editor(view.left(), view.top(), std::max(int(100 * m_zoom), view.width()), view.height());
    m_editor->setGeometry(editor);
    // The drop-down is at least 26 pixels high: over a cell of 20 it gets 6 more below.
    m_listEditor->setGeometry(editor.adjusted(0, 0, 0, std::max(0, 26 - editor.height())));
    if (m_refusal->isVisible()) {
        m_refusal->setMaximumWidth(std::max(220, editor.width()));
        m_refusal->adjustSize();
        m_refusal->move(editor.left(), editor.top() + m_listEditor->height() + 2);
    }
}

bool SheetGrid::refuses(const QString &text)
{
    const std::optional<CellValidation> rule = validationAt(m_session.activeSheet(), m_editCell.row, m_editCell.col);
    if (!rule || acceptsEntry(*rule, text))
        return false;
    m_refusal->setText(rule->message.trimmed().isEmpty() ? m_refusedText : rule->message);
    // Shown before placeEditor runs, which leaves a hidden message where it is.
    m_refusal->show();
    m_refusal->raise();
    placeEditor();
    return true;
}

// Closes the edit without touching the workbook; both commit and cancel end here. It clears
// m_editText, so whoever needs the text must copy it first.
void SheetGrid::finishEdit()
{
    m_editing = false;
    m_editText.clear();
    m_pickCursor = -1;
    m_referenced.clear();
    m_editor->hide();
    m_listEditor->hide();
    m_refusal->hide();
    viewport()->unsetCursor();
    setFocus();
    Q_EMIT editingChanged(false);
}

void SheetGrid::commitEdit(int dRow, int dCol)
{
    if (!m_editing)
        return;
    // Copied because finishEdit clears the text.
    const CellPos at = m_editCell;
    const QString text = m_editText;
    // A refused entry keeps the editor open with what was typed.
    if (refuses(text))
        return;
    finishEdit();
    const CellPtr old = m_session.activeSheet().cells.get(at.row, at.col);
    // Unchanged text is not applied, so opening and closing an editor adds no undo step. Empty
    // text in a cell that does not exist counts as unchanged.
    if (!(old ? old->raw == text : text.isEmpty()))
        m_session.apply(ops::commitEntry(m_session.workbook(), at.row, at.col, text));
    // The move starts from the edited cell, even when another one became active meanwhile.
    m_active = at;
    moveBy(dRow, dCol, false);
    if (dRow == 0 && dCol == 0)
        setActive(at);
}

void SheetGrid::cancelEdit()
{
    if (!m_editing)
        return;
    finishEdit();
    viewport()->update();
    // The empty text goes out before selectionChanged, so listeners finish with the active cell
    // rather than the dropped entry.
    Q_EMIT editTextChanged(QString());
    Q_EMIT selectionChanged();
}

void SheetGrid::pick(CellPos pos)
{
    const QString address = cellAddress(pos);
    QString text = m_editText;
    // An unknown cursor, or one past the end, means the end of the text.
    int cursor = m_pickCursor < 0 || m_pickCursor > text.size() ? int(text.size()) : m_pickCursor;
    // A partial reference just before the cursor is replaced by the picked one.
    static const QRegularExpression partial(QStringLiteral("(?<![A-Za-z])[A-Z]\\d{0,7}$"));
    const QRegularExpressionMatch m = partial.match(text.left(cursor));
    int start = cursor;
    // With =SUM(B typed, picking C4 gives =SUM(C4, and a further pick replaces C4 in turn. After
    // =SUM( or an operator the address is inserted. The M of =SUM is no reference, as a letter
    // stands before it.
    if (m.hasMatch() && m.capturedStart() > 0)
        start = int(m.capturedStart());
    text = text.left(start) + address + text.mid(cursor);
    cursor = start + int(address.size());
    setEditText(text, cursor);
    m_editor->setFocus();
    m_editor->setCursorPosition(cursor);
}

void SheetGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    const QPoint pos = toLogical(event->position());
    // Tested before everything else, because the handle reaches into the neighbouring cells and a
    // click there would select one of them. The area is 2 pixels larger on each side than the
    // handle.
    if (!m_editing && fillHandleRect().adjusted(-2, -2, 2, 2).contains(pos)) {
        m_drag = Drag::Fill;
        m_fillPreview = selection();
        viewport()->update();
        return;
    }
    if (const int col = resizeColumnAt(pos); col >= 0) {
        m_drag = Drag::ResizeColumn;
        m_resizeIndex = col;
        m_resizeOrigin = pos.x();
        // Start size and press position are kept, so each move computes the size afresh and
        // rounding does not add up.
        m_resizeStartSize = m_session.activeSheet().columnWidth(col);
        return;
    }
    if (const int row = resizeRowAt(pos); row >= 0) {
        m_drag = Drag::ResizeRow;
        m_resizeIndex = row;
        m_resizeOrigin = pos.y();
        m_resizeStartSize = m_session.activeSheet().rowHeight(row);
        return;
    }
    const Hit hit = hitTest(pos);
    if (hit.kind == Hit::None || hit.kind == Hit::Corner)
        return;
    // Must come before the commit below, or a click meant to pick a cell would end the formula.
    if (hit.kind == Hit::Cell && m_editing && m_editText.startsWith(QLatin1Char('='))) {
        pick(CellPos{hit.row, hit.col});
        return;
    }
    if (m_editing) {
        commitEdit(0, 0);
        // Still editing means the entry was refused; the click is dropped so the message and the
        // text stay.
        if (m_editing)
            return;
    }
    setFocus();
    if (hit.kind == Hit::ColumnHeader) {
        // The anchor is the far end and the active cell row 1, so the view goes to the top of the
        // column rather than to its last row.
        selectRange(CellPos{kGridRows, hit.col}, CellPos{1, hit.col});
        return;
    }
    if (hit.kind == Hit::RowHeader) {
        selectRange(CellPos{hit.row, kGridCols - 1}, CellPos{hit.row, 0});
        return;
    }
    setActive(CellPos{hit.row, hit.col}, event->modifiers() & Qt::ShiftModifier);
    // The arrow of a list cell opens its choices, as a drop-down does.
    const QRect box = logicalRect(m_active.row, m_active.col);
    // The arrow takes the right end of the cell: one from 100 that is 80 wide reacts from x = 162.
    // A click with a modifier only selects.
    if (!event->modifiers() && m_listCells.contains(cellKey(m_active.row, m_active.col)) && pos.x() >= box.right() - 17
        && !m_session.isReadOnly()) {
        beginEdit();
        m_listEditor->showPopup();
        return;
    }
    m_drag = Drag::Select;
}

void SheetGrid::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = toLogical(event->position());
    if (m_drag == Drag::Fill) {
        const Hit hit = hitTest(pos);
        if (hit.kind == Hit::Cell) {
            // Outside the cells the last valid target stays, and releasing the button there fills
            // up to it.
            m_fillRelease = CellPos{hit.row, hit.col};
            m_fillPreview = ops::fillTarget(selection(), *m_fillRelease);
            viewport()->update();
        }
        return;
    }
    if (m_drag == Drag::ResizeColumn) {
        // Pressed at 300 on a column of 80, a pointer at 330 gives 110. The minimum stops the
        // column from being dragged shut.
        const int width = std::max(kMinColumnWidth, m_resizeStartSize + pos.x() - m_resizeOrigin);
        m_session.setColumnWidth(m_resizeIndex, width);
        return;
    }
    if (m_drag == Drag::ResizeRow) {
        const int height = std::max(kMinRowHeight, m_resizeStartSize + pos.y() - m_resizeOrigin);
        m_session.setRowHeight(m_resizeIndex, height);
        return;
    }
    if (m_drag == Drag::Select) {
        const Hit hit = hitTest(pos);
        if (hit.kind == Hit::Cell && (hit.row != m_active.row || hit.col != m_active.col)) {
            // Only the active corner follows the mouse; the anchor stays where the press put it.
            // Unlike setActive, this does not go to a merged block's top-left, so the drag can end
            // on a covered cell.
            m_active = CellPos{hit.row, hit.col};
            ensureVisible(m_active);
            viewport()->update();
            Q_EMIT selectionChanged();
        }
        return;
    }
    if (resizeColumnAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitHCursor);
    else if (resizeRowAt(pos) >= 0)
        viewport()->setCursor(Qt::SplitVCursor);
    else if (m_editing && m_editText.startsWith(QLatin1Char('=')))
        viewport()->setCursor(Qt::CrossCursor);
    else
        viewport()->unsetCursor();
}

void SheetGrid::mouseReleaseEvent(QMouseEvent *event)
{
    // Cleared before the commands below run, so whatever they set off finds no drag in progress.
    const Drag drag = std::exchange(m_drag, Drag::None);
    m_resizeIndex = -1;
    if (drag == Drag::Fill) {
        m_fillPreview.reset();
        viewport()->update();
        // Without a move over a cell there is no release position, and a mere click on the handle
        // fills nothing.
        if (m_commands && m_fillRelease)
            m_commands->fillTo(*m_fillRelease);
        m_fillRelease.reset();
        return;
    }
    // The format painter lays its format over the first selection made after it.
    if (drag == Drag::Select && m_painter && !(event->modifiers() & Qt::ShiftModifier)) {
        // Taken out before it is used, so the format is laid once. A release with Shift held keeps
        // it for a later selection.
        const QJsonObject patch = *std::exchange(m_painter, std::nullopt);
        m_session.setFormat(selection(), patch);
        Q_EMIT painterChanged(false);
    }
}

void SheetGrid::setPainter(std::optional<QJsonObject> format)
{
    m_painter = std::move(format);
    Q_EMIT painterChanged(m_painter.has_value());
}

void SheetGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    const Hit hit = hitTest(toLogical(event->position()));
    // While a formula is typed, the first click has already picked the cell, and the second must
    // not start another edit.
    if (hit.kind != Hit::Cell || (m_editing && m_editText.startsWith(QLatin1Char('='))))
        return;
    setActive(CellPos{hit.row, hit.col});
    beginEdit();
}

void SheetGrid::contextMenuEvent(QContextMenuEvent *event)
{
    const Hit hit = hitTest(toLogical(event->pos()));
    if (hit.kind != Hit::Cell)
        return;
    // A click inside the selection keeps it, so the menu can act on the whole range.
    if (!selection().contains(hit.row, hit.col))
        setActive(CellPos{hit.row, hit.col});
    Q_EMIT contextMenuRequested(event->globalPos());
}

// Ends the edit on Return, Tab and Escape; returning true keeps the key from the editor. A refused
// entry stays open, but the key is used up all the same.
bool SheetGrid::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_listEditor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // commitEdit reads m_editText, so the chosen entry has to be put there first.
            setEditText(m_listEditor->currentData().toString(), -1);
            commitEdit(key->modifiers() & Qt::ShiftModifier ? -1 : 1, 0);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            setEditText(m_listEditor->currentData().toString(), -1);
            commitEdit(0, key->key() == Qt::Key_Tab ? 1 : -1);
            return true;
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        default:
            break;
        }
    }
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            commitEdit(key->modifiers() & Qt::ShiftModifier ? -1 : 1, 0);
            return true;
        case Qt::Key_Tab:
            commitEdit(0, 1);
            return true;
        case Qt::Key_Backtab:
            commitEdit(0, -1);
            return true;
        case Qt::Key_Escape:
            cancelEdit();
            return true;
        default:
            break;
        }
    }
    return QAbstractScrollArea::eventFilter(watched, event);
}

void SheetGrid::keyPressEvent(QKeyEvent *event)
{
    // While a cell is being edited its text gets every key, wherever the focus went.
    // A key the editor has no use for comes back up to the grid: sending it on again
    // would loop until the stack runs out, so a key goes to the editor once from here.
    if (m_editing) {
        // The text editor gets the key even while hidden, as during an edit in the formula bar.
        // Sending it also passes through eventFilter, so Return, Tab and Escape end the edit from
        // here too.
        QWidget *editor = m_listEditor->isVisible() ? static_cast<QWidget *>(m_listEditor) : m_editor;
        if (!m_forwardingKey) {
            m_forwardingKey = true;
            QCoreApplication::sendEvent(editor, event);
            m_forwardingKey = false;
        }
        event->accept();
        return;
    }
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int key = event->key();
    // This branch returns in each case, so a key pressed with Ctrl does not reach the typing code
    // below. Without m_commands, the clipboard, fill and style keys fall through to the base
    // class.
    if (ctrl) {
        const Sheet &sheet = m_session.activeSheet();
        if (key == Qt::Key_Z && !shift)
            m_session.undo();
        else if (key == Qt::Key_Y || (key == Qt::Key_Z && shift))
            m_session.redo();
        else if (key == Qt::Key_G)
            Q_EMIT addressBoxRequested();
        else if (key == Qt::Key_F || key == Qt::Key_H)
            Q_EMIT findRequested(key == Qt::Key_H);
        else if (m_commands && key == Qt::Key_C)
            m_commands->copy();
        else if (m_commands && key == Qt::Key_V)
            m_commands->paste();
        else if (m_commands && key == Qt::Key_D)
            m_commands->fillDown();
        else if (m_commands && key == Qt::Key_R)
            m_commands->fillRight();
        else if (m_commands && key == Qt::Key_B)
            m_commands->toggleStyle(QStringLiteral("bold"));
        else if (m_commands && key == Qt::Key_I)
            m_commands->toggleStyle(QStringLiteral("italic"));
        else if (m_commands && key == Qt::Key_U)
            m_commands->toggleStyle(QStringLiteral("underline"));
        else if (key == Qt::Key_Home)
            setActive(CellPos{1, 0});
        else if (key == Qt::Key_Up)
            setActive(jumpFrom(sheet, m_active, -1, 0), shift);
        else if (key == Qt::Key_Down)
            setActive(jumpFrom(sheet, m_active, 1, 0), shift);
        else if (key == Qt::Key_Left)
            setActive(jumpFrom(sheet, m_active, 0, -1), shift);
        else if (key == Qt::Key_Right)
            setActive(jumpFrom(sheet, m_active, 0, 1), shift);
        else
            QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Up:
        moveBy(-1, 0, shift);
        return;
    case Qt::Key_Down:
        moveBy(1, 0, shift);
        return;
    case Qt::Key_Left:
        moveBy(0, -1, shift);
        return;
    case Qt::Key_Right:
        moveBy(0, 1, shift);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        moveBy(shift ? -1 : 1, 0, false);
        return;
    case Qt::Key_F2:
        beginEdit();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        m_session.clearRange(selection());
        return;
    default:
        break;
    }
    const QString text = event->text();
    // Typing a printable character opens the editor with it in place of the stored entry: 7 typed
    // on a cell holding 42 starts with 7.
    if (text.size() == 1 && text.at(0).isPrint()) {
        beginEdit(text);
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

bool SheetGrid::event(QEvent *event)
{
    // Tab moves between cells rather than between widgets.
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Caught here because QWidget::event would use Tab to change the focus before
        // keyPressEvent saw it. Shift+Tab arrives as Backtab. At the last column the move stops
        // and does not wrap to the next row.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            moveBy(0, key->key() == Qt::Key_Tab ? 1 : -1, false);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void SheetGrid::setShowGrid(bool show)
{
    m_showGrid = show;
    viewport()->update();
}

void SheetGrid::setShowHeaders(bool show)
{
    m_showHeaders = show;
    // Showing or hiding the headers shifts the cells, so the scroll ranges and an open editor have
    // to follow.
    updateScrollBars();
    placeEditor();
    viewport()->update();
}

} // namespace sheets
