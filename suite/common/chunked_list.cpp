/*
 * Converts a chunk layout to and from its JSON envelope and decides where a record list is cut.
 * cutRuns() walks the list once, taking over saved chunks that keptAt() recognises and gathering
 * the other records into new runs, so the runs cover the list in order without gaps.
 */
#include "chunked_list.h"

#include "json_fields.h"

#include <QJsonArray>

namespace chunked {

namespace {

using L = QLatin1StringView;

// Chunk numbers are stored as JSON numbers, exact up to 2^53.
constexpr qint64 kMaxNumber = qint64(1) << 53;

QJsonArray numbers(const QList<qint64> &list)
{
    QJsonArray array;
    for (const qint64 n : list)
        array.append(double(n));
    return array;
}

QList<qint64> readNumbers(const QJsonValue &value, qint64 &next)
{
    QList<qint64> list;
    for (const QJsonValue &item : value.toArray()) {
        const double stored = item.toDouble(-1);
        // Non-numbers arrive as -1 and fail the range test; the negated form also turns away NaN
        // before the cast.
        if (!(stored >= 0 && stored <= double(kMaxNumber)))
            continue; // not a chunk this program wrote
        const qint64 number = qint64(stored);
        list.append(number);
        next = std::max(next, number + 1);
    }
    return list;
}

} // namespace

QJsonObject layoutJson(const QList<qint64> &chunks, qint64 next, const QList<qint64> &retired, L listName)
{
    return {{listName, numbers(chunks)}, {L("next"), double(next)}, {L("retired"), numbers(retired)}};
}

void readLayout(const QJsonObject &object, QList<qint64> &chunks, qint64 &next, QList<qint64> &retired, L listName)
{
    // The counter is read first because both readNumbers() calls raise it: with next at 3 and a
    // retired chunk 7, it ends at 8.
    next = json::wholeNumber(object, L("next"), 0, kMaxNumber);
    chunks = readNumbers(object.value(listName), next);
    retired = readNumbers(object.value(L("retired")), next);
}

// A chunk that keptAt() names must hold at least one record, or `at` would stop advancing.
QList<Run> cutRuns(qsizetype count, const std::function<qsizetype(qsizetype)> &keptAt,
                   const std::function<qsizetype(qsizetype)> &sizeOf, Sizes sizes)
{
    const qsizetype largest = sizes.largest;
    const qsizetype smallest = sizes.smallest;
    QList<Run> runs;
    qsizetype pending = 0; // start of the records not yet in a run

    // Small runs join their neighbour, so records added one by one never leave a trail
    // of tiny chunks.
    auto cut = [&](qsizetype end) {
        if (end == pending)
            return;
        const qsizetype size = end - pending;
        if (!runs.isEmpty()) {
            Run &last = runs.last();
            const qsizetype lastSize = last.end - last.begin;
            if ((size < smallest || lastSize < smallest) && lastSize + size <= largest) {
                last.end = end;
                // The joined run no longer matches a saved chunk, so it is written anew. With
                // limits 256 and 64, 10 records added after a kept run of 44 give one new run of
                // 54.
                last.kept = -1;
                pending = end;
                return;
            }
        }
        runs.append({pending, end, -1});
        pending = end;
    };

    qsizetype at = 0;
    while (at < count) {
        const qsizetype found = keptAt(at);
        if (found >= 0) {
            const qsizetype size = sizeOf(found);
            const qsizetype waiting = at - pending;
            // When the gap or the saved chunk is small, the chunk is passed over but stays
            // pending, so both go into the next cut together.
            if (waiting > 0 && (waiting < smallest || size < smallest) && waiting + size <= largest) {
                at += size;
                continue;
            }
            cut(at);
            runs.append({at, at + size, found});
            at += size;
            pending = at;
            continue;
        }
        ++at;
        if (at - pending >= largest)
            cut(at);
    }
    cut(count);
    return runs;
}

} // namespace chunked
