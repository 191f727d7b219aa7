#pragma once
// Text-level services on formulas: the cells a formula reads (for highlighting), the
// rewrite that moves its references when it is filled or copied, and the names the
// formula bar offers while one is typed.
#include "formula_tokenizer.h"
#include "sheet_address.h"

#include <QList>
#include <QString>

namespace sheets {

// The cells of the active sheet that the entry reads: references and ranges without a
// sheet name, "$" dropped, ranges corner to corner (within the grid). Nothing for a text
// that is no formula.
QList<CellPos> referencedCells(const QString &raw, const NamedRanges &names);

// How far a moved reference may go: beyond, it is kept as written.
struct ShiftLimits
{
    int maxRow;
    int maxCol;
    int maxDigits; // longer row numbers are no reference to move
};
// What filling in the grid moves: A1:ZZ9999.
inline constexpr ShiftLimits kFillLimits{9999, 701, 4};
// The whole sheet, for formulas a file shares between cells.
inline constexpr ShiftLimits kSheetLimits{kMaxRow, kMaxCols - 1, 7};

// Moves every relative reference of a formula by rows and columns; "$" parts, text
// literals, function, sheet and range names stay as written. References that would leave
// the limits, or that have more than three letters or maxDigits digits, are kept.
QString shiftReferences(const QString &raw, int rows, int cols, const ShiftLimits &limits = kFillLimits);

struct NameSuggestion
{
    QString name;
    bool isFunction = true;
    friend bool operator==(const NameSuggestion &, const NameSuggestion &) = default;
};

// While a formula is typed: the function names, then the named ranges, that start with
// the trailing name (at most 8); nothing when the text does not end with a name or the
// name holds a digit.
QList<NameSuggestion> nameSuggestions(const QString &text, const NamedRanges &names);

} // namespace sheets
