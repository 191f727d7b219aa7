/*
 * Checks how the mail store changes a mailbox and what it keeps across a restart. Each test builds
 * a MailBox, whose store starts with ten sample messages unless others are set, changes it through
 * the store's methods, and then looks at messages by id or at the state. Reopening the box, or
 * reading its saved JSON, shows what was really written. Time comes from a fixed clock, noon on 28
 * March 2026, so dates and due times are exact. A lookup by id gives a null pointer once the
 * message is gone.
 */
#include "mail_fixture.h"

#include "suite/mail/model/mail_samples.h"

#include <gtest/gtest.h>

namespace {

const QString alice = QStringLiteral("Alice Roussel <alice.roussel@exemple.test>");
const QString bob = QStringLiteral("Bob Carmin <bob@exemple.test>");

// Compares only the stored folder, in list order. Snoozed messages and other mailboxes count here,
// unlike in unreadCount.
QStringList idsIn(const mail::MailStore &store, const QString &folder)
{
    QStringList ids;
    for (const mail::MailMessage &m : store.emails())
        if (m.folder == folder)
            ids.append(m.id);
    return ids;
}

} // namespace

TEST(MailStore, NewMailboxHoldsTheSamplesAndCountsThreeUnreadInInbox)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    EXPECT_EQ(store.emails().size(), 10);
    EXPECT_EQ(store.unreadCount(QStringLiteral("inbox")), 3);
    EXPECT_EQ(store.getUnreadCount(QStringLiteral("starred")), 1);
    EXPECT_EQ(store.unreadCount(QStringLiteral("drafts")), 1);
    EXPECT_EQ(store.getThread(QStringLiteral("thread-launch")).size(), 3);
    EXPECT_EQ(store.getThread(QStringLiteral("thread-feedback")).size(), 2);
    EXPECT_EQ(store.state().labels.size(), 3);
    for (const mail::MailMessage &m : store.emails())
        EXPECT_TRUE(m.date.startsWith(QLatin1String("2026-03-2"))) << qPrintable(m.id);
}

TEST(MailStore, DeletingTwiceMovesToTrashThenRemoves)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    const QString id = QStringLiteral("email-004");
    // Selected first to show that moving the message out of view also clears the selection. The
    // first deletion only changes the folder; the second finds the message in the trash and
    // removes it for good.
    store.selectEmail(id);
    store.deleteEmail(id);
    ASSERT_NE(store.email(id), nullptr);
    EXPECT_EQ(store.email(id)->folder, QLatin1String("trash"));
    EXPECT_EQ(store.getFolderLabel(store.email(id)->folder), QStringLiteral("Corbeille"));
    EXPECT_TRUE(store.state().selectedEmailId.isEmpty());
    store.deleteEmail(id);
    EXPECT_EQ(store.email(id), nullptr);
    EXPECT_EQ(box.open().email(id), nullptr) << "the removal is saved";
}

TEST(MailStore, BulkDeleteTrashesSomeAndRemovesOthersInOneChange)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    // One message is already in the trash and the other is not, so a single call takes both paths:
    // the first is removed, the second moved.
    store.moveToFolder(QStringLiteral("email-001"), QStringLiteral("trash"));
    store.selectEmail(QStringLiteral("email-002"));
    int changes = 0;
    QObject::connect(&store, &frame::PersistedStoreBase::changed, [&] { ++changes; });
    store.bulkDelete({QStringLiteral("email-001"), QStringLiteral("email-002")});
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(store.email(QStringLiteral("email-001")), nullptr);
    EXPECT_EQ(store.email(QStringLiteral("email-002"))->folder, QLatin1String("trash"));
    EXPECT_TRUE(store.state().selectedEmailId.isEmpty());
}

