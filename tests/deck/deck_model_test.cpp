/*
 * Checks the deck model without a session or an editor: default content, the slide, table and
 * chart factories, JSON reading and writing, themes, paint order and shape geometry. Deck tests
 * parse JSON with fromJson() or build content with the factories and then inspect it, while
 * geometry tests pass a size to a free function and compare the points it returns. Expected values
 * are mostly literals, so a changed default, colour or rounding shows up here. The tests share no
 * state and can run in any order.
 */
#include "suite/common/document_theme.h"
#include "suite/deck/model/deck_factories.h"
#include "suite/deck/model/deck_geometry.h"
#include "suite/deck/model/slide_commands.h"

#include <QJsonArray>
#include <QLineF>
#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

TEST(DeckModel, NewDeckHasTitleAndContentSlides)
{
    // Goes through fromJson() because the default content is handed out as JSON, so this covers
    // the parser as well as the defaults.
    const deck::DeckContent deck = deck::DeckContent::fromJson(deck::defaultDeckContent().toObject());
    ASSERT_EQ(deck.slides.size(), 2);
    EXPECT_EQ(deck.slides[0].layout, u"title"_s);
    EXPECT_EQ(deck.slides[1].layout, u"title-content"_s);
    for (const deck::DeckSlide &slide : deck.slides) {
        EXPECT_EQ(slide.transition, u"fade"_s);
        EXPECT_EQ(slide.background, u"#ffffff"_s);
    }
    EXPECT_EQ(deck.theme, u"moderne"_s);
    EXPECT_EQ(deck.activeSlide, 0);
    EXPECT_EQ(deck.slideSize, QSizeF(960, 540));

    const deck::SlideElement &title = deck.slides[0].elements[0];
    EXPECT_EQ(title.content, u"Titre de la présentation"_s);
    EXPECT_EQ(title.box(), QRectF(80, 160, 800, 100));
    EXPECT_EQ(title.fontSize, 48);
    EXPECT_TRUE(title.bold);
    EXPECT_EQ(title.align, u"center"_s);
    EXPECT_EQ(title.zIndex, 1);
    const deck::SlideElement &subtitle = deck.slides[0].elements[1];
    EXPECT_EQ(subtitle.content, u"Sous-titre ou auteur"_s);
    EXPECT_EQ(subtitle.color, u"#64748b"_s);
    EXPECT_EQ(subtitle.zIndex, 2);
}

TEST(DeckModel, LayoutsGiveTheirElements)
{
    // One row per layout. A count of 0 means there is no first element, so the box and type of
    // that row are left empty and never compared.
    struct Case
    {
        QString layout;
        int count;
        QRectF firstBox;
        QString firstType;
    };
    const QList<Case> cases{
        {u"title"_s, 2, QRectF(80, 160, 800, 100), u"text"_s},
        {u"title-content"_s, 2, QRectF(60, 40, 840, 70), u"text"_s},
        {u"two-columns"_s, 3, QRectF(60, 40, 840, 70), u"text"_s},
        {u"title-only"_s, 1, QRectF(80, 200, 800, 140), u"text"_s},
        {u"image-left"_s, 2, QRectF(40, 70, 400, 400), u"image"_s},
        {u"blank"_s, 0, {}, {}},
        {u"no-such-layout"_s, 0, {}, {}},
    };
    for (const Case &c : cases) {
        const deck::DeckSlide slide = deck::makeSlide(c.layout);
        // Has to be an ASSERT: a wrong count must stop the test before elements[0] is read below.
        ASSERT_EQ(slide.elements.size(), c.count) << c.layout.toStdString();
        // The layout name is kept as given, so a slide made from "no-such-layout" is empty but
        // still carries that name.
        EXPECT_EQ(slide.layout, c.layout);
        if (c.count == 0)
            continue;
        EXPECT_EQ(slide.elements[0].box(), c.firstBox) << c.layout.toStdString();
        EXPECT_EQ(slide.elements[0].type, c.firstType);
    }
    const deck::DeckSlide columns = deck::makeSlide(u"two-columns"_s);
    EXPECT_EQ(columns.elements[2].content, u"Colonne droite"_s);
    EXPECT_EQ(columns.elements[2].zIndex, 3);
    EXPECT_EQ(columns.elements[1].align, u"left"_s);
    EXPECT_EQ(columns.elements[1].verticalAlign, u"top"_s);
    const deck::DeckSlide imageLeft = deck::makeSlide(u"image-left"_s);
    EXPECT_EQ(imageLeft.elements[0].borderRadius, 8);
    EXPECT_TRUE(imageLeft.elements[0].src.isEmpty());
}

