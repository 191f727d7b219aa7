/*
 * Stores cells in blocks of rows, each a vector of entries sorted by key, and shares blocks
 * between copies of a map. get() finds the block by row and then searches it; set() replaces the
 * block with a changed copy, leaving other maps as they were. Loading goes through fromEntries(),
 * which builds all blocks in one pass. Blocks are never left empty and never hold null cells, and
 * the comparison relies on both.
 */
#include "cell_map.h"

#include <algorithm>

namespace sheets {
namespace {

// Binary search, so the entries must be sorted by key. It returns the first entry not below the
// key, which is also where a new one belongs; callers must still check that the key matches.
template <class Entries> auto findKey(Entries &entries, quint64 key)
{
    return std::lower_bound(entries.begin(), entries.end(), key,
                            [](const CellMap::Entry &e, quint64 k) { return e.first < k; });
}

} // namespace

CellPtr CellMap::get(int row, int col) const
{
    const auto block = m_blocks.constFind(row / kBlockRows);
    if (block == m_blocks.cend())
        return nullptr;
    const quint64 key = cellKey(row, col);
    const auto &entries = block.value()->entries;
    const auto it = findKey(entries, key);
    return it != entries.end() && it->first == key ? it->second : nullptr;
}

void CellMap::set(int row, int col, CellPtr cell)
{
    const int index = row / kBlockRows;
    const quint64 key = cellKey(row, col);
    const auto found = m_blocks.constFind(index);
    // The copy is made before anything changes because the current block may belong to other maps
    // too. Each call costs a copy of one block, so bulk loads should use fromEntries().
    auto next = std::make_shared<Block>();
    if (found != m_blocks.cend())
        next->entries = found.value()->entries;
    auto it = findKey(next->entries, key);
    const bool present = it != next->entries.end() && it->first == key;
    if (!cell) {
        // Removing a cell that is not there returns before the copy is stored, so the map goes on
        // sharing its old block.
        if (!present)
            return;
        next->entries.erase(it);
        --m_size;
    } else if (present) {
        it->second = std::move(cell);
    } else {
        next->entries.insert(it, Entry{key, std::move(cell)});
        ++m_size;
    }
    if (next->entries.empty())
        m_blocks.remove(index);
    else
        m_blocks.insert(index, std::move(next));
}

std::optional<CellRange> CellMap::extent() const
{
    // Without this test an empty map would return the starting bounds below as if they were a real
    // extent.
    if (m_size == 0)
        return std::nullopt;
    CellRange r{kMaxRow, 1, kMaxCols, 0};
    forEach([&r](int row, int col, const CellPtr &) {
        r.minRow = std::min(r.minRow, row);
        r.maxRow = std::max(r.maxRow, row);
        r.minCol = std::min(r.minCol, col);
        r.maxCol = std::max(r.maxCol, col);
    });
    return r;
}

QJsonObject CellMap::toJson() const
{
    QJsonObject object;
    forEach([&object](int row, int col, const CellPtr &cell) { object.insert(cellAddress(row, col), cell->toJson()); });
    return object;
}

CellMap CellMap::fromJson(const QJsonObject &object, QJsonObject *unknown)
{
    std::vector<Entry> entries;
    entries.reserve(size_t(object.size()));
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        const std::optional<CellPos> pos = parseAddress(it.key());
        // Only the exact spelling that cellAddress() produces is accepted. Otherwise two spellings
        // of one address could land on the same cell, and toJson() would write a key other than
        // the one read. Rejected entries go to `unknown`, or are dropped when the caller passes
        // null.
        if (!pos || cellAddress(*pos) != it.key() || !it.value().isObject()) {
            if (unknown)
                unknown->insert(it.key(), it.value());
            continue;
        }
        entries.emplace_back(cellKey(pos->row, pos->col), std::make_shared<const Cell>(Cell::fromJson(it.value().toObject())));
    }
    return fromEntries(std::move(entries));
}

// The last entry for a key wins, which is why the sort must be stable. Given (5, A) and (5, B), A
// is skipped because the next key is equal, and B is stored. If B is null, neither is stored, so a
// trailing null removes the cell.
CellMap CellMap::fromEntries(std::vector<Entry> entries)
{
    // Linear in the number of records, unlike one set() per record.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.first < b.first; });
    CellMap map;
    std::shared_ptr<Block> block;
    int blockIndex = -1;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i].second || (i + 1 < entries.size() && entries[i + 1].first == entries[i].first))
            continue;
        const int index = keyRow(entries[i].first) / kBlockRows;
        // Keys must sort by row first, so that the entries of one block are adjacent; a block that
        // came up twice would overwrite its first part in the map.
        if (index != blockIndex) {
            if (block)
                map.m_blocks.insert(blockIndex, std::move(block));
            block = std::make_shared<Block>();
            blockIndex = index;
            size_t end = i;
            while (end < entries.size() && keyRow(entries[end].first) / kBlockRows == index)
                ++end;
            block->entries.reserve(end - i); // a sheet's blocks hold every record: no slack
        }
        block->entries.push_back(std::move(entries[i]));
        ++map.m_size;
    }
    // The loop stores a block only when the next one begins, so the last is stored here.
    if (block)
        map.m_blocks.insert(blockIndex, std::move(block));
    return map;
}

// Compares block identity, not content: equal maps that were built separately share nothing and
// give false, as do two empty maps.
bool CellMap::sharesBlocksWith(const CellMap &other) const
{
    for (auto it = m_blocks.cbegin(); it != m_blocks.cend(); ++it) {
        const auto o = other.m_blocks.constFind(it.key());
        if (o != other.m_blocks.cend() && o.value() == it.value())
            return true;
    }
    return false;
}

bool operator==(const CellMap &a, const CellMap &b)
{
    if (a.m_size != b.m_size || a.m_blocks.size() != b.m_blocks.size())
        return false;
    for (auto it = a.m_blocks.cbegin(); it != a.m_blocks.cend(); ++it) {
        const auto o = b.m_blocks.constFind(it.key());
        if (o == b.m_blocks.cend())
            return false;
        // A shared block is equal by definition, so comparing two snapshots only looks into the
        // blocks that differ in identity.
        if (o.value() == it.value())
            continue;
        const auto &x = it.value()->entries;
        const auto &y = o.value()->entries;
        if (x.size() != y.size())
            return false;
        for (size_t i = 0; i < x.size(); ++i)
            if (x[i].first != y[i].first || (x[i].second != y[i].second && !(*x[i].second == *y[i].second)))
                return false;
    }
    return true;
}

} // namespace sheets
