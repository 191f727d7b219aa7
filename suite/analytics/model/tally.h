#pragma once
// Counting helpers the section computations share.
#include "figures.h"

#include <QHash>

namespace analytics {

// A missing source reads as an empty one.
template <class T>
const T &orEmpty(const T *source)
{
    static const T empty{};
    return source ? *source : empty;
}

class Tally
{
public:
    void add(const QString &key, int amount = 1);
    int value(const QString &key) const { return m_counts.value(key); }
    bool isEmpty() const { return m_counts.isEmpty(); }
    // Most first, then in the order first seen; `limit` < 0 keeps all.
    QList<Count> ranked(int limit = -1) const;
    // The given keys in their order; zero counts dropped when asked.
    QList<Count> inOrder(const QStringList &keys, bool dropZero) const;

private:
    QHash<QString, int> m_counts;
    QStringList m_seen;
};

// The first `n` of the records by a key, largest first, stable on ties.
template <class T, class Key>
QList<T> topBy(QList<T> records, qsizetype n, Key key)
{
    std::stable_sort(records.begin(), records.end(), [&](const T &a, const T &b) { return key(a) > key(b); });
    if (records.size() > n)
        records.resize(n);
    return records;
}

// Drive's figures outside the trash, and the size of the trash's content left out.
DriveCounts driveCounts(const Sources &sources);

} // namespace analytics
