#pragma once
// Long record lists saved in chunks: runs of the list, each under a key of its own and
// named in list order by an envelope. A save rewrites only the chunks whose records
// changed; a chunk's key is never written twice, so the envelope write alone decides
// which list is the saved one. Records need a text `id`.
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <functional>

namespace chunked {

// Chunks are cut at this many records and merged while below the smaller size.
inline constexpr qsizetype largest = 256;
inline constexpr qsizetype smallest = 64;

// Other sizes for lists of larger records, so that one change rewrites little.
struct Sizes
{
    qsizetype largest = chunked::largest;
    qsizetype smallest = chunked::smallest;
};

template <class Record>
struct Chunk
{
    qint64 number = 0;
    QList<Record> records; // as written under the chunk's key
};

// {"chunks":[…],"next":N,"retired":[…]}, the first field named `listName`.
QJsonObject layoutJson(const QList<qint64> &chunks, qint64 next, const QList<qint64> &retired,
                       QLatin1StringView listName = QLatin1StringView("chunks"));
// next is raised above every number named, so a damaged counter never reuses a key;
// negative or non-numeric entries are dropped.
void readLayout(const QJsonObject &object, QList<qint64> &chunks, qint64 &next, QList<qint64> &retired,
                QLatin1StringView listName = QLatin1StringView("chunks"));

// What the envelope names: the chunks in list order, the next unused number, and the
// chunks left over by earlier saves that are still to be removed.
template <class Record>
struct Layout
{
    QList<Chunk<Record>> chunks;
    qint64 next = 0;
    QList<qint64> retired;

    QJsonObject toJson() const
    {
        QList<qint64> named;
        named.reserve(chunks.size());
        for (const Chunk<Record> &chunk : chunks)
            named.append(chunk.number);
        return layoutJson(named, next, retired);
    }
    // The numbers only; the records are read from each chunk.
    static Layout fromJson(const QJsonObject &object)
    {
        Layout layout;
        QList<qint64> named;
        readLayout(object, named, layout.next, layout.retired);
        for (const qint64 number : named)
            layout.chunks.append(Chunk<Record>{number, {}});
        return layout;
    }
};

template <class Record>
struct Plan
{
    Layout<Record> layout;  // what the envelope will name once written
    QList<qsizetype> fresh; // indexes of layout.chunks that must be written first
};

struct Run
{
    qsizetype begin;
    qsizetype end;
    qsizetype kept; // index of the saved chunk it is, or -1 when written anew
};

// Cuts `count` records into runs. keptAt(at) names the saved chunk that holds the records
// from `at` on unchanged (or -1), sizeOf(chunk) its size.
QList<Run> cutRuns(qsizetype count, const std::function<qsizetype(qsizetype)> &keptAt,
                   const std::function<qsizetype(qsizetype)> &sizeOf, Sizes sizes = {});

// Copies of one list or text share their data, so most comparisons end at the pointer.
template <class T>
bool sameData(const T &a, const T &b)
{
    return (a.size() == b.size() && a.constData() == b.constData()) || a == b;
}

// Every saved chunk whose records are still a run of the list, unchanged by `same`, is
// kept; the rest is cut into new chunks numbered from saved.next. Chunks saved but no
// longer named are added to the retired list.
template <class Record, class Same>
Plan<Record> plan(const Layout<Record> &saved, const QList<Record> &records, Same same, Sizes sizes = {})
{
    QHash<QString, qsizetype> startOf;
    startOf.reserve(saved.chunks.size());
    for (qsizetype i = 0; i < saved.chunks.size(); ++i)
        if (!saved.chunks.at(i).records.isEmpty())
            startOf.insert(saved.chunks.at(i).records.first().id, i);
    const auto keptAt = [&](qsizetype at) -> qsizetype {
        const qsizetype found = startOf.value(records.at(at).id, -1);
        if (found < 0)
            return -1;
        const QList<Record> &held = saved.chunks.at(found).records;
        if (held.size() > records.size() - at)
            return -1;
        for (qsizetype i = 0; i < held.size(); ++i)
            if (!same(held.at(i), records.at(at + i)))
                return -1;
        return found;
    };
    const auto sizeOf = [&](qsizetype chunk) { return saved.chunks.at(chunk).records.size(); };

    Plan<Record> result;
    result.layout.next = saved.next;
    QSet<qint64> kept;
    for (const Run &run : cutRuns(records.size(), keptAt, sizeOf, sizes)) {
        Chunk<Record> chunk;
        if (run.kept >= 0) {
            chunk.number = saved.chunks.at(run.kept).number;
            kept.insert(chunk.number);
        } else {
            chunk.number = result.layout.next++;
            result.fresh.append(result.layout.chunks.size());
        }
        chunk.records = records.mid(run.begin, run.end - run.begin);
        result.layout.chunks.append(std::move(chunk));
    }
    result.layout.retired = saved.retired;
    for (const Chunk<Record> &chunk : saved.chunks)
        if (!kept.contains(chunk.number) && !result.layout.retired.contains(chunk.number))
            result.layout.retired.append(chunk.number);
    return result;
}

} // namespace chunked
