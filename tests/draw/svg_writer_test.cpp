/*
 * Writes drawings as SVG, reads the result back with Qt's XML reader and compares element names,
 * attributes and texts. Reading it back proves that the output is well formed and that special
 * characters survive the round trip. A few checks look at the raw bytes instead, where the
 * escaping itself matters. The last test covers how a drawing's title becomes the name of the
 * exported file.
 */
#include "suite/draw/model/svg_writer.h"

#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace draw;

namespace {

// Every element shares one box, from (10, 20) and 50 by 40, on layer L1. The hyphen in the id is
// deliberate: ids inside the SVG are expected without it.
DrawingElement element(const char *type)
{
    DrawingElement e;
    e.id = QStringLiteral("0b5e-") + QString::fromLatin1(type);
    e.type = QString::fromLatin1(type);
    e.layerId = QStringLiteral("L1");
    e.x = 10;
    e.y = 20;
    e.width = 50;
    e.height = 40;
    e.fill = QStringLiteral("#ff0000");
    e.stroke = QStringLiteral("#0000ff");
    e.strokeWidth = 2;
    return e;
}

// Names and attributes run in parallel, one entry per start tag in document order, so a single
// index finds both. Anything removed from one must be removed from the other.
struct Parsed
{
    QString error;
    QStringList names;
    QList<QXmlStreamAttributes> attributes;
    QStringList texts;
};

Parsed parse(const QByteArray &svg)
{
    Parsed parsed;
    QXmlStreamReader reader(svg);
    // The reader also reports its end after an error, so malformed input stops the loop and the
    // error is picked up afterwards.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            parsed.names.append(reader.name().toString());
            parsed.attributes.append(reader.attributes());
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            // The reader's text is a view that lasts until the next read, so it is copied into a
            // string.
            parsed.texts.append(reader.text().toString());
        }
    }
    if (reader.hasError())
        parsed.error = reader.errorString();
    return parsed;
}

class SvgWriterTest : public ::testing::Test
{
protected:
    SvgWriterTest()
    {
        drawing.width = 800;
        drawing.height = 600;
        // The layer id matches the one set by element(); an element whose layer is not in the
        // content would not be covered by these expectations.
        DrawingLayer layer;
        layer.id = QStringLiteral("L1");
        layer.opacity = 0.5;
        content.layers = {layer};
    }
    Drawing drawing;
    DrawingContent content;
};

