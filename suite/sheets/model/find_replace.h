#pragma once
// Find and replace over the entries (not the values) of the active sheet.
#include "workbook.h"

#include <QString>
#include <vector>

namespace sheets {

struct FindQuery
{
    QString text;
    bool matchCase = false;
    bool wholeCell = false;
};

// The grid's cells whose entry contains the text (or is it, for a whole-cell search), in
// reading order; none for an empty text.
std::vector<CellPos> findMatches(const Sheet &sheet, const FindQuery &query);
// The first match at or after `from` in reading order; 0 when none is (or no match).
int firstMatchFrom(const std::vector<CellPos> &matches, CellPos from);
// The entry with the query's occurrences replaced: the whole entry for a whole-cell
// search, else every occurrence and nothing around them.
QString replaceEntry(const QString &raw, const FindQuery &query, const QString &replacement);

namespace ops {
// Every listed cell of the active sheet gets its entry replaced, in one change.
Workbook replaceMatches(const Workbook &wb, const std::vector<CellPos> &cells, const FindQuery &query,
                        const QString &replacement);
} // namespace ops

} // namespace sheets
