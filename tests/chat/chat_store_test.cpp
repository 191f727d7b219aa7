/*
 * Exercises `ChatStore` by itself: titles, the active conversation, list order, search and what
 * reaches the key-value storage. Tests on in-memory behaviour pass a null storage, and the others
 * share a `MemoryKeyValueStore`, so that saved data can be inspected or read by a second store.
 * Conversations are addressed by id, and results are read back through `state()` or `listed()`.
 */
#include "suite/chat/model/chat_store.h"
#include "suite/frame/model/store/key_value_store.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// A missing key or unreadable JSON gives an empty object here, not a failure.
QJsonObject savedState(frame::MemoryKeyValueStore &kv)
{
    return QJsonDocument::fromJson(kv.get("vellum-chat").value_or(QByteArray())).object().value("state").toObject();
}

TEST(ChatStore, TheFirstQuestionTitlesTheConversationOnlyWhileTheTitleIsTheDefault)
{
    struct Case
    {
        QString question;
        QString title;
    };
    const QString sixty(60, QLatin1Char('a'));
    // Titles are trimmed and hold up to 60 characters. Sixty letters pass unchanged, and a 61st is
    // replaced by an ellipsis. In the last case three spaces and 58 letters make 61, so the
    // ellipsis is added although all 58 letters are kept.
    const Case cases[] = {{"  Bonjour  ", "Bonjour"},
                          {sixty, sixty},
                          {sixty + "b", sixty + "…"},
                          {"   " + sixty.left(58), sixty.left(58) + "…"}}; // the untrimmed length counts
    for (const Case &c : cases) {
        chat::ChatStore store(nullptr);
        const QString id = store.createConversation().id;
        // An assistant message gives no title, so the default must survive the first rename
        // attempt.
        store.addMessage(id, "assistant", "Bonjour ?");
        store.autoRenameIfNeeded(id);
        EXPECT_EQ(store.state().conversation(id)->title, "Nouvelle conversation");
        store.addMessage(id, "user", c.question);
        store.autoRenameIfNeeded(id);
        EXPECT_EQ(store.state().conversation(id)->title, c.title) << c.question.toStdString();
    }
    chat::ChatStore store(nullptr);
    const QString id = store.createConversation().id;
    store.renameConversation(id, "Mon titre");
    store.addMessage(id, "user", "Question");
    store.autoRenameIfNeeded(id);
    EXPECT_EQ(store.state().conversation(id)->title, "Mon titre");
}

TEST(ChatStore, DeletingTheActiveConversationActivatesTheFirstRemaining)
{
    chat::ChatStore store(nullptr);
    const QString a = store.createConversation().id;
    const QString b = store.createConversation().id;
    const QString c = store.createConversation().id; // list: c, b, a
    store.setActiveConversation(b);
    // New conversations go to the front of the list, so once b is gone the first one left is c.
    store.deleteConversation(b);
    EXPECT_EQ(store.state().activeConversationId, c);
    store.deleteConversation(a); // not active: the active one stays
    EXPECT_EQ(store.state().activeConversationId, c);
    store.deleteConversation(c);
    EXPECT_TRUE(store.state().activeConversationId.isEmpty());
}

TEST(ChatStore, ListsPinnedFirstThenRecentAndSearchesMessageBodies)
{
    chat::ChatStore store(nullptr);
    const QString old = store.createConversation().id;
    store.renameConversation(old, "Budget");
    // The short sleeps keep the update times apart; with equal times the order by recency would
    // not be defined by this test.
    QThread::msleep(2);
    const QString recent = store.createConversation().id;
    store.addMessage(recent, "user", "Parlons du RGPD");
    QThread::msleep(2);
    const QString pinned = store.createConversation().id;
    store.renameConversation(pinned, "Épinglée");
    QThread::msleep(2);
    store.addMessage(old, "user", "encore"); // now the most recent
    store.pinConversation(pinned);
    // `old` was created first but changed last, so it comes before `recent`; `pinned` leads
    // although `old` is newer.
    const QList<const chat::ChatConversation *> all = store.listed({});
    ASSERT_EQ(all.size(), 3);
    EXPECT_EQ(all[0]->id, pinned);
    EXPECT_EQ(all[1]->id, old);
    EXPECT_EQ(all[2]->id, recent);

    // The match ignores case and comes from the message body, since `recent` still has its default
    // title.
    const QList<const chat::ChatConversation *> found = store.listed("rgpd");
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->id, recent);
    EXPECT_TRUE(store.listed("introuvable").isEmpty());
}

TEST(ChatStore, SavesOnlyTheConversationsAndForgetsTheActiveOne)
{
    frame::MemoryKeyValueStore kv;
    QString id;
    {
        chat::ChatStore store(&kv);
        store.restore();
        id = store.createConversation().id;
        store.setActiveConversation(id);
        store.addMessage(id, "user", "Bonjour");
        // Held as a separate string so that the value from before the pin can be compared with the
        // one after it.
        const QString updated = store.state().conversation(id)->updatedAt;
        store.pinConversation(id);
        EXPECT_EQ(store.state().conversation(id)->updatedAt, updated); // pinning is not a change of content
    }
    EXPECT_FALSE(savedState(kv).contains("activeConversationId"));
    // The first store is already destroyed, so what this one knows can come from `kv` alone.
    chat::ChatStore reread(&kv);
    reread.restore();
    ASSERT_TRUE(reread.state().conversation(id));
    EXPECT_TRUE(reread.state().conversation(id)->pinned);
    EXPECT_EQ(reread.state().conversation(id)->messages.at(0).content, "Bonjour");
    EXPECT_TRUE(reread.state().activeConversationId.isEmpty());
}

TEST(ChatStore, AStreamedAnswerIsNotWrittenPerFragmentButWhenItEnds)
{
    frame::MemoryKeyValueStore kv;
    chat::ChatStore store(&kv);
    store.restore();
    const QString id = store.createConversation().id;
    store.addMessage(id, "assistant", QString());
    // Each call passes the whole text so far, not the new fragment: `Bon` then `Bonjour` leaves
    // `Bonjour`, not the two joined.
    store.streamLastMessage(id, "Bon");
    store.streamLastMessage(id, "Bonjour");
    EXPECT_EQ(store.state().conversation(id)->messages.last().content, "Bonjour");
    const auto savedAnswer = [&] {
        return savedState(kv).value("conversations").toArray().at(0).toObject().value("messages").toArray().at(0).toObject().value("content").toString();
    };
    // Memory already holds the full answer here, while storage still has the empty text from
    // `addMessage`. `finishStream` does the write, so a stream that ends without it would leave
    // the saved answer behind.
    EXPECT_EQ(savedAnswer(), "");
    store.finishStream();
    EXPECT_EQ(savedAnswer(), "Bonjour");
}

TEST(ChatStore, LastMessageOperationsLeaveAnEmptyConversationAlone)
{
    chat::ChatStore store(nullptr);
    const QString id = store.createConversation().id;
    store.updateLastMessage(id, "x");
    store.deleteLastMessage(id);
    EXPECT_TRUE(store.state().conversation(id)->messages.isEmpty());
    store.addMessage(id, "user", "a");
    store.clearConversation(id);
    // Clearing removes the messages but keeps the conversation, which is still found by its id.
    EXPECT_TRUE(store.state().conversation(id)->messages.isEmpty());
}

} // namespace
