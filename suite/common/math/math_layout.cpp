/*
 * Turns a parsed formula tree into nested boxes, positioned but not painted. layoutFormula() makes
 * one Layout and calls node(), which hands each kind of tree node to its own method; these call
 * node() again for their parts, in a smaller style where the part shrinks, then join the finished
 * boxes with place(). Sizes flow from the leaves up, while the style flows down as an argument.
 * Lengths are in pixels, mostly fractions of the style's em, and y grows downwards from the
 * baseline, so anything raised has a negative y.
 */
#include "math_layout.h"

#include <QFontMetricsF>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <optional>

namespace math {
namespace {

// Display and Text share the full size and differ in gaps, operator size and where limits go;
// Script is 0.7 of the base size and ScriptScript 0.5, below which nesting shrinks no further.
enum class Style { Display, Text, Script, ScriptScript };

Style smaller(Style s) { return s == Style::Display || s == Style::Text ? Style::Script : Style::ScriptScript; }
Style fractionPart(Style s) { return s == Style::Display ? Style::Text : smaller(s); }
bool scriptLevel(Style s) { return s == Style::Script || s == Style::ScriptScript; }

class Layout
{
public:
    explicit Layout(double pixelSize) : m_base(pixelSize) {}

    MathBox node(const MathNode &n, Style s)
    {
        switch (n.kind) {
        case Kind::Row: return row(n.items, s);
        case Kind::Letter: return glyphs(n.text, s, !n.bold, n.bold);
        case Kind::Text: return glyphs(n.text, s, false, n.bold);
        case Kind::Function: return glyphs(n.text, s, false, false);
        case Kind::Error: {
            MathBox box = glyphs(n.text, s, false, false);
            box.error = true;
            return box;
        }
        case Kind::Space: {
            MathBox box;
            box.width = n.space * em(s);
            return box;
        }
        case Kind::Fraction: return fraction(n, s);
        case Kind::Root: return root(n, s);
        case Kind::Scripts: return scripts(n, s);
        case Kind::BigOp: return bigOperator(n, s);
        case Kind::Accent: return accent(n, s);
        case Kind::Fenced: return fenced(n, s);
        case Kind::Matrix: return matrix(n, s);
        default: return glyphs(n.text, s, false, false);
        }
    }

private:
    double size(Style s) const
    {
        switch (s) {
        case Style::Script: return m_base * 0.7;
        case Style::ScriptScript: return m_base * 0.5;
        default: return m_base;
        }
    }
    double em(Style s) const { return size(s); }
    // Height above the baseline on which fraction bars, big operators, fences and matrices are
    // centred, so that they line up with one another in a row.
    double axis(Style s) const { return 0.25 * size(s); }
    double rule(Style s) const { return qMax(1.0, 0.05 * size(s)); }

    QFont font(double px, bool italic, bool bold)
    {
        // The key holds the size in 64ths of a pixel, with the two low bits left for italic and
        // bold. 14 px bold gives 896 << 2 | 2 = 3586.
        const quint64 key = quint64(px * 64) << 2 | (italic ? 1 : 0) | (bold ? 2 : 0);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end())
            return *it;
        QFont f;
        f.setFamilies({QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Math TeX Gyre"), QStringLiteral("Noto Serif"),
                       QStringLiteral("serif")});
        f.setPixelSize(qMax(1, int(std::lround(px))));
        f.setItalic(italic);
        f.setBold(bold);
        return *m_fonts.insert(key, f);
    }

    MathBox glyphs(const QString &text, Style s, bool italic, bool bold, double scale = 1.0)
    {
        MathBox box;
        box.type = MathBox::Glyphs;
        box.text = text;
        box.font = font(size(s) * scale, italic, bold);
        const QFontMetricsF metrics(box.font);
        box.width = metrics.horizontalAdvance(text);
        // The ink decides how high a glyph reaches, so fractions and scripts sit close;
        // a line never goes below the x-height so neighbours share a baseline look.
        const QRectF ink = metrics.tightBoundingRect(text);
        // Qt's rectangle has its origin on the baseline with y downwards, so ink above it has a
        // negative top. A blank text gets no ascent, while a lone full stop still gets the
        // x-height.
        box.ascent = qMax(-ink.top(), text.trimmed().isEmpty() ? 0.0 : metrics.xHeight());
        box.descent = qMax(ink.bottom(), 0.0);
        if (italic && !text.isEmpty()) // the slant leans past the advance
            box.width += 0.02 * size(s);
        return box;
    }

