#pragma once
// The stored cells of a sheet: a persistent map from position to cell record. Rows are
// grouped in blocks of 32; a change copies the small block index and the one block it
// touches, so copies of a sheet (undo snapshots) share every other block and record.
#include "cell.h"
#include "sheet_address.h"

#include <QJsonObject>
#include <QMap>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace sheets {

class CellMap
{
public:
    using Entry = std::pair<quint64, CellPtr>; // cellKey(row, col), record

    CellPtr get(int row, int col) const;
    CellPtr get(CellPos pos) const { return get(pos.row, pos.col); }
    // A null record removes the position.
    void set(int row, int col, CellPtr cell);
    void remove(int row, int col) { set(row, col, nullptr); }
    int size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }

    // Every record in reading order (row by row, then column).
    template <class F> void forEach(F &&f) const
    {
        for (const auto &block : m_blocks)
            for (const Entry &e : block->entries)
                f(keyRow(e.first), keyCol(e.first), e.second);
    }
    // The records of rows minRow..maxRow in reading order.
    template <class F> void forEachInRows(int minRow, int maxRow, F &&f) const
    {
        for (auto it = m_blocks.lowerBound(minRow / kBlockRows); it != m_blocks.cend() && it.key() * kBlockRows <= maxRow; ++it)
            for (const Entry &e : it.value()->entries) {
                const int row = keyRow(e.first);
                if (row > maxRow)
                    break;
                if (row >= minRow)
                    f(row, keyCol(e.first), e.second);
            }
    }
    // The smallest block holding every record; nullopt without records.
    std::optional<CellRange> extent() const;

    // Keys that are no canonical address are handed back in unknown, untouched.
    QJsonObject toJson() const;
    static CellMap fromJson(const QJsonObject &object, QJsonObject *unknown);
    // Built in one go from records in any order; a later record for a key wins.
    static CellMap fromEntries(std::vector<Entry> entries);

    bool sharesBlocksWith(const CellMap &other) const;
    friend bool operator==(const CellMap &a, const CellMap &b);

private:
    static constexpr int kBlockRows = 32;
    struct Block
    {
        std::vector<Entry> entries; // sorted by key
    };
    QMap<int, std::shared_ptr<const Block>> m_blocks;
    int m_size = 0;
};

} // namespace sheets
