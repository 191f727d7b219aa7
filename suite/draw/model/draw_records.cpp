/*
 * Turns drawings, layers, elements and versions into JSON and back. Reading always yields a
 * record: each fromJson() supplies fallbacks, clamps several numbers to their range, and puts the
 * keys it does not know into extra. Writing goes the other way, with merged() adding extra to the
 * known fields. For elements, fieldsOf() decides by type which fields are written, while reading
 * takes them all. The lookups at the end search the lists in memory by id or sort a copy of them.
 */
#include "draw_records.h"

#include "suite/common/json_fields.h"

#include <algorithm>

namespace draw {

namespace {

QJsonArray numbers(const QList<double> &values)
{
    QJsonArray array;
    for (const double v : values)
        array.append(v);
    return array;
}

// Skips entries that are not numbers instead of putting 0 in their place: [1, "a", 3] gives [1,
// 3], so the result can be shorter than the array.
QList<double> numbersOf(const QJsonObject &object, QLatin1StringView key)
{
    QList<double> values;
    for (const QJsonValue &v : json::array(object, key))
        if (v.isDouble())
            values.append(v.toDouble());
    return values;
}

// A key already in base wins. With base {"title": "A"} and extra {"title": "B", "z": 1} the result
// is {"title": "A", "z": 1}, so a kept unknown field cannot overwrite a current value.
QJsonObject merged(QJsonObject base, const QJsonObject &extra)
{
    for (auto it = extra.constBegin(); it != extra.constEnd(); ++it)
        if (!base.contains(it.key()))
            base.insert(it.key(), it.value());
    return base;
}

} // namespace

QJsonObject Drawing::toJson() const
{
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("title"), title},
                  {QStringLiteral("createdAt"), createdAt},
                  {QStringLiteral("updatedAt"), updatedAt},
                  {QStringLiteral("background"), background},
                  {QStringLiteral("bgPattern"), bgPattern},
                  {QStringLiteral("snapEnabled"), snapEnabled},
                  {QStringLiteral("snapSize"), snapSize},
                  {QStringLiteral("width"), width},
                  {QStringLiteral("height"), height}};
    // An empty thumbnail leaves its key out altogether, and reading a missing key gives the empty
    // text again.
    if (!thumbnail.isEmpty())
        o.insert(QStringLiteral("thumbnail"), thumbnail);
    return merged(o, extra);
}

Drawing Drawing::fromJson(const QJsonObject &o)
{
    Drawing d;
    d.id = json::text(o, QLatin1StringView("id"));
    d.title = json::text(o, QLatin1StringView("title"), d.title);
    d.createdAt = json::text(o, QLatin1StringView("createdAt"));
    // Falls back to the creation time, so createdAt has to be read before this line.
    d.updatedAt = json::text(o, QLatin1StringView("updatedAt"), d.createdAt);
    d.background = json::text(o, QLatin1StringView("background"), d.background);
    d.bgPattern = json::text(o, QLatin1StringView("bgPattern"), d.bgPattern);
    d.snapEnabled = json::boolean(o, QLatin1StringView("snapEnabled"));
    // A missing size becomes 20, and the range is enforced on reading: 3 becomes 5, 72 becomes 50.
    d.snapSize = std::clamp(json::integer(o, QLatin1StringView("snapSize"), 20), 5, 50);
    // Neither side can be read as less than 100: a stored 0 or negative size becomes 100.
    d.width = std::max(100.0, json::number(o, QLatin1StringView("width"), 1920));
    d.height = std::max(100.0, json::number(o, QLatin1StringView("height"), 1080));
    d.thumbnail = json::text(o, QLatin1StringView("thumbnail"));
    // This list must name every key read above. A thumbnail key left in extra, for instance, would
    // be written back by merged() after the thumbnail had been cleared. A new field therefore
    // needs a line in toJson(), one above and one here.
    d.extra = json::without(o, {QLatin1StringView("id"), QLatin1StringView("title"), QLatin1StringView("createdAt"),
                                QLatin1StringView("updatedAt"), QLatin1StringView("background"), QLatin1StringView("bgPattern"),
                                QLatin1StringView("snapEnabled"), QLatin1StringView("snapSize"), QLatin1StringView("width"),
                                QLatin1StringView("height"), QLatin1StringView("thumbnail")});
    return d;
}

