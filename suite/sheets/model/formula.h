#pragma once
// A formula read once into a flat tree that evaluation walks. References are kept in
// parsed form (sheet name, row, column), so evaluating never reads text again.
#include "formula_tokenizer.h"

#include <QList>
#include <QString>
#include <QVarLengthArray>
#include <memory>
#include <vector>

namespace sheets {

enum class NodeType : quint8 { Num, Str, Bool, Ref, Range, Percent, Neg, Binary, Call };

struct FormulaNode
{
    NodeType type = NodeType::Num;
    OpKind op = OpKind::Plus; // Binary
    int a = -1; // Str/Ref/Range: index in its table; Percent/Neg/Binary: operand; Call: function id (-1 unknown)
    int b = -1; // Binary: right operand; Call: first entry in args
    int argCount = 0;
    double number = 0; // Num; Bool: 0 or 1
};

// A reference to one cell; sheet is an index in Formula::sheetNames or -1 for the sheet the
// formula lives in. An invalid reference (TOTAL, A0) reads as empty.
struct RefTarget
{
    int sheet = -1;
    bool valid = false;
    bool rowMoves = false; // a relative row: it follows the formula down a column
    int row = 1;
    int col = 0;
    RefTarget movedDown(int rows) const
    {
        RefTarget r = *this;
        if (rowMoves)
            r.row += rows;
        return r;
    }
};

// A range as written: the corners in writing order. single: a named range of one cell,
// which reads as that reference.
struct RangeTarget
{
    int sheet = -1;
    bool single = false;
    RefTarget cell; // when single
    int row1 = 1, col1 = 0, row2 = 1, col2 = 0;
    bool row1Moves = false, row2Moves = false;
    RangeTarget movedDown(int rows) const
    {
        RangeTarget r = *this;
        r.row1 += row1Moves ? rows : 0;
        r.row2 += row2Moves ? rows : 0;
        return r;
    }
    int minRow() const { return std::min(row1, row2); }
    int maxRow() const { return std::max(row1, row2); }
    int minCol() const { return std::min(col1, col2); }
    int maxCol() const { return std::max(col1, col2); }
};

// A relative row number as written in the formula's text (without its "="), and its value.
struct MovingRow
{
    int start = 0;
    int end = 0;
    int row = 1;
};

struct Formula
{
    bool ok = false; // false: the text cannot be read ("#ERREUR")
    bool brokenRef = false; // reads a deleted cell: the whole formula is "#REF!"
    int root = -1;
    std::vector<FormulaNode> nodes;
    std::vector<int> args;
    std::vector<RefTarget> refs;
    std::vector<RangeTarget> ranges;
    QList<QString> strings;
    QList<QString> sheetNames; // upper case
    // In the order of the text; none when names are in use. Most formulas have a few: held
    // in place, so reading one costs no list of its own.
    QVarLengthArray<MovingRow, 4> movingRows;
};

using FormulaPtr = std::shared_ptr<const Formula>;

// Reads a formula text without its leading "=". Never throws.
FormulaPtr compileFormula(QStringView formula, const NamedRanges *names);

// Whether text is source with every moving row of the formula compiled from source written
// rows further down and all else as written: such a text compiles to that formula moved
// down by rows, so a column of filled-down formulas can share one (texts without "=").
bool readsAsMovedFormula(const Formula &formula, QStringView source, QStringView text, int rows);

// A range text such as "A1:B5", "FEUIL2!A1:C3" or "REVENU"'s "B2"; sheet names go to
// sheetNames.
RangeTarget parseRangeText(QStringView text, QList<QString> &sheetNames);
RefTarget parseRefText(QStringView sheet, QStringView cell, QList<QString> &sheetNames);

} // namespace sheets