TEST(MailStore, SentReplyJoinsTheAnsweredThreadAndReplacesItsDraft)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    mail::ComposeState reply;
    reply.to = {alice};
    reply.subject = QStringLiteral("Re: Retours sur la bêta");
    reply.body = QStringLiteral("<p>Merci</p>");
    // The reply takes its thread from email-003. The draft id names a sample draft, which sending
    // removes so that the text does not exist twice.
    reply.replyToId = QStringLiteral("email-003");
    reply.draftId = QStringLiteral("email-009");
    store.openCompose(reply);
    const QString id = store.sendEmail(reply);

    const mail::MailMessage *sent = store.email(id);
    ASSERT_NE(sent, nullptr);
    EXPECT_EQ(sent->threadId, QLatin1String("thread-feedback"));
    EXPECT_EQ(sent->folder, QLatin1String("sent"));
    EXPECT_EQ(sent->from, mail::mailsamples::demoAddress());
    EXPECT_TRUE(sent->read);
    EXPECT_EQ(sent->date, QLatin1String("2026-03-28T12:00:00.000Z"));
    EXPECT_EQ(store.email(QStringLiteral("email-009")), nullptr) << "the draft is gone";
    EXPECT_FALSE(store.state().compose.open);
    // The iterators come from separate calls to state(), which only works because it returns a
    // reference to the same state each time. The contact is stored under the bare address, without
    // the display name given in the recipient.
    const auto contact = std::find_if(store.state().contacts.cbegin(), store.state().contacts.cend(),
                                      [](const mail::MailContact &c) { return c.email == QLatin1String("alice.roussel@exemple.test"); });
    ASSERT_NE(contact, store.state().contacts.cend()) << "addresses are collected after sending";
    EXPECT_EQ(contact->sentCount, 1);
}

TEST(MailStore, ReplyToARemovedMessageStartsANewThread)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    mail::ComposeState reply;
    reply.to = {alice};
    // No message has this id, so there is no thread to take over. The new thread id must be
    // non-empty and shared with no other message, or unrelated mail would show up as one
    // conversation.
    reply.replyToId = QStringLiteral("gone");
    const QString id = store.sendEmail(reply);
    const QString thread = store.email(id)->threadId;
    EXPECT_FALSE(thread.isEmpty());
    for (const mail::MailMessage &m : store.emails())
        EXPECT_TRUE(m.id == id || m.threadId != thread) << qPrintable(m.id);
}

TEST(MailStore, UnreadCountsSkipTrashSnoozedAndOtherMailboxes)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    // All four are unread, and each has its own reason to be counted or not: in the trash, snoozed
    // until tomorrow, snoozed until an hour ago, and in another mailbox.
    mail::MailMessage trashed = mailMessage(QStringLiteral("a"), alice, QStringLiteral("x"), QStringLiteral("trash"));
    trashed.starred = true;
    mail::MailMessage snoozed = mailMessage(QStringLiteral("b"), alice, QStringLiteral("y"));
    snoozed.starred = true;
    snoozed.snoozedUntil = QStringLiteral("2026-03-29T08:00:00.000Z");
    mail::MailMessage woke = mailMessage(QStringLiteral("c"), alice, QStringLiteral("z"));
    woke.starred = true;
    woke.snoozedUntil = QStringLiteral("2026-03-28T11:00:00.000Z");
    mail::MailMessage shared = mailMessage(QStringLiteral("d"), alice, QStringLiteral("w"));
    shared.mailboxId = QStringLiteral("team");
    box.setEmails({trashed, snoozed, woke, shared});

    // Message c counts although its snoozedUntil is still set, because the count compares that
    // time with the clock and does not wait for checkSnooze().
    EXPECT_EQ(store.unreadCount(QStringLiteral("starred")), 1) << "only the one whose snooze has ended";
    // The snoozed view reports no unread messages even though b is unread and still asleep.
    EXPECT_EQ(store.unreadCount(QStringLiteral("snoozed")), 0);
    EXPECT_EQ(store.unreadCount(QStringLiteral("inbox")), 1);
    store.setActiveMailbox(QStringLiteral("team"));
    EXPECT_EQ(store.unreadCount(QStringLiteral("inbox")), 1);
    EXPECT_EQ(store.unreadCount(QStringLiteral("starred")), 0);
}

