// The comments and versions stores and the automatic version scheduler.
#include "suite/frame/model/library/document_library.h"
#include "suite/frame/model/store/key_value_store.h"
#include "suite/writer/model/review/comments_store.h"
#include "suite/writer/model/review/version_scheduler.h"
#include "suite/writer/model/review/versions_store.h"
#include "support/manual_clock.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace writer;

namespace {

// The words are pasted into the JSON text as they are, so they must not contain quotes or
// backslashes: the result would no longer parse and the function would return an empty object.
QJsonObject textOf(const QString &words)
{
    return QJsonDocument::fromJson(QStringLiteral(R"({"type":"doc","content":[{"type":"paragraph","content":[{"type":"text","text":"%1"}]}]})")
                                       .arg(words).toUtf8()).object();
}

} // namespace

TEST(CommentsStore, CommentsRepliesAndResolvingSurviveARestart)
{
    frame::MemoryKeyValueStore kv;
    {
        CommentsStore store(&kv);
        // The text is trimmed before it is stored, and a text of nothing but white space is
        // refused with an empty optional.
        const std::optional<WriterComment> first = store.addComment(QStringLiteral("d1"), QStringLiteral("le passage"), QStringLiteral("  À revoir  "), QStringLiteral("Marie"));
        ASSERT_TRUE(first);
        EXPECT_EQ(first->text, QStringLiteral("À revoir"));
        EXPECT_FALSE(store.addComment(QStringLiteral("d1"), QStringLiteral("x"), QStringLiteral(" \n "), QStringLiteral("Marie")));
        store.addComment(QStringLiteral("d2"), QStringLiteral("ailleurs"), QStringLiteral("autre"), QStringLiteral("Paul"));
        // Reads the id straight from the optional, which holds because this text is not blank.
        const QString second = store.addComment(QStringLiteral("d1"), QStringLiteral("b"), QStringLiteral("deux"), QStringLiteral("Paul"))->id;
        EXPECT_TRUE(store.addReply(first->id, QStringLiteral(" d'accord "), QStringLiteral("Paul")));
        EXPECT_FALSE(store.addReply(first->id, QStringLiteral("   "), QStringLiteral("Paul")));
        // A reply needs a comment that exists as well as a text; an unknown id is refused and
        // creates nothing.
        EXPECT_FALSE(store.addReply(QStringLiteral("inconnu"), QStringLiteral("texte"), QStringLiteral("Paul")));
        store.resolveComment(second);
        // Two comments were added to d1 and one of them is resolved, which leaves 1. The comment
        // on d2 is not counted.
        EXPECT_EQ(store.openCount(QStringLiteral("d1")), 1);
    }
    // The first store is destroyed at the end of its block, so what this one shows after restore()
    // can have come only from the key-value store.
    CommentsStore store(&kv);
    store.restore();
    // Comments come back in the order they were added. The list is a local copy, so its ids can
    // still be used below while the store changes.
    const QList<WriterComment> comments = store.getDocComments(QStringLiteral("d1"));
    ASSERT_EQ(comments.size(), 2);
    EXPECT_EQ(comments[0].quote, QStringLiteral("le passage"));
    ASSERT_EQ(comments[0].replies.size(), 1);
    EXPECT_EQ(comments[0].replies[0].text, QStringLiteral("d'accord"));
    EXPECT_TRUE(comments[1].resolved);
    store.reopenComment(comments[1].id);
    EXPECT_EQ(store.openCount(QStringLiteral("d1")), 2);
    store.deleteComment(comments[0].id);
    EXPECT_EQ(store.getDocComments(QStringLiteral("d1")).size(), 1);
    EXPECT_EQ(store.getDocComments(QStringLiteral("d2")).size(), 1);
}