QJsonObject DrawingLayer::toJson() const
{
    return merged({{QStringLiteral("id"), id},
                   {QStringLiteral("drawingId"), drawingId},
                   {QStringLiteral("name"), name},
                   {QStringLiteral("visible"), visible},
                   {QStringLiteral("locked"), locked},
                   {QStringLiteral("opacity"), opacity},
                   {QStringLiteral("order"), order}},
                  extra);
}

DrawingLayer DrawingLayer::fromJson(const QJsonObject &o)
{
    DrawingLayer l;
    l.id = json::text(o, QLatin1StringView("id"));
    l.drawingId = json::text(o, QLatin1StringView("drawingId"));
    l.name = json::text(o, QLatin1StringView("name"));
    // A layer that says nothing about visibility is shown; with the usual false as fallback it
    // would vanish from the drawing.
    l.visible = json::boolean(o, QLatin1StringView("visible"), true);
    l.locked = json::boolean(o, QLatin1StringView("locked"));
    // Missing means fully opaque, and values outside the range are pulled in: 1.5 becomes 1, −0.2
    // becomes 0.
    l.opacity = std::clamp(json::number(o, QLatin1StringView("opacity"), 1), 0.0, 1.0);
    l.order = json::integer(o, QLatin1StringView("order"));
    l.extra = json::without(o, {QLatin1StringView("id"), QLatin1StringView("drawingId"), QLatin1StringView("name"),
                                QLatin1StringView("visible"), QLatin1StringView("locked"), QLatin1StringView("opacity"),
                                QLatin1StringView("order")});
    return l;
}

// Returns the fields of a type as bits joined with |, which toJson() and has() test with &. An
// unknown type gives 0, so has() is false for every field. A new element type needs a branch here
// before its own fields are written.
unsigned fieldsOf(const QString &type)
{
    // Strokes and texts keep their colour in "color". For the shapes below, the outline colour is
    // in "stroke" and its thickness in "strokeWidth", since their "width" is the size of the box.
    if (type == QLatin1String("stroke"))
        return FieldXY | FieldPoints | FieldColor | FieldWidth | FieldTension;
    if (type == QLatin1String("rect"))
        return FieldXY | FieldWidth | FieldHeight | FieldRotation | FieldFill | FieldStroke | FieldStrokeWidth | FieldCornerRadius | FieldDash;
    if (type == QLatin1String("ellipse"))
        return FieldXY | FieldRadii | FieldRotation | FieldFill | FieldStroke | FieldStrokeWidth;
    // No FieldXY here: the points of lines and arrows are absolute, so there is no origin to
    // store.
    if (type == QLatin1String("line") || type == QLatin1String("arrow"))
        return FieldPoints | FieldStroke | FieldStrokeWidth | FieldDash;
    if (type == QLatin1String("polygon"))
        return FieldKind | FieldXY | FieldWidth | FieldHeight | FieldRotation | FieldFill | FieldStroke | FieldStrokeWidth | FieldDash;
    if (type == QLatin1String("text"))
        return FieldXY | FieldText | FieldColor;
    if (type == QLatin1String("image"))
        return FieldXY | FieldWidth | FieldHeight | FieldRotation | FieldSrc;
    if (type == QLatin1String("group"))
        return FieldXY | FieldWidth | FieldHeight | FieldRotation | FieldChildren;
    return 0;
}

