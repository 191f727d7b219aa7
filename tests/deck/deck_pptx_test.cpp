/*
 * Feeds PowerPoint packages to readPptx() and checks the deck slides that come back. A test writes
 * the XML of a slide, passes it to importOne() or fills a PptxBuilder with themes, masters,
 * relationships and extra parts, and then looks at the boxes, colours and texts of the elements.
 * Lengths are mostly written as multiples of kUnit, so the expected boxes can be read in slide
 * units. Later tests cover refused files, size limits and, with packages read from disk, random
 * damage.
 */
#include "pptx_package_builder.h"
#include "suite/deck/model/formats/pptx_colour.h"
#include "suite/deck/model/formats/pptx_import.h"

#include <QFile>
#include <QRandomGenerator>
#include <cmath>
#include <gtest/gtest.h>

using namespace deck;
using namespace Qt::StringLiterals;

namespace {

// One inch is 914400 EMU and takes 96 units, and 914400 / 96 = 9525.
constexpr qint64 kUnit = 9525; // EMU per unit of the default slide

// Builds a package with a single slide, for tests that need nothing but a shape tree and perhaps a
// background. The error is not checked here, so callers that index slides[0] rely on the import
// having succeeded.
PptxImport importOne(const QString &tree, const QString &background = {})
{
    PptxBuilder b;
    b.slides = {tree};
    b.backgrounds = {background};
    return readPptx(b.build());
}

// Returns a pointer into the slide, so the import that owns the slide must stay alive while it is
// used. Gives null when there is no element of that type, which some tests check for on purpose.
const SlideElement *firstOf(const DeckSlide &slide, const QString &type)
{
    for (const SlideElement &e : slide.elements)
        if (e.type == type)
            return &e;
    return nullptr;
}

// The rPr start tag is left open in the template, so props must supply its closing ">" itself:
// first any attributes, then ">", then child elements. With empty props a bare ">" is put in.
QString run(const QString &text, const QString &props = {})
{
    // Both values go in through one arg() call, so a percent sign followed by a digit inside the
    // text is not taken for a placeholder.
    return QStringLiteral("<a:p><a:r><a:rPr lang=\"fr-FR\"%1</a:rPr><a:t>%2</a:t></a:r></a:p>").arg(props.isEmpty() ? QStringLiteral(">") : props, text);
}

} // namespace

TEST(PptxImport, PlacesAShapeFromEmu)
{
    const PptxImport read = importOne(pptxShape(914400, 514350, 1828800, 1028700, solid(u"FF0000"_s)));
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    const SlideElement *shape = firstOf(read.slides[0], elementtype::shape);
    ASSERT_TRUE(shape);
    // Each length is divided by 9525: 914400 gives 96, 514350 gives 54, 1828800 gives 192 and
    // 1028700 gives 108.
    EXPECT_EQ(shape->box(), QRectF(96, 54, 192, 108));
    EXPECT_EQ(shape->fill, u"#ff0000");
    EXPECT_EQ(shape->kind, u"rect");
    // Stacking numbers start at 1, not 0.
    EXPECT_EQ(shape->zIndex, 1);
    EXPECT_EQ(read.slides[0].transition, u"fade");
    EXPECT_EQ(read.slides[0].layout, u"blank");
}

TEST(PptxImport, ResolvesColours)
{
    // Alpha is in thousandths of a percent: 50000 is half, so 127.5 rounds to 128 and adds "80",
    // while 100000 adds no suffix and 500, half a percent, counts as transparent. A system colour
    // uses its lastClr, a gradient its first stop, and lumMod 50000 halves white to #808080.
    struct Case
    {
        const char *fill;
        const char *expected;
    } cases[] = {
        {"<a:solidFill><a:schemeClr val=\"accent1\"><a:alpha val=\"50000\"/></a:schemeClr></a:solidFill>", "#4472c480"},
        {"<a:solidFill><a:schemeClr val=\"accent1\"><a:alpha val=\"100000\"/></a:schemeClr></a:solidFill>", "#4472c4"},
        {"<a:solidFill><a:srgbClr val=\"00FF00\"><a:alpha val=\"500\"/></a:srgbClr></a:solidFill>", "transparent"},
        {"<a:solidFill><a:sysClr val=\"windowText\" lastClr=\"1A2B3C\"/></a:solidFill>", "#1a2b3c"},
        {"<a:solidFill><a:schemeClr val=\"tx2\"/></a:solidFill>", "#1f3864"},
        {"<a:gradFill><a:gsLst><a:gs pos=\"0\"><a:srgbClr val=\"ABCDEF\"/></a:gs><a:gs pos=\"100000\"><a:srgbClr val=\"000000\"/></a:gs></a:gsLst></a:gradFill>",
         "#abcdef"},
        {"<a:solidFill><a:srgbClr val=\"FFFFFF\"><a:lumMod val=\"50000\"/></a:srgbClr></a:solidFill>", "#808080"},
    };
    for (const Case &c : cases) {
        // The black outline keeps the shape alive in the transparent case: with neither fill nor
        // outline the reader would drop it and there would be no fill to check.
        const PptxImport read = importOne(pptxShape(0, 0, 100 * kUnit, 100 * kUnit, QString::fromLatin1(c.fill)
                                                                                       + QStringLiteral("<a:ln><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill></a:ln>")));
        const SlideElement *shape = firstOf(read.slides[0], elementtype::shape);
        ASSERT_TRUE(shape) << c.fill;
        EXPECT_EQ(shape->fill, QLatin1String(c.expected)) << c.fill;
    }
}

