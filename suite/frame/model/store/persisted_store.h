#pragma once
// A named application store saved after every change as {"state":…,"version":N} in the
// key-value store, and restored from it once when created.
//
// Invariants:
// - every update writes the saved text again, even when nothing changed;
// - restore never writes, except right after a migration;
// - a refused write throws StorageError from the update that caused it, after the
//   in-memory state and the listeners have taken the change.
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace frame {

class KeyValueStore;

class PersistedStoreBase : public QObject
{
    Q_OBJECT
public:
    // kv may be null: the store then lives in memory and says so on every update.
    PersistedStoreBase(QString name, int version, KeyValueStore *kv);

    const QString &name() const { return m_name; }
    int version() const { return m_version; }

    // Reads the saved text and installs it; called once by the code that creates the store.
    void restore();

    // The text the store saves now (UTF-8).
    QByteArray envelopeText() const;

Q_SIGNALS:
    void changed();

protected:
    // Every data field of the state, unknown fields included.
    virtual QJsonObject stateJson() const = 0;
    // What goes into the saved text; by default the whole state.
    virtual QJsonObject savedJson() const { return stateJson(); }
    // The saved selection as compact JSON; stores with large states may override it to
    // reuse the text of records that did not change.
    virtual QByteArray savedStateText() const;
    virtual void installState(const QJsonObject &state) = 0;
    // Brings a saved state of another version to the current layout; nullopt means the
    // store has no migration.
    virtual std::optional<QJsonObject> migrate(const QJsonObject &, int) { return std::nullopt; }
    virtual void afterRestore() {}
    // Writes the saved text under the store's name. Stores that keep parts of their state
    // under keys of their own override it; whatever they write, a throw must leave the
    // saved state as it was.
    virtual void write(KeyValueStore &kv);

    // Tells the listeners (when notify) and writes the saved text.
    void commit(bool notify);
    // Emits changed(); a store that says what changed adds its own notice.
    virtual void tellListeners() { Q_EMIT changed(); }
    // {"state":stateText,"version":N}
    QByteArray envelopeOf(const QByteArray &stateText) const;
    // Null when the store lives in memory.
    KeyValueStore *storage() const { return m_kv; }

private:
    QString m_name;
    int m_version;
    KeyValueStore *m_kv;
};

// A store whose state is a typed record with toJson() and a static fromJson(); fromJson
// receives the defaults merged with the saved fields and keeps fields it does not know.
template <class State>
class PersistedStore : public PersistedStoreBase
{
public:
    PersistedStore(QString name, int version, KeyValueStore *kv)
        : PersistedStoreBase(std::move(name), version, kv)
    {
    }

    const State &state() const { return m_state; }

    void update(const std::function<void(State &)> &change)
    {
        State next = m_state;
        change(next);
        m_state = std::move(next);
        commit(true);
    }

    void replace(State next)
    {
        m_state = std::move(next);
        commit(true);
    }

    // An update that hands back the same state: saved again, nobody told.
    void rewrite() { commit(false); }

protected:
    QJsonObject stateJson() const override { return m_state.toJson(); }
    void installState(const QJsonObject &state) override { m_state = State::fromJson(state); }

    State m_state;
};

} // namespace frame