// Writes the fields common to all types, then those whose bit is set for this type. An ellipse
// thus gets x, y, radiusX and radiusY but no width or height, even if those members hold values.
QJsonObject DrawingElement::toJson() const
{
    const unsigned f = fieldsOf(type);
    QJsonObject o{{QStringLiteral("id"), id},
                  {QStringLiteral("type"), type},
                  {QStringLiteral("layerId"), layerId},
                  {QStringLiteral("locked"), locked},
                  {QStringLiteral("opacity"), opacity}};
    // Blend mode and shadow are written only when set, so that an element without them reads back
    // without them and compares equal. Fields chosen by the type are written even when empty or 0.
    if (!blendMode.isEmpty())
        o.insert(QStringLiteral("blendMode"), blendMode);
    if (shadow)
        o.insert(QStringLiteral("shadow"), QJsonObject{{QStringLiteral("color"), shadow->color},
                                                       {QStringLiteral("blur"), shadow->blur},
                                                       {QStringLiteral("offsetX"), shadow->offsetX},
                                                       {QStringLiteral("offsetY"), shadow->offsetY},
                                                       {QStringLiteral("opacity"), shadow->opacity}});
    if (f & FieldXY) {
        o.insert(QStringLiteral("x"), x);
        o.insert(QStringLiteral("y"), y);
    }
    if (f & FieldPoints)
        o.insert(QStringLiteral("points"), numbers(points));
    if (f & FieldColor)
        o.insert(QStringLiteral("color"), color);
    if (f & FieldWidth)
        o.insert(QStringLiteral("width"), width);
    if (f & FieldHeight)
        o.insert(QStringLiteral("height"), height);
    if (f & FieldRotation)
        o.insert(QStringLiteral("rotation"), rotation);
    if (f & FieldFill)
        o.insert(QStringLiteral("fill"), fill);
    if (f & FieldStroke)
        o.insert(QStringLiteral("stroke"), stroke);
    if (f & FieldStrokeWidth)
        o.insert(QStringLiteral("strokeWidth"), strokeWidth);
    // One bit covers two keys here, as it does for the position, the radii and the text fields;
    // they are written together or not at all.
    if (f & FieldTension) {
        o.insert(QStringLiteral("tension"), tension);
        o.insert(QStringLiteral("tool"), tool);
    }
    if (f & FieldCornerRadius)
        o.insert(QStringLiteral("cornerRadius"), cornerRadius);
    if (f & FieldDash)
        o.insert(QStringLiteral("dash"), numbers(dash));
    if (f & FieldRadii) {
        o.insert(QStringLiteral("radiusX"), radiusX);
        o.insert(QStringLiteral("radiusY"), radiusY);
    }
    if (f & FieldKind)
        o.insert(QStringLiteral("kind"), kind);
    if (f & FieldText) {
        o.insert(QStringLiteral("content"), content);
        o.insert(QStringLiteral("fontSize"), fontSize);
        o.insert(QStringLiteral("fontFamily"), fontFamily);
        o.insert(QStringLiteral("bold"), bold);
        o.insert(QStringLiteral("italic"), italic);
        o.insert(QStringLiteral("align"), align);
    }
    if (f & FieldSrc)
        o.insert(QStringLiteral("src"), src);
    if (f & FieldChildren)
        o.insert(QStringLiteral("childIds"), QJsonArray::fromStringList(childIds));
    return merged(o, extra);
}

