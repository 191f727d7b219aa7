/*
 * Checks the rules that mail settings keep, using a settings store over an in-memory key-value
 * store. A change goes in through a setter or an edit callback, the store corrects it where
 * needed, and the result is read from settings() or from the JSON left in the key-value store. A
 * second store restored from the same key-value store stands for the next start of the program.
 */
#include "suite/frame/model/store/key_value_store.h"
#include "suite/mail/model/mail_settings.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

TEST(MailSettings, DefaultsAndLimits)
{
    frame::MemoryKeyValueStore kv;
    mail::MailSettingsStore store(&kv);
    store.restore();
    // Held by reference so that the later expectations see each change; a copy would keep the
    // defaults.
    const mail::MailSettings &s = store.settings();
    EXPECT_EQ(s.signatures.size(), 1);
    EXPECT_EQ(s.signatures.first().id, QLatin1String("sig-default"));
    EXPECT_FALSE(s.signatures.first().enabled);
    EXPECT_EQ(s.signature,
              QStringLiteral("<p>--<br>Cordialement,<br><strong>Utilisateur Nimbeo</strong><br>demo@nimbeo.example</p>"));
    store.setSidebarWidth(100);
    store.setListWidth(999);
    EXPECT_EQ(s.sidebarWidth, 160);
    EXPECT_EQ(s.listWidth, 480);
    store.set([](mail::MailSettings &m) {
        m.undoSendDelay = 7;
        m.density = QStringLiteral("spacious");
    });
    // A delay of 7 is not kept but becomes 5, while the density text is stored as given.
    EXPECT_EQ(s.undoSendDelay, 5);
    EXPECT_EQ(s.density, QLatin1String("spacious"));
    const QJsonObject saved = QJsonDocument::fromJson(*kv.get(QStringLiteral("vellum-mail-settings"))).object();
    EXPECT_EQ(saved.value(QLatin1String("version")).toInt(), 2);
    EXPECT_EQ(saved.value(QLatin1String("state")).toObject().value(QLatin1String("density")).toString(), QLatin1String("spacious"));
}

TEST(MailSettings, TheLastSignatureCannotBeDeleted)
{
    frame::MemoryKeyValueStore kv;
    mail::MailSettingsStore store(&kv);
    // Nothing is restored here, so the default signature comes from construction. With the two
    // added there are three; two deletions leave only "Autre", which the store then refuses to
    // delete.
    const mail::MailSignature added = store.addSignature(QStringLiteral("Courte"));
    EXPECT_TRUE(added.id.startsWith(QLatin1String("sig-")));
    EXPECT_NE(store.addSignature(QStringLiteral("Autre")).id, added.id);
    EXPECT_TRUE(store.deleteSignature(added.id));
    EXPECT_TRUE(store.deleteSignature(QStringLiteral("sig-default")));
    ASSERT_EQ(store.settings().signatures.size(), 1);
    EXPECT_FALSE(store.deleteSignature(store.settings().signatures.first().id));
    EXPECT_EQ(store.settings().signatures.size(), 1);
}

TEST(MailSettings, AliasesBlockedSendersAndKeys)
{
    frame::MemoryKeyValueStore kv;
    mail::MailSettingsStore store(&kv);
    const mail::MailAlias first = store.addAlias(QStringLiteral("a@exemple.test"), QStringLiteral("Pro"));
    const mail::MailAlias second = store.addAlias(QStringLiteral("b@exemple.test"), QStringLiteral("Perso"));
    // The first alias becomes the default without being asked; choosing the other one moves the
    // flag to it.
    EXPECT_TRUE(first.isDefault);
    EXPECT_FALSE(second.isDefault);
    store.setDefaultAlias(second.id);
    EXPECT_FALSE(store.settings().aliases.at(0).isDefault);
    EXPECT_TRUE(store.settings().aliases.at(1).isDefault);

    // Addresses are trimmed and lower-cased before they are compared, so both spellings make one
    // entry and a third spelling removes it.
    store.addBlockedSender(QStringLiteral(" Spam@Exemple.test "));
    store.addBlockedSender(QStringLiteral("spam@exemple.test"));
    EXPECT_EQ(store.settings().blockedSenders, QStringList{QStringLiteral("spam@exemple.test")});
    store.removeBlockedSender(QStringLiteral("SPAM@exemple.test"));
    EXPECT_TRUE(store.settings().blockedSenders.isEmpty());

    store.setKeybindingOverride(QStringLiteral("compose"), QStringLiteral("n"));
    store.setVacationResponder([](mail::VacationResponder &v) { v.subject = QStringLiteral("Absent"); });
    mail::MailSettingsStore again(&kv);
    again.restore();
    EXPECT_EQ(again.settings().keybindingOverrides.value(QStringLiteral("compose")), QLatin1String("n"));
    EXPECT_EQ(again.settings().vacationResponder.subject, QLatin1String("Absent"));
    EXPECT_FALSE(again.settings().vacationResponder.enabled);
    again.resetKeybindingOverrides();
    EXPECT_TRUE(again.settings().keybindingOverrides.isEmpty());
}