    // Puts child at (x, y) in parent and grows the parent to hold it; the parent never shrinks. A
    // child 10 high at y = -8 reaches 18 above the parent's baseline. A negative x adds no room on
    // the left.
    static void place(MathBox &parent, MathBox child, double x, double y)
    {
        child.x = x;
        child.y = y;
        parent.ascent = qMax(parent.ascent, child.ascent - y);
        parent.descent = qMax(parent.descent, child.descent + y);
        parent.width = qMax(parent.width, x + child.width);
        parent.children.append(std::move(child));
    }

    // Space between neighbours, in em, as in typeset mathematics.
    double spacing(Kind left, Kind right, Style s) const
    {
        // Operand here means something a function name can apply to; an opening bracket is left
        // out so that sin(x) stays tight while sin x gets a gap.
        const auto operand = [](Kind k) { return k != Kind::Binary && k != Kind::Relation && k != Kind::Open && k != Kind::Punct; };
        // The order of the tests matters: a relation next to punctuation takes the relation's
        // wider gap. Two relations in a row get none, and scripts drop these gaps. At 18 px, a = b
        // has 5 px on either side of the sign and a + b has 4.
        if (right == Kind::Relation || left == Kind::Relation)
            return scriptLevel(s) || left == right ? 0 : 5 / 18.0;
        if (right == Kind::Binary || left == Kind::Binary)
            return scriptLevel(s) ? 0 : 4 / 18.0;
        if (left == Kind::Punct)
            return scriptLevel(s) ? 0 : 3 / 18.0;
        if ((left == Kind::Function || left == Kind::BigOp) && operand(right) && right != Kind::Close && right != Kind::Punct
            && right != Kind::Fenced)
            return 3 / 18.0;
        return 0;
    }

    MathBox row(const QList<MathNode> &items, Style s)
    {
        MathBox box;
        double x = 0;
        Kind previous = Kind::Open; // a leading sign is a sign, not an operation
        for (qsizetype i = 0; i < items.size(); ++i) {
            // A base with scripts spaces like the bare base, so the = in =^{*} still counts as a
            // relation.
            Kind kind = items[i].kind == Kind::Scripts && !items[i].items.isEmpty() ? items[i].items[0].kind : items[i].kind;
            // A binary operator with nothing to operate on is ordinary: −x, (−1), a = −b.
            const bool lastItem = i + 1 == items.size();
            if (kind == Kind::Binary && (previous == Kind::Binary || previous == Kind::Relation || previous == Kind::Open
                                         || previous == Kind::Punct || lastItem))
                kind = Kind::Ordinary;
            if (i > 0)
                x += spacing(previous, kind, s) * em(s);
            MathBox child = node(items[i], s);
            const double width = child.width;
            place(box, std::move(child), x, 0);
            x += width;
            previous = kind;
        }
        box.width = qMax(box.width, x);
        return box;
    }

    MathBox fraction(const MathNode &n, Style s)
    {
        const Style part = fractionPart(s);
        MathBox num = node(n.items[0], part), den = node(n.items[1], part);
        const bool line = n.text != QLatin1String("binom");
        const double t = line ? rule(s) : 0;
        const double gap = (s == Style::Display ? 0.2 : 0.12) * em(s);
        const double pad = 0.12 * em(s);
        const double width = qMax(num.width, den.width) + 2 * pad;
        MathBox box;
        // The gap runs from the bar's edges to the numerator's bottom and the denominator's top.
        // In display style at 20 px the axis is 5, the bar 1 and the gap 4, so a numerator without
        // descent sits at -9.5 and a denominator 10 high at 9.5.
        const double numY = -axis(s) - t / 2 - gap - num.descent;
        const double denY = -axis(s) + t / 2 + gap + den.ascent;
        const double numWidth = num.width, denWidth = den.width;
        place(box, std::move(num), (width - numWidth) / 2, numY);
        place(box, std::move(den), (width - denWidth) / 2, denY);
        if (line) {
            MathBox bar;
            bar.type = MathBox::Rule;
            bar.width = width;
            bar.ascent = t / 2;
            bar.descent = t / 2;
            place(box, bar, 0, -axis(s));
        }
        box.width = width;
        return box;
    }

