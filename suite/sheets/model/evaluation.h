#pragma once
// One evaluation pass over a workbook: the cell resolver. Each cell is evaluated at most
// once per pass; a pass is valid only for the workbook it was made from (it keeps its own
// copy, so later changes never reach it).
//
// Cells are computed in dependency order with an explicit stack, never by native
// recursion, so reference chains of any length are safe. Every cell of a reference cycle
// reads "#REF!", whichever cell is asked for first.
#include "cell_value.h"
#include "formula.h"
#include "function_ref.h"
#include "workbook.h"

#include <QDateTime>
#include <QHash>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace sheets {

class RangeIndex;
class SumIndex;

// What formulas may read from outside the workbook.
struct EvalEnv
{
    std::function<QDateTime()> now; // local time; the system clock when empty
};

// Compiled formulas by text, for the named ranges of one sheet; survives across passes.
class FormulaCache
{
public:
    // Forgets everything when the names differ from those the cache was filled with.
    void useNames(const NamedRanges &names);
    // raw is the whole entry, "=" included.
    FormulaPtr get(const QString &raw);
    // The same for a stored cell; cells are shared between workbook versions, so their
    // address finds the formula faster than its text (which is checked all the same).
    FormulaPtr get(const Cell *cell);
    const NamedRanges &names() const { return m_names; }

private:
    NamedRanges m_names;
    QHash<QString, FormulaPtr> m_formulas;
    QHash<const Cell *, std::pair<QString, FormulaPtr>> m_byCell;
};

// A block of cells on one sheet, corners in writing order; sheet -1: a sheet name that
// no sheet has.
struct RangeRef
{
    int sheet = -1;
    int row1 = 1, col1 = 0, row2 = 1, col2 = 0;
    int minRow() const { return std::min(row1, row2); }
    int maxRow() const { return std::max(row1, row2); }
    int minCol() const { return std::min(col1, col2); }
    int maxCol() const { return std::max(col1, col2); }
    qint64 size() const { return qint64(maxRow() - minRow() + 1) * (maxCol() - minCol() + 1); }
};

// Receives the values of a range in reading order; repeat > 1 stands for that many empty
// cells in a row. Returning false stops the walk.
using RangeVisitor = FunctionRef<bool(const CellValue &, qint64 repeat)>;

class Evaluation
{
public:
    // sheet: the sheet whose named ranges formulas use and whose cells value() reads;
    // cache: formulas kept across passes (the grid's), or null for a single pass.
    Evaluation(Workbook workbook, int sheet, FormulaCache *cache = nullptr, EvalEnv env = {});
    ~Evaluation();
    Evaluation(const Evaluation &) = delete;
    Evaluation &operator=(const Evaluation &) = delete;

    const Workbook &workbook() const { return m_workbook; }
    int sheetIndex() const { return m_sheet; }

    CellValue value(int row, int col) { return valueAt(m_sheet, row, col); }
    CellValue valueAt(int sheet, int row, int col);
    // The value of an entry typed in the pass's sheet, without storing it.
    CellValue evaluateEntry(const QString &raw);
    // Every stored cell of the pass's sheet with its value, in reading order.
    std::vector<std::pair<CellPos, CellValue>> evaluateSheet();
    // Computes ahead, on every core, the formulas of the pass's sheet that read no other
    // formula, when a single pass has enough of them to pay for it; every value is the
    // one the pass would compute on one core.
    void computeIndependentFormulas();

    // Used by the function library.
    const CellValue &readCell(int sheet, int row, int col);
    void visitRange(const RangeRef &range, RangeVisitor visit);
    // The numbers of a range in reading order: numbers, and texts with a leading number.
    void appendNumbers(const RangeRef &range, std::vector<double> &out);
    int resolveSheet(const QString &upperName);
    // The pass's index of a range, built on first use; null for a range too small to pay
    // for one or too large to hold.
    RangeIndex *rangeIndex(const RangeRef &range);
    // SUMIF's sums over range, paired with sumRange (or range itself when absent).
    const SumIndex *sumIndex(const RangeRef &range, const std::optional<RangeRef> &sumRange);
    QDateTime now() const;
    FormulaPtr formulaFor(const QString &raw);

private:
    struct Slot;
    struct SheetMemo;
    struct Band;
    // A helper of computeIndependentFormulas: it reads the pass's memo without changing it,
    // so a cell it cannot compute from settled cells alone throws instead.
    struct HelperTag
    {
    };
    Evaluation(const Evaluation &pass, HelperTag);
    void computeBand(Band &band);
    SheetMemo &memo(int sheet);
    Slot *slotAt(int sheet, int row, int col);
    const CellValue &compute(int sheet, int row, int col, Slot *slot);
    struct FormulaUse
    {
        FormulaPtr formula;
        int rowsDown = 0; // the cell lies this far below the one the formula was read for
    };
    FormulaUse formulaOf(quint64 node, const Slot *slot);
    bool readsNoFormula(quint64 node, const FormulaUse &use);
    void settle(quint64 node, Slot *slot, CellValue value);
    struct DependencyScan
    {
        bool selfLoop = false;
        bool readsCycle = false; // reads a cell already known to be "#REF!" by a cycle
    };
    void collectDependencies(quint64 node, const FormulaUse &use, std::vector<quint64> &out, DependencyScan &scan);
    void markCyclic(Slot *slot, quint64 node);
    void evaluateFormula(quint64 node, Slot *slot, const FormulaUse &use);

    Workbook m_workbook;
    int m_sheet;
    FormulaCache *m_cache; // null: each formula is read for its evaluation and dropped
    EvalEnv m_env;
    std::vector<std::shared_ptr<SheetMemo>> m_memos;
    bool m_helper = false;
    // Per sheet and column, the formula last read there, which the cells filled down from
    // it share.
    struct SharedForm
    {
        FormulaPtr formula;
        QString text;
        int row = 0;
    };
    std::vector<std::vector<SharedForm>> m_sharedForms;
    QHash<QString, int> m_sheetIndexes;
    // Cells read during evaluation beyond the ranges their formulas name (INDEX and
    // VLOOKUP may read outside them), learnt as they are found.
    std::unordered_map<quint64, std::vector<quint64>> m_learned;
    // Cells of cycles and the cells that read them, all "#REF!"; usually none.
    std::vector<quint64> m_cyclic;
    struct PassIndexes;
    std::shared_ptr<PassIndexes> m_indexes;
    template <class Map, class Build>
    typename Map::mapped_type::element_type *sharedIndex(Map &map, const typename Map::key_type &key, Build build);
    bool m_readCycle = false; // the formula being evaluated read one of them
};

// The text a cell shows without a number format.
inline QString displayText(const CellValue &value) { return toText(value); }

// A text's leading number under the to-number rule (its first "," read as ".").
std::optional<double> numericText(const QString &text);

} // namespace sheets