TEST(PptxImport, ThemeSlotsOverrideTheDefaultPalette)
{
    PptxBuilder b;
    // This theme gives accent1 a value other than the #4472c4 used when no theme sets it, so the
    // expected #123456 can only come from the package.
    b.theme = QStringLiteral("<a:theme %1><a:themeElements><a:clrScheme name=\"x\"><a:dk1><a:sysClr val=\"windowText\" lastClr=\"000000\"/></a:dk1>"
                             "<a:accent1><a:srgbClr val=\"123456\"/></a:accent1></a:clrScheme></a:themeElements></a:theme>")
                  .arg(PptxBuilder::ns());
    b.slides = {pptxShape(0, 0, 100 * kUnit, 100 * kUnit, QStringLiteral("<a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill>"))};
    // A background may refer to a theme colour through bgRef instead of having its own fill, and
    // that path must use the same palette.
    b.backgrounds = {QStringLiteral("<p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"accent1\"/></p:bgRef></p:bg>")};
    const PptxImport read = readPptx(b.build());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.slides[0].background, u"#123456");
    EXPECT_EQ(read.slides[0].elements[0].fill, u"#123456");
}

TEST(PptxImport, TheMastersColourMapPlacesTextAndBackgroundSlots)
{
    // A dark master: backgrounds take the dark slot and text the light one.
    PptxBuilder b;
    b.theme = QStringLiteral("<a:theme %1><a:themeElements><a:clrScheme name=\"x\"><a:dk1><a:srgbClr val=\"222A35\"/></a:dk1>"
                             "<a:lt1><a:srgbClr val=\"F0F0F0\"/></a:lt1></a:clrScheme></a:themeElements></a:theme>")
                  .arg(PptxBuilder::ns());
    // The map sends bg1 to dk1 and tx1 to lt1, the reverse of the usual pairing. The slide below
    // names only bg1 and tx1, so skipping the map would swap the background and text colours.
    b.masterColourMap = u"<p:clrMap bg1=\"dk1\" tx1=\"lt1\" bg2=\"dk2\" tx2=\"lt2\" accent1=\"accent1\"/>"_s;
    b.backgrounds = {u"<p:bg><p:bgRef idx=\"1001\"><a:schemeClr val=\"bg1\"/></p:bgRef></p:bg>"_s};
    b.slides = {pptxShape(0, 0, 200 * kUnit, 100 * kUnit, u"<a:noFill/>"_s,
                          run(u"Clair"_s, u"><a:solidFill><a:schemeClr val=\"tx1\"/></a:solidFill>"_s))};
    const PptxImport read = readPptx(b.build());
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    EXPECT_EQ(read.slides[0].background, u"#222a35");
    // The box has no fill and no outline, so only its text becomes an element.
    ASSERT_EQ(read.slides[0].elements.size(), 1);
    EXPECT_EQ(read.slides[0].elements[0].color, u"#f0f0f0");
}

TEST(PptxImport, DarkFillsTurnBlackTextWhite)
{
    // A null fill stands for a shape without one, and then the slide background decides. Black on
    // 1F3864 or on a 101010 background turns white; on FFC000 or the default background it stays
    // black.
    struct Case
    {
        const char *fill;
        const char *background;
        const char *text;
    } cases[] = {
        {"1F3864", "", "#ffffff"},
        {"FFC000", "", "#000000"},
        {nullptr, "<p:bg><p:bgPr><a:solidFill><a:srgbClr val=\"101010\"/></a:solidFill></p:bgPr></p:bg>", "#ffffff"},
        {nullptr, "", "#000000"},
    };
    for (const Case &c : cases) {
        const QString fill = c.fill ? solid(QString::fromLatin1(c.fill)) : QStringLiteral("<a:noFill/>");
        // The run states black explicitly, so the switch to white also applies to colours written
        // in the file, not just to missing ones.
        const PptxImport read =
            importOne(pptxShape(0, 0, 200 * kUnit, 100 * kUnit, fill, run(u"Bonjour"_s, u" sz=\"2400\"><a:solidFill><a:srgbClr val=\"000000\"/></a:solidFill>"_s)),
                      QString::fromLatin1(c.background));
        const SlideElement *text = firstOf(read.slides[0], elementtype::text);
        ASSERT_TRUE(text);
        EXPECT_EQ(text->color, QLatin1String(c.text)) << (c.fill ? c.fill : c.background);
        EXPECT_EQ(text->content, u"Bonjour");
        // Text over a filled shape keeps clear of its edges.
        EXPECT_EQ(text->x, c.fill ? 10 : 0);
        EXPECT_EQ(text->width, c.fill ? 180 : 200);
    }
}

TEST(PptxImport, ReadsTextRuns)
{
    // Three paragraphs: a styled title, an empty one, and one with a line break between two runs.
    // The toggles are written as "1", "true" and "sng" to cover the forms the reader must accept.
    const QString body = QStringLiteral(
        "<a:p><a:pPr algn=\"ctr\"/><a:r><a:rPr sz=\"3600\" b=\"1\" i=\"true\" u=\"sng\"><a:latin typeface=\"Georgia\"/></a:rPr><a:t>Titre</a:t></a:r></a:p>"
        "<a:p/><a:p><a:r><a:t>Suite</a:t></a:r><a:br/><a:r><a:t>ligne</a:t></a:r></a:p>");
    const PptxImport read = importOne(pptxShape(0, 0, 400 * kUnit, 200 * kUnit, QStringLiteral("<a:noFill/>"), body));
    const SlideElement *text = firstOf(read.slides[0], elementtype::text);
    ASSERT_TRUE(text);
    // Paragraphs are joined by a newline and a:br adds one too. The empty paragraph contributes no
    // text, which leaves two newlines in a row after the title.
    EXPECT_EQ(text->content, u"Titre\n\nSuite\nligne");
    // 36 points on a slide of ten inches across 960 units.
    EXPECT_EQ(text->fontSize, 48);
    EXPECT_TRUE(text->bold);
    EXPECT_TRUE(text->italic);
    EXPECT_TRUE(text->underline);
    EXPECT_EQ(text->align, u"center");
    EXPECT_EQ(text->verticalAlign, u"middle");
    // The named font comes first and fallback fonts follow it, so the text still has a usable face
    // where Georgia is missing.
    EXPECT_TRUE(text->fontFamily.startsWith(u"Georgia, Inter"));
    // An unfilled, unoutlined text box must not leave an invisible shape behind its text.
    EXPECT_EQ(firstOf(read.slides[0], elementtype::shape), nullptr);
}