// Reads every known field whatever the type, so a field the type does not use simply keeps its
// fallback. The choice by type is made on writing.
DrawingElement DrawingElement::fromJson(const QJsonObject &o)
{
    DrawingElement e;
    const auto num = [&o](const char *key, double fallback = 0) { return json::number(o, QLatin1StringView(key), fallback); };
    const auto txt = [&o](const char *key, const QString &fallback = {}) { return json::text(o, QLatin1StringView(key), fallback); };
    e.id = txt("id");
    e.type = txt("type");
    e.layerId = txt("layerId");
    e.locked = json::boolean(o, QLatin1StringView("locked"));
    e.opacity = std::clamp(num("opacity", 1), 0.0, 1.0);
    e.rotation = num("rotation");
    e.blendMode = txt("blendMode");
    // Only an object counts as a shadow; a missing key or null leaves the optional empty. An empty
    // object does give a shadow, with all the defaults of the struct.
    if (o.value(QLatin1StringView("shadow")).isObject()) {
        const QJsonObject s = o.value(QLatin1StringView("shadow")).toObject();
        Shadow shadow;
        shadow.color = json::text(s, QLatin1StringView("color"), shadow.color);
        // Each number falls back to the struct's default and is then limited: a blur of 50 becomes
        // 30, and an offset of −35 becomes −20.
        shadow.blur = std::clamp(json::number(s, QLatin1StringView("blur"), shadow.blur), 0.0, 30.0);
        shadow.offsetX = std::clamp(json::number(s, QLatin1StringView("offsetX"), shadow.offsetX), -20.0, 20.0);
        shadow.offsetY = std::clamp(json::number(s, QLatin1StringView("offsetY"), shadow.offsetY), -20.0, 20.0);
        shadow.opacity = std::clamp(json::number(s, QLatin1StringView("opacity"), shadow.opacity), 0.0, 1.0);
        e.shadow = shadow;
    }
    e.x = num("x");
    e.y = num("y");
    e.width = num("width");
    e.height = num("height");
    e.points = numbersOf(o, QLatin1StringView("points"));
    e.color = txt("color");
    e.fill = txt("fill");
    e.stroke = txt("stroke");
    e.strokeWidth = num("strokeWidth");
    e.tension = std::clamp(num("tension"), 0.0, 1.0);
    e.tool = txt("tool");
    e.cornerRadius = std::clamp(num("cornerRadius"), 0.0, 100.0);
    e.dash = numbersOf(o, QLatin1StringView("dash"));
    e.radiusX = num("radiusX");
    e.radiusY = num("radiusY");
    e.kind = txt("kind");
    e.content = txt("content");
    // A missing size becomes 16, which lies inside the limits; a stored 4 becomes 8 and a stored
    // 200 becomes 120.
    e.fontSize = std::clamp(num("fontSize", 16), 8.0, 120.0);
    e.fontFamily = txt("fontFamily");
    e.bold = json::boolean(o, QLatin1StringView("bold"));
    e.italic = json::boolean(o, QLatin1StringView("italic"));
    // The fallback is the member's own default, "left", and not the empty text the other text
    // fields get.
    e.align = txt("align", e.align);
    e.src = txt("src");
    e.childIds = json::strings(o, QLatin1StringView("childIds"));
    // The keys of all types are taken out, not just those of this one. A "shadow" or "blendMode"
    // left in extra would come back through merged() after it had been removed from the element.
    // Each field added above must be named here too.
    e.extra = json::without(
        o, {QLatin1StringView("id"), QLatin1StringView("type"), QLatin1StringView("layerId"), QLatin1StringView("locked"),
            QLatin1StringView("opacity"), QLatin1StringView("rotation"), QLatin1StringView("blendMode"), QLatin1StringView("shadow"),
            QLatin1StringView("x"), QLatin1StringView("y"), QLatin1StringView("width"), QLatin1StringView("height"),
            QLatin1StringView("points"), QLatin1StringView("color"), QLatin1StringView("fill"), QLatin1StringView("stroke"),
            QLatin1StringView("strokeWidth"), QLatin1StringView("tension"), QLatin1StringView("tool"), QLatin1StringView("cornerRadius"),
            QLatin1StringView("dash"), QLatin1StringView("radiusX"), QLatin1StringView("radiusY"), QLatin1StringView("kind"),
            QLatin1StringView("content"), QLatin1StringView("fontSize"), QLatin1StringView("fontFamily"), QLatin1StringView("bold"),
            QLatin1StringView("italic"), QLatin1StringView("align"), QLatin1StringView("src"), QLatin1StringView("childIds")});
    return e;
}