TEST(CommentsStore, AuthorIsTheTypedNameThenTheUserThenTheFallback)
{
    // Each name is trimmed before it is judged, so typed blanks count as no name and the next
    // candidate is taken.
    EXPECT_EQ(reviewAuthor(QStringLiteral(" Relecteur "), QStringLiteral("Marie"), QStringLiteral("Vous")), QStringLiteral("Relecteur"));
    EXPECT_EQ(reviewAuthor(QStringLiteral("  "), QStringLiteral("Marie"), QStringLiteral("Vous")), QStringLiteral("Marie"));
    EXPECT_EQ(reviewAuthor({}, {}, QStringLiteral("Vous")), QStringLiteral("Vous"));
}

TEST(ReviewStores, DeletingADocumentTakesItsCommentsAndVersions)
{
    frame::MemoryKeyValueStore kv;
    frame::DocumentLibrary library(&kv);
    // Both stores are handed the library, and that is their sole link to it: the test deletes the
    // document there and calls neither store to clean up.
    CommentsStore comments(&kv, &library);
    VersionsStore versions(&kv, &library);
    const QString gone = library.createDoc(QStringLiteral("writer")).id;
    const QString kept = library.createDoc(QStringLiteral("writer")).id;
    for (const QString &id : {gone, kept}) {
        comments.addComment(id, QStringLiteral("q"), QStringLiteral("t"), QStringLiteral("a"));
        versions.saveVersion(id, QStringLiteral("T"), textOf(QStringLiteral("mot")), QStringLiteral("manual"), 1);
    }
    library.deleteDoc(gone);
    EXPECT_TRUE(comments.getDocComments(gone).isEmpty());
    EXPECT_EQ(versions.count(gone), 0);
    EXPECT_EQ(comments.getDocComments(kept).size(), 1);
    EXPECT_EQ(versions.count(kept), 1);
    // Reads the storage afresh, without a library, to show that the removal was written and not
    // just made in memory. The one comment left is that of the kept document.
    CommentsStore reread(&kv);
    reread.restore();
    EXPECT_EQ(reread.state().comments.size(), 1);
}

TEST(VersionsStore, ThirtyFirstManualVersionDropsTheOldestOfThatDocumentOnly)
{
    // Declared first so that it is destroyed last, after the store that is used under it.
    ManualClock clock;
    frame::MemoryKeyValueStore kv;
    VersionsStore store(&kv);
    // Saved before all the others, this is the oldest version overall. A limit shared between
    // documents would drop it first, so its survival shows that the count is kept per document.
    store.saveVersion(QStringLiteral("other"), QStringLiteral("O"), textOf(QStringLiteral("o")), QStringLiteral("manual"), 1);
    for (int i = 1; i <= 31; ++i) {
        // The text is the same each time, yet the versions are kept: a manual save is not skipped
        // as a copy.
        store.saveVersion(QStringLiteral("d"), QStringLiteral("v%1").arg(i), textOf(QStringLiteral("v")), QStringLiteral("manual"), i);
        clock.advance(1000);
    }
    const QList<WriterVersion> kept = store.getDocVersions(QStringLiteral("d"));
    ASSERT_EQ(kept.size(), VersionsStore::kPerDocument);
    // Newest first: 31 saves less one dropped leaves v31 down to v2.
    EXPECT_EQ(kept.first().title, QStringLiteral("v31"));
    EXPECT_EQ(kept.last().title, QStringLiteral("v2"));
    EXPECT_EQ(store.count(QStringLiteral("other")), 1);
    store.deleteVersion(kept.first().id);
    EXPECT_EQ(store.getDocVersions(QStringLiteral("d")).first().title, QStringLiteral("v30"));
}

TEST(VersionsStore, AutomaticVersionsNeverPushOutManualOnes)
{
    ManualClock clock;
    frame::MemoryKeyValueStore kv;
    VersionsStore store(&kv);
    // The manual versions are saved first and are thus the oldest. Trimming by age alone would
    // remove them before any automatic one.
    for (int i = 0; i < 5; ++i)
        store.saveVersion(QStringLiteral("d"), QStringLiteral("main %1").arg(i), textOf(QStringLiteral("m")), QStringLiteral("manual"), 1);
    for (int i = 0; i < 100; ++i) {
        clock.advance(1000);
        // Each automatic version gets its own text, so none repeats the one before.
        store.saveVersion(QStringLiteral("d"), QStringLiteral("auto %1").arg(i), textOf(QStringLiteral("a%1").arg(i)), QStringLiteral("auto"), 1);
    }
    const QList<WriterVersion> kept = store.getDocVersions(QStringLiteral("d"));
    ASSERT_EQ(kept.size(), VersionsStore::kPerDocument);
    // Of 105 saves the limit keeps the 5 manual ones and fills the remaining places with automatic
    // ones, the newest in front.
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const WriterVersion &v) { return !v.isAutomatic(); }), 5);
    EXPECT_EQ(kept.first().title, QStringLiteral("auto 99"));
}

