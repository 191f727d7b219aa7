/*
 * Converts the board records to and from JSON and holds the fixed lists of colours and shape
 * kinds. Each fromJson reads the keys it knows, using a default where one is missing, and puts the
 * rest into extra; each toJson starts from extra and writes the known keys over it. A key
 * therefore has to be named in three places of a record: the read, the write and the key list
 * given to json::without. Boards nest versions, and both nest elements and connectors, through
 * json::records and json::fromRecords.
 */
#include "board_records.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace board {

namespace {

using namespace Qt::Literals::StringLiterals;

QJsonArray numbers(const QList<double> &values)
{
    QJsonArray array;
    for (double v : values)
        array.append(v);
    return array;
}

QList<double> numbersOf(const QJsonObject &object, QLatin1StringView key)
{
    QList<double> values;
    const QJsonArray array = json::array(object, key);
    values.reserve(array.size());
    for (const QJsonValue &v : array)
        if (v.isDouble())
            values.append(v.toDouble());
    return values;
}

// Leaves an empty text out of the object, so that an absent optional field stays absent after
// reading and writing instead of coming back as an empty string.
void putText(QJsonObject &object, QLatin1StringView key, const QString &value)
{
    if (!value.isEmpty())
        object.insert(key, value);
}

} // namespace

// The same two types get childIds written in toJson; a further container type has to be added in
// both places, and to the type list of validElementProblem.
bool BoardElement::holdsChildren() const { return type == "frame"_L1 || type == "group"_L1; }

// Writes the shared fields for each type, then just those of its own type. fromJson reads fields
// whatever the type, so a fill on a sticky ends up in memory but not in the written JSON.
QJsonObject BoardElement::toJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("type"_L1, type);
    o.insert("x"_L1, x);
    o.insert("y"_L1, y);
    o.insert("width"_L1, width);
    o.insert("height"_L1, height);
    o.insert("rotation"_L1, rotation);
    o.insert("locked"_L1, locked);
    o.insert("opacity"_L1, opacity);
    o.insert("zIndex"_L1, zIndex);
    if (type == "sticky"_L1) {
        o.insert("color"_L1, color);
        o.insert("content"_L1, content);
        o.insert("fontSize"_L1, fontSize);
    } else if (type == "text"_L1) {
        o.insert("content"_L1, content);
        o.insert("fontSize"_L1, fontSize);
        o.insert("fontFamily"_L1, fontFamily);
        o.insert("bold"_L1, bold);
        o.insert("italic"_L1, italic);
        o.insert("color"_L1, color);
        o.insert("align"_L1, align);
    } else if (type == "shape"_L1) {
        o.insert("kind"_L1, kind);
        o.insert("fill"_L1, fill);
        o.insert("stroke"_L1, stroke);
        o.insert("strokeWidth"_L1, strokeWidth);
        o.insert("strokeDash"_L1, strokeDash);
        putText(o, "label"_L1, label);
        // The optional keeps a radius of 0 apart from no radius: 0 is written as a number, an
        // unset one leaves the key out.
        if (cornerRadius)
            o.insert("cornerRadius"_L1, *cornerRadius);
    } else if (type == "image"_L1) {
        o.insert("src"_L1, src);
        o.insert("fit"_L1, fit);
    } else if (type == "frame"_L1) {
        o.insert("label"_L1, label);
        o.insert("fill"_L1, fill);
        o.insert("stroke"_L1, stroke);
        o.insert("childIds"_L1, QJsonArray::fromStringList(childIds));
    } else if (type == "draw"_L1) {
        o.insert("points"_L1, numbers(points));
        o.insert("stroke"_L1, stroke);
        o.insert("strokeWidth"_L1, strokeWidth);
    } else if (type == "group"_L1) {
        o.insert("childIds"_L1, QJsonArray::fromStringList(childIds));
    }
    return o;
}

