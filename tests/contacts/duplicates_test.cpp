/*
 * Checks duplicate detection, the preparation of a merge, and birthday reminders, all on contacts
 * built in place without a store. findDuplicates compares the contacts of a list and reports pairs
 * of ids with a reason; differingFields and mergedFields then work on two contacts to find what
 * needs a choice and to settle it. BirthdayReminders remembers what it has announced, so the calls
 * in its test depend on their order.
 */
#include "suite/contacts/model/birthday_reminders.h"
#include "suite/contacts/model/duplicates.h"

#include <gtest/gtest.h>

using namespace contacts;

namespace {

contacts::Contact make(const char *id, const char *first, const char *last, const char *email, const char *company = "")
{
    contacts::Contact c;
    c.id = QLatin1String(id);
    c.firstName = QString::fromUtf8(first);
    c.lastName = QString::fromUtf8(last);
    c.email = QString::fromUtf8(email);
    c.company = QString::fromUtf8(company);
    return c;
}

} // namespace

TEST(Duplicates, RulesInOrderAndPairsInListOrder)
{
    // Addresses are compared without case, names without case or outer spaces. Contact 6 pairs
    // with nobody because "acme" is not "Acme", and 7 and 8 show that two empty names are not the
    // same name. The pairs come out by first contact, then second: 1-3, 1-4, 2-5.
    const QList<contacts::Contact> list = {
        make("1", "Marie", "Curie", "marie@x.fr"),
        make("2", "Pierre", "Dupont", "p@acme.fr", "Acme"),
        make("3", "Maria", "Curie", "MARIE@X.FR"),           // same e-mail as 1
        make("4", " marie", "curie ", "other@x.fr"),         // same name as 1
        make("5", "Paul", "dupont", "paul@acme.fr", "Acme"), // last name + company as 2
        make("6", "Jean", "Dupont", "j@x.fr", "acme"),       // company case differs
        make("7", "", "", "solo@x.fr"),
        make("8", "", "", "solo2@x.fr"),
    };
    const QList<DuplicatePair> pairs = findDuplicates(list);
    ASSERT_EQ(pairs.size(), 3);
    EXPECT_EQ(pairs[0].firstId, QStringLiteral("1"));
    EXPECT_EQ(pairs[0].secondId, QStringLiteral("3"));
    EXPECT_EQ(pairs[0].reason, DuplicateReason::SameEmail);
    EXPECT_TRUE(pairs[0].highConfidence());
    EXPECT_EQ(pairs[1].secondId, QStringLiteral("4"));
    EXPECT_EQ(pairs[1].reason, DuplicateReason::SameName);
    EXPECT_EQ(pairs[2].firstId, QStringLiteral("2"));
    EXPECT_EQ(pairs[2].secondId, QStringLiteral("5"));
    // A shared last name and company is only a hint, unlike a shared address.
    EXPECT_FALSE(pairs[2].highConfidence());
}

TEST(Duplicates, ArchivedAndEmailOnlyNamesDoNotPair)
{
    // The first name of contact 2 equals the address of contact 1, so both would be displayed
    // alike; that must not count as the same name. Contacts 3 and 4 share name and address, and
    // only the archive flag set below keeps them apart.
    QList<contacts::Contact> list = {make("1", "", "", "a@x.fr"), make("2", "a@x.fr", "", "b@x.fr"),
                           make("3", "Léa", "", "lea@x.fr"), make("4", "Léa", "", "LEA@x.fr")};
    list[3].archived = true;
    EXPECT_TRUE(findDuplicates(list).isEmpty());
}

TEST(Duplicates, MergedFieldsTakePicksElseFirstElseSecond)
{
    contacts::Contact a = make("1", "Marie", "", "m@x.fr");
    contacts::Contact b = make("2", "Maria", "Curie", "m@x.fr");
    b.phone = QStringLiteral("01");
    // The address is equal and the company empty on both sides, so neither is offered as a choice.
    EXPECT_EQ(differingFields(a, b), (QList<contacts::ContactField>{contacts::ContactField::FirstName, contacts::ContactField::LastName,
                                                          contacts::ContactField::Phone}));
    // True takes the first contact's value and false the second's. An explicit pick wins even when
    // it is empty: the last name stays blank although the second contact has one.
    const auto merged = mergedFields(a, b, {{contacts::ContactField::FirstName, false}, {contacts::ContactField::LastName, true}});
    EXPECT_EQ(merged.value(contacts::ContactField::FirstName), QStringLiteral("Maria"));
    EXPECT_EQ(merged.value(contacts::ContactField::LastName), QString());
    EXPECT_EQ(merged.value(contacts::ContactField::Phone), QStringLiteral("01")) << "not picked: first side else second";
}

TEST(BirthdayReminders, OncePerContactDistanceAndDay)
{
    contacts::Contact today = make("1", "Marie", "Curie", "m@x.fr");
    today.birthday = QStringLiteral("1867-11-07");
    contacts::Contact tomorrow = make("2", "Pierre", "Curie", "p@x.fr");
    tomorrow.birthday = QStringLiteral("1859-11-08");
    contacts::BirthdayReminders reminders;
    const QDateTime morning(QDate(2026, 11, 7), QTime(9, 0));
    // The first call announces both contacts, one at distance 0 and one at distance 1, each with
    // its own wording.
    const auto first = reminders.due({today, tomorrow}, morning);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].body, QStringLiteral("🎂 C'est l'anniversaire de Marie Curie aujourd'hui !"));
    EXPECT_EQ(first[1].body, QStringLiteral("🎂 Anniversaire de Pierre Curie demain"));
    EXPECT_EQ(first[0].title, QStringLiteral("Nimbeo Contacts"));
    // One minute later neither the day nor the distances have changed, so nothing is due.
    EXPECT_TRUE(reminders.due({today, tomorrow}, morning.addSecs(60)).isEmpty());
    // Next day: Pierre's is today now, a new distance.
    const auto next = reminders.due({today, tomorrow}, QDateTime(QDate(2026, 11, 8), QTime(0, 1)));
    // Pierre's distance went from 1 to 0, which makes him due again. Marie's birthday was
    // yesterday and is now 364 days away.
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(next[0].contactId, QStringLiteral("2"));
}