TEST(DeckModel, TableFactory)
{
    struct Case
    {
        int rows, cols;
        double colWidth, width, height;
    };
    // Columns share a width of 400 in whole units and the table takes their sum: 400 / 7 gives 57
    // and 7 × 57 = 399, 400 / 3 gives 133 and 3 × 133 = 399. Rows are 40 high, so three make 120.
    for (const Case &c : QList<Case>{{1, 1, 400, 400, 40}, {3, 7, 57, 399, 120}, {3, 3, 133, 399, 120}}) {
        const deck::SlideElement t = deck::makeTableElement(c.rows, c.cols);
        EXPECT_EQ(t.width, c.width);
        EXPECT_EQ(t.height, c.height);
        // This QList constructor repeats one value, so the list must hold exactly one equal width
        // per column.
        EXPECT_EQ(t.colWidths, QList<double>(c.cols, c.colWidth));
        EXPECT_EQ(t.rowHeights, QList<double>(c.rows, 40));
        EXPECT_EQ(t.cells.size(), c.rows);
    }
    const deck::SlideElement t = deck::makeTableElement(3, 7);
    EXPECT_EQ(t.box().topLeft(), QPointF(100, 100));
    EXPECT_EQ(t.cells[0][0].text, u"En-tête 1"_s);
    EXPECT_EQ(t.cells[0][6].text, u"En-tête 7"_s);
    EXPECT_EQ(t.cells[0][0].bold, true);
    EXPECT_EQ(t.cells[1][0].text, u"Cellule 1,1"_s);
    // Body labels count from the first row under the header and from column 1, so cells[2][1] is
    // row 2, column 2.
    EXPECT_EQ(t.cells[2][1].text, u"Cellule 2,2"_s);
    // Bold is optional in a cell: body cells leave it unset, which is not the same as storing
    // false.
    EXPECT_FALSE(t.cells[1][0].bold.has_value());
    EXPECT_TRUE(t.headerRow);
    EXPECT_EQ(t.zIndex, 1);
}

TEST(DeckModel, ChartFactoryAndFreshIds)
{
    const deck::SlideElement chart = deck::makeChartElement();
    EXPECT_EQ(chart.box(), QRectF(100, 80, 480, 320));
    EXPECT_EQ(chart.labels, QStringList({u"Jan"_s, u"Fév"_s, u"Mar"_s, u"Avr"_s, u"Mai"_s}));
    ASSERT_EQ(chart.datasets.size(), 2);
    EXPECT_EQ(chart.datasets[1].label, u"Série B"_s);
    EXPECT_EQ(chart.datasets[1].values, QList<double>({8, 14, 20, 11, 17}));
    EXPECT_EQ(chart.datasets[0].color, u"#4f46e5"_s);

    // Ids from two separately made decks go into one set, where a repeated id would be counted
    // once and make the total fall short.
    QSet<QString> ids;
    for (int i = 0; i < 2; ++i) {
        for (const deck::DeckSlide &slide : deck::makeDefaultDeckContent().slides) {
            ids.insert(slide.id);
            for (const deck::SlideElement &e : slide.elements)
                ids.insert(e.id);
        }
    }
    // Each deck has 2 slides and 4 elements, two on the title slide and two on the content slide,
    // so two decks give 12 ids.
    EXPECT_EQ(ids.size(), 2 * (2 + 4));
}

