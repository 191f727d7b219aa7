#pragma once
// The memo of an evaluation pass, shared by the pass and the helpers that compute its
// independent formulas on other cores. Private to the evaluation.
#include "evaluation.h"

#include "range_index.h"

#include <array>
#include <map>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace sheets::passmemo {

enum State : quint8 { Done, Pending, Visited };

inline const CellValue &emptyValue()
{
    static const CellValue empty;
    return empty;
}

// Thrown when a formula reads a cell that is not computed yet and that its written
// references did not name; the pass computes that cell first and evaluates again.
struct NeedCell
{
    quint64 node;
};

inline quint64 nodeId(int sheet, int row, int col) { return (quint64(sheet) << 48) | cellKey(row, col); }
inline int nodeSheet(quint64 id) { return int(id >> 48); }
inline int nodeRow(quint64 id) { return keyRow(id & 0xffffffffffffULL); }
inline int nodeCol(quint64 id) { return keyCol(id); }

} // namespace sheets::passmemo

namespace sheets {

// A sheet holds one of these for every position of its filled block, so it stays small:
// the formula being computed is held by the walk, the position by the caller.
struct Evaluation::Slot
{
    const Cell *cell = nullptr;
    CellValue value;
    int tIndex = 0;
    int tLow = 0;
    int columnIndex = -1; // formulas: place among its column's formulas
    quint8 state = passmemo::Done;
    bool isFormula = false;
    bool cyclic = false;
};

struct Evaluation::SheetMemo
{
    const Sheet *sheet = nullptr;
    bool dense = true;
    int rows = 0;
    int cols = 0;
    std::vector<Slot> grid;
    // Per column, the rows of its formulas in order, and for each the next
    // one still to be computed (path-compressed as they settle), so a dependency scan
    // visits only the formulas of a range that are not done yet.
    struct Column
    {
        std::vector<int> rows;
        std::vector<int> next;
        int pending(int i)
        {
            int root = i;
            while (root < int(next.size()) && next[size_t(root)] != root)
                root = next[size_t(root)];
            while (i < int(next.size()) && next[size_t(i)] != root) {
                const int after = next[size_t(i)];
                next[size_t(i)] = root;
                i = after;
            }
            return root;
        }
    };
    std::vector<Column> columns;
    std::unordered_map<quint64, Slot> sparse;
};

struct Evaluation::PassIndexes
{
    std::mutex lock;
    std::map<std::pair<quint64, quint64>, std::unique_ptr<RangeIndex>> ranges;
    std::map<std::array<quint64, 4>, std::unique_ptr<SumIndex>> sums;
};

} // namespace sheets
