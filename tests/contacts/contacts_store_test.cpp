/*
 * Drives the contacts store through its public methods and checks both the state in memory and the
 * JSON envelope kept under "vellum-contacts". Fixture joins a store to in-memory storage and a
 * fixed clock; the tests on older or foreign data write an envelope first and then call restore().
 * Other tests follow the links between contacts, groups, custom fields and the current selection,
 * which must not outlive what they point to. The last ones cover importing, collecting addresses
 * from the mail store, and merging.
 */
#include "support/temp_storage.h"
#include "suite/contacts/model/contacts_store.h"
#include "suite/mail/model/mail_store.h"

#include <QJsonDocument>
#include <gtest/gtest.h>

namespace {

const QDateTime kNow = QDateTime(QDate(2026, 3, 28), QTime(10, 0), Qt::UTC);

struct Fixture
{
    // Declared before the store, which holds a pointer to it: members are built in this order and
    // destroyed in reverse, so the storage outlives the store.
    frame::MemoryKeyValueStore kv;
    contacts::ContactsStore store{&kv};
    // With the clock fixed, timestamps can be compared as exact text: kNow is saved as
    // "2026-03-28T10:00:00.000Z".
    Fixture() { store.setClock([] { return kNow; }); }

    QString add(const QString &first, const QString &last, const QString &email)
    {
        contacts::Contact c;
        c.firstName = first;
        c.lastName = last;
        c.email = email;
        return store.createContact(c);
    }
    // The id must belong to a contact that is still in the state, since the lookup result is
    // dereferenced directly.
    const contacts::Contact &get(const QString &id) const { return *store.state().contact(id); }
    // Reads what is in storage, not what the store holds in memory, so it needs a change that has
    // already been saved.
    QJsonObject saved() const
    {
        return QJsonDocument::fromJson(*kv.get(QStringLiteral("vellum-contacts"))).object();
    }
};

// The source "org" is what marks a contact as a colleague, the kind that the store refuses to
// delete, archive or duplicate.
contacts::Contact colleague()
{
    contacts::Contact c;
    c.firstName = QStringLiteral("Col");
    c.email = QStringLiteral("col@org.fr");
    c.source = QStringLiteral("org");
    return c;
}

} // namespace

TEST(ContactsStore, CreateSelectsAndSavesVersionTwo)
{
    Fixture f;
    const QString id = f.add(QStringLiteral("Marie"), QStringLiteral("Curie"), QStringLiteral("m@x.fr"));
    EXPECT_EQ(f.store.state().selectedContactId, id);
    const QJsonObject saved = f.saved();
    EXPECT_EQ(saved.value(QLatin1String("version")).toInt(), 2);
    // The envelope nests the data: the version sits at the top, the contacts under "state". The
    // source was not set by add(), so "manual" is the store's own default.
    const QJsonObject c = saved.value(QLatin1String("state")).toObject().value(QLatin1String("contacts"))[0].toObject();
    EXPECT_EQ(c.value(QLatin1String("createdAt")).toString(), QStringLiteral("2026-03-28T10:00:00.000Z"));
    EXPECT_EQ(c.value(QLatin1String("source")).toString(), QStringLiteral("manual"));
    EXPECT_FALSE(c.contains(QLatin1String("phone"))) << "absent optional fields are not written";
}

TEST(ContactsStore, EmptiedFieldIsRemovedAndUnknownFieldsSurvive)
{
    // The inner block ends the first store before the storage is reopened. The second store
    // therefore starts from what was written, not from anything left in memory.
    TempStorage disk;
    {
        // "pronouns" sits inside the contact and "futureField" beside the contact list, so keeping
        // unknown fields is checked at both levels.
        disk.store().set(QStringLiteral("vellum-contacts"),
                         R"({"state":{"contacts":[{"id":"c1","firstName":"A","lastName":"","email":"a@x.fr",
                             "phone":"01","pronouns":"elle","groupIds":[],"tags":[],"starred":false,"archived":false,
                             "customFields":{},"source":"manual","sentCount":0,"createdAt":"","updatedAt":""}],
                             "futureField":1},"version":2})");
        contacts::ContactsStore store(&disk.store());
        store.restore();
        // Two demands meet here: the emptied phone must lose its key while the unknown keys stay.
        // Laying the new values over the old JSON would leave "01" behind, and writing only the
        // known fields would drop "pronouns".
        store.updateContact(QStringLiteral("c1"), [](contacts::Contact &c) { c.phone.clear(); });
    }
    contacts::ContactsStore again(&disk.reopen());
    again.restore();
    const QJsonObject state = QJsonDocument::fromJson(again.envelopeText()).object()[QLatin1String("state")].toObject();
    const QJsonObject c = state[QLatin1String("contacts")][0].toObject();
    EXPECT_FALSE(c.contains(QLatin1String("phone")));
    EXPECT_EQ(c[QLatin1String("pronouns")].toString(), QStringLiteral("elle"));
    EXPECT_EQ(state[QLatin1String("futureField")].toInt(), 1);
}