BoardElement BoardElement::fromJson(const QJsonObject &o)
{
    BoardElement e;
    e.id = json::text(o, "id"_L1);
    e.type = json::text(o, "type"_L1);
    e.x = json::number(o, "x"_L1);
    e.y = json::number(o, "y"_L1);
    e.width = json::number(o, "width"_L1);
    e.height = json::number(o, "height"_L1);
    e.rotation = json::number(o, "rotation"_L1);
    e.locked = json::boolean(o, "locked"_L1);
    // The defaults given for opacity, fontSize and strokeWidth equal the initial values in
    // BoardElement; they must stay equal, or an element read without the field would differ from
    // one made in code.
    e.opacity = json::number(o, "opacity"_L1, 1);
    e.zIndex = json::integer(o, "zIndex"_L1);
    e.color = json::text(o, "color"_L1);
    e.content = json::text(o, "content"_L1);
    e.fontSize = json::number(o, "fontSize"_L1, 14);
    e.fontFamily = json::text(o, "fontFamily"_L1);
    e.bold = json::boolean(o, "bold"_L1);
    e.italic = json::boolean(o, "italic"_L1);
    e.align = json::text(o, "align"_L1);
    e.kind = json::text(o, "kind"_L1);
    e.fill = json::text(o, "fill"_L1);
    e.stroke = json::text(o, "stroke"_L1);
    e.strokeWidth = json::number(o, "strokeWidth"_L1, 2);
    e.strokeDash = json::boolean(o, "strokeDash"_L1);
    e.label = json::text(o, "label"_L1);
    if (o.value("cornerRadius"_L1).isDouble())
        e.cornerRadius = o.value("cornerRadius"_L1).toDouble();
    e.src = json::text(o, "src"_L1);
    e.fit = json::text(o, "fit"_L1);
    e.childIds = json::strings(o, "childIds"_L1);
    e.points = numbersOf(o, "points"_L1);
    // If a known key were missing from this list it would also stay in extra, and clearing
    // cornerRadius, say, would then bring the old value back on the next write.
    e.extra = json::without(o, {"id"_L1, "type"_L1, "x"_L1, "y"_L1, "width"_L1, "height"_L1, "rotation"_L1,
                                "locked"_L1, "opacity"_L1, "zIndex"_L1, "color"_L1, "content"_L1, "fontSize"_L1,
                                "fontFamily"_L1, "bold"_L1, "italic"_L1, "align"_L1, "kind"_L1, "fill"_L1,
                                "stroke"_L1, "strokeWidth"_L1, "strokeDash"_L1, "label"_L1, "cornerRadius"_L1,
                                "src"_L1, "fit"_L1, "childIds"_L1, "points"_L1});
    return e;
}

QJsonObject BoardConnector::toJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("fromId"_L1, fromId);
    o.insert("fromAnchor"_L1, fromAnchor);
    o.insert("toId"_L1, toId);
    o.insert("toAnchor"_L1, toAnchor);
    o.insert("style"_L1, style);
    o.insert("label"_L1, label);
    o.insert("color"_L1, color);
    o.insert("strokeWidth"_L1, strokeWidth);
    o.insert("strokeDash"_L1, strokeDash);
    putText(o, "startArrow"_L1, startArrow);
    putText(o, "endArrow"_L1, endArrow);
    return o;
}

// A connector holding just id, fromId and toId reads as an elbow from the right anchor to the left
// one, coloured #64748b and 2 wide. Writing it spells out those defaults but leaves both arrow
// keys out, so startHead and endHead go on choosing the heads.
BoardConnector BoardConnector::fromJson(const QJsonObject &o)
{
    BoardConnector c;
    c.id = json::text(o, "id"_L1);
    c.fromId = json::text(o, "fromId"_L1);
    c.fromAnchor = json::text(o, "fromAnchor"_L1, u"right"_s);
    c.toId = json::text(o, "toId"_L1);
    c.toAnchor = json::text(o, "toAnchor"_L1, u"left"_s);
    c.style = json::text(o, "style"_L1, u"elbow"_s);
    c.label = json::text(o, "label"_L1);
    c.color = json::text(o, "color"_L1, u"#64748b"_s);
    c.strokeWidth = json::number(o, "strokeWidth"_L1, 2);
    c.strokeDash = json::boolean(o, "strokeDash"_L1);
    c.startArrow = json::text(o, "startArrow"_L1);
    c.endArrow = json::text(o, "endArrow"_L1);
    c.extra = json::without(o, {"id"_L1, "fromId"_L1, "fromAnchor"_L1, "toId"_L1, "toAnchor"_L1, "style"_L1,
                                "label"_L1, "color"_L1, "strokeWidth"_L1, "strokeDash"_L1, "startArrow"_L1,
                                "endArrow"_L1});
    return c;
}

