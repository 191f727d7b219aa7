#pragma once
// Setting a formula's tree in boxes: every box has a width, a height above its baseline
// and a depth below it, and sits at an offset from its parent's baseline origin. The sizes
// come from the font's own metrics, so what is measured is what is painted, on screen and
// on paper alike.
#include "math_parser.h"

#include <QFont>
#include <QList>
#include <QString>

namespace math {

struct MathBox
{
    enum Type { Group, Glyphs, Rule, Radical, Delimiter, Accent };
    Type type = Group;
    double x = 0, y = 0; // baseline origin in the parent's (y grows downwards)
    double width = 0, ascent = 0, descent = 0;
    QString text;      // Glyphs: the text; Delimiter: the delimiter; Accent: its name
    QFont font;        // Glyphs
    double stroke = 0; // line width of drawn shapes
    bool error = false;
    QList<MathBox> children;
};

// Display style sets limits above and below and larger operators; text style is the
// inline size.
MathBox layoutFormula(const MathNode &root, double pixelSize, bool display);

} // namespace math
