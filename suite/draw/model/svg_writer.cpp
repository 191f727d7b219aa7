/*
 * Turns a drawing and its content into one standalone SVG document, returned as bytes. A builder
 * streams the XML in a single pass: definitions first (background pattern, shadow filters, arrow
 * heads), then the background, then a group for each shown layer with its elements inside.
 * Definitions and elements meet only through ids, which both sides build from the same prefix and
 * compacted element id, so these must change together. Because the writer streams, the attributes
 * of a tag have to be written before any child, text or line break. Group elements are skipped
 * throughout, since their members are drawn as elements of their own layers.
 */
#include "svg_writer.h"

#include "suite/common/file_names.h"

#include <QXmlStreamWriter>

namespace draw {

namespace {

// Up to 10 significant digits without trailing zeros, so 0.1 + 0.2 is written as 0.3 and 20 as 20.
// QString::number ignores the user's locale, which keeps the decimal point SVG needs.
QString num(double v) { return QString::number(v, 'g', 10); }
// Keeps the trailing zeros: 0.5 with 3 decimals gives 0.500.
QString fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }
// SVG paints a shape black when its fill is missing, so an absent colour has to be spelled out as
// none.
QString paint(const QString &colour) { return colour.isEmpty() || colour == QLatin1String("transparent") ? QStringLiteral("none") : colour; }
// Works on a copy because remove changes the string in place. Used both where an id is defined and
// where url(#...) refers to it.
QString compactId(const QString &id) { return QString(id).remove(QLatin1Char('-')); }

// A dash of 5 and 3 becomes "5,3"; an empty list gives an empty string, and callers then leave the
// attribute out.
QString dashText(const QList<double> &dash)
{
    QStringList parts;
    for (const double d : dash)
        parts.append(num(d));
    return parts.join(QLatin1Char(','));
}

// Good for one build call, as the output buffer is never reset and a second call would append to
// it. It keeps references, so the drawing and content must outlive it.
class SvgBuilder
{
public:
    SvgBuilder(const Drawing &drawing, const DrawingContent &content) : m_drawing(drawing), m_content(content), m_xml(&m_out)
    {
        // Automatic indentation stays off and newline places the breaks, so no white space gets in
        // between the lines of a text, where it could show.
        m_xml.setAutoFormatting(false);
    }

    QByteArray build()
    {
        // Worked out once and used for both definitions and layers, so every reference in the body
        // finds its definition.
        const QList<DrawingLayer> layers = shownLayers();
        m_xml.writeStartDocument(QStringLiteral("1.0"));
        m_xml.writeCharacters(QStringLiteral("\n"));
        m_xml.writeStartElement(QStringLiteral("svg"));
        m_xml.writeDefaultNamespace(QStringLiteral("http://www.w3.org/2000/svg"));
        // Declared on the root so that the images' xlink:href attributes can use this prefix.
        m_xml.writeNamespace(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("xlink"));
        m_xml.writeAttribute(QStringLiteral("width"), num(m_drawing.width));
        m_xml.writeAttribute(QStringLiteral("height"), num(m_drawing.height));
        // The view box equals the size in numbers, so one drawing unit is one SVG pixel at the
        // natural size.
        m_xml.writeAttribute(QStringLiteral("viewBox"), QStringLiteral("0 0 ") + num(m_drawing.width) + u' ' + num(m_drawing.height));
        writeDefs(layers);
        writeBackground();
        for (const DrawingLayer &layer : layers)
            writeLayer(layer);
        newline(0);
        m_xml.writeEndElement();
        m_xml.writeEndDocument();
        return m_out;
    }

private:
    // Writing characters closes the start tag still open, so call this only after the last
    // attribute of an element.
    void newline(int indent) { m_xml.writeCharacters(QLatin1Char('\n') + QString(indent, QLatin1Char(' '))); }

    // Hidden layers are dropped, and so are layers that hold nothing but groups, which would give
    // empty g elements. The order is that of layersByOrder, which makes later layers paint over
    // earlier ones.
    QList<DrawingLayer> shownLayers() const
    {
        QList<DrawingLayer> shown;
        for (const DrawingLayer &layer : m_content.layersByOrder()) {
            if (!layer.visible)
                continue;
            if (std::any_of(m_content.elements.begin(), m_content.elements.end(), [&](const DrawingElement &e) {
                    return e.layerId == layer.id && e.type != QLatin1String("group");
                }))
                shown.append(layer);
        }
        return shown;
    }

