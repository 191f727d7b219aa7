/*
 * Converts cells, their formats and their comments to and from JSON. Each fromJson() reads the
 * known keys into typed fields and gathers the unknown ones in `extra`; each toJson() starts from
 * `extra` and writes the known fields over it, so foreign fields survive a load and a save. Cell
 * keeps its less common parts behind a shared pointer: rare() reads them, and editRare() clones
 * them first when another record shares them.
 */
#include "cell.h"

#include "suite/common/json_fields.h"

#include <QJsonArray>

namespace sheets {
namespace {

using L = QLatin1String;

// The test is on presence, not on the value: an explicit false is written as false, while an
// absent field writes no key.
void putBool(QJsonObject &o, L key, const std::optional<bool> &v)
{
    if (v)
        o.insert(key, *v);
}

void putNumber(QJsonObject &o, L key, const std::optional<double> &v)
{
    if (v)
        o.insert(key, *v);
}

// Null and empty differ here: a null text writes no key, while a non-null "" is written as an
// empty string.
void putText(QJsonObject &o, L key, const QString &v)
{
    if (!v.isNull())
        o.insert(key, v);
}

// A value of another type reads as absent, with no conversion: the number 1 does not become true.
// CellFormat::fromJson() checks the types again to keep such values in `extra`.
std::optional<bool> takeBool(const QJsonObject &o, L key)
{
    const QJsonValue v = o.value(key);
    return v.isBool() ? std::optional<bool>(v.toBool()) : std::nullopt;
}

std::optional<double> takeNumber(const QJsonObject &o, L key)
{
    const QJsonValue v = o.value(key);
    return v.isDouble() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

QString takeText(const QJsonObject &o, L key)
{
    const QJsonValue v = o.value(key);
    return v.isString() ? v.toString() : QString();
}

// This list decides both which keys are taken out of `extra` and which are checked for an
// unexpected type. A new format field must be added here as well as to toJson() and fromJson(). If
// it were left out, its loaded value would also stay in `extra` and would be written again after
// the field itself was cleared.
const std::initializer_list<QLatin1StringView> kFormatKeys = {
    L("bold"), L("italic"), L("underline"), L("strikethrough"), L("superscript"), L("subscript"), L("wrap"),
    L("fontSize"), L("rotate"), L("paddingLeft"), L("fontFamily"), L("color"), L("bgColor"), L("align"),
    L("numberFormat"), L("borderTop"), L("borderRight"), L("borderBottom"), L("borderLeft"), L("dataBar"),
    L("sparkline")};

} // namespace

QJsonObject CellFormat::toJson() const
{
    // `extra` goes in first so that a typed field replaces a leftover value of the same name. If
    // `extra` holds "bold": "yes" and `bold` is later set to true, the result is "bold": true.
    QJsonObject o = extra;
    putBool(o, L("bold"), bold);
    putBool(o, L("italic"), italic);
    putBool(o, L("underline"), underline);
    putBool(o, L("strikethrough"), strikethrough);
    putBool(o, L("superscript"), superscript);
    putBool(o, L("subscript"), subscript);
    putBool(o, L("wrap"), wrap);
    putNumber(o, L("fontSize"), fontSize);
    putNumber(o, L("rotate"), rotate);
    putNumber(o, L("paddingLeft"), paddingLeft);
    putText(o, L("fontFamily"), fontFamily);
    putText(o, L("color"), color);
    putText(o, L("bgColor"), bgColor);
    putText(o, L("align"), align);
    putText(o, L("numberFormat"), numberFormat);
    putText(o, L("borderTop"), borderTop);
    putText(o, L("borderRight"), borderRight);
    putText(o, L("borderBottom"), borderBottom);
    putText(o, L("borderLeft"), borderLeft);
    if (dataBar) {
        QJsonObject bar = dataBar->extra;
        bar.insert(L("range"), dataBar->range);
        bar.insert(L("color"), dataBar->color);
        o.insert(L("dataBar"), bar);
    }
    if (sparkline) {
        QJsonObject line = sparkline->extra;
        line.insert(L("range"), sparkline->range);
        line.insert(L("type"), sparkline->type);
        o.insert(L("sparkline"), line);
    }
    return o;
}

CellFormat CellFormat::fromJson(const QJsonObject &o)
{
    CellFormat f;
    f.bold = takeBool(o, L("bold"));
    f.italic = takeBool(o, L("italic"));
    f.underline = takeBool(o, L("underline"));
    f.strikethrough = takeBool(o, L("strikethrough"));
    f.superscript = takeBool(o, L("superscript"));
    f.subscript = takeBool(o, L("subscript"));
    f.wrap = takeBool(o, L("wrap"));
    f.fontSize = takeNumber(o, L("fontSize"));
    f.rotate = takeNumber(o, L("rotate"));
    f.paddingLeft = takeNumber(o, L("paddingLeft"));
    f.fontFamily = takeText(o, L("fontFamily"));
    f.color = takeText(o, L("color"));
    f.bgColor = takeText(o, L("bgColor"));
    f.align = takeText(o, L("align"));
    f.numberFormat = takeText(o, L("numberFormat"));
    f.borderTop = takeText(o, L("borderTop"));
    f.borderRight = takeText(o, L("borderRight"));
    f.borderBottom = takeText(o, L("borderBottom"));
    f.borderLeft = takeText(o, L("borderLeft"));
    // Only unknown keys remain at this point; the code below adds back the known keys whose values
    // could not be read.
    QJsonObject extra = json::without(o, kFormatKeys);
    const QJsonValue bar = o.value(L("dataBar"));
    if (bar.isObject()) {
        const QJsonObject b = bar.toObject();
        f.dataBar = DataBar{json::text(b, L("range")), json::text(b, L("color")),
                            json::without(b, {L("range"), L("color")})};
    } else if (!bar.isUndefined()) {
        extra.insert(L("dataBar"), bar); // not ours to read: kept as it came
    }
    const QJsonValue line = o.value(L("sparkline"));
    if (line.isObject()) {
        const QJsonObject s = line.toObject();
        f.sparkline = Sparkline{json::text(s, L("range")), json::text(s, L("type"), QStringLiteral("line")),
                                json::without(s, {L("range"), L("type")})};
    } else if (!line.isUndefined()) {
        extra.insert(L("sparkline"), line);
    }
    // A known field of an unexpected type is kept as it came.
    for (const QLatin1StringView key : kFormatKeys) {
        const QJsonValue v = o.value(key);
        // Undefined means that the key is missing, so there is nothing to keep. A JSON null is not
        // undefined: it fails the type check below and is kept. The two object fields have been
        // dealt with above.
        if (v.isUndefined() || key == L("dataBar") || key == L("sparkline"))
            continue;
        const bool isBoolKey = key == L("bold") || key == L("italic") || key == L("underline")
                               || key == L("strikethrough") || key == L("superscript") || key == L("subscript")
                               || key == L("wrap");
        // A key that is in neither group is expected to hold a string, so a new boolean or number
        // key must be named in its group. For example, "fontSize": "12" is a string where a number
        // is expected: `fontSize` stays absent, "12" goes to `extra`, and toJson() writes it back
        // as "12".
        const bool isNumberKey = key == L("fontSize") || key == L("rotate") || key == L("paddingLeft");
        const bool ok = isBoolKey ? v.isBool() : isNumberKey ? v.isDouble() : v.isString();
        if (!ok)
            extra.insert(key, v);
    }
    f.extra = extra;
    return f;
}

// Works on the JSON form, so a patch uses the stored key names and passes the same type checks as
// a loaded record. Over a bold format with size 12, the patch {"bold": null, "fontSize": 14}
// leaves bold absent and the size 14. The overlay is one level deep: a "dataBar" in the patch
// replaces the whole bar, including its `extra`. A patch value of the wrong type also displaces
// the old one and ends up in `extra`.
CellFormat CellFormat::merged(const QJsonObject &patch) const
{
    QJsonObject o = toJson();
    for (auto it = patch.constBegin(); it != patch.constEnd(); ++it) {
        if (it.value().isNull() || it.value().isUndefined())
            o.remove(it.key());
        else
            o.insert(it.key(), it.value());
    }
    return fromJson(o);
}

QJsonObject CellComment::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("author"), author);
    o.insert(L("text"), text);
    o.insert(L("timestamp"), timestamp);
    o.insert(L("resolved"), resolved);
    return o;
}

