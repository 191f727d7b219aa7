/*
 * Fills cells of the active sheet from their neighbours or from a dragged selection, returning the
 * workbook unchanged when there is nothing to fill. Fill down and right copy one step at a time,
 * while the handle first works out the grown block, then either writes a series or repeats the
 * source. Formulas are moved through the same shifting step in all these paths. The handle takes
 * the source's evaluated texts from its caller, so they must be read before the fill and in
 * reading order.
 */
#include "fill_ops.h"

#include "evaluation.h"
#include "fill_series.h"
#include "formula_text.h"
#include "workbook_ops.h"

namespace sheets::ops {

CellPtr shifted(const CellPtr &source, int rows, int cols)
{
    if (!source->isFormula())
        return source; // records are immutable: the copy may share it
    auto cell = std::make_shared<Cell>(*source);
    cell->raw = shiftReferences(source->raw, rows, cols);
    return cell;
}

namespace {

// C++ gives a % b the sign of a, so cells above or left of the source need the second step: for a
// = -1, b = 3 the remainder -1 becomes 2. b must be positive.
int positiveMod(int a, int b) { return ((a % b) + b) % b; }

} // namespace

Workbook fillDown(const Workbook &wb, const CellRange &range)
{
    if (range.minRow <= 1)
        return wb;
    return editActiveSheet(wb, [&](Sheet &sheet) {
        // Rows go top to bottom because each reads the row just filled: for rows 2 to 4, row 1's
        // record reaches row 4 in three one-row shifts. An empty cell above leaves the target as
        // it was.
        for (int row = range.minRow; row <= range.maxRow; ++row)
            for (int col = range.minCol; col <= range.maxCol; ++col)
                if (const CellPtr above = sheet.cells.get(row - 1, col))
                    sheet.cells.set(row, col, shifted(above, 1, 0));
    });
}

Workbook fillRight(const Workbook &wb, const CellRange &range)
{
    if (range.minCol <= 0)
        return wb;
    return editActiveSheet(wb, [&](Sheet &sheet) {
        // Columns go left to right for the same reason: each copies from the column filled just
        // before it.
        for (int col = range.minCol; col <= range.maxCol; ++col)
            for (int row = range.minRow; row <= range.maxRow; ++row)
                if (const CellPtr left = sheet.cells.get(row, col - 1))
                    sheet.cells.set(row, col, shifted(left, 0, 1));
    });
}

CellRange fillTarget(const CellRange &source, CellPos release)
{
    // At most one edge moves, so a diagonal release grows rows only: rows 2-3 released at row 5,
    // two columns to the right, give rows 2-5 in the source's own columns.
    CellRange r = source;
    if (release.row > source.maxRow)
        r.maxRow = release.row;
    else if (release.row < source.minRow)
        r.minRow = release.row;
    else if (release.col > source.maxCol)
        r.maxCol = release.col;
    else if (release.col < source.minCol)
        r.minCol = release.col;
    return r;
}

QStringList sourceValues(Evaluation &evaluation, const CellRange &source)
{
    QStringList values;
    for (int row = source.minRow; row <= source.maxRow; ++row)
        for (int col = source.minCol; col <= source.maxCol; ++col)
            values << toText(evaluation.value(row, col));
    return values;
}

Workbook fillFromHandle(const Workbook &wb, const CellRange &source, CellPos release, const QStringList &values)
{
    release.row = std::clamp(release.row, 1, kGridRows);
    release.col = std::clamp(release.col, 0, kGridCols - 1);
    const CellRange target = fillTarget(source, release);
    if (target == source)
        return wb;
    const bool vertical = target.minRow != source.minRow || target.maxRow != source.maxRow;
    const bool backwards = vertical ? target.minRow < source.minRow : target.minCol < source.minCol;
    const int height = source.maxRow - source.minRow + 1;
    const int width = source.maxCol - source.minCol + 1;
    // The cells filled, nearest to the source first.
    QList<CellPos> cells;
    if (vertical) {
        const int count = backwards ? source.minRow - target.minRow : target.maxRow - source.maxRow;
        for (int i = 1; i <= count; ++i)
            for (int col = source.minCol; col <= source.maxCol; ++col)
                cells << CellPos{backwards ? source.minRow - i : source.maxRow + i, col};
    } else {
        const int count = backwards ? source.minCol - target.minCol : target.maxCol - source.maxCol;
        for (int i = 1; i <= count; ++i)
            for (int row = source.minRow; row <= source.maxRow; ++row)
                cells << CellPos{row, backwards ? source.minCol - i : source.maxCol + i};
    }
    // A formula is copied with its references shifted, never replaced by a series of
    // its results.
    bool formulas = false;
    wb.active().cells.forEachInRows(source.minRow, source.maxRow, [&](int, int col, const CellPtr &cell) {
        formulas = formulas || (col >= source.minCol && col <= source.maxCol && cell->isFormula());
    });
    // With one cell per step across the drag, the i-th series text belongs to the i-th entry of
    // cells.
    const bool line = vertical ? width == 1 : height == 1;
    if (line && !formulas) {
        QStringList ordered = values;
        // Cells run outwards from the source, so a backward drag needs the values ending at the
        // edge it leaves from.
        if (backwards)
            std::reverse(ordered.begin(), ordered.end());
        if (const std::optional<QStringList> series = fillSeries(ordered, int(cells.size()))) {
            return editActiveSheet(wb, [&](Sheet &sheet) {
                for (qsizetype i = 0; i < cells.size(); ++i) {
                    auto cell = std::make_shared<Cell>();
                    cell->raw = series->at(i);
                    sheet.cells.set(cells[i].row, cells[i].col, std::move(cell));
                }
            });
        }
    }
    return editActiveSheet(wb, [&](Sheet &sheet) {
        for (const CellPos &at : cells) {
            // With source rows 2-4, row 5 copies row 2 (shift 3) and row 1 copies row 4 (shift
            // -3). Reads stay inside the source, which is never written here, so the order of
            // cells does not matter.
            const int fromRow = vertical ? source.minRow + positiveMod(at.row - source.minRow, height) : at.row;
            const int fromCol = vertical ? at.col : source.minCol + positiveMod(at.col - source.minCol, width);
            if (const CellPtr from = sheet.cells.get(fromRow, fromCol))
                sheet.cells.set(at.row, at.col, shifted(from, at.row - fromRow, at.col - fromCol));
        }
    });
}

} // namespace sheets::ops
