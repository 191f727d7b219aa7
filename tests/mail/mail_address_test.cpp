/*
 * Checks how address text becomes a name and an address, how contacts are gathered from messages,
 * and how suggestions are picked from them. The parsing and collecting tests call
 * mail::mailaddress directly on values built here; the last test goes through a MailBox store,
 * where messages must be set before syncContacts can derive contacts from them.
 */
#include "mail_fixture.h"

#include "suite/mail/model/mail_address.h"

#include <gtest/gtest.h>

// One input text with the name and address expected from it.
struct ParseCase
{
    const char *text;
    const char *name;
    const char *address;
};

class MailAddressParse : public ::testing::TestWithParam<ParseCase>
{
};

TEST_P(MailAddressParse, NameAndAddress)
{
    const mail::ParsedAddress parsed = mail::mailaddress::parse(QString::fromUtf8(GetParam().text));
    EXPECT_EQ(parsed.name, QString::fromUtf8(GetParam().name));
    EXPECT_EQ(parsed.address, QString::fromUtf8(GetParam().address));
}

// Outer spaces are trimmed, the address is lower-cased and the name keeps its case. Without a
// name, the lower-cased address stands in for it; empty or blank text gives two empty strings.
INSTANTIATE_TEST_SUITE_P(Cases, MailAddressParse,
                         ::testing::Values(ParseCase{"  Léa Dubois  < Lea.Dubois@Exemple.TEST > ", "Léa Dubois", "lea.dubois@exemple.test"},
                                           ParseCase{" Lea@Exemple.test ", "lea@exemple.test", "lea@exemple.test"},
                                           ParseCase{"<lea@exemple.test>", "lea@exemple.test", "lea@exemple.test"},
                                           ParseCase{"", "", ""}, ParseCase{"   ", "", ""}));

TEST(MailContacts, CollectionNamesFoldsAndCounts)
{
    QList<mail::MailMessage> messages;
    mail::MailMessage first = mailMessage(QStringLiteral("1"), QStringLiteral("LEA@Exemple.test"), QStringLiteral("a"));
    // Adds the account itself, in other capitals, and an empty address: neither may become a
    // contact.
    first.cc = {QStringLiteral("Demo <DEMO@nimbeo.example>"), QString()};
    messages.append(first);
    messages.append(mailMessage(QStringLiteral("2"), QStringLiteral("Léa Dubois <lea@exemple.test>"), QStringLiteral("b")));
    messages.append(mailMessage(QStringLiteral("3"), QStringLiteral("Autre Nom <lea@exemple.test>"), QStringLiteral("c")));
    mail::MailMessage sent = mailMessage(QStringLiteral("4"), QStringLiteral("demo@nimbeo.example"), QStringLiteral("d"), QStringLiteral("sent"));
    // Only this sent message raises the counts: marc appears in To and Bcc, giving 2, and lea
    // once, giving 1 despite three received messages.
    sent.to = {QStringLiteral("marc@exemple.test"), QStringLiteral("lea@exemple.test")};
    sent.bcc = {QStringLiteral("Marc <marc@exemple.test>")};
    messages.append(sent);

    const QList<mail::MailContact> contacts = mail::mailaddress::collect(messages, QStringLiteral("Demo@Nimbeo.example"));
    ASSERT_EQ(contacts.size(), 2) << "the account and empty addresses are skipped";
    // The bare marc address came first, yet the name from the later Bcc entry is used. With the
    // higher count, marc precedes lea, although lea is met earlier.
    EXPECT_EQ(contacts.at(0), (mail::MailContact{QStringLiteral("marc@exemple.test"), QStringLiteral("Marc"),
                                           QStringLiteral("marc@exemple.test"), 2, {}}));
    EXPECT_EQ(contacts.at(1), (mail::MailContact{QStringLiteral("lea@exemple.test"), QStringLiteral("Léa Dubois"),
                                           QStringLiteral("lea@exemple.test"), 1, {}}))
        << "the first real name is kept, later ones do not replace it";

    // Matching ignores case for accented letters as well, and looks at names and addresses. A
    // blank query suggests nothing.
    EXPECT_EQ(mail::mailaddress::suggestions(contacts, QStringLiteral("LÉA")).size(), 1);
    EXPECT_EQ(mail::mailaddress::suggestions(contacts, QStringLiteral("exemple")).size(), 2);
    EXPECT_TRUE(mail::mailaddress::suggestions(contacts, QStringLiteral("  ")).isEmpty());
}

TEST(MailContacts, SuggestionsStopAtEight)
{
    MailBox box;
    QList<mail::MailMessage> messages;
    for (int i = 0; i < 12; ++i)
        messages.append(mailMessage(QString::number(i), QStringLiteral("p%1@exemple.test").arg(i), QStringLiteral("s")));
    box.setEmails(messages);
    box.store->syncContacts();
    // The cap applies to the suggestions, not to the stored contacts: all 12 are kept.
    EXPECT_EQ(box.store->state().contacts.size(), 12);
    EXPECT_EQ(box.store->getContactSuggestions(QStringLiteral("exemple")).size(), 8);
    EXPECT_EQ(box.store->getContactSuggestions(QStringLiteral("p11")).first().email, QLatin1String("p11@exemple.test"));
}
