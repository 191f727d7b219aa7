/*
 * Counts occurrences of text keys and returns them ranked or in an order the caller gives.
 */
#include "tally.h"

#include <algorithm>

namespace analytics {

void Tally::add(const QString &key, int amount)
{
    auto it = m_counts.find(key);
    if (it == m_counts.end()) {
        m_counts.insert(key, amount);
        // A QHash has no dependable order, so first appearances are recorded here; ranked() relies
        // on them to order equal counts.
        m_seen.append(key);
    } else {
        *it += amount;
    }
}

QList<Count> Tally::ranked(int limit) const
{
    QList<Count> all;
    all.reserve(m_seen.size());
    for (const QString &key : m_seen)
        all.append({key, m_counts.value(key), {}});
    std::stable_sort(all.begin(), all.end(), [](const Count &a, const Count &b) { return a.value > b.value; });
    if (limit >= 0 && all.size() > limit)
        all.resize(limit);
    return all;
}

QList<Count> Tally::inOrder(const QStringList &keys, bool dropZero) const
{
    QList<Count> all;
    for (const QString &key : keys) {
        // A key that was not added reads as 0.
        const int n = m_counts.value(key);
        if (n > 0 || !dropZero)
            all.append({key, n, {}});
    }
    return all;
}

} // namespace analytics