    MathBox root(const MathNode &n, Style s)
    {
        MathBox radicand = node(n.items[0], s);
        const double t = rule(s);
        const double gap = (s == Style::Display ? 0.18 : 0.12) * em(s);
        // The minimum extents keep the sign a fair size over low content such as a minus. The sign
        // then widens with its height: in text style at 20 px, content 14 high with no descent
        // gives height 17.4, depth 4 and a sign 8.568 wide.
        const double height = qMax(radicand.ascent, 0.6 * em(s)) + gap + t;
        const double depth = qMax(radicand.descent, 0.15 * em(s)) + 0.05 * em(s);
        const double signWidth = 0.3 * em(s) + 0.12 * (height + depth);
        MathBox box;
        double indexWidth = 0;
        if (n.items.size() > 1) {
            MathBox index = node(n.items[1], Style::ScriptScript);
            // The index overlaps the sign by up to 45% of the sign's width; only an index wider
            // than that pushes the sign right. Its lower edge is raised above the baseline by 45%
            // of the sign's height and depth together.
            indexWidth = qMax(0.0, index.width - 0.45 * signWidth);
            const double y = -(height + depth) * 0.45 - index.descent;
            place(box, std::move(index), 0, y);
        }
        MathBox sign;
        sign.type = MathBox::Radical;
        sign.width = signWidth + radicand.width + 0.08 * em(s);
        sign.ascent = height;
        sign.descent = depth;
        sign.stroke = t;
        sign.text = QString::number(signWidth); // where the overline starts
        place(box, sign, indexWidth, 0);
        const double radicandWidth = radicand.width;
        place(box, std::move(radicand), indexWidth + signWidth + 0.04 * em(s), 0);
        box.width = qMax(box.width, indexWidth + signWidth + radicandWidth + 0.12 * em(s));
        return box;
    }

    static bool isItalicLetter(const MathNode &n) { return n.kind == Kind::Letter && !n.bold; }

