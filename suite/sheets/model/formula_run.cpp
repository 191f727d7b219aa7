/*
 * Evaluates a compiled formula for one cell by walking its nodes from the root. run answers at
 * once for a formula that was refused or holds a broken reference; otherwise eval recurses and
 * reads cells through m_ev. For a function call eval builds a CallArgs, through which the function
 * fetches its arguments, and that leads back to eval or rangeOf. m_rowsDown is added to the rows
 * that move, so one compiled formula can serve cells further down.
 */
#include "formula_functions.h"

#include <cmath>
#include <exception>

namespace sheets {
namespace {

// Nodes nested deeper than this read "#REF!" without being evaluated.
constexpr int kMaxDepth = 50;

} // namespace

// A negative index means that the formula names no sheet, so its own is used. Callers must test
// the result, which is negative for a sheet that cannot be resolved.
int FormulaRun::sheetOf(int formulaSheet) const
{
    return formulaSheet < 0 ? m_sheet : m_ev.resolveSheet(m_f.sheetNames.at(formulaSheet));
}

// A missing sheet throws for references and two-corner ranges. A single-cell range comes back with
// a negative sheet instead, also when its cell is invalid, so users of the result must expect one.
RangeRef FormulaRun::rangeOf(const FormulaNode &node) const
{
    RangeRef r;
    if (node.type == NodeType::Ref) {
        const RefTarget ref = m_f.refs[size_t(node.a)].movedDown(m_rowsDown);
        r.sheet = sheetOf(ref.sheet);
        if (r.sheet < 0)
            throw MissingSheet{};
        r.row1 = r.row2 = ref.row;
        r.col1 = r.col2 = ref.col;
        return r;
    }
    const RangeTarget range = m_f.ranges[size_t(node.a)].movedDown(m_rowsDown);
    r.sheet = range.single && !range.cell.valid ? -1 : sheetOf(range.sheet);
    if (r.sheet < 0 && !range.single)
        throw MissingSheet{};
    r.row1 = range.row1;
    r.col1 = range.col1;
    r.row2 = range.row2;
    r.col2 = range.col2;
    return r;
}

CellValue FormulaRun::run()
{
    if (!m_f.ok)
        return CellValue::error(errors::kSyntax);
    if (m_f.brokenRef)
        return CellValue::error(errors::kRef);
    try {
        return eval(m_f.root, 0);
    } catch (const FormulaFailure &) {
        return CellValue::error(errors::kSyntax);
    } catch (const std::exception &) {
        // Standard exceptions, such as a failed allocation, also end here and become the value of
        // the cell.
        return CellValue::error(errors::kSyntax);
    }
}

CellValue FormulaRun::eval(int index, int depth)
{
    // Operators chained from the left nest too: a sum of 51 terms has its first term at depth 50,
    // which is still evaluated, and a 52nd term pushes it to 51.
    if (depth > kMaxDepth)
        return CellValue::error(errors::kRef);
    const FormulaNode &node = m_f.nodes[size_t(index)];
    switch (node.type) {
    case NodeType::Num:
        return CellValue::fromNumber(node.number);
    case NodeType::Str:
        return CellValue::fromText(m_f.strings.at(node.a));
    case NodeType::Bool:
        return CellValue::fromBool(node.number != 0);
    case NodeType::Ref: {
        const RefTarget &ref = m_f.refs[size_t(node.a)];
        const int sheet = sheetOf(ref.sheet);
        // Tested before the address, so a missing sheet is an error even when the address is
        // unreadable too.
        if (sheet < 0)
            return CellValue::error(errors::kRef);
        if (!ref.valid)
            return {};
        return m_ev.readCell(sheet, ref.rowMoves ? ref.row + m_rowsDown : ref.row, ref.col);
    }
    // A range has no single value of its own; functions reach it through CallArgs without
    // evaluating this node.
    case NodeType::Range:
        return CellValue::error(errors::kValue);
    case NodeType::Percent:
        return CellValue::fromNumber(toNumber(eval(node.a, depth + 1)) / 100);
    case NodeType::Neg:
        return CellValue::fromNumber(-toNumber(eval(node.a, depth + 1)));
    case NodeType::Call: {
        if (node.a < 0)
            return CellValue::error(errors::kName);
        CallArgs args(*this, node, depth);
        try {
            return callFunction(node.a, args);
        } catch (const MissingSheet &) {
            // Caught at the nearest call rather than in run, so a surrounding function receives
            // the error as the value of its argument and can go on.
            return CellValue::error(errors::kRef);
        }
    }
    case NodeType::Binary:
        break;
    }
    const CellValue left = eval(node.a, depth + 1);
    const CellValue right = eval(node.b, depth + 1);
    switch (node.op) {
    case OpKind::Plus:
        return CellValue::fromNumber(toNumber(left) + toNumber(right));
    case OpKind::Minus:
        return CellValue::fromNumber(toNumber(left) - toNumber(right));
    case OpKind::Times:
        return CellValue::fromNumber(toNumber(left) * toNumber(right));
    case OpKind::Divide: {
        const double divisor = toNumber(right);
        if (divisor == 0)
            return CellValue::error(errors::kDiv0);
        return CellValue::fromNumber(toNumber(left) / divisor);
    }
    case OpKind::Power:
        return CellValue::fromNumber(std::pow(toNumber(left), toNumber(right)));
    case OpKind::Concat: {
        const QString a = toText(left), b = toText(right);
        // Tested before joining, so that no overlong text is built.
        if (a.size() + b.size() > kMaxTextLength)
            return CellValue::error(errors::kValue);
        return CellValue::fromText(a + b);
    }
    case OpKind::Equal:
    case OpKind::NotEqual: {
        // Two numbers compare by value and any other pair as text, ignoring case. The order
        // comparisons below turn both sides into numbers instead.
        const bool equal = left.isNumber() && right.isNumber()
                               ? left.number == right.number
                               : toText(left).compare(toText(right), Qt::CaseInsensitive) == 0;
        return CellValue::fromBool(node.op == OpKind::Equal ? equal : !equal);
    }
    case OpKind::Less:
        return CellValue::fromBool(toNumber(left) < toNumber(right));
    case OpKind::Greater:
        return CellValue::fromBool(toNumber(left) > toNumber(right));
    case OpKind::LessEqual:
        return CellValue::fromBool(toNumber(left) <= toNumber(right));
    case OpKind::GreaterEqual:
        return CellValue::fromBool(toNumber(left) >= toNumber(right));
    // The parser gives percent a node type of its own, so no binary node carries it; the case
    // completes the switch.
    case OpKind::Percent:
        break;
    }
    return CellValue::error(errors::kSyntax);
}

// For functions that need at least n arguments; run answers the exception with a syntax error.
void CallArgs::require(int n) const
{
    if (m_call.argCount < n)
        throw FormulaFailure{};
}

// i must be below argCount: the arguments are a slice of a list shared with the formula's other
// calls, and an index past the slice could land among theirs.
const FormulaNode &CallArgs::node(int i) const
{
    return m_run.formula().nodes[size_t(m_run.formula().args[size_t(m_call.b + i)])];
}

// Evaluated on request and not kept: an argument that is not asked for is not evaluated, and
// asking twice evaluates it twice.
CellValue CallArgs::value(int i) const
{
    if (i >= m_call.argCount)
        throw FormulaFailure{};
    return m_run.eval(m_run.formula().args[size_t(m_call.b + i)], m_depth + 1);
}

// Gives the area without reading its cells; nothing for a computed argument or an unreadable
// address.
std::optional<RangeRef> CallArgs::reference(int i) const
{
    if (i >= m_call.argCount)
        throw FormulaFailure{};
    const FormulaNode &n = node(i);
    if (n.type == NodeType::Ref) {
        if (!m_run.formula().refs[size_t(n.a)].valid)
            return std::nullopt;
        return m_run.rangeOf(n);
    }
    if (n.type == NodeType::Range)
        return m_run.rangeOf(n);
    return std::nullopt;
}

bool CallArgs::isSingleNamedRange(int i) const
{
    const FormulaNode &n = node(i);
    return n.type == NodeType::Range && m_run.formula().ranges[size_t(n.a)].single;
}

const std::vector<double> &CallArgs::numbers() const
{
    // One buffer per nesting depth: a call's arguments are read before deeper calls end.
    thread_local std::vector<double> buffers[64];
    std::vector<double> &out = buffers[std::min(m_depth, 63)];
    out.clear();
    for (int i = 0; i < m_call.argCount; ++i) {
        const FormulaNode &n = node(i);
        // Ranges are handed over whole. A plain reference such as A1 takes the path below, where
        // text counts if it reads as a number and a value that is neither number nor text adds
        // nothing.
        if (n.type == NodeType::Range) {
            m_run.evaluation().appendNumbers(m_run.rangeOf(n), out);
            continue;
        }
        const CellValue v = value(i);
        if (v.isNumber())
            out.push_back(v.number);
        else if (v.isText() && !v.text.isEmpty())
            if (const std::optional<double> number = numericText(v.text))
                out.push_back(*number);
    }
    return out;
}

void CallArgs::forEachValue(RangeVisitor f) const
{
    for (int i = 0; i < m_call.argCount; ++i) {
        const FormulaNode &n = node(i);
        if (n.type == NodeType::Range) {
            bool going = true;
            // going carries the visitor's wish to stop out of the range, so that the remaining
            // arguments are skipped as well.
            m_run.evaluation().visitRange(m_run.rangeOf(n), [&](const CellValue &v, qint64 repeat) {
                going = f(v, repeat);
                return going;
            });
            if (!going)
                return;
        } else if (!f(value(i), 1)) {
            return;
        }
    }
}

} // namespace sheets
