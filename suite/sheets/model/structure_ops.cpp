/*
 * Carries one insertion or deletion of rows or columns through a whole workbook. changeStructure
 * walks the sheets and rewrites formulas and named ranges in each, while only the sheet at
 * sheetIndex also has its cells and layout moved. The arithmetic sits in StructureChange: move
 * maps one index, moveSpan an interval, and an empty result means that the row, column or span is
 * gone. The helpers here apply those two to addresses, size maps, stored ranges and merges. The
 * input workbook is left as it was, and sheets without a difference stay shared with the result.
 */
#include "structure_ops.h"

#include "workbook_ops.h"

#include <QJsonArray>

namespace sheets::ops {
namespace {

using L = QLatin1String;

bool rowsAxis(const StructureChange &c) { return c.axis == StructureChange::Axis::Rows; }

// A position after the change; nullopt when its row or column was deleted.
std::optional<CellPos> movePos(CellPos pos, const StructureChange &change)
{
    // Refers into the by-value pos, so assigning index below changes the position that is
    // returned.
    int &index = rowsAxis(change) ? pos.row : pos.col;
    const std::optional<int> moved = change.move(index);
    // A position pushed off the sheet is dropped like a deleted one; rows run up to kMaxRow
    // inclusive, columns stop before kMaxCols.
    if (!moved || (rowsAxis(change) ? *moved > kMaxRow : *moved >= kMaxCols))
        return std::nullopt;
    index = *moved;
    return pos;
}

QMap<int, int> moveSizes(const QMap<int, int> &sizes, const StructureChange &change)
{
    QMap<int, int> out;
    for (auto it = sizes.cbegin(); it != sizes.cend(); ++it)
        if (const std::optional<int> key = change.move(it.key()))
            out.insert(*key, it.value());
    return out;
}

// A stored CellRange object moved; nullopt when all of its cells are gone.
std::optional<QJsonObject> moveRangeObject(QJsonObject range, const StructureChange &change)
{
    const L minKey = rowsAxis(change) ? L("minRow") : L("minCol");
    const L maxKey = rowsAxis(change) ? L("maxRow") : L("maxCol");
    // Without two numeric bounds on this axis there is nothing to move, so the object is kept as
    // stored.
    if (!range.value(minKey).isDouble() || !range.value(maxKey).isDouble())
        return range;
    const int lo = range.value(minKey).toInt();
    const int hi = range.value(maxKey).toInt();
    // Bounds stored in reverse are put in order first: 5 and 2 are moved as 2..5, and the result
    // is written back low to high. The keys of the other axis are not touched.
    const auto span = change.moveSpan(std::min(lo, hi), std::max(lo, hi));
    if (!span)
        return std::nullopt;
    range.insert(minKey, span->first);
    range.insert(maxKey, span->second);
    return range;
}

// Rules and heat maps whose range was deleted whole go with it.
QJsonArray moveRangedRecords(const QJsonArray &records, const StructureChange &change)
{
    QJsonArray out;
    for (const QJsonValue &v : records) {
        QJsonObject record = v.toObject();
        // A record without an object as its range cannot be placed, so it is kept unchanged rather
        // than lost.
        if (!v.isObject() || !record.value(L("range")).isObject()) {
            out.append(v);
            continue;
        }
        if (const std::optional<QJsonObject> range = moveRangeObject(record.value(L("range")).toObject(), change)) {
            record.insert(L("range"), *range);
            out.append(record);
        }
    }
    return out;
}

void moveLayout(Sheet &sheet, const StructureChange &change)
{
    if (rowsAxis(change))
        sheet.rowHeights = moveSizes(sheet.rowHeights, change);
    else
        sheet.colWidths = moveSizes(sheet.colWidths, change);

    QMap<QString, MergeSpan> merges;
    for (auto it = sheet.merges.cbegin(); it != sheet.merges.cend(); ++it) {
        const std::optional<CellPos> top = parseAddress(it.key());
        if (!top) {
            merges.insert(it.key(), it.value());
            continue;
        }
        MergeSpan span = it.value();
        const int lo = rowsAxis(change) ? top->row : top->col;
        // Refers into span, so the length set below lands in the right field. The last covered
        // index is lo + length - 1: a merge from row 2 with rowSpan 3 covers 2..4, and if that
        // becomes 2..3 the length is 2.
        int &length = rowsAxis(change) ? span.rowSpan : span.colSpan;
        const auto moved = change.moveSpan(lo, lo + length - 1);
        if (!moved)
            continue;
        CellPos at = *top;
        (rowsAxis(change) ? at.row : at.col) = moved->first;
        length = moved->second - moved->first + 1;
        // A merge shrunk to a single cell is no longer a merge and is left out.
        if (span.rowSpan > 1 || span.colSpan > 1)
            merges.insert(cellAddress(at), span);
    }
    sheet.merges = merges;

    QJsonObject validations;
    for (auto it = sheet.validations.constBegin(); it != sheet.validations.constEnd(); ++it) {
        const std::optional<CellPos> pos = parseAddress(it.key());
        if (!pos) {
            validations.insert(it.key(), it.value());
        } else if (const std::optional<CellPos> moved = movePos(*pos, change)) {
            validations.insert(cellAddress(*moved), it.value());
        }
    }
    sheet.validations = validations;
    sheet.conditionalFormats = moveRangedRecords(sheet.conditionalFormats, change);
    sheet.heatmaps = moveRangedRecords(sheet.heatmaps, change);
}

} // namespace

Workbook changeStructure(const Workbook &wb, int sheetIndex, const StructureChange &change)
{
    if (sheetIndex < 0 || sheetIndex >= wb.sheets.size() || change.count == 0)
        return wb;
    const QString changedName = wb.sheet(sheetIndex).name;
    Workbook next = wb;
    for (int s = 0; s < wb.sheets.size(); ++s) {
        const Sheet &old = wb.sheet(s);
        const bool own = s == sheetIndex;
        // The changed sheet is rebuilt in any case, another one only when a formula or a named
        // range reads differently afterwards.
        bool touched = own;
        std::vector<CellMap::Entry> entries;
        entries.reserve(size_t(old.cells.size()));
        old.cells.forEach([&](int row, int col, const CellPtr &cell) {
            CellPtr record = cell;
            if (cell->isFormula()) {
                const QString raw = moveReferences(cell->raw, change, own, changedName);
                if (raw != cell->raw) {
                    // The cell record is shared with the input workbook, so the new text goes into
                    // a copy.
                    auto copy = std::make_shared<Cell>(*cell);
                    copy->raw = raw;
                    record = std::move(copy);
                    touched = true;
                }
            }
            // Cells of other sheets stay where they are; only their formulas can change.
            std::optional<CellPos> pos = CellPos{row, col};
            if (own)
                pos = movePos(*pos, change);
            if (pos)
                entries.emplace_back(cellKey(pos->row, pos->col), std::move(record));
        });
        QMap<QString, QString> names;
        for (auto it = old.namedRanges.cbegin(); it != old.namedRanges.cend(); ++it)
            names.insert(it.key(), moveRangeText(it.value(), change, own, changedName));
        touched = touched || names != old.namedRanges;
        // next still holds the old pointer for this sheet, so skipping it keeps the sheet shared.
        if (!touched)
            continue;
        Sheet sheet = old;
        sheet.cells = CellMap::fromEntries(std::move(entries));
        sheet.namedRanges = names;
        if (own)
            moveLayout(sheet, change);
        next.sheets[s] = std::make_shared<const Sheet>(std::move(sheet));
    }
    return next;
}

} // namespace sheets::ops
