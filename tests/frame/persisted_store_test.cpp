/*
 * Pins down how a PersistedStore loads, merges, migrates and rewrites a JSON envelope made of a
 * state and a version, kept under one key. CounterState converts itself to and from JSON, and
 * CounterStore is a small concrete store that records when its hooks run. A table of cases covers
 * restore(), and the tests after it cover update(), rewrite(), a storage that throws and a store
 * without storage.
 */
#include "suite/frame/model/store/key_value_store.h"
#include "suite/frame/model/store/persisted_store.h"
#include "suite/common/json_fields.h"

#include <gtest/gtest.h>

namespace {

struct CounterState
{
    int count = 0;
    QString label = QStringLiteral("défaut");
    QJsonObject nested{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 2}};
    // Holds the loaded fields this type does not know, so that they survive a load followed by a
    // save.
    QJsonObject extra;

    QJsonObject toJson() const
    {
        // The known fields go in after extra, so their current values win if a key is in both.
        QJsonObject o = extra;
        o.insert(QLatin1String("count"), count);
        o.insert(QLatin1String("label"), label);
        o.insert(QLatin1String("nested"), nested);
        return o;
    }
    static CounterState fromJson(const QJsonObject &o)
    {
        // The values fill the fields by position, so their order must follow the declarations:
        // count, label, nested, extra. Each field is given a value here, so the defaults declared
        // above play no part in this call.
        return {json::integer(o, QLatin1String("count")), json::text(o, QLatin1String("label")),
                o.value(QLatin1String("nested")).toObject(),
                json::without(o, {QLatin1String("count"), QLatin1String("label"), QLatin1String("nested")})};
    }
};

class CounterStore : public frame::PersistedStore<CounterState>
{
public:
    CounterStore(frame::KeyValueStore *kv, int version, bool withMigrate)
        : PersistedStore(QStringLiteral("counter"), version, kv), m_withMigrate(withMigrate)
    {
    }
    // Tells whether restore() took over a saved state: the table expects 0 when the defaults stand
    // and 1 otherwise.
    int afterRestoreCalls = 0;
    int migratedFrom = -1;

protected:
    // Returning nullopt declines the migration, and the table then expects the defaults. Otherwise
    // a state older than version 2 gets a new label and a later one passes unchanged: version 1
    // ends with "migré", version 3 keeps its "x".
    std::optional<QJsonObject> migrate(const QJsonObject &old, int oldVersion) override
    {
        if (!m_withMigrate)
            return std::nullopt;
        migratedFrom = oldVersion;
        QJsonObject next = old;
        if (oldVersion < 2)
            next.insert(QLatin1String("label"), QStringLiteral("migré"));
        return next;
    }
    void afterRestore() override { ++afterRestoreCalls; }

private:
    bool m_withMigrate;
};

// A storage that refuses every write, as a full disk would.
class FullStorage : public frame::MemoryKeyValueStore
{
public:
    void set(const QString &, const QByteArray &) override { throw frame::StorageError(QStringLiteral("disk full")); }
};

} // namespace

struct RestoreCase
{
    const char *name;
    // nullopt means the key is absent from storage, which is a different case from text that
    // cannot be parsed.
    std::optional<QByteArray> saved;
    int storeVersion;
    bool withMigrate;
    int expectedCount;
    const char *expectedLabel;
    // True where restore() must save the state again; in the table that goes with a migration.
    bool writtenBack;
    int afterRestoreCalls;
};

class PersistedStoreRestore : public ::testing::TestWithParam<RestoreCase>
{
};

TEST_P(PersistedStoreRestore, FollowsTheRestoreRules)
{
    const RestoreCase &c = GetParam();
    frame::MemoryKeyValueStore kv;
    if (c.saved)
        kv.set(QStringLiteral("counter"), *c.saved);
    CounterStore store(&kv, c.storeVersion, c.withMigrate);
    store.restore();
    EXPECT_EQ(store.state().count, c.expectedCount);
    EXPECT_EQ(store.state().label, QString::fromUtf8(c.expectedLabel));
    EXPECT_EQ(store.afterRestoreCalls, c.afterRestoreCalls);
    const std::optional<QByteArray> after = kv.get(QStringLiteral("counter"));
    // After a migration the storage must hold the current envelope. Otherwise it must hold exactly
    // what it held before, even if that was unreadable or absent.
    if (c.writtenBack)
        EXPECT_EQ(*after, store.envelopeText());
    else
        EXPECT_EQ(after, c.saved);
}