CellComment CellComment::fromJson(const QJsonObject &o)
{
    CellComment c;
    c.id = json::text(o, L("id"));
    c.author = json::text(o, L("author"));
    c.text = json::text(o, L("text"));
    c.timestamp = json::number(o, L("timestamp"));
    c.resolved = json::boolean(o, L("resolved"));
    c.extra = json::without(o, {L("id"), L("author"), L("text"), L("timestamp"), L("resolved")});
    return c;
}

// Tests presence rather than content: an empty comment list or a non-null "" still counts as a
// part, so it is kept and written back.
bool RareCellParts::isEmpty() const
{
    return !comment && suggestion.isNull() && imageUrl.isNull() && equationLatex.isNull() && shapeSvg.isNull()
           && extra.isEmpty();
}

// Returns one shared empty object when the cell has no rare parts, so readers need no null check
// and nothing is allocated for a plain cell.
const RareCellParts &Cell::rare() const
{
    static const RareCellParts none;
    return m_rare ? *m_rare : none;
}

// Copy on write: copies of a cell share one RareCellParts until one of them is edited. With two
// holders the count is 2, so this cell gets its own clone and the other keeps the old object.
// Don't hold the returned reference across a copy of the cell, since a write through it would then
// reach both.
RareCellParts &Cell::editRare()
{
    if (!m_rare)
        m_rare = std::make_shared<RareCellParts>();
    else if (m_rare.use_count() > 1)
        m_rare = std::make_shared<RareCellParts>(*m_rare);
    return *m_rare;
}

