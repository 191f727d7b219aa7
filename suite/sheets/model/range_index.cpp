/*
 * Answers lookups, criteria counts and equality sums over a range held as runs of repeated values.
 * RangeIndex keeps the runs and derives three structures from them: text hashes, sorted numbers
 * with prefix counts, and running extremes. A query first passes through the once-flag of the
 * structure it needs, then only reads it. SumIndex has no lazy part: its constructor pairs two run
 * lists and its sums are plain hash reads.
 */
#include "range_index.h"

#include "criteria.h"
#include "evaluation.h"

#include <algorithm>
#include <cmath>

namespace sheets {

RangeIndex::RangeIndex(std::vector<ValueRun> runs) : m_runs(std::move(runs))
{
    // The size is the end of the last run, so runs must come in position order: runs of 3 and 2
    // values starting at 0 and 3 give 5.
    m_size = m_runs.empty() ? 0 : m_runs.back().start + m_runs.back().count;
}

// Fills both text hashes in one pass, since firstText and the text criteria share one once-flag.
void RangeIndex::buildTexts()
{
    for (const ValueRun &run : m_runs) {
        const QString text = toText(run.value);
        TextEntry &entry = m_texts[text.toCaseFolded()];
        // A zero count marks an entry the hash has just created. Runs come in reading order, so
        // the start kept here is the earliest and later duplicates only add to the count.
        if (entry.count == 0)
            entry.first = run.start;
        entry.count += run.count;
        m_lowered[text.toLower()] += run.count;
    }
}

void RangeIndex::buildNumbers()
{
    std::vector<std::pair<double, qint64>> numbers;
    numbers.reserve(m_runs.size());
    for (const ValueRun &run : m_runs) {
        const double n = toNumber(run.value);
        // NaN must stay out of the sorted list: it compares false with everything, which would
        // break both the sort and the binary searches in count.
        if (std::isnan(n)) {
            m_nanCount += run.count;
            continue;
        }
        numbers.emplace_back(n, run.count);
        // Minus zero and zero share the key 0.0; firstNumber maps its argument the same way.
        const double key = n == 0 ? 0.0 : n;
        if (!m_firstNumber.contains(key))
            m_firstNumber.insert(key, run.start);
    }
    std::sort(numbers.begin(), numbers.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[n, count] : numbers) {
        if (!m_sorted.empty() && m_sorted.back().first == n)
            m_sorted.back().second += count;
        else
            m_sorted.emplace_back(n, count);
    }
    // Entry i holds how many numbers come before m_sorted[i], and one extra entry holds the total.
    // Counts 2, 1, 4 give 0, 2, 3, 7; without any number the list is just 0, so back() stays
    // valid.
    m_sortedBefore.resize(m_sorted.size() + 1);
    for (size_t i = 0; i < m_sorted.size(); ++i)
        m_sortedBefore[i + 1] = m_sortedBefore[i] + m_sorted[i].second;
}

// Running extremes are monotonic even when the values are not, which is what lets orderedMatch use
// a binary search on unsorted data.
void RangeIndex::buildOrdered()
{
    m_runMax.reserve(m_runs.size());
    m_runMin.reserve(m_runs.size());
    // NaN is never past a target, so it never ends a walk.
    double high = -INFINITY, low = INFINITY;
    for (const ValueRun &run : m_runs) {
        const double n = toNumber(run.value);
        if (!std::isnan(n)) {
            high = std::max(high, n);
            low = std::min(low, n);
        }
        m_runMax.push_back(high);
        m_runMin.push_back(low);
    }
}

std::optional<qint64> RangeIndex::firstText(const QString &text)
{
    std::call_once(m_textsBuilt, [this] { buildTexts(); });
    const auto found = m_texts.constFind(text.toCaseFolded());
    if (found == m_texts.cend())
        return std::nullopt;
    return found->first;
}

std::optional<qint64> RangeIndex::firstNumber(double n)
{
    std::call_once(m_numbersBuilt, [this] { buildNumbers(); });
    const auto found = m_firstNumber.constFind(n == 0 ? 0.0 : n);
    if (found == m_firstNumber.cend())
        return std::nullopt;
    return *found;
}

qint64 RangeIndex::orderedMatch(double target, bool ascending)
{
    std::call_once(m_orderedBuilt, [this] { buildOrdered(); });
    // The walk stops at the first run past the target; the running extremes find it.
    const auto &extremes = ascending ? m_runMax : m_runMin;
    // For values 1, 3, 2, 5 and target 2, the running maxima are 1, 3, 3, 5; the first above 2 is
    // at index 1, so one value is walked over although a 2 follows. Descending looks for the first
    // running minimum below the target, hence the reversed comparison.
    const auto past = ascending ? std::upper_bound(extremes.begin(), extremes.end(), target)
                                : std::upper_bound(extremes.begin(), extremes.end(), target, std::greater<double>());
    const size_t run = size_t(past - extremes.begin());
    return run < m_runs.size() ? m_runs[run].start : m_size;
}

qint64 RangeIndex::count(const Criterion &criterion)
{
    using Mode = Criterion::Mode;
    using Op = Criterion::Op;
    switch (criterion.mode()) {
    case Mode::TextEqual:
    case Mode::TextNotEqual: {
        std::call_once(m_textsBuilt, [this] { buildTexts(); });
        const auto found = m_texts.constFind(criterion.text().toCaseFolded());
        const qint64 equal = found == m_texts.cend() ? 0 : found->count;
        // The complement is taken from the full size, so values of every kind that do not have
        // this text count as different.
        return criterion.mode() == Mode::TextEqual ? equal : m_size - equal;
    }
    // A pattern has no single key to look up, so each distinct lower-case text is tested once and
    // brings in the count of all its occurrences.
    case Mode::Pattern: {
        std::call_once(m_textsBuilt, [this] { buildTexts(); });
        qint64 n = 0;
        for (auto it = m_lowered.cbegin(); it != m_lowered.cend(); ++it)
            if (wildcardMatch(it.key(), criterion.text()))
                n += it.value();
        return n;
    }
    case Mode::NumberEqual:
    case Mode::Compare:
        break;
    }
    std::call_once(m_numbersBuilt, [this] { buildNumbers(); });
    const double m = criterion.number();
    auto before = [this](auto it) { return m_sortedBefore[size_t(it - m_sorted.begin())]; };
    // With numbers 1 (twice), 3 (once) and 5 (four times) and a criterion of 3, below is 2 and
    // upTo is 3. Equality then gives 1, Ge gives 7 - 2 = 5 and Gt gives 7 - 3 = 4.
    const qint64 below = before(std::lower_bound(m_sorted.begin(), m_sorted.end(), m,
                                                 [](const auto &e, double v) { return e.first < v; }));
    const qint64 upTo = before(std::upper_bound(m_sorted.begin(), m_sorted.end(), m,
                                                [](double v, const auto &e) { return v < e.first; }));
    const qint64 numbers = m_sortedBefore.back();
    if (criterion.mode() == Mode::NumberEqual)
        return upTo - below;
    switch (criterion.op()) {
    case Op::Ge: return numbers - below;
    case Op::Gt: return numbers - upTo;
    case Op::Le: return upTo;
    case Op::Lt: return below;
    case Op::Eq: return upTo - below;
    case Op::Ne: return m_size - (upTo - below); // NaN differs from every number
    }
    return 0;
}

// Both lists must be in position order, and weights without gaps, because w only moves forward and
// is never reset between value runs.
SumIndex::SumIndex(const std::vector<ValueRun> &values, const std::vector<ValueRun> &weights)
{
    // Walks both run lists by position; every matching position adds its weight, in order.
    size_t w = 0;
    for (const ValueRun &run : values) {
        const QString text = toText(run.value).toCaseFolded();
        const double n = toNumber(run.value);
        // This reference and the pointer below stay valid through the inner loop, as neither hash
        // gains a key before the next value run.
        double &byText = m_byText[text];
        double *byNumber = std::isnan(n) ? nullptr : &m_byNumber[n == 0 ? 0.0 : n];
        for (qint64 p = run.start; p < run.start + run.count;) {
            while (w < weights.size() && weights[w].start + weights[w].count <= p)
                ++w;
            // Positions past the last weight add nothing, but the outer loop goes on.
            if (w == weights.size())
                break;
            // The step ends where either run ends: values at 0 to 4 against weights at 0 to 2 and
            // 3 to 9 are handled as 0 to 2, then 3 to 4.
            const qint64 end = std::min(run.start + run.count, weights[w].start + weights[w].count);
            const double weight = toNumber(weights[w].value);
            if (weight != 0)
                for (qint64 k = p; k < end; ++k) {
                    // The weight is added once per position instead of multiplied by the length,
                    // since rounding differs: ten additions of 0.1 do not give exactly 1.
                    byText += weight;
                    if (byNumber)
                        *byNumber += weight;
                }
            p = end;
        }
    }
}

std::optional<double> SumIndex::sum(const Criterion &criterion) const
{
    // A key that was never seen sums to 0; nullopt is kept for criteria this index cannot answer.
    if (criterion.mode() == Criterion::Mode::TextEqual)
        return m_byText.value(criterion.text().toCaseFolded(), 0);
    if (criterion.mode() == Criterion::Mode::NumberEqual) {
        const double m = criterion.number();
        return m_byNumber.value(m == 0 ? 0.0 : m, 0);
    }
    return std::nullopt;
}

} // namespace sheets
