#pragma once
// Indexes of one range's values, built once per evaluation pass and shared by every
// formula (and every core) that looks into the range, so lookups and criteria over a column cost a hash
// or a binary search instead of a walk. Each answer is the one the walk in reading order
// gives: first matches, case rules, sums added in reading order.
#include "cell_value.h"

#include <QHash>
#include <mutex>
#include <optional>
#include <vector>

namespace sheets {

class Criterion;

// Values of a range in reading order as runs (a run repeats one value).
struct ValueRun
{
    CellValue value;
    qint64 start = 0;
    qint64 count = 1;
};

class RangeIndex
{
public:
    explicit RangeIndex(std::vector<ValueRun> runs);

    qint64 size() const { return m_size; }
    // 0-based position of the first value whose text equals `text` regardless of case.
    std::optional<qint64> firstText(const QString &text);
    // 0-based position of the first value whose number (to-number rule) equals n.
    std::optional<qint64> firstNumber(double n);
    // How many leading values MATCH type 1 (ascending) or -1 walks over for target.
    qint64 orderedMatch(double target, bool ascending);
    // How many values meet the criterion.
    qint64 count(const Criterion &criterion);

private:
    struct TextEntry
    {
        qint64 first = 0;
        qint64 count = 0;
    };
    void buildTexts();
    void buildNumbers();
    void buildOrdered();

    std::vector<ValueRun> m_runs;
    qint64 m_size = 0;
    // Each part is built on first use, once even when several threads ask at once; the
    // queries only read.
    std::once_flag m_textsBuilt, m_numbersBuilt, m_orderedBuilt;
    QHash<QString, TextEntry> m_texts; // case-folded text
    QHash<QString, qint64> m_lowered;  // lower-case text -> count, for patterns
    std::vector<std::pair<double, qint64>> m_sorted; // numbers (no NaN) with counts, ascending
    std::vector<qint64> m_sortedBefore; // counts before each entry of m_sorted
    qint64 m_nanCount = 0;
    QHash<double, qint64> m_firstNumber;
    std::vector<double> m_runMax, m_runMin; // running max and min of the runs' numbers
};

// SUMIF's sums by key: for each text (case-folded) and each number, the sum of the paired
// numbers of the positions holding it, added in reading order.
class SumIndex
{
public:
    // values: the criteria range; weights: the number summed at each position, as runs.
    SumIndex(const std::vector<ValueRun> &values, const std::vector<ValueRun> &weights);
    // The sum for a criterion of equality (text or number); nullopt for any other.
    std::optional<double> sum(const Criterion &criterion) const;

private:
    QHash<QString, double> m_byText;
    QHash<double, double> m_byNumber;
};

} // namespace sheets