TEST(ContactsStore, MigratesVersionOne)
{
    frame::MemoryKeyValueStore kv;
    // This contact lacks "archived", "customFields" and more, which migration has to fill in. The
    // saved views and the selection from version 1 are dropped, including the active view that
    // refers to one of them.
    kv.set(QStringLiteral("vellum-contacts"),
           R"({"state":{"contacts":[{"id":"c1","firstName":"A","email":"a@x.fr"}],
               "smartFilters":[{"id":"v"}],"selectedIds":["c1"],"activeSmartFilterId":"v"},"version":1})");
    contacts::ContactsStore store(&kv);
    store.restore();
    const contacts::Contact &c = store.state().contacts.first();
    EXPECT_FALSE(c.archived);
    EXPECT_TRUE(store.state().smartFilters.isEmpty());
    EXPECT_TRUE(store.state().selectedIds.isEmpty());
    EXPECT_TRUE(store.state().activeSmartFilterId.isEmpty());
    // Nothing was edited after restore(), so finding version 2 in storage shows that restoring
    // writes the migrated state back by itself.
    const QJsonObject saved = QJsonDocument::fromJson(*kv.get(QStringLiteral("vellum-contacts"))).object();
    EXPECT_EQ(saved[QLatin1String("version")].toInt(), 2);
    EXPECT_TRUE(saved[QLatin1String("state")][QLatin1String("contacts")][0][QLatin1String("customFields")].isObject());
}

TEST(ContactsStore, ColleaguesRefuseDeleteArchiveAndDuplicate)
{
    Fixture f;
    const QString org = f.store.createContact(colleague());
    const QString mine = f.add(QStringLiteral("Moi"), QString(), QStringLiteral("moi@x.fr"));
    EXPECT_FALSE(f.store.deleteContact(org));
    EXPECT_FALSE(f.store.archiveContact(org));
    EXPECT_TRUE(f.store.duplicateContact(org).isEmpty());
    // A bulk action skips the colleague and still handles the other contact, instead of failing as
    // a whole.
    f.store.bulkArchive({org, mine});
    EXPECT_FALSE(f.get(org).archived);
    EXPECT_TRUE(f.get(mine).archived);
    // Being archived does not protect a contact from deletion: "mine" goes and the colleague is
    // the one left.
    f.store.bulkDelete({org, mine});
    EXPECT_EQ(f.store.state().contacts.size(), 1);
    f.store.emptyAddressBook();
    EXPECT_EQ(f.store.state().contacts.size(), 1) << "colleagues stay";
}

TEST(ContactsStore, DuplicateAndDeleteKeepSelectionSound)
{
    Fixture f;
    const QString id = f.add(QStringLiteral("Marie"), QString(), QStringLiteral("m@x.fr"));
    const QString copy = f.store.duplicateContact(id);
    EXPECT_EQ(f.get(copy).firstName, QStringLiteral("Marie (copie)"));
    EXPECT_EQ(f.store.state().selectedContactId, copy);
    // The copy is already the open contact; this ticks it as well, so that the deletion has two
    // separate references to clear.
    f.store.toggleSelection(copy);
    // Afterwards nothing is open: the selection does not jump back to the original contact.
    f.store.deleteContact(copy);
    EXPECT_TRUE(f.store.state().selectedContactId.isEmpty());
    EXPECT_TRUE(f.store.state().selectedIds.isEmpty());
}

