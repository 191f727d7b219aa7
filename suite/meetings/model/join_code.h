#pragma once
// Meeting join codes: "abc-defg-hij", three groups of 3, 4 and 3 characters over an
// alphabet without the look-alikes l, o, 0 and 1. Codes compare case-insensitively.
#include <QString>

namespace meetings {

inline constexpr QStringView kCodeAlphabet = u"abcdefghijkmnpqrstuvwxyz23456789";
inline constexpr int kCodeLength = 12;

// A fresh code drawn from the system's random generator.
QString newJoinCode();
// Trimmed and lower case: the form rooms are looked up by.
QString normalisedCode(const QString &code);
// What the code field keeps of typed or pasted text: letters in lower case, digits and
// "-", at most 12 characters.
QString filteredCodeInput(const QString &typed);

} // namespace meetings