TEST(DeckModel, UnknownFieldsSurviveARoundTrip)
{
    // Puts a field the model does not know at each level: deck, slide, comment, group, child of a
    // group, table cell and text element. If one level failed to carry such fields, saving a deck
    // would drop them.
    const QJsonObject stored{
        {u"futureDeckField"_s, 7},
        {u"slideSize"_s, QJsonObject{{u"width"_s, 960}, {u"height"_s, 720}}},
        {u"slides"_s,
         QJsonArray{QJsonObject{
             {u"id"_s, u"s1"_s},
             {u"speakerTimer"_s, 30},
             {u"comments"_s, QJsonArray{QJsonObject{{u"id"_s, u"c1"_s}, {u"text"_s, u"Bien"_s}, {u"pinned"_s, true}}}},
             {u"elements"_s,
              QJsonArray{
                  QJsonObject{{u"id"_s, u"g"_s},
                              {u"type"_s, u"group"_s},
                              {u"glow"_s, 3},
                              {u"children"_s, QJsonArray{QJsonObject{{u"id"_s, u"k"_s},
                                                                     {u"type"_s, u"shape"_s},
                                                                     {u"kind"_s, u"star"_s},
                                                                     {u"blend"_s, u"multiply"_s}}}}},
                  QJsonObject{{u"id"_s, u"t"_s},
                              {u"type"_s, u"table"_s},
                              {u"rows"_s, 1},
                              {u"cols"_s, 1},
                              {u"cells"_s, QJsonArray{QJsonArray{QJsonObject{{u"text"_s, u"a"_s}, {u"merge"_s, 2}}}}}},
                  // A text element carrying a shape's field keeps it as its own unknown field.
                  QJsonObject{{u"id"_s, u"x"_s}, {u"type"_s, u"text"_s}, {u"fill"_s, u"#ff0000"_s}},
              }}}}}};
    const QJsonObject back = deck::DeckContent::fromJson(stored).toJson();
    EXPECT_EQ(back[u"futureDeckField"_s].toInt(), 7);
    EXPECT_EQ(back[u"slideSize"_s][u"height"_s].toDouble(), 720);
    const QJsonObject slide = back[u"slides"_s][0].toObject();
    EXPECT_EQ(slide[u"speakerTimer"_s].toInt(), 30);
    EXPECT_TRUE(slide[u"comments"_s][0][u"pinned"_s].toBool());
    // The stored comment has no author, so the parser fills in "Moi" and that value is written
    // out.
    EXPECT_EQ(slide[u"comments"_s][0][u"author"_s].toString(), u"Moi"_s);
    const QJsonArray elements = slide[u"elements"_s].toArray();
    EXPECT_EQ(elements[0][u"glow"_s].toInt(), 3);
    EXPECT_EQ(elements[0][u"children"_s][0][u"blend"_s].toString(), u"multiply"_s);
    EXPECT_EQ(elements[1][u"cells"_s][0][0][u"merge"_s].toInt(), 2);
    EXPECT_EQ(elements[2][u"fill"_s].toString(), u"#ff0000"_s);
    // Fields belonging to another element type are not invented: the text element keeps the "fill"
    // it came with but gains no "kind".
    EXPECT_FALSE(elements[2].toObject().contains(u"kind"_s));
    // Optional slide fields that were absent stay absent instead of being written as empty
    // strings.
    EXPECT_FALSE(slide.contains(u"sectionTitle"_s));
    EXPECT_FALSE(slide.contains(u"backgroundImage"_s));
}

TEST(DeckModel, ContentWithoutSlidesIsNeverEmpty)
{
    // A missing slide list and an empty one are treated alike: both yield one slide, so code that
    // takes the active slide has something to show.
    EXPECT_EQ(deck::DeckContent::fromJson({}).slides.size(), 1);
    EXPECT_EQ(deck::DeckContent::fromJson({{u"slides"_s, QJsonArray{}}}).slides.size(), 1);
}

