/*
 * Converts slide elements and their sub-records to and from JSON without losing unknown fields.
 * Reading fills the typed members and puts the remaining keys in `extra`; writing starts from
 * `extra` and lays the typed members over it. For an element, `type` selects which group of fields
 * is handled, so typeKeys, toJson and fromJson must agree on the keys of each type. Groups recurse
 * through the same two methods for their children.
 */
#include "slide_element.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace deck {

using namespace Qt::StringLiterals;

namespace {

// The two overloads are inverse: this one writes a list of doubles as a JSON array, the next reads
// one back.
QJsonArray numbers(const QList<double> &values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

QList<double> numbers(const QJsonArray &array)
{
    QList<double> values;
    values.reserve(array.size());
    for (const QJsonValue &value : array)
        values.append(value.toDouble());
    // An entry that is not a number was read as 0 instead of being skipped, so later entries keep
    // their index.
    return values;
}

// Leaves the key out when the value is empty, so a field that was absent on reading is not written
// back as an empty string.
void putText(QJsonObject &object, QLatin1StringView key, const QString &value)
{
    if (!value.isEmpty())
        object.insert(key, value);
}

// Keys each type reads; everything else stays in `extra`.
const QStringList &commonKeys()
{
    // Built once, on the first call, and then shared by every element that is read.
    static const QStringList keys{u"id"_s, u"type"_s, u"x"_s, u"y"_s, u"width"_s, u"height"_s,
                                  u"rotation"_s, u"locked"_s, u"zIndex"_s, u"shadow"_s};
    return keys;
}

// A key that is read but not listed here would also stay in `extra`. For one written by putText
// that matters: if "bgColor" were missing from the text list, clearing the colour would not remove
// it, because toJson starts from `extra` and putText skips the empty value.
QStringList typeKeys(const QString &type)
{
    if (type == elementtype::text)
        return {u"content"_s, u"fontSize"_s, u"fontFamily"_s, u"bold"_s, u"italic"_s, u"underline"_s,
                u"color"_s, u"align"_s, u"verticalAlign"_s, u"bgColor"_s};
    if (type == elementtype::shape)
        return {u"kind"_s, u"fill"_s, u"stroke"_s, u"strokeWidth"_s, u"opacity"_s, u"gradient"_s};
    if (type == elementtype::image)
        return {u"src"_s, u"opacity"_s, u"borderRadius"_s};
    if (type == elementtype::line)
        return {u"stroke"_s, u"strokeWidth"_s, u"arrow"_s};
    if (type == elementtype::table)
        return {u"rows"_s, u"cols"_s, u"cells"_s, u"colWidths"_s, u"rowHeights"_s, u"headerRow"_s,
                u"borderColor"_s, u"borderWidth"_s, u"headerBgColor"_s, u"headerTextColor"_s};
    if (type == elementtype::chart)
        return {u"chartType"_s, u"labels"_s, u"datasets"_s, u"title"_s, u"showLegend"_s, u"bgColor"_s};
    if (type == elementtype::group)
        return {u"children"_s};
    // An unknown type has no keys of its own, so everything beyond the common keys is kept in
    // `extra` and survives a round trip.
    return {};
}

// The object is taken by value, so the removals work on a copy and leave the caller's JSON as it
// was.
QJsonObject unknownFields(QJsonObject object, const QString &type)
{
    for (const QString &key : commonKeys())
        object.remove(key);
    for (const QString &key : typeKeys(type))
        object.remove(key);
    return object;
}

} // namespace

QJsonObject ElementShadow::toJson() const
{
    // Unknown fields go in first; the inserts that follow replace any entry of the same name, so
    // typed values win.
    QJsonObject object = extra;
    object.insert("enabled"_L1, enabled);
    object.insert("color"_L1, color);
    object.insert("blur"_L1, blur);
    object.insert("offsetX"_L1, offsetX);
    object.insert("offsetY"_L1, offsetY);
    object.insert("opacity"_L1, opacity);
    return object;
}

ElementShadow ElementShadow::fromJson(const QJsonObject &object)
{
    // A freshly built record supplies the fallbacks: passing s.blur, for instance, means a missing
    // "blur" gives the default from the struct, 10.
    ElementShadow s;
    s.enabled = json::boolean(object, "enabled"_L1, s.enabled);
    s.color = json::text(object, "color"_L1, s.color);
    s.blur = json::number(object, "blur"_L1, s.blur);
    s.offsetX = json::number(object, "offsetX"_L1, s.offsetX);
    s.offsetY = json::number(object, "offsetY"_L1, s.offsetY);
    s.opacity = json::number(object, "opacity"_L1, s.opacity);
    // This list must name the same keys as the reads above, otherwise a known field would be held
    // twice.
    s.extra = json::without(object, {"enabled"_L1, "color"_L1, "blur"_L1, "offsetX"_L1, "offsetY"_L1,
                                     "opacity"_L1});
    return s;
}

QJsonObject ShapeGradient::toJson() const
{
    QJsonObject object = extra;
    object.insert("type"_L1, type);
    object.insert("startColor"_L1, startColor);
    object.insert("endColor"_L1, endColor);
    object.insert("angle"_L1, angle);
    return object;
}

ShapeGradient ShapeGradient::fromJson(const QJsonObject &object)
{
    ShapeGradient g;
    g.type = json::text(object, "type"_L1, g.type);
    g.startColor = json::text(object, "startColor"_L1, g.startColor);
    g.endColor = json::text(object, "endColor"_L1, g.endColor);
    g.angle = json::number(object, "angle"_L1, g.angle);
    // "type" here is the kind of gradient, nested in its own object, so it does not clash with the
    // "type" of the element.
    g.extra = json::without(object, {"type"_L1, "startColor"_L1, "endColor"_L1, "angle"_L1});
    return g;
}

QJsonObject TableCell::toJson() const
{
    QJsonObject object = extra;
    object.insert("text"_L1, text);
    // Three states are kept apart: unset writes no key, while an explicit false is written and so
    // survives a round trip.
    if (bold)
        object.insert("bold"_L1, *bold);
    if (italic)
        object.insert("italic"_L1, *italic);
    putText(object, "textColor"_L1, textColor);
    putText(object, "bgColor"_L1, bgColor);
    putText(object, "align"_L1, align);
    return object;
}

TableCell TableCell::fromJson(const QJsonObject &object)
{
    TableCell c;
    c.text = json::text(object, "text"_L1);
    // A value that is not a boolean, such as 1, counts as absent and leaves the optional unset.
    if (object.value("bold"_L1).isBool())
        c.bold = object.value("bold"_L1).toBool();
    if (object.value("italic"_L1).isBool())
        c.italic = object.value("italic"_L1).toBool();
    c.textColor = json::text(object, "textColor"_L1);
    c.bgColor = json::text(object, "bgColor"_L1);
    c.align = json::text(object, "align"_L1);
    c.extra = json::without(object, {"text"_L1, "bold"_L1, "italic"_L1, "textColor"_L1, "bgColor"_L1,
                                     "align"_L1});
    return c;
}

QJsonObject ChartDataset::toJson() const
{
    QJsonObject object = extra;
    object.insert("label"_L1, label);
    object.insert("values"_L1, numbers(values));
    object.insert("color"_L1, color);
    return object;
}

ChartDataset ChartDataset::fromJson(const QJsonObject &object)
{
    ChartDataset d;
    d.label = json::text(object, "label"_L1);
    // The values pass through numbers, so a null in the array becomes 0 and the points after it
    // keep their place.
    d.values = numbers(json::array(object, "values"_L1));
    d.color = json::text(object, "color"_L1);
    d.extra = json::without(object, {"label"_L1, "values"_L1, "color"_L1});
    return d;
}

QJsonObject SlideElement::toJson() const
{
    // The unknown fields form the base, then the common fields and those of the type are laid over
    // them.
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("type"_L1, type);
    o.insert("x"_L1, x);
    o.insert("y"_L1, y);
    o.insert("width"_L1, width);
    o.insert("height"_L1, height);
    o.insert("rotation"_L1, rotation);
    o.insert("locked"_L1, locked);
    o.insert("zIndex"_L1, zIndex);
    // Without a shadow no key is written; a shadow that exists but is disabled is still written,
    // with its settings.
    if (shadow)
        o.insert("shadow"_L1, shadow->toJson());

    // Only the fields of the matching branch are written. Members of other types that happen to be
    // set are not saved, and an unknown type writes the common fields plus `extra`.
    if (type == elementtype::text) {
        o.insert("content"_L1, content);
        o.insert("fontSize"_L1, fontSize);
        o.insert("fontFamily"_L1, fontFamily);
        o.insert("bold"_L1, bold);
        o.insert("italic"_L1, italic);
        o.insert("underline"_L1, underline);
        o.insert("color"_L1, color);
        o.insert("align"_L1, align);
        o.insert("verticalAlign"_L1, verticalAlign);
        putText(o, "bgColor"_L1, bgColor);
    } else if (type == elementtype::shape) {
        o.insert("kind"_L1, kind);
        // An empty fill stays absent in the JSON, so "not set" remains distinct from a chosen
        // colour.
        putText(o, "fill"_L1, fill);
        o.insert("stroke"_L1, stroke);
        o.insert("strokeWidth"_L1, strokeWidth);
        o.insert("opacity"_L1, opacity);
        if (gradient)
            o.insert("gradient"_L1, gradient->toJson());
    } else if (type == elementtype::image) {
        o.insert("src"_L1, src);
        o.insert("opacity"_L1, opacity);
        o.insert("borderRadius"_L1, borderRadius);
    } else if (type == elementtype::line) {
        o.insert("stroke"_L1, stroke);
        o.insert("strokeWidth"_L1, strokeWidth);
        o.insert("arrow"_L1, arrow);
    } else if (type == elementtype::table) {
        o.insert("rows"_L1, rows);
        o.insert("cols"_L1, cols);
        // The grid is written as an array of row arrays, with the lengths `cells` really has; rows
        // and cols are stored separately and are not derived from it.
        QJsonArray grid;
        for (const QList<TableCell> &row : cells) {
            QJsonArray line;
            for (const TableCell &cell : row)
                line.append(cell.toJson());
            grid.append(line);
        }
        o.insert("cells"_L1, grid);
        o.insert("colWidths"_L1, numbers(colWidths));
        o.insert("rowHeights"_L1, numbers(rowHeights));
        o.insert("headerRow"_L1, headerRow);
        o.insert("borderColor"_L1, borderColor);
        o.insert("borderWidth"_L1, borderWidth);
        o.insert("headerBgColor"_L1, headerBgColor);
        o.insert("headerTextColor"_L1, headerTextColor);
    } else if (type == elementtype::chart) {
        o.insert("chartType"_L1, chartType);
        o.insert("labels"_L1, QJsonArray::fromStringList(labels));
        QJsonArray sets;
        for (const ChartDataset &set : datasets)
            sets.append(set.toJson());
        o.insert("datasets"_L1, sets);
        o.insert("title"_L1, title);
        o.insert("showLegend"_L1, showLegend);
        // Unlike for text, where an empty background is left out, a chart always gets one written,
        // white when none is set.
        o.insert("bgColor"_L1, bgColor.isEmpty() ? u"#ffffff"_s : bgColor);
    } else if (type == elementtype::group) {
        QJsonArray list;
        // Children are complete elements, so nested groups are written by recursion, to any depth.
        for (const SlideElement &child : children)
            list.append(child.toJson());
        o.insert("children"_L1, list);
    }
    return o;
}

SlideElement SlideElement::fromJson(const QJsonObject &o)
{
    SlideElement e;
    e.id = json::text(o, "id"_L1);
    // Read before the branches because it selects them; an element without "type" is treated as
    // text and is written back as such.
    e.type = json::text(o, "type"_L1, e.type);
    e.x = json::number(o, "x"_L1);
    e.y = json::number(o, "y"_L1);
    e.width = json::number(o, "width"_L1);
    e.height = json::number(o, "height"_L1);
    e.rotation = json::number(o, "rotation"_L1);
    e.locked = json::boolean(o, "locked"_L1);
    e.zIndex = json::integer(o, "zIndex"_L1);
    // Anything but an object leaves the shadow unset.
    if (o.value("shadow"_L1).isObject())
        e.shadow = ElementShadow::fromJson(o.value("shadow"_L1).toObject());

    if (e.type == elementtype::text) {
        e.content = json::text(o, "content"_L1);
        e.fontSize = json::number(o, "fontSize"_L1, e.fontSize);
        e.fontFamily = json::text(o, "fontFamily"_L1, e.fontFamily);
        e.bold = json::boolean(o, "bold"_L1);
        e.italic = json::boolean(o, "italic"_L1);
        e.underline = json::boolean(o, "underline"_L1);
        e.color = json::text(o, "color"_L1, e.color);
        e.align = json::text(o, "align"_L1, e.align);
        e.verticalAlign = json::text(o, "verticalAlign"_L1, e.verticalAlign);
        e.bgColor = json::text(o, "bgColor"_L1);
    } else if (e.type == elementtype::shape) {
        e.kind = json::text(o, "kind"_L1, e.kind);
        e.fill = json::text(o, "fill"_L1);
        e.stroke = json::text(o, "stroke"_L1, e.stroke);
        // Shapes and lines share this member but not its fallback: a missing width is 0 for a
        // shape and 2 for a line.
        e.strokeWidth = json::number(o, "strokeWidth"_L1, 0);
        e.opacity = json::number(o, "opacity"_L1, 1);
        if (o.value("gradient"_L1).isObject())
            e.gradient = ShapeGradient::fromJson(o.value("gradient"_L1).toObject());
    } else if (e.type == elementtype::image) {
        e.src = json::text(o, "src"_L1);
        e.opacity = json::number(o, "opacity"_L1, 1);
        e.borderRadius = json::number(o, "borderRadius"_L1, 0);
    } else if (e.type == elementtype::line) {
        // Lines need fallbacks of their own, since the struct's defaults, "transparent" and 0,
        // suit a shape without an outline but would leave a line with nothing to draw.
        e.stroke = json::text(o, "stroke"_L1, u"#334155"_s);
        e.strokeWidth = json::number(o, "strokeWidth"_L1, 2);
        e.arrow = json::boolean(o, "arrow"_L1);
    } else if (e.type == elementtype::table) {
        e.rows = json::integer(o, "rows"_L1, e.rows);
        e.cols = json::integer(o, "cols"_L1, e.cols);
        for (const QJsonValue &row : json::array(o, "cells"_L1)) {
            QList<TableCell> line;
            // A row that is not an array gives an empty row, and a cell that is not an object is
            // read from an empty one, so the following rows and cells keep their positions.
            for (const QJsonValue &cell : row.toArray())
                line.append(TableCell::fromJson(cell.toObject()));
            e.cells.append(line);
        }
        e.colWidths = numbers(json::array(o, "colWidths"_L1));
        e.rowHeights = numbers(json::array(o, "rowHeights"_L1));
        e.headerRow = json::boolean(o, "headerRow"_L1, e.headerRow);
        e.borderColor = json::text(o, "borderColor"_L1, e.borderColor);
        e.borderWidth = json::number(o, "borderWidth"_L1, e.borderWidth);
        e.headerBgColor = json::text(o, "headerBgColor"_L1, e.headerBgColor);
        e.headerTextColor = json::text(o, "headerTextColor"_L1, e.headerTextColor);
    } else if (e.type == elementtype::chart) {
        e.chartType = json::text(o, "chartType"_L1, e.chartType);
        // A label that is not a string becomes an empty one instead of being dropped, so the
        // labels after it keep their index.
        for (const QJsonValue &label : json::array(o, "labels"_L1))
            e.labels.append(label.toString());
        for (const QJsonValue &set : json::array(o, "datasets"_L1))
            e.datasets.append(ChartDataset::fromJson(set.toObject()));
        e.title = json::text(o, "title"_L1);
        e.showLegend = json::boolean(o, "showLegend"_L1, e.showLegend);
        // The same white as in toJson; the struct's own default is empty because text uses the
        // member too, with empty meaning transparent.
        e.bgColor = json::text(o, "bgColor"_L1, u"#ffffff"_s);
    } else if (e.type == elementtype::group) {
        for (const QJsonValue &child : json::array(o, "children"_L1))
            if (child.isObject())
                e.children.append(SlideElement::fromJson(child.toObject()));
    }
    // Uses e.type, not the raw "type" value, so a defaulted type filters the right keys. A shape
    // with "x", "fill" and "src" keeps only "src" here, because that key belongs to images.
    e.extra = unknownFields(o, e.type);
    return e;
}

} // namespace deck
