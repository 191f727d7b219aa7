/*
 * Converts one slide part into the deck's elements. A reader follows the slide's relationships to
 * its layout and master and settles the colours first, then reads the background, walks the shape
 * tree and takes the notes. Groups pass an Affine down the walk, so each shape reaches placed()
 * with the map from its own coordinates to the slide's, and placed() applies the slide scale. What
 * a placeholder leaves out is looked up on the layout and then the master. Finished elements go
 * through add(), which numbers them in tree order, so later shapes lie on top.
 */
#include "pptx_slide.h"

#include "suite/deck/model/deck_factories.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace deck::pptx {

namespace {

const QString kInter = QStringLiteral("Inter, system-ui, sans-serif");
// Ten slide widths past the frame on every side.
constexpr double kFarOut = 9600;
// Rows or columns past this are not a slide's table; the rest is left out.
constexpr int kMaxTableSide = 200;

// Child coordinates (EMU) to slide coordinates (EMU): x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine
{
    // The defaults are the identity, which the walk starts with at the top of the tree.
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    QPointF map(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    // This after `inner`.
    Affine after(const Affine &i) const
    {
        // The result maps a point through `i` first and then through this one. The offset of `i`
        // is therefore scaled and turned by this matrix before tx and ty are added.
        return {a * i.a + c * i.b, b * i.a + d * i.b, a * i.c + c * i.d, b * i.c + d * i.d, a * i.tx + c * i.ty + tx,
                b * i.tx + d * i.ty + ty};
    }
    // The length of the mapped unit x vector, so it stays positive under a turn: at 90° a is 0 and
    // b is 1, and the scale is still 1.
    double scaleX() const { return std::hypot(a, b); }
    double scaleY() const { return std::hypot(c, d); }
    double degrees() const { return qRadiansToDegrees(std::atan2(b, a)); }
};

struct Transform
{
    bool valid = false; // an offset and an extent were given
    // The box is in EMU of the enclosing group or slide and the rotation in degrees. The child
    // fields below describe a group's inner coordinate space and stay zero for other shapes.
    double x = 0, y = 0, cx = 0, cy = 0, rotation = 0;
    bool flipH = false, flipV = false;
    double childX = 0, childY = 0, childCx = 0, childCy = 0;
};

Transform readTransform(const xml_node &xfrm, double defaultCx, double defaultCy)
{
    Transform t;
    const xml_node off = child(xfrm, "off"), ext = child(xfrm, "ext");
    // Offset and extent count only together. Leaving `valid` false is what sends transformOf on to
    // the layout and the master.
    if (!off || !ext)
        return t;
    t.valid = true;
    t.x = number(off, "x", 0);
    t.y = number(off, "y", 0);
    t.cx = number(ext, "cx", defaultCx);
    t.cy = number(ext, "cy", defaultCy);
    // The file counts in 60,000ths of a degree: 5400000 is a quarter turn, 90.
    t.rotation = number(xfrm, "rot", 0) / 60000;
    t.flipH = attr(xfrm, "flipH") == QLatin1String("1");
    t.flipV = attr(xfrm, "flipV") == QLatin1String("1");
    t.childX = number(child(xfrm, "chOff"), "x", 0);
    t.childY = number(child(xfrm, "chOff"), "y", 0);
    t.childCx = number(child(xfrm, "chExt"), "cx", 0);
    t.childCy = number(child(xfrm, "chExt"), "cy", 0);
    return t;
}

struct Placeholder
{
    bool present = false;
    QString type; // empty: a body
    QString idx;
};

// nvSpPr, nvPicPr, nvGrpSpPr…: the names, placeholder and flags of a shape.
xml_node nonVisual(const xml_node &shape)
{
    // The prefix test lets one function serve shapes, pictures, connectors, groups and graphic
    // frames, whose elements differ only in the rest of the name.
    for (xml_node c = shape.first_child(); c; c = c.next_sibling())
        if (localName(c).starts_with("nv"))
            return c;
    return {};
}

Placeholder placeholderOf(const xml_node &shape)
{
    const xml_node ph = path(nonVisual(shape), {"nvPr", "ph"});
    return ph ? Placeholder{true, attr(ph, "type"), attr(ph, "idx")} : Placeholder{};
}

// Folds types that stand in for each other: an untyped or "obj" placeholder is a body and a
// centred title is a title. The last pass of findPlaceholder and the choice of master text style
// both rely on it.
QString generalType(const QString &type)
{
    if (type.isEmpty() || type == QLatin1String("obj"))
        return QStringLiteral("body");
    if (type == QLatin1String("ctrTitle"))
        return QStringLiteral("title");
    return type;
}

// The layout's or master's shape standing for that placeholder: same index, same type, same kind.
xml_node findPlaceholder(const pugi::xml_document *doc, const Placeholder &wanted)
{
    if (!doc)
        return {};
    const xml_node tree = path(doc->document_element(), {"cSld", "spTree"});
    // Each pass scans the whole tree before a looser rule is tried, so a shape with the right
    // index wins over an earlier one that merely shares the type. With an empty wanted index the
    // first pass matches nothing.
    for (int pass = 0; pass < 3; ++pass)
        for (xml_node sp = tree.first_child(); sp; sp = sp.next_sibling()) {
            const Placeholder ph = placeholderOf(sp);
            if (!ph.present)
                continue;
            if ((pass == 0 && !wanted.idx.isEmpty() && ph.idx == wanted.idx) || (pass == 1 && ph.type == wanted.type)
                || (pass == 2 && generalType(ph.type) == generalType(wanted.type)))
                return sp;
        }
    return {};
}

// Reduces the many preset names to the few kinds used here: "rightArrow" becomes an arrow and
// "star5" a star. Everything else, including a rounded rectangle or no preset at all, becomes a
// rect.
QString kindOf(const QString &preset)
{
    if (preset == QLatin1String("ellipse") || preset == QLatin1String("circle"))
        return QStringLiteral("ellipse");
    if (preset == QLatin1String("triangle") || preset == QLatin1String("rtTriangle") || preset == QLatin1String("isoscelesTriangle"))
        return QStringLiteral("triangle");
    if (preset.contains(QLatin1String("arrow"), Qt::CaseInsensitive))
        return QStringLiteral("arrow");
    if (preset.contains(QLatin1String("star")) || preset == QLatin1String("irregularSeal1") || preset == QLatin1String("irregularSeal2"))
        return QStringLiteral("star");
    return QStringLiteral("rect");
}

double cornerOf(const xml_node &spPr)
{
    const xml_node geometry = child(spPr, "prstGeom");
    if (attr(geometry, "prst") != QLatin1String("roundRect"))
        return 0;
    const QString formula = attr(child(child(geometry, "avLst"), "gd"), "fmla");
    if (formula.startsWith(QLatin1String("val "))) {
        bool ok = false;
        const double v = formula.mid(4).trimmed().toDouble(&ok);
        // The adjustment is in 100,000ths and is mapped to a radius on a scale of 20: "val 16667"
        // gives 3.33, rounded to 3, and "val 50000" gives 10. A rounded rectangle without a
        // readable value gets 8.
        if (ok)
            return std::round(v / 100000 * 20);
    }
    return 8;
}

// readShape asks this to hand plain shapes that are really lines to readConnector.
bool isLinePreset(const QString &preset)
{
    return preset == QLatin1String("line") || preset.startsWith(QLatin1String("straightConnector"));
}

// An empty colour and "transparent" both mean that there is nothing to draw.
bool visible(const QString &colour) { return !colour.isEmpty() && colour != QLatin1String("transparent"); }

} // namespace

// Serves a single slide: read() fills m_slide, and m_z and the colours belong to that slide. It
// keeps a reference to the package, which must outlive it.
class SlideReader
{
public:
    SlideReader(Package &package, const QString &part) : m_package(package), m_part(part), m_rels(package.relationships(part))
    {
        // The chain runs from slide to layout to master, each found through the relationships of
        // the part before it. A missing link leaves a null document, which the lookups below
        // accept.
        m_layoutPart = Package::targetOf(m_rels, u"slideLayout");
        m_layout = package.xml(m_layoutPart);
        m_masterPart = Package::targetOf(package.relationships(m_layoutPart), u"slideMaster");
        m_master = package.xml(m_masterPart);
        // Order matters: the master's map comes first and the slide's own override after it. Both
        // must be in place before any colour is read.
        m_colours = package.theme();
        if (m_master)
            m_colours = withColourMap(m_colours, child(m_master->document_element(), "clrMap"));
        if (const pugi::xml_document *slide = package.xml(part))
            m_colours = withColourMap(m_colours, path(slide->document_element(), {"clrMapOvr", "overrideClrMapping"}));
    }

