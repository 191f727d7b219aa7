#pragma once
// The newest release whose news each user has been shown, so the launcher shows only
// what came after it.
#include <QString>
#include <optional>

namespace frame {

class KeyValueStore;

class SeenReleases
{
public:
    explicit SeenReleases(KeyValueStore &storage) : m_storage(storage) {}

    std::optional<QString> lastSeen(const QString &userId) const;
    void markSeen(const QString &userId, const QString &version);

private:
    KeyValueStore &m_storage;
};

} // namespace frame
