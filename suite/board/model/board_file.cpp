/*
 * Writes a board's elements and connectors as JSON text and reads such text back as all or
 * nothing. readBoardFile parses the bytes and hands the object to readBoardObject, which runs each
 * item through a check returning a problem text, empty when there is none, and converts it only
 * after it passes. The first problem is logged and ends the read. withNewIds works on content
 * already read and gives it ids of its own, keeping the links inside it intact.
 */
#include "board_file.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <cmath>

namespace board {

Q_LOGGING_CATEGORY(lcBoardFile, "nimbeo.board.file")

namespace {

using namespace Qt::Literals::StringLiterals;

// Far beyond any real board, small enough that no arithmetic on it overflows.
constexpr double kCoordinateLimit = 1e7;
// Applies separately to elements, connectors and each childIds list, so 50000 elements together
// with 50000 connectors still pass.
constexpr qsizetype kMaxItems = 50000;
// Counts single values, not points: 200000 values make 100000 x, y pairs.
constexpr qsizetype kMaxPointValues = 200000;

// A missing or null field counts as valid, since the numbers are optional in the file; a present
// one must be a JSON number, so "12" in quotes fails. Both bounds are inclusive.
bool finiteNumber(const QJsonObject &o, QLatin1StringView key, double low, double high)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined() || v.isNull())
        return true;
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    return std::isfinite(d) && d >= low && d <= high;
}

bool optionalText(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    return v.isUndefined() || v.isNull() || v.isString();
}

// Unlike optionalText, an explicit null is refused here; only a missing key or an array made up of
// strings passes.
bool textList(const QJsonObject &o, QLatin1StringView key)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return true;
    if (!v.isArray())
        return false;
    const QJsonArray a = v.toArray();
    return a.size() <= kMaxItems && std::all_of(a.begin(), a.end(), [](const QJsonValue &item) { return item.isString(); });
}

// Returns the first problem found, or an empty string for a usable element. The fields are checked
// whatever the type, so a sticky with a bad strokeWidth is refused too.
QString validElementProblem(const QJsonObject &o)
{
    static const QStringList types{u"sticky"_s, u"text"_s, u"shape"_s, u"image"_s, u"frame"_s, u"draw"_s, u"group"_s};
    if (!o.value("id"_L1).isString() || !types.contains(o.value("type"_L1).toString()))
        return u"an element without id or of an unknown type"_s;
    const double L = kCoordinateLimit;
    // Zero width or height is allowed, a negative one is not. The zIndex bound of 1e9 keeps the
    // value inside the int that BoardElement stores it in.
    const bool numbers = finiteNumber(o, "x"_L1, -L, L) && finiteNumber(o, "y"_L1, -L, L)
        && finiteNumber(o, "width"_L1, 0, L) && finiteNumber(o, "height"_L1, 0, L)
        && finiteNumber(o, "rotation"_L1, -36000, 36000) && finiteNumber(o, "opacity"_L1, 0, 1)
        && finiteNumber(o, "zIndex"_L1, -1e9, 1e9) && finiteNumber(o, "fontSize"_L1, 1, 1000)
        && finiteNumber(o, "strokeWidth"_L1, 0, 100) && finiteNumber(o, "cornerRadius"_L1, 0, 1000);
    if (!numbers)
        return u"a number out of range"_s;
    for (const auto key : {"color"_L1, "content"_L1, "fontFamily"_L1, "align"_L1, "kind"_L1, "fill"_L1, "stroke"_L1,
                           "label"_L1, "src"_L1, "fit"_L1})
        if (!optionalText(o, key))
            return u"a text field that is no text"_s;
    for (const auto key : {"locked"_L1, "bold"_L1, "italic"_L1, "strokeDash"_L1}) {
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isNull() && !v.isBool())
            return u"a switch that is no boolean"_s;
    }
    if (!textList(o, "childIds"_L1))
        return u"children that are not ids"_s;
    // optionalText has already refused a src of another kind, so an empty string here means
    // absent, null or really empty, and all three pass.
    const QString src = o.value("src"_L1).toString();
    if (!src.isEmpty() && !src.startsWith("data:image/"_L1))
        return u"a picture that is not a data: URL"_s;
    const QJsonValue points = o.value("points"_L1);
    if (!points.isUndefined()) {
        if (!points.isArray() || points.toArray().size() > kMaxPointValues)
            return u"stroke points that are not a list"_s;
        for (const QJsonValue &p : points.toArray())
            if (!p.isDouble() || !std::isfinite(p.toDouble()) || std::abs(p.toDouble()) > L)
                return u"a stroke point out of range"_s;
    }
    return {};
}