    DeckSlide read()
    {
        const pugi::xml_document *doc = m_package.xml(m_part);
        // readPptx has already checked that the part exists; for another caller a missing part
        // gives an empty slide with an id.
        if (!doc) {
            m_slide.id = newDeckId();
            return m_slide;
        }
        m_slide.id = newDeckId();
        // Has to run before the walk, because readShape compares unfilled text with the slide's
        // background colour.
        readBackground(*doc);
        walk(path(doc->document_element(), {"cSld", "spTree"}), Affine(), 0);
        readNotes();
        return m_slide;
    }

private:
    // The slide's own background, else its layout's, else its master's.
    void readBackground(const pugi::xml_document &doc)
    {
        // Relationship ids mean something only within their own part, so each document travels
        // with its part name. A picture named by the master is then looked up in the master's
        // relationships, not the slide's.
        const std::pair<const pugi::xml_document *, QString> sources[] = {{&doc, m_part}, {m_layout, m_layoutPart}, {m_master, m_masterPart}};
        for (const auto &[source, part] : sources) {
            const xml_node bg = source ? path(source->document_element(), {"cSld", "bg"}) : xml_node();
            if (!bg)
                continue;
            if (const xml_node props = child(bg, "bgPr")) {
                const std::optional<QString> fill = fillIn(props, m_colours);
                // A no-fill leaves the slide's default background in place instead of making it
                // transparent.
                if (fill && *fill != QLatin1String("transparent"))
                    m_slide.background = *fill;
                const QString embed = relationshipId(path(props, {"blipFill", "blip"}), "embed");
                if (!embed.isEmpty())
                    m_slide.backgroundImage = m_package.picture(m_package.relationships(part).value(embed).target);
            } else if (const xml_node ref = child(bg, "bgRef")) {
                if (const std::optional<QString> colour = colourIn(ref, m_colours))
                    m_slide.background = *colour;
            }
            // The first part with a background element ends the search, even if no colour or
            // picture could be read from it.
            return;
        }
    }

