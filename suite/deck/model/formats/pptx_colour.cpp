/*
 * Turns the colour elements of a presentation's XML into the text used by the deck: "#rrggbb",
 * "#rrggbbaa" or "transparent". colourIn() finds a base colour and passes it to withChanges(),
 * which applies the modifiers nested in the colour element. Theme names are looked up in a
 * ThemeColours map that readThemeColours() fills and withColourMap() extends, with paletteColour()
 * as the last resort. An empty result means that no colour could be read, which is different from
 * "transparent".
 */
#include "pptx_colour.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deck::pptx {

namespace {

// "#" and the last six hex digits in lower case; nothing for a shorter value.
std::optional<QString> hexColour(const QString &value)
{
    if (value.size() < 6)
        return std::nullopt;
    // Taking the end drops a leading "#" or a leading alpha pair: "FF4472C4" gives "#4472c4".
    const QString digits = value.right(6).toLower();
    for (QChar c : digits)
        if (!c.isDigit() && (c < u'a' || c > u'f'))
            return std::nullopt;
    return QLatin1Char('#') + digits;
}

// Slots a shape names by their use; the usual colour map sends them to the scheme.
QString schemeSlot(const QString &name)
{
    if (name == QLatin1String("bg1"))
        return QStringLiteral("lt1");
    if (name == QLatin1String("tx1"))
        return QStringLiteral("dk1");
    if (name == QLatin1String("bg2"))
        return QStringLiteral("lt2");
    if (name == QLatin1String("tx2"))
        return QStringLiteral("dk2");
    // Names that are already scheme slots, such as accent1, pass through unchanged.
    return name;
}

std::optional<QString> presetColour(const QString &name)
{
    static const QHash<QString, QString> named{{u"black"_s, u"#000000"_s}, {u"white"_s, u"#ffffff"_s},
                                                {u"red"_s, u"#ff0000"_s},   {u"green"_s, u"#008000"_s},
                                                {u"blue"_s, u"#0000ff"_s},  {u"yellow"_s, u"#ffff00"_s},
                                                {u"gray"_s, u"#808080"_s},  {u"orange"_s, u"#ffa500"_s}};
    // A name outside this short list gives no colour rather than a guess.
    const auto hit = named.constFind(name);
    return hit == named.cend() ? std::nullopt : std::optional<QString>(*hit);
}

struct Rgb
{
    double r, g, b; // 0–1
};

Rgb rgbOf(const QString &hex)
{
    // Expects the "#rrggbb" form made by hexColour() and hexOf(); "#ff8000" gives 1, about 0.5 and
    // 0.
    const uint v = QStringView(hex).mid(1, 6).toUInt(nullptr, 16);
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}

QString hexOf(const Rgb &c)
{
    // The limits are needed because file values and modifiers can leave the range 0 to 1: 1.2
    // would be 306 and is cut to 255.
    auto byte = [](double v) { return std::clamp(int(std::lround(v * 255)), 0, 255); };
    return QStringLiteral("#%1%2%3")
        .arg(byte(c.r), 2, 16, QLatin1Char('0'))
        .arg(byte(c.g), 2, 16, QLatin1Char('0'))
        .arg(byte(c.b), 2, 16, QLatin1Char('0'));
}

// Luminance changes work on hue, saturation and lightness.
Rgb withLightness(const Rgb &c, double mod, double off)
{
    const double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    // A grey has no spread between its channels, so hue and saturation stay 0 and only the
    // lightness matters.
    double h = 0, s = 0, l = (mx + mn) / 2;
    if (mx > mn) {
        const double d = mx - mn;
        s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
        // The hue is counted in sixths of a turn from red. Adding 6 before fmod keeps reds that
        // lean to blue positive: -0.5 becomes 5.5.
        if (mx == c.r)
            h = std::fmod((c.g - c.b) / d + 6, 6);
        else if (mx == c.g)
            h = (c.b - c.r) / d + 2;
        else
            h = (c.r - c.g) / d + 4;
        h /= 6;
    }
    // A lightness of 0.5 with mod 0.4 and offset 0.6 becomes 0.8, a lighter shade of the same hue.
    l = std::clamp(l * mod + off, 0.0, 1.0);
    if (s == 0)
        return {l, l, l};
    // p and q are the lowest and highest channel values. Red "#ff0000" at half lightness has l
    // 0.25, q 0.5 and p 0, which gives "#800000".
    const double q = l < 0.5 ? l * (1 + s) : l + s - l * s, p = 2 * l - q;
    auto channel = [&](double t) {
        // Adding or taking a third of a turn can leave the range 0 to 1, so the position is
        // wrapped back.
        t = t < 0 ? t + 1 : t > 1 ? t - 1 : t;
        if (t < 1.0 / 6)
            return p + (q - p) * 6 * t;
        if (t < 0.5)
            return q;
        if (t < 2.0 / 3)
            return p + (q - p) * (2.0 / 3 - t) * 6;
        return p;
    };
    return {channel(h + 1.0 / 3), channel(h), channel(h - 1.0 / 3)};
}

QString withChanges(const QString &hex, const xml_node &colour)
{
    Rgb c = rgbOf(hex);
    double lumMod = 1, lumOff = 0, alpha = 1;
    bool lum = false;
    for (xml_node change = colour.first_child(); change; change = change.next_sibling()) {
        // Values are in thousandths of a percent: 75000 becomes 0.75. A missing value counts as
        // 100 percent.
        const double v = number(change, "val", 100000) / 100000;
        if (is(change, "lumMod")) {
            lumMod = v;
            lum = true;
        } else if (is(change, "lumOff")) {
            lumOff = v;
            lum = true;
        } else if (is(change, "shade")) {
            // Shade pulls the channels towards black and tint towards white: a channel of 0 with a
            // tint of 0.4 becomes 0.6. Both act at once, in the order of the file.
            c = {c.r * v, c.g * v, c.b * v};
        } else if (is(change, "tint")) {
            c = {1 - (1 - c.r) * v, 1 - (1 - c.g) * v, 1 - (1 - c.b) * v};
        } else if (is(change, "alpha")) {
            alpha = std::clamp(v, 0.0, 1.0);
        }
    }
    // Both luminance values are collected first and applied in one step, after any shade or tint.
    if (lum)
        c = withLightness(c, lumMod, lumOff);
    const QString base = hexOf(c);
    // Nearly opaque colours get no alpha digits and nearly invisible ones become one word. In
    // between, an alpha of 0.5 adds "80", as in "#4472c480".
    if (alpha >= 0.99)
        return base;
    if (alpha <= 0.01)
        return QStringLiteral("transparent");
    return base + QStringLiteral("%1").arg(int(std::lround(alpha * 255)), 2, 16, QLatin1Char('0'));
}

} // namespace