TEST(MailStore, SnoozeAndScheduleWakeWhenTheirTimeComes)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    store.selectEmail(QStringLiteral("email-004"));
    // Due at 13:00 and, for the scheduled message, at 12:30, both later than the clock's 12:00, so
    // the first pair of checks must change nothing.
    store.snoozeEmail(QStringLiteral("email-004"), QStringLiteral("2026-03-28T13:00:00.000Z"));
    EXPECT_TRUE(store.state().selectedEmailId.isEmpty());
    mail::ComposeState later;
    later.to = {bob};
    later.subject = QStringLiteral("Plus tard");
    const QString scheduled = store.scheduleEmail(later, QStringLiteral("2026-03-28T12:30:00.000Z"));
    EXPECT_EQ(store.emails().first().id, scheduled);

    store.checkSnooze();
    store.checkScheduled();
    EXPECT_FALSE(store.email(QStringLiteral("email-004"))->snoozedUntil.isEmpty());
    EXPECT_EQ(store.email(scheduled)->folder, QLatin1String("scheduled"));

    // One hour on is exactly 13:00, so a snooze ends at its time and not only after it; the
    // scheduled message is half an hour overdue.
    store.setClock([] { return fixedNow().addSecs(3600); });
    store.checkSnooze();
    store.checkScheduled();
    EXPECT_TRUE(store.email(QStringLiteral("email-004"))->snoozedUntil.isEmpty());
    EXPECT_EQ(store.email(scheduled)->folder, QLatin1String("sent"));
    EXPECT_TRUE(store.email(scheduled)->scheduledFor.isEmpty());
    EXPECT_EQ(store.email(scheduled)->date, QLatin1String("2026-03-28T12:00:00.000Z")) << "the scheduling time stays";
}

TEST(MailStore, DeletingACustomFolderReturnsItsMailAndDropsRulesIntoIt)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    const mail::MailFolder folder = store.createCustomFolder(QStringLiteral("Projets"));
    EXPECT_EQ(store.getFolderLabel(folder.id), QStringLiteral("Projets"));
    store.moveToFolder(QStringLiteral("email-001"), folder.id);
    store.selectFolder(folder.id);
    mail::MailRule move;
    move.name = QStringLiteral("Vers projets");
    move.value = QStringLiteral("alice");
    // One rule only moves into the folder, the other also stars. Deleting the folder strips the
    // move from both; the first then has no action left and goes, the second stays with its star.
    move.actions = {{QStringLiteral("move"), folder.id}};
    store.createRule(move);
    mail::MailRule moveAndStar = move;
    moveAndStar.actions.append({QStringLiteral("star"), QString()});
    const mail::MailRule kept = store.createRule(moveAndStar);

    store.deleteCustomFolder(folder.id);
    EXPECT_EQ(store.email(QStringLiteral("email-001"))->folder, QLatin1String("inbox"));
    EXPECT_EQ(store.state().selectedFolder, QLatin1String("inbox"));
    EXPECT_TRUE(store.state().customFolders.isEmpty());
    ASSERT_EQ(store.state().rules.size(), 1) << "a rule left with nothing to do is removed";
    EXPECT_EQ(store.state().rules.first().id, kept.id);
    EXPECT_EQ(store.state().rules.first().actions, (QList<mail::MailRuleAction>{{QStringLiteral("star"), QString()}}));
    // An id that names no folder is its own label.
    EXPECT_EQ(store.getFolderLabel(folder.id), folder.id);
}

TEST(MailStore, DeletingALabelUnlabelsMessagesAndRules)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    mail::MailRule rule;
    rule.value = QStringLiteral("x");
    // The label is this rule's only action, so the rule goes with it. The message had two labels
    // and keeps the other.
    rule.actions = {{QStringLiteral("label"), QStringLiteral("label-urgent")}};
    store.createRule(rule);
    store.deleteLabel(QStringLiteral("label-urgent"));
    EXPECT_EQ(store.email(QStringLiteral("email-002"))->labelIds, QStringList{QStringLiteral("label-travail")});
    EXPECT_TRUE(store.state().rules.isEmpty());
    EXPECT_EQ(store.state().labels.size(), 2);
}

// The rules to create, in order, and the state expected of the received message once they have
// run.
struct RuleCase
{
    const char *name;
    QList<mail::MailRule> rules;
    QString folder;
    bool starred;
    bool read;
    QStringList labels;
};

mail::MailRule rule(const char *field, const char *op, const char *value, QList<mail::MailRuleAction> actions, bool enabled = true)
{
    mail::MailRule r;
    r.field = QLatin1String(field);
    r.op = QLatin1String(op);
    r.value = QString::fromUtf8(value);
    r.actions = std::move(actions);
    r.enabled = enabled;
    return r;
}

