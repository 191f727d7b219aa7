#pragma once
// The named colour steps the pages use ("blue-400", "slate-900" …), as 0xRRGGBB.
#include <QString>
#include <cstdint>

namespace palette {

// 0 for a name that is not in the table.
std::uint32_t rgb(QStringView step);
// "#rrggbb", or an empty text for an unknown step.
QString hex(QStringView step);

} // namespace palette
