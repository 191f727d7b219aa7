/*
 * Computes cell values over one fixed workbook, settling each formula after the formulas it
 * depends on, across sheets. Each sheet gets a memo of slots that go from Pending through Visited
 * to Done, and a Done value is not computed again. Reading a formula that is not settled throws
 * NeedCell; compute catches it, records the read as a dependency and walks again. Cells in a
 * cycle, or reading one, settle as "#REF!". Helper evaluations share the memos and range indexes
 * of their pass, but read settled slots only and never build or settle anything in a memo.
 */
#include "evaluation.h"

#include "evaluation_memo.h"
#include "formula_functions.h"
#include "range_index.h"

#include <algorithm>

namespace sheets {
using namespace passmemo;
namespace {

// Sheets whose stored block is larger than this are memoised sparsely, unless at least
// half of the block is filled and it stays under kDenseMaxBlock.
constexpr qint64 kDenseLimit = 1 << 20;
constexpr qint64 kDenseMaxBlock = qint64(1) << 27;

} // namespace

// Only the first comma becomes a point, and trailing text is ignored: "3,5 kg" gives 3.5 and
// "1,234,5" gives 1.234.
std::optional<double> numericText(const QString &text)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    if (comma < 0)
        return leadingNumber(text);
    QString copy = text;
    copy[comma] = QLatin1Char('.');
    return leadingNumber(copy);
}

void FormulaCache::useNames(const NamedRanges &names)
{
    // Names are compiled into the formulas, so a change of names makes every cached formula stale,
    // in both maps. Equal names keep the cache warm from one pass to the next.
    if (names == m_names)
        return;
    m_names = names;
    m_formulas.clear();
    m_byCell.clear();
}

FormulaPtr FormulaCache::get(const QString &raw)
{
    const auto found = m_formulas.constFind(raw);
    if (found != m_formulas.cend())
        return found.value();
    // Tested only on a miss, so a lookup that hits never flushes the cache.
    if (m_formulas.size() > 200000) {
        m_formulas.clear(); // texts of long-gone cells
        m_byCell.clear();
    }
    // The first character, "=", is dropped unseen: raw must not be empty.
    FormulaPtr f = compileFormula(QStringView(raw).sliced(1), &m_names);
    m_formulas.insert(raw, f);
    return f;
}

FormulaPtr FormulaCache::get(const Cell *cell)
{
    const auto found = m_byCell.constFind(cell);
    // The address alone proves nothing, since a freed record's address can be reused by another
    // cell; the stored text must match too. On a mismatch the lookup by text takes over and the
    // entry is replaced.
    if (found != m_byCell.cend() && found->first == cell->raw)
        return found->second;
    FormulaPtr f = get(cell->raw);
    m_byCell.insert(cell, {cell->raw, f});
    return f;
}

// The workbook needs at least one sheet, or the clamp has no valid range. The clamp reads the
// member m_workbook, as the parameter has been moved from, so m_workbook must be declared before
// m_sheet.
Evaluation::Evaluation(Workbook workbook, int sheet, FormulaCache *cache, EvalEnv env)
    : m_workbook(std::move(workbook))
    , m_sheet(std::clamp(sheet, 0, int(m_workbook.sheets.size()) - 1))
    , m_cache(cache)
    , m_env(std::move(env))
{
    // The names of the evaluated sheet serve for the formulas of all sheets this pass reaches;
    // formulaFor does the same without a cache.
    if (m_cache)
        m_cache->useNames(m_workbook.sheet(m_sheet).namedRanges);
    m_memos.resize(size_t(m_workbook.sheets.size()));
    m_sharedForms.resize(size_t(m_workbook.sheets.size()));
    m_indexes = std::make_shared<PassIndexes>();
}

// Makes a helper of a running pass. Copying m_memos copies the pointers, so the helper sees the
// same slots, but not a memo the pass creates afterwards. The formula cache is left out, and the
// indexes are shared under their lock.
Evaluation::Evaluation(const Evaluation &pass, HelperTag)
    : m_workbook(pass.m_workbook)
    , m_sheet(pass.m_sheet)
    , m_cache(nullptr)
    , m_env(pass.m_env)
    , m_memos(pass.m_memos)
    , m_helper(true)
    , m_indexes(pass.m_indexes)
{
    m_sharedForms.resize(size_t(m_workbook.sheets.size()));
}