TEST(DeckModel, ThemeLookupFallsBackToDefault)
{
    EXPECT_EQ(doctheme::documentThemes().size(), 8);
    EXPECT_EQ(doctheme::documentTheme(u"nature").accent, u"#16a34a"_s);
    // Unknown and empty ids give the default theme instead of failing, so a deck naming a missing
    // theme still has colours.
    EXPECT_EQ(doctheme::documentTheme(u"inconnu").id, u"defaut"_s);
    EXPECT_EQ(doctheme::documentTheme(u"").id, u"defaut"_s);
}

TEST(DeckModel, ApplyThemeRecoloursTextsAndFilledShapesOnly)
{
    deck::DeckContent deck = deck::makeDefaultDeckContent();
    // A reference into deck.slides, used after both applyTheme() calls. The list must not be
    // resized while it is in use, or the reference would dangle.
    deck::DeckSlide &slide = deck.slides[0];
    slide.backgroundImage = u"data:image/png;base64,AA=="_s;
    slide.elements[0].fontFamily = u"Georgia, serif"_s;
    deck::SlideElement filled = deck::makeShapeElement(u"rect"_s, u"#ff0000"_s);
    filled.stroke = u"#00ff00"_s;
    deck::SlideElement hollow = deck::makeShapeElement(u"ellipse"_s, u"transparent"_s);
    deck::SlideElement line = deck::makeLineElement(false);
    slide.elements << filled << hollow << line;

    deck::slideops::applyTheme(deck, u"defaut"_s);
    EXPECT_EQ(deck.theme, u"defaut"_s);
    EXPECT_EQ(slide.background, u"#ffffff"_s);
    EXPECT_EQ(slide.backgroundImage, u"data:image/png;base64,AA=="_s);
    EXPECT_EQ(slide.elements[0].color, u"#0f172a"_s);
    EXPECT_EQ(slide.elements[0].fontFamily, u"Georgia, serif"_s); // no heading font: unchanged
    EXPECT_EQ(slide.elements[2].fill, u"#2563eb"_s);
    // A filled shape takes the theme colour for its fill only; its own outline colour stays.
    EXPECT_EQ(slide.elements[2].stroke, u"#00ff00"_s);
    // A transparent shape must stay hollow, since giving it a fill would hide what lies under it.
    EXPECT_EQ(slide.elements[3].fill, u"transparent"_s);
    // A line has no fill to recolour, so here the theme sets the stroke.
    EXPECT_EQ(slide.elements[4].stroke, u"#334155"_s);

    deck::slideops::applyTheme(deck, u"nature"_s);
    EXPECT_EQ(deck.slides[1].background, u"#f0fdf4"_s);
    EXPECT_EQ(slide.elements[0].fontFamily, u"Georgia, serif"_s);
    // Texts are recoloured again by the second theme, so applying one theme does not block the
    // next.
    EXPECT_EQ(slide.elements[1].color, u"#14532d"_s);
}

TEST(DeckModel, PaintOrderIsStableByZIndex)
{
    QList<deck::SlideElement> elements(5);
    const int z[] = {2, 0, 2, 1, 0};
    for (int i = 0; i < 5; ++i)
        elements[i].zIndex = z[i];
    // The result holds indexes, lowest zIndex first. Items 1 and 4 share 0, then item 3 has 1,
    // then items 0 and 2 share 2; equal values keep their list order, so the later one is painted
    // on top.
    EXPECT_EQ(deck::paintOrder(elements), QList<int>({1, 4, 3, 0, 2}));
}