    void readNotes()
    {
        const pugi::xml_document *notes = m_package.xml(Package::targetOf(m_rels, u"notesSlide"));
        if (!notes)
            return;
        const xml_node tree = path(notes->document_element(), {"cSld", "spTree"});
        forChildren(tree, "sp", [&](const xml_node &sp) {
            // A notes page also holds other placeholders, such as the slide's thumbnail. Only a
            // type written out as "body" counts, and the first one with text is kept.
            if (placeholderOf(sp).type == QLatin1String("body") && m_slide.notes.isEmpty())
                m_slide.notes = readText(child(sp, "txBody"), {}, m_colours, m_package.fonts()).content;
        });
    }

    void walk(const xml_node &tree, const Affine &frame, int depth)
    {
        // Bounds the recursion for deeply nested files. With the default limit of 32 a tree at
        // depth 32 is still read; one at depth 33 is left out without an error.
        if (depth > m_package.limits().maxGroupDepth)
            return;
        for (xml_node node = tree.first_child(); node; node = node.next_sibling()) {
            // A hidden group is skipped here before it is entered, so its children go with it.
            if (attr(child(nonVisual(node), "cNvPr"), "hidden") == QLatin1String("1"))
                continue;
            // AlternateContent is read through its Fallback alone, as reading every branch would
            // show the same content twice. The wrapper has no transform, so the frame passes on
            // unchanged, but it counts towards the depth.
            if (is(node, "sp"))
                readShape(node, frame);
            else if (is(node, "pic"))
                readPicture(node, frame);
            else if (is(node, "cxnSp"))
                readConnector(node, frame);
            else if (is(node, "grpSp"))
                readGroup(node, frame, depth);
            else if (is(node, "graphicFrame"))
                readTable(node, frame); // or a chart
            else if (is(node, "AlternateContent"))
                walk(child(node, "Fallback"), frame, depth + 1);
        }
    }