Evaluation::~Evaluation() = default;

QDateTime Evaluation::now() const { return m_env.now ? m_env.now() : QDateTime::currentDateTime(); }

FormulaPtr Evaluation::formulaFor(const QString &raw)
{
    return m_cache ? m_cache->get(raw) : compileFormula(QStringView(raw).sliced(1), &m_workbook.sheet(m_sheet).namedRanges);
}

// The name must come in upper case. The first sheet that matches wins, and a failed search is
// remembered as -1 too, so an unknown name is searched for once.
int Evaluation::resolveSheet(const QString &upperName)
{
    const auto found = m_sheetIndexes.constFind(upperName);
    if (found != m_sheetIndexes.cend())
        return found.value();
    int index = -1;
    for (int i = 0; i < m_workbook.sheets.size() && index < 0; ++i)
        if (m_workbook.sheets.at(i)->name.toUpper() == upperName)
            index = i;
    m_sheetIndexes.insert(upperName, index);
    return index;
}

// Builds a sheet's memo on first use. Rows count from 1 and columns from 0, and the grid starts at
// row 1, column 0 wherever the stored cells begin. With 3 columns, row 4, column 1 is at (4 - 1) *
// 3 + 1 = 10.
Evaluation::SheetMemo &Evaluation::memo(int sheet)
{
    std::shared_ptr<SheetMemo> &memo = m_memos[size_t(sheet)];
    if (memo)
        return *memo;
    if (m_helper)
        throw NeedCell{}; // helpers never build: the pass's memo is read by several
    memo = std::make_shared<SheetMemo>();
    const Sheet &s = m_workbook.sheet(sheet);
    // The memo keeps plain pointers to the sheet and its records, so m_workbook must not change
    // while the pass lives.
    memo->sheet = &s;
    if (const std::optional<CellRange> extent = s.cells.extent()) {
        memo->rows = extent->maxRow;
        memo->cols = extent->maxCol + 1;
    }
    // A block mostly filled is held as a grid, which costs less than a map of its cells.
    const qint64 block = qint64(memo->rows) * memo->cols;
    // A block of 1,000,000 slots is dense however empty it is; one of 2,000,000 needs at least
    // 1,000,000 stored cells.
    memo->dense = block <= kDenseLimit || (block <= kDenseMaxBlock && block <= 2 * qint64(s.cells.size()));
    if (memo->dense)
        memo->grid.resize(size_t(memo->rows) * size_t(memo->cols));
    memo->columns.resize(size_t(memo->cols));
    SheetMemo *m = memo.get();
    // forEach goes in reading order, so every column's rows come sorted.
    s.cells.forEach([m](int row, int col, const CellPtr &cell) {
        const bool formula = cell->isFormula();
        int columnIndex = -1;
        if (formula) {
            // Lists the formula rows of each column, for sparse sheets as well. An entry of next
            // that holds its own index is unsettled; settle points it at the following one, which
            // lets collectDependencies step over settled formulas.
            SheetMemo::Column &column = m->columns[size_t(col)];
            columnIndex = int(column.rows.size());
            column.next.push_back(columnIndex);
            column.rows.push_back(row);
        }
        if (!m->dense)
            return; // slots of large sheets are made on first use
        Slot &slot = m->grid[size_t(row - 1) * size_t(m->cols) + size_t(col)];
        slot.cell = cell.get();
        slot.state = Pending;
        slot.isFormula = formula;
        slot.columnIndex = columnIndex;
    });
    return *memo;
}