TEST(PptxImport, MapsPresetsToKinds)
{
    // Many presets fold into a few kinds: a right triangle becomes a plain triangle and an
    // irregular seal a star. Presets without a near match, such as the hexagon, become a
    // rectangle, so the shape still shows.
    const std::pair<const char *, const char *> cases[] = {{"ellipse", "ellipse"},   {"rtTriangle", "triangle"}, {"rightArrow", "arrow"},
                                                           {"star5", "star"},        {"irregularSeal2", "star"}, {"hexagon", "rect"},
                                                           {"roundRect", "rect"}};
    for (const auto &[preset, kind] : cases) {
        const PptxImport read = importOne(pptxShape(0, 0, 50 * kUnit, 50 * kUnit,
                                                    QStringLiteral("<a:prstGeom prst=\"%1\"><a:avLst/></a:prstGeom>").arg(QLatin1String(preset)) + solid(u"00FF00"_s)));
        ASSERT_EQ(read.slides[0].elements.size(), 1) << preset;
        EXPECT_EQ(read.slides[0].elements[0].kind, QLatin1String(kind)) << preset;
    }
}

TEST(PptxImport, ReadsOutlines)
{
    const PptxImport read = importOne(pptxShape(0, 0, 50 * kUnit, 50 * kUnit,
                                                QStringLiteral("<a:noFill/><a:ln w=\"38100\"><a:solidFill><a:srgbClr val=\"0000FF\"/></a:solidFill></a:ln>")));
    ASSERT_EQ(read.slides[0].elements.size(), 1);
    const SlideElement &e = read.slides[0].elements[0];
    // An outline alone is enough to keep the shape, with its fill written as transparent.
    EXPECT_EQ(e.fill, u"transparent");
    EXPECT_EQ(e.stroke, u"#0000ff");
    // 38100 / 9525 = 4 slide units; a point is 12700 EMU.
    EXPECT_EQ(e.strokeWidth, 4); // 3 points
    // Neither filled nor outlined: nothing to draw.
    EXPECT_TRUE(importOne(pptxShape(0, 0, 50 * kUnit, 50 * kUnit, QStringLiteral("<a:noFill/><a:ln><a:noFill/></a:ln>"))).slides[0].elements.isEmpty());
    // A shape that leaves its look to the theme's style still shows.
    const PptxImport styled = importOne(pptxShape(0, 0, 50 * kUnit, 50 * kUnit, QString()).replace(
        u"</p:spPr>"_s, u"</p:spPr><p:style><a:lnRef idx=\"2\"><a:schemeClr val=\"accent1\"><a:shade val=\"50000\"/></a:schemeClr></a:lnRef>"
                        "<a:fillRef idx=\"1\"><a:schemeClr val=\"accent1\"/></a:fillRef></p:style>"_s));
    ASSERT_EQ(styled.slides[0].elements.size(), 1);
    EXPECT_EQ(styled.slides[0].elements[0].fill, u"#4472c4");
    // The style's shade of 50000 halves each channel of accent1: 44, 72 and c4 in hex become 22,
    // 39 and 62.
    EXPECT_EQ(styled.slides[0].elements[0].stroke, u"#223962");
    // Its text takes the style's font colour when the runs give none.
    const PptxImport lettered = importOne(pptxShape(0, 0, 50 * kUnit, 50 * kUnit, solid(u"FFC000"_s), run(u"Note"_s))
                                              .replace(u"</p:spPr>"_s, u"</p:spPr><p:style><a:fontRef idx=\"minor\"><a:schemeClr val=\"lt1\"/></a:fontRef></p:style>"_s));
    // The shape comes first and its text second, so the text is drawn on top.
    ASSERT_EQ(lettered.slides[0].elements.size(), 2);
    // FFC000 is not a dark fill, as the dark fill test shows, so this white must come from the
    // style's lt1 and not from the contrast rule.
    EXPECT_EQ(lettered.slides[0].elements[1].color, u"#ffffff");
}

