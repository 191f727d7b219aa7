#pragma once
// Writes a list saved in chunks (suite/common/chunked_list.h) into a key-value store, and
// reads it back.
#include "key_value_store.h"
#include "suite/common/chunked_list.h"

#include <QStringList>

namespace chunked {

// Writes the plan's fresh chunks, then the envelope under storeName. New chunks go under
// keys the saved envelope does not name, so until the envelope is written the saved list
// is the old one, whole: a failure removes what was written and rethrows. The retired
// chunks are removed afterwards; the envelope lists them, so those that fail stay retired
// in the returned layout and a later save removes them.
template <class Record, class KeyOf, class TextOf>
Layout<Record> save(frame::KeyValueStore &kv, const QString &storeName, Plan<Record> plan, const QByteArray &envelope,
                    KeyOf keyOf, TextOf textOf)
{
    QStringList written;
    try {
        for (const qsizetype i : std::as_const(plan.fresh)) {
            const Chunk<Record> &chunk = plan.layout.chunks.at(i);
            const QString key = keyOf(storeName, chunk.number);
            kv.set(key, textOf(chunk));
            written.append(key);
        }
        kv.set(storeName, envelope);
    } catch (const frame::StorageError &) {
        for (const QString &key : std::as_const(written)) {
            try {
                kv.remove(key);
            } catch (const frame::StorageError &) {
                // Left for a later save, which writes the same key again.
            }
        }
        throw;
    }

    QList<qint64> left;
    for (const qint64 number : std::as_const(plan.layout.retired)) {
        try {
            kv.remove(keyOf(storeName, number));
        } catch (const frame::StorageError &) {
            left.append(number);
        }
    }
    plan.layout.retired = left;
    return std::move(plan.layout);
}

// Reads the records of the chunks the layout names, in list order. A chunk that is missing
// or cannot be read is told to `unreadable` and left out of the layout: it is never
// overwritten (its number stays below next) nor removed (it is not retired).
template <class Record, class KeyOf, class ReadChunk, class Unreadable>
QList<Record> load(const frame::KeyValueStore &kv, const QString &storeName, Layout<Record> &layout, KeyOf keyOf,
                   ReadChunk readChunk, Unreadable unreadable)
{
    QList<Chunk<Record>> readable;
    readable.reserve(layout.chunks.size());
    qsizetype count = 0;
    for (Chunk<Record> &chunk : layout.chunks) {
        const QString key = keyOf(storeName, chunk.number);
        const std::optional<QByteArray> text = kv.get(key);
        if (!text || !readChunk(*text, chunk.records)) {
            unreadable(key);
            continue;
        }
        count += chunk.records.size();
        readable.append(std::move(chunk));
    }
    QList<Record> records;
    records.reserve(count);
    for (const Chunk<Record> &chunk : std::as_const(readable))
        records.append(chunk.records);
    layout.chunks = std::move(readable);
    return records;
}

} // namespace chunked