TEST_F(SvgWriterTest, EveryElementKindGivesWellFormedSvg)
{
    DrawingElement stroke = element("stroke");
    // 10.04 tests the rounding: 10 + 10.04 is written as 20.0, with one decimal.
    stroke.points = {0, 0, 10.04, 5};
    stroke.color = QStringLiteral("#111111");
    DrawingElement rect = element("rect");
    rect.rotation = 30;
    rect.dash = {8, 4};
    rect.shadow = Shadow{};
    rect.blendMode = QStringLiteral("multiply");
    DrawingElement ellipse = element("ellipse");
    ellipse.radiusX = 5;
    ellipse.radiusY = 3;
    DrawingElement line = element("line");
    line.points = {0, 0, 100, 100};
    DrawingElement arrow = element("arrow");
    arrow.points = {0, 0, 50, 10};
    arrow.strokeWidth = 3;
    DrawingElement polygon = element("polygon");
    polygon.kind = QStringLiteral("triangle");
    DrawingElement text = element("text");
    // The text holds markup characters and an empty middle line. The font family and colour below
    // hold quotes and a tag, so a value written without escaping would change the parsed names or
    // attributes.
    text.content = QStringLiteral("a < b & \"c\"\n\nfin");
    text.fontFamily = QStringLiteral("Evil\" onload=\"x, sans-serif");
    text.color = QStringLiteral("#000\"/><script>");
    text.align = QStringLiteral("center");
    DrawingElement image = element("image");
    image.src = QStringLiteral("data:image/png;base64,iVBORw0KGgo=");
    DrawingElement group = element("group");
    content.elements = {stroke, rect, ellipse, line, arrow, polygon, text, image, group};
    drawing.bgPattern = QStringLiteral("dots");

    const QByteArray svg = drawingSvg(drawing, content);
    ASSERT_TRUE(svg.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg")) << svg.left(80).toStdString();
    Parsed p = parse(svg);
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString() << "\n" << svg.toStdString();
    EXPECT_EQ(p.names.mid(0, 12), QStringList({"svg", "defs", "pattern", "circle", "filter", "feGaussianBlur", "feOffset", "feFlood",
                                               "feComposite", "feMerge", "feMergeNode", "feMergeNode"}));
    // The seven filter parts checked above sit at indexes 5 to 11. Taking them out of both lists
    // keeps the indexes aligned and the numbers used below small.
    p.names.remove(5, 7);
    p.attributes.remove(5, 7);
    // The group element leaves no node of its own: after the image nothing follows, and the only g
    // is the layer's.
    EXPECT_EQ(p.names, QStringList({"svg", "defs", "pattern", "circle", "filter", "marker", "polygon", "rect", "rect",
                                    "g", "polyline", "rect", "ellipse", "line", "line", "polygon", "text", "tspan", "tspan", "tspan", "image"}));
    const auto attr = [&p](qsizetype i, const char *name) { return p.attributes[i].value(QLatin1String(name)).toString(); };
    EXPECT_EQ(attr(0, "viewBox"), QStringLiteral("0 0 800 600"));
    EXPECT_EQ(attr(9, "id"), QStringLiteral("layer-L1"));
    EXPECT_EQ(attr(9, "opacity"), QStringLiteral("0.500"));
    EXPECT_EQ(attr(10, "points"), QStringLiteral("10.0,20.0 20.0,25.0"));
    // The rotation turns about the centre of the box: 10 + 25 = 35 and 20 + 20 = 40.
    EXPECT_EQ(attr(11, "transform"), QStringLiteral("rotate(30.00, 35.00, 40.00)"));
    // The reference must equal the id of the filter in defs, checked at index 4 below; otherwise
    // the shadow would not be found.
    EXPECT_EQ(attr(11, "filter"), QStringLiteral("url(#sf-0b5erect)"));
    EXPECT_EQ(attr(11, "style"), QStringLiteral("mix-blend-mode:multiply"));
    EXPECT_EQ(attr(11, "stroke-dasharray"), QStringLiteral("8,4"));
    EXPECT_EQ(attr(4, "id"), QStringLiteral("sf-0b5erect"));
    EXPECT_EQ(attr(5, "refX"), QStringLiteral("10.2"));
    EXPECT_EQ(attr(14, "marker-end"), QStringLiteral("url(#arr-0b5earrow)"));
    // The apex is at the middle of the top edge, 10 + 25 = 35, and the base runs along y = 20 + 40
    // = 60.
    EXPECT_EQ(attr(15, "points"), QStringLiteral("35,20 60,60 10,60"));
    EXPECT_EQ(attr(16, "font-family"), text.fontFamily);
    EXPECT_EQ(attr(16, "fill"), text.color);
    EXPECT_EQ(attr(16, "text-anchor"), QStringLiteral("middle"));
    // The baseline lies 16 below the element's y of 20, and each further line is 19.2 lower, which
    // is 1.2 times 16.
    EXPECT_EQ(attr(16, "y"), QStringLiteral("36"));
    EXPECT_EQ(attr(18, "dy"), QStringLiteral("19.2"));
    // The empty line is written as a no-break space, so it still has content and keeps its place
    // between the other two.
    EXPECT_EQ(p.texts, QStringList({QStringLiteral("a < b & \"c\""), QString(QChar(0x00a0)), QStringLiteral("fin")}));
    // The reader has already decoded entities, so only the raw bytes show that the characters were
    // escaped.
    EXPECT_TRUE(svg.contains("a &lt; b &amp;"));
    EXPECT_TRUE(svg.contains("<feGaussianBlur in=\"SourceAlpha\" stdDeviation=\"5.0\"/>"));
    EXPECT_EQ(attr(20, "href"), image.src);
}

TEST_F(SvgWriterTest, HiddenAndEmptyLayersAndOpaqueLayersWriteNoGroupOrAttribute)
{
    content.layers[0].opacity = 1;
    DrawingLayer hidden;
    hidden.id = QStringLiteral("L2");
    hidden.visible = false;
    DrawingLayer empty;
    empty.id = QStringLiteral("L3");
    // The hidden layer holds an element and is still left out, while the visible third layer is
    // left out because it holds none.
    content.layers << hidden << empty;
    DrawingElement r = element("rect");
    DrawingElement h = element("ellipse");
    h.layerId = QStringLiteral("L2");
    content.elements = {r, h};
    drawing.background = QStringLiteral("transparent");
    const Parsed p = parse(drawingSvg(drawing, content));
    // With a transparent background and no shadow or arrow, neither a background rectangle nor
    // defs is written.
    EXPECT_EQ(p.names, QStringList({"svg", "g", "rect"}));
    // Full opacity is the SVG default, so the attribute is omitted.
    EXPECT_FALSE(p.attributes[1].hasAttribute(QLatin1String("opacity")));
}

TEST(ExportNames, TitlesBecomeSafeFileNames)
{
    struct Case
    {
        QString title, expected;
    };
    // Characters that file names cannot hold become underscores one for one, and leading dots are
    // dropped. A title that is blank, or has nothing but underscores left, falls back to "dessin".
    for (const Case &c : {Case{QString(), QStringLiteral("dessin.svg")}, Case{QStringLiteral("   "), QStringLiteral("dessin.svg")},
                          Case{QStringLiteral("Plan / étage 1"), QStringLiteral("Plan _ étage 1.svg")},
                          Case{QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd.svg")},
                          Case{QStringLiteral("a:b*c?\"<>|"), QStringLiteral("a_b_c_____.svg")}, Case{QStringLiteral("///"), QStringLiteral("dessin.svg")}})
        EXPECT_EQ(exportFileName(c.title, QStringLiteral("svg")), c.expected) << c.title.toStdString();
}

} // namespace