TEST(PptxImport, ReadsPictures)
{
    const QByteArray png = QByteArray::fromBase64("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGP4z8DwHwAFAAH/iZk9HQAAAABJRU5ErkJggg==");
    // The geometry argument is pasted in after the xfrm, so it can be left empty. Angles are in
    // 60000ths of a degree, which makes 5400000 a quarter turn, and the picture is square because
    // %3 sets both sides.
    auto picture = [](const QString &id, const QString &geometry) {
        return QStringLiteral("<p:pic><p:nvPicPr><p:cNvPr id=\"3\" name=\"p\"/><p:cNvPicPr/><p:nvPr/></p:nvPicPr>"
                              "<p:blipFill><a:blip r:embed=\"%1\"/></p:blipFill><p:spPr><a:xfrm rot=\"5400000\"><a:off x=\"%2\" y=\"0\"/>"
                              "<a:ext cx=\"%3\" cy=\"%3\"/></a:xfrm>%4</p:spPr></p:pic>")
            .arg(id)
            .arg(100 * kUnit)
            .arg(50 * kUnit)
            .arg(geometry);
    };
    PptxBuilder b;
    // Five pictures: three show the same embedded image with different corners, one points at an
    // outside address and one at a part that is not in the package. The last two must vanish
    // without making the whole import fail.
    b.slides = {picture(u"rIdP"_s, u"<a:prstGeom prst=\"roundRect\"><a:avLst><a:gd name=\"adj\" fmla=\"val 16667\"/></a:avLst></a:prstGeom>"_s)
                + picture(u"rIdP"_s, u"<a:prstGeom prst=\"roundRect\"/>"_s) + picture(u"rIdP"_s, u"<a:prstGeom prst=\"rect\"/>"_s)
                + picture(u"rIdWeb"_s, {}) + picture(u"rIdMissing"_s, {})};
    b.slideRelationships = {PptxBuilder::rel(u"rIdP"_s, u"image"_s, u"../media/image1.png"_s),
                            PptxBuilder::rel(u"rIdWeb"_s, u"image"_s, u"http://127.0.0.1:9/x.png"_s, true),
                            PptxBuilder::rel(u"rIdMissing"_s, u"image"_s, u"../media/none.png"_s)};
    b.extraParts = {{u"ppt/media/image1.png"_s, png}};
    const PptxImport read = readPptx(b.build());
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    // Outside addresses and missing parts give no picture.
    ASSERT_EQ(read.slides[0].elements.size(), 3);
    // By picture: the roundRect with its own adj gives 3, the one without an adjustment gets 8,
    // and the plain rectangle has square corners.
    const QList<double> radii{3, 8, 0};
    for (int i = 0; i < 3; ++i) {
        const SlideElement &e = read.slides[0].elements[i];
        EXPECT_EQ(e.type, elementtype::image);
        // The image bytes are carried inside the element as a data URL, so the deck does not
        // depend on the package after the import.
        EXPECT_TRUE(e.src.startsWith(u"data:image/png;base64,"));
        // The box is the unturned one; the rotation is kept apart from it.
        EXPECT_EQ(e.box(), QRectF(100, 0, 50, 50));
        EXPECT_EQ(e.rotation, 90);
        EXPECT_EQ(e.borderRadius, radii[i]);
        EXPECT_EQ(e.zIndex, i + 1);
    }
}

TEST(PptxImport, GroupsPlaceTheirChildren)
{
    // Twice as wide as its child space: a child 10 units past the child offset lands 20 past the group.
    const QString child = pptxShape(1000 * kUnit + 10 * kUnit, 500 * kUnit, 30 * kUnit, 40 * kUnit, solid(u"FF0000"_s));
    // The seven arg() calls fill %1 to %7 and leave %8 open, so group.arg(child) can drop the
    // child in later. %4 is used for both heights, which leaves the vertical scale at 1.
    const QString group = QStringLiteral("<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"4\" name=\"g\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
                                         "<p:grpSpPr><a:xfrm><a:off x=\"%1\" y=\"%2\"/><a:ext cx=\"%3\" cy=\"%4\"/><a:chOff x=\"%5\" y=\"%6\"/>"
                                         "<a:chExt cx=\"%7\" cy=\"%4\"/></a:xfrm></p:grpSpPr>%8</p:grpSp>")
                              .arg(100 * kUnit)
                              .arg(50 * kUnit)
                              .arg(200 * kUnit)
                              .arg(100 * kUnit)
                              .arg(1000 * kUnit)
                              .arg(500 * kUnit)
                              .arg(100 * kUnit);
    const PptxImport flat = importOne(group.arg(child));
    ASSERT_EQ(flat.slides[0].elements.size(), 1);
    // The horizontal scale is 200 / 100 = 2, so x is 100 + (1010 - 1000) × 2 = 120 and the width
    // 30 × 2 = 60. Vertically nothing is scaled: y is 50 and the height stays 40.
    EXPECT_EQ(flat.slides[0].elements[0].box(), QRectF(120, 50, 60, 40));
    // The same group inside a group that moves it by 100 units and halves nothing.
    const QString outer = QStringLiteral("<p:grpSp><p:nvGrpSpPr><p:cNvPr id=\"5\" name=\"o\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr>"
                                         "<p:grpSpPr><a:xfrm><a:off x=\"%1\" y=\"0\"/><a:ext cx=\"%2\" cy=\"%2\"/><a:chOff x=\"0\" y=\"0\"/>"
                                         "<a:chExt cx=\"%2\" cy=\"%2\"/></a:xfrm></p:grpSpPr>%3</p:grpSp>")
                              .arg(100 * kUnit)
                              .arg(600 * kUnit)
                              .arg(group.arg(child));
    const PptxImport nested = importOne(outer);
    ASSERT_EQ(nested.slides[0].elements.size(), 1);
    // The outer group has the same size inside and out, so it only adds its offset: 120 + 100 =
    // 220.
    EXPECT_EQ(nested.slides[0].elements[0].box(), QRectF(220, 50, 60, 40));
    // Groups are flattened: the child arrives as a plain shape in slide coordinates, with no group
    // element around it.
    EXPECT_EQ(nested.slides[0].elements[0].type, elementtype::shape);
}

TEST(PptxImport, FitsOtherSlideSizesInTheFrame)
{
    // A foreign slide is scaled by one factor and centred in 960 × 540. For 4:3 the height sets
    // it, 6858000 / 540 = 12700 EMU per unit, so the width is 720 with (960 - 720) / 2 = 120 on
    // each side. In portrait the width becomes 405 and the margin 277.5 is rounded to 278.
    struct Case
    {
        qint64 width, height;
        QRectF expected; // a shape covering the whole slide
    } cases[] = {
        {9144000, 6858000, QRectF(120, 0, 720, 540)},   // 4:3
        {12192000, 6858000, QRectF(0, 0, 960, 540)},    // 16:9 of 13.33 inches
        {6858000, 9144000, QRectF(278, 0, 405, 540)},   // portrait
    };
    for (const Case &c : cases) {
        PptxBuilder b;
        b.width = c.width;
        b.height = c.height;
        b.slides = {pptxShape(0, 0, c.width, c.height, solid(u"112233"_s))};
        const PptxImport read = readPptx(b.build());
        ASSERT_EQ(read.slides[0].elements.size(), 1);
        EXPECT_EQ(read.slides[0].elements[0].box(), c.expected) << c.width << "x" << c.height;
    }
}