TEST(VersionScheduler, SavesOnTheFirstCheckThenAtMostEveryFourMinutesAndNeverACopy)
{
    ManualClock clock;
    frame::MemoryKeyValueStore kv;
    VersionsStore store(&kv);
    VersionScheduler::Snapshot now{QStringLiteral("Titre"), textOf(QStringLiteral("un deux")), 2};
    // The scheduler asks for the snapshot through this lambda, which holds a reference, so later
    // changes to the variable are seen at the next check. The snapshot and the store must be
    // declared before the scheduler in order to outlive it.
    VersionScheduler scheduler(store, QStringLiteral("d"), [&] { return now; });
    // One millisecond short of the period: creating the scheduler saves nothing by itself.
    clock.advance(VersionScheduler::kPeriodMs - 1);
    EXPECT_EQ(store.count(QStringLiteral("d")), 0);
    clock.advance(1);
    ASSERT_EQ(store.count(QStringLiteral("d")), 1);
    EXPECT_TRUE(store.getDocVersions(QStringLiteral("d")).first().isAutomatic());
    // 200 ticks over an unchanged text add nothing.
    clock.advance(200 * VersionScheduler::kPeriodMs);
    EXPECT_EQ(store.count(QStringLiteral("d")), 1);
    now.content = textOf(QStringLiteral("un deux trois"));
    // This is tick 202. The last save was at tick 1, so the four minutes are long past and the
    // changed text is saved at once.
    clock.advance(VersionScheduler::kPeriodMs);
    EXPECT_EQ(store.count(QStringLiteral("d")), 2);
    now.content = textOf(QStringLiteral("quatre"));
    // Ticks 203 to 205 find a new text but come too soon after the save at 202. It is not lost:
    // tick 206, four periods after that save, stores it.
    clock.advance(3 * VersionScheduler::kPeriodMs);
    EXPECT_EQ(store.count(QStringLiteral("d")), 2); // within 240 s of the last one
    clock.advance(VersionScheduler::kPeriodMs);
    EXPECT_EQ(store.count(QStringLiteral("d")), 3);
}

TEST(VersionScheduler, EmptyTextIsNeverSavedAndATitleChangeRestartsThePeriod)
{
    ManualClock clock;
    frame::MemoryKeyValueStore kv;
    VersionsStore store(&kv);
    // Whether the text is empty is judged by the word count, here 0, and not by the content, which
    // does hold a letter. Five ticks pass without a save.
    VersionScheduler::Snapshot now{QString(), textOf(QStringLiteral("x")), 0};
    VersionScheduler scheduler(store, QStringLiteral("d"), [&] { return now; });
    clock.advance(5 * VersionScheduler::kPeriodMs);
    EXPECT_EQ(store.count(QStringLiteral("d")), 0);
    now.wordCount = 1;
    // The previous advance ended exactly on a tick, so this stops halfway to the next one.
    clock.advance(VersionScheduler::kPeriodMs / 2);
    scheduler.titleChanged();
    // By now one and a half periods less 1 ms have passed since the last tick. Without the restart
    // a check would have run and saved; with it, the period counts from the title change and ends
    // 1 ms later.
    clock.advance(VersionScheduler::kPeriodMs - 1);
    EXPECT_EQ(store.count(QStringLiteral("d")), 0);
    clock.advance(1);
    EXPECT_EQ(store.count(QStringLiteral("d")), 1);
}
