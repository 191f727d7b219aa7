#pragma once
// Values the pages show for a contact, computed from its fields.
#include "contact.h"

#include <optional>

namespace contacts {

// First and last name joined by a space, between a card's name prefix and suffix when it
// has them; the e-mail when both names are empty.
QString displayName(const Contact &contact);
// First letters of first and last name, else the first two characters of the e-mail.
QString initials(const Contact &contact);
// One of eight colours picked by a 32-bit shift hash of the display name.
QString avatarColor(const QString &displayName);
const QStringList &avatarColors();
// Days from today to the next birthday (0 on the day); 29 February is 1 March in other
// years. The birthday is "YYYY-MM-DD", or "--MM-DD" without a year; nullopt otherwise.
std::optional<int> daysToBirthday(const QString &birthday, const QDate &today);
// Lower case without accents: the form searching and sorting compare.
QString fold(QStringView text);

} // namespace contacts