TEST(PptxImport, ConnectorsBecomeLines)
{
    // The flips text lands inside the xfrm start tag, so it must begin with a space. The line
    // always runs over a box of 300 × 400 at (100, 100), so the variants can be compared with each
    // other.
    auto connector = [](const QString &flips, const QString &line) {
        return QStringLiteral("<p:cxnSp><p:nvCxnSpPr><p:cNvPr id=\"6\" name=\"c\"/><p:cNvCxnSpPr/><p:nvPr/></p:nvCxnSpPr><p:spPr><a:xfrm%1>"
                              "<a:off x=\"%2\" y=\"%2\"/><a:ext cx=\"%3\" cy=\"%4\"/></a:xfrm>%5</p:spPr></p:cxnSp>")
            .arg(flips)
            .arg(100 * kUnit)
            .arg(300 * kUnit)
            .arg(400 * kUnit)
            .arg(line);
    };
    // With no ln element at all, a connector still draws: black, one unit wide and without an
    // arrow.
    const PptxImport plain = importOne(connector({}, {}));
    ASSERT_EQ(plain.slides[0].elements.size(), 1);
    const SlideElement &line = plain.slides[0].elements[0];
    EXPECT_EQ(line.type, elementtype::line);
    EXPECT_EQ(line.box(), QRectF(100, 100, 300, 400));
    EXPECT_EQ(line.stroke, u"#000000");
    EXPECT_EQ(line.strokeWidth, 1);
    EXPECT_FALSE(line.arrow);
    // Rising to the right: a level line of the same length and centre, turned.
    const PptxImport rising = importOne(connector(u" flipV=\"1\""_s, u"<a:ln w=\"25400\"><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill><a:tailEnd type=\"triangle\"/></a:ln>"_s));
    const SlideElement &turned = rising.slides[0].elements[0];
    // The diagonal of 300 × 400 is 500, and the height of 0 makes the line level before it is
    // turned.
    EXPECT_EQ(turned.width, 500);
    EXPECT_EQ(turned.height, 0);
    // Middle of the original box: 100 + 300 / 2 = 250 and 100 + 400 / 2 = 300.
    EXPECT_EQ(turned.center(), QPointF(250, 300));
    // The line rises 400 over 300, an angle of about 53.13 degrees, rounded. It is negative
    // because positive rotation is clockwise.
    EXPECT_EQ(turned.rotation, -53);
    EXPECT_EQ(turned.stroke, u"#ff0000");
    // 25400 / 9525 is about 2.67 and is rounded to 3.
    EXPECT_EQ(turned.strokeWidth, 3);
    EXPECT_TRUE(turned.arrow);
}

TEST(PptxImport, TablesFollowTheGrid)
{
    // The first row spans two columns with gridSpan and fills the covered one with an hMerge cell.
    // The second row has three plain cells, one with its own text colour and background. The a:tbl
    // has no table properties, so nothing in it describes a header or borders.
    const QString table = QStringLiteral(
        "<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"7\" name=\"t\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>"
        "<p:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%1\" cy=\"%2\"/></p:xfrm><a:graphic><a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/table\">"
        "<a:tbl><a:tblGrid><a:gridCol w=\"%3\"/><a:gridCol w=\"%4\"/><a:gridCol w=\"%4\"/></a:tblGrid>"
        "<a:tr h=\"%5\"><a:tc gridSpan=\"2\"><a:txBody><a:bodyPr/><a:p><a:r><a:rPr b=\"1\"/><a:t>Fusion</a:t></a:r></a:p></a:txBody></a:tc>"
        "<a:tc hMerge=\"1\"><a:txBody><a:bodyPr/><a:p/></a:txBody></a:tc><a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:t>C</a:t></a:r></a:p></a:txBody></a:tc></a:tr>"
        "<a:tr h=\"%5\"><a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:rPr><a:solidFill><a:srgbClr val=\"FF0000\"/></a:solidFill></a:rPr><a:t> a </a:t></a:r></a:p>"
        "</a:txBody><a:tcPr><a:solidFill><a:srgbClr val=\"EEEEEE\"/></a:solidFill></a:tcPr></a:tc>"
        "<a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:t>b</a:t></a:r></a:p></a:txBody></a:tc>"
        "<a:tc><a:txBody><a:bodyPr/><a:p><a:r><a:t>c</a:t></a:r></a:p></a:txBody></a:tc></a:tr>"
        "</a:tbl></a:graphicData></a:graphic></p:graphicFrame>")
                              .arg(400 * kUnit)
                              .arg(80 * kUnit)
                              .arg(200 * kUnit)
                              .arg(100 * kUnit)
                              .arg(40 * kUnit);
    const PptxImport read = importOne(table);
    ASSERT_EQ(read.slides[0].elements.size(), 1);
    const SlideElement &t = read.slides[0].elements[0];
    EXPECT_EQ(t.type, elementtype::table);
    EXPECT_EQ(t.rows, 2);
    EXPECT_EQ(t.cols, 3);
    // Widths come from the grid, not from the number of cells that hold text: 200 + 100 + 100
    // matches the frame width of 400.
    EXPECT_EQ(t.colWidths, (QList<double>{200, 100, 100}));
    EXPECT_EQ(t.rowHeights, (QList<double>{40, 40}));
    EXPECT_EQ(t.cells[0][0].text, u"Fusion");
    EXPECT_EQ(t.cells[0][0].bold, true);
    // The merged cell keeps its column: "C" stays in the third.
    EXPECT_EQ(t.cells[0][2].text, u"C");
    // The run holds " a " with spaces around it, which are trimmed from the cell text.
    EXPECT_EQ(t.cells[1][0].text, u"a");
    EXPECT_EQ(t.cells[1][0].bgColor, u"#eeeeee");
    EXPECT_EQ(t.cells[1][0].textColor, u"#ff0000");
    // A cell whose runs name no colour gets black explicitly.
    EXPECT_EQ(t.cells[1][1].textColor, u"#000000");
    // The XML states neither a header row nor header and border colours, so this value and the
    // next two are supplied by the reader.
    EXPECT_TRUE(t.headerRow);
    EXPECT_EQ(t.headerBgColor, u"#1e293b");
    EXPECT_EQ(t.borderColor, u"transparent");
}