// Null means there is no record at that position, inside or outside the block. compute holds the
// returned pointers across further calls, so slots must not move: the grid is sized once, and the
// sparse map must keep its elements in place on insertion.
Evaluation::Slot *Evaluation::slotAt(int sheet, int row, int col)
{
    SheetMemo &m = memo(sheet);
    if (row < 1 || row > m.rows || col < 0 || col >= m.cols)
        return nullptr;
    if (m.dense) {
        Slot &slot = m.grid[size_t(row - 1) * size_t(m.cols) + size_t(col)];
        return slot.cell ? &slot : nullptr;
    }
    // Even a lookup is refused here, because the pass adds to the sparse map on first use.
    if (m_helper)
        throw NeedCell{};
    const quint64 key = cellKey(row, col);
    const auto found = m.sparse.find(key);
    if (found != m.sparse.end())
        return &found->second;
    const CellPtr cell = m.sheet->cells.get(row, col);
    if (!cell)
        return nullptr;
    Slot &slot = m.sparse[key];
    slot.cell = cell.get();
    slot.state = Pending;
    slot.isFormula = cell->isFormula();
    if (slot.isFormula) {
        const std::vector<int> &rows = m.columns[size_t(col)].rows;
        // The row is in the list, since building the memo entered every formula; its index there
        // is what settle needs.
        slot.columnIndex = int(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
    }
    return &slot;
}

// Returns a settled value or throws NeedCell with the formula cell that must be settled first.
// Constants are parsed on their first read. A position without a record reads as the empty value.
const CellValue &Evaluation::readCell(int sheet, int row, int col)
{
    Slot *slot = slotAt(sheet, row, col);
    if (!slot)
        return emptyValue();
    if (slot->state == Done) {
        // evaluateFormula clears this flag before a run and checks it afterwards, so a read of a
        // cyclic cell taints the reader.
        m_readCycle |= slot->cyclic;
        return slot->value;
    }
    // Parsing a constant would write to a slot that other helpers may be reading.
    if (m_helper)
        throw NeedCell{};
    if (!slot->isFormula) {
        slot->value = constantValue(slot->cell->raw);
        slot->state = Done;
        return slot->value;
    }
    throw NeedCell{nodeId(sheet, row, col)};
}

// Delivers the range in reading order, with consecutive empty cells joined into one call: 5,
// empty, empty, 7 arrives as (5, 1), (empty, 2), (7, 1). Unless the visitor stops by returning
// false, the repeats add up to range.size(). NeedCell can break off the walk halfway, so whatever
// a visitor has gathered by then must be thrown away.
void Evaluation::visitRange(const RangeRef &range, RangeVisitor visit)
{
    const qint64 width = range.maxCol() - range.minCol() + 1;
    if (range.sheet < 0) {
        visit(CellValue::error(errors::kRef), range.size());
        return;
    }
    const int r1 = range.minRow(), r2 = range.maxRow(), c1 = range.minCol(), c2 = range.maxCol();
    SheetMemo &m = memo(range.sheet);
    qint64 empties = 0;
    bool going = true;
    auto deliver = [&](const CellValue &v) {
        // A formula that gives "" counts as empty here, just like a missing record.
        if (v.isEmpty()) {
            ++empties;
            return;
        }
        if (empties > 0) {
            going = visit(emptyValue(), empties);
            empties = 0;
            if (!going)
                return;
        }
        going = visit(v, 1);
    };
    if (m.dense) {
        const int lastCol = std::min(c2, m.cols - 1);
        for (int row = r1; row <= r2 && going; ++row) {
            // All rows below the block are added in one step: with 10 rows in the memo, a range of
            // 2 columns down to row 1000 adds 990 * 2 = 1980 empties.
            if (row > m.rows) {
                empties += qint64(r2 - row + 1) * width;
                break;
            }
            Slot *line = m.grid.data() + size_t(row - 1) * size_t(m.cols);
            for (int col = c1; col <= lastCol && going; ++col) {
                Slot &slot = line[col];
                if (slot.state == Done) {
                    if (slot.cell)
                        deliver(slot.value);
                    else
                        ++empties;
                } else {
                    deliver(readCell(range.sheet, row, col));
                }
            }
            // Columns right of the block: with lastCol = 2, a range over columns 1 to 5 adds 5 - 3
            // + 1 = 3 per row, and one over columns 4 to 5 adds 2.
            if (c2 > lastCol)
                empties += c2 - std::max(c1, lastCol + 1) + 1;
        }
    } else {
        // Gaps between stored cells become empties. With cells at positions 1 and 5, the first
        // adds 1 empty and moves next to 2, and the second adds 5 - 2 = 3.
        qint64 next = 0; // position the walk has reached
        m.sheet->cells.forEachInRows(r1, r2, [&](int row, int col, const CellPtr &) {
            // forEachInRows cannot be stopped from here, so after a stop the remaining cells are
            // passed over.
            if (!going || col < c1 || col > c2)
                return;
            const qint64 position = qint64(row - r1) * width + (col - c1);
            empties += position - next;
            next = position + 1;
            deliver(readCell(range.sheet, row, col));
        });
        if (going)
            empties += range.size() - next;
    }
    if (going && empties > 0)
        visit(emptyValue(), empties);
}

namespace {

// Ranges smaller than this are walked: an index would cost more than it saves.
constexpr qint64 kIndexMinCells = 32;
constexpr qint64 kIndexMaxCells = qint64(1) << 24;

// Packs the corners into two words: column in the low 14 bits, row above it, sheet from bit 40.
// Columns must stay below 16384 and rows below 2^26 or keys collide. Sheet 1, row 3, column 2
// gives 2^40 + 3 * 16384 + 2. The sheet must not be negative, which the callers check.
std::pair<quint64, quint64> rangeKey(const RangeRef &r)
{
    return {(quint64(r.sheet) << 40) | (quint64(r.minRow()) << 14) | quint64(r.minCol()),
            (quint64(r.maxRow()) << 14) | quint64(r.maxCol())};
}

// Each run records its offset in the range in reading order, so an index can tell where a value
// stands without storing every empty cell.
std::vector<ValueRun> runsOf(Evaluation &ev, const RangeRef &range)
{
    std::vector<ValueRun> runs;
    qint64 position = 0;
    ev.visitRange(range, [&](const CellValue &v, qint64 repeat) {
        runs.push_back(ValueRun{v, position, repeat});
        position += repeat;
        return true;
    });
    return runs;
}

} // namespace

// The pass and its helpers share one set of indexes; only helpers run at the same time
// (the pass waits for them), so only they take the lock.
template <class Map, class Build>
typename Map::mapped_type::element_type *Evaluation::sharedIndex(Map &map, const typename Map::key_type &key, Build build)
{
    // Built under the lock, so that helpers wanting the same index wait for one copy
    // rather than each building theirs; building reads settled cells and nothing more.
    const auto guard = m_helper ? std::unique_lock(m_indexes->lock) : std::unique_lock<std::mutex>();
    // The mutex is not recursive, so build must not ask for another index.
    if (const auto found = map.find(key); found != map.end())
        return found->second.get();
    auto built = build(); // may throw NeedCell: nothing kept
    // The map owns the index through a pointer, so the address handed out stays valid when more
    // indexes are added.
    return map.emplace(key, std::move(built)).first->second.get();
}

// Null tells the caller to walk the range itself. An index holds for the whole pass, because it is
// built from settled values and those do not change.
RangeIndex *Evaluation::rangeIndex(const RangeRef &range)
{
    if (range.sheet < 0 || range.size() < kIndexMinCells || range.size() > kIndexMaxCells)
        return nullptr;
    return sharedIndex(m_indexes->ranges, rangeKey(range),
                       [&] { return std::make_unique<RangeIndex>(runsOf(*this, range)); });
}

// Pairs the values of range with the weights of sumRange, or with themselves when there is none.
// Only range has a minimum size, but both have the maximum.
const SumIndex *Evaluation::sumIndex(const RangeRef &range, const std::optional<RangeRef> &sumRange)
{
    const RangeRef &weights = sumRange ? *sumRange : range;
    if (range.sheet < 0 || weights.sheet < 0 || range.size() < kIndexMinCells || range.size() > kIndexMaxCells
        || weights.size() > kIndexMaxCells)
        return nullptr;
    const auto [a, b] = rangeKey(range);
    // All ones marks the absent sum range; the second word of a real range stays below 2^40, so
    // the two cannot be confused.
    const auto [c, d] = sumRange ? rangeKey(*sumRange) : std::pair{~quint64(0), ~quint64(0)};
    return sharedIndex(m_indexes->sums, std::array<quint64, 4>{a, b, c, d}, [&] {
        const std::vector<ValueRun> values = runsOf(*this, range);
        return std::make_unique<SumIndex>(values, sumRange ? runsOf(*this, *sumRange) : values);
    });
}

// Every formula must reach Done through here: setting the state alone would leave its column entry
// pending, and range scans would keep visiting it.
void Evaluation::settle(quint64 node, Slot *slot, CellValue value)
{
    slot->value = std::move(value);
    slot->state = Done;
    if (slot->isFormula)
        m_memos[size_t(nodeSheet(node))]->columns[size_t(nodeCol(node))].next[size_t(slot->columnIndex)] = slot->columnIndex + 1;
}

// Returns a formula and the number of rows its references must be moved down. If the column last
// read "=A1*2" in row 1, then "=A5*2" in row 5 reuses that formula with a shift of 4. The shift is
// negative when a lower cell was read first.
Evaluation::FormulaUse Evaluation::formulaOf(quint64 node, const Slot *slot)
{
    if (m_cache)
        return {m_cache->get(slot->cell), 0};
    // Without a cache for later passes a formula is read for its one evaluation only, so
    // a pass holds the formulas of the cells in progress, not of the whole sheet; a cell
    // filled down from the one above shares its formula instead of reading its own.
    std::vector<SharedForm> &columns = m_sharedForms[size_t(nodeSheet(node))];
    const int col = nodeCol(node);
    if (col >= int(columns.size()))
        columns.resize(size_t(col) + 1);
    SharedForm &column = columns[size_t(col)];
    const QString &raw = slot->cell->raw;
    const int row = nodeRow(node);
    if (column.formula
        && readsAsMovedFormula(*column.formula, QStringView(column.text).sliced(1), QStringView(raw).sliced(1),
                               row - column.row))
        return {column.formula, row - column.row};
    // Only the latest form of a column is kept, so two alternating patterns are compiled again at
    // each switch.
    column = SharedForm{formulaFor(raw), raw, row};
    return {column.formula, 0};
}

// Appends the numbers of a range in reading order, along with texts that start with a number, such
// as "1,5". Booleans, empty cells and other texts are dropped. When NeedCell is thrown, out
// already holds part of the range and must be discarded.
void Evaluation::appendNumbers(const RangeRef &range, std::vector<double> &out)
{
    auto keep = [&out](const CellValue &v) {
        if (v.isNumber())
            out.push_back(v.number);
        else if (v.isText() && !v.text.isEmpty())
            if (const std::optional<double> n = numericText(v.text))
                out.push_back(*n);
    };
    SheetMemo *m = range.sheet >= 0 ? &memo(range.sheet) : nullptr;
    // visitRange also covers the unknown sheet, whose "#REF!" run adds no number.
    if (!m || !m->dense) {
        visitRange(range, [&keep](const CellValue &v, qint64) {
            keep(v); // runs are empty cells or errors: never numbers
            return true;
        });
        return;
    }
    // The common case, without a call per cell.
    const int lastRow = std::min(range.maxRow(), m->rows);
    const int lastCol = std::min(range.maxCol(), m->cols - 1);
    for (int row = range.minRow(); row <= lastRow; ++row) {
        Slot *line = m->grid.data() + size_t(row - 1) * size_t(m->cols);
        for (int col = range.minCol(); col <= lastCol; ++col) {
            const Slot &slot = line[col];
            if (slot.state == Done) {
                if (slot.value.isNumber())
                    out.push_back(slot.value.number);
                else if (slot.cell)
                    keep(slot.value);
            } else {
                keep(readCell(range.sheet, row, col));
            }
        }
    }
}

// Also used for cells that only read a cycle, so the taint passes on to their own readers. The
// m_cyclic list lets a later range scan find such cells after they have dropped out of the pending
// rows.
void Evaluation::markCyclic(Slot *slot, quint64 node)
{
    settle(node, slot, CellValue::error(errors::kRef));
    slot->cyclic = true;
    m_cyclic.push_back(node);
}

// Appends the unsettled formula cells that a formula reads, possibly with repeats, and notes in
// scan whether it reads itself or a settled cyclic cell. Constants and blanks are left out, since
// readCell settles them on the spot.
void Evaluation::collectDependencies(quint64 node, const FormulaUse &use, std::vector<quint64> &out, DependencyScan &scan)
{
    const Formula *f = use.formula.get();
    const int own = nodeSheet(node);
    auto sheetOf = [&](int index) { return index < 0 ? own : resolveSheet(f->sheetNames.at(index)); };
    auto add = [&](int sheet, int row, int col) {
        Slot *dep = slotAt(sheet, row, col);
        if (!dep || !dep->isFormula)
            return;
        if (dep->state == Done) {
            scan.readsCycle |= dep->cyclic;
            return;
        }
        const quint64 id = nodeId(sheet, row, col);
        // A cell alone on the stack looks the same with or without an edge to itself, so compute
        // needs this flag to see the cycle.
        if (id == node)
            scan.selfLoop = true;
        out.push_back(id);
    };
    // Settled cells of a range are not dependencies any more, but one of a cycle taints.
    auto rangeHoldsCycle = [this](int sheet, const RangeTarget &range) {
        return std::any_of(m_cyclic.begin(), m_cyclic.end(), [&](quint64 id) {
            return nodeSheet(id) == sheet && nodeRow(id) >= range.minRow() && nodeRow(id) <= range.maxRow()
                && nodeCol(id) >= range.minCol() && nodeCol(id) <= range.maxCol();
        });
    };
    for (const RefTarget &written : f->refs) {
        // A shared formula is written for another row; without the shift the dependencies would be
        // those of that row.
        const RefTarget ref = written.movedDown(use.rowsDown);
        const int sheet = sheetOf(ref.sheet);
        if (sheet >= 0 && ref.valid)
            add(sheet, ref.row, ref.col);
    }
    for (const RangeTarget &written : f->ranges) {
        const RangeTarget range = written.movedDown(use.rowsDown);
        const int sheet = sheetOf(range.sheet);
        if (sheet < 0)
            continue;
        if (range.single) {
            if (range.cell.valid)
                add(sheet, range.cell.row, range.cell.col);
            continue;
        }
        scan.readsCycle |= rangeHoldsCycle(sheet, range);
        SheetMemo &m = memo(sheet);
        const int lastCol = std::min(range.maxCol(), m.cols - 1);
        for (int col = range.minCol(); col <= lastCol; ++col) {
            SheetMemo::Column &column = m.columns[size_t(col)];
            const int count = int(column.rows.size());
            // With formulas in rows 2, 5 and 9 and a range over rows 4 to 9, the search starts at
            // index 1; if row 5 is settled, pending moves on to row 9. Cells still on the walk's
            // stack are not settled, so a cycle through a range is found.
            int i = int(std::lower_bound(column.rows.begin(), column.rows.end(), range.minRow()) - column.rows.begin());
            for (i = column.pending(i); i < count && column.rows[size_t(i)] <= range.maxRow(); i = column.pending(i + 1))
                add(sheet, column.rows[size_t(i)], col);
        }
    }
    // Reads that showed up only while the formula ran, as caught in compute.
    const auto learned = m_learned.find(node);
    if (learned != m_learned.end())
        for (const quint64 id : learned->second)
            add(nodeSheet(id), nodeRow(id), nodeCol(id));
}

// Runs one formula whose known dependencies are settled. If it throws NeedCell, the slot stays
// Visited and compute resets it. A run that read a cyclic cell loses its result to "#REF!".
void Evaluation::evaluateFormula(quint64 node, Slot *slot, const FormulaUse &use)
{
    FormulaRun run(*this, *use.formula, nodeSheet(node), use.rowsDown);
    m_readCycle = false;
    CellValue value = run.run();
    if (m_readCycle)
        markCyclic(slot, node);
    else
        settle(node, slot, std::move(value));
}

const CellValue &Evaluation::compute(int sheet, int row, int col, Slot *root)
{
    if (root->state == Done)
        return root->value;
    if (!root->isFormula)
        return readCell(sheet, row, col);

    // Tarjan's strongly connected components over the formula cells that root depends
    // on, with an explicit stack. Components come out dependencies first; a component of
    // several cells, or of one cell reading itself, is a cycle.
    struct Frame
    {
        quint64 node;
        Slot *slot;
        FormulaUse formula;
        // The frame's slice of deps. Slices nest like the frames: a child appends after its
        // parent's and is cut off again when it finishes.
        size_t depBegin, depPos, depEnd;
        DependencyScan scan;
    };
    std::vector<Frame> frames;
    std::vector<quint64> deps;
    std::vector<std::pair<Slot *, quint64>> stack;
    std::vector<Slot *> visited;
    const quint64 rootId = nodeId(sheet, row, col);
    for (;;) {
        int counter = 0;
        // The formula being run, under which a NeedCell is filed as a learned read.
        quint64 evaluating = 0;
        auto push = [&](quint64 id, Slot *s) {
            s->state = Visited;
            s->tIndex = s->tLow = counter++;
            stack.emplace_back(s, id);
            visited.push_back(s);
            // depEnd is set only after collecting, when the length of the slice is known.
            Frame frame{id, s, formulaOf(id, s), deps.size(), deps.size(), 0, {}};
            collectDependencies(id, frame.formula, deps, frame.scan);
            frame.depEnd = deps.size();
            frames.push_back(std::move(frame));
        };
        try {
            push(rootId, root);
            while (!frames.empty()) {
                Frame &top = frames.back();
                if (top.depPos < top.depEnd) {
                    const quint64 id = deps[top.depPos++];
                    // Never null, as collectDependencies lists existing formula slots only. The
                    // cell may have been settled through another path since then, in which case
                    // neither branch applies.
                    Slot *dep = slotAt(nodeSheet(id), nodeRow(id), nodeCol(id));
                    // push may reallocate frames and leave top dangling, so nothing may use top
                    // after it.
                    if (dep->state == Pending)
                        push(id, dep);
                    else if (dep->state == Visited)
                        top.slot->tLow = std::min(top.slot->tLow, dep->tIndex);
                    continue;
                }
                const Frame done = std::move(top);
                // Nothing reached from here leads further back, so the component is complete. With
                // two cells reading each other, the second gets tLow 0 from the first and is left
                // on the stack; the first then closes and marks both.
                if (done.slot->tLow == done.slot->tIndex) {
                    if (stack.back().first == done.slot && !done.scan.selfLoop) {
                        // A cell reading a cycle, directly or through others, is "#REF!" too.
                        const bool readsCycle = done.scan.readsCycle
                            || std::any_of(deps.begin() + qsizetype(done.depBegin), deps.begin() + qsizetype(done.depEnd),
                                           [this](quint64 id) {
                                               return slotAt(nodeSheet(id), nodeRow(id), nodeCol(id))->cyclic;
                                           });
                        evaluating = done.node;
                        if (readsCycle)
                            markCyclic(done.slot, done.node);
                        else
                            evaluateFormula(done.node, done.slot, done.formula);
                        stack.pop_back();
                    } else {
                        Slot *member = nullptr;
                        do {
                            member = stack.back().first;
                            markCyclic(member, stack.back().second);
                            stack.pop_back();
                        } while (member != done.slot);
                    }
                }
                deps.resize(done.depBegin);
                frames.pop_back();
                if (!frames.empty())
                    frames.back().slot->tLow = std::min(frames.back().slot->tLow, done.slot->tLow);
            }
            break;
        } catch (const NeedCell &need) {
            // Learn the read and walk again; cells finished so far stay finished.
            m_learned[evaluating].push_back(need.node);
            // Only unfinished slots go back to Pending, or the next walk would take them for
            // members of its own stack. If the learned cell was itself waiting for this one, the
            // new edge closes the loop and both end as "#REF!".
            for (Slot *s : visited)
                if (s->state == Visited)
                    s->state = Pending;
            frames.clear();
            deps.clear();
            stack.clear();
            visited.clear();
        }
    }
    return root->value;
}

// An unknown sheet gives "#REF!" and a position without a record the empty value; anything else is
// settled first if needed.
CellValue Evaluation::valueAt(int sheet, int row, int col)
{
    if (sheet < 0 || sheet >= m_workbook.sheets.size())
        return CellValue::error(errors::kRef);
    Slot *slot = slotAt(sheet, row, col);
    if (!slot)
        return {};
    return compute(sheet, row, col, slot);
}

// Evaluates a text as if entered on the evaluated sheet, without storing it. With no node of its
// own it cannot go through compute, so each missing cell is settled by valueAt and the run starts
// over.
CellValue Evaluation::evaluateEntry(const QString &raw)
{
    if (!raw.startsWith(QLatin1Char('=')))
        return constantValue(raw);
    const FormulaPtr f = formulaFor(raw);
    FormulaRun run(*this, *f, m_sheet);
    for (;;) {
        try {
            return run.run();
        } catch (const NeedCell &need) {
            valueAt(nodeSheet(need.node), nodeRow(need.node), nodeCol(need.node));
        }
    }
}

// Gives one value per stored cell, in reading order. The positions are gathered first; valueAt
// then settles whatever is still open, so the result does not hang on how much
// computeIndependentFormulas has done.
std::vector<std::pair<CellPos, CellValue>> Evaluation::evaluateSheet()
{
    std::vector<std::pair<CellPos, CellValue>> out;
    const Sheet &sheet = m_workbook.sheet(m_sheet);
    out.reserve(size_t(sheet.cells.size()));
    sheet.cells.forEach([&](int row, int col, const CellPtr &) { out.emplace_back(CellPos{row, col}, CellValue()); });
    computeIndependentFormulas();
    for (auto &[pos, value] : out)
        value = valueAt(m_sheet, pos.row, pos.col);
    return out;
}

} // namespace sheets
