/*
 * Judges a password in steps: criteria() tests the text, metCount() counts the tests passed, and
 * strength() turns that count into a label key and a colour.
 */
#include "password_rules.h"

#include <algorithm>

namespace frame {

namespace password {

// An empty password meets nothing. Length is counted in UTF-16 units, so an emoji outside the
// basic plane counts as two.
std::array<bool, kCriteria> criteria(const QString &password)
{
    bool upper = false, lower = false, digit = false, other = false;
    for (const QChar c : password) {
        const char16_t u = c.unicode();
        // Only the ASCII ranges count as letters and digits; "é" is an other character.
        if (u >= u'A' && u <= u'Z')
            upper = true;
        else if (u >= u'a' && u <= u'z')
            lower = true;
        else if (u >= u'0' && u <= u'9')
            digit = true;
        else
            other = true;
    }
    return {password.size() >= 8, upper, lower, digit, other};
}

int metCount(const QString &password)
{
    const auto met = criteria(password);
    return int(std::count(met.begin(), met.end(), true));
}

// "Abcdefg1" meets four criteria and is strong; the top level needs all five.
Strength strength(int met)
{
    if (met <= 1)
        return {u"strengthVeryWeak", QColor(0xf8, 0x71, 0x71)};
    if (met <= 3)
        return {u"strengthMedium", QColor(0xfb, 0x92, 0x3c)};
    if (met == 4)
        return {u"strengthStrong", QColor(0xfa, 0xcc, 0x15)};
    return {u"strengthVeryStrong", QColor(0x34, 0xd3, 0x99)};
}

} // namespace password

} // namespace frame
