/*
 * Looks up named colour steps in a fixed table and chooses inks by contrast. rgb does the lookup;
 * hex formats its answer, and readableInk takes two fallback inks from it and compares them
 * through contrastRatio. Zero stands for "not found" in both rgb and hex, so the table has to stay
 * free of pure black.
 */
#include "palette_steps.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace palette {
namespace {

// The position of a shade here is its column in Family::shades, so both lists must keep the same
// order and length.
constexpr std::array<const char *, 11> kShades = {"50", "100", "200", "300", "400", "500",
                                                  "600", "700", "800", "900", "950"};

struct Family
{
    const char *name;
    std::array<std::uint32_t, 11> shades;
};

constexpr Family kFamilies[] = {
    {"slate", {0xf8fafc, 0xf1f5f9, 0xe2e8f0, 0xcbd5e1, 0x94a3b8, 0x64748b, 0x475569, 0x334155, 0x1e293b, 0x0f172a, 0x020617}},
    {"gray", {0xf9fafb, 0xf3f4f6, 0xe5e7eb, 0xd1d5db, 0x9ca3af, 0x6b7280, 0x4b5563, 0x374151, 0x1f2937, 0x111827, 0x030712}},
    {"red", {0xfef2f2, 0xfee2e2, 0xfecaca, 0xfca5a5, 0xf87171, 0xef4444, 0xdc2626, 0xb91c1c, 0x991b1b, 0x7f1d1d, 0x450a0a}},
    {"orange", {0xfff7ed, 0xffedd5, 0xfed7aa, 0xfdba74, 0xfb923c, 0xf97316, 0xea580c, 0xc2410c, 0x9a3412, 0x7c2d12, 0x431407}},
    {"amber", {0xfffbeb, 0xfef3c7, 0xfde68a, 0xfcd34d, 0xfbbf24, 0xf59e0b, 0xd97706, 0xb45309, 0x92400e, 0x78350f, 0x451a03}},
    {"yellow", {0xfefce8, 0xfef9c3, 0xfef08a, 0xfde047, 0xfacc15, 0xeab308, 0xca8a04, 0xa16207, 0x854d0e, 0x713f12, 0x422006}},
    {"lime", {0xf7fee7, 0xecfccb, 0xd9f99d, 0xbef264, 0xa3e635, 0x84cc16, 0x65a30d, 0x4d7c0f, 0x3f6212, 0x365314, 0x1a2e05}},
    {"green", {0xf0fdf4, 0xdcfce7, 0xbbf7d0, 0x86efac, 0x4ade80, 0x22c55e, 0x16a34a, 0x15803d, 0x166534, 0x14532d, 0x052e16}},
    {"emerald", {0xecfdf5, 0xd1fae5, 0xa7f3d0, 0x6ee7b7, 0x34d399, 0x10b981, 0x059669, 0x047857, 0x065f46, 0x064e3b, 0x022c22}},
    {"teal", {0xf0fdfa, 0xccfbf1, 0x99f6e4, 0x5eead4, 0x2dd4bf, 0x14b8a6, 0x0d9488, 0x0f766e, 0x115e59, 0x134e4a, 0x042f2e}},
    {"cyan", {0xecfeff, 0xcffafe, 0xa5f3fc, 0x67e8f9, 0x22d3ee, 0x06b6d4, 0x0891b2, 0x0e7490, 0x155e75, 0x164e63, 0x083344}},
    {"sky", {0xf0f9ff, 0xe0f2fe, 0xbae6fd, 0x7dd3fc, 0x38bdf8, 0x0ea5e9, 0x0284c7, 0x0369a1, 0x075985, 0x0c4a6e, 0x082f49}},
    {"blue", {0xeff6ff, 0xdbeafe, 0xbfdbfe, 0x93c5fd, 0x60a5fa, 0x3b82f6, 0x2563eb, 0x1d4ed8, 0x1e40af, 0x1e3a8a, 0x172554}},
    {"indigo", {0xeef2ff, 0xe0e7ff, 0xc7d2fe, 0xa5b4fc, 0x818cf8, 0x6366f1, 0x4f46e5, 0x4338ca, 0x3730a3, 0x312e81, 0x1e1b4b}},
    {"violet", {0xf5f3ff, 0xede9fe, 0xddd6fe, 0xc4b5fd, 0xa78bfa, 0x8b5cf6, 0x7c3aed, 0x6d28d9, 0x5b21b6, 0x4c1d95, 0x2e1065}},
    {"purple", {0xfaf5ff, 0xf3e8ff, 0xe9d5ff, 0xd8b4fe, 0xc084fc, 0xa855f7, 0x9333ea, 0x7e22ce, 0x6b21a8, 0x581c87, 0x3b0764}},
    {"fuchsia", {0xfdf4ff, 0xfae8ff, 0xf5d0fe, 0xf0abfc, 0xe879f9, 0xd946ef, 0xc026d3, 0xa21caf, 0x86198f, 0x701a75, 0x4a044e}},
    {"pink", {0xfdf2f8, 0xfce7f3, 0xfbcfe8, 0xf9a8d4, 0xf472b6, 0xec4899, 0xdb2777, 0xbe185d, 0x9d174d, 0x831843, 0x500724}},
    {"rose", {0xfff1f2, 0xffe4e6, 0xfecdd3, 0xfda4af, 0xfb7185, 0xf43f5e, 0xe11d48, 0xbe123c, 0x9f1239, 0x881337, 0x4c0519}},
};

} // namespace

// Splits the step into family and shade, then scans for exact, case-sensitive matches. "blue-400"
// splits at index 4, finds "400" in column 4 and gives 0x60a5fa.
std::uint32_t rgb(QStringView step)
{
    const qsizetype dash = step.lastIndexOf(QLatin1Char('-'));
    // Covers both a missing dash (-1) and an empty family name (0).
    if (dash <= 0)
        return 0;
    const QStringView family = step.left(dash);
    const QStringView shade = step.mid(dash + 1);
    for (const Family &f : kFamilies) {
        if (family != QLatin1StringView(f.name))
            continue;
        for (std::size_t i = 0; i < kShades.size(); ++i)
            if (shade == QLatin1StringView(kShades[i]))
                return f.shades[i];
    }
    return 0;
}

QString hex(QStringView step)
{
    const std::uint32_t value = rgb(step);
    if (!value)
        return {};
    // Padding to six digits keeps the leading zeros of a small red part: 0x082f49 becomes
    // "#082f49".
    return QStringLiteral("#%1").arg(value, 6, 16, QLatin1Char('0'));
}

namespace {

// Undoes the sRGB curve of each channel, then adds the three by their share in perceived
// brightness. The weights sum to 1, so black gives 0 and white gives 1.
double relativeLuminance(std::uint32_t rgb)
{
    auto channel = [](std::uint32_t value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xff) + 0.7152 * channel((rgb >> 8) & 0xff) + 0.0722 * channel(rgb & 0xff);
}

} // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    // The 0.05 keeps the division defined for black, and max over min makes the argument order
    // irrelevant: black and white give 1.05 / 0.05 = 21 either way.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::uint32_t readableInk(std::uint32_t preferred, std::uint32_t fill)
{
    if (contrastRatio(preferred, fill) >= 4.5)
        return preferred;
    // On a mid-tone fill neither fallback may reach 4.5; the better one is still returned, and a
    // tie goes to the dark ink.
    const std::uint32_t dark = rgb(u"gray-900"), light = rgb(u"slate-50");
    return contrastRatio(dark, fill) >= contrastRatio(light, fill) ? dark : light;
}

} // namespace palette
