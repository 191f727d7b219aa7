#pragma once
// Colours of a presentation package: "#rrggbb", "#rrggbbaa" or "transparent".
#include "pptx_xml.h"

#include <QHash>
#include <QString>
#include <optional>

namespace deck::pptx {

// The theme's colour scheme by slot name (dk1, lt1, accent1…).
using ThemeColours = QHash<QString, QString>;

// The colour of the first colour child of `holder` (sRGB, system, scheme or preset),
// with its luminance, shade, tint and alpha changes; nullopt when it holds none.
// Scheme slots resolve through the theme, then the default palette.
std::optional<QString> colourIn(const xml_node &holder, const ThemeColours &theme);
// A solid fill that is a direct child gives its colour; "transparent" for a no-fill;
// else the first stop of a gradient; nullopt when the holder names no fill.
std::optional<QString> fillIn(const xml_node &holder, const ThemeColours &theme);
// The default palette's colour of a scheme slot, "#000000" for an unknown one.
QString paletteColour(const QString &slot);
ThemeColours readThemeColours(const xml_node &theme);
// The theme with bg1, tx1, bg2 and tx2 sent where a master's colour map sends them (a dark
// master maps text to the light slot).
ThemeColours withColourMap(ThemeColours theme, const xml_node &map);

} // namespace deck::pptx

namespace deck {

// Luminance (0.299 r + 0.587 g + 0.114 b) / 255 below 0.45; "transparent", nothing or
// fewer than six hex digits is not dark.
bool isDarkColour(const QString &colour);

} // namespace deck