    Inherited inheritedFor(const xml_node &shape)
    {
        Inherited inherited;
        const Placeholder ph = placeholderOf(shape);
        // A plain shape has nothing to inherit from the layout or master shapes; its text starts
        // from the presentation's default style.
        if (!ph.present) {
            if (const pugi::xml_document *presentation = m_package.xml(QStringLiteral("ppt/presentation.xml")))
                inherited.masterStyle = path(presentation->document_element(), {"defaultTextStyle"});
            return inherited;
        }
        inherited.layoutShape = findPlaceholder(m_layout, ph);
        // A slide's placeholder may carry just an index, while the layout's shape with that index
        // states the type. The master is then searched by that type, with the index left empty so
        // that only types are compared.
        const Placeholder general = inherited.layoutShape ? placeholderOf(inherited.layoutShape) : ph;
        inherited.masterShape = findPlaceholder(m_master, {true, general.type, {}});
        const xml_node styles = m_master ? path(m_master->document_element(), {"txStyles"}) : xml_node();
        const QString type = generalType(ph.type);
        // Titles and bodies have their own master styles; other types, such as a slide number,
        // take the general one.
        if (type == QLatin1String("title"))
            inherited.masterStyle = child(styles, "titleStyle");
        else if (type == QLatin1String("body") || type == QLatin1String("subTitle"))
            inherited.masterStyle = child(styles, "bodyStyle");
        else
            inherited.masterStyle = child(styles, "otherStyle");
        return inherited;
    }

    // The shape's own transform, else its placeholder's on the layout, then on the master.
    Transform transformOf(const xml_node &shape, const Inherited &inherited, double defaultCx, double defaultCy)
    {
        // A transform is taken whole from one source, so an offset from the slide is not combined
        // with an extent from the layout. The default sizes matter only for an extent without
        // usable numbers.
        Transform t = readTransform(path(shape, {"spPr", "xfrm"}), defaultCx, defaultCy);
        if (!t.valid)
            t = readTransform(path(inherited.layoutShape, {"spPr", "xfrm"}), defaultCx, defaultCy);
        if (!t.valid)
            t = readTransform(path(inherited.masterShape, {"spPr", "xfrm"}), defaultCx, defaultCy);
        return t;
    }

    // The box in slide units, rounded, with its turn; sizes no real slide has are held to
    // a range the painters can draw.
    SlideElement placed(const Transform &t, const Affine &frame) const
    {
        const SlideScale &scale = m_package.scale();
        // The file gives the unturned box and a turn about its centre. Mapping the centre and
        // scaling the sides separately keeps that form inside turned groups, where mapping the
        // corner would shift the box.
        const QPointF centre = frame.map(t.x + t.cx / 2, t.y + t.cy / 2);
        const double w = t.cx * frame.scaleX(), h = t.cy * frame.scaleY();
        // Damaged numbers or extreme group scales can produce infinity or NaN, which becomes 0;
        // other values are rounded and then clamped.
        auto held = [](double v, double low, double high) { return std::isfinite(v) ? std::clamp(std::round(v), low, high) : 0.0; };
        SlideElement e;
        // With the default scale an x of 914400 EMU and a width of 1828800 have their centre at
        // 1828800; taking half the width off gives 914400 again, which is 96 units.
        e.x = held(scale.x(centre.x() - w / 2), -kFarOut, kFarOut);
        e.y = held(scale.y(centre.y() - h / 2), -kFarOut, kFarOut);
        e.width = held(scale.length(w), 0, kFarOut);
        e.height = held(scale.length(h), 0, kFarOut);
        e.rotation = held(std::fmod(t.rotation + frame.degrees(), 360), -360, 360);
        return e;
    }

    void add(SlideElement e)
    {
        e.id = newDeckId();
        // Counts up from 1 in the order the elements are added, so a text added after its shape is
        // drawn over it.
        e.zIndex = m_z++;
        m_slide.elements.append(std::move(e));
    }

    struct Outline
    {
        QString colour;
        double width = 0;
    };

    // The line of the shape's properties, else the one its style refers to.
    std::optional<Outline> outlineOf(const xml_node &shape, const Affine &frame) const
    {
        const xml_node line = path(shape, {"spPr", "ln"});
        // An explicit no-fill ends the search, so the style's line cannot bring the outline back.
        if (child(line, "noFill"))
            return std::nullopt;
        std::optional<QString> colour;
        if (const xml_node solid = child(line, "solidFill"))
            colour = colourIn(solid, m_colours);
        else if (!child(line, "gradFill")) {
            const xml_node ref = path(shape, {"style", "lnRef"});
            // Index 0 in a style reference means no line, whatever colour it carries.
            if (ref && number(ref, "idx", 0) > 0)
                colour = colourIn(ref, m_colours);
        }
        if (!colour)
            return std::nullopt;
        // A line without a width is taken as 12700 EMU, one point. At the default scale that is
        // 1.33 units, rounded to 1; 25400 gives 2.67, rounded to 3. The lower clamp keeps a
        // hairline from vanishing.
        const double w = number(line, "w", 12700);
        const double width = std::round(m_package.scale().length(w) * frame.scaleX());
        return Outline{*colour, std::isfinite(width) ? std::clamp(width, 1.0, 100.0) : 1.0};
    }

