#pragma once
// Rows or columns inserted into or deleted from a sheet, and the rewrite that keeps every
// reference pointing at the cell it meant: references at or past the change move with
// their cells, a reference to a deleted cell becomes "#REF!", and a range loses or gains
// the rows it spans.
#include <QString>
#include <optional>

namespace sheets {

struct StructureChange
{
    enum class Axis { Rows, Columns };
    Axis axis = Axis::Rows;
    int at = 1;    // first row (1-based) or column (0-based) concerned
    int count = 1; // positive: inserted before `at`; negative: deleted from `at` on

    static StructureChange insertRows(int at, int n = 1) { return {Axis::Rows, at, n}; }
    static StructureChange deleteRows(int at, int n = 1) { return {Axis::Rows, at, -n}; }
    static StructureChange insertColumns(int at, int n = 1) { return {Axis::Columns, at, n}; }
    static StructureChange deleteColumns(int at, int n = 1) { return {Axis::Columns, at, -n}; }

    // Where a row or column index lands; nullopt when it was deleted.
    std::optional<int> move(int index) const;
    // The span lo..hi after the change; nullopt when every index of it was deleted.
    std::optional<std::pair<int, int>> moveSpan(int lo, int hi) const;
};

// Rewrites the references of a formula that point at the changed sheet: those without a
// sheet name when ownSheetChanged, and those whose sheet name is changedSheet (any case).
// "$" markers stay as written; they do not stop a structural move. A text that is no
// formula comes back unchanged.
QString moveReferences(const QString &raw, const StructureChange &change, bool ownSheetChanged,
                       const QString &changedSheet);

// The same for a range text as stored by a named range ("B2:B13", "FEUIL2!A1"); "#REF!"
// when its cells are gone.
QString moveRangeText(const QString &text, const StructureChange &change, bool ownSheetChanged,
                      const QString &changedSheet);

} // namespace sheets
