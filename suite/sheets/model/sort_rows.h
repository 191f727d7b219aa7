#pragma once
// Sorting the rows of the active sheet: the block of rows from row 1 down to the first
// empty key, ordered by one or more columns, whole rows moved.
#include "workbook.h"

#include <vector>

namespace sheets {
class Evaluation;

inline constexpr int kMaxSortLevels = 6;

struct SortLevel
{
    int column = 0;
    bool descending = false;
    friend bool operator==(const SortLevel &, const SortLevel &) = default;
};

namespace ops {
// Rows 1.. while the first level's column is not empty are ordered by their value texts
// (French collation), level by level; equal rows keep their order. Each row takes its
// cells along, formulas shifted by the distance it travels so they still read their own
// row. The evaluation is of wb's active sheet. Nothing when the first key is empty.
Workbook sortRows(const Workbook &wb, Evaluation &evaluation, const std::vector<SortLevel> &levels);
} // namespace ops

} // namespace sheets