    MathBox scripts(const MathNode &n, Style s)
    {
        // items holds base, subscript and superscript in that order; hasSub and hasSup say which
        // of the last two count.
        const MathNode &baseNode = n.items[0];
        // Outside display style, sums and limits take their scripts at the side, which keeps a
        // line of text from growing tall.
        const bool limits = (baseNode.kind == Kind::BigOp || baseNode.kind == Kind::Function) && baseNode.limits
            && s == Style::Display;
        MathBox base = node(baseNode, s);
        const Style small = smaller(s);
        std::optional<MathBox> sub, sup;
        if (n.hasSub)
            sub = node(n.items[1], small);
        if (n.hasSup)
            sup = node(n.items[2], small);
        MathBox box;
        if (limits) {
            const double gap = 0.12 * em(s);
            const double width = std::max({base.width, sub ? sub->width : 0.0, sup ? sup->width : 0.0});
            if (sup) {
                const double y = -base.ascent - gap - sup->descent;
                const double w = sup->width;
                place(box, std::move(*sup), (width - w) / 2, y);
            }
            if (sub) {
                const double y = base.descent + gap + sub->ascent;
                const double w = sub->width;
                place(box, std::move(*sub), (width - w) / 2, y);
            }
            const double w = base.width;
            place(box, std::move(base), (width - w) / 2, 0);
            box.width = width;
            return box;
        }
        const double smallSize = size(small);
        // A low base takes the fixed minimum, and a tall one carries its scripts up and down with
        // it. In display style at 20 px the script size is 14: a base 10 high gives up = 8.2, one
        // 40 high gives 34.68. A subscript starts lower when a superscript shares the base.
        double up = qMax(s == Style::Display ? 0.41 * em(s) : 0.36 * em(s), base.ascent - 0.38 * smallSize);
        double down = qMax(n.hasSup ? 0.25 * em(s) : 0.16 * em(s), base.descent + 0.05 * smallSize);
        // Tall script content must not cross into the base's line: the superscript's bottom stays
        // at least 0.25 em above the baseline and the subscript's top at most 0.36 em above it.
        if (sup)
            up = qMax(up, sup->descent + 0.25 * em(s));
        if (sub)
            down = qMax(down, sub->ascent - 0.8 * 0.45 * em(s));
        if (sup && sub) {
            // Keep the two apart by at least four rules.
            const double clearance = (up - sup->descent) - (sub->ascent - down);
            // clearance is the superscript's bottom minus the subscript's top, both measured
            // upwards from the baseline. At 20 px, with the bottom at 5.2 and the top at 5, it is
            // 0.2, so the subscript alone moves down by 3.8.
            if (clearance < 4 * rule(s))
                down += 4 * rule(s) - clearance;
        }
        // An integral's upper limit leans right with the sign; its lower one tucks under.
        const bool integral = baseNode.kind == Kind::BigOp && !baseNode.limits;
        const double supShift = integral ? 0.18 * em(s) : isItalicLetter(baseNode) ? 0.01 * em(s) : 0;
        const double subShift = integral ? -0.12 * em(s) : 0;
        const double baseWidth = base.width;
        place(box, std::move(base), 0, 0);
        double width = baseWidth;
        if (sup) {
            width = qMax(width, baseWidth + supShift + sup->width);
            place(box, std::move(*sup), baseWidth + supShift, -up);
        }
        if (sub) {
            width = qMax(width, baseWidth + subShift + sub->width);
            place(box, std::move(*sub), baseWidth + subShift, down);
        }
        box.width = width + 0.05 * em(s);
        return box;
    }

    MathBox bigOperator(const MathNode &n, Style s)
    {
        // The parser clears limits for integrals and sets it for the other big operators, so it
        // serves as the test here and in scripts().
        const bool integral = !n.limits;
        const double scale = s == Style::Display ? (integral ? 2.0 : 1.55) : (integral ? 1.35 : 1.15);
        MathBox glyph = glyphs(n.text, s, false, false, scale);
        // Centred on the axis, like every large operator.
        const double centre = (glyph.ascent - glyph.descent) / 2;
        MathBox box;
        const double shift = centre - axis(s);
        place(box, std::move(glyph), 0, shift);
        return box;
    }

    MathBox accent(const MathNode &n, Style s)
    {
        MathBox base = node(n.items[0], s);
        MathBox box;
        const bool under = n.text == QLatin1String("underline");
        const double gap = 0.08 * em(s);
        const double mark = n.text == QLatin1String("vec") || n.text == QLatin1String("overrightarrow") ? 0.26 * em(s)
            : n.text == QLatin1String("bar") || n.text == QLatin1String("overline") || under ? rule(s)
                                                                                            : 0.2 * em(s);
        MathBox shape;
        shape.type = MathBox::Accent;
        shape.text = n.text;
        shape.stroke = rule(s);
        // \vec x hands over the letter itself and \vec{x} a row holding just that letter; both get
        // the same shift to the right to follow the slant.
        const bool letter = n.items[0].kind == Kind::Row && n.items[0].items.size() == 1 && isItalicLetter(n.items[0].items[0]);
        const double lean = letter || isItalicLetter(n.items[0]) ? 0.08 * em(s) : 0;
        shape.width = qMax(base.width - lean, 0.45 * em(s));
        shape.ascent = mark;
        const double baseAscent = qMax(base.ascent, 0.45 * em(s));
        const double y = under ? base.descent + gap + mark : -baseAscent - gap;
        const double baseWidth = base.width;
        const double width = qMax(baseWidth, shape.width + lean);
        place(box, std::move(base), (width - baseWidth) / 2, 0);
        place(box, shape, (width - shape.width) / 2 + lean, y);
        return box;
    }