QString paletteColour(const QString &slot)
{
    static const QHash<QString, QString> palette{
        {u"dk1"_s, u"#000000"_s},     {u"lt1"_s, u"#ffffff"_s},     {u"dk2"_s, u"#1f3864"_s},
        {u"lt2"_s, u"#e7e6e6"_s},     {u"accent1"_s, u"#4472c4"_s}, {u"accent2"_s, u"#ed7d31"_s},
        {u"accent3"_s, u"#a9d18e"_s}, {u"accent4"_s, u"#ffc000"_s}, {u"accent5"_s, u"#5b9bd5"_s},
        {u"accent6"_s, u"#70ad47"_s}, {u"hlink"_s, u"#0563c1"_s},   {u"folHlink"_s, u"#954f72"_s}};
    // An unknown slot gives black, so a scheme lookup always has a value to fall back on.
    return palette.value(slot, QStringLiteral("#000000"));
}

std::optional<QString> colourIn(const xml_node &holder, const ThemeColours &theme)
{
    // Children that are not a known kind of colour are passed over; the first known one decides
    // the result.
    for (xml_node c = holder.first_child(); c; c = c.next_sibling()) {
        std::optional<QString> hex;
        // A system colour is read from lastClr, the value stored in the file, because its name
        // alone depends on the machine.
        if (is(c, "srgbClr"))
            hex = hexColour(attr(c, "val"));
        else if (is(c, "sysClr"))
            hex = hexColour(attr(c, "lastClr"));
        else if (is(c, "scrgbClr"))
            hex = hexOf({number(c, "r", 0) / 100000, number(c, "g", 0) / 100000, number(c, "b", 0) / 100000});
        else if (is(c, "prstClr"))
            hex = presetColour(attr(c, "val"));
        else if (is(c, "schemeClr")) {
            // A slide's colour map may already say where bg1, tx1… point.
            const QString name = attr(c, "val");
            const QString slot = schemeSlot(name);
            // The name itself is tried first, then its usual slot, then the built-in palette. If a
            // colour map sent bg1 to dk1, the entry for bg1 wins; without one, bg1 is read as lt1.
            hex = hexColour(theme.value(name, theme.value(slot, paletteColour(slot))));
        } else
            continue;
        // A known kind with an unreadable value ends the search; later siblings are not tried.
        if (!hex)
            return std::nullopt;
        return withChanges(*hex, c);
    }
    return std::nullopt;
}

