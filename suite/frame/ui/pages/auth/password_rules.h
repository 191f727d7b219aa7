#pragma once
// What the register page asks of a new password: five criteria and a strength read from
// how many of them are met.
#include <QColor>
#include <QString>
#include <array>

namespace frame {

namespace password {

constexpr int kCriteria = 5;

// In the order of their labels: length, upper case, lower case, digit, other character.
std::array<bool, kCriteria> criteria(const QString &password);
int metCount(const QString &password);
// The labels are the "criteria" list of the "login" translation section, in this order.

struct Strength
{
    const char16_t *labelKey; // in the "login" translation section
    QColor colour;
};

Strength strength(int metCount);

} // namespace password

} // namespace frame
