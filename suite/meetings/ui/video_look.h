#pragma once
// The meeting pages' look in the current palette. The meeting itself sits on a dark
// stage in both palettes, as video reads best on dark.
#include <QString>

namespace meetings {

QString videoStyleSheet();

} // namespace meetings