QString validConnectorProblem(const QJsonObject &o)
{
    for (const auto key : {"id"_L1, "fromId"_L1, "toId"_L1})
        if (!o.value(key).isString())
            return u"a connector without its ids"_s;
    static const QStringList styles{u"straight"_s, u"curved"_s, u"elbow"_s};
    static const QStringList heads{u"none"_s, u"open"_s, u"filled"_s, u"diamond"_s};
    // A null style is refused, as its toString is empty and not in the list, while a null arrow
    // head below counts as absent.
    const QJsonValue style = o.value("style"_L1);
    if (!style.isUndefined() && !styles.contains(style.toString()))
        return u"an unknown connector style"_s;
    for (const auto key : {"startArrow"_L1, "endArrow"_L1}) {
        const QJsonValue v = o.value(key);
        if (!v.isUndefined() && !v.isNull() && !heads.contains(v.toString()))
            return u"an unknown arrow head"_s;
    }
    for (const auto key : {"fromAnchor"_L1, "toAnchor"_L1, "label"_L1, "color"_L1})
        if (!optionalText(o, key))
            return u"a text field that is no text"_s;
    if (!finiteNumber(o, "strokeWidth"_L1, 0, 100))
        return u"a number out of range"_s;
    return {};
}

} // namespace

QByteArray boardFileText(const BoardContent &content)
{
    const QJsonObject file{{"elements"_L1, json::fromRecords(content.elements)},
                           {"connectors"_L1, json::fromRecords(content.connectors)}};
    // Qt indents by four; texts never hold a raw line break, so halving each line's
    // leading spaces gives two.
    const QList<QByteArray> lines = QJsonDocument(file).toJson(QJsonDocument::Indented).split('\n');
    QByteArray out;
    out.reserve(QJsonDocument(file).toJson(QJsonDocument::Compact).size() * 2);
    // The indented JSON ends in a line break, so the last piece is empty; writing breaks only
    // between pieces gives back that single final one. A line indented by 8 spaces comes out with
    // 4.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        qsizetype spaces = 0;
        while (spaces < line.size() && line[spaces] == ' ')
            ++spaces;
        out.append(QByteArray(spaces / 2, ' ')).append(line.mid(spaces));
        if (i + 1 < lines.size())
            out.append('\n');
    }
    return out;
}

std::optional<BoardContent> readBoardObject(const QJsonObject &object)
{
    const QJsonValue elements = object.value("elements"_L1);
    const QJsonValue connectors = object.value("connectors"_L1);
    if (!elements.isArray() || !connectors.isArray())
        return std::nullopt;
    if (elements.toArray().size() > kMaxItems || connectors.toArray().size() > kMaxItems)
        return std::nullopt;
    BoardContent content;
    for (const QJsonValue &item : elements.toArray()) {
        const QString problem = item.isObject() ? validElementProblem(item.toObject()) : u"an element that is no object"_s;
        if (!problem.isEmpty()) {
            qCInfo(lcBoardFile).noquote() << "Board file refused:" << problem;
            return std::nullopt;
        }
        content.elements.append(BoardElement::fromJson(item.toObject()));
    }
    for (const QJsonValue &item : connectors.toArray()) {
        const QString problem = item.isObject() ? validConnectorProblem(item.toObject()) : u"a connector that is no object"_s;
        if (!problem.isEmpty()) {
            qCInfo(lcBoardFile).noquote() << "Board file refused:" << problem;
            return std::nullopt;
        }
        content.connectors.append(BoardConnector::fromJson(item.toObject()));
    }
    return content;
}

std::optional<BoardContent> readBoardFile(const QByteArray &text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return readBoardObject(document.object());
}

// newId must return a different id on each call; it is called once per element and once per
// connector. With elements a, a, b and new ids n1, n2, n3 the map holds a to n1 and b to n3, so a
// connector from a to b then runs from n1 to n3, and the second a becomes n2 with nothing pointing
// at it.
BoardContent withNewIds(const BoardContent &content, const std::function<QString()> &newId)
{
    // An id the file repeats still gives every element its own; references follow the first.
    QList<QString> fresh;
    QHash<QString, QString> ids;
    for (const BoardElement &e : content.elements) {
        fresh.append(newId());
        if (!ids.contains(e.id))
            ids.insert(e.id, fresh.last());
    }
    auto mapped = [&ids](const QString &id) { return ids.value(id, id); };
    // The map is complete before any reference is rewritten, because a frame may list a child that
    // comes later in the list.
    BoardContent next = content;
    for (qsizetype i = 0; i < next.elements.size(); ++i) {
        BoardElement &e = next.elements[i];
        e.id = fresh[i];
        for (QString &child : e.childIds)
            child = mapped(child);
    }
    for (BoardConnector &c : next.connectors) {
        c.id = newId();
        c.fromId = mapped(c.fromId);
        c.toId = mapped(c.toId);
    }
    return next;
}

} // namespace board