TEST(DeckModel, ShapeGeometry)
{
    // Arrow 220 × 60: head min(48.4, 32) = 32, shaft max(min(8.4, 8), 3) = 8, head height 33.
    const QList<QPointF> arrow = deck::blockArrowPoints(220, 60);
    // The middle is y = 30, so a shaft of 8 spans 26 to 34 and a head of 33 spans 13.5 to 46.5.
    // The head begins at 220 - 32 = 188.
    EXPECT_EQ(arrow, QList<QPointF>({{0, 26}, {188, 26}, {188, 13.5}, {220, 30}, {188, 46.5}, {188, 34}, {0, 34}}));

    // The polygon star is not stretched to its box: in 100 × 200 its radius is half the shorter
    // side.
    const QList<QPointF> star = deck::starPoints(100, 200, deck::StarVariant::Polygon);
    ASSERT_EQ(star.size(), 10);
    EXPECT_NEAR(star[0].x(), 50, 1e-9);
    EXPECT_NEAR(star[0].y(), 50, 1e-9); // R = 50 straight up from the centre (50, 100)
    // Odd points are the inner corners; 21 is 0.42 of the outer radius of 50.
    EXPECT_NEAR(QLineF(QPointF(50, 100), star[1]).length(), 21, 1e-9);
    // The outline variant does follow both sides of the box: this point lies at 0.98 of the width
    // and 0.35 of the height.
    EXPECT_EQ(deck::starPoints(200, 100, deck::StarVariant::Outline)[2], QPointF(196, 35));

    const QList<QPointF> box = deck::trianglePoints(100, 50, deck::TriangleVariant::Box);
    EXPECT_EQ(box, QList<QPointF>({{50, 0}, {100, 50}, {0, 50}}));
    const QList<QPointF> centred = deck::trianglePoints(100, 50, deck::TriangleVariant::Centred);
    EXPECT_NEAR(centred[0].y(), 0, 1e-9);
    // The centred variant is equilateral inside a circle of radius 25, half the shorter side, so
    // its side is 25√3, about 43.3, whatever the width of the box.
    EXPECT_NEAR(QLineF(centred[1], centred[2]).length(), 25 * std::sqrt(3.0), 1e-9);

    EXPECT_EQ(deck::shapeOutline(u"rect"_s, 10, 10).cornerRadius, 4);
    EXPECT_EQ(deck::shapeOutline(u"ellipse"_s, 10, 10).form, deck::ShapeOutline::Form::Ellipse);

    // A gradient left at its defaults is linear and runs from the top middle (50, 0) to the bottom
    // middle (50, 40).
    deck::ShapeGradient g;
    const deck::GradientGeometry vertical = deck::gradientGeometry(g, 100, 40);
    EXPECT_NEAR(vertical.start.x(), 50, 1e-9);
    EXPECT_NEAR(vertical.start.y(), 0, 1e-9);
    EXPECT_NEAR(vertical.end.y(), 40, 1e-9);
    g.type = u"radial"_s;
    // The radial radius is half the longer side: 100 / 2 = 50.
    EXPECT_EQ(deck::gradientGeometry(g, 100, 40).radius, 50);
}

TEST(DeckModel, RotationTurnsAboutTheCentre)
{
    deck::SlideElement e;
    e.x = 100;
    e.y = 100;
    e.width = 200;
    e.height = 100;
    e.rotation = 90;
    // The unturned box is 200 × 100 around (200, 150). A quarter turn swaps the sides but keeps
    // the centre, so the drawn box runs from x 150 to 250 and from y 50 to 250.
    const QRectF drawn = deck::rotatedBounds(e);
    EXPECT_NEAR(drawn.center().x(), 200, 1e-9);
    EXPECT_NEAR(drawn.center().y(), 150, 1e-9);
    EXPECT_NEAR(drawn.width(), 100, 1e-9);
    EXPECT_NEAR(drawn.height(), 200, 1e-9);
    // Clockwise: the top-left corner goes to the top-right of the drawn box.
    EXPECT_NEAR(deck::rotatedCorners(e)[0].x(), 250, 1e-9);
    EXPECT_NEAR(deck::rotatedCorners(e)[0].y(), 50, 1e-9);
}