std::optional<QString> fillIn(const xml_node &holder, const ThemeColours &theme)
{
    // An explicit "no fill" is an answer of its own, so the caller can tell it from a holder
    // without a readable fill.
    if (child(holder, "noFill"))
        return QStringLiteral("transparent");
    if (const xml_node solid = child(holder, "solidFill"))
        return colourIn(solid, theme);
    // A gradient is reduced to one flat colour, taken from a stop.
    if (const xml_node stop = path(holder, {"gradFill", "gsLst", "gs"}))
        return colourIn(stop, theme);
    return std::nullopt;
}

ThemeColours withColourMap(ThemeColours theme, const xml_node &map)
{
    // The theme is a copy, so the caller's map stays as it was and can serve another slide. A use
    // missing from the map gets no entry, and colourIn() then falls back to the usual slot.
    for (const char *use : {"bg1", "tx1", "bg2", "tx2"}) {
        const QString slot = attr(map, use);
        if (!slot.isEmpty())
            theme.insert(QLatin1String(use), theme.value(slot, paletteColour(slot)));
    }
    return theme;
}

ThemeColours readThemeColours(const xml_node &theme)
{
    ThemeColours colours;
    // Without a colour scheme the loop does not run, and later lookups on the empty map use the
    // built-in palette.
    const xml_node scheme = path(theme, {"theme", "themeElements", "clrScheme"});
    for (xml_node slot = scheme.first_child(); slot; slot = slot.next_sibling()) {
        // Whitespace and XML comments can be nodes as well and carry no slot.
        if (slot.type() != pugi::node_element)
            continue;
        for (xml_node c = slot.first_child(); c; c = c.next_sibling()) {
            std::optional<QString> hex;
            if (is(c, "srgbClr"))
                hex = hexColour(attr(c, "val"));
            else if (is(c, "sysClr"))
                hex = hexColour(attr(c, "lastClr"));
            if (hex) {
                // The key is the local name, such as accent1, so that it matches the names used by
                // colourIn() and paletteColour().
                colours.insert(QString::fromUtf8(localName(slot).data(), qsizetype(localName(slot).size())), *hex);
                break;
            }
        }
    }
    return colours;
}

} // namespace deck::pptx

namespace deck {

bool isDarkColour(const QString &colour)
{
    // "transparent", an empty text and short forms such as "#000" count as not dark.
    if (!colour.startsWith(QLatin1Char('#')) || colour.size() < 7)
        return false;
    bool ok = false;
    const uint v = QStringView(colour).mid(1, 6).toUInt(&ok, 16);
    if (!ok)
        return false;
    // Green weighs most because the eye is most sensitive to it; alpha digits are ignored.
    // "#4472c4" comes to about 0.43 and is dark, while "#ed7d31" comes to about 0.59 and is not.
    const double luminance = (0.299 * ((v >> 16) & 0xff) + 0.587 * ((v >> 8) & 0xff) + 0.114 * (v & 0xff)) / 255;
    return luminance < 0.45;
}

} // namespace deck
