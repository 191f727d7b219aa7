/*
 * Pins the values derived from a contact for display and searching: its shown name, initials,
 * avatar colour, days to the next birthday and folded text. The functions are called directly with
 * literal inputs, and the current day is an argument, so the results depend on neither a store nor
 * a clock.
 */
#include "suite/contacts/model/contact_derived.h"

#include <gtest/gtest.h>

using namespace contacts;

namespace {

contacts::Contact person(const QString &first, const QString &last, const QString &email)
{
    contacts::Contact c;
    c.firstName = first;
    c.lastName = last;
    c.email = email;
    return c;
}

} // namespace

TEST(ContactDerived, DisplayNameAndInitials)
{
    // The name falls back to the e-mail address only when both name parts are empty, and the
    // initials then come from the first two characters of that address. One part alone gives a
    // single initial, and "é" must become "É", so upper-casing has to know Unicode.
    struct Case
    {
        contacts::Contact contact;
        const char *name, *initials;
    } cases[] = {
        {person(QString(), QString(), QStringLiteral("ab@x.fr")), "ab@x.fr", "AB"},
        {person(QStringLiteral("marie"), QStringLiteral("curie"), QStringLiteral("m@x.fr")), "marie curie", "MC"},
        {person(QStringLiteral("Marie"), QString(), QStringLiteral("m@x.fr")), "Marie", "M"},
        {person(QString(), QStringLiteral("Curie"), QString()), "Curie", "C"},
        {person(QStringLiteral("émile"), QStringLiteral("Zola"), QString()), "émile Zola", "ÉZ"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(displayName(c.contact), QString::fromUtf8(c.name));
        EXPECT_EQ(initials(c.contact), QString::fromUtf8(c.initials)) << c.name;
    }
}

TEST(ContactDerived, AvatarColourFollowsTheShiftHash)
{
    // Expected colours come from an independent implementation of the rule with 32-bit
    // signed shifts and exact sums (h leaves the 32-bit range for the longer names).
    const QString longX = QString(1000, u'x') + QStringLiteral("Zoé");
    QStringList words;
    for (int i = 0; i < 20; ++i)
        words << QStringLiteral("Maximilian Alexander von Habsburg-Lothringen");
    // The joined phrase is 20 * 44 characters plus 19 spaces, 899 in all. An empty name has a
    // colour too.
    const QList<QPair<QString, const char *>> cases = {
        {QStringLiteral("ab@x.fr"), "#f97316"},
        {QStringLiteral("Marie Curie"), "#a855f7"},
        {QStringLiteral("Émile Zola"), "#06b6d4"},
        {QStringLiteral("李小龙"), "#f43f5e"},
        {QStringLiteral("😀 Smile"), "#22c55e"},
        {QStringLiteral("Jean-Pierre Lefèvre-Dupont"), "#ec4899"},
        {longX, "#06b6d4"},
        {words.join(u' '), "#f43f5e"},
        {QString(), "#f43f5e"},
    };
    for (const auto &[name, colour] : cases)
        EXPECT_EQ(avatarColor(name), QLatin1String(colour)) << name.left(20).toStdString();
}

TEST(ContactDerived, DaysToBirthday)
{
    // Once this year's date has passed, the count runs to next year's: 28 March 2026 to 27 March
    // 2027 is 364 days, and 31 December 2027 to 29 February 2028 is 31 + 29 = 60.
    struct Case
    {
        const char *birthday, *today;
        int days;
    } cases[] = {
        {"1990-03-28", "2026-03-28", 0},
        {"1990-03-29", "2026-03-28", 1},
        {"1990-03-27", "2026-03-28", 364},
        {"1992-02-29", "2026-02-28", 1},  // 1 March in a common year
        {"1992-02-29", "2026-03-01", 0},
        {"1992-02-29", "2028-02-28", 1},  // leap year: the real day
        {"1992-02-29", "2027-12-31", 60}, // next year is 2028, a leap year
        {"2000-01-01", "2026-12-31", 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(daysToBirthday(QLatin1String(c.birthday), QDate::fromString(QLatin1String(c.today), Qt::ISODate)),
                  c.days)
            << c.birthday << " " << c.today;
    // Text that is no date gives a result that tests false.
    EXPECT_FALSE(daysToBirthday(QStringLiteral("pas une date"), QDate(2026, 1, 1)));
}

TEST(ContactDerived, FoldDropsCaseAndAccents)
{
    EXPECT_EQ(fold(u"Émile ZOLA"), QStringLiteral("emile zola"));
    EXPECT_EQ(fold(u"Ça"), QStringLiteral("ca"));
}
