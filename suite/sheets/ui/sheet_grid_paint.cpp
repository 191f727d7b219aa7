/*
 * Paints the viewport from the sheet, the evaluated values and the resolved looks. paintEvent
 * first refreshes the colours, the dark flag, the selection and the text cache's font, because
 * paintCell reads these members instead of looking them up per cell. It then calls paintCells for
 * the scrolled body and, when rows or columns are frozen, for the panes that hold them, each under
 * its own clip. paintCells hands single cells and merged blocks alike to paintCell. The fill
 * handle, the fill preview and finally the headers go on top.
 */
#include "sheet_grid.h"

#include "cell_display.h"
#include "cell_painter.h"
#include "grid_colors.h"
#include "suite/common/palette_steps.h"
#include "suite/sheets/model/workbook_session.h"

#include <QPainter>
#include <QScrollBar>

namespace sheets {

// Built on first use from the evaluation and kept until m_appearance is reset, so a whole paint
// resolves its cells through one pass.
AppearancePass &SheetGrid::appearance()
{
    if (!m_appearance)
        m_appearance = std::make_unique<AppearancePass>(evaluation());
    return *m_appearance;
}

// Only looks in the text cache and lays nothing out, so a cell without an entry gives an empty
// string.
QString SheetGrid::paintedText(int row, int col) const
{
    const CellText *text = m_texts.find(cellKey(row, col));
    return text ? text->shown : QString();
}

void SheetGrid::paintEvent(QPaintEvent *)
{
    QPainter p(viewport());
    m_colors = gridColors();
    m_dark = frame::theme::isDark();
    m_paintSelection = selection();
    // Cached texts were laid out from the old font, so they must go before the first cell asks for
    // one.
    if (viewport()->font() != m_textsFont) {
        m_texts.clear();
        m_textsFont = viewport()->font();
    }
    // A themed sheet lies on its theme's background.
    const AppearancePass &look = appearance();
    p.fillRect(viewport()->rect(), look.themed() ? themeFillColor(ThemeFill::Background, look.theme(), m_colors.cell, m_dark)
                                                 : m_colors.cell);
    // The background above is filled in real viewport pixels; from here on coordinates are
    // unscaled, which is why sizes come from logicalSize().
    p.scale(m_zoom, m_zoom);
    const Sheet &sheet = m_session.activeSheet();
    const int fr = std::clamp(sheet.freezeRows, 0, kGridRows);
    const int fc = std::clamp(sheet.freezeCols, 0, kGridCols);
    const int hx = headerWidth(), hy = headerHeight();
    const QRect view(QPoint(), logicalSize());
    // A scroll value of 0 puts the first unfrozen row right below the frozen ones, hence the added
    // frozen height. With two frozen rows of 24 and a scroll of 100, top is 148; if the other rows
    // are 24 high too, that lies in row 7.
    const int top = verticalScrollBar()->value() + frozenHeight();
    const int left = horizontalScrollBar()->value() + frozenWidth();
    // Painting is clipped to the viewport: rows beyond it would cost text layout for nothing.
    const int row1 = std::max(fr + 1, rowAtContentY(std::max(0, top)));
    const int row2 = std::min(kGridRows, rowAtContentY(top + view.height()) + 1);
    // Columns count from 0 and rows from 1, so the first unfrozen column is fc itself where the
    // first unfrozen row is fr + 1.
    const int col1 = std::max(fc, colAtContentX(left));
    // Columns are not cut off on the right as rows are below; the clip drops what lies beyond the
    // view.
    const int col2 = kGridCols - 1;
    const QRect body(hx + frozenWidth(), hy + frozenHeight(), view.width(), view.height());
    paintCells(p, row1, row2, col1, col2, body);
    // Frozen rows follow the sideways scroll only, so they take the body's columns but their own
    // fixed rows.
    if (fr > 0) {
        paintCells(p, 1, fr, col1, col2, QRect(hx + frozenWidth(), hy, view.width(), frozenHeight()));
        p.setPen(QPen(kFrozenLine, 2));
        p.drawLine(hx, hy + frozenHeight(), view.width(), hy + frozenHeight());
    }
    // Frozen columns follow the vertical scroll only; where both kinds exist, their crossing is a
    // fourth pane that does not move.
    if (fc > 0) {
        paintCells(p, row1, row2, 0, fc - 1, QRect(hx, hy + frozenHeight(), frozenWidth(), view.height()));
        if (fr > 0)
            paintCells(p, 1, fr, 0, fc - 1, QRect(hx, hy, frozenWidth(), frozenHeight()));
        p.setPen(QPen(kFrozenLine, 2));
        p.drawLine(hx + frozenWidth(), hy, hx + frozenWidth(), view.height());
    }
    // paintCells leaves its clip on the painter, and the handle may lie in a different pane from
    // the last one painted.
    p.setClipping(false);
    // The fill handle sits on the selection's bottom-right corner.
    if (!m_editing) {
        const QRect handle = fillHandleRect();
        // A handle that has scrolled under a header strip is left out.
        if (handle.top() >= hy && handle.left() >= hx) {
            p.setPen(QPen(Qt::white, 1.5));
            p.setBrush(kGridAccent);
            p.drawRect(QRectF(handle).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    if (m_fillPreview) {
        const CellRange &r = *m_fillPreview;
        // QRect corners are inclusive, so joining the first cell's top left to the last cell's
        // bottom right covers exactly the range.
        const QRect area(logicalRect(r.minRow, r.minCol).topLeft(), logicalRect(r.maxRow, r.maxCol).bottomRight());
        p.setClipRect(QRect(hx, hy, view.width(), view.height()));
        p.setPen(QPen(kGridAccent, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(area.adjusted(1, 1, 0, 0));
        p.setClipping(false);
    }
    // Goes last so the strips cover what the cells and overlays drew beneath them.
    paintHeaders(p);
}

// Paints one pane: the cells outside merges first, then the merged blocks that touch it. The range
// is inclusive, and the clip stays set on return. An empty range, such as row1 = fr + 1 when each
// row is frozen, returns before the clip is touched.
void SheetGrid::paintCells(QPainter &p, int row1, int row2, int col1, int col2, const QRect &clip)
{
    if (row1 > row2 || col1 > col2)
        return;
    p.setClipRect(clip);
    const Sheet &sheet = m_session.activeSheet();
    // Holds the top-left cell of a block as well, so the plain loop leaves the entire block to the
    // second loop.
    QSet<quint64> covered;
    for (auto it = sheet.merges.cbegin(); it != sheet.merges.cend(); ++it) {
        const std::optional<CellPos> at = parseAddress(it.key());
        if (!at)
            continue;
        for (int r = at->row; r < at->row + it->rowSpan; ++r)
            for (int c = at->col; c < at->col + it->colSpan; ++c)
                covered.insert(cellKey(r, c));
    }
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c)
            if (!covered.contains(cellKey(r, c)))
                paintCell(p, logicalRect(r, c), r, c);
    // A merged block is one box over its area, showing its top-left cell; blocks far
    // outside the drawn rows are skipped.
    for (auto it = sheet.merges.cbegin(); it != sheet.merges.cend(); ++it) {
        // With rows 20 to 40 drawn, a block starting at row 46 or ending at row 14 is skipped,
        // while one starting at 45 is painted and clipped. Columns are compared without such
        // slack, and blocks that start outside the grid are dropped.
        const std::optional<CellPos> at = parseAddress(it.key());
        if (!at || at->row > row2 + 5 || at->row + it->rowSpan - 1 < row1 - 5 || at->col > col2
            || at->col + it->colSpan - 1 < col1 || at->row > kGridRows || at->col >= kGridCols)
            continue;
        // A block reaching past the grid is cut at its edge: with 500 rows, one at row 498
        // spanning 5 would end at 502 and is drawn to 500.
        const int lastRow = std::min(kGridRows, at->row + it->rowSpan - 1);
        const int lastCol = std::min(kGridCols - 1, at->col + it->colSpan - 1);
        const QRect box(logicalRect(at->row, at->col).topLeft(), logicalRect(lastRow, lastCol).bottomRight());
        paintCell(p, box, at->row, at->col);
    }
}

// Paints one cell, or a merged block when rect is its box and row and col name its top-left cell.
// Layers go from back to front: fill, grid lines, borders, data bar and sparkline, text, list
// arrow, markers, then the frame.
void SheetGrid::paintCell(QPainter &p, const QRect &rect, int row, int col)
{
    const GridColors &colors = m_colors;
    const Sheet &sheet = m_session.activeSheet();
    const CellPtr cell = sheet.cells.get(row, col);
    const CellFormat *format = cell && cell->format ? cell->format.get() : nullptr;
    const bool isActive = row == m_active.row && col == m_active.col;
    const bool isSelected = m_paintSelection.contains(row, col);
    const bool isReferenced = !m_referenced.isEmpty() && m_referenced.contains(cellKey(row, col));
    const bool frozen = row <= sheet.freezeRows || col < sheet.freezeCols;

    const bool editing = m_editing && row == m_editCell.row && col == m_editCell.col;
    // A position without a stored cell is not evaluated, yet its look is still resolved with a
    // null cell, and a fill returned for it is used.
    const CellValue value = cell ? evaluation().value(row, col) : CellValue();
    const CellAppearance look = appearance().resolve(row, col, cell.get(), value);

    // A fill from the look wins over a theme fill, and both win over the tint of frozen cells.
    QColor background = look.fill ? QColor(QRgb(*look.fill))
                        : look.themeFill != ThemeFill::None
                            ? themeFillColor(look.themeFill, appearance().theme(), colors.cell, m_dark)
                        : frozen ? colors.frozen
                                 : colors.cell;
    // Kept before the state colours below replace it, so the ink choice can tell whether the cell
    // still shows its own fill.
    const QColor ownFill = background;
    if (cell && !cell->rare().suggestion.isNull())
        background = QColor(0xfefce8);
    // These replace the suggestion's yellow too. A reference wins over the selection, and the
    // active cell falls back to the plain cell colour even when it has a fill.
    if (isReferenced)
        background = kReferencedFill;
    else if (isSelected && !isActive)
        background = colors.selected;
    else if (isActive)
        background = colors.cell;
    p.fillRect(rect, background);
    if (m_showGrid) {
        p.setPen(colors.line);
        // Only the right and bottom edges are drawn, inside the cell, as right() is left + width -
        // 1; the neighbours supply the other two sides.
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    }
    if (format)
        paintCellBorders(p, rect, *format);
    // The stored content is left out during an edit, so it does not show together with the entry
    // being typed.
    if (!editing) {
        paintDataBar(p, rect, look);
        paintSparkline(p, rect, format, evaluation());
    }
    if (cell && !editing) {
        const CellText &shown = m_texts.get(cellKey(row, col), cell, value, rect.size(), m_textsFont, textStyleOf(look));
        if (!shown.shown.isEmpty()) {
            // Text without a colour of its own must read on whatever fill the cell has.
            const QRgb fill = background.rgb() & 0xffffff;
            // A heading's white text only stays on the heading's own fill.
            QColor ink = look.ink                                 ? QColor(QRgb(*look.ink))
                         : look.headingInk && background == ownFill ? QColor(Qt::white)
                                                                    : QColor(palette::readableInk(colors.text.rgb() & 0xffffff, fill));
            // An error overrides even the cell's own ink: dark red if readableInk hands it back
            // unchanged for this fill, otherwise the lighter red.
            if (value.isError())
                ink = QColor(palette::readableInk(0xdc2626, fill) == 0xdc2626 ? 0xdc2626 : 0xf87171);
            paintCellText(p, rect, shown, ink);
        }
    }
    // Outside the check for a stored cell, so an empty cell with a list rule gets its arrow as
    // well.
    if (!m_listCells.isEmpty() && m_listCells.contains(cellKey(row, col)))
        paintListArrow(p, rect);
    if (cell)
        paintMarkers(p, rect, *cell);
    if (isReferenced) {
        // The inset keeps the 2 wide pen inside the cell. For left 40 and width 100 the frame runs
        // from 41 to 139, and its stroke covers 40 to 140.
        p.setPen(QPen(kReferencedLine, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -1, -1));
    } else if (isActive) {
        p.setPen(QPen(kGridAccent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect.adjusted(1, 1, -1, -1));
    }
}

void SheetGrid::paintMarkers(QPainter &p, const QRect &rect, const Cell &cell)
{
    const bool commented = cell.rare().comment && !cell.rare().comment->isEmpty();
    if (!commented && cell.rare().suggestion.isNull())
        return;
    // Without save and restore, the antialiasing and the missing pen would carry over to the cells
    // painted next.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (commented) {
        // right() is the last pixel inside, so adding 1 gives the true edge: 140 for left 40 and
        // width 100.
        const QPointF corner(rect.right() + 1, rect.top());
        const QPointF triangle[] = {corner - QPointF(kCommentMarkerSize, 0), corner, corner + QPointF(0, kCommentMarkerSize)};
        p.setBrush(kCommentMarker);
        p.drawPolygon(triangle, 3);
    }
    if (!cell.rare().suggestion.isNull()) {
        // Sits at the top left, opposite the comment corner, so a cell can show both.
        p.setBrush(kSuggestionDot);
        p.drawEllipse(QRectF(rect.left() + 2, rect.top() + 2, 5, 5));
    }
    p.restore();
}

void SheetGrid::paintListArrow(QPainter &p, const QRect &rect)
{
    // A small down-pointing triangle at the right edge, as a drop-down shows.
    const QPointF centre(rect.right() - 8.5, rect.top() + rect.height() / 2.0);
    const QPointF corners[] = {centre + QPointF(-4, -2), centre + QPointF(4, -2), centre + QPointF(0, 2.5)};
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x94a3b8));
    p.drawPolygon(corners, 3);
    p.restore();
}

// Draws the column strip, the row strip and the corner box in unscaled coordinates, marking the
// rows and columns the selection spans. Clipping is off when it ends.
void SheetGrid::paintHeaders(QPainter &p)
{
    if (!m_showHeaders)
        return;
    const GridColors colors = gridColors();
    const Sheet &sheet = m_session.activeSheet();
    const QRect view(QPoint(), logicalSize());
    const CellRange sel = selection();
    // Starts from the painter's current font, so the styles are switched off one by one to keep
    // cell formatting out of the labels.
    QFont font = p.font();
    font.setPixelSize(12);
    font.setBold(false);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    p.setFont(font);
    // Column strip: scrolled columns first, then the frozen ones over them.
    p.setClipRect(QRect(kRowHeaderWidth, 0, view.width(), kColumnHeaderHeight));
    p.fillRect(QRect(0, 0, view.width(), kColumnHeaderHeight), colors.header);
    for (int pass = 0; pass < 2; ++pass) {
        for (int c = 0; c < kGridCols; ++c) {
            const bool frozen = c < sheet.freezeCols;
            // With two frozen columns, pass 0 draws columns 2 and up and pass 1 draws 0 and 1.
            if (frozen != (pass == 1))
                continue;
            const QRect r(viewX(c), 0, sheet.columnWidth(c), kColumnHeaderHeight);
            if (r.right() < kRowHeaderWidth || r.left() > view.width())
                continue;
            const bool active = c >= sel.minCol && c <= sel.maxCol;
            p.fillRect(r, active ? colors.headerActive : frozen ? colors.frozen : colors.header);
            p.setPen(colors.line);
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            p.setPen(colors.headerText);
            p.drawText(r, Qt::AlignCenter, columnLetters(c));
            if (frozen && c == sheet.freezeCols - 1) {
                p.setPen(QPen(kFrozenLine, 2));
                p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            }
        }
    }
    p.setClipRect(QRect(0, kColumnHeaderHeight, kRowHeaderWidth, view.height()));
    p.fillRect(QRect(0, 0, kRowHeaderWidth, view.height()), colors.header);
    const int top = verticalScrollBar()->value() + frozenHeight();
    const int row1 = rowAtContentY(top);
    const int row2 = std::min(kGridRows, rowAtContentY(top + view.height()) + 1);
    auto drawRow = [&](int r) {
        const QRect rect(0, viewY(r), kRowHeaderWidth, sheet.rowHeight(r));
        const bool active = r >= sel.minRow && r <= sel.maxRow;
        p.fillRect(rect, active ? colors.headerActive : colors.header);
        p.setPen(colors.line);
        p.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
        p.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
        p.setPen(colors.headerText);
        p.drawText(rect, Qt::AlignCenter, QString::number(r));
    };
    // Scrolled rows go first, so a row half scrolled under the frozen ones is covered by their
    // headers afterwards.
    for (int r = std::max(row1, sheet.freezeRows + 1); r <= row2; ++r)
        drawRow(r);
    // freezeRows is read unclamped here, so the loop is bounded by the grid.
    for (int r = 1; r <= std::min(sheet.freezeRows, kGridRows); ++r)
        drawRow(r);
    p.setClipping(false);
    // Painted after both strips, with their clips off, to close the corner where they meet.
    p.fillRect(QRect(0, 0, kRowHeaderWidth, kColumnHeaderHeight), colors.header);
    p.setPen(colors.line);
    p.drawLine(kRowHeaderWidth - 1, 0, kRowHeaderWidth - 1, kColumnHeaderHeight);
    p.drawLine(0, kColumnHeaderHeight - 1, kRowHeaderWidth, kColumnHeaderHeight - 1);
}

} // namespace sheets