QJsonObject BoardVersion::toJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("label"_L1, label);
    // JSON numbers are doubles here, exact for whole numbers up to 2^53, about 9.0e15; a
    // present-day time in milliseconds is near 1.8e12, so no digit is lost.
    o.insert("timestamp"_L1, double(timestamp));
    o.insert("snapshot"_L1, QJsonObject{{"elements"_L1, json::fromRecords(snapshot.elements)},
                                        {"connectors"_L1, json::fromRecords(snapshot.connectors)}});
    o.insert("auto"_L1, automatic);
    return o;
}

BoardVersion BoardVersion::fromJson(const QJsonObject &o)
{
    BoardVersion v;
    v.id = json::text(o, "id"_L1);
    v.label = json::text(o, "label"_L1);
    v.timestamp = json::wholeNumber(o, "timestamp"_L1, 0, std::numeric_limits<qint64>::max());
    const QJsonObject snapshot = o.value("snapshot"_L1).toObject();
    v.snapshot.elements = json::records<BoardElement>(snapshot, "elements"_L1);
    v.snapshot.connectors = json::records<BoardConnector>(snapshot, "connectors"_L1);
    v.automatic = json::boolean(o, "auto"_L1);
    v.extra = json::without(o, {"id"_L1, "label"_L1, "timestamp"_L1, "snapshot"_L1, "auto"_L1});
    return v;
}

const BoardElement *Board::element(const QString &elementId) const
{
    const qsizetype i = elementIndex(elementId);
    return i < 0 ? nullptr : &elements[i];
}

// The pointer goes into the elements list and holds only until an element is next added or
// removed. Taking it detaches a list shared with a copy of the board, so edits through it do not
// reach the copy.
BoardElement *Board::element(const QString &elementId)
{
    const qsizetype i = elementIndex(elementId);
    return i < 0 ? nullptr : &elements[i];
}

// Searches from the front, so the first of two elements with one id is found.
qsizetype Board::elementIndex(const QString &elementId) const
{
    for (qsizetype i = 0; i < elements.size(); ++i)
        if (elements[i].id == elementId)
            return i;
    return -1;
}

const BoardConnector *Board::connector(const QString &connectorId) const
{
    for (const BoardConnector &c : connectors)
        if (c.id == connectorId)
            return &c;
    return nullptr;
}

// A part switched off has no key at all in the result, since fromJson never leaves elements or
// versions in extra. A writer can then add its own without clashing.
QJsonObject Board::toJson(bool withVersions, bool withElements) const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("title"_L1, title);
    putText(o, "folderId"_L1, folderId);
    if (withElements)
        o.insert("elements"_L1, json::fromRecords(elements));
    o.insert("connectors"_L1, json::fromRecords(connectors));
    o.insert("background"_L1, background);
    putText(o, "bgColor"_L1, bgColor);
    o.insert("snapEnabled"_L1, snapEnabled);
    o.insert("snapSize"_L1, snapSize);
    if (withVersions)
        o.insert("versions"_L1, json::fromRecords(versions));
    // An empty order is written as [], which reads back as set; an unset one has no key.
    if (presentationOrder)
        o.insert("presentationOrder"_L1, QJsonArray::fromStringList(*presentationOrder));
    o.insert("createdAt"_L1, createdAt);
    o.insert("updatedAt"_L1, updatedAt);
    return o;
}