class MailRules : public ::testing::TestWithParam<RuleCase>
{
};

TEST_P(MailRules, ApplyToReceivedMail)
{
    const RuleCase &c = GetParam();
    MailBox box;
    mail::MailStore &store = *box.store;
    for (const mail::MailRule &r : c.rules)
        store.createRule(r);
    // The rules have run by the time this returns. Two recipients are given so that a rule on "to"
    // can be tested against the joined list.
    const QString id = store.receiveEmail(alice, {QStringLiteral("demo@nimbeo.example"), QStringLiteral("equipe@exemple.test")},
                                          QStringLiteral("Budget 2026"), QStringLiteral("<p>Chiffres</p>"));
    EXPECT_EQ(store.emails().first().id, id);
    const mail::MailMessage *m = store.email(id);
    EXPECT_EQ(m->folder, c.folder);
    EXPECT_EQ(m->starred, c.starred);
    EXPECT_EQ(m->read, c.read);
    EXPECT_EQ(m->labelIds, c.labels);
}

const QString archive = QStringLiteral("archive");
const mail::MailRuleAction moveArchive{QStringLiteral("move"), QStringLiteral("archive")};
const mail::MailRuleAction moveSpam{QStringLiteral("move"), QStringLiteral("spam")};
const mail::MailRuleAction star{QStringLiteral("star"), {}};
const mail::MailRuleAction markRead{QStringLiteral("markRead"), {}};
const mail::MailRuleAction labelWork{QStringLiteral("label"), QStringLiteral("label-travail")};

// Matching ignores case, and rules run in the order of creation. In laterMoveWins both match, so
// archive is overwritten by spam. In equalsWholeText "budget" is only part of "Budget 2026" and
// leaves the star off, while "BUDGET 2026" matches and marks it read. In toJoinedBySpaces the text
// spans the end of the first recipient and the start of the second, which matches only if one
// space joins them. In labelOnce three label actions run and one label results.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailRules,
    ::testing::Values(
        RuleCase{"none", {}, QStringLiteral("inbox"), false, false, {}},
        RuleCase{"laterMoveWins",
                 {rule("from", "contains", "ALICE", {moveArchive}), rule("subject", "contains", "budget", {moveSpam})},
                 QStringLiteral("spam"), false, false, {}},
        RuleCase{"disabledSkipped",
                 {rule("from", "contains", "alice", {moveArchive}), rule("subject", "contains", "budget", {moveSpam}, false)},
                 archive, false, false, {}},
        RuleCase{"equalsWholeText", {rule("subject", "equals", "budget", {star}), rule("subject", "equals", "BUDGET 2026", {markRead})},
                 QStringLiteral("inbox"), false, true, {}},
        RuleCase{"toJoinedBySpaces", {rule("to", "contains", "example equipe@", {star})}, QStringLiteral("inbox"), true, false, {}},
        RuleCase{"labelOnce", {rule("from", "contains", "roussel", {labelWork, labelWork}), rule("to", "contains", "demo", {labelWork})},
                 QStringLiteral("inbox"), false, false, {QStringLiteral("label-travail")}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(MailStore, SearchHistoryKeepsTenNewestFirstWithoutDuplicates)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    // Eleven searches for ten places: q1, the oldest, falls out and q11 to q2 remain.
    for (int i = 1; i <= 11; ++i)
        store.addSearchHistory(QStringLiteral("q%1").arg(i));
    QStringList expected;
    for (int i = 11; i >= 2; --i)
        expected.append(QStringLiteral("q%1").arg(i));
    EXPECT_EQ(store.state().searchHistory, expected);
    // Repeating a search moves it to the front instead of adding it, so the size stays 10. A blank
    // one is ignored.
    store.addSearchHistory(QStringLiteral("q5"));
    EXPECT_EQ(store.state().searchHistory.size(), 10);
    EXPECT_EQ(store.state().searchHistory.first(), QLatin1String("q5"));
    EXPECT_EQ(store.state().searchHistory.count(QStringLiteral("q5")), 1);
    store.addSearchHistory(QStringLiteral("   "));
    EXPECT_EQ(store.state().searchHistory.first(), QLatin1String("q5"));
}

TEST(MailStore, DraftsAreReplacedInPlaceAndSavedAgainWhenDeleted)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    // With the compose window open, saving records the new draft's id in its state, so the next
    // save can name the same draft.
    store.openCompose({});
    mail::ComposeState draft;
    draft.subject = QStringLiteral("Brouillon");
    const QString id = store.saveDraft(draft);
    EXPECT_EQ(store.state().compose.draftId, id);
    EXPECT_EQ(store.email(id)->folder, QLatin1String("drafts"));
    EXPECT_FALSE(store.email(id)->read);

    draft.draftId = id;
    draft.subject = QStringLiteral("Brouillon 2");
    EXPECT_EQ(store.saveDraft(draft), id);
    EXPECT_EQ(store.email(id)->subject, QLatin1String("Brouillon 2"));
    EXPECT_EQ(idsIn(store, QStringLiteral("drafts")).size(), 2); // with the sample draft

    // Twice, since the first deletion only moves it to the trash. The draft id is then stale, and
    // saving has to file the text under a new id rather than lose it.
    store.deleteEmail(id);
    store.deleteEmail(id);
    const QString again = store.saveDraft(draft);
    EXPECT_NE(again, id);
    EXPECT_EQ(store.email(again)->subject, QLatin1String("Brouillon 2"));
}

