/*
 * Answers conditional counts and sums, and finds cells by position or by key. Each function first
 * resolves its range argument, and the searching ones then ask the evaluation for an index over
 * that range, walking the values themselves when there is none or it does not suit the criterion.
 * A walk hands over a value with the number of consecutive cells that hold it, so positions
 * advance by that repeat and not by one. Positions are counted from 0 inside and returned from 1.
 */
#include "criteria.h"
#include "function_args.h"
#include "formula_functions.h"
#include "range_index.h"

namespace sheets::fn {
namespace {

CellValue num(double n) { return CellValue::fromNumber(n); }

// A position of the grid reached by an offset, or nullopt when it lies off every sheet.
std::optional<CellPos> offsetCell(int row, int col, double rowOffset, double colOffset)
{
    // Clamping to twice the grid makes the conversion to an integer defined, yet leaves a huge
    // offset off the grid: 1e300 becomes 2 * kMaxRow, which still fails the range test below.
    const std::optional<qint64> r = wholeNumber(rowOffset, -qint64(kMaxRow) * 2, qint64(kMaxRow) * 2);
    const std::optional<qint64> c = wholeNumber(colOffset, -qint64(kMaxCols) * 2, qint64(kMaxCols) * 2);
    // Only NaN ends here. Callers turn this into kValue, and the {-1, -1} below, for a target off
    // the grid, into kRef.
    if (!r || !c)
        return std::nullopt;
    // Offsets count from 1, so offset 1 is the starting cell itself: row 5 with offset 3 gives row
    // 7. Grid rows start at 1 and columns at 0, hence the different bounds below.
    const qint64 targetRow = row + *r - 1;
    const qint64 targetCol = col + *c - 1;
    if (targetRow < 1 || targetRow > kMaxRow || targetCol < 0 || targetCol >= kMaxCols)
        return CellPos{-1, -1};
    return CellPos{int(targetRow), int(targetCol)};
}

} // namespace

CellValue countif(CallArgs &args)
{
    args.require(2);
    const std::optional<RangeRef> range = args.reference(0);
    if (!range)
        return CellValue::error(errors::kValue);
    const Criterion criterion(args.value(1));
    if (RangeIndex *index = args.evaluation().rangeIndex(*range))
        return num(double(index->count(criterion)));
    qint64 count = 0;
    args.evaluation().visitRange(*range, [&](const CellValue &v, qint64 repeat) {
        // A matching value held by 4 consecutive cells arrives once with repeat 4 and adds 4.
        if (criterion.matches(v))
            count += repeat;
        return true;
    });
    return num(double(count));
}

CellValue sumif(CallArgs &args)
{
    args.require(2);
    const std::optional<RangeRef> range = args.reference(0);
    if (!range)
        return CellValue::error(errors::kValue);
    const Criterion criterion(args.value(1));
    // Without a sum range, the matching cells of the tested range are added up themselves.
    const std::optional<RangeRef> sumRange = args.has(2) ? args.reference(2) : std::nullopt;
    // Only equality criteria are put to the sum index; comparisons and other modes go on to the
    // walks.
    if (criterion.mode() == Criterion::Mode::TextEqual || criterion.mode() == Criterion::Mode::NumberEqual)
        if (const SumIndex *index = args.evaluation().sumIndex(*range, sumRange))
            return num(*index->sum(criterion));
    double total = 0;
    if (!sumRange) {
        args.evaluation().visitRange(*range, [&](const CellValue &v, qint64 repeat) {
            if (criterion.matches(v))
                total += toNumber(v) * double(repeat);
            return true;
        });
        return num(total);
    }
    // The two ranges are paired by position in reading order, whatever their shapes.
    std::vector<std::pair<qint64, qint64>> matching; // [start, end)
    qint64 position = 0;
    args.evaluation().visitRange(*range, [&](const CellValue &v, qint64 repeat) {
        if (criterion.matches(v)) {
            // A match that starts where the last interval ends extends it: cells 0-2 followed by
            // 3-4 become [0, 5). The intervals therefore stay sorted and disjoint, which the
            // second walk relies on.
            if (!matching.empty() && matching.back().second == position)
                matching.back().second += repeat;
            else
                matching.emplace_back(position, position + repeat);
        }
        position += repeat;
        return true;
    });
    position = 0;
    size_t next = 0;
    args.evaluation().visitRange(*sumRange, [&](const CellValue &v, qint64 repeat) {
        const qint64 start = position;
        position += repeat;
        const double n = toNumber(v);
        // Zeros add nothing, so a long run of them costs one step. The intervals it passes are
        // dropped later by the inner while loop. Once no interval is left, returning false ends
        // the walk.
        if (n == 0)
            return next < matching.size();
        // With the interval [2, 5) and the number 7 held by cells 0-3, positions 2 and 3 match and
        // add 14. The interval stays current for the next run, which may still cover cell 4.
        for (qint64 p = start; p < position && next < matching.size(); ++p) {
            while (next < matching.size() && matching[next].second <= p)
                ++next;
            if (next < matching.size() && matching[next].first <= p)
                total += n;
        }
        return next < matching.size();
    });
    return num(total);
}

CellValue index(CallArgs &args)
{
    args.require(2);
    // This case gives the range's first cell and does not read the row and column arguments.
    if (args.isSingleNamedRange(0)) {
        const RangeRef cell = *args.reference(0);
        return cell.sheet < 0 ? CellValue::error(errors::kRef) : args.evaluation().readCell(cell.sheet, cell.row1, cell.col1);
    }
    const std::optional<RangeRef> range = args.reference(0);
    if (!range)
        return CellValue::error(errors::kValue);
    const double row = args.number(1);
    const double col = args.has(2) ? args.number(2) : 1;
    // A negative sheet is answered with kRef before it can reach readCell.
    if (range->sheet < 0)
        return CellValue::error(errors::kRef);
    const std::optional<CellPos> target = offsetCell(range->row1, range->col1, row, col);
    if (!target)
        return CellValue::error(errors::kValue);
    if (target->row < 0)
        return CellValue::error(errors::kRef);
    return args.evaluation().readCell(range->sheet, target->row, target->col);
}

CellValue match(CallArgs &args)
{
    args.require(2);
    const CellValue lookup = args.value(0);
    const std::optional<RangeRef> range = args.reference(1);
    if (!range)
        return CellValue::error(errors::kValue);
    const double type = args.has(2) ? args.number(2) : 1;
    qint64 position = 0;
    qint64 found = 0;
    RangeIndex *index = args.evaluation().rangeIndex(*range);
    // Text and number equality are answered by the index. For any other criterion the pointer is
    // cleared, so that the ordered search below is skipped and the exact walk runs.
    if (index && type == 0) {
        const Criterion criterion(lookup);
        std::optional<qint64> first;
        if (criterion.mode() == Criterion::Mode::TextEqual)
            first = index->firstText(criterion.text());
        else if (criterion.mode() == Criterion::Mode::NumberEqual)
            first = index->firstNumber(criterion.number());
        else
            index = nullptr; // other criteria walk
        // The index counts from 0, hence the + 1.
        if (index)
            return first ? num(double(*first + 1)) : CellValue::error(errors::kNA);
    }
    if (index) {
        // This result is already a position counted from 1, with 0 for no match, so nothing is
        // added.
        const qint64 walked = index->orderedMatch(toNumber(lookup), type == 1);
        return walked > 0 ? num(double(walked)) : CellValue::error(errors::kNA);
    }
    if (type == 0) {
        const Criterion criterion(lookup);
        args.evaluation().visitRange(*range, [&](const CellValue &v, qint64 repeat) {
            if (criterion.matches(v)) {
                // The first cell of the matching run is the answer, so the repeat is not added.
                found = position + 1;
                return false;
            }
            position += repeat;
            return true;
        });
    } else {
        // Walk while the values stay on the lookup's side; the last one walked over wins.
        const double target = toNumber(lookup);
        // Any type other than 0 and 1, such as -1, is taken as descending. A missing type means
        // ascending.
        const bool ascending = type == 1;
        args.evaluation().visitRange(*range, [&](const CellValue &v, qint64 repeat) {
            const double n = toNumber(v);
            // The first value past the target ends the walk, so the result relies on sorted
            // values: 10, 20, 30 with target 25 gives 2, but 10, 40, 20 gives 1.
            if (ascending ? n > target : n < target)
                return false;
            position += repeat;
            found = position;
            return true;
        });
    }
    return found > 0 ? num(double(found)) : CellValue::error(errors::kNA);
}

CellValue vlookup(CallArgs &args)
{
    args.require(3);
    const QString key = args.text(0);
    const std::optional<RangeRef> range = args.reference(1);
    if (!range)
        return CellValue::error(errors::kValue);
    const double column = args.number(2);
    if (range->sheet < 0)
        return CellValue::error(errors::kRef);
    // Only the column is being resolved; the row arguments are fixed at 1 so that they always
    // pass. A range starting in column 1 with column argument 3 reads from column 3.
    const std::optional<CellPos> result = offsetCell(1, range->col1, 1, column);
    if (!result)
        return CellValue::error(errors::kValue);
    if (result->row < 0)
        return CellValue::error(errors::kRef);
    Evaluation &ev = args.evaluation();
    RangeRef keys = *range;
    // The key rows are put in ascending order, because the index result is added to row1: rows 2
    // to 10 with a first match at 3 give row 5.
    keys.row1 = range->minRow();
    keys.row2 = range->maxRow();
    keys.col1 = keys.col2 = range->col1;
    if (RangeIndex *index = ev.rangeIndex(keys)) {
        const std::optional<qint64> first = index->firstText(key);
        return first ? ev.readCell(range->sheet, keys.row1 + int(*first), result->col) : CellValue::error(errors::kNA);
    }
    // The fallback goes from top to bottom, so the first match wins. Keys are compared as whole
    // texts without regard to case, numbers included.
    for (int row = range->minRow(); row <= range->maxRow(); ++row)
        if (toText(ev.readCell(range->sheet, row, range->col1)).compare(key, Qt::CaseInsensitive) == 0)
            return ev.readCell(range->sheet, row, result->col);
    return CellValue::error(errors::kNA);
}

} // namespace sheets::fn