    std::optional<QString> fillOf(const xml_node &shape) const
    {
        // A no-fill comes back as "transparent", which is a value, so it also stops the style's
        // fill from being used.
        if (std::optional<QString> own = fillIn(child(shape, "spPr"), m_colours))
            return own;
        const xml_node ref = path(shape, {"style", "fillRef"});
        if (ref && number(ref, "idx", 0) > 0)
            return colourIn(ref, m_colours);
        return std::nullopt;
    }

    void readShape(const xml_node &sp, const Affine &frame)
    {
        const QString preset = attr(path(sp, {"spPr", "prstGeom"}), "prst");
        // Lines leave before the size test below, which would drop a level line for its height of
        // 0.
        if (isLinePreset(preset)) {
            readConnector(sp, frame);
            return;
        }
        const Inherited inherited = inheritedFor(sp);
        const Transform t = transformOf(sp, inherited, 100, 50);
        if (!t.valid)
            return;
        SlideElement box = placed(t, frame);
        if (box.width <= 1 || box.height <= 1)
            return;
        const std::optional<QString> fill = fillOf(sp);
        const std::optional<Outline> outline = outlineOf(sp, frame);
        const bool filled = fill && visible(*fill);
        const bool outlined = outline && visible(outline->colour);
        // One shape can give two elements: a drawn box here and a text below, both from the same
        // placed box. A text box with neither fill nor outline gives the text alone.
        if (filled || outlined) {
            SlideElement shape = box;
            shape.type = elementtype::shape;
            shape.kind = kindOf(preset);
            shape.width = std::max(2.0, box.width);
            shape.height = std::max(2.0, box.height);
            shape.fill = fill.value_or(QStringLiteral("transparent"));
            shape.stroke = outline ? outline->colour : QStringLiteral("transparent");
            shape.strokeWidth = outline ? outline->width : 0;
            shape.opacity = 1;
            add(shape);
        }
        const xml_node body = child(sp, "txBody");
        if (!body)
            return;
        TextRead text = readText(body, inherited, m_colours, m_package.fonts());
        if (text.content.isEmpty())
            return;
        // Text the runs leave uncoloured takes the colour of the shape's style.
        if (!text.coloured)
            if (const std::optional<QString> colour = colourIn(path(sp, {"style", "fontRef"}), m_colours))
                text.colour = *colour;
        SlideElement e = box;
        e.type = elementtype::text;
        // A filled shape keeps its text 10 units off each side: a width of 200 leaves 180. The
        // minimums below then hold for very narrow boxes.
        if (filled) {
            e.x += 10;
            e.width -= 20;
        }
        e.width = std::max(10.0, e.width);
        e.height = std::max(20.0, e.height);
        e.content = text.content;
        // Points follow the slide's scale: at the default one point is 1.33 units, so 18 points
        // become 24.
        e.fontSize = std::clamp(std::round(text.points * m_package.scale().perPoint()), 8.0, 200.0);
        e.bold = text.bold;
        e.italic = text.italic;
        e.underline = text.underline;
        e.align = text.align;
        e.verticalAlign = text.verticalAlign;
        // The file's typeface comes first and the Inter stack follows, for machines that do not
        // have it.
        e.fontFamily = text.typeface.isEmpty() ? kInter : text.typeface + QStringLiteral(", ") + kInter;
        e.bgColor = QStringLiteral("transparent");
        // Black text left on a dark fill would not be read; the author's program shows it light.
        const QString under = filled ? *fill : m_slide.background;
        e.color = text.colour == QLatin1String("#000000") && isDarkColour(under) ? QStringLiteral("#ffffff") : text.colour;
        add(e);
    }