TEST(MailStore, MarkAllReadCoversTheView)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    // email-002 is starred and goes to the trash, email-004 gets a star and email-003 has none.
    // Marking the starred view must therefore reach only email-004 of the three.
    store.moveToFolder(QStringLiteral("email-002"), QStringLiteral("trash"));
    store.toggleStar(QStringLiteral("email-004"));
    store.markAllRead(QStringLiteral("starred"));
    EXPECT_TRUE(store.email(QStringLiteral("email-004"))->read);
    EXPECT_FALSE(store.email(QStringLiteral("email-002"))->read) << "starred in the trash is outside the view";
    EXPECT_FALSE(store.email(QStringLiteral("email-003"))->read);
    store.markAllRead(QStringLiteral("inbox"));
    EXPECT_EQ(store.unreadCount(QStringLiteral("inbox")), 0);
}

TEST(MailStore, SavesOnlyTheSelectedFieldsAndKeepsUnknownOnes)
{
    MailBox box;
    // Written straight into the storage, with one field in the state and one in the message that
    // the model does not know. Both must survive a load and a save, or an older program would
    // erase what a newer one had stored.
    box.kv.set(QStringLiteral("vellum-mail"),
               R"({"state":{"futureField":{"a":1},"emails":[{"id":"m1","threadId":"t","from":"x@y.test","to":[],"cc":[],"bcc":[],
               "subject":"S","body":"","date":"2026-03-01T00:00:00.000Z","read":false,"starred":false,"folder":"inbox",
               "attachments":[],"labelIds":[],"priority":"high"}],"mailSetupDone":true,
               "account":{"email":"moi@exemple.test","name":"Moi"}},"version":5})");
    mail::MailStore &store = box.open();
    ASSERT_EQ(store.emails().size(), 1);
    // These three calls touch state that lasts only as long as the program runs; the change to m1
    // then forces a save that must leave it out.
    store.checkMailSetup();
    store.openCompose({});
    store.setActiveMailbox(QStringLiteral("team"));
    store.markRead(QStringLiteral("m1"), true);

    const QJsonObject saved = box.saved();
    EXPECT_EQ(saved.value(QLatin1String("version")).toInt(), 5);
    const QJsonObject state = saved.value(QLatin1String("state")).toObject();
    for (const char *absent : {"compose", "lastSendError", "mailSetupChecked", "activeMailboxId"})
        EXPECT_FALSE(state.contains(QLatin1String(absent))) << absent;
    for (const char *present : {"account", "emails", "selectedFolder", "selectedEmailId", "searchQuery", "searchHistory",
                                "labels", "customFolders", "rules", "contacts", "currentUserId", "mailSetupDone",
                                "sharedMailboxes"})
        EXPECT_TRUE(state.contains(QLatin1String(present))) << present;
    EXPECT_EQ(state.value(QLatin1String("futureField")).toObject().value(QLatin1String("a")).toInt(), 1);
    const QJsonObject message = state.value(QLatin1String("emails")).toArray().first().toObject();
    EXPECT_EQ(message.value(QLatin1String("priority")).toString(), QLatin1String("high"));
    EXPECT_TRUE(message.value(QLatin1String("read")).toBool());

    mail::MailStore &again = box.open();
    EXPECT_FALSE(again.state().compose.open);
    EXPECT_FALSE(again.state().mailSetupChecked);
    EXPECT_TRUE(again.state().activeMailboxId.isEmpty());
}

