/*
 * Prints a sheet on a paged device, working in 96 dpi screen pixels like the grid's sizes. The
 * constructor finds the used area, and layOut cuts its unfrozen rows and columns into bands that
 * fit a page beside the frozen ones. print scales the painter and calls paintPage for each page,
 * which lists that page's rows and columns and passes the same lists to paintCells and
 * paintHeaders, so labels and cells line up.
 */
#include "sheet_printer.h"

#include "cell_display.h"
#include "cell_painter.h"
#include "sheet_grid.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>

namespace sheets {
namespace {

constexpr double kScreenDpi = 96;
const QColor kGridLine(0xd4d4d8);
const QColor kHeaderFill(0xf4f4f5);
const QColor kHeaderText(0x52525b);

} // namespace

SheetPrinter::SheetPrinter(Evaluation &pass, bool showGrid, bool showHeaders)
    : m_pass(pass), m_sheet(pass.workbook().sheet(pass.sheetIndex())), m_looks(pass), m_showGrid(showGrid), m_showHeaders(showHeaders)
{
    // What the grid shows: its 500 x 26 cells, merged blocks included.
    auto extend = [&](int row, int col) {
        // Rows count from 1 and columns from 0, hence <= for one and < for the other; cells
        // outside the grid do not enlarge the area.
        if (row <= kGridRows && col < kGridCols) {
            m_lastRow = std::max(m_lastRow, row);
            m_lastCol = std::max(m_lastCol, col);
        }
    };
    // Stored cells come first because a merge counts only if it starts inside the area found so
    // far. If that area ends at row 10, a block starting there with a span of 3 extends it to 12.
    m_sheet.cells.forEachInRows(1, kGridRows, [&](int row, int col, const CellPtr &) { extend(row, col); });
    for (auto it = m_sheet.merges.cbegin(); it != m_sheet.merges.cend(); ++it)
        if (const std::optional<CellPos> at = parseAddress(it.key()); at && at->row <= m_lastRow && at->col <= m_lastCol)
            extend(std::min(kGridRows, at->row + it->rowSpan - 1), std::min(kGridCols - 1, at->col + it->colSpan - 1));
    // Limited to the printed area. As columns start at 0, a last column of 3 means four columns,
    // so up to 4 can be frozen.
    m_frozenRows = std::clamp(m_sheet.freezeRows, 0, m_lastRow);
    m_frozenCols = std::clamp(m_sheet.freezeCols, 0, m_lastCol + 1);
    m_font = QGuiApplication::font();
}

// Returns the unfrozen ranges of each page, down first and then across: with two column bands and
// three row bands, index 3 is the top of the second column band. An empty sheet gives no pages.
std::vector<SheetPrinter::Page> SheetPrinter::layOut(QSizeF page) const
{
    std::vector<Page> pages;
    if (m_lastRow == 0)
        return pages;
    const double headerW = m_showHeaders ? SheetGrid::kRowHeaderWidth : 0;
    const double headerH = m_showHeaders ? SheetGrid::kColumnHeaderHeight : 0;
    double frozenW = 0, frozenH = 0;
    for (int c = 0; c < m_frozenCols; ++c)
        frozenW += m_sheet.columnWidth(c);
    for (int r = 1; r <= m_frozenRows; ++r)
        frozenH += m_sheet.rowHeight(r);
    // Each band holds at least one column or row, however wide.
    auto bands = [](int first, int last, double room, auto size) {
        // Fills each band until the next size would overflow it. With room 300 and sizes 100, 150
        // and 120, the first two make 250, and the third would make 370, so it starts a new band.
        // The i > start test gives an oversized item a band of its own, even when frozen parts
        // leave no room.
        std::vector<std::pair<int, int>> out;
        int start = first;
        double used = 0;
        for (int i = first; i <= last; ++i) {
            if (i > start && used + size(i) > room) {
                out.push_back({start, i - 1});
                start = i;
                used = 0;
            }
            used += size(i);
        }
        if (start <= last)
            out.push_back({start, last});
        return out;
    };
    const auto colBands = bands(m_frozenCols, m_lastCol, page.width() - headerW - frozenW, [&](int c) { return m_sheet.columnWidth(c); });
    const auto rowBands = bands(m_frozenRows + 1, m_lastRow, page.height() - headerH - frozenH, [&](int r) { return m_sheet.rowHeight(r); });
    // Ranges that end before they start, such as {3, 2} when three out of three columns are
    // frozen. They add nothing to the page but keep the loops below running, so a sheet frozen
    // throughout still gets its page.
    const std::vector<std::pair<int, int>> noColumns{{m_frozenCols, m_frozenCols - 1}}, noRows{{m_frozenRows + 1, m_frozenRows}};
    for (const auto &[col1, col2] : colBands.empty() ? noColumns : colBands)
        for (const auto &[row1, row2] : rowBands.empty() ? noRows : rowBands)
            pages.push_back({row1, row2, col1, col2});
    return pages;
}

// Returns false when the painter cannot start on the device, otherwise what ending it reports.
bool SheetPrinter::print(QPagedPaintDevice &device)
{
    QPainter p;
    if (!p.begin(&device))
        return false;
    const double scale = device.logicalDpiX() / kScreenDpi;
    const QRectF paper = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // The printable area in sheet pixels: 2400 device pixels at 300 dpi make 768.
    const QSizeF page(paper.width() / scale, paper.height() / scale);
    // An empty sheet still yields one blank page, as paintPage draws nothing for an index without
    // a page.
    const int count = std::max(1, pageCount(page));
    for (int i = 0; i < count; ++i) {
        // The device already starts on its first page, so a new one is asked for only between
        // pages.
        if (i > 0)
            device.newPage();
        // Restored after each page; otherwise the scale would multiply from page to page and the
        // clip would linger.
        p.save();
        p.scale(scale, scale);
        paintPage(p, i, page);
        p.restore();
    }
    return p.end();
}

// Lays the sheet out afresh, so a page can be painted by itself. The index belongs to the layout
// for this page size, and one out of range paints nothing.
void SheetPrinter::paintPage(QPainter &p, int index, QSizeF page)
{
    const std::vector<Page> pages = layOut(page);
    if (index < 0 || index >= int(pages.size()))
        return;
    const Page &at = pages[size_t(index)];
    // Frozen rows and columns lead on each page, followed by the page's own band, which starts
    // after them, so none is listed twice.
    std::vector<int> rows, cols;
    for (int r = 1; r <= m_frozenRows; ++r)
        rows.push_back(r);
    for (int r = at.row1; r <= at.row2; ++r)
        rows.push_back(r);
    for (int c = 0; c < m_frozenCols; ++c)
        cols.push_back(c);
    for (int c = at.col1; c <= at.col2; ++c)
        cols.push_back(c);
    // Cuts off a row or column that is larger than the page.
    p.setClipRect(QRectF(QPointF(), page));
    const QPointF origin(m_showHeaders ? SheetGrid::kRowHeaderWidth : 0, m_showHeaders ? SheetGrid::kColumnHeaderHeight : 0);
    paintCells(p, rows, cols, origin);
    if (m_showHeaders)
        paintHeaders(p, rows, cols);
}

void SheetPrinter::paintCells(QPainter &p, const std::vector<int> &rows, const std::vector<int> &cols, QPointF origin)
{
    // Positions of the printed rows and columns on the page.
    QHash<int, QRect> rowSpan, colSpan;
    int y = int(origin.y());
    for (const int r : rows) {
        rowSpan.insert(r, QRect(0, y, 0, m_sheet.rowHeight(r)));
        y += m_sheet.rowHeight(r);
    }
    int x = int(origin.x());
    for (const int c : cols) {
        colSpan.insert(c, QRect(x, 0, m_sheet.columnWidth(c), 0));
        x += m_sheet.columnWidth(c);
    }
    // Meant for rows and columns on this page; a missing one would supply an empty rectangle.
    auto rectOf = [&](int row, int col) {
        const QRect r = rowSpan.value(row), c = colSpan.value(col);
        return QRect(c.left(), r.top(), c.width(), r.height());
    };
    QSet<quint64> covered;
    std::vector<std::pair<QRect, CellPos>> blocks;
    for (auto it = m_sheet.merges.cbegin(); it != m_sheet.merges.cend(); ++it) {
        const std::optional<CellPos> at = parseAddress(it.key());
        if (!at)
            continue;
        // Ends as the last row and column of the block found on this page. For a block over rows 8
        // to 12 on a page ending at row 10, the box covers 8 to 10.
        int lastRow = at->row, lastCol = at->col;
        for (int r = at->row; r < at->row + it->rowSpan; ++r)
            for (int c = at->col; c < at->col + it->colSpan; ++c) {
                covered.insert(cellKey(r, c));
                if (rowSpan.contains(r) && colSpan.contains(c)) {
                    lastRow = std::max(lastRow, r);
                    lastCol = std::max(lastCol, c);
                }
            }
        // A block is drawn on the page that shows its first cell, over what that page shows of it.
        if (rowSpan.contains(at->row) && colSpan.contains(at->col))
            blocks.push_back({rectOf(at->row, at->col).united(rectOf(lastRow, lastCol)), *at});
    }
    // Follows the grid's layers without selection, markers or frame.
    auto paintCell = [&](const QRect &rect, int row, int col) {
        const CellPtr cell = m_sheet.cells.get(row, col);
        const CellFormat *format = cell && cell->format ? cell->format.get() : nullptr;
        const CellValue value = cell ? m_pass.value(row, col) : CellValue();
        const CellAppearance look = m_looks.resolve(row, col, cell.get(), value);
        // The false is the dark flag, so paper gets light colours whatever the screen shows.
        p.fillRect(rect, look.fill ? QColor(QRgb(*look.fill)) : themeFillColor(look.themeFill, m_looks.theme(), Qt::white, false));
        if (m_showGrid) {
            p.setPen(kGridLine);
            p.drawRect(QRectF(rect).adjusted(0, 0, 0, 0));
        }
        if (format)
            paintCellBorders(p, rect, *format);
        paintDataBar(p, rect, look);
        paintSparkline(p, rect, format, m_pass);
        // An empty cell has its fill, lines and bar by now and has no text to lay out.
        if (!cell)
            return;
        const CellText &shown = m_texts.get(cellKey(row, col), cell, value, rect.size(), m_font, textStyleOf(look));
        if (shown.shown.isEmpty())
            return;
        // Unlike on screen, the cell's own ink and a heading's white come before the error red.
        const QColor ink = look.ink ? QColor(QRgb(*look.ink)) : look.headingInk ? QColor(Qt::white)
                           : value.isError()                 ? QColor(0xdc2626)
                                                             : QColor(Qt::black);
        // Printed text never spills into the next cell.
        p.save();
        // Intersecting keeps the page's clip in force, and the restore below brings it back for
        // the next cell.
        p.setClipRect(rect, Qt::IntersectClip);
        paintCellText(p, rect, shown, ink);
        p.restore();
    };
    for (const int r : rows)
        for (const int c : cols)
            if (!covered.contains(cellKey(r, c)))
                paintCell(rectOf(r, c), r, c);
    // Blocks follow the single cells, each drawn once with the content of its top-left cell.
    for (const auto &[rect, at] : blocks)
        paintCell(rect, at.row, at.col);
}

// Steps through the lists with the same sizes and starting offsets as paintCells; changing one
// without the other would shift the labels off their cells.
void SheetPrinter::paintHeaders(QPainter &p, const std::vector<int> &rows, const std::vector<int> &cols)
{
    QFont font = m_font;
    font.setPixelSize(12);
    p.setFont(font);
    const int w = SheetGrid::kRowHeaderWidth, h = SheetGrid::kColumnHeaderHeight;
    auto header = [&](const QRect &rect, const QString &label) {
        p.fillRect(rect, kHeaderFill);
        p.setPen(kGridLine);
        p.drawRect(rect);
        p.setPen(kHeaderText);
        p.drawText(rect, Qt::AlignCenter, label);
    };
    header(QRect(0, 0, w, h), QString());
    int x = w;
    for (const int c : cols) {
        header(QRect(x, 0, m_sheet.columnWidth(c), h), columnLetters(c));
        x += m_sheet.columnWidth(c);
    }
    int y = h;
    for (const int r : rows) {
        header(QRect(0, y, w, m_sheet.rowHeight(r)), QString::number(r));
        y += m_sheet.rowHeight(r);
    }
}

} // namespace sheets