Board Board::fromJson(const QJsonObject &o)
{
    Board b;
    b.id = json::text(o, "id"_L1);
    // Passing the field's own value as the fallback keeps the default title in one place, the
    // struct. The same goes for background here and for the folder colour.
    b.title = json::text(o, "title"_L1, b.title);
    b.folderId = json::text(o, "folderId"_L1);
    b.elements = json::records<BoardElement>(o, "elements"_L1);
    b.connectors = json::records<BoardConnector>(o, "connectors"_L1);
    b.background = json::text(o, "background"_L1, b.background);
    b.bgColor = json::text(o, "bgColor"_L1);
    b.snapEnabled = json::boolean(o, "snapEnabled"_L1, true);
    // Keeps the snap size within 10 to 100 whatever the file says: 5 becomes 10, 250 becomes 100,
    // and a missing value gives 20.
    b.snapSize = std::clamp(json::integer(o, "snapSize"_L1, 20), 10, 100);
    b.versions = json::records<BoardVersion>(o, "versions"_L1);
    if (o.value("presentationOrder"_L1).isArray())
        b.presentationOrder = json::strings(o, "presentationOrder"_L1);
    b.createdAt = json::text(o, "createdAt"_L1);
    b.updatedAt = json::text(o, "updatedAt"_L1);
    b.extra = json::without(o, {"id"_L1, "title"_L1, "folderId"_L1, "elements"_L1, "connectors"_L1,
                                "background"_L1, "bgColor"_L1, "snapEnabled"_L1, "snapSize"_L1, "versions"_L1,
                                "presentationOrder"_L1, "createdAt"_L1, "updatedAt"_L1});
    return b;
}

QJsonObject BoardFolder::toJson() const
{
    QJsonObject o = extra;
    o.insert("id"_L1, id);
    o.insert("name"_L1, name);
    o.insert("color"_L1, color);
    o.insert("createdAt"_L1, createdAt);
    return o;
}

BoardFolder BoardFolder::fromJson(const QJsonObject &o)
{
    BoardFolder f;
    f.id = json::text(o, "id"_L1);
    f.name = json::text(o, "name"_L1);
    f.color = json::text(o, "color"_L1, f.color);
    f.createdAt = json::text(o, "createdAt"_L1);
    f.extra = json::without(o, {"id"_L1, "name"_L1, "color"_L1, "createdAt"_L1});
    return f;
}

// The first entry equals the initial colour in BoardFolder; change both together. The list is
// built on the first call and lives until the program ends.
const QStringList &folderColors()
{
    static const QStringList colors{u"#f97316"_s, u"#3b82f6"_s, u"#10b981"_s,
                                    u"#8b5cf6"_s, u"#ec4899"_s, u"#f59e0b"_s};
    return colors;
}

// The first entry is also what stickyColor falls back to, so the list must not be empty and yellow
// must stay first.
const QList<StickyColor> &stickyColors()
{
    static const QList<StickyColor> colors{
        {u"yellow"_s, u"#fef08a"_s, u"#facc15"_s}, {u"pink"_s, u"#fbcfe8"_s, u"#f472b6"_s},
        {u"blue"_s, u"#bfdbfe"_s, u"#60a5fa"_s},   {u"green"_s, u"#bbf7d0"_s, u"#4ade80"_s},
        {u"purple"_s, u"#e9d5ff"_s, u"#c084fc"_s}, {u"orange"_s, u"#fed7aa"_s, u"#fb923c"_s},
    };
    return colors;
}

// Names are compared with case: "pink" gives #fbcfe8 with outline #f472b6, while "Pink" or an
// empty name gives yellow, #fef08a. The result refers into the static list, not to a copy.
const StickyColor &stickyColor(const QString &name)
{
    for (const StickyColor &c : stickyColors())
        if (c.name == name)
            return c;
    return stickyColors().first();
}

const QStringList &shapeKinds()
{
    static const QStringList kinds{u"rect"_s,    u"ellipse"_s, u"diamond"_s,       u"triangle"_s,
                                   u"arrow-right"_s, u"star"_s, u"hexagon"_s,    u"parallelogram"_s,
                                   u"cylinder"_s, u"callout"_s, u"cross"_s};
    return kinds;
}

} // namespace board