    void readPicture(const xml_node &pic, const Affine &frame)
    {
        const QString embed = relationshipId(path(pic, {"blipFill", "blip"}), "embed");
        const QString src = m_package.picture(m_rels.value(embed).target);
        if (src.isEmpty())
            return;
        // A picture set into a placeholder may have no box of its own, so the layout and master
        // are consulted as for shapes.
        const Inherited inherited = inheritedFor(pic);
        Transform t = transformOf(pic, inherited, 100, 100);
        // The last resort is any transform found below the picture element, wherever it is nested.
        if (!t.valid)
            t = readTransform(pic.find_node([](const xml_node &n) { return is(n, "xfrm"); }), 100, 100);
        if (!t.valid)
            return;
        SlideElement e = placed(t, frame);
        e.type = elementtype::image;
        e.width = std::max(10.0, e.width);
        e.height = std::max(10.0, e.height);
        e.src = src;
        e.opacity = 1;
        e.borderRadius = cornerOf(child(pic, "spPr"));
        add(e);
    }

    void readConnector(const xml_node &cxn, const Affine &frame)
    {
        // Connectors inherit no position, so one without its own transform is dropped.
        const Transform t = readTransform(path(cxn, {"spPr", "xfrm"}), 2, 2);
        if (!t.valid)
            return;
        SlideElement e = placed(t, frame);
        e.type = elementtype::line;
        const std::optional<Outline> outline = outlineOf(cxn, frame);
        e.stroke = outline ? outline->colour : QStringLiteral("#000000");
        e.strokeWidth = outline ? outline->width : 1;
        // The tail is the end where the line finishes, so a decoration there sets the arrow; the
        // type "none" is the same as no element.
        const QString tail = attr(path(cxn, {"spPr", "ln", "tailEnd"}), "type");
        e.arrow = !tail.isEmpty() && tail != QLatin1String("none");
        // One flip alone selects the other diagonal of the box; both together select the same
        // diagonal run backwards, handled further down.
        if (t.flipH != t.flipV) {
            // The deck's line runs from the box's top-left to its bottom-right: a line
            // rising to the right becomes a level line turned about the same centre.
            const double length = std::round(std::hypot(e.width, e.height));
            // A box 30 wide and 40 high gives a length of 50. Flipped vertically the angle is
            // atan2(-40, 30), about -53°, rising to the right; flipped horizontally it is about
            // 127°, falling to the left.
            const double angle = qRadiansToDegrees(std::atan2(t.flipV ? -e.height : e.height, t.flipH ? -e.width : e.width));
            const QPointF centre = e.center();
            e.x = std::round(centre.x() - length / 2);
            e.y = std::round(centre.y());
            e.width = length;
            e.height = 0;
            e.rotation = std::round(e.rotation + angle);
        } else if (t.flipH) {
            // Both flips are set when this is reached. Half a turn about the centre keeps the
            // diagonal and swaps its ends, so an arrowhead lands on the right one.
            e.rotation = std::round(e.rotation + 180);
        }
        // A level or upright line stays straight.
        if (e.height != 0)
            e.height = std::max(2.0, e.height);
        if (e.width != 0)
            e.width = std::max(2.0, e.width);
        add(e);
    }

    void readGroup(const xml_node &group, const Affine &frame, int depth)
    {
        // Without a transform `inner` stays the identity, and the children are read in the
        // coordinates of the parent.
        const Transform t = readTransform(path(group, {"grpSpPr", "xfrm"}), 0, 0);
        Affine inner;
        if (t.valid) {
            // A zero child extent would divide by zero, so that axis is left unscaled.
            const double sx = t.childCx != 0 ? t.cx / t.childCx : 1;
            const double sy = t.childCy != 0 ? t.cy / t.childCy : 1;
            // Moves the child origin to the group's offset and stretches around it. With x 1000,
            // width 2000, child x 100 and child width 1000 the factor is 2 and the shift 800:
            // child 100 lands on 1000 and child 600 on 2000.
            inner = {sx, 0, 0, sy, t.x - t.childX * sx, t.y - t.childY * sy};
            if (t.rotation != 0) {
                const double r = qDegreesToRadians(t.rotation), cs = std::cos(r), sn = std::sin(r);
                const double px = t.x + t.cx / 2, py = t.y + t.cy / 2;
                // A turn about the group's centre: the two offsets are chosen so that (px, py)
                // maps to itself. It is applied after the stretch because the centre is given in
                // the parent's coordinates.
                const Affine turn{cs, sn, -sn, cs, px - cs * px + sn * py, py - sn * px - cs * py};
                inner = turn.after(inner);
            }
        }
        // The group's own map runs first and the enclosing frame second; swapping them would
        // misplace nested groups.
        walk(group, frame.after(inner), depth + 1);
    }

