/*
 * Checks when delayed saves are written, using a clock moved by hand so that each write time is
 * exact. Each schedule() restarts the pause, while the maximum wait runs from the first unsaved
 * change. The write callback's answer becomes the status, and flushing or destroying the object
 * writes pending work at once.
 */
#include "suite/common/autosave/autosave.h"
#include "support/manual_clock.h"

#include <gtest/gtest.h>

namespace {

struct Counter
{
    QList<qint64> writesAt;
    autosave::SaveStatus answer = autosave::SaveStatus::Saved;
};

// The callback keeps references to the clock and the counter, and destruction may call it. Both
// must therefore be declared before the autosave, so that they outlive it.
std::unique_ptr<autosave::Autosave> autosaveOn(ManualClock &clock, Counter &counter, qint64 delayMs,
                                     qint64 maxWaitMs = autosave::Autosave::kMaxWaitMs)
{
    return std::make_unique<autosave::Autosave>(delayMs, [&] {
        counter.writesAt.append(clock.nowMs());
        return counter.answer;
    }, maxWaitMs);
}

} // namespace

TEST(Autosave, ContinuousTypingIsStillSavedEveryMaximumWait)
{
    ManualClock clock;
    const qint64 start = clock.nowMs();
    Counter counter;
    auto autosave = autosaveOn(clock, counter, 1500);
    // A key every 200 ms for twelve seconds never leaves a 1.5 s pause.
    for (int i = 0; i < 60; ++i) {
        autosave->schedule();
        clock.advance(200);
    }
    // The first key comes at 0 and forces a write at 5000; the key at 5000 opens the next wait,
    // which ends at 10000. The last key, at 11800, is written 1500 later, at 13300.
    EXPECT_EQ(counter.writesAt, (QList<qint64>{start + 5000, start + 10000}));
    clock.advance(1500);
    EXPECT_EQ(counter.writesAt.size(), 3) << "the last keys are written after the pause";
    EXPECT_EQ(autosave->status(), autosave::SaveStatus::Saved);
}

TEST(Autosave, WithoutMaximumWaitOnlyAPauseWrites)
{
    ManualClock clock;
    Counter counter;
    auto autosave = autosaveOn(clock, counter, 1000, autosave::Autosave::kNoMaxWait);
    for (int i = 0; i < 20; ++i) {
        autosave->schedule();
        clock.advance(900);
    }
    EXPECT_TRUE(counter.writesAt.isEmpty());
    EXPECT_TRUE(autosave->hasPending());
    // The last schedule was 900 ms ago, so these 100 ms complete the pause.
    clock.advance(100);
    EXPECT_EQ(counter.writesAt.size(), 1);
}

TEST(Autosave, StatusFollowsTheWriteAndMissingWritesNothingMore)
{
    ManualClock clock;
    Counter counter;
    auto autosave = autosaveOn(clock, counter, 100);
    QList<autosave::SaveStatus> statuses;
    QObject::connect(autosave.get(), &autosave::Autosave::statusChanged, [&](autosave::SaveStatus s) { statuses.append(s); });
    counter.answer = autosave::SaveStatus::Failed;
    autosave->schedule();
    clock.advance(100);
    counter.answer = autosave::SaveStatus::Missing;
    autosave->schedule();
    autosave->flush();
    // After Missing, scheduling neither reports Pending nor leads to a write, which is why the
    // list ends there.
    autosave->schedule();
    autosave->flush();
    EXPECT_EQ(statuses, (QList<autosave::SaveStatus>{autosave::SaveStatus::Pending, autosave::SaveStatus::Failed, autosave::SaveStatus::Pending,
                                           autosave::SaveStatus::Missing}));
    EXPECT_EQ(counter.writesAt.size(), 2) << "a record found missing is never written again";
}

TEST(Autosave, DestructionAndFlushAllWriteWhatIsPendingOnce)
{
    ManualClock clock;
    Counter first;
    Counter second;
    auto a = autosaveOn(clock, first, 1000);
    auto b = autosaveOn(clock, second, 1000);
    a->schedule();
    b->schedule();
    autosave::Autosave::flushAll();
    EXPECT_EQ(first.writesAt.size(), 1);
    EXPECT_EQ(second.writesAt.size(), 1);
    clock.advance(5000);
    EXPECT_EQ(first.writesAt.size(), 1) << "nothing left to write after the flush";

    b->schedule();
    int notices = 0;
    // Connected after schedule(), so the Pending notice is not counted.
    QObject::connect(b.get(), &autosave::Autosave::statusChanged, [&] { ++notices; });
    b.reset();
    EXPECT_EQ(second.writesAt.size(), 2) << "going away writes what is pending";
    EXPECT_EQ(notices, 0) << "quietly: the owner may be half gone";

    a->schedule();
    a->discard();
    a.reset();
    EXPECT_EQ(first.writesAt.size(), 1) << "a discarded change is never written";
}
