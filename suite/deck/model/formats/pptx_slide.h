#pragma once
// One slide part of a presentation package in the deck's model.
#include "pptx_package.h"

namespace deck::pptx {

// Text styles a shape inherits: its placeholder on the layout and the master, and the
// master's styles for titles, bodies and other text.
struct Inherited
{
    xml_node layoutShape;
    xml_node masterShape;
    xml_node masterStyle; // titleStyle, bodyStyle or otherStyle (or the presentation's default)
    bool bodyPlaceholder = false;
};

struct TextRead
{
    QString content;
    double points = 18;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString colour = QStringLiteral("#000000");
    bool coloured = false; // a run or style gave the colour
    QString typeface; // empty: none recorded
    QString align = QStringLiteral("left");
    QString verticalAlign = QStringLiteral("middle");
};

// The paragraphs of a text body with their run properties, looked up through the inherited
// styles where the body does not say.
TextRead readText(const xml_node &body, const Inherited &inherited, const ThemeColours &theme, const ThemeFonts &fonts);

DeckSlide readSlide(Package &package, const QString &part);

} // namespace deck::pptx
