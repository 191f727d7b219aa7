#pragma once
// What the register page asks of a new password: five criteria and a strength read from
// how many of them are met.
#include <QColor>
#include <QString>
#include <array>

namespace password {

constexpr int kCriteria = 5;

// In the order of their labels: length, upper case, lower case, digit, other character.
std::array<bool, kCriteria> criteria(const QString &password);
int metCount(const QString &password);
const std::array<QString, kCriteria> &criterionLabels();

struct Strength
{
    QString label;
    QColor colour;
};

Strength strength(int metCount);

} // namespace password