TEST(PptxImport, ChartsKeepTheirSeries)
{
    // Builds one series with a name, a fill colour and two numbers. The values sit in the caches
    // of the chart part, so the reader needs no embedded workbook to get them.
    auto series = [](const char *name, const char *colour, const char *a, const char *b) {
        return QStringLiteral("<c:ser><c:idx val=\"0\"/><c:tx><c:strRef><c:strCache><c:pt idx=\"0\"><c:v>%1</c:v></c:pt></c:strCache></c:strRef></c:tx>"
                              "<c:spPr><a:solidFill><a:srgbClr val=\"%2\"/></a:solidFill></c:spPr>"
                              "<c:cat><c:strRef><c:strCache><c:pt idx=\"0\"><c:v>T1</c:v></c:pt><c:pt idx=\"1\"><c:v>T2</c:v></c:pt></c:strCache></c:strRef></c:cat>"
                              "<c:val><c:numRef><c:numCache><c:pt idx=\"0\"><c:v>%3</c:v></c:pt><c:pt idx=\"1\"><c:v>%4</c:v></c:pt></c:numCache></c:numRef></c:val></c:ser>")
            .arg(QLatin1String(name), QLatin1String(colour), QLatin1String(a), QLatin1String(b));
    };
    PptxBuilder b;
    // The frame gives only the place and a relationship id; the chart is a part of its own. Three
    // things must agree: the r:id here, the relationship below and the path of the extra part.
    b.slides = {QStringLiteral("<p:graphicFrame><p:nvGraphicFramePr><p:cNvPr id=\"8\" name=\"c\"/><p:cNvGraphicFramePr/><p:nvPr/></p:nvGraphicFramePr>"
                               "<p:xfrm><a:off x=\"%1\" y=\"0\"/><a:ext cx=\"%2\" cy=\"%3\"/></p:xfrm><a:graphic>"
                               "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/chart\"><c:chart xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" r:id=\"rIdC\"/>"
                               "</a:graphicData></a:graphic></p:graphicFrame>")
                    .arg(100 * kUnit)
                    .arg(400 * kUnit)
                    .arg(300 * kUnit)};
    b.slideRelationships = {PptxBuilder::rel(u"rIdC"_s, u"chart"_s, u"../charts/chart1.xml"_s)};
    b.extraParts = {{u"ppt/charts/chart1.xml"_s,
                     (u"<c:chartSpace xmlns:c=\"http://schemas.openxmlformats.org/drawingml/2006/chart\" "
                      "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\"><c:chart><c:title><c:tx><c:rich><a:bodyPr/>"
                      "<a:p><a:r><a:t>Ventes</a:t></a:r></a:p></c:rich></c:tx></c:title><c:plotArea><c:layout/><c:barChart><c:barDir val=\"col\"/>"_s
                      + series("Nord", "FF0000", "3", "4.5") + series("Sud", "00FF00", "1", "2")
                      + u"</c:barChart></c:plotArea><c:legend/></c:chart></c:chartSpace>"_s)
                         .toUtf8()}};
    const PptxImport read = readPptx(b.build());
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    ASSERT_EQ(read.slides[0].elements.size(), 1);
    const SlideElement &chart = read.slides[0].elements[0];
    EXPECT_EQ(chart.type, elementtype::chart);
    EXPECT_EQ(chart.box(), QRectF(100, 0, 400, 300));
    EXPECT_EQ(chart.chartType, u"bar");
    EXPECT_EQ(chart.title, u"Ventes");
    EXPECT_TRUE(chart.showLegend);
    // Both series carry the same categories, yet the labels are listed once for the whole chart
    // and not once per series.
    EXPECT_EQ(chart.labels, (QStringList{u"T1"_s, u"T2"_s}));
    ASSERT_EQ(chart.datasets.size(), 2);
    EXPECT_EQ(chart.datasets[0].label, u"Nord");
    // Values are read as decimals, so 4.5 is not cut to a whole number.
    EXPECT_EQ(chart.datasets[0].values, (QList<double>{3, 4.5}));
    EXPECT_EQ(chart.datasets[0].color, u"#ff0000");
    EXPECT_EQ(chart.datasets[1].values, (QList<double>{1, 2}));
}

TEST(PptxImport, SlidesComeInThePresentationsOrder)
{
    PptxBuilder b;
    for (int i = 1; i <= 3; ++i)
        b.slides.append(pptxShape(0, 0, 100 * kUnit, 100 * kUnit, QString(), run(QStringLiteral("Diapo %1").arg(i))));
    // Gives the order in which the presentation lists its slides, apart from the numbers they were
    // built with. Going by those numbers would give 1, 2, 3 and fail the check below.
    b.order = {3, 1, 2};
    PptxImport read = readPptx(b.build());
    ASSERT_EQ(read.slides.size(), 3);
    QStringList texts;
    // value(0) returns an empty element when a slide has none, so a lost text shows up as a
    // mismatch in the list instead of an index out of range.
    for (const DeckSlide &s : read.slides)
        texts.append(s.elements.value(0).content);
    EXPECT_EQ(texts, (QStringList{u"Diapo 3"_s, u"Diapo 1"_s, u"Diapo 2"_s}));
    // Each imported slide needs its own id, even though the three are built alike.
    EXPECT_NE(read.slides[0].id, read.slides[1].id);
}