    void readTable(const xml_node &frameNode, const Affine &frame)
    {
        const xml_node table = path(frameNode, {"graphic", "graphicData", "tbl"});
        // Tables and charts share the same frame element, so a frame without a table is tried as a
        // chart, which ignores anything else.
        if (!table) {
            readChart(frameNode, frame);
            return;
        }
        QList<xml_node> rows;
        forChildren(table, "tr", [&](const xml_node &tr) {
            if (rows.size() < kMaxTableSide)
                rows.append(tr);
        });
        if (rows.isEmpty())
            return;
        // A graphic frame holds its transform as a direct child, not within shape properties.
        Transform t = readTransform(child(frameNode, "xfrm"), 400, 200);
        if (!t.valid)
            return;
        SlideElement e = placed(t, frame);
        e.rotation = 0;
        QList<double> gridWidths;
        forChildren(child(table, "tblGrid"), "gridCol", [&](const xml_node &col) {
            // Negative widths count as 0 and huge ones are capped, so the sum taken in shares()
            // stays finite.
            if (gridWidths.size() < kMaxTableSide)
                gridWidths.append(std::clamp(number(col, "w", 0), 0.0, 1e9));
        });
        // Without a grid the cells of the first row give the number of columns, each with weight
        // 1, so they come out equally wide.
        if (gridWidths.isEmpty())
            forChildren(rows.first(), "tc", [&](const xml_node &) {
                if (gridWidths.size() < kMaxTableSide)
                    gridWidths.append(1);
            });
        if (gridWidths.isEmpty())
            return;
        QList<double> heights;
        for (const xml_node &tr : rows)
            heights.append(std::clamp(number(tr, "h", 0), 0.0, 1e9));
        e.type = elementtype::table;
        e.rows = int(rows.size());
        e.cols = int(gridWidths.size());
        e.colWidths = shares(gridWidths, e.width);
        e.rowHeights = shares(heights, e.height);
        e.cells.clear();
        for (const xml_node &tr : rows) {
            QList<TableCell> cells;
            forChildren(tr, "tc", [&](const xml_node &tc) {
                if (cells.size() < e.cols)
                    cells.append(readCell(tc));
            });
            // Rows are cut at the column count above and padded here, so `cells` has exactly
            // `rows` × `cols` entries however ragged the file is.
            while (cells.size() < e.cols)
                cells.append(TableCell());
            e.cells.append(cells);
        }
        e.headerRow = true;
        e.borderColor = QStringLiteral("transparent");
        e.borderWidth = 0;
        e.headerBgColor = QStringLiteral("#1e293b");
        e.headerTextColor = QStringLiteral("#ffffff");
        add(e);
    }

    // A chart part's first bar, line, pie or doughnut plot, its series and categories as cached in the file.
    void readChart(const xml_node &frameNode, const Affine &frame)
    {
        const QString id = relationshipId(path(frameNode, {"graphic", "graphicData", "chart"}), "id");
        // The id belongs to the slide's relationships. An outside or unknown target gives an empty
        // part name, and the frame is skipped.
        const QString part = m_rels.value(id).target;
        const pugi::xml_document *doc = part.isEmpty() ? nullptr : m_package.xml(part);
        const Transform t = readTransform(child(frameNode, "xfrm"), 400, 200);
        if (!doc || !t.valid)
            return;
        const xml_node chart = path(doc->document_element(), {"chart"});
        static const std::pair<std::string_view, const char *> kinds[] = {
            {"barChart", "bar"}, {"bar3DChart", "bar"}, {"lineChart", "line"}, {"line3DChart", "line"},
            {"pieChart", "pie"}, {"pie3DChart", "pie"}, {"doughnutChart", "doughnut"}};
        xml_node plot;
        QString type;
        // The outer loop stops at the first plot it recognises, so a chart that combines bars and
        // a line keeps whichever comes first in the file.
        for (xml_node c = child(chart, "plotArea").first_child(); c && !plot; c = c.next_sibling())
            for (const auto &[name, kind] : kinds)
                if (is(c, name)) {
                    plot = c;
                    type = QLatin1String(kind);
                    break;
                }
        if (!plot)
            return;
        auto cached = [](const xml_node &holder) {
            QStringList points;
            xml_node cache = holder.find_node([](const xml_node &n) { return is(n, "strCache") || is(n, "numCache"); });
            forChildren(cache, "pt", [&](const xml_node &pt) {
                // Points are placed by their index, and gaps are filled with empty strings:
                // indexes 0 and 3 give four entries. A point without an index goes to the end. The
                // clamp at 1000 keeps one huge index from growing the list without bound.
                const int at = int(std::clamp(number(pt, "idx", double(points.size())), 0.0, double(kMaxTableSide * 5)));
                while (points.size() <= at)
                    points.append(QString());
                points[at] = QString::fromUtf8(child(pt, "v").text().get());
            });
            return points;
        };
        SlideElement e = placed(t, frame);
        e.type = elementtype::chart;
        e.rotation = 0;
        e.chartType = type;
        e.bgColor = QStringLiteral("#ffffff");
        e.title = readText(child(chart, "title").find_node([](const xml_node &n) { return is(n, "rich"); }), {}, m_colours, m_package.fonts()).content;
        e.showLegend = bool(child(chart, "legend"));
        forChildren(plot, "ser", [&](const xml_node &ser) {
            ChartDataset set;
            set.label = cached(child(ser, "tx")).value(0);
            // An empty entry converts to 0, so each value keeps its position beside its label.
            for (const QString &v : cached(child(ser, "val")))
                set.values.append(v.toDouble());
            set.color = fillIn(child(ser, "spPr"), m_colours).value_or(QString());
            // An empty colour means that the series names none, and a no-fill is treated the same
            // way.
            if (set.color == QLatin1String("transparent"))
                set.color.clear();
            // Series usually repeat the same categories, so the first one that has any labels the
            // whole chart.
            if (e.labels.isEmpty())
                e.labels = cached(child(ser, "cat"));
            e.datasets.append(set);
        });
        if (e.datasets.isEmpty())
            return;
        add(e);
    }