QJsonObject Cell::toJson() const
{
    const RareCellParts &r = rare();
    QJsonObject o = r.extra;
    // `raw` is written even when empty, while the other parts appear only when present.
    o.insert(L("raw"), raw);
    if (format)
        o.insert(L("format"), format->toJson());
    if (r.comment) {
        QJsonArray list;
        for (const CellComment &c : *r.comment)
            list.append(c.toJson());
        o.insert(L("comment"), list);
    }
    putText(o, L("suggestion"), r.suggestion);
    putText(o, L("imageUrl"), r.imageUrl);
    putText(o, L("equationLatex"), r.equationLatex);
    putText(o, L("shapeSvg"), r.shapeSvg);
    return o;
}

Cell Cell::fromJson(const QJsonObject &o)
{
    Cell c;
    // A number is turned into text with 17 significant digits, enough to read the same double
    // back: 5 gives "5" and 0.1 gives "0.10000000000000001". A missing, null or structured value
    // gives an empty text that is not null.
    const QJsonValue raw = o.value(L("raw"));
    // Older or foreign records may hold a number or a boolean as the typed text.
    if (raw.isString())
        c.raw = raw.toString();
    else if (raw.isDouble())
        c.raw = QString::number(raw.toDouble(), 'g', 17);
    else if (raw.isBool())
        c.raw = raw.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    else
        c.raw = QLatin1String("");
    if (o.size() == 1 && raw.isString())
        return c; // the usual record: nothing else to read
    RareCellParts r;
    r.extra = json::without(o, {L("raw"), L("format"), L("comment"), L("suggestion"), L("imageUrl"),
                                L("equationLatex"), L("shapeSvg")});
    // A null "format" is treated as missing and is not written back; another value that is not an
    // object is kept in `extra`.
    const QJsonValue format = o.value(L("format"));
    if (format.isObject())
        c.format = std::make_shared<const CellFormat>(CellFormat::fromJson(format.toObject()));
    else if (!format.isUndefined() && !format.isNull())
        r.extra.insert(L("format"), format);
    const QJsonValue comment = o.value(L("comment"));
    // Entries that are not objects are skipped. The list is set even if it ends up empty, so
    // "comment": [] remains distinct from a missing key.
    if (comment.isArray()) {
        QList<CellComment> list;
        for (const QJsonValue &v : comment.toArray())
            if (v.isObject())
                list.append(CellComment::fromJson(v.toObject()));
        r.comment = list;
    }
    r.suggestion = takeText(o, L("suggestion"));
    r.imageUrl = takeText(o, L("imageUrl"));
    r.equationLatex = takeText(o, L("equationLatex"));
    r.shapeSvg = takeText(o, L("shapeSvg"));
    // A cell without rare parts keeps a null pointer, which spares it the allocation.
    if (!r.isEmpty())
        c.m_rare = std::make_shared<RareCellParts>(std::move(r));
    return c;
}

// Pointers are compared first, so records that share their parts skip the deep comparison.
// Comparing through rare() makes a null pointer equal to an empty RareCellParts; a null format,
// however, differs from an empty CellFormat.
bool Cell::operator==(const Cell &other) const
{
    const bool sameFormat = format == other.format || (format && other.format && *format == *other.format);
    return raw == other.raw && sameFormat && (m_rare == other.m_rare || rare() == other.rare());
}

} // namespace sheets
