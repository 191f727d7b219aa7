#pragma once
// The named colour steps the pages use ("blue-400", "slate-900" …), as 0xRRGGBB.
#include <QString>
#include <cstdint>

namespace palette {

// 0 for a name that is not in the table.
std::uint32_t rgb(QStringView step);
// "#rrggbb", or an empty text for an unknown step.
QString hex(QStringView step);

// Contrast ratio of two 0xRRGGBB colours as readability guidelines define it: 1 to 21,
// 4.5 and above reads as body text.
double contrastRatio(std::uint32_t a, std::uint32_t b);
// preferred when it reads on fill, otherwise whichever of a near-black and a near-white
// ink reads better there.
std::uint32_t readableInk(std::uint32_t preferred, std::uint32_t fill);

} // namespace palette
