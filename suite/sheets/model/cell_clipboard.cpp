/*
 * Copies a range into a block of records with relative positions, converts such a block to and
 * from tabbed text, and writes it into a workbook. Copying stores both the record and its
 * evaluated text, which is what lets paste choose later between formula, value and format. Records
 * are shared, not cloned, so paste builds a new record for each target.
 */
#include "cell_clipboard.h"

#include "evaluation.h"
#include "workbook_ops.h"

namespace sheets {
namespace {

// Ignores raw: a cell holding just "5" is bare too, so paste also has to check that raw is empty.
bool isBare(const Cell &cell)
{
    Cell bare;
    bare.raw = cell.raw;
    return cell == bare;
}

} // namespace

QString CellClipboard::text() const
{
    // Starts from a full grid of empty strings, so positions without an item, as in rows of uneven
    // length, still get their tab.
    QList<QStringList> grid(rows, QStringList(cols));
    for (const Item &item : items)
        if (item.row < rows && item.col < cols)
            grid[item.row][item.col] = item.value;
    QStringList lines;
    for (const QStringList &row : grid)
        lines << row.join(QLatin1Char('\t'));
    return lines.join(QLatin1Char('\n'));
}

CellClipboard copyRange(Evaluation &evaluation, const CellRange &range)
{
    const Sheet &sheet = evaluation.workbook().sheet(evaluation.sheetIndex());
    CellClipboard clip;
    // Both ends are included: rows 2 to 4 make 3.
    clip.rows = range.maxRow - range.minRow + 1;
    clip.cols = range.maxCol - range.minCol + 1;
    // Blank positions share this one record. They are copied too, so pasting them in All mode
    // clears the target.
    static const CellPtr empty = std::make_shared<const Cell>();
    for (int row = range.minRow; row <= range.maxRow; ++row)
        for (int col = range.minCol; col <= range.maxCol; ++col) {
            const CellPtr cell = sheet.cells.get(row, col);
            clip.items.append({row - range.minRow, col - range.minCol, cell ? cell : empty,
                               cell ? toText(evaluation.value(row, col)) : QString()});
        }
    return clip;
}

CellClipboard clipboardFromText(const QString &input)
{
    QString text = input;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Removes one line feed only. "a\tb\nc\n" gives 2 rows, 2 columns and 3 items.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    CellClipboard clip;
    if (text.isEmpty())
        return clip;
    const QStringList lines = text.split(QLatin1Char('\n'));
    clip.rows = int(lines.size());
    for (int r = 0; r < lines.size(); ++r) {
        const QStringList fields = lines[r].split(QLatin1Char('\t'));
        clip.cols = std::max(clip.cols, int(fields.size()));
        for (int c = 0; c < fields.size(); ++c) {
            auto cell = std::make_shared<Cell>();
            cell->raw = fields[c];
            clip.items.append({r, c, std::move(cell), fields[c]});
        }
    }
    return clip;
}

Workbook ops::paste(const Workbook &wb, const CellClipboard &clipboard, CellPos at, PasteMode mode)
{
    if (clipboard.isEmpty())
        return wb;
    return editActiveSheet(wb, [&](Sheet &sheet) {
        for (const CellClipboard::Item &item : clipboard.items) {
            const int row = at.row + item.row;
            const int col = at.col + item.col;
            // Rows count from 1 and columns from 0, hence the different bounds.
            if (row < 1 || row > kGridRows || col < 0 || col >= kGridCols)
                continue;
            const CellPtr target = sheet.cells.get(row, col);
            auto next = target ? std::make_shared<Cell>(*target) : std::make_shared<Cell>();
            switch (mode) {
            case PasteMode::All:
                *next = *item.cell;
                break;
            case PasteMode::Values:
                next->raw = item.value;
                break;
            case PasteMode::Formulas:
                next->raw = item.cell->raw;
                break;
            case PasteMode::Format:
                // A source without a format clears the target's format.
                next->format = item.cell->format;
                break;
            }
            // A record left with nothing in it is no record.
            if (next->raw.isEmpty() && isBare(*next))
                sheet.cells.remove(row, col);
            else
                sheet.cells.set(row, col, std::move(next));
        }
    });
}

} // namespace sheets
