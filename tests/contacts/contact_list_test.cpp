/*
 * Checks which contacts the list shows and in what order. currentSet takes the state, a query, a
 * fixed time and a SearchIndex, and returns positions in s.contacts; names() turns these into
 * display names, so the comparisons cover order as well as content. The tests edit the sample()
 * state directly by position, without a store, and so have to reset by hand whatever an earlier
 * step selected. The remaining tests cover single filter conditions, the quick counts and the
 * upcoming birthdays.
 */
#include "suite/contacts/model/contact_list.h"
#include "suite/contacts/model/contact_derived.h"

#include <gtest/gtest.h>

using namespace contacts;

namespace {

// Fixed and in UTC, so that what counts as recent does not depend on the day or time zone of the
// run.
const QDateTime kNow = QDateTime(QDate(2026, 3, 28), QTime(10, 0), Qt::UTC);

// The id joins the names and the address, which keeps it distinct within the sample. Both
// timestamps start equal, well before kNow.
contacts::Contact make(const char *first, const char *last, const char *email, const char *company = "")
{
    contacts::Contact c;
    c.id = QString::fromUtf8(first) + QString::fromUtf8(last) + QString::fromUtf8(email);
    c.firstName = QString::fromUtf8(first);
    c.lastName = QString::fromUtf8(last);
    c.email = QString::fromUtf8(email);
    c.company = QString::fromUtf8(company);
    c.createdAt = c.updatedAt = QStringLiteral("2026-01-01T00:00:00.000Z");
    return c;
}

QStringList names(const contacts::ContactsState &s, const QList<int> &set)
{
    QStringList out;
    for (const int i : set)
        out.append(displayName(s.contacts.at(i)));
    return out;
}

contacts::ContactsState sample()
{
    contacts::ContactsState s;
    s.contacts = {make("Zoé", "Martin", "zoe@x.fr", "Acme"), make("émile", "Zola", "emile@x.fr"),
                  make("Alice", "Durand", "alice@x.fr", "Beta"), make("", "", "bob@x.fr")};
    return s;
}

} // namespace

TEST(ContactList, SortsStarredFirstThenWithoutCaseOrAccents)
{
    contacts::ContactsState s = sample();
    SearchIndex index;
    EXPECT_EQ(names(s, currentSet(s, u"", kNow, index)),
              (QStringList{"Alice Durand", "bob@x.fr", "émile Zola", "Zoé Martin"}));
    // Without the star, descending order would put bob third. The star is compared first and its
    // direction does not flip, so he leads in both directions.
    s.contacts[3].starred = true;
    s.sortDir = QStringLiteral("desc");
    EXPECT_EQ(names(s, currentSet(s, u"", kNow, index)),
              (QStringList{"bob@x.fr", "Zoé Martin", "émile Zola", "Alice Durand"}));
    // Bob is still starred and still first, so mid(1, 2) looks at the two behind him: émile
    // without a company, then Zoé with "Acme".
    s.sortBy = QStringLiteral("company");
    s.sortDir = QStringLiteral("asc");
    EXPECT_EQ(names(s, currentSet(s, u"", kNow, index)).mid(1, 2), (QStringList{"émile Zola", "Zoé Martin"}))
        << "an absent company sorts as empty";
}

TEST(ContactList, ViewThenGroupThenQuickFilter)
{
    contacts::ContactsState s = sample();
    // Each contact gets one distinguishing trait: Zoé a phone, émile a group, Alice the archive,
    // bob a recent creation date.
    s.contacts[0].phone = QStringLiteral("01");
    s.contacts[1].groupIds = {QStringLiteral("g")};
    s.contacts[2].archived = true;
    s.contacts[3].createdAt = QStringLiteral("2026-03-25T00:00:00.000Z");
    s.groups = {{QStringLiteral("g"), QStringLiteral("G"), QStringLiteral("#22c55e"), {}, {}}};
    SearchIndex index;

    // Alice has no phone either, but she is archived and the view leaves her out.
    s.activeSmartFilterId = QStringLiteral("_no-phone");
    EXPECT_EQ(names(s, currentSet(s, u"", kNow, index)), (QStringList{"bob@x.fr", "émile Zola"}));
    s.activeSmartFilterId.clear();
    s.selectedGroupId = QStringLiteral("g");
    EXPECT_EQ(names(s, currentSet(s, u"", kNow, index)), QStringList{"émile Zola"});
    s.selectedGroupId.clear();
    // Bob was created three days before kNow, the others almost three months before.
    s.filterType = QStringLiteral("recent");
    EXPECT_EQ(names(s, currentSet(s, u"", kNow, index)), QStringList{"bob@x.fr"});
    s.filterType = QStringLiteral("archived");
    EXPECT_EQ(names(s, currentSet(s, u"", kNow, index)), QStringList{"Alice Durand"});
    // The total leaves out the archived contact: four contacts give all = 3 and archived = 1.
    const QuickCounts counts = quickCounts(s.contacts, kNow);
    EXPECT_EQ(counts.all, 3);
    EXPECT_EQ(counts.archived, 1);
    EXPECT_EQ(counts.recent, 1);
}