// A version carries its own full lists of elements and layers, stored beside the current ones
// rather than as differences from them.
QJsonObject DrawingVersion::toJson() const
{
    return merged({{QStringLiteral("id"), id},
                   {QStringLiteral("drawingId"), drawingId},
                   {QStringLiteral("label"), label},
                   {QStringLiteral("timestamp"), timestamp},
                   {QStringLiteral("snapshot"), json::fromRecords(snapshot)},
                   {QStringLiteral("layerSnapshot"), json::fromRecords(layerSnapshot)}},
                  extra);
}

DrawingVersion DrawingVersion::fromJson(const QJsonObject &o)
{
    DrawingVersion v;
    v.id = json::text(o, QLatin1StringView("id"));
    v.drawingId = json::text(o, QLatin1StringView("drawingId"));
    v.label = json::text(o, QLatin1StringView("label"));
    v.timestamp = json::text(o, QLatin1StringView("timestamp"));
    v.snapshot = json::records<DrawingElement>(o, QLatin1StringView("snapshot"));
    v.layerSnapshot = json::records<DrawingLayer>(o, QLatin1StringView("layerSnapshot"));
    v.extra = json::without(o, {QLatin1StringView("id"), QLatin1StringView("drawingId"), QLatin1StringView("label"),
                                QLatin1StringView("timestamp"), QLatin1StringView("snapshot"), QLatin1StringView("layerSnapshot")});
    return v;
}

QJsonObject DrawingContent::toJson() const
{
    return {{QStringLiteral("layers"), json::fromRecords(layers)},
            {QStringLiteral("elements"), json::fromRecords(elements)},
            {QStringLiteral("versions"), json::fromRecords(versions)}};
}

// A file without one of these arrays is still read; the caller must be ready for a drawing with no
// layer.
DrawingContent DrawingContent::fromJson(const QJsonObject &o)
{
    DrawingContent c;
    c.layers = json::records<DrawingLayer>(o, QLatin1StringView("layers"));
    c.elements = json::records<DrawingElement>(o, QLatin1StringView("elements"));
    c.versions = json::records<DrawingVersion>(o, QLatin1StringView("versions"));
    return c;
}

// Returns the first layer with this id, or nullptr when there is none. The pointer leads into the
// layers list, so adding or removing layers can leave it dangling; keep the id rather than the
// pointer.
const DrawingLayer *DrawingContent::layer(const QString &id) const
{
    for (const DrawingLayer &l : layers)
        if (l.id == id)
            return &l;
    return nullptr;
}

// The pointer leads into the elements list and holds only until that list changes. An unknown id
// gives nullptr.
const DrawingElement *DrawingContent::element(const QString &id) const
{
    const qsizetype i = elementIndex(id);
    return i < 0 ? nullptr : &elements[i];
}

// Searches from the front and returns the first match, or −1, which must be checked before
// indexing. The index also stops being valid once elements are inserted, removed or reordered
// before it.
qsizetype DrawingContent::elementIndex(const QString &id) const
{
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (elements[i].id == id)
            return i;
    return -1;
}

// Sorts a copy, so the stored list keeps its sequence. The sort is stable: layers with the same
// order stay as they stand in the list. A, B, C with orders 1, 0, 1 come out as B, A, C.
QList<DrawingLayer> DrawingContent::layersByOrder() const
{
    QList<DrawingLayer> sorted = layers;
    std::stable_sort(sorted.begin(), sorted.end(), [](const DrawingLayer &a, const DrawingLayer &b) { return a.order < b.order; });
    return sorted;
}

// The list is built on the first call and shared from then on, so the returned reference, and
// pointers to its entries, stay valid while the program runs.
const QList<DashPreset> &dashPresets()
{
    static const QList<DashPreset> presets{{"none", {}}, {"dashed", {8, 4}}, {"dotted", {2, 4}}, {"dashDot", {8, 4, 2, 4}}, {"long", {16, 8}}};
    return presets;
}

} // namespace draw
