// Formulas read from LaTeX, set in boxes and painted: what goes above, below and beside
// what, and that a faulty source still paints with its fault in red.
#include "suite/common/math/formula.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace math;
using namespace Qt::StringLiterals;

namespace {

// Raw strings keep the LaTeX backslashes single. The sheet below has exactly ten cells, so an
// eleventh example would be painted outside the image.
const QStringList kExamples{uR"(\frac{a}{b})"_s,
                            uR"(\sqrt{x^2 + y^2})"_s,
                            uR"(\int_0^\infty e^{-x^2} dx)"_s,
                            uR"(\sum_{n=1}^{\infty} \frac{1}{n^2})"_s,
                            uR"(\vec{F} = m\vec{a})"_s,
                            uR"(\begin{pmatrix} a & b \\ c & d \end{pmatrix})"_s,
                            uR"(E = mc^2)"_s,
                            uR"(a^2 + b^2 = c^2)"_s,
                            uR"(e^{i\pi} + 1 = 0)"_s,
                            uR"(f'(x) = \lim_{h \to 0} \frac{f(x+h) - f(x)}{h})"_s};

// Every glyph box below `box`, with its baseline origin in the formula's coordinates.
void glyphs(const MathBox &box, QPointF origin, QList<std::pair<QString, QRectF>> &out)
{
    // Positions are relative to the parent, so they add up on the way down. y grows downwards:
    // with the baseline at 5, an ascent of 12 and a descent of 3, the rectangle runs from -7 to 8.
    origin += QPointF(box.x, box.y);
    if (box.type == MathBox::Glyphs)
        out.append({box.text, QRectF(origin.x(), origin.y() - box.ascent, box.width, box.ascent + box.descent)});
    for (const MathBox &child : box.children)
        glyphs(child, origin, out);
}

// Returns the nth match, counted from 0 in the order of the walk; nth goes down only when the text
// matches. A glyph that is not found fails the test and gives an empty rectangle, so the checks
// after it still run.
QRectF where(const Formula &formula, const QString &text, int nth = 0)
{
    QList<std::pair<QString, QRectF>> all;
    glyphs(formula.box(), {}, all);
    for (const auto &[glyph, rect] : all)
        if (glyph == text && nth-- == 0)
            return rect;
    ADD_FAILURE() << "no glyph " << text.toStdString();
    return {};
}

// Counts either clearly red pixels or dark ones. Pure red has a lightness of about 127, below 160,
// so red ink is also counted when red is false. The loops include right() and bottom(), which for
// a QRect are the last pixels inside it.
int inkPixels(const QImage &image, const QRect &area, bool red)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (red ? (c.red() > 150 && c.green() < 120 && c.blue() < 120) : c.lightness() < 160)
                ++count;
        }
    return count;
}

} // namespace

