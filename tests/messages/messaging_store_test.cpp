/*
 * Checks how the messaging store turns service events and user actions into held messages, unread
 * counts, reactions and typing broadcasts. A test pushes events in through deliver(), and what the
 * store asks of the service comes back out as recorded operation names and broadcasts. No request
 * is ever answered, so a change a test sees comes from the store itself or from a delivered event.
 * The first test uses the unavailable connection in place of the recording one.
 */
#include "suite/messages/model/messaging_connection.h"
#include "suite/messages/model/messaging_store.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// A service that records what the store asks and delivers the events a test gives.
class RecordingConnection final : public messages::MessagingConnection
{
public:
    bool isAvailable() const override { return true; }
    // The reply callback is dropped without being called, so a load stays pending and the store
    // shows only what it does before an answer arrives.
    void perform(const QString &operation, const QJsonObject &, Reply) override { operations << operation; }
    void broadcast(const QString &event, const QJsonObject &payload) override { broadcasts.append({event, payload}); }
    void lookUpInvitation(const QString &, std::function<void(const std::optional<messages::ChannelInvitation> &)>) override {}
    // Tests read the store as soon as this returns, so the store has to handle the event within
    // the emit; a queued connection would make those checks fail.
    void deliver(const messages::MessagingEvent &event) { Q_EMIT eventReceived(event); }

    QStringList operations;
    QList<QPair<QString, QJsonObject>> broadcasts;
};

// The text comes from the id, so "m1" reads "Salut m1"; sender and time are fixed, and two calls
// with the same arguments give equal events.
messages::MessagingEvent newMessage(const QString &id, const QString &conversation)
{
    return {messages::MessagingEvent::NewMessage,
            {{"id", id}, {"conversationId", conversation}, {"content", "Salut " + id}, {"userId", "u1"}, {"createdAt", "2027-01-02T10:00:00Z"}},
            {}, {}, {}};
}

// The target is fixed to message m1, so a test must deliver that message before any reaction.
messages::MessagingEvent reaction(messages::MessagingEvent::Kind kind, const QString &emoji, const QString &user)
{
    return {kind, {}, "m1", emoji, user};
}

class MessagingStoreTest : public ::testing::Test
{
protected:
    MessagingStoreTest() : store(connection)
    {
        // Starts with 0 unread in general and 2 in dm, so totals in the tests count up from 2. The
        // order matters too: conversations()[0] is general and [1] is dm.
        store.setConversations({{"general", 0, {}, {}}, {"dm", 2, {}, {}}});
    }
    // Declared before the store, which is built from it and must be destroyed first.
    RecordingConnection connection;
    messages::MessagingStore store;
};

TEST(MessagingStore, WithoutTheServiceEverythingIsEmptyAndNothingRuns)
{
    messages::UnavailableMessagingConnection connection;
    messages::MessagingStore store(connection);
    EXPECT_EQ(store.getTotalUnread(), 0);
    store.init("me");
    EXPECT_FALSE(store.initialized());
    store.emitTyping("general");
    store.createChannel("Équipe", "", false);
    EXPECT_TRUE(store.conversations().isEmpty());
    EXPECT_TRUE(store.findProfile("a@b.fr", "A B").isEmpty());
}

// The first delivery takes the total from 2 to 3; the repeat has the same id and changes neither
// the list nor the count. Opening general then removes its one unread, leaving the 2 of dm.
TEST_F(MessagingStoreTest, TheSameMessageEventTwiceIsHeldOnceAndCountedOnce)
{
    connection.deliver(newMessage("m1", "general"));
    connection.deliver(newMessage("m1", "general"));
    EXPECT_EQ(store.messages("general").size(), 1);
    EXPECT_EQ(store.getTotalUnread(), 3);
    EXPECT_EQ(store.conversations()[0].lastMessage.value("content").toString(), "Salut m1");

    store.setActiveConversation("general");
    EXPECT_EQ(store.getTotalUnread(), 2);
    connection.deliver(newMessage("m2", "general")); // the open conversation gains no unread
    EXPECT_EQ(store.getTotalUnread(), 2);
    EXPECT_EQ(store.messages("general").size(), 2);
}

TEST_F(MessagingStoreTest, ReactionEventsMergeByEmojiAndUser)
{
    connection.deliver(newMessage("m1", "general"));
    struct Step
    {
        messages::MessagingEvent event;
        QList<messages::TeamReaction> after;
    };
    // Steps build on each other, so each expected list is the state after all steps up to that
    // one. A repeated add changes nothing, users and emojis keep the order in which they came, and
    // an emoji goes away with its last user.
    const Step steps[] = {
        {reaction(messages::MessagingEvent::ReactionAdded, "👍", "u1"), {{"👍", {"u1"}}}},
        {reaction(messages::MessagingEvent::ReactionAdded, "👍", "u1"), {{"👍", {"u1"}}}},
        {reaction(messages::MessagingEvent::ReactionAdded, "👍", "u2"), {{"👍", {"u1", "u2"}}}},
        {reaction(messages::MessagingEvent::ReactionAdded, "🎉", "u2"), {{"👍", {"u1", "u2"}}, {"🎉", {"u2"}}}},
        {reaction(messages::MessagingEvent::ReactionRemoved, "👍", "u1"), {{"👍", {"u2"}}, {"🎉", {"u2"}}}},
        {reaction(messages::MessagingEvent::ReactionRemoved, "🎉", "u2"), {{"👍", {"u2"}}}},
        {reaction(messages::MessagingEvent::ReactionRemoved, "👍", "u2"), {}},
    };
    int i = 0;
    for (const Step &step : steps) {
        connection.deliver(step.event);
        EXPECT_EQ(store.messages("general").first().reactions, step.after) << "step " << i++;
    }
}

// The same call is made three times and only the one between init() and destroy() goes out, as
// there is no user before or after.
TEST_F(MessagingStoreTest, TypingIsBroadcastOnlyWithAChannelAndAUser)
{
    store.emitTyping("general");
    EXPECT_TRUE(connection.broadcasts.isEmpty());
    store.init("me");
    store.emitTyping("general");
    ASSERT_EQ(connection.broadcasts.size(), 1);
    EXPECT_EQ(connection.broadcasts[0].first, "typing");
    EXPECT_EQ(connection.broadcasts[0].second, (QJsonObject{{"userId", "me"}, {"convId", "general"}}));
    store.destroy();
    store.emitTyping("general");
    EXPECT_EQ(connection.broadcasts.size(), 1);
}

TEST_F(MessagingStoreTest, OpeningAConversationLoadsItsMessagesOnceAndMarksItRead)
{
    store.setActiveConversation("dm");
    EXPECT_EQ(connection.operations, (QStringList{"loadMessages", "markAsRead"}));
    // The count drops from 2 to 0 although no reply came, so the store clears it without waiting
    // for the service.
    EXPECT_EQ(store.conversations()[1].unreadCount, 0);
}

TEST_F(MessagingStoreTest, ProfilesMatchByEmailInAnyCaseOrFullName)
{
    store.setProfiles({{"u1", "Lea.Martin@exemple.fr", "Léa Martin"}});
    EXPECT_EQ(store.findProfile("lea.martin@EXEMPLE.fr", ""), "u1");
    EXPECT_EQ(store.findProfile("", "Léa Martin"), "u1");
    // Sharing only the first name "Léa" is not a match; no match gives an empty id.
    EXPECT_TRUE(store.findProfile("autre@exemple.fr", "Léa Dupont").isEmpty());
}

} // namespace
