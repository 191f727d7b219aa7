/*
 * Flattens a slide's text body into a single TextRead: one string with one set of formatting
 * values for the whole box. For each paragraph, readText builds a chain of property sources, from
 * the paragraph's own out to the master's styles, and the lookup helpers return the first source
 * that answers. Paragraphs become lines, with indentation and bullets written in as plain
 * characters. Since runs can differ, each value has its own rule for which run counts. The list
 * counter lives in readText and passes by reference through bulletOf, so paragraphs must be
 * visited in document order.
 */
#include "pptx_slide.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace deck::pptx {

namespace {

// The paragraph properties of one level, from the most particular source to the most general.
QList<xml_node> levelProperties(const xml_node &paragraph, const xml_node &body, const Inherited &inherited)
{
    const xml_node own = child(paragraph, "pPr");
    // Levels count from 0 in the attribute but from 1 in the element names: lvl="2" looks for
    // lvl3pPr, and no lvl means lvl1pPr.
    const int level = std::clamp(int(number(own, "lvl", 0)), 0, 8);
    const std::string name = "lvl" + std::to_string(level + 1) + "pPr";
    auto fromList = [&](const xml_node &list) {
        for (xml_node c = list.first_child(); c; c = c.next_sibling())
            if (localName(c) == name)
                return c;
        return xml_node();
    };
    // Missing sources stay in the chain as empty nodes. Lookups on an empty node find nothing, so
    // callers need no check.
    QList<xml_node> chain{own, fromList(child(body, "lstStyle"))};
    chain.append(fromList(path(inherited.layoutShape, {"txBody", "lstStyle"})));
    chain.append(fromList(path(inherited.masterShape, {"txBody", "lstStyle"})));
    chain.append(fromList(inherited.masterStyle));
    return chain;
}

// The first of the run's properties, then each level's defaults, that has the attribute.
QString runAttribute(const xml_node &runProps, const QList<xml_node> &levels, std::string_view name)
{
    // An explicit "0" or "none" is not empty, so it ends the search and lets a run switch off an
    // inherited style.
    if (const QString own = attr(runProps, name); !own.isEmpty())
        return own;
    for (const xml_node &level : levels)
        if (const QString inherited = attr(child(level, "defRPr"), name); !inherited.isEmpty())
            return inherited;
    return {};
}

xml_node runChild(const xml_node &runProps, const QList<xml_node> &levels, std::string_view name)
{
    // The element comes whole from one source; its attributes are not merged with those of more
    // general levels.
    if (const xml_node own = child(runProps, name))
        return own;
    for (const xml_node &level : levels)
        if (const xml_node inherited = child(child(level, "defRPr"), name))
            return inherited;
    return {};
}

QString paragraphAttribute(const QList<xml_node> &levels, std::string_view name)
{
    for (const xml_node &level : levels)
        if (const QString value = attr(level, name); !value.isEmpty())
            return value;
    return {};
}

bool on(const QString &flag) { return flag == QLatin1String("1") || flag == QLatin1String("true"); }

// What a paragraph starts with: its bullet, or its number in a numbered list.
QString bulletOf(const QList<xml_node> &levels, int &number)
{
    // The first level that mentions a bullet decides, so buNone on the paragraph hides a bullet
    // set by the master. Anything but an automatic number resets the counter: two numbered
    // paragraphs give "1. " and "2. ", and after a plain one the next list starts at 1 again.
    for (const xml_node &level : levels) {
        if (child(level, "buNone")) {
            number = 0;
            return {};
        }
        if (const xml_node bullet = child(level, "buChar")) {
            number = 0;
            const QString symbolFont = attr(child(level, "buFont"), "typeface");
            const QString c = attr(bullet, "char");
            // Symbol fonts place their own glyphs on letters: a plain bullet reads the same.
            const bool plain = !c.isEmpty() && c[0].unicode() >= 0x2000 && !symbolFont.startsWith(QLatin1String("Wingdings"))
                               && symbolFont != QLatin1String("Symbol");
            return (plain ? c.left(1) : QStringLiteral("•")) + QLatin1Char(' ');
        }
        if (child(level, "buAutoNum"))
            return QString::number(++number) + QStringLiteral(". ");
    }
    number = 0;
    return {};
}

} // namespace

