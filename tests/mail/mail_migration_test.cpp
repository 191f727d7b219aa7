/*
 * Seeds storage with envelopes of older or newer versions, opens the stores on them and checks the
 * state they reach. For the mailbox the seed must be in kv before MailBox::open, because the
 * constructor has already opened a store on empty storage. Some tests also read the storage again,
 * to show that the migrated form was written back. The settings store is tested in the same way on
 * its own key.
 */
#include "mail_fixture.h"

#include "suite/mail/model/mail_samples.h"
#include "suite/mail/model/mail_settings.h"

#include <QJsonArray>
#include <gtest/gtest.h>

namespace {

// A version-1 mailbox: messages without copies, labels or attachments, no contacts.
QByteArray versionOneMailbox(const QString &accountEmail)
{
    QJsonArray emails;
    for (const mail::MailMessage &sample : mail::mailsamples::messages()) {
        QJsonObject m = sample.toJson();
        // Current samples serialize with these fields, so they are removed to imitate a mailbox
        // saved before the fields existed.
        for (const char *key : {"cc", "bcc", "labelIds", "attachments"})
            m.remove(QLatin1String(key));
        emails.append(m);
    }
    // A message that is not a sample, which has to survive whichever way the samples are treated.
    QJsonObject own{{"id", "mine"}, {"threadId", "mine"}, {"from", "ami@exemple.test"}, {"to", QJsonArray{accountEmail}},
                    {"subject", "Le mien"}, {"body", "<p>Bonjour</p>"}, {"date", "2026-04-01T08:00:00.000Z"},
                    {"read", false}, {"starred", false}, {"folder", "inbox"}};
    emails.append(own);
    const QJsonObject state{{"account", QJsonObject{{"email", accountEmail}, {"name", "Moi"}}},
                            {"emails", emails},
                            {"selectedFolder", "inbox"}};
    return QJsonDocument(QJsonObject{{"state", state}, {"version", 1}}).toJson(QJsonDocument::Compact);
}

} // namespace

// The account address stored in the old mailbox, with the setup flag and the number of messages
// expected after migration.
struct MigrationCase
{
    const char *name;
    QString account;
    bool setupDone;
    int messages;
};

class MailMigration : public ::testing::TestWithParam<MigrationCase>
{
};

TEST_P(MailMigration, VersionOneReachesVersionFive)
{
    const MigrationCase &c = GetParam();
    MailBox box;
    box.kv.set(QStringLiteral("vellum-mail"), versionOneMailbox(c.account));
    mail::MailStore &store = box.open();

    // Version 1 has no setup flag, so its value is worked out from the account address during
    // migration.
    EXPECT_EQ(store.state().mailSetupDone, c.setupDone);
    EXPECT_EQ(store.emails().size(), c.messages);
    EXPECT_NE(store.email(QStringLiteral("mine")), nullptr);
    // Fields absent from the old messages must load as empty lists.
    for (const mail::MailMessage &m : store.emails())
        EXPECT_TRUE(m.cc.isEmpty() && m.labelIds.isEmpty() && m.attachments.isEmpty()) << qPrintable(m.id);
    EXPECT_EQ(store.state().labels.size(), 3);
    EXPECT_TRUE(store.state().contacts.isEmpty());

    const QJsonObject saved = box.saved();
    EXPECT_EQ(saved.value(QLatin1String("version")).toInt(), 5) << "written back at once after migrating";
    const QJsonObject first = saved.value(QLatin1String("state")).toObject().value(QLatin1String("emails")).toArray().first().toObject();
    // Checks the stored JSON rather than the loaded state: the added fields must be present as
    // arrays, even when empty.
    EXPECT_TRUE(first.value(QLatin1String("labelIds")).isArray());
    EXPECT_TRUE(first.value(QLatin1String("bcc")).isArray());
}

