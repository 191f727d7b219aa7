#pragma once
// A storage seen through a watcher: says when its writes start being refused and when they
// are taken again, so the window can tell the user while it lasts. Writes go through
// unchanged, and so do the errors.
#include "key_value_store.h"

#include <functional>

namespace frame {

class WatchedStorage final : public KeyValueStore
{
public:
    explicit WatchedStorage(KeyValueStore &storage) : m_storage(storage) {}

    // The first refused write after good ones, and the first good one after refusals.
    std::function<void(const StorageError &error)> onRefused;
    std::function<void()> onTakenAgain;
    bool refusing() const { return m_refusing; }

    std::optional<QByteArray> get(const QString &key) const override { return m_storage.get(key); }
    void set(const QString &key, const QByteArray &value) override
    {
        watch([&] { m_storage.set(key, value); });
    }
    void remove(const QString &key) override
    {
        watch([&] { m_storage.remove(key); });
    }
    void atomically(const std::function<void()> &writes) override
    {
        watch([&] { m_storage.atomically(writes); });
    }

private:
    template <class Write>
    void watch(const Write &write)
    {
        ++m_depth;
        try {
            write();
        } catch (const StorageError &error) {
            --m_depth;
            if (m_depth == 0 && !m_refusing) {
                m_refusing = true;
                if (onRefused)
                    onRefused(error);
            }
            throw;
        }
        --m_depth;
        if (m_depth == 0 && m_refusing) {
            m_refusing = false;
            if (onTakenAgain)
                onTakenAgain();
        }
    }

    KeyValueStore &m_storage;
    bool m_refusing = false;
    int m_depth = 0; // writes inside atomically() count as one
};

} // namespace frame