// A version that is missing or is text does not count as a mismatch: both rows load count 4 into a
// store of version 3 without a migration. A different number, such as 1 against 2, needs
// migrate(), and without it the count falls back to 0 while the old text stays in storage.
INSTANTIATE_TEST_SUITE_P(
    Cases, PersistedStoreRestore,
    ::testing::Values(
        RestoreCase{"NoText", std::nullopt, 0, false, 0, "défaut", false, 0},
        RestoreCase{"Unparsable", QByteArray("{not json"), 0, false, 0, "défaut", false, 0},
        RestoreCase{"SameVersion", QByteArray(R"({"state":{"count":4},"version":0})"), 0, false, 4, "défaut", false, 1},
        RestoreCase{"MissingVersion", QByteArray(R"({"state":{"count":4}})"), 3, false, 4, "défaut", false, 1},
        RestoreCase{"TextVersion", QByteArray(R"({"state":{"count":4},"version":"1"})"), 3, false, 4, "défaut", false, 1},
        RestoreCase{"OtherVersionNoMigrate", QByteArray(R"({"state":{"count":4},"version":1})"), 2, false, 0, "défaut", false, 0},
        RestoreCase{"OlderVersionMigrated", QByteArray(R"({"state":{"count":4},"version":1})"), 2, true, 4, "migré", true, 1},
        RestoreCase{"NewerVersionPassesThrough", QByteArray(R"({"state":{"count":4,"label":"x"},"version":3})"), 2, true, 4, "x", true, 1}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(PersistedStore, EnvelopeIsExactAndEveryUpdateRewrites)
{
    frame::MemoryKeyValueStore kv;
    CounterStore store(&kv, 0, false);
    store.restore();
    EXPECT_FALSE(kv.get(QStringLiteral("counter"))) << "nothing is written before the first update";
    int told = 0;
    // Connected after restore(), so the count covers just the update and the rewrite below.
    QObject::connect(&store, &frame::PersistedStoreBase::changed, [&told] { ++told; });
    store.update([](CounterState &s) { s.count = 1; });
    // QJsonObject keeps its keys sorted, so the text can be compared byte for byte.
    EXPECT_EQ(*kv.get(QStringLiteral("counter")),
              QByteArray(R"({"state":{"count":1,"label":"défaut","nested":{"a":1,"b":2}},"version":0})"));
    // Changing the text behind the store's back shows that rewrite() writes even though the state
    // has not changed.
    kv.set(QStringLiteral("counter"), "tampered");
    store.rewrite();
    EXPECT_NE(*kv.get(QStringLiteral("counter")), QByteArray("tampered"));
    EXPECT_EQ(told, 1) << "an update that hands back the same state tells nobody";
}

// Merging works on whole top-level fields: the saved nested object {z: 9} replaces the default {a:
// 1, b: 2} instead of joining it, while the label, absent from the saved text, keeps its default.
// The legacy field travels through CounterState::extra and comes out again in the text that
// update() writes.
TEST(PersistedStore, ShallowMergeKeepsUnknownFieldsAndReplacesNestedObjects)
{
    frame::MemoryKeyValueStore kv;
    kv.set(QStringLiteral("counter"), R"({"state":{"nested":{"z":9},"legacy":true},"version":0})");
    CounterStore store(&kv, 0, false);
    store.restore();
    EXPECT_EQ(store.state().nested, QJsonObject({{QStringLiteral("z"), 9}}));
    EXPECT_EQ(store.state().label, QStringLiteral("défaut"));
    store.update([](CounterState &s) { s.count = 2; });
    EXPECT_TRUE(kv.get(QStringLiteral("counter"))->contains(R"("legacy":true)"));
}

// The exception passes through update() without undoing the change, so memory holds 7 while the
// storage holds nothing.
TEST(PersistedStore, RefusedWriteReachesTheCallerAndMemoryStands)
{
    FullStorage kv;
    CounterStore store(&kv, 0, false);
    EXPECT_THROW(store.update([](CounterState &s) { s.count = 7; }), frame::StorageError);
    EXPECT_EQ(store.state().count, 7);
}

// A null storage pointer is a valid setup: restore() and update() still work on the state in
// memory.
TEST(PersistedStore, WithoutStorageWorksInMemory)
{
    CounterStore store(nullptr, 0, false);
    store.restore();
    store.update([](CounterState &s) { s.count = 3; });
    EXPECT_EQ(store.state().count, 3);
}
