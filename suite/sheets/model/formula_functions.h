#pragma once
// The function library's plumbing: how a call reads its arguments, and the table of
// names. Each family of functions lives in its own functions_*.cpp.
#include "evaluation.h"

#include <QStringList>

namespace sheets {

// A formula that cannot be evaluated as a whole (a missing required argument): "#ERREUR".
struct FormulaFailure
{
};

// A range argument on a sheet that no sheet has: the call is "#REF!", its range unread.
struct MissingSheet
{
};

// Walks the tree of one formula for a cell of one sheet.
class FormulaRun
{
public:
    // rowsDown: how far the cell lies below the one the formula was read for (see
    // readsAsMovedFormula); its moving rows are read that much further down.
    FormulaRun(Evaluation &ev, const Formula &formula, int sheet, int rowsDown = 0)
        : m_ev(ev), m_f(formula), m_sheet(sheet), m_rowsDown(rowsDown)
    {
    }

    CellValue run(); // the whole formula; "#ERREUR" for a formula that cannot be read
    CellValue eval(int node, int depth);

    Evaluation &evaluation() const { return m_ev; }
    const Formula &formula() const { return m_f; }
    // The range of a Range node, or the one-cell range of a Ref node, on its sheet.
    RangeRef rangeOf(const FormulaNode &node) const;

private:
    int sheetOf(int formulaSheet) const;

    Evaluation &m_ev;
    const Formula &m_f;
    int m_sheet;
    int m_rowsDown;
};

class CallArgs
{
public:
    CallArgs(FormulaRun &run, const FormulaNode &call, int depth) : m_run(run), m_call(call), m_depth(depth) {}

    int count() const { return m_call.argCount; }
    bool has(int i) const { return i < m_call.argCount; }
    // Throws FormulaFailure when fewer than n arguments were written.
    void require(int n) const;
    const FormulaNode &node(int i) const;

    CellValue value(int i) const; // evaluated at the next depth
    double number(int i) const { return toNumber(value(i)); }
    QString text(int i) const { return toText(value(i)); }

    // The written reference of argument i (a cell or a range); nullopt for anything else.
    std::optional<RangeRef> reference(int i) const;
    bool isSingleNamedRange(int i) const;

    // The numbers of all arguments (ranges in reading order, numeric texts included).
    // Valid until the next call at the same depth reads its numbers.
    const std::vector<double> &numbers() const;
    // The values of all arguments; empty cells of ranges in runs.
    void forEachValue(RangeVisitor f) const;

    Evaluation &evaluation() const { return m_run.evaluation(); }

private:
    FormulaRun &m_run;
    const FormulaNode &m_call;
    int m_depth;
};

using FunctionImpl = CellValue (*)(CallArgs &args);

// The id of an upper- or lower-case function name, -1 when the library has none.
int functionId(QStringView name);
CellValue callFunction(int id, CallArgs &args);
// The English name of a function id; empty for -1.
QLatin1StringView functionName(int id);

// Names offered by the formula bar, in table order (CONCATENATE and LOG10 are accepted
// but not offered).
const QStringList &suggestedFunctionNames();
// Every accepted name.
QStringList acceptedFunctionNames();

// Families, registered by the table.
namespace fn {
// aggregates and arithmetic
CellValue sum(CallArgs &), average(CallArgs &), min(CallArgs &), max(CallArgs &), count(CallArgs &),
    counta(CallArgs &), countblank(CallArgs &), product(CallArgs &), sumproduct(CallArgs &), median(CallArgs &),
    stdev(CallArgs &), round(CallArgs &), roundup(CallArgs &), rounddown(CallArgs &), abs(CallArgs &),
    sqrt(CallArgs &), power(CallArgs &), mod(CallArgs &), intFloor(CallArgs &), ceiling(CallArgs &),
    floor(CallArgs &), pi(CallArgs &), exp(CallArgs &), ln(CallArgs &), log10(CallArgs &), sin(CallArgs &),
    cos(CallArgs &), tan(CallArgs &), pmt(CallArgs &);
// logic and information
CellValue ifFn(CallArgs &), iferror(CallArgs &), andFn(CallArgs &), orFn(CallArgs &), notFn(CallArgs &),
    isnumber(CallArgs &), isblank(CallArgs &), istext(CallArgs &), iserror(CallArgs &);
// criteria and lookups
CellValue sumif(CallArgs &), countif(CallArgs &), index(CallArgs &), match(CallArgs &), vlookup(CallArgs &);
// text
CellValue len(CallArgs &), upper(CallArgs &), lower(CallArgs &), trim(CallArgs &), concat(CallArgs &),
    left(CallArgs &), right(CallArgs &), mid(CallArgs &), find(CallArgs &), substitute(CallArgs &), text(CallArgs &),
    value(CallArgs &), hyperlink(CallArgs &);
// dates
CellValue today(CallArgs &), now(CallArgs &), year(CallArgs &), month(CallArgs &), day(CallArgs &),
    weekday(CallArgs &), datedif(CallArgs &);
} // namespace fn

} // namespace sheets