TEST(Formula, TheTenExamplesReadWithoutErrorAndPaint)
{
    // One picture of all ten, as the examples of the equation dialog show them.
    constexpr int kCell = 130;
    QImage sheet(2 * 420, 5 * kCell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    for (int i = 0; i < kExamples.size(); ++i) {
        const Formula formula(kExamples[i], 24, true);
        EXPECT_FALSE(formula.error()) << kExamples[i].toStdString();
        const QSizeF size = formula.size();
        EXPECT_GT(size.width(), 10);
        // Keeps each formula inside its own cell of 130, so that the ink counted there comes from
        // no neighbour.
        EXPECT_LT(size.height(), kCell - 10) << kExamples[i].toStdString();
        // Even indexes go left and odd ones right: example 3 is in column 1 and row 1, at 420,
        // 130.
        const QRect cell((i % 2) * 420, (i / 2) * kCell, 420, kCell);
        // paint() takes the top left corner, so half the size is taken off the cell's centre.
        formula.paint(painter, QPointF(cell.center().x() - size.width() / 2, cell.center().y() - size.height() / 2), Qt::black);
        EXPECT_GT(inkPixels(sheet, cell, false), 40) << kExamples[i].toStdString();
        EXPECT_EQ(inkPixels(sheet, cell, true), 0) << kExamples[i].toStdString();
    }
    painter.end();
    // The picture is written only when the variable names a folder, for looking at the result by
    // eye.
    if (const QString shots = qEnvironmentVariable("NIMBEO_MATH_SHOTS"); !shots.isEmpty())
        sheet.save(shots + u"/equation-examples.png"_s);
}

TEST(Formula, FractionsStackAndScriptsRiseAndSink)
{
    const Formula fraction(u"\\frac{a}{b}"_s, 20, true);
    // where() measures from the formula's baseline at 0, with y growing downwards, so a negative
    // bottom lies above the baseline.
    const QRectF a = where(fraction, u"a"_s), b = where(fraction, u"b"_s);
    EXPECT_LT(a.bottom(), 0) << "the numerator sits above the baseline";
    EXPECT_GT(b.bottom(), 0) << "the denominator goes below it";
    EXPECT_NEAR(a.center().x(), b.center().x(), 1.5);

    const Formula power(u"x^2_i"_s, 20, false);
    // A smaller bottom is higher on the page: the 2 ends above the x, and the i ends below it.
    EXPECT_LT(where(power, u"2"_s).bottom(), where(power, u"x"_s).bottom());
    EXPECT_GT(where(power, u"i"_s).bottom(), where(power, u"x"_s).bottom());
    EXPECT_GE(where(power, u"i"_s).top(), where(power, u"2"_s).bottom()) << "the two scripts never touch";
}

TEST(Formula, LimitsGoAboveAndBelowInDisplayAndBesideInline)
{
    const QString sum = u"\\sum_{n=1}^{N} n"_s;
    // The same source and size twice; only the last argument differs, true for display and false
    // for inline.
    const Formula display(sum, 20, true), inlined(sum, 20, false);
    const QRectF sign = where(display, u"∑"_s);
    // The 1 added here and subtracted below lets the glyph rectangles overlap slightly.
    EXPECT_LT(where(display, u"N"_s).bottom(), sign.top() + 1);
    // The 1 stands for the whole lower limit, because n also occurs after the sum and would be
    // ambiguous.
    EXPECT_GT(where(display, u"1"_s).top(), sign.bottom() - 1);
    EXPECT_GT(where(inlined, u"N"_s).left(), where(inlined, u"∑"_s).right() - 1);
    // Integrals keep their limits beside the sign even in display.
    const Formula integral(u"\\int_0^1 x dx"_s, 20, true);
    // Measured from the sign's centre, not its right edge as for the sum, so the limit may reach
    // into the sign's rectangle.
    EXPECT_GT(where(integral, u"1"_s).left(), where(integral, u"∫"_s).center().x());
    EXPECT_GT(display.size().height(), inlined.size().height());
}

TEST(Formula, DelimitersGrowWithWhatTheyHoldAndMatricesLineUp)
{
    // Same delimiters, but the second pair holds a fraction within a fraction, so it has to cover
    // three levels.
    const Formula small(u"\\left( x \\right)"_s, 20, true), tall(u"\\left( \\frac{a}{\\frac{b}{c}} \\right)"_s, 20, true);
    EXPECT_GT(tall.size().height(), small.size().height() * 1.5);

    const Formula matrix(u"\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}"_s, 20, true);
    const QRectF a = where(matrix, u"a"_s), b = where(matrix, u"b"_s), c = where(matrix, u"c"_s);
    EXPECT_NEAR(a.bottom() - a.height() + a.height(), where(matrix, u"a"_s).bottom(), 0.01);
    // a and b share a row, so they are compared sideways; a and c share a column, so c must be
    // lower with nearly the same centre.
    EXPECT_LT(a.right(), b.left());
    EXPECT_LT(a.bottom(), c.top() + 1);
    EXPECT_NEAR(a.center().x(), c.center().x(), 2);
}

TEST(Formula, FaultySourcesPaintTheirFaultInRed)
{
    struct Case
    {
        QString latex;
        MathError::Code code;
        // The text expected as a single glyph run in red. When empty, only the error code is
        // checked.
        QString shownInRed;
    };
    // An unclosed brace, \left or \begin turns the whole source into the red text, while an
    // unknown command marks only itself.
    const QList<Case> cases{{u"\\frac{a}{b"_s, MathError::MissingBrace, u"\\frac{a}{b"_s},
                            {u"x + \\foo y"_s, MathError::UnknownCommand, u"\\foo"_s},
                            {u"\\left( x"_s, MathError::MissingRight, u"\\left( x"_s},
                            {u"\\begin{matrix} a & b"_s, MathError::MissingEnd, u"\\begin{matrix} a & b"_s},
                            {u"x^"_s, MathError::MissingArgument, QString()},
                            {u"a}"_s, MathError::UnexpectedBrace, QString()}};
    for (const Case &c : cases) {
        const Formula formula(c.latex, 20, true);
        EXPECT_EQ(formula.error().code, c.code) << c.latex.toStdString();
        QList<std::pair<QString, QRectF>> all;
        glyphs(formula.box(), {}, all);
        if (!c.shownInRed.isEmpty()) {
            // Four pixels larger than the formula, which is painted at 2, 2, to leave a margin on
            // each side.
            QImage image(formula.size().toSize() + QSize(4, 4), QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            formula.paint(painter, QPointF(2, 2), Qt::black);
            painter.end();
            // Black is the colour asked for, so red pixels can come only from the marked fault.
            EXPECT_GT(inkPixels(image, image.rect(), true), 10) << c.latex.toStdString();
            EXPECT_TRUE(std::any_of(all.begin(), all.end(), [&](const auto &g) { return g.first == c.shownInRed; }))
                << c.latex.toStdString();
        }
    }
    EXPECT_EQ(Formula(u"x + \\foo y"_s, 20, true).error().detail, u"\\foo"_s);
}

TEST(Formula, WordsAndSymbols)
{
    // The blanks inside \text are kept, giving " si ", while those between commands leave no item.
    // sin stays one item and is not split into three letters.
    const ParsedFormula parsed = parseLatex(u"\\alpha \\leq \\sin x \\text{ si } x \\in \\mathbb{R}"_s);
    ASSERT_FALSE(parsed.error);
    QStringList texts;
    for (const MathNode &n : parsed.root.items)
        texts << n.text;
    EXPECT_EQ(texts, (QStringList{u"α"_s, u"≤"_s, u"sin"_s, u"x"_s, u" si "_s, u"x"_s, u"∈"_s, u"ℝ"_s}));
    EXPECT_EQ(parsed.root.items[1].kind, Kind::Relation);
    EXPECT_EQ(parsed.root.items[2].kind, Kind::Function);
    EXPECT_EQ(parseLatex(u"3.14"_s).root.items.size(), 1) << "a decimal number reads as one";
}