TEST(ContactsStore, DeletingGroupOrFieldClearsMembers)
{
    Fixture f;
    const QString a = f.add(QStringLiteral("A"), QString(), QStringLiteral("a@x.fr"));
    const QString group = f.store.createGroup(QStringLiteral("Amis"), QStringLiteral("#22c55e"));
    const QString field = f.store.createCustomField(QStringLiteral("Badge"), QStringLiteral("number"));
    f.store.bulkAddToGroup({a}, group);
    f.store.updateContact(a, [&field](contacts::Contact &c) { c.customFields.insert(field, QStringLiteral("42")); });
    // With the group also chosen as the list's filter, deleting it must clear that choice too, or
    // the list would keep filtering by a group that is gone.
    f.store.selectGroup(group);
    f.store.deleteGroup(group);
    f.store.deleteCustomField(field);
    // Only the links are removed; the contact itself remains, as the count below confirms.
    EXPECT_TRUE(f.get(a).groupIds.isEmpty());
    EXPECT_TRUE(f.get(a).customFields.isEmpty());
    EXPECT_TRUE(f.store.state().selectedGroupId.isEmpty());
    EXPECT_EQ(f.store.state().contacts.size(), 1);
}

TEST(ContactsStore, ViewGroupAndQuickFilterExcludeEachOther)
{
    Fixture f;
    const QString group = f.store.createGroup(QStringLiteral("G"), QString());
    // Each step sets one of the three ways to narrow the list and checks that the one set before
    // it was reset. The quick filter goes back to "all", the other two to an empty id.
    f.store.setFilter(QStringLiteral("starred"));
    f.store.selectGroup(group);
    EXPECT_EQ(f.store.state().filterType, QStringLiteral("all"));
    f.store.setActiveSmartFilter(QStringLiteral("_no-phone"));
    EXPECT_TRUE(f.store.state().selectedGroupId.isEmpty());
    f.store.setFilter(QStringLiteral("archived"));
    EXPECT_TRUE(f.store.state().activeSmartFilterId.isEmpty());
    // Built-in views cannot be deleted; saving twice gives two views.
    f.store.deleteSmartFilter(QStringLiteral("_no-phone"));
    // The name is not a key: two views with the same name are both kept.
    f.store.createSmartFilter(QStringLiteral("Filtre 10:00"), {});
    f.store.createSmartFilter(QStringLiteral("Filtre 10:00"), {});
    EXPECT_EQ(f.store.state().smartFilters.size(), 2);
}

TEST(ContactsStore, ImportEntriesFillsEmptyFieldsOnly)
{
    Fixture f;
    const QString id = f.add(QStringLiteral("Marie"), QString(), QStringLiteral("marie@x.fr"));
    contacts::Contact entry;
    // Matches the existing contact although the case differs. Its phone fills a gap, while its
    // first name must lose to the one already there.
    entry.email = QStringLiteral("MARIE@x.fr");
    entry.phone = QStringLiteral("0102030405");
    entry.firstName = QStringLiteral("Autre");
    contacts::Contact fresh;
    fresh.email = QStringLiteral("New@X.fr");
    fresh.tags = {QStringLiteral("vip"), QStringLiteral("vip")};
    contacts::Contact noEmail;
    noEmail.firstName = QStringLiteral("Sans");
    noEmail.lastName = QStringLiteral("Email");

    // Four entries give 1 + 1 + 2: the first fills a phone, "fresh" is created once, and its
    // repeat and the entry without an address are skipped.
    contacts::ImportCounts counts = f.store.importContacts({entry, fresh, fresh, noEmail});
    EXPECT_EQ(counts.created, 1);
    EXPECT_EQ(counts.updated, 1);
    EXPECT_EQ(counts.skipped, 2) << "the repeated entry finds the contact it created; no e-mail is skipped";
    EXPECT_EQ(f.get(id).phone, QStringLiteral("0102030405"));
    EXPECT_EQ(f.get(id).firstName, QStringLiteral("Marie"));
    // A created contact gets its address in lower case and its repeated tag only once.
    EXPECT_EQ(f.store.state().contacts.last().email, QStringLiteral("new@x.fr"));
    EXPECT_EQ(f.store.state().contacts.last().tags, QStringList{QStringLiteral("vip")});

    // The phone is filled by now, so the same entry has nothing to add and counts as skipped, not
    // as updated.
    counts = f.store.importContacts({entry});
    EXPECT_EQ(counts.updated, 0);
    EXPECT_EQ(counts.skipped, 1);
}