    // above and below are measured from the baseline, half from the axis. At 20 px, content 30
    // above and 10 below gives 25 and 15, so half is 25 + 1.6 = 26.6 and the fence reaches 31.6 up
    // and 21.6 down.
    MathBox delimiter(const QString &which, double above, double below, Style s)
    {
        MathBox box;
        box.type = MathBox::Delimiter;
        box.text = which;
        box.stroke = qMax(1.0, 0.055 * size(s));
        // Cover the content evenly about the axis, never smaller than a plain parenthesis.
        const double half = std::max({above - axis(s), below + axis(s), 0.6 * em(s)}) + 0.08 * em(s);
        box.ascent = half + axis(s);
        box.descent = half - axis(s);
        const double tall = 2 * half;
        box.width = which.isEmpty() ? 0.12 * em(s) : which == QLatin1String("|") || which == QStringLiteral("‖")
                                                      ? 0.3 * em(s)
                                                      : qMin(0.32 * em(s) + 0.04 * tall, 0.7 * em(s));
        return box;
    }

    MathBox fenced(const MathNode &n, Style s)
    {
        MathBox content = node(n.items[0], s);
        MathBox open = delimiter(n.open, content.ascent, content.descent, s);
        MathBox close = delimiter(n.close, content.ascent, content.descent, s);
        MathBox box;
        const double gap = 0.06 * em(s);
        const double openWidth = open.width, contentWidth = content.width;
        place(box, std::move(open), 0, 0);
        place(box, std::move(content), openWidth + gap, 0);
        place(box, std::move(close), openWidth + contentWidth + 2 * gap, 0);
        return box;
    }

    MathBox matrix(const MathNode &n, Style s)
    {
        // Cells come row by row in one flat list, and the row count rounds up: 5 cells in 2
        // columns make 3 rows, the last one short.
        const int columns = qMax(1, n.columns);
        const qsizetype rows = (n.items.size() + columns - 1) / columns;
        const Style cellStyle = s == Style::Display ? Style::Text : s;
        QList<MathBox> cells;
        for (const MathNode &cell : n.items)
            cells.append(node(cell, cellStyle));
        QList<double> widths(columns, 0.0), ascents(rows, 0.0), descents(rows, 0.0);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            widths[i % columns] = qMax(widths[i % columns], cells[i].width);
            ascents[i / columns] = std::max({ascents[i / columns], cells[i].ascent, 0.7 * em(s)});
            descents[i / columns] = std::max({descents[i / columns], cells[i].descent, 0.25 * em(s)});
        }
        const double columnGap = 0.9 * em(s), rowGap = 0.3 * em(s);
        const bool left = n.text == QLatin1String("cases");
        double total = 0;
        for (qsizetype r = 0; r < rows; ++r)
            total += ascents[r] + descents[r] + (r > 0 ? rowGap : 0);
        MathBox box;
        double top = -axis(s) - total / 2;
        for (qsizetype r = 0; r < rows; ++r) {
            const double baseline = top + ascents[r];
            double x = 0;
            for (int c = 0; c < columns; ++c) {
                const qsizetype i = r * columns + c;
                if (i < cells.size()) {
                    const double w = cells[i].width;
                    place(box, std::move(cells[i]), left ? x : x + (widths[c] - w) / 2, baseline);
                }
                x += widths[c] + columnGap;
            }
            top = baseline + descents[r] + rowGap;
        }
        double width = -columnGap;
        for (double w : widths)
            width += w + columnGap;
        box.width = qMax(box.width, width);
        // place() counted only the cells themselves, so the minimum row heights are added here;
        // otherwise a blank first or last row would vanish from the box.
        box.ascent = qMax(box.ascent, axis(s) + total / 2);
        box.descent = qMax(box.descent, total / 2 - axis(s));
        return box;
    }

    double m_base;
    QHash<quint64, QFont> m_fonts;
};

} // namespace

MathBox layoutFormula(const MathNode &root, double pixelSize, bool display)
{
    return Layout(pixelSize).node(root, display ? Style::Display : Style::Text);
}

} // namespace math