TEST(PptxImport, PlaceholdersTakeTheirLayoutAndMaster)
{
    PptxBuilder b;
    // The same header is used on the slide and on the layout or master, since it is what ties them
    // together: the title matches by type, the body by idx.
    const QString titleNv = u"<p:nvSpPr><p:cNvPr id=\"2\" name=\"t\"/><p:cNvSpPr/><p:nvPr><p:ph type=\"title\"/></p:nvPr></p:nvSpPr>"_s;
    const QString bodyNv = u"<p:nvSpPr><p:cNvPr id=\"3\" name=\"b\"/><p:cNvSpPr/><p:nvPr><p:ph idx=\"1\"/></p:nvPr></p:nvSpPr>"_s;
    // The title's box is given only in the layout and the body's only in the master, so the test
    // covers both steps of the lookup: layout first, then master when the layout has no match.
    b.layoutTree = pptxShape(50 * kUnit, 20 * kUnit, 860 * kUnit, 100 * kUnit, QString(), {}, titleNv);
    b.masterTree = pptxShape(50 * kUnit, 150 * kUnit, 860 * kUnit, 350 * kUnit, QString(), {}, bodyNv);
    b.masterBackground = u"<p:bg><p:bgPr><a:solidFill><a:srgbClr val=\"0B1020\"/></a:solidFill></p:bgPr></p:bg>"_s;
    // Text styles also live in the master: one for titles with size, weight and alignment, and one
    // for bodies with a bullet character.
    b.masterStyles = u"<p:titleStyle><a:lvl1pPr algn=\"ctr\"><a:defRPr sz=\"4400\" b=\"1\"/></a:lvl1pPr></p:titleStyle>"
                     "<p:bodyStyle><a:lvl1pPr><a:buChar char=\"•\"/><a:defRPr sz=\"2400\"/></a:lvl1pPr></p:bodyStyle>"_s;
    const QString body = u"<p:txBody><a:bodyPr/><a:p><a:r><a:t>%1</a:t></a:r></a:p>%2</p:txBody>"_s;
    // Both slide shapes have an empty spPr and no run properties, so box, size, weight and bullet
    // can only be inherited.
    b.slides = {u"<p:sp>%1<p:spPr/>%2</p:sp><p:sp>%3<p:spPr/>%4</p:sp>"_s.arg(titleNv, body.arg(u"Le titre"_s, QString()), bodyNv,
                                                                                body.arg(u"Un"_s, u"<a:p><a:r><a:t>Deux</a:t></a:r></a:p>"_s))};
    const PptxImport read = readPptx(b.build());
    ASSERT_TRUE(read.ok()) << qPrintable(read.error);
    const DeckSlide &slide = read.slides[0];
    EXPECT_EQ(slide.background, u"#0b1020");
    ASSERT_EQ(slide.elements.size(), 2);
    const SlideElement &title = slide.elements[0];
    EXPECT_EQ(title.box(), QRectF(50, 20, 860, 100));
    // 44 points on a slide 720 points wide come to 58.67 units, rounded to 59.
    EXPECT_EQ(title.fontSize, qRound(44 * 960 / 720.0));
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.align, u"center");
    // Black by default, on the master's dark background.
    EXPECT_EQ(title.color, u"#ffffff");
    const SlideElement &list = slide.elements[1];
    EXPECT_EQ(list.box(), QRectF(50, 150, 860, 350));
    // The inherited bullet is written into the text itself, once per paragraph.
    EXPECT_EQ(list.content, u"• Un\n• Deux");
}

TEST(PptxImport, ReadsSpeakerNotes)
{
    PptxBuilder b;
    // The slide tree is empty, so the notes can only come from the part that the relationship
    // points to.
    b.slides = {QString()};
    b.slideRelationships = {PptxBuilder::rel(u"rIdN"_s, u"notesSlide"_s, u"../notesSlides/notesSlide1.xml"_s)};
    // The notes text sits in a body placeholder, and the part is found through the slide's
    // relationships rather than by its name.
    b.extraParts = {{u"ppt/notesSlides/notesSlide1.xml"_s,
                     u"<p:notes %1><p:cSld><p:spTree>%2</p:spTree></p:cSld></p:notes>"_s
                         .arg(PptxBuilder::ns(),
                              pptxShape(0, 0, 10, 10, {}, run(u"Dire bonjour"_s),
                                        u"<p:nvSpPr><p:cNvPr id=\"2\" name=\"n\"/><p:cNvSpPr/><p:nvPr><p:ph type=\"body\" idx=\"1\"/></p:nvPr></p:nvSpPr>"_s))
                         .toUtf8()}};
    const PptxImport read = readPptx(b.build());
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.slides[0].notes, u"Dire bonjour");
}

TEST(PptxImport, AFileWithoutSlidesGivesOneBlankSlide)
{
    const PptxImport read = readPptx(PptxBuilder().build());
    // A presentation with no slides is valid, not an error, but a deck needs at least one slide,
    // so the reader adds a blank one.
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.slides.size(), 1);
    EXPECT_TRUE(read.slides[0].elements.isEmpty());
    EXPECT_EQ(read.slides[0].background, u"#ffffff");
}

