/*
 * Checks the password rules without any window: which of five criteria a text meets, and which
 * label and colour belong to the number met.
 */
#include "suite/frame/ui/pages/auth/password_rules.h"

#include <gtest/gtest.h>

TEST(PasswordRules, CriteriaCountOnlyAsciiRanges)
{
    struct Case
    {
        const char *password;
        std::array<bool, 5> met; // length, upper, lower, digit, other
    };
    // The length limit lies between the second and third rows: "Abcdefg" has 7 characters and
    // fails, "Abcdefg1" has 8 and passes.
    const Case cases[] = {
        {"", {false, false, false, false, false}},
        {"Abcdefg", {false, true, true, false, false}},
        {"Abcdefg1", {true, true, true, true, false}},
        {"Abcdef1!", {true, true, true, true, true}},
        {"ÉÇ", {false, false, false, false, true}}, // accented capitals are "other" characters
        {"été", {false, false, true, false, true}},
        {"a b", {false, false, true, false, true}}, // a space is an other character
        {"12345678", {true, false, false, true, false}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frame::password::criteria(QString::fromUtf8(c.password)), c.met) << c.password;
}

TEST(PasswordRules, StrengthByNumberOfCriteriaMet)
{
    // Covers each possible count from 0 to 5. 0 and 1 share a level, as do 2 and 3. Colours are
    // written in lower case because QColor::name() returns them so.
    const struct
    {
        int met;
        const char *label;
        const char *colour;
    } cases[] = {
        {0, "strengthVeryWeak", "#f87171"}, {1, "strengthVeryWeak", "#f87171"}, {2, "strengthMedium", "#fb923c"},
        {3, "strengthMedium", "#fb923c"},   {4, "strengthStrong", "#facc15"},   {5, "strengthVeryStrong", "#34d399"},
    };
    for (const auto &c : cases) {
        const frame::password::Strength strength = frame::password::strength(c.met);
        EXPECT_EQ(QStringView(strength.labelKey), QLatin1String(c.label)) << c.met;
        EXPECT_EQ(strength.colour.name(), QLatin1String(c.colour)) << c.met;
    }
}
