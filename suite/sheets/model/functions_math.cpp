/*
 * Computes the aggregate, rounding, elementary and payment functions on doubles. Aggregates take
 * the flat list from args.numbers(), while counta, countblank and sumproduct walk values with
 * their repeat counts because they must also see what is no number. The single-argument functions
 * share arg0, and the three digit-rounding functions share roundWith, differing only in the step
 * they pass.
 */
#include "function_args.h"
#include "formula_functions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sheets::fn {
namespace {

CellValue num(double n) { return CellValue::fromNumber(n); }

// Returned by value, so that median can reorder its own copy.
std::vector<double> numbersOf(CallArgs &args) { return args.numbers(); }

// The smallest or largest number, 0 without numbers; a NaN among them wins.
template <class Pick> double extreme(const std::vector<double> &numbers, Pick pick)
{
    if (numbers.empty())
        return 0;
    double best = numbers.front();
    for (const double n : numbers) {
        // Comparisons with NaN are false, so without this test the result would depend on where
        // the NaN stands.
        if (std::isnan(n))
            return n;
        best = pick(best, n);
    }
    return best;
}

double arg0(CallArgs &args)
{
    args.require(1);
    return args.number(0);
}

// x scaled by 10^digits, rounded by step, scaled back; digits default to 0.
template <class Step> CellValue roundWith(CallArgs &args, Step step)
{
    args.require(1);
    const double x = args.number(0);
    std::optional<qint64> digits = 0;
    // Within these bounds the power of ten is neither infinite nor zero.
    if (args.has(1))
        digits = wholeNumber(args.number(1), -308, 308);
    if (!digits)
        return CellValue::error(errors::kValue);
    const double factor = std::pow(10.0, double(*digits));
    const double scaled = x * factor;
    // When scaling overflows, x is returned unchanged: 1e300 with 20 digits would become infinite.
    // An x that is NaN or infinite passes through the same way.
    if (!std::isfinite(scaled) || factor == 0 || !std::isfinite(factor))
        return num(x);
    // Negative digits round left of the point: 1234.5 with -2 is scaled to 12.345, ROUND steps it
    // to 12, and dividing by 0.01 gives about 1200.
    return num(step(scaled) / factor);
}

} // namespace

CellValue sum(CallArgs &args)
{
    double total = 0;
    for (const double n : args.numbers())
        total += n;
    return num(total);
}

CellValue average(CallArgs &args)
{
    const std::vector<double> &numbers = args.numbers();
    double total = 0;
    for (const double n : numbers)
        total += n;
    // An empty list gives 0 rather than a division by zero.
    return num(numbers.empty() ? 0 : total / double(numbers.size()));
}

CellValue min(CallArgs &args)
{
    return num(extreme(args.numbers(), [](double a, double b) { return std::min(a, b); }));
}

CellValue max(CallArgs &args)
{
    return num(extreme(args.numbers(), [](double a, double b) { return std::max(a, b); }));
}

CellValue count(CallArgs &args)
{
    return num(double(args.numbers().size()));
}

CellValue counta(CallArgs &args)
{
    qint64 count = 0;
    args.forEachValue([&count](const CellValue &v, qint64 repeat) {
        if (!v.isEmpty())
            count += repeat;
        return true;
    });
    return num(double(count));
}

CellValue countblank(CallArgs &args)
{
    qint64 count = 0;
    args.forEachValue([&count](const CellValue &v, qint64 repeat) {
        if (v.isEmpty())
            count += repeat;
        return true;
    });
    return num(double(count));
}

CellValue product(CallArgs &args)
{
    // Starting at 1 means that a list without numbers gives 1.
    double total = 1;
    for (const double n : args.numbers())
        total *= n;
    return num(total);
}

CellValue sumproduct(CallArgs &args)
{
    // Arguments of one shape multiplied position by position, the products added;
    // entries that are no number count as 0.
    constexpr qint64 kMaxEntries = 10'000'000;
    std::vector<double> totals;
    // -1 marks that no argument has set the shape yet.
    qint64 rows = -1, cols = -1;
    for (int i = 0; i < args.count(); ++i) {
        std::vector<double> entries;
        // An argument that is no range has the shape 1 by 1, so it combines only with other single
        // values.
        qint64 r = 1, c = 1;
        if (args.node(i).type == NodeType::Range && !args.isSingleNamedRange(i)) {
            const RangeRef range = *args.reference(i);
            r = range.maxRow() - range.minRow() + 1;
            c = range.maxCol() - range.minCol() + 1;
            // Tested before the allocation, because a whole-column reference can span a very large
            // number of cells.
            if (r * c > kMaxEntries)
                return CellValue::error(errors::kValue);
            entries.reserve(size_t(r * c));
            args.evaluation().visitRange(range, [&entries](const CellValue &v, qint64 repeat) {
                const double n = v.isNumber() ? v.number : 0;
                // Runs are written out cell by cell, so that equal indexes mean equal places in
                // the ranges.
                entries.insert(entries.end(), size_t(repeat), n);
                return true;
            });
        } else {
            // A reference for which isSingleNamedRange holds counts as one value, read from row1,
            // col1.
            const CellValue v = args.node(i).type == NodeType::Range
                                    ? args.evaluation().readCell(args.reference(i)->sheet, args.reference(i)->row1,
                                                                 args.reference(i)->col1)
                                    : args.value(i);
            entries.push_back(v.isNumber() ? v.number : 0);
        }
        if (rows < 0) {
            rows = r;
            cols = c;
            totals = std::move(entries);
        } else {
            // The shape must agree, not just the size: 2 by 3 against 3 by 2 is refused. For equal
            // shapes, 1, 2, 3 and 4, 5, 6 give 4 + 10 + 18 = 32.
            if (r != rows || c != cols)
                return CellValue::error(errors::kValue);
            for (size_t k = 0; k < totals.size(); ++k)
                totals[k] *= entries[k];
        }
    }
    double total = 0;
    for (const double t : totals)
        total += t;
    return num(total);
}

