/*
 * Rates a password by testing five independent criteria, counting those met and mapping the count
 * to a label and colour. The functions keep no state between calls apart from a constant label
 * table.
 */
#include "password_rules.h"

#include <algorithm>

namespace password {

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
    // The length counts UTF-16 units, so a character outside the basic plane counts twice.
    // "Été2024!" has 8 units but no ASCII capital, so four criteria are met.
    return {password.size() >= 8, upper, lower, digit, other};
}

int metCount(const QString &password)
{
    const auto met = criteria(password);
    return int(std::count(met.begin(), met.end(), true));
}

const std::array<QString, kCriteria> &criterionLabels()
{
    // Built on first use and kept until the program ends, so callers may hold the reference.
    static const std::array<QString, kCriteria> labels = {
        QStringLiteral("8 caractères minimum"),
        QStringLiteral("Une lettre majuscule (A–Z)"),
        QStringLiteral("Une lettre minuscule (a–z)"),
        QStringLiteral("Un chiffre (0–9)"),
        QStringLiteral("Un caractère spécial (!@#$…)"),
    };
    return labels;
}

Strength strength(int met)
{
    // The count alone decides: "abc" meets one criterion and "abc1" two, which moves it up a step.
    if (met <= 1)
        return {QStringLiteral("Très faible"), QColor(0xf8, 0x71, 0x71)};
    if (met <= 3)
        return {QStringLiteral("Moyen"), QColor(0xfb, 0x92, 0x3c)};
    if (met == 4)
        return {QStringLiteral("Fort"), QColor(0xfa, 0xcc, 0x15)};
    return {QStringLiteral("Très fort"), QColor(0x34, 0xd3, 0x99)};
}

} // namespace password