TEST(ContactList, Conditions)
{
    contacts::Contact c = make("A", "B", "a@x.fr");
    c.tags = {QStringLiteral("vip")};
    c.groupIds = {QStringLiteral("g1")};
    c.starred = true;
    struct Case
    {
        // Each condition is field, operator and value, where the value is a flag or a string
        // depending on the field. "hasPhone is false" holds because the contact has no phone, so
        // the expected result is true. The creation date of 1 January 2026 lies after 31 December
        // 2025, which makes "after" true and "before" false.
        contacts::FilterCondition condition;
        bool expected;
    } cases[] = {
        {{QStringLiteral("hasPhone"), QStringLiteral("is"), false}, true},
        {{QStringLiteral("hasCompany"), QStringLiteral("is"), true}, false},
        {{QStringLiteral("starred"), QStringLiteral("is"), true}, true},
        {{QStringLiteral("source"), QStringLiteral("is"), QStringLiteral("mail")}, false},
        {{QStringLiteral("tag"), QStringLiteral("has"), QStringLiteral("vip")}, true},
        {{QStringLiteral("tag"), QStringLiteral("hasNot"), QStringLiteral("vip")}, false},
        {{QStringLiteral("group"), QStringLiteral("notIn"), QStringLiteral("g2")}, true},
        {{QStringLiteral("createdAt"), QStringLiteral("after"), QStringLiteral("2025-12-31")}, true},
        {{QStringLiteral("createdAt"), QStringLiteral("before"), QStringLiteral("2025-12-31")}, false},
    };
    for (const Case &x : cases)
        EXPECT_EQ(matches(c, x.condition), x.expected) << x.condition.field.toStdString() << x.condition.op.toStdString();
}

TEST(ContactList, FuzzySearchWeighsFieldsAndTolerance)
{
    contacts::ContactsState s = sample();
    // These edits come before the first search, so the index sees them when it first meets the
    // contacts.
    s.contacts[2].phone = QStringLiteral("06 12 34 56 78");
    s.contacts[1].tags = {QStringLiteral("romancier")};
    SearchIndex index;
    // Matches keep the list's name order instead of being ranked: for "zoe", émile Zola with one
    // error still precedes the exact Zoé. "romancxer" differs from the tag by one letter and is
    // found; "romxncxer" differs by two and is not.
    struct Case
    {
        const char *query;
        QStringList expected;
    } cases[] = {
        {"emile", {"émile Zola"}},           // accents ignored
        {"ZOLA", {"émile Zola"}},
        {"zoe", {"émile Zola", "Zoé Martin"}}, // one error in three letters: "zo(l)a"
        {"Alise", {"Alice Durand"}},        // one typo in a name
        {"acme", {"Zoé Martin"}},
        {"34 56", {"Alice Durand"}},
        {"romancier", {"émile Zola"}},
        {"romancxer", {"émile Zola"}},
        {"romxncxer", {}},                  // two typos: fine in a name, too far in a tag
        {"alice durand", {"Alice Durand"}}, // the full name
        {"qqqq", {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(names(s, currentSet(s, QString::fromUtf8(c.query), kNow, index)), c.expected) << c.query;
    // One character matches anywhere: bob's e-mail and Alice's company "Beta".
    EXPECT_EQ(currentSet(s, u"b", kNow, index).size(), 2);
}

TEST(ContactList, IndexFollowsEdits)
{
    contacts::ContactsState s = sample();
    SearchIndex index;
    EXPECT_TRUE(currentSet(s, u"Curie", kNow, index).isEmpty());
    // The same index has already served a search, so text remembered from before the edit would
    // miss the new name. The test moves updatedAt itself because it changes the state without the
    // store.
    s.contacts[3].lastName = QStringLiteral("Curie");
    s.contacts[3].updatedAt = QStringLiteral("2026-03-28T10:00:00.001Z");
    EXPECT_EQ(currentSet(s, u"Curie", kNow, index).size(), 1);
}

TEST(ContactList, UpcomingBirthdaysNearestFirst)
{
    contacts::ContactsState s = sample();
    s.contacts[0].birthday = QStringLiteral("1990-04-10");
    s.contacts[1].birthday = QStringLiteral("1980-03-28");
    s.contacts[2].birthday = QStringLiteral("1980-05-28");
    // Seen from 28 March, the birthdays are 0, 13 and 61 days away; the last falls outside the 30
    // days. The contact without a birthday is passed over.
    const auto list = upcomingBirthdays(s.contacts, QDate(2026, 3, 28), 30, 5);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].days, 0);
    EXPECT_EQ(list[1].days, 13);
}
