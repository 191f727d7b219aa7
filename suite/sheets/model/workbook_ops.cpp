/*
 * Implements the edits of a workbook as functions from one value to the next. Cell, format, size
 * and name changes go through editSheet, which copies one sheet, lets a callback alter the copy
 * and puts it in place of the old pointer. Adding, selecting, duplicating and deleting work on the
 * sheet list and activeSheet directly. A sheet index outside the list gives back the same
 * workbook, so callers need not check it first.
 */
#include "workbook_ops.h"

#include <QUuid>

namespace sheets::ops {

Workbook editSheet(const Workbook &wb, int index, const std::function<void(Sheet &)> &edit)
{
    if (index < 0 || index >= wb.sheets.size())
        return wb;
    // Sheets are shared between workbook values, undo snapshots among them, so the edit must work
    // on a copy.
    Sheet copy = *wb.sheets.at(index);
    edit(copy);
    Workbook next = wb;
    next.sheets[index] = std::make_shared<const Sheet>(std::move(copy));
    return next;
}

Workbook setCellText(const Workbook &wb, int row, int col, const QString &text)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        if (text.isEmpty()) {
            // Removing the record drops its format along with its text.
            sheet.cells.remove(row, col);
            return;
        }
        const CellPtr old = sheet.cells.get(row, col);
        // Copying the old record keeps its format and other fields; only raw is replaced below.
        auto cell = old ? std::make_shared<Cell>(*old) : std::make_shared<Cell>();
        cell->raw = text;
        sheet.cells.set(row, col, std::move(cell));
    });
}

Workbook setFormat(const Workbook &wb, const CellRange &range, const QJsonObject &patch)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        // Cells sharing one format before the change share the merged one after it.
        QHash<const CellFormat *, std::shared_ptr<const CellFormat>> mergedFormats;
        // Used for cells that had no format yet, so that they share a single object too.
        std::shared_ptr<const CellFormat> fresh;
        for (int row = range.minRow; row <= range.maxRow; ++row) {
            for (int col = range.minCol; col <= range.maxCol; ++col) {
                const CellPtr old = sheet.cells.get(row, col);
                // An empty position gets a record of its own to carry the format, so a 10 by 10
                // block ends up with 100 records.
                auto cell = old ? std::make_shared<Cell>(*old) : std::make_shared<Cell>();
                if (cell->format) {
                    // The old format's address serves as the key; wb keeps those formats alive
                    // throughout, so an address cannot be reused for another one.
                    auto &merged = mergedFormats[cell->format.get()];
                    if (!merged)
                        merged = std::make_shared<const CellFormat>(cell->format->merged(patch));
                    cell->format = merged;
                } else {
                    if (!fresh)
                        fresh = std::make_shared<const CellFormat>(CellFormat().merged(patch));
                    cell->format = fresh;
                }
                sheet.cells.set(row, col, std::move(cell));
            }
        }
    });
}

Workbook clearRange(const Workbook &wb, const CellRange &range)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        for (int row = range.minRow; row <= range.maxRow; ++row)
            for (int col = range.minCol; col <= range.maxCol; ++col)
                sheet.cells.remove(row, col);
    });
}

Workbook setCells(const Workbook &wb, int sheetIndex, const CellMap &cells)
{
    return editSheet(wb, sheetIndex, [&](Sheet &sheet) { sheet.cells = cells; });
}

Workbook setColumnWidth(const Workbook &wb, int col, int px)
{
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.colWidths.insert(col, px); });
}

Workbook setRowHeight(const Workbook &wb, int row, int px)
{
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.rowHeights.insert(row, px); });
}

Workbook setNamedRanges(const Workbook &wb, const QMap<QString, QString> &names)
{
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.namedRanges = names; });
}

Workbook addSheet(const Workbook &wb)
{
    Workbook next = wb;
    // The number comes from the sheet count: with three sheets the new one is Feuil4.
    next.sheets.append(std::make_shared<const Sheet>(Sheet::create(QStringLiteral("Feuil%1").arg(wb.sheets.size() + 1))));
    next.activeSheet = int(next.sheets.size()) - 1;
    return next;
}

Workbook selectSheet(const Workbook &wb, int index)
{
    if (index < 0 || index >= wb.sheets.size())
        return wb;
    Workbook next = wb;
    next.activeSheet = index;
    return next;
}

Workbook renameSheet(const Workbook &wb, int index, const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return wb;
    return editSheet(wb, index, [&](Sheet &sheet) { sheet.name = trimmed; });
}

Workbook duplicateSheet(const Workbook &wb, int index)
{
    if (index < 0 || index >= wb.sheets.size())
        return wb;
    Sheet copy = *wb.sheets.at(index);
    // The copy arrives with its source's id, so it needs a fresh one to be told apart.
    copy.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    copy.name += QStringLiteral(" (copie)");
    Workbook next = wb;
    next.sheets.insert(index + 1, std::make_shared<const Sheet>(std::move(copy)));
    next.activeSheet = index + 1;
    return next;
}

Workbook deleteSheet(const Workbook &wb, int index)
{
    if (wb.sheets.size() <= 1 || index < 0 || index >= wb.sheets.size())
        return wb;
    Workbook next = wb;
    next.sheets.removeAt(index);
    // Keeps the index inside the shorter list: removing the last of three sheets while it is shown
    // takes it from 2 to 1.
    next.activeSheet = std::min(wb.activeIndex(), int(next.sheets.size()) - 1);
    return next;
}

} // namespace sheets::ops