// The count of 11 is ten samples plus the added message. An account of one's own marks setup as
// done and drops the samples, leaving 1. The demo address, in whatever case, or no address at all
// keeps everything and leaves setup pending.
INSTANTIATE_TEST_SUITE_P(Cases, MailMigration,
                         ::testing::Values(MigrationCase{"demoAccountKeepsSamples", QStringLiteral("demo@nimbeo.example"), false, 11},
                                           MigrationCase{"demoInCapitalsKeepsSamples", QStringLiteral("Demo@Nimbeo.example"), false, 11},
                                           MigrationCase{"ownAccountDropsSamples", QStringLiteral("moi@exemple.test"), true, 1},
                                           MigrationCase{"noAddressKeepsSamples", QString(), false, 11}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(MailMigration, VersionFourWithSetupDoneDropsOnlyTheSamples)
{
    MailBox box;
    // One sample next to a message with just an id, a folder and a date, which also shows that
    // missing fields do not prevent loading.
    QJsonArray emails{mail::mailsamples::messages().first().toJson(),
                      QJsonObject{{"id", "email-011"}, {"folder", "inbox"}, {"date", "2026-04-01T08:00:00.000Z"}}};
    box.kv.set(QStringLiteral("vellum-mail"),
               QJsonDocument(QJsonObject{{"state", QJsonObject{{"emails", emails}, {"mailSetupDone", true},
                                                              {"account", QJsonObject{{"email", "demo@nimbeo.example"}}}}},
                                         {"version", 4}})
                   .toJson());
    mail::MailStore &store = box.open();
    ASSERT_EQ(store.emails().size(), 1);
    EXPECT_EQ(store.emails().first().id, QLatin1String("email-011"));
    // The demo address would give false if the flag were worked out again, as in the version 1
    // cases; staying true shows that the stored flag was respected.
    EXPECT_TRUE(store.state().mailSetupDone) << "step 4 only runs below version 4";
}

// Version 6 is above the current 5. Its messages are still loaded, and the unknown key is held in
// extra instead of being lost.
TEST(MailMigration, NewerMailboxIsKeptAsItIs)
{
    MailBox box;
    box.kv.set(QStringLiteral("vellum-mail"),
               R"({"state":{"emails":[{"id":"x","folder":"inbox"}],"newThing":[1]},"version":6})");
    mail::MailStore &store = box.open();
    ASSERT_EQ(store.emails().size(), 1);
    EXPECT_EQ(store.state().extra.value(QLatin1String("newThing")).toArray().size(), 1);
}

TEST(MailSettingsMigration, VersionOneBuildsTheSingleSignature)
{
    frame::MemoryKeyValueStore kv;
    // Gives a single signature text and a width beyond the limit, and leaves out the other
    // settings checked below, which must take their defaults.
    kv.set(QStringLiteral("vellum-mail-settings"),
           R"({"state":{"signatureEnabled":true,"signature":"<p>Jeanne</p>","sidebarWidth":900},"version":1})");
    mail::MailSettingsStore store(&kv);
    store.restore();
    const mail::MailSettings &s = store.settings();
    ASSERT_EQ(s.signatures.size(), 1);
    EXPECT_EQ(s.signatures.first(), (mail::MailSignature{QStringLiteral("sig-default"), QStringLiteral("Principale"),
                                                   QStringLiteral("<p>Jeanne</p>"), true}));
    // The stored 900 is brought down to the upper limit of 320.
    EXPECT_EQ(s.sidebarWidth, 320) << "kept within its limits";
    EXPECT_EQ(s.splitView, QLatin1String("columns"));
    EXPECT_EQ(s.undoSendDelay, 5);
    // Shows that the migrated settings were saved with the new version. The suffix relies on
    // compact JSON, in which QJsonObject writes its keys sorted, so "version" follows "state".
    EXPECT_TRUE(kv.get(QStringLiteral("vellum-mail-settings"))->endsWith(",\"version\":2}"));
}
