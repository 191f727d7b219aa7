// Formulas that read only entered values are computed on every core before the pass walks
// the rest. No thread writes what another reads: the pass settles its sheet's entries
// first; each helper then reads settled slots only (anything else throws NeedCell and the
// cell is left to the pass), writes the value of the formula slots of its own band of
// rows and nothing else, and the pass marks those slots settled once every helper is done.
#include "evaluation.h"

#include "evaluation_memo.h"
#include "formula_functions.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>

namespace sheets {
using namespace passmemo;
namespace {

// Below this many formulas a single core is as quick as waking the others.
constexpr qint64 kParallelMinFormulas = 20000;
constexpr qint64 kFormulasPerBand = 4000;

} // namespace

struct Evaluation::Band
{
    int firstRow = 1;
    int lastRow = 0;
    std::vector<quint64> computed; // formula cells whose value the helper wrote
};

bool Evaluation::readsNoFormula(quint64 node, const FormulaUse &use)
{
    const Formula &f = *use.formula;
    const int own = nodeSheet(node);
    auto sheetOf = [&](int index) { return index < 0 ? own : resolveSheet(f.sheetNames.at(index)); };
    auto isFormula = [&](int sheet, int row, int col) {
        const Slot *slot = slotAt(sheet, row, col);
        return slot && slot->isFormula;
    };
    for (const RefTarget &written : f.refs) {
        const RefTarget ref = written.movedDown(use.rowsDown);
        const int sheet = sheetOf(ref.sheet);
        if (sheet >= 0 && ref.valid && isFormula(sheet, ref.row, ref.col))
            return false;
    }
    for (const RangeTarget &written : f.ranges) {
        const RangeTarget range = written.movedDown(use.rowsDown);
        const int sheet = sheetOf(range.sheet);
        if (sheet < 0)
            continue;
        if (range.single) {
            if (range.cell.valid && isFormula(sheet, range.cell.row, range.cell.col))
                return false;
            continue;
        }
        const SheetMemo &m = memo(sheet);
        const int lastCol = std::min(range.maxCol(), m.cols - 1);
        for (int col = range.minCol(); col <= lastCol; ++col) {
            const std::vector<int> &rows = m.columns[size_t(col)].rows;
            const auto first = std::lower_bound(rows.begin(), rows.end(), range.minRow());
            if (first != rows.end() && *first <= range.maxRow())
                return false;
        }
    }
    return true;
}

void Evaluation::computeBand(Band &band)
{
    SheetMemo &m = memo(m_sheet);
    for (int row = band.firstRow; row <= band.lastRow; ++row) {
        Slot *line = m.grid.data() + size_t(row - 1) * size_t(m.cols);
        for (int col = 0; col < m.cols; ++col) {
            Slot &slot = line[col];
            if (!slot.cell || !slot.isFormula || slot.state != Pending)
                continue;
            const quint64 node = nodeId(m_sheet, row, col);
            try {
                const FormulaUse use = formulaOf(node, &slot);
                if (!readsNoFormula(node, use))
                    continue;
                FormulaRun run(*this, *use.formula, m_sheet, use.rowsDown);
                m_readCycle = false;
                CellValue value = run.run();
                if (m_readCycle)
                    continue;
                slot.value = std::move(value);
                band.computed.push_back(node);
            } catch (const NeedCell &) {
                // Reads what the pass has not settled: left to the pass.
            }
        }
    }
}

void Evaluation::computeIndependentFormulas()
{
    if (m_cache || m_helper)
        return;
    SheetMemo &m = memo(m_sheet);
    qint64 formulas = 0;
    for (const SheetMemo::Column &column : m.columns)
        formulas += qint64(column.rows.size());
    const int cores = QThread::idealThreadCount();
    if (!m.dense || cores < 2 || formulas < kParallelMinFormulas)
        return;

    // Bands of rows holding about the same number of formulas.
    std::vector<int> formulasByRow(size_t(m.rows) + 1, 0);
    for (const SheetMemo::Column &column : m.columns)
        for (const int row : column.rows)
            ++formulasByRow[size_t(row)];
    const qint64 bandCount = std::clamp<qint64>(formulas / kFormulasPerBand, 2, qint64(cores) * 4);
    const qint64 perBand = (formulas + bandCount - 1) / bandCount;
    std::vector<Band> bands;
    qint64 inBand = 0;
    for (int row = 1; row <= m.rows; ++row) {
        if (bands.empty() || inBand >= perBand) {
            bands.push_back(Band{row, row, {}});
            inBand = 0;
        }
        bands.back().lastRow = row;
        inBand += formulasByRow[size_t(row)];
    }

    // The entries first, band by band; each slot is written by its band alone.
    QtConcurrent::blockingMap(bands, [&m](Band &band) {
        for (size_t i = size_t(band.firstRow - 1) * size_t(m.cols); i < size_t(band.lastRow) * size_t(m.cols); ++i) {
            Slot &slot = m.grid[i];
            if (slot.cell && !slot.isFormula && slot.state == Pending) {
                slot.value = constantValue(slot.cell->raw);
                slot.state = Done;
            }
        }
    });
    QtConcurrent::blockingMap(bands, [this](Band &band) {
        Evaluation helper(*this, HelperTag{});
        helper.computeBand(band);
    });
    for (const Band &band : bands)
        for (const quint64 node : band.computed) {
            Slot &slot = m.grid[size_t(nodeRow(node) - 1) * size_t(m.cols) + size_t(nodeCol(node))];
            settle(node, &slot, std::move(slot.value));
        }
}

} // namespace sheets
