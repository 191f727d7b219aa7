/*
 * Turns the sheet's stored JSON into typed ranges, conditional rules and heat maps and back, and
 * computes the colours and bar widths they lead to. A rule or heat map without a usable range is
 * not read, and the list readers skip it. Fields the types do not know travel in extra, so reading
 * and writing again keeps them. For data bars, the numbers of a range first go through
 * NumberSpan::add, and dataBarFraction then places one number within that span.
 */
#include "format_rules.h"

#include "suite/common/json_fields.h"

#include <QUuid>
#include <cmath>

namespace sheets {
namespace {

using L = QLatin1String;

std::optional<double> optionalNumber(const QJsonObject &o, L key)
{
    const QJsonValue v = o.value(key);
    // A number stored as text is treated as absent, not converted.
    if (v.isDouble() && std::isfinite(v.toDouble()))
        return v.toDouble();
    return std::nullopt;
}

QString optionalText(const QJsonObject &o, L key)
{
    const QJsonValue v = o.value(key);
    // Null means absent and differs from a stored empty text; toJson relies on this to decide
    // whether to write the field.
    return v.isString() ? v.toString() : QString();
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

} // namespace

std::optional<quint32> parseHexColor(QStringView text)
{
    text = text.trimmed();
    if (!text.startsWith(u'#') || (text.size() != 7 && text.size() != 4))
        return std::nullopt;
    quint32 rgb = 0;
    for (qsizetype i = 1; i < text.size(); ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            return std::nullopt;
        // In the short form each digit stands for a doubled one, and d * 17 does that: "#fa0"
        // gives 255, 170 and 0, so 0xffaa00. The long form shifts in four bits a digit.
        rgb = text.size() == 4 ? (rgb << 8) | quint32(d * 17) : (rgb << 4) | quint32(d);
    }
    return rgb;
}

QString hexColor(quint32 rgb)
{
    // Padding to six digits keeps leading zeros: 0xff becomes "#0000ff". Bits above the colour are
    // masked off.
    return QStringLiteral("#%1").arg(rgb & 0xffffff, 6, 16, QLatin1Char('0'));
}

quint32 mixColor(quint32 a, quint32 b, double t)
{
    quint32 out = 0;
    for (int shift : {16, 8, 0}) {
        const double from = (a >> shift) & 0xff, to = (b >> shift) & 0xff;
        // From 0 to 255 at 0.5 the channel is 127.5, which rounds to 128. The clamp stops a t
        // outside [0, 1] from spilling into the neighbouring channels.
        const double channel = std::clamp(std::floor(from + (to - from) * t + 0.5), 0.0, 255.0);
        out |= quint32(channel) << shift;
    }
    return out;
}

QJsonObject rangeToJson(const CellRange &range)
{
    return {{L("minRow"), range.minRow}, {L("maxRow"), range.maxRow}, {L("minCol"), range.minCol}, {L("maxCol"), range.maxCol}};
}

std::optional<CellRange> rangeFromJson(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    for (const char *key : {"minRow", "maxRow", "minCol", "maxCol"})
        if (!o.value(L(key)).isDouble() || !std::isfinite(o.value(L(key)).toDouble()))
            return std::nullopt;
    auto bound = [&o](const char *key, int lo, int hi) {
        // Clamped while still a double, because converting one that does not fit an int is
        // undefined. Fractions are then cut off: 2.9 becomes 2.
        return int(std::clamp(o.value(L(key)).toDouble(), double(lo), double(hi)));
    };
    const int r1 = bound("minRow", 1, kMaxRow), r2 = bound("maxRow", 1, kMaxRow);
    const int c1 = bound("minCol", 0, kMaxCols - 1), c2 = bound("maxCol", 0, kMaxCols - 1);
    // Reversed bounds are swapped, so minRow <= maxRow and minCol <= maxCol hold for any range
    // returned here.
    return CellRange{std::min(r1, r2), std::max(r1, r2), std::min(c1, c2), std::max(c1, c2)};
}

std::optional<CellRange> parseRangeText(QStringView text)
{
    const qsizetype colon = text.indexOf(u':');
    // Without a colon the one address serves as both corners. Spaces around either address are
    // accepted.
    const std::optional<CellPos> a = parseAddress(colon < 0 ? text.trimmed() : text.left(colon).trimmed());
    const std::optional<CellPos> b = colon < 0 ? a : parseAddress(text.mid(colon + 1).trimmed());
    if (!a || !b)
        return std::nullopt;
    return CellRange::spanning(*a, *b);
}

QString rangeText(const CellRange &range)
{
    const QString first = cellAddress(range.minRow, range.minCol);
    if (range.minRow == range.maxRow && range.minCol == range.maxCol)
        return first;
    return first + QLatin1Char(':') + cellAddress(range.maxRow, range.maxCol);
}

std::optional<double> ruleNumber(const CellValue &value)
{
    if (value.isNumber())
        return value.number;
    if (value.isText() && !value.text.isEmpty())
        return leadingNumber(value.text);
    // Empty text, and values that are neither number nor text, give no number.
    return std::nullopt;
}

ConditionalRule ConditionalRule::createDefault(const CellRange &range)
{
    ConditionalRule rule;
    rule.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    rule.range = range;
    // With the default "gt" test, a new rule holds at once for numbers above 0.
    rule.value = 0;
    rule.format.bgColor = QStringLiteral("#fef9c3");
    rule.format.color = QStringLiteral("#854d0e");
    return rule;
}

QJsonObject ConditionalRule::toJson() const
{
    // Starting from extra lets the known fields overwrite any of the same name.
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("range"), rangeToJson(range));
    o.insert(L("rule"), rule);
    if (value)
        o.insert(L("value"), *value);
    if (value2)
        o.insert(L("value2"), *value2);
    QJsonObject f = format.extra;
    if (!format.bgColor.isNull())
        f.insert(L("bgColor"), format.bgColor);
    if (!format.color.isNull())
        f.insert(L("color"), format.color);
    // A stored false is written out too, since it is not the same as having no bold setting.
    if (format.bold)
        f.insert(L("bold"), *format.bold);
    o.insert(L("format"), f);
    return o;
}

std::optional<ConditionalRule> ConditionalRule::fromJson(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    const std::optional<CellRange> range = rangeFromJson(o.value(L("range")));
    if (!range)
        return std::nullopt;
    ConditionalRule r;
    r.id = json::text(o, L("id"));
    r.range = *range;
    // A missing test name falls back to the member's own default, "gt".
    r.rule = json::text(o, L("rule"), r.rule);
    r.value = optionalNumber(o, L("value"));
    r.value2 = optionalNumber(o, L("value2"));
    const QJsonObject f = o.value(L("format")).toObject();
    r.format.bgColor = optionalText(f, L("bgColor"));
    r.format.color = optionalText(f, L("color"));
    if (f.value(L("bold")).isBool())
        r.format.bold = f.value(L("bold")).toBool();
    r.format.extra = json::without(f, {L("bgColor"), L("color"), L("bold")});
    // This list must name each field read above. One left out would also sit in extra, and toJson
    // would bring back its old value after the member had been cleared.
    r.extra = json::without(o, {L("id"), L("range"), L("rule"), L("value"), L("value2"), L("format")});
    return r;
}

bool ConditionalRule::holds(const CellValue &v) const
{
    // The emptiness and equality tests come before the number check, because they also apply to
    // blanks and texts.
    if (rule == QLatin1String("notEmpty"))
        return !v.isEmpty();
    if (rule == QLatin1String("empty"))
        return v.isEmpty();
    if (rule == QLatin1String("eq"))
        return toText(v) == (value ? numberToText(*value) : QString());
    const std::optional<double> x = ruleNumber(v);
    if (!x || std::isnan(*x))
        return false;
    // A missing threshold counts as 0.
    const double a = value.value_or(0);
    if (rule == QLatin1String("gt"))
        return *x > a;
    if (rule == QLatin1String("gte"))
        return *x >= a;
    if (rule == QLatin1String("lt"))
        return *x < a;
    if (rule == QLatin1String("lte"))
        return *x <= a;
    if (rule == QLatin1String("between"))
        return a <= *x && *x <= value2.value_or(0);
    // An unknown test name never holds, though fromJson keeps it and toJson writes it back.
    return false;
}

QList<ConditionalRule> conditionalRules(const QJsonArray &stored)
{
    QList<ConditionalRule> rules;
    // Unreadable entries are skipped, so a position in this list may differ from the one in the
    // stored array.
    for (const QJsonValue &v : stored)
        if (std::optional<ConditionalRule> rule = ConditionalRule::fromJson(v))
            rules.append(std::move(*rule));
    return rules;
}

QJsonArray rulesToJson(const QList<ConditionalRule> &rules)
{
    return json::fromRecords(rules);
}

QJsonObject Heatmap::toJson() const
{
    QJsonObject o = extra;
    o.insert(L("id"), id);
    o.insert(L("range"), rangeToJson(range));
    o.insert(L("minColor"), minColor);
    o.insert(L("maxColor"), maxColor);
    if (!midColor.isNull())
        o.insert(L("midColor"), midColor);
    return o;
}

std::optional<Heatmap> Heatmap::fromJson(const QJsonValue &value)
{
    const QJsonObject o = value.toObject();
    const std::optional<CellRange> range = rangeFromJson(o.value(L("range")));
    if (!range)
        return std::nullopt;
    Heatmap h;
    h.id = json::text(o, L("id"));
    h.range = *range;
    h.minColor = json::text(o, L("minColor"), QStringLiteral("#ffffff"));
    h.maxColor = json::text(o, L("maxColor"), QStringLiteral("#1e40af"));
    h.midColor = optionalText(o, L("midColor"));
    h.extra = json::without(o, {L("id"), L("range"), L("minColor"), L("maxColor"), L("midColor")});
    return h;
}

quint32 Heatmap::colorAt(double t) const
{
    // The stored colours may be any text. Those that do not parse fall back to the same white and
    // blue that fromJson uses for missing ones, and a bad middle colour counts as none.
    const quint32 lo = parseHexColor(minColor).value_or(0xffffff);
    const quint32 hi = parseHexColor(maxColor).value_or(0x1e40af);
    const std::optional<quint32> mid = midColor.isNull() ? std::nullopt : parseHexColor(midColor);
    t = std::clamp(t, 0.0, 1.0);
    if (!mid)
        return mixColor(lo, hi, t);
    // Each half is stretched to a full 0 to 1: t = 0.25 is halfway from low to middle, 0.75
    // halfway from middle to high, and 0.5 is the middle colour itself.
    return t <= 0.5 ? mixColor(lo, *mid, t * 2) : mixColor(*mid, hi, t * 2 - 1);
}

QList<Heatmap> heatmaps(const QJsonArray &stored)
{
    QList<Heatmap> list;
    for (const QJsonValue &v : stored)
        if (std::optional<Heatmap> h = Heatmap::fromJson(v))
            list.append(std::move(*h));
    return list;
}

const QList<HeatmapPreset> &heatmapPresets()
{
    // The colours run in the order min, mid, max.
    static const QList<HeatmapPreset> presets = {
        {u"heatWhiteBlue", "#ffffff", nullptr, "#1e40af"},
        {u"heatWhiteGreen", "#ffffff", nullptr, "#15803d"},
        {u"heatWhiteRed", "#ffffff", nullptr, "#dc2626"},
        {u"heatGreenYellowRed", "#15803d", "#facc15", "#dc2626"},
        {u"heatBlueWhiteRed", "#1d4ed8", "#ffffff", "#dc2626"},
        {u"heatYellowOrange", "#fef9c3", nullptr, "#f97316"},
    };
    return presets;
}

void NumberSpan::add(double x)
{
    // A NaN arriving first would stay as both bounds, since no later comparison with it is true.
    if (std::isnan(x))
        return;
    // The first number sets both bounds, so 5 to 9 is not stretched down to the initial 0. The
    // flag may change only after both lines have read it.
    min = any ? std::min(min, x) : x;
    max = any ? std::max(max, x) : x;
    any = true;
}

double dataBarFraction(const NumberSpan &numbers, std::optional<double> x)
{
    if (!numbers.any || !x || !std::isfinite(*x))
        return 0;
    // Bars start from zero when no number is negative: with 5 to 20, the number 10 fills (10 - 0)
    // / (20 - 0) = 0.5.
    const double lo = std::min(0.0, numbers.min);
    // Happens when the numbers are all 0 or all the same negative one; the division below would be
    // by zero.
    if (numbers.max == lo)
        return 0;
    return std::clamp((*x - lo) / (numbers.max - lo), 0.0, 1.0);
}

const QList<DataBarColor> &dataBarColors()
{
    static const QList<DataBarColor> colors = {
        {u"barBlue", "#3b82f6"}, {u"barGreen", "#10b981"}, {u"barRed", "#ef4444"},
        {u"barOrange", "#f59e0b"}, {u"barViolet", "#8b5cf6"},
    };
    return colors;
}

} // namespace sheets
