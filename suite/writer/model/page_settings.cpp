/*
 * Converts page settings between stored JSON and a typed record, and derives paper sizes, pixel
 * sizes and border parts. Reading starts from the member defaults and replaces what the JSON
 * supplies, limiting margins, column count and watermark opacity on the way; writing starts from
 * the kept unknown fields and lays the known ones over them. The pixel getters go through paperMm,
 * which looks the size up in the paper table and applies the orientation. A new stored field has
 * to be added to the reader, to its exclusion list for extra and to the writer.
 */
#include "page_settings.h"

#include "suite/common/json_fields.h"

#include <QJsonValue>
#include <QStringList>
#include <cmath>

namespace writer {
namespace {

// Folds an absent key, a value of another type and an empty string into nullopt, so the optional
// fields have a single "not set" state.
std::optional<QString> optionalText(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (!value.isString() || value.toString().isEmpty())
        return std::nullopt;
    return value.toString();
}

PageMargins readMargins(const QJsonValue &value)
{
    PageMargins margins;
    // A value that is not an object converts to an empty one, so the four sides then keep their
    // defaults.
    const QJsonObject object = value.toObject();
    // An emptied field or a text that is not a number gives 0, as the panel does.
    const auto side = [&](QLatin1StringView key, double fallback) {
        const QJsonValue v = object.value(key);
        // Only a missing side takes the fallback. A JSON null is present, so it reads as an empty
        // text and gives 0; "12.5" gives 12.5, "25mm" gives 0 and -3 is raised to 0.
        if (v.isUndefined())
            return fallback;
        return v.isDouble() ? qMax(0.0, v.toDouble()) : qMax(0.0, v.toString().toDouble());
    };
    margins.top = side(QLatin1String("top"), margins.top);
    margins.right = side(QLatin1String("right"), margins.right);
    margins.bottom = side(QLatin1String("bottom"), margins.bottom);
    margins.left = side(QLatin1String("left"), margins.left);
    return margins;
}

} // namespace

PageSettings PageSettings::fromJson(const QJsonValue &stored)
{
    PageSettings s;
    const QJsonObject o = stored.toObject();
    s.size = json::text(o, QLatin1String("size"), s.size);
    s.orientation = json::text(o, QLatin1String("orientation"), s.orientation);
    if (o.contains(QLatin1String("margins")))
        s.margins = readMargins(o.value(QLatin1String("margins")));
    const int columns = json::integer(o, QLatin1String("columns"), 1);
    // A count outside 1 to 3 goes back to one column, not to the nearest limit: 4 gives 1, not 3.
    s.columns = columns >= 1 && columns <= 3 ? columns : 1;
    s.theme = optionalText(o, QLatin1String("theme"));
    s.backgroundGrid = optionalText(o, QLatin1String("backgroundGrid"));
    s.backgroundColor = optionalText(o, QLatin1String("backgroundColor"));
    s.pageBorder = optionalText(o, QLatin1String("pageBorder"));
    const QJsonValue mark = o.value(QLatin1String("watermark"));
    // A null or a plain string under this key leaves the watermark unset.
    if (mark.isObject()) {
        const QJsonObject w = mark.toObject();
        Watermark watermark;
        watermark.text = json::text(w, QLatin1String("text"));
        watermark.color = json::text(w, QLatin1String("color"), watermark.color);
        // Held within 0.05 and 0.5, so a stored 0.9 becomes 0.5. The rotation below is taken
        // without limits.
        watermark.opacity = qBound(0.05, json::number(w, QLatin1String("opacity"), watermark.opacity), 0.5);
        watermark.rotation = json::number(w, QLatin1String("rotation"), watermark.rotation);
        watermark.extra = json::without(w, {QLatin1String("text"), QLatin1String("color"), QLatin1String("opacity"),
                                            QLatin1String("rotation")});
        s.watermark = watermark;
    }
    // Must name the same keys as those read above, or a known field would also sit in extra and
    // take part in the comparison of two settings.
    s.extra = json::without(o, {QLatin1String("size"), QLatin1String("orientation"), QLatin1String("margins"),
                                QLatin1String("columns"), QLatin1String("theme"), QLatin1String("backgroundGrid"),
                                QLatin1String("backgroundColor"), QLatin1String("pageBorder"), QLatin1String("watermark")});
    return s;
}

QJsonObject PageSettings::toJson() const
{
    // Unknown fields go in first, so a known field inserted later replaces an entry of the same
    // name.
    QJsonObject o = extra;
    o.insert(QStringLiteral("size"), size);
    o.insert(QStringLiteral("orientation"), orientation);
    o.insert(QStringLiteral("margins"), QJsonObject{{QStringLiteral("top"), margins.top},
                                                    {QStringLiteral("right"), margins.right},
                                                    {QStringLiteral("bottom"), margins.bottom},
                                                    {QStringLiteral("left"), margins.left}});
    o.insert(QStringLiteral("columns"), columns);
    // An unset option removes its key instead of writing null; this also clears a value of that
    // name that came in through extra.
    const auto put = [&](const char *key, const std::optional<QString> &value) {
        if (value)
            o.insert(QLatin1String(key), *value);
        else
            o.remove(QLatin1String(key));
    };
    put("theme", theme);
    put("backgroundGrid", backgroundGrid);
    put("backgroundColor", backgroundColor);
    put("pageBorder", pageBorder);
    if (watermark) {
        QJsonObject w = watermark->extra;
        w.insert(QStringLiteral("text"), watermark->text);
        w.insert(QStringLiteral("color"), watermark->color);
        w.insert(QStringLiteral("opacity"), watermark->opacity);
        w.insert(QStringLiteral("rotation"), watermark->rotation);
        o.insert(QStringLiteral("watermark"), w);
    } else {
        o.remove(QStringLiteral("watermark"));
    }
    return o;
}

QSizeF PageSettings::paperMm() const
{
    const QList<PaperSize> &sizes = paperSizes();
    // The first table entry, A4, is the fallback when no id equals the size. The comparison is
    // case-sensitive, so "a4" only gets A4 through this fallback.
    const PaperSize *paper = &sizes.first();
    for (const PaperSize &candidate : sizes)
        if (candidate.id == size)
            paper = &candidate;
    return landscape() ? QSizeF(paper->heightMm, paper->widthMm) : QSizeF(paper->widthMm, paper->heightMm);
}

// A4 portrait is 210 × 297 mm: 793.7 rounds to 794 pixels wide and 1122.5 to 1123 high.
int PageSettings::cardWidthPx() const { return int(std::lround(mmToPx(paperMm().width()))); }
int PageSettings::cardHeightPx() const { return int(std::lround(mmToPx(paperMm().height()))); }
// Not rounded, unlike the card sizes: A4 with 25 mm margins leaves 160 mm, about 604.7 pixels. The
// floor of 40 keeps the width positive when the side margins meet or exceed the paper.
double PageSettings::textWidthPx() const { return qMax(40.0, mmToPx(paperMm().width() - margins.left - margins.right)); }

void PageSettings::setBackgroundColor(const QString &color)
{
    // The trimmed lower-case copy serves only the comparison, so " #FFF " counts as white; another
    // colour is stored as it was given.
    const QString c = color.trimmed().toLower();
    if (c.isEmpty() || c == QLatin1String("#fff") || c == QLatin1String("#ffffff") || c == QLatin1String("#ffffffff")
        || c == QLatin1String("white"))
        backgroundColor.reset();
    else
        backgroundColor = color;
}

void PageSettings::setWatermarkText(const QString &text)
{
    // Colour, opacity, rotation and extra go with the text, so typing a text again later starts
    // from the defaults.
    if (text.isEmpty()) {
        watermark.reset();
        return;
    }
    // An existing watermark keeps its look and only changes its text.
    if (!watermark)
        watermark = Watermark{};
    watermark->text = text;
}

const QList<PaperSize> &paperSizes()
{
    // A4 must stay first, since paperMm falls back to the first entry. Sizes are portrait, width
    // before height; the ids are what PageSettings::size is matched against, the labels are not.
    static const QList<PaperSize> sizes{
        {QStringLiteral("A4"), QStringLiteral("A4"), 210, 297},
        {QStringLiteral("A5"), QStringLiteral("A5"), 148, 210},
        {QStringLiteral("Letter"), QStringLiteral("Lettre"), 216, 279},
        {QStringLiteral("Legal"), QStringLiteral("Légal"), 216, 356},
    };
    return sizes;
}

const QList<MarginPreset> &marginPresets()
{
    // The four numbers are top, right, bottom and left, so "Large" has 25 mm above and below and
    // 50 mm at the sides.
    static const QList<MarginPreset> presets{
        {QStringLiteral("Normal"), {25, 25, 25, 25}},
        {QStringLiteral("Étroit"), {12, 12, 12, 12}},
        {QStringLiteral("Large"), {25, 50, 25, 50}},
        {QStringLiteral("Modéré"), {20, 18, 20, 18}},
    };
    return presets;
}

const QList<BorderPreset> &borderPresets()
{
    // The empty text of the first entry parses to width 0, which BorderStyle::isNone reports as no
    // border.
    static const QList<BorderPreset> presets{
        {QStringLiteral("Aucune"), {}},
        {QStringLiteral("Fine"), QStringLiteral("1px solid #94a3b8")},
        {QStringLiteral("Épaisse"), QStringLiteral("3px solid #64748b")},
        {QStringLiteral("Double"), QStringLiteral("3px double #94a3b8")},
        {QStringLiteral("Tirets"), QStringLiteral("2px dashed #94a3b8")},
        {QStringLiteral("Pointillé"), QStringLiteral("2px dotted #94a3b8")},
    };
    return presets;
}

BorderStyle parseBorder(const QString &css)
{
    BorderStyle border;
    // Parts are recognised by their form, not their position, and a later part of the same kind
    // replaces an earlier one. Style words are tested before the colour rule, which would
    // otherwise take "solid" because it starts with a letter. Skipping empty parts also guarantees
    // that at(0) has a character to read.
    for (const QString &part : css.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (part.endsWith(QLatin1String("px")))
            border.width = part.chopped(2).toDouble();
        else if (part == QLatin1String("solid") || part == QLatin1String("double") || part == QLatin1String("dashed")
                 || part == QLatin1String("dotted"))
            border.style = part;
        else if (part.startsWith(QLatin1Char('#')) || part.at(0).isLetter())
            border.color = part;
    }
    return border;
}

} // namespace writer