CellValue median(CallArgs &args)
{
    std::vector<double> values = numbersOf(args);
    if (values.empty())
        return num(0);
    const size_t mid = values.size() / 2;
    // Only the element at mid is put in its sorted place, with nothing larger before it, which is
    // cheaper than a full sort.
    std::nth_element(values.begin(), values.begin() + qsizetype(mid), values.end());
    if (values.size() % 2 == 1)
        return num(values[mid]);
    const double upper = values[mid];
    // For an even count, the other middle value is the largest of the front part: 7, 1, 5, 3 has
    // upper 5 and lower 3, so the median is 4. The front part is not empty, since the size is at
    // least 2 here.
    const double lower = *std::max_element(values.begin(), values.begin() + qsizetype(mid));
    return num((lower + upper) / 2);
}

// Sample deviation, dividing by one less than the count: 2, 4, 6 has mean 4 and squares 8, so the
// result is the root of 8 / 2, which is 2.
CellValue stdev(CallArgs &args)
{
    const std::vector<double> values = numbersOf(args);
    // A single value would make the divisor below zero.
    if (values.size() < 2)
        return CellValue::error(errors::kDiv0);
    double mean = 0;
    for (const double v : values)
        mean += v;
    mean /= double(values.size());
    double squares = 0;
    for (const double v : values)
        squares += (v - mean) * (v - mean);
    return num(std::sqrt(squares / double(values.size() - 1)));
}

CellValue round(CallArgs &args)
{
    // Halves go toward positive infinity: 2.5 gives 3, -2.5 gives -2.
    return roundWith(args, [](double v) { return std::floor(v + 0.5); });
}

CellValue roundup(CallArgs &args)
{
    return roundWith(args, [](double v) { return std::ceil(v); });
}

CellValue rounddown(CallArgs &args)
{
    return roundWith(args, [](double v) { return std::floor(v); });
}

CellValue abs(CallArgs &args) { return num(std::fabs(arg0(args))); }
CellValue sqrt(CallArgs &args) { return num(std::sqrt(arg0(args))); }

CellValue power(CallArgs &args)
{
    args.require(2);
    return num(std::pow(args.number(0), args.number(1)));
}

CellValue mod(CallArgs &args)
{
    args.require(2);
    const double x = args.number(0);
    const double y = args.number(1);
    // Tested first because fmod by zero gives NaN instead of an error value.
    if (y == 0)
        return CellValue::error(errors::kDiv0);
    return num(std::fmod(x, y));
}

CellValue intFloor(CallArgs &args) { return num(std::floor(arg0(args))); }
CellValue ceiling(CallArgs &args) { return num(std::ceil(arg0(args))); }
CellValue floor(CallArgs &args) { return num(std::floor(arg0(args))); }
CellValue pi(CallArgs &) { return num(std::numbers::pi); }
CellValue exp(CallArgs &args) { return num(std::exp(arg0(args))); }
CellValue ln(CallArgs &args) { return num(std::log(arg0(args))); }
CellValue log10(CallArgs &args) { return num(std::log10(arg0(args))); }
CellValue sin(CallArgs &args) { return num(std::sin(arg0(args))); }
CellValue cos(CallArgs &args) { return num(std::cos(arg0(args))); }
CellValue tan(CallArgs &args) { return num(std::tan(arg0(args))); }

CellValue pmt(CallArgs &args)
{
    // PMT(rate, periods, present value, future value = 0, type = 0): the payment per period.
    args.require(3);
    const double rate = args.number(0);
    const double periods = args.number(1);
    const double present = args.number(2);
    const double future = args.has(3) ? args.number(3) : 0;
    // Any non-zero type becomes 1, meaning payment at the start of each period.
    const double type = args.has(4) && args.number(4) != 0 ? 1 : 0;
    // Without interest the general formula would divide zero by zero, so the amount is spread
    // evenly: 10 periods on 1000 give -100.
    if (rate == 0) {
        if (periods == 0)
            return CellValue::error(errors::kDiv0);
        return num(-(present + future) / periods);
    }
    const double growth = std::pow(1 + rate, periods);
    // At rate 0.1 over 2 periods on 100, growth is 1.21 and the payment -0.1 * 121 / 0.21, about
    // -57.62. Type 1 divides this further by 1.1, since each payment earns one more period of
    // interest.
    const double divisor = (1 + rate * type) * (growth - 1);
    // Reached with zero periods, where growth is 1.
    if (divisor == 0)
        return CellValue::error(errors::kDiv0);
    return num(-rate * (present * growth + future) / divisor);
}

} // namespace sheets::fn
