#pragma once
// The edits of a document not yet saved to its record, kept apart from it about once a
// second, so that a crash between two saves loses at most the last second of typing. A
// journal applies only on top of the record it was written against: when the record has
// changed since, the journal is stale and goes.
#include <QJsonObject>
#include <optional>

namespace frame {
class KeyValueStore;
}

namespace writer {

class RecoveryJournal
{
public:
    explicit RecoveryJournal(frame::KeyValueStore &storage) : m_storage(storage) {}

    // The fields the record lacks, written against the record as of `recordUpdatedAt`.
    void record(const QString &docId, const QString &recordUpdatedAt, const QJsonObject &fields);
    // What a crash left for the record as it is now; a stale journal goes.
    std::optional<QJsonObject> pending(const QString &docId, const QString &recordUpdatedAt);
    void clear(const QString &docId);

private:
    frame::KeyValueStore &m_storage;
};

} // namespace writer
