#pragma once
// Texts compared the way people search: "taches" finds "Tâches", "ETE" finds "été".
#include <QString>

namespace text {

// Without accents and other combining marks, case-folded.
QString folded(const QString &text);

} // namespace text