    // Sizes in proportion to the file's, summing to `total`; equal when the file gives none.
    static QList<double> shares(const QList<double> &sizes, double total)
    {
        double sum = 0;
        for (double s : sizes)
            sum += s;
        QList<double> out;
        // Shares of 200 for sizes 1 and 3 are 50 and 150. Each is rounded on its own, so three
        // equal shares of 100 are 33 each. A sum of 0 gives equal parts, and an empty list skips
        // the division.
        for (double s : sizes)
            out.append(std::round(sum > 0 ? total * s / sum : total / sizes.size()));
        return out;
    }

    TableCell readCell(const xml_node &tc) const
    {
        TableCell cell;
        QStringList paragraphs;
        // A table cell has one style for its whole text, so the first run of any paragraph decides
        // bold and colour.
        xml_node firstRun;
        forChildren(child(tc, "txBody"), "p", [&](const xml_node &p) {
            QString text;
            forChildren(p, "r", [&](const xml_node &r) {
                if (!firstRun)
                    firstRun = r;
                text += QString::fromUtf8(child(r, "t").text().get());
            });
            // Empty paragraphs are kept as blank lines between others; the trim afterwards removes
            // them at both ends.
            paragraphs.append(text);
        });
        cell.text = paragraphs.join(QLatin1Char('\n')).trimmed();
        if (const xml_node solid = path(tc, {"tcPr", "solidFill"}))
            if (const std::optional<QString> colour = colourIn(solid, m_colours))
                cell.bgColor = *colour;
        const xml_node props = child(firstRun, "rPr");
        if (attr(props, "b") == QLatin1String("1"))
            cell.bold = true;
        const std::optional<QString> colour = colourIn(child(props, "solidFill"), m_colours);
        // Black is set explicitly when the first run names no colour.
        cell.textColor = colour.value_or(QStringLiteral("#000000"));
        cell.align = QStringLiteral("left");
        return cell;
    }

    Package &m_package;
    QString m_part;
    // The slide's own relationships; ids found in the layout or master must not be looked up here.
    Relationships m_rels;
    QString m_layoutPart;
    QString m_masterPart;
    // Borrowed from the package's cache, as is the master below; null when the slide leads to
    // none.
    const pugi::xml_document *m_layout = nullptr;
    const pugi::xml_document *m_master = nullptr;
    ThemeColours m_colours; // the theme through the colour map of this slide
    DeckSlide m_slide;
    int m_z = 1;
};

// A refused part met on the way shows up in package.error() and not in the returned slide, so the
// caller has to check it afterwards.
DeckSlide readSlide(Package &package, const QString &part) { return SlideReader(package, part).read(); }

} // namespace deck::pptx