TEST(PptxImport, RefusesWhatIsNoPresentation)
{
    PptxBuilder broken;
    broken.slides = {u"<p:sp><unclosed>"_s};
    PptxLimits tight;
    // Lowers the size from which the compression ratio is checked, so that the small test package
    // below falls under the check.
    tight.zip.ratioCheckedFrom = 1024;
    PptxBuilder bomb;
    // 200000 spaces pack down to very little, which gives this slide an extreme ratio between its
    // unpacked and packed size.
    bomb.slides = {QString(200000, u' ')};

    // In order: bytes that are no archive, an archive with no presentation in it, a slide with
    // malformed XML, a presentation that declares an external entity, and one that is refused by
    // the tight limits.
    const QList<std::pair<QByteArray, PptxLimits>> cases{
        {QByteArray("not a zip at all"), {}},
        {makeZip({{u"word/document.xml"_s, "<w:document/>"}}), {}},
        {broken.build(), {}},
        {makeZip({{u"ppt/presentation.xml"_s, "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><p:presentation>&e;</p:presentation>"}}), {}},
        {bomb.build(), tight},
    };
    for (const auto &[bytes, limits] : cases) {
        const PptxImport read = readPptx(bytes, limits);
        EXPECT_FALSE(read.ok());
        // A refusal is complete: there is an error text and no slides, so a caller never receives
        // half a deck.
        EXPECT_TRUE(read.slides.isEmpty());
        EXPECT_FALSE(read.error.isEmpty());
    }
}

TEST(PptxImport, ReadsOnlyThePicturesSlidesShow)
{
    PptxBuilder b;
    b.slides = {pptxShape(0, 0, 100 * kUnit, 100 * kUnit, solid(u"FF0000"_s))};
    // Unused media that would break the cap of one entry if it were read.
    b.extraParts = {{u"ppt/media/video1.mp4"_s, QByteArray(600 * 1024, 'v')}};
    PptxLimits limits;
    // The cap is 512 KiB and the video is 600 KiB, but no slide refers to it, so the import must
    // succeed without unpacking it.
    limits.zip.maxEntryBytes = 512 * 1024;
    const PptxImport read = readPptx(b.build(), limits);
    EXPECT_TRUE(read.ok()) << qPrintable(read.error);
}

TEST(PptxImport, DarknessOfColours)
{
    // 7f7f7f already counts as not dark, so mid grey text backgrounds leave black text alone. An
    // alpha suffix does not change the answer, and values that are not a full hex colour, such as
    // "", "#123" or "transparent", are never dark.
    const std::pair<const char *, bool> cases[] = {{"#1f3864", true}, {"#ffc000", false}, {"#000000", true}, {"#7f7f7f", false},
                                                   {"transparent", false}, {"", false}, {"#123", false}, {"#1f386480", true}};
    for (const auto &[colour, dark] : cases)
        EXPECT_EQ(isDarkColour(QString::fromLatin1(colour)), dark) << colour;
}

TEST(PptxImport, DamagedFilesNeverGiveBoxesThePaintersCannotDraw)
{
    // Parts of another suite's files cut short, with a byte changed or an absurd value slipped in.
    const QList<QByteArray> absurd{" x=\"-99999999999999\" ", " cx=\"0\" ", " val=\"zz\" ", " sz=\"1e308\" ", " lvl=\"-5\" ",
                                   " w=\"nan\" ", " rot=\"1e300\" ", " h=\"-1\" "};
    // A fixed seed makes the damage the same on each run, so a failure reported with its file name
    // and round can be repeated.
    QRandomGenerator random(48);
    for (const char *name : {"title_bullets", "picture_table", "shapes_group", "four_three"}) {
        QFile file(QStringLiteral(NIMBEO_DECK_FIXTURES "/") + QLatin1String(name) + u".pptx"_s);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll(); // the reader reads from it
        zipfile::Reader original(bytes);
        // The parts are unpacked once per file and kept, so the 60 rounds work from these copies
        // instead of reading the archive again.
        QList<std::pair<QString, QByteArray>> parts;
        for (const QString &part : original.names())
            parts.append({part, *original.read(part)});
        for (int round = 0; round < 60; ++round) {
            zipfile::Writer damaged;
            // Taken by value on purpose: the damage must stay in this round, or it would pile up
            // and later rounds would test little but ruined XML.
            for (auto [part, xml] : parts) {
                // About one XML part in three is damaged, so most of the package stays readable
                // and the reader gets far enough to place elements. The check for empty parts
                // keeps the range for the position above zero.
                if (part.endsWith(u".xml"_s) && !xml.isEmpty() && random.bounded(3) == 0) {
                    const int at = random.bounded(int(xml.size()));
                    switch (random.bounded(3)) {
                    // Cutting the part short breaks its structure, a changed byte may break a tag,
                    // a number or the encoding, and an inserted attribute text can leave valid XML
                    // with an impossible value.
                    case 0: xml.truncate(at); break;
                    case 1: xml[at] = char(random.bounded(256)); break;
                    default: xml.insert(at, absurd[random.bounded(int(absurd.size()))]);
                    }
                }
                // Every part goes back under its own name and the archive is written afresh, so
                // the zip itself is sound and only the XML is damaged.
                damaged.add(part, xml);
            }
            // Success is not checked, because refusing a damaged file is a good result too; then
            // there are no slides and the loops do nothing. Only what is returned has to be
            // drawable.
            const PptxImport read = readPptx(*damaged.finish());
            for (const DeckSlide &slide : read.slides)
                for (const SlideElement &e : slide.elements) {
                    // Positions and sizes may reach 9600, ten times the frame width of 960. A NaN
                    // in one of the bounded numbers fails as well, since its comparisons are
                    // false.
                    EXPECT_TRUE(std::abs(e.x) <= 9600 && std::abs(e.y) <= 9600 && e.width >= 0 && e.width <= 9600 && e.height >= 0
                                && e.height <= 9600 && std::abs(e.rotation) <= 360 && e.fontSize >= 8 && e.fontSize <= 200
                                && e.strokeWidth <= 100 && e.rows <= 200 && e.cols <= 200)
                        << name << " round " << round;
                }
        }
    }
}