TEST(MailStore, SavedTextFollowsEveryChangeToAMessage)
{
    // The saved text reuses each unchanged message's text: a change must never be missed.
    MailBox box;
    mail::MailStore &store = *box.store;
    // Parses the saved JSON anew at each call, so it sees the latest save. An empty object means
    // that the message is not there.
    auto savedMessage = [&](const QString &id) {
        for (const QJsonValue &v : box.saved().value(QLatin1String("state")).toObject().value(QLatin1String("emails")).toArray())
            if (v.toObject().value(QLatin1String("id")).toString() == id)
                return v.toObject();
        return QJsonObject();
    };
    store.toggleStar(QStringLiteral("email-004"));
    EXPECT_TRUE(savedMessage(QStringLiteral("email-004")).value(QLatin1String("starred")).toBool());
    store.assignLabel(QStringLiteral("email-004"), QStringLiteral("label-travail"));
    EXPECT_EQ(savedMessage(QStringLiteral("email-004")).value(QLatin1String("labelIds")).toArray().size(), 1);
    // The star goes back to its first value, but the label has changed since, so text kept from
    // before would be wrong.
    store.toggleStar(QStringLiteral("email-004"));
    EXPECT_FALSE(savedMessage(QStringLiteral("email-004")).value(QLatin1String("starred")).toBool());
    store.deleteEmail(QStringLiteral("email-004"));
    store.deleteEmail(QStringLiteral("email-004"));
    EXPECT_TRUE(savedMessage(QStringLiteral("email-004")).isEmpty());

    const QList<mail::MailMessage> before = store.emails();
    mail::MailStore &again = box.open();
    EXPECT_EQ(again.emails(), before);
    EXPECT_EQ(again.emails().size(), 9);
}

TEST(MailStore, QueuedMessageIsSavedAndSentByTheNextStart)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    mail::ComposeState message;
    message.to = {bob};
    message.subject = QStringLiteral("Compte rendu");
    // The message waits in the outbox, which is saved at once; without that, a stop during the
    // window would lose it. Sent still holds just the two samples.
    store.queueSend(message);
    EXPECT_TRUE(idsIn(store, QStringLiteral("sent")).size() == 2) << "not filed during the window";
    EXPECT_EQ(box.saved().value(QLatin1String("state")).toObject().value(QLatin1String("outbox")).toArray().size(), 1);

    // The program stops before the window ends.
    mail::MailStore &next = box.open();
    // Restoring sends the waiting message without a further window, so it is filed as the third in
    // sent.
    EXPECT_TRUE(next.state().outbox.isEmpty());
    const QStringList sent = idsIn(next, QStringLiteral("sent"));
    ASSERT_EQ(sent.size(), 3);
    const auto filed = std::find_if(next.emails().cbegin(), next.emails().cend(),
                                    [](const mail::MailMessage &m) { return m.subject == QLatin1String("Compte rendu"); });
    ASSERT_NE(filed, next.emails().cend());
    EXPECT_EQ(filed->folder, QLatin1String("sent"));
    // The emptied outbox has to be saved too, otherwise the following start would send the message
    // a second time.
    EXPECT_TRUE(box.saved().value(QLatin1String("state")).toObject().value(QLatin1String("outbox")).toArray().isEmpty());
}

TEST(MailStore, CompletingSetupReplacesTheAccount)
{
    MailBox box;
    mail::MailStore &store = *box.store;
    // The spaces around the address are trimmed. Of the two flags below, done is saved and checked
    // is not, so a new start has to check again.
    store.completeMailSetup(QStringLiteral(" moi@exemple.test "), QStringLiteral("Moi"));
    EXPECT_TRUE(store.state().mailSetupDone);
    EXPECT_TRUE(store.state().mailSetupChecked);
    EXPECT_EQ(store.state().account.email, QLatin1String("moi@exemple.test"));
}
