/*
 * Builds slide elements with ready-made defaults and assembles them into slides and a starter
 * deck. Each element builder fills a SlideElement with a new id, a type, a position and a size,
 * and the text helpers all go through makeTextElement so they share its defaults. For a whole
 * deck, makeDefaultDeckContent calls makeSlide, which takes its elements from makeLayoutElements,
 * and defaultDeckContent turns the result into JSON. Nothing is kept between calls except the
 * constant list of layout ids.
 */
#include "deck_factories.h"

#include "suite/common/document_theme.h"

#include <QUuid>
#include <cmath>

namespace deck {

using namespace Qt::StringLiterals;

namespace {

SlideElement text(double x, double y, double w, double h, const QString &content, double size, int z)
{
    SlideElement e = makeTextElement();
    e.x = x;
    e.y = y;
    e.width = w;
    e.height = h;
    e.content = content;
    e.fontSize = size;
    e.zIndex = z;
    return e;
}

SlideElement bodyText(double x, double y, double w, double h, const QString &content, int z)
{
    SlideElement e = text(x, y, w, h, content, 20, z);
    e.align = u"left"_s;
    e.verticalAlign = u"top"_s;
    e.color = u"#334155"_s;
    return e;
}

SlideElement contentTitle()
{
    SlideElement e = text(60, 40, 840, 70, u"Titre"_s, 36, 1);
    e.bold = true;
    e.align = u"left"_s;
    e.verticalAlign = u"top"_s;
    return e;
}

} // namespace

QString newDeckId() { return QUuid::createUuid().toString(QUuid::WithoutBraces); }

// The merge happens on the JSON form, so a member in `overrides` wins even over the id and type
// set here. Each member is replaced whole: a nested object is not merged with its default.
SlideElement makeTextElement(const QJsonObject &overrides)
{
    SlideElement base;
    base.id = newDeckId();
    base.type = elementtype::text;
    if (overrides.isEmpty())
        return base;
    QJsonObject merged = base.toJson();
    for (auto it = overrides.constBegin(); it != overrides.constEnd(); ++it)
        merged.insert(it.key(), it.value());
    return SlideElement::fromJson(merged);
}

SlideElement makeTableElement(int rows, int cols, double x, double y)
{
    // Clamping comes before the division below, so cols can't be zero there; a request for 0 by 50
    // gives 1 row and 20 columns.
    rows = std::clamp(rows, 1, 20);
    cols = std::clamp(cols, 1, 20);
    // Rounded down to a whole unit. With 3 columns this is 133, and the element's width becomes
    // 399 rather than 400, so it equals the sum of colWidths.
    const double colWidth = std::floor(400.0 / cols);
    SlideElement e;
    e.id = newDeckId();
    e.type = elementtype::table;
    e.x = x;
    e.y = y;
    e.rows = rows;
    e.cols = cols;
    e.width = colWidth * cols;
    e.height = 40.0 * rows;
    e.zIndex = 1;
    // Row 0 is the bold header, numbered from 1 by column; body rows use i as it is, so "Cellule
    // 1,1" sits in the second row.
    for (int i = 0; i < rows; ++i) {
        QList<TableCell> line;
        for (int j = 1; j <= cols; ++j) {
            TableCell cell;
            if (i == 0) {
                cell.text = u"En-tête "_s + QString::number(j);
                cell.bold = true;
            } else {
                cell.text = u"Cellule %1,%2"_s.arg(i).arg(j);
            }
            line.append(cell);
        }
        e.cells.append(line);
    }
    // Parentheses select the fill constructor: cols entries of colWidth. Braces would make a list
    // of just two numbers.
    e.colWidths = QList<double>(cols, colWidth);
    e.rowHeights = QList<double>(rows, 40);
    return e;
}

SlideElement makeChartElement(double x, double y)
{
    SlideElement e;
    e.id = newDeckId();
    e.type = elementtype::chart;
    e.x = x;
    e.y = y;
    e.width = 480;
    e.height = 320;
    e.zIndex = 1;
    e.chartType = u"bar"_s;
    // Five labels, and five values in each dataset below; keep the counts equal when changing the
    // sample.
    e.labels = {u"Jan"_s, u"Fév"_s, u"Mar"_s, u"Avr"_s, u"Mai"_s};
    e.datasets = {ChartDataset{u"Série A"_s, {12, 19, 8, 15, 22}, u"#4f46e5"_s, {}},
                  ChartDataset{u"Série B"_s, {8, 14, 20, 11, 17}, u"#06b6d4"_s, {}}};
    e.showLegend = true;
    e.bgColor = u"#ffffff"_s;
    return e;
}

// `kind` is stored unchecked; shapeOutline draws an unknown one as a rounded rectangle. zIndex
// keeps its default, since DeckEditor::addElement assigns the next one on insertion.
SlideElement makeShapeElement(const QString &kind, const QString &fill)
{
    SlideElement e;
    e.id = newDeckId();
    e.type = elementtype::shape;
    e.kind = kind;
    e.x = 200;
    e.y = 150;
    const bool arrow = kind == "arrow"_L1;
    e.width = arrow ? 220 : 150;
    e.height = arrow ? 60 : 150;
    e.fill = fill.isEmpty() ? u"#4f46e5"_s : fill;
    e.stroke = u"transparent"_s;
    e.strokeWidth = 0;
    e.opacity = 1;
    return e;
}

SlideElement makeImageElement(const QString &src)
{
    SlideElement e;
    e.id = newDeckId();
    e.type = elementtype::image;
    e.src = src;
    e.x = 100;
    e.y = 80;
    e.width = 400;
    e.height = 300;
    return e;
}

SlideElement makeLineElement(bool arrow)
{
    SlideElement e;
    e.id = newDeckId();
    e.type = elementtype::line;
    e.x = 100;
    e.y = 270;
    e.width = 300;
    // A flat box: the line spans x 100 to 400 at y 270.
    e.height = 0;
    e.stroke = u"#334155"_s;
    e.strokeWidth = 2;
    e.arrow = arrow;
    return e;
}

SlideElement makeTextBox(const QString &themeId)
{
    const doctheme::DocumentTheme &theme = doctheme::documentTheme(themeId);
    SlideElement e = text(100, 100, 400, 100, u"Cliquez pour éditer"_s, 24, 0);
    // An empty theme field leaves the text element's own default in place.
    if (!theme.headingFont.isEmpty())
        e.fontFamily = theme.headingFont;
    if (!theme.h1.isEmpty())
        e.color = theme.h1;
    e.align = u"left"_s;
    e.verticalAlign = u"top"_s;
    return e;
}

const QStringList &slideLayouts()
{
    // These ids must match the comparisons in makeLayoutElements. A new id without a branch there
    // gives a slide with no elements, as "blank" does on purpose.
    static const QStringList list{u"title"_s,      u"title-content"_s, u"two-columns"_s,
                                  u"title-only"_s, u"image-left"_s,    u"blank"_s};
    return list;
}

QList<SlideElement> makeLayoutElements(const QString &layoutId)
{
    if (layoutId == "title"_L1) {
        SlideElement title = text(80, 160, 800, 100, u"Titre de la présentation"_s, 48, 1);
        title.bold = true;
        SlideElement subtitle = text(80, 290, 800, 60, u"Sous-titre ou auteur"_s, 24, 2);
        subtitle.color = u"#64748b"_s;
        return {title, subtitle};
    }
    if (layoutId == "title-content"_L1)
        return {contentTitle(), bodyText(60, 130, 840, 360, u"Contenu de la slide…"_s, 2)};
    // The columns span 60 to 460 and 500 to 900, leaving a gap of 40 and ending level with the
    // title's right edge (60 + 840).
    if (layoutId == "two-columns"_L1)
        return {contentTitle(), bodyText(60, 130, 400, 360, u"Colonne gauche"_s, 2),
                bodyText(500, 130, 400, 360, u"Colonne droite"_s, 3)};
    if (layoutId == "title-only"_L1) {
        SlideElement title = text(80, 200, 800, 140, u"Titre"_s, 52, 1);
        title.bold = true;
        return {title};
    }
    if (layoutId == "image-left"_L1) {
        // Reuses the image builder for the id and type, then replaces its default box and zIndex
        // to fit the layout.
        SlideElement image = makeImageElement(QString());
        image.x = 40;
        image.y = 70;
        image.width = 400;
        image.height = 400;
        image.borderRadius = 8;
        image.zIndex = 1;
        return {image, bodyText(480, 130, 440, 280, u"Texte de description"_s, 2)};
    }
    return {};
}

DeckSlide makeSlide(const QString &layoutId)
{
    DeckSlide slide;
    slide.id = newDeckId();
    slide.elements = makeLayoutElements(layoutId);
    // The id is kept even when it is unknown and the slide came out empty.
    slide.layout = layoutId;
    return slide;
}

DeckContent makeDefaultDeckContent()
{
    DeckContent content;
    content.slides = {makeSlide(u"title"_s), makeSlide(u"title-content"_s)};
    return content;
}

QJsonValue defaultDeckContent() { return makeDefaultDeckContent().toJson(); }

} // namespace deck
