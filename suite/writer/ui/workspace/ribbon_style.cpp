/*
 * Holds the fixed choices that the ribbon's menus and lists are filled from. Each function builds
 * its list on the first call and returns a reference to that same static object, so callers may
 * keep references to it. In the label and value pairs, the label is what the user reads and the
 * value is what goes to the editor commands. Some code depends on positions or on particular
 * entries, so a reordering must be checked against the ribbon's handlers.
 */
#include "ribbon_style.h"

#include <QStringList>

namespace writer::ribbon {

// The values must be colour strings that QColor can parse, as they also paint the menu squares and
// tint the button's icon.
const QList<Named> &textColours()
{
    static const QList<Named> colours{
        {QStringLiteral("Black"), QStringLiteral("#000000")},  {QStringLiteral("Dark gray"), QStringLiteral("#374151")},
        {QStringLiteral("Gray"), QStringLiteral("#6B7280")},   {QStringLiteral("White"), QStringLiteral("#ffffff")},
        {QStringLiteral("Red"), QStringLiteral("#DC2626")},    {QStringLiteral("Orange"), QStringLiteral("#EA580C")},
        {QStringLiteral("Amber"), QStringLiteral("#D97706")},  {QStringLiteral("Green"), QStringLiteral("#16A34A")},
        {QStringLiteral("Blue"), QStringLiteral("#2563EB")},   {QStringLiteral("Purple"), QStringLiteral("#7C3AED")},
        {QStringLiteral("Pink"), QStringLiteral("#DB2777")},   {QStringLiteral("Cyan"), QStringLiteral("#0891B2")},
    };
    return colours;
}

// Paler tones than the text colours, so that text stays readable over them. The same label can
// therefore stand for another value: "Green" is #BBF7D0 here and #16A34A for text.
const QList<Named> &highlightColours()
{
    static const QList<Named> colours{
        {QStringLiteral("Yellow"), QStringLiteral("#FEF08A")}, {QStringLiteral("Green"), QStringLiteral("#BBF7D0")},
        {QStringLiteral("Blue"), QStringLiteral("#BAE6FD")},   {QStringLiteral("Pink"), QStringLiteral("#FBCFE8")},
        {QStringLiteral("Purple"), QStringLiteral("#E9D5FF")}, {QStringLiteral("Orange"), QStringLiteral("#FED7AA")},
        {QStringLiteral("Gray"), QStringLiteral("#E2E8F0")},
    };
    return colours;
}

// Each value is a CSS font stack ending in a generic family as the last fallback. Names containing
// spaces are quoted inside the string, as in 'Open Sans'.
const QList<Named> &fonts()
{
    static const QList<Named> list{
        {QStringLiteral("Défaut"), {}},
        {QStringLiteral("Inter"), QStringLiteral("Inter, system-ui, sans-serif")},
        {QStringLiteral("Roboto"), QStringLiteral("Roboto, sans-serif")},
        {QStringLiteral("Open Sans"), QStringLiteral("'Open Sans', sans-serif")},
        {QStringLiteral("Lato"), QStringLiteral("Lato, sans-serif")},
        {QStringLiteral("Montserrat"), QStringLiteral("Montserrat, sans-serif")},
        {QStringLiteral("Nunito"), QStringLiteral("Nunito, sans-serif")},
        {QStringLiteral("Raleway"), QStringLiteral("Raleway, sans-serif")},
        {QStringLiteral("Arial"), QStringLiteral("Arial, Helvetica, sans-serif")},
        {QStringLiteral("Verdana"), QStringLiteral("Verdana, Geneva, sans-serif")},
        {QStringLiteral("Trebuchet MS"), QStringLiteral("'Trebuchet MS', sans-serif")},
        {QStringLiteral("Georgia"), QStringLiteral("Georgia, serif")},
        {QStringLiteral("Garamond"), QStringLiteral("Garamond, serif")},
        {QStringLiteral("Merriweather"), QStringLiteral("Merriweather, serif")},
        {QStringLiteral("Playfair Display"), QStringLiteral("'Playfair Display', serif")},
        {QStringLiteral("Times New Roman"), QStringLiteral("'Times New Roman', Times, serif")},
        {QStringLiteral("Palatino"), QStringLiteral("'Palatino Linotype', Palatino, serif")},
        {QStringLiteral("Courier New"), QStringLiteral("'Courier New', monospace")},
        {QStringLiteral("Source Code Pro"), QStringLiteral("'Source Code Pro', monospace")},
    };
    return list;
}

const QList<int> &fontSizes()
{
    static const QList<int> sizes{10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 60, 72};
    return sizes;
}

// Percentages in rising order. 100 must stay in the list, because the zoom box looks it up for its
// starting value.
const QList<int> &zoomSteps()
{
    static const QList<int> steps{50, 75, 90, 100, 110, 125, 150, 175, 200};
    return steps;
}

// Labels use the French decimal comma while values use a point: "1,15" is sent as "1.15".
const QList<Named> &lineHeights()
{
    static const QList<Named> list{
        {QStringLiteral("Interligne"), {}},         {QStringLiteral("Simple"), QStringLiteral("1")},
        {QStringLiteral("1,15"), QStringLiteral("1.15")}, {QStringLiteral("1,5"), QStringLiteral("1.5")},
        {QStringLiteral("Double"), QStringLiteral("2")},  {QStringLiteral("2,5"), QStringLiteral("2.5")},
        {QStringLiteral("Triple"), QStringLiteral("3")},
    };
    return list;
}

// The position is the meaning: row 0 is a plain paragraph, rows 1 to 6 are heading levels, 7 is a
// quote and 8 is code. "Sous-titre" and "Légende" are thus headings 5 and 6. A change of order
// needs the same change in buildHome() and refresh().
const QStringList &textStyles()
{
    static const QStringList styles{QStringLiteral("Paragraphe"), QStringLiteral("Titre 1"),   QStringLiteral("Titre 2"),
                                    QStringLiteral("Titre 3"),    QStringLiteral("Titre 4"),   QStringLiteral("Sous-titre"),
                                    QStringLiteral("Légende"),    QStringLiteral("Citation"),  QStringLiteral("Code")};
    return styles;
}

} // namespace writer::ribbon