TextRead readText(const xml_node &body, const Inherited &inherited, const ThemeColours &theme, const ThemeFonts &fonts)
{
    TextRead text;
    const xml_node bodyProps = child(body, "bodyPr");
    QString anchor = attr(bodyProps, "anchor");
    if (anchor.isEmpty())
        anchor = attr(path(inherited.layoutShape, {"txBody", "bodyPr"}), "anchor");
    if (anchor.isEmpty())
        anchor = attr(path(inherited.masterShape, {"txBody", "bodyPr"}), "anchor");
    text.verticalAlign = anchor == QLatin1String("t")   ? QStringLiteral("top")
                         : anchor == QLatin1String("b") ? QStringLiteral("bottom")
                                                        : QStringLiteral("middle");
    // Text shrunk to fit its box keeps that size here.
    double shrink = 1;
    // With fontScale 62500 the factor is 0.625, so a run of sz 2400 is read as 24 × 0.625 = 15
    // points.
    if (const xml_node fit = child(bodyProps, "normAutofit"))
        shrink = std::clamp(number(fit, "fontScale", 100000) / 100000, 0.1, 1.0);

    QStringList lines;
    QString align;
    bool sized = false;
    int numbering = 0;
    forChildren(body, "p", [&](const xml_node &paragraph) {
        const QList<xml_node> levels = levelProperties(paragraph, body, inherited);
        const QString a = paragraphAttribute(levels, "algn");
        // The last paragraph that yields an alignment sets it for the whole box.
        if (!a.isEmpty())
            align = a;
        QString line;
        for (xml_node run = paragraph.first_child(); run; run = run.next_sibling()) {
            if (is(run, "br")) {
                line += QLatin1Char('\n');
                continue;
            }
            if (!is(run, "r") && !is(run, "fld"))
                continue;
            const xml_node props = child(run, "rPr");
            line += QString::fromUtf8(child(run, "t").text().get());
            // Only the first run with a usable size counts; sz is in hundredths of a point.
            if (const double sz = runAttribute(props, levels, "sz").toDouble(); sz > 0 && std::isfinite(sz) && !sized) {
                text.points = sz / 100 * shrink;
                sized = true;
            }
            // One bold run makes the whole text bold; italic and underline work the same way.
            text.bold = text.bold || on(runAttribute(props, levels, "b"));
            text.italic = text.italic || on(runAttribute(props, levels, "i"));
            const QString u = runAttribute(props, levels, "u");
            text.underline = text.underline || (!u.isEmpty() && u != QLatin1String("none") && u != QLatin1String("sng0"));
            // Unlike size, colour is overwritten by each later run whose fill resolves.
            if (const xml_node fill = runChild(props, levels, "solidFill"))
                if (const std::optional<QString> colour = colourIn(fill, theme)) {
                    text.colour = *colour;
                    text.coloured = true;
                }
            if (text.typeface.isEmpty()) {
                QString face = attr(runChild(props, levels, "latin"), "typeface");
                // These two names refer to the theme's fonts. If the result is empty, the next run
                // gets a try.
                if (face == QLatin1String("+mj-lt"))
                    face = fonts.major;
                else if (face == QLatin1String("+mn-lt"))
                    face = fonts.minor;
                text.typeface = face;
            }
        }
        // Blank paragraphs get no bullet and leave the counter alone, so a numbered list continues
        // across them.
        if (!line.trimmed().isEmpty()) {
            const int level = std::clamp(int(number(child(paragraph, "pPr"), "lvl", 0)), 0, 8);
            line.prepend(QString(level * 2, QLatin1Char(' ')) + bulletOf(levels, numbering));
        }
        lines.append(line);
    });
    if (align == QLatin1String("ctr"))
        text.align = QStringLiteral("center");
    else if (align == QLatin1String("r"))
        text.align = QStringLiteral("right");
    // Blank paragraphs inside the text survive as empty lines; those at either end are trimmed
    // away.
    text.content = lines.join(QLatin1Char('\n')).trimmed();
    return text;
}

} // namespace deck::pptx