    // A pattern tile of size zero would draw nothing, so an unset or negative snap size falls back
    // to 20.
    int patternSize() const { return m_drawing.snapSize > 0 ? m_drawing.snapSize : 20; }

    // Collects what needs a definition before writing anything, so that a drawing with no pattern,
    // shadow or arrow gets no defs element at all.
    void writeDefs(const QList<DrawingLayer> &layers)
    {
        // Pointers into the content's own list, valid because the list isn't changed while
        // building.
        QList<const DrawingElement *> shadowed, arrows;
        for (const DrawingLayer &layer : layers)
            for (const DrawingElement &e : m_content.elements) {
                if (e.layerId != layer.id || e.type == QLatin1String("group"))
                    continue;
                if (e.shadow)
                    shadowed.append(&e);
                if (e.type == QLatin1String("arrow"))
                    arrows.append(&e);
            }
        // The same three names are tested in writeBackground; a new pattern has to be added in
        // both places and in writePattern.
        const bool pattern = m_drawing.bgPattern == QLatin1String("grid") || m_drawing.bgPattern == QLatin1String("dots")
            || m_drawing.bgPattern == QLatin1String("lines");
        newline(2);
        if (!pattern && shadowed.isEmpty() && arrows.isEmpty())
            return;
        m_xml.writeStartElement(QStringLiteral("defs"));
        if (pattern) {
            newline(4);
            writePattern();
        }
        for (const DrawingElement *e : std::as_const(shadowed)) {
            newline(4);
            m_xml.writeStartElement(QStringLiteral("filter"));
            // One filter for each element, since blur, offset and colour differ between shadows.
            m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("sf-") + compactId(e->id));
            // The filter area reaches 20% beyond the element on each side, 20 + 100 + 20 = 140%,
            // to leave room for the blur; what falls outside is cut off.
            m_xml.writeAttribute(QStringLiteral("x"), QStringLiteral("-20%"));
            m_xml.writeAttribute(QStringLiteral("y"), QStringLiteral("-20%"));
            m_xml.writeAttribute(QStringLiteral("width"), QStringLiteral("140%"));
            m_xml.writeAttribute(QStringLiteral("height"), QStringLiteral("140%"));
            // The drop shadow as blur, offset, flood and merge: renderers that lack
            // feDropShadow would otherwise leave the whole element out.
            m_xml.writeEmptyElement(QStringLiteral("feGaussianBlur"));
            m_xml.writeAttribute(QStringLiteral("in"), QStringLiteral("SourceAlpha"));
            // The deviation is half the blur: a blur of 10 gives 5.0.
            m_xml.writeAttribute(QStringLiteral("stdDeviation"), fixed(e->shadow->blur / 2, 1));
            // Without an "in" attribute a filter step takes the result of the step before it, here
            // the blurred silhouette, so the order of these elements matters.
            m_xml.writeEmptyElement(QStringLiteral("feOffset"));
            m_xml.writeAttribute(QStringLiteral("dx"), num(e->shadow->offsetX));
            m_xml.writeAttribute(QStringLiteral("dy"), num(e->shadow->offsetY));
            m_xml.writeAttribute(QStringLiteral("result"), QStringLiteral("offset"));
            m_xml.writeEmptyElement(QStringLiteral("feFlood"));
            m_xml.writeAttribute(QStringLiteral("flood-color"), e->shadow->color);
            m_xml.writeAttribute(QStringLiteral("flood-opacity"), num(e->shadow->opacity));
            // The flood colour is the implicit first input; operator "in" keeps it only where the
            // offset blur is opaque, which colours the shadow.
            m_xml.writeEmptyElement(QStringLiteral("feComposite"));
            m_xml.writeAttribute(QStringLiteral("in2"), QStringLiteral("offset"));
            m_xml.writeAttribute(QStringLiteral("operator"), QStringLiteral("in"));
            m_xml.writeStartElement(QStringLiteral("feMerge"));
            // The first node has no input named and so takes the coloured shadow; the second puts
            // the element itself on top.
            m_xml.writeEmptyElement(QStringLiteral("feMergeNode"));
            m_xml.writeEmptyElement(QStringLiteral("feMergeNode"));
            m_xml.writeAttribute(QStringLiteral("in"), QStringLiteral("SourceGraphic"));
            m_xml.writeEndElement();
            m_xml.writeEndElement();
        }
        for (const DrawingElement *e : std::as_const(arrows)) {
            // The head grows with the line but never below 8: a width of 1 gives 8, a width of 5
            // gives 20.
            const double m = std::max(8.0, 4 * e->strokeWidth);
            newline(4);
            m_xml.writeStartElement(QStringLiteral("marker"));
            m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("arr-") + compactId(e->id));
            m_xml.writeAttribute(QStringLiteral("markerWidth"), num(m));
            m_xml.writeAttribute(QStringLiteral("markerHeight"), num(m));
            // The reference point sits on the line's end. With m 20 it is (17, 10), so the tip at
            // 20 reaches 3 units past the end and covers the round cap.
            m_xml.writeAttribute(QStringLiteral("refX"), num(0.85 * m));
            m_xml.writeAttribute(QStringLiteral("refY"), num(0.5 * m));
            m_xml.writeAttribute(QStringLiteral("orient"), QStringLiteral("auto"));
            // The size already includes the stroke width; the default unit would multiply by it a
            // second time.
            m_xml.writeAttribute(QStringLiteral("markerUnits"), QStringLiteral("userSpaceOnUse"));
            m_xml.writeEmptyElement(QStringLiteral("polygon"));
            // A triangle pointing along positive x, which orient="auto" turns to the line's
            // direction.
            m_xml.writeAttribute(QStringLiteral("points"), QStringLiteral("0,0 ") + num(m) + u',' + num(m / 2) + QStringLiteral(" 0,") + num(m));
            // Marker contents don't inherit from the line that uses them, so the stroke colour is
            // repeated here.
            m_xml.writeAttribute(QStringLiteral("fill"), paint(e->stroke));
            m_xml.writeEndElement();
        }
        newline(2);
        m_xml.writeEndElement();
        newline(2);
    }

    // Writes a single tile that the renderer repeats across the page. It expects one of the three
    // known pattern names; the last branch takes whatever is neither grid nor dots.
    void writePattern()
    {
        const QString s = num(patternSize());
        // Dividing by 2.0 keeps the fraction: a tile of 15 has its dot at 7.5, not 7.
        const QString half = num(patternSize() / 2.0);
        m_xml.writeStartElement(QStringLiteral("pattern"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("bg-") + m_drawing.bgPattern);
        m_xml.writeAttribute(QStringLiteral("width"), s);
        m_xml.writeAttribute(QStringLiteral("height"), s);
        m_xml.writeAttribute(QStringLiteral("patternUnits"), QStringLiteral("userSpaceOnUse"));
        if (m_drawing.bgPattern == QLatin1String("grid")) {
            m_xml.writeEmptyElement(QStringLiteral("path"));
            // Draws just the top and left edges; the neighbouring tiles supply the other two, so
            // no grid line is drawn twice.
            m_xml.writeAttribute(QStringLiteral("d"), QStringLiteral("M ") + s + QStringLiteral(" 0 L 0 0 0 ") + s);
            m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
            m_xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#d1d5db"));
            m_xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.5"));
        } else if (m_drawing.bgPattern == QLatin1String("dots")) {
            m_xml.writeEmptyElement(QStringLiteral("circle"));
            m_xml.writeAttribute(QStringLiteral("cx"), half);
            m_xml.writeAttribute(QStringLiteral("cy"), half);
            m_xml.writeAttribute(QStringLiteral("r"), QStringLiteral("1"));
            m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("#9ca3af"));
        } else {
            m_xml.writeEmptyElement(QStringLiteral("line"));
            m_xml.writeAttribute(QStringLiteral("x1"), QStringLiteral("0"));
            m_xml.writeAttribute(QStringLiteral("y1"), s);
            m_xml.writeAttribute(QStringLiteral("x2"), s);
            m_xml.writeAttribute(QStringLiteral("y2"), s);
            m_xml.writeAttribute(QStringLiteral("stroke"), QStringLiteral("#d1d5db"));
            m_xml.writeAttribute(QStringLiteral("stroke-width"), QStringLiteral("0.5"));
        }
        m_xml.writeEndElement();
    }

    // Covers the whole page; the fill may be a colour or a url(#...) reference to the pattern.
    void fullRect(const QString &fill)
    {
        m_xml.writeEmptyElement(QStringLiteral("rect"));
        m_xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
        m_xml.writeAttribute(QStringLiteral("width"), num(m_drawing.width));
        m_xml.writeAttribute(QStringLiteral("height"), num(m_drawing.height));
        m_xml.writeAttribute(QStringLiteral("fill"), fill);
    }

    void writeBackground()
    {
        // The colour goes first because later elements paint over earlier ones, and the pattern's
        // tiles are see-through between their marks.
        if (m_drawing.background != QLatin1String("transparent")) {
            fullRect(m_drawing.background);
            newline(2);
        }
        if (m_drawing.bgPattern == QLatin1String("grid") || m_drawing.bgPattern == QLatin1String("dots")
            || m_drawing.bgPattern == QLatin1String("lines")) {
            fullRect(QStringLiteral("url(#bg-") + m_drawing.bgPattern + u')');
            newline(2);
        }
    }

    // Within a layer the order of the element list is the painting order, the last one on top.
    void writeLayer(const DrawingLayer &layer)
    {
        m_xml.writeStartElement(QStringLiteral("g"));
        m_xml.writeAttribute(QStringLiteral("id"), QStringLiteral("layer-") + layer.id);
        // Set on the group, so the layer fades as a whole and overlapping elements don't show
        // through each other. From 0.999 up it counts as opaque and is left out; 0.5 is written as
        // 0.500.
        if (layer.opacity < 0.999)
            m_xml.writeAttribute(QStringLiteral("opacity"), fixed(layer.opacity, 3));
        for (const DrawingElement &e : m_content.elements)
            if (e.layerId == layer.id && e.type != QLatin1String("group")) {
                newline(4);
                writeElement(e);
            }
        newline(2);
        m_xml.writeEndElement();
        newline(2);
    }

    // Attributes shared by all drawn types. It must run while the element's tag is still open,
    // before any child is written.
    void common(const DrawingElement &e)
    {
        if (e.opacity < 0.999)
            m_xml.writeAttribute(QStringLiteral("opacity"), fixed(e.opacity, 3));
        if (!e.blendMode.isEmpty() && e.blendMode != QLatin1String("normal"))
            m_xml.writeAttribute(QStringLiteral("style"), QStringLiteral("mix-blend-mode:") + e.blendMode);
        if (e.shadow)
            m_xml.writeAttribute(QStringLiteral("filter"), QStringLiteral("url(#sf-") + compactId(e.id) + u')');
    }

    // An empty dash list leaves the attribute out, which gives a solid line.
    void strokeAttributes(const QString &stroke, double width, const QList<double> &dash)
    {
        m_xml.writeAttribute(QStringLiteral("stroke"), paint(stroke));
        m_xml.writeAttribute(QStringLiteral("stroke-width"), num(width));
        if (!dash.isEmpty())
            m_xml.writeAttribute(QStringLiteral("stroke-dasharray"), dashText(dash));
    }

    // Angles are in degrees around the given centre: 30 around (50, 25) gives rotate(30.00, 50.00,
    // 25.00). No transform is written for 0.
    void rotation(double angle, double cx, double cy)
    {
        if (angle != 0)
            m_xml.writeAttribute(QStringLiteral("transform"), QStringLiteral("rotate(") + fixed(angle, 2) + QStringLiteral(", ")
                                     + fixed(cx, 2) + QStringLiteral(", ") + fixed(cy, 2) + u')');
    }

    // Each branch leaves its tag open for the common attributes at the end. Unknown types return
    // before any tag is started, so they add no element.
    void writeElement(const DrawingElement &e)
    {
        const QString &t = e.type;
        if (t == QLatin1String("stroke")) {
            QStringList points;
            // Points are relative to the stroke's x, y: x 10 with a point at 2.5 is written as
            // 12.5. An unpaired last value is ignored.
            for (qsizetype i = 0; i + 1 < e.points.size(); i += 2)
                points.append(fixed(e.x + e.points[i], 1) + u',' + fixed(e.y + e.points[i + 1], 1));
            m_xml.writeEmptyElement(QStringLiteral("polyline"));
            m_xml.writeAttribute(QStringLiteral("points"), points.join(u' '));
            m_xml.writeAttribute(QStringLiteral("stroke"), paint(e.color));
            m_xml.writeAttribute(QStringLiteral("stroke-width"), num(e.width));
            // Without this a polyline would be filled with black between its ends.
            m_xml.writeAttribute(QStringLiteral("fill"), QStringLiteral("none"));
            m_xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
            m_xml.writeAttribute(QStringLiteral("stroke-linejoin"), QStringLiteral("round"));
        } else if (t == QLatin1String("rect")) {
            m_xml.writeEmptyElement(QStringLiteral("rect"));
            m_xml.writeAttribute(QStringLiteral("x"), num(e.x));
            m_xml.writeAttribute(QStringLiteral("y"), num(e.y));
            m_xml.writeAttribute(QStringLiteral("width"), num(e.width));
            m_xml.writeAttribute(QStringLiteral("height"), num(e.height));
            m_xml.writeAttribute(QStringLiteral("fill"), paint(e.fill));
            // Passes no dash because the rect writes its own below; the same attribute twice on
            // one tag would make the XML invalid.
            strokeAttributes(e.stroke, e.strokeWidth, {});
            m_xml.writeAttribute(QStringLiteral("rx"), num(e.cornerRadius));
            if (!e.dash.isEmpty())
                m_xml.writeAttribute(QStringLiteral("stroke-dasharray"), dashText(e.dash));
            rotation(e.rotation, e.x + e.width / 2, e.y + e.height / 2);
        } else if (t == QLatin1String("ellipse")) {
            m_xml.writeEmptyElement(QStringLiteral("ellipse"));
            // An ellipse's x, y is already its centre, so it also serves as the centre of
            // rotation.
            m_xml.writeAttribute(QStringLiteral("cx"), num(e.x));
            m_xml.writeAttribute(QStringLiteral("cy"), num(e.y));
            m_xml.writeAttribute(QStringLiteral("rx"), num(e.radiusX));
            m_xml.writeAttribute(QStringLiteral("ry"), num(e.radiusY));
            m_xml.writeAttribute(QStringLiteral("fill"), paint(e.fill));
            strokeAttributes(e.stroke, e.strokeWidth, {});
            rotation(e.rotation, e.x, e.y);
        } else if (t == QLatin1String("line") || t == QLatin1String("arrow")) {
            // Fewer than two points would put the reads below out of range, so such a line
            // collapses to the origin.
            const QList<double> p = e.points.size() >= 4 ? e.points : QList<double>{0, 0, 0, 0};
            m_xml.writeEmptyElement(QStringLiteral("line"));
            m_xml.writeAttribute(QStringLiteral("x1"), num(p[0]));
            m_xml.writeAttribute(QStringLiteral("y1"), num(p[1]));
            m_xml.writeAttribute(QStringLiteral("x2"), num(p[2]));
            m_xml.writeAttribute(QStringLiteral("y2"), num(p[3]));
            strokeAttributes(e.stroke, e.strokeWidth, e.dash);
            m_xml.writeAttribute(QStringLiteral("stroke-linecap"), QStringLiteral("round"));
            if (t == QLatin1String("arrow"))
                m_xml.writeAttribute(QStringLiteral("marker-end"), QStringLiteral("url(#arr-") + compactId(e.id) + u')');
        } else if (t == QLatin1String("polygon")) {
            const double x = e.x, y = e.y, w = e.width, h = e.height;
            m_xml.writeEmptyElement(QStringLiteral("polygon"));
            // The top middle, then the bottom right and bottom left corners: a box of 100 by 50 at
            // the origin gives "50,0 100,50 0,50".
            m_xml.writeAttribute(QStringLiteral("points"), num(x + w / 2) + u',' + num(y) + u' ' + num(x + w) + u',' + num(y + h) + u' '
                                     + num(x) + u',' + num(y + h));
            m_xml.writeAttribute(QStringLiteral("fill"), paint(e.fill));
            strokeAttributes(e.stroke, e.strokeWidth, e.dash);
            rotation(e.rotation, x + w / 2, y + h / 2);
        } else if (t == QLatin1String("image")) {
            m_xml.writeEmptyElement(QStringLiteral("image"));
            // The source is written twice: plain href is the SVG 2 form, while readers of SVG 1.1
            // know only xlink:href.
            m_xml.writeAttribute(QStringLiteral("href"), e.src);
            m_xml.writeAttribute(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href"), e.src);
            m_xml.writeAttribute(QStringLiteral("x"), num(e.x));
            m_xml.writeAttribute(QStringLiteral("y"), num(e.y));
            m_xml.writeAttribute(QStringLiteral("width"), num(e.width));
            m_xml.writeAttribute(QStringLiteral("height"), num(e.height));
            // Fits the picture inside its box, centred and undistorted, so a box of other
            // proportions keeps empty margins.
            m_xml.writeAttribute(QStringLiteral("preserveAspectRatio"), QStringLiteral("xMidYMid meet"));
            rotation(e.rotation, e.x + e.width / 2, e.y + e.height / 2);
        } else if (t == QLatin1String("text")) {
            // Returns at once because writeText adds the common attributes itself, before its
            // first child.
            writeText(e);
            return;
        } else {
            return;
        }
        common(e);
    }

    void writeText(const DrawingElement &e)
    {
        m_xml.writeStartElement(QStringLiteral("text"));
        m_xml.writeAttribute(QStringLiteral("x"), num(e.x));
        // SVG places text by its baseline while y is the top of the text, so one font size is
        // added: y 100 with size 20 gives 120.
        m_xml.writeAttribute(QStringLiteral("y"), num(e.y + e.fontSize));
        m_xml.writeAttribute(QStringLiteral("font-size"), num(e.fontSize));
        m_xml.writeAttribute(QStringLiteral("font-family"), e.fontFamily);
        m_xml.writeAttribute(QStringLiteral("fill"), paint(e.color));
        m_xml.writeAttribute(QStringLiteral("font-weight"), e.bold ? QStringLiteral("bold") : QStringLiteral("normal"));
        m_xml.writeAttribute(QStringLiteral("font-style"), e.italic ? QStringLiteral("italic") : QStringLiteral("normal"));
        m_xml.writeAttribute(QStringLiteral("text-anchor"), e.align == QLatin1String("center") ? QStringLiteral("middle")
                                                          : e.align == QLatin1String("right") ? QStringLiteral("end")
                                                                                              : QStringLiteral("start"));
        // Has to come before the first tspan, which closes the text tag.
        common(e);
        const QStringList lines = e.content.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size(); ++i) {
            m_xml.writeStartElement(QStringLiteral("tspan"));
            // Repeating x brings each line back to the same start; without it a line would go on
            // where the previous one ended.
            m_xml.writeAttribute(QStringLiteral("x"), num(e.x));
            // Relative to the line before: at size 20 each further line sits 24 lower, matching
            // the 1.2 line height of alignBox.
            m_xml.writeAttribute(QStringLiteral("dy"), i == 0 ? QStringLiteral("0") : num(1.2 * e.fontSize));
            // An empty tspan has no glyph for dy to act on, so a blank line would vanish and the
            // lines below move up; a no-break space keeps its height.
            m_xml.writeCharacters(lines[i].isEmpty() ? QString(QChar(0x00a0)) : lines[i]);
            m_xml.writeEndElement();
        }
        m_xml.writeEndElement();
    }

    const Drawing &m_drawing;
    const DrawingContent &m_content;
    // Must stay declared before m_xml: members are built in this order, and the writer's
    // constructor receives this buffer's address.
    QByteArray m_out;
    QXmlStreamWriter m_xml;
};

} // namespace

// The builder lives just for this call, which is within the lifetime of both references it holds.
QByteArray drawingSvg(const Drawing &drawing, const DrawingContent &content) { return SvgBuilder(drawing, content).build(); }

QString exportFileName(const QString &title, const QString &extension)
{
    // The dot is added here, so the extension is passed without one.
    return files::safeName(title, QStringLiteral("dessin")) + u'.' + extension;
}

} // namespace draw
