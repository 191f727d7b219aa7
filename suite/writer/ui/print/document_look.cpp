/*
 * Derives heading styles and the body font from the page settings' theme. Theme fonts apply in
 * both modes, but the theme's heading colours are used only in light mode.
 */
#include "document_look.h"

#include "suite/common/document_theme.h"

namespace writer {

using richtext::cssFontFamilies;
using richtext::TextLook;

TextLook lookFor(const PageSettings &settings, bool dark)
{
    const doctheme::DocumentTheme &theme = doctheme::documentTheme(settings.themeId());
    TextLook look;
    if (!theme.headingFont.isEmpty())
        look.headingFamilies = cssFontFamilies(theme.headingFont);
    // Dark mode replaces all six heading colours with light greys; the theme's own are not
    // consulted.
    if (dark) {
        const char *light[6] = {"#f8fafc", "#f1f5f9", "#e2e8f0", "#cbd5e1", "#94a3b8", "#94a3b8"};
        for (int i = 0; i < 6; ++i)
            look.headings[i] = QColor::fromString(QLatin1String(light[i]));
        look.quotation = QColor(0x94a3b8);
    } else {
        look.headings[0] = QColor::fromString(theme.h1);
        look.headings[1] = QColor::fromString(theme.h2);
        look.headings[2] = QColor::fromString(theme.h3);
        look.headings[3] = QColor(0x475569);
        look.headings[4] = QColor(0x64748b);
        look.headings[5] = QColor(0x94a3b8);
    }
    return look;
}

QFont bodyFont(const PageSettings &settings)
{
    const doctheme::DocumentTheme &theme = doctheme::documentTheme(settings.themeId());
    QFont font(QStringLiteral("Inter"));
    if (!theme.bodyFont.isEmpty())
        font.setFamilies(cssFontFamilies(theme.bodyFont));
    // Sized in pixels, so the text measures the same whatever the screen's DPI.
    font.setPixelSize(16);
    return font;
}

} // namespace writer