TEST(ContactsStore, ImportFromMailsCollectedAddresses)
{
    Fixture f;
    const QString known = f.add(QStringLiteral("Léa"), QString(), QStringLiteral("lea@x.fr"));
    mail::MailStore mail(&f.kv);
    mail.update([](mail::MailState &state) {
        const auto contact = [](const char *name, const char *email, int sent) {
            mail::MailContact c;
            c.id = c.email = QString::fromUtf8(email);
            c.name = QString::fromUtf8(name);
            c.sentCount = sent;
            return c;
        };
        // The three entries cover an address known in another case, a name with outer spaces and
        // several words, and an entry without an address, which mailAddresses leaves out.
        state.contacts = {contact("Léa", "LEA@x.fr", 7), contact(" Jean de la Fontaine ", "Jean@Fables.fr", 2),
                          contact("Sans adresse", "", 0)};
    });
    const QList<contacts::MailAddress> addresses = contacts::mailAddresses(mail);
    ASSERT_EQ(addresses.size(), 2);
    // The return value counts new contacts only. The known contact is not counted, though it takes
    // over the sent count of 7.
    EXPECT_EQ(f.store.importFromMail(addresses), 1);
    EXPECT_EQ(f.get(known).sentCount, 7);
    // The trimmed name is split at its first space: one word becomes the first name, the rest the
    // last name.
    const contacts::Contact &jean = f.store.state().contacts.last();
    EXPECT_EQ(jean.firstName, QStringLiteral("Jean"));
    EXPECT_EQ(jean.lastName, QStringLiteral("de la Fontaine"));
    EXPECT_EQ(jean.email, QStringLiteral("jean@fables.fr"));
    EXPECT_EQ(jean.source, QStringLiteral("mail"));
    EXPECT_EQ(f.store.importFromMail(addresses), 0);
}

TEST(ContactsStore, MergeUnitesTagsGroupsAndKeepsLargerSentCount)
{
    Fixture f;
    const QString a = f.add(QStringLiteral("Marie"), QString(), QStringLiteral("m@x.fr"));
    // The same address in another case is accepted here: createContact does not refuse duplicates,
    // which is what leaves something to merge.
    const QString b = f.add(QString(), QStringLiteral("Curie"), QStringLiteral("M@X.fr"));
    f.store.updateContact(a, [](contacts::Contact &c) {
        c.tags = {QStringLiteral("chimie")};
        c.groupIds = {QStringLiteral("g1")};
        c.sentCount = 2;
    });
    f.store.updateContact(b, [](contacts::Contact &c) {
        c.tags = {QStringLiteral("chimie"), QStringLiteral("nobel")};
        c.groupIds = {QStringLiteral("g2")};
        c.sentCount = 9;
        c.avatar = QStringLiteral("data:image/jpeg;base64,AAAA");
    });
    // Opens the contact that is about to disappear, so the merge has to move the selection to the
    // surviving one.
    f.store.selectContact(b);
    // The first id survives and the second is removed; the map carries the final text for the
    // chosen fields. Tags and groups are united in order without repeats, the sent count is the
    // larger of 2 and 9 and not their sum, and the missing avatar comes from the second contact.
    f.store.mergeContacts(a, b, {{contacts::ContactField::LastName, QStringLiteral("Curie")}});
    ASSERT_EQ(f.store.state().contacts.size(), 1);
    const contacts::Contact &m = f.get(a);
    EXPECT_EQ(m.lastName, QStringLiteral("Curie"));
    EXPECT_EQ(m.tags, (QStringList{QStringLiteral("chimie"), QStringLiteral("nobel")}));
    EXPECT_EQ(m.groupIds, (QStringList{QStringLiteral("g1"), QStringLiteral("g2")}));
    EXPECT_EQ(m.sentCount, 9);
    EXPECT_FALSE(m.avatar.isEmpty());
    EXPECT_EQ(f.store.state().selectedContactId, a);
}
