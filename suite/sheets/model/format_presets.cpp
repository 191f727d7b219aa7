/*
 * Holds the choices of the formatting controls as fixed tables and turns a choice into a changed
 * workbook. The tables are built on first use and returned by reference, so they last for the
 * whole run. Looks are JSON patches handed to setFormat, while row heights, theme, rules, heat
 * maps and validations are edited on the active sheet through editActiveSheet. Each operation
 * reads the workbook it gets and returns another, so several steps must be chained on the latest
 * result.
 */
#include "format_presets.h"

#include "format_rules.h"
#include "workbook_ops.h"

#include <QJsonArray>
#include <cmath>

namespace sheets {
namespace {

using L = QLatin1String;

// An explicit null keeps the key in the patch, which is what asks for the field to be removed.
const QJsonValue kRemove = QJsonValue(QJsonValue::Null);
const QString kThin = QStringLiteral("1px solid #64748b");
const QString kThick = QStringLiteral("2px solid #334155");

// All four sides are in each patch, so a preset also clears the sides it does not draw:
// borderTopOnly after bordersAll leaves just the top line. Arguments run clockwise from the top.
QJsonObject sides(const QJsonValue &top, const QJsonValue &right, const QJsonValue &bottom, const QJsonValue &left)
{
    return {{L("borderTop"), top}, {L("borderRight"), right}, {L("borderBottom"), bottom}, {L("borderLeft"), left}};
}

// Each text style sets the same five fields. The font defaults to removal, so going from textCode
// to textHeading1 also drops the monospace font.
QJsonObject textStyle(bool bold, bool italic, int size, const char *color, const QJsonValue &font = kRemove)
{
    return {{L("bold"), bold}, {L("italic"), italic}, {L("fontSize"), size}, {L("color"), QLatin1String(color)}, {L("fontFamily"), font}};
}

} // namespace

const QList<FontChoice> &fontChoices()
{
    static const QList<FontChoice> fonts = [] {
        // The default entry comes first; its null stack is what removes the font.
        QList<FontChoice> list{{QString(), QString()}};
        // Each row is a label and its font stack. Names with spaces are quoted inside the stack,
        // and a generic family ends it as the fallback.
        const char *const rows[][2] = {
            {"Inter", "Inter, system-ui, sans-serif"},
            {"Roboto", "Roboto, sans-serif"},
            {"Open Sans", "'Open Sans', sans-serif"},
            {"Lato", "Lato, sans-serif"},
            {"Montserrat", "Montserrat, sans-serif"},
            {"Nunito", "Nunito, sans-serif"},
            {"Raleway", "Raleway, sans-serif"},
            {"Arial", "Arial, Helvetica, sans-serif"},
            {"Verdana", "Verdana, Geneva, sans-serif"},
            {"Trebuchet MS", "'Trebuchet MS', sans-serif"},
            {"Georgia", "Georgia, serif"},
            {"Garamond", "Garamond, serif"},
            {"Merriweather", "Merriweather, serif"},
            {"Times New Roman", "'Times New Roman', Times, serif"},
            {"Palatino", "'Palatino Linotype', Palatino, serif"},
            {"Courier New", "'Courier New', monospace"},
            {"Source Code Pro", "'Source Code Pro', monospace"},
        };
        for (const auto &row : rows)
            list.append({QString::fromLatin1(row[0]), QString::fromLatin1(row[1])});
        return list;
    }();
    return fonts;
}

const QList<int> &fontSizes()
{
    static const QList<int> sizes = {8, 9, 10, 11, 12, 14, 16, 18, 20, 24, 28, 32, 36, 48, 60, 72};
    return sizes;
}

const QList<FormatPreset> &borderPresets()
{
    // bordersAll and bordersOuter hold the same patch. What sets them apart is the outlineOnly
    // argument of applyBorders, so the caller has to pass it for the outer preset.
    static const QList<FormatPreset> presets = {
        {u"bordersNone", sides(kRemove, kRemove, kRemove, kRemove)},
        {u"bordersAll", sides(kThin, kThin, kThin, kThin)},
        {u"bordersOuter", sides(kThin, kThin, kThin, kThin)},
        {u"borderTopOnly", sides(kThin, kRemove, kRemove, kRemove)},
        {u"borderBottomOnly", sides(kRemove, kRemove, kThin, kRemove)},
        {u"borderLeftOnly", sides(kRemove, kRemove, kRemove, kThin)},
        {u"borderRightOnly", sides(kRemove, kThin, kRemove, kRemove)},
        {u"bordersThick", sides(kThick, kThick, kThick, kThick)},
    };
    return presets;
}

const QList<FormatPreset> &cellStyles()
{
    auto fill = [](const char *bg, const char *color) {
        return QJsonObject{{L("bgColor"), QLatin1String(bg)}, {L("color"), QLatin1String(color)}};
    };
    // Takes the object by value, so the added key goes into a copy that is then returned.
    auto bold = [](QJsonObject o) {
        o.insert(L("bold"), true);
        return o;
    };
    // The helpers and the header lambda run only while this static is first built, during that
    // call, so capturing them by reference is valid. These patches do not share one set of fields:
    // styleSuccess, for one, has no bold field.
    static const QList<FormatPreset> styles = {
        {u"styleNormal", {{L("bold"), false}, {L("italic"), false}, {L("color"), kRemove}, {L("bgColor"), kRemove}}},
        {u"styleHeader", [&] {
             QJsonObject o = bold(fill("#1e40af", "#ffffff"));
             o.insert(L("fontSize"), 14);
             return o;
         }()},
        {u"styleSubtitle", bold(fill("#e2e8f0", "#1e293b"))},
        {u"styleTotal", {{L("bold"), true}, {L("borderTop"), kThick}, {L("bgColor"), QStringLiteral("#f8fafc")}}},
        {u"styleAlert", bold(fill("#fee2e2", "#991b1b"))},
        {u"styleSuccess", fill("#dcfce7", "#166534")},
        {u"styleNeutral", fill("#f1f5f9", "#475569")},
        {u"styleAccent", bold(fill("#eff6ff", "#1d4ed8"))},
    };
    return styles;
}

const QList<FormatPreset> &textStyles()
{
    static const QList<FormatPreset> styles = {
        {u"textParagraph", textStyle(false, false, 13, "#374151")},
        {u"textHeading1", textStyle(true, false, 18, "#0f172a")},
        {u"textHeading2", textStyle(true, false, 15, "#1e293b")},
        {u"textHeading3", textStyle(true, false, 13, "#334155")},
        {u"textHeading4", textStyle(true, false, 12, "#475569")},
        {u"textSubtitle", textStyle(false, true, 12, "#64748b")},
        {u"textCaption", textStyle(false, false, 10, "#94a3b8")},
        {u"textQuote", textStyle(false, true, 12, "#64748b")},
        {u"textCode", textStyle(false, false, 11, "#1e293b", QStringLiteral("'Courier New', monospace"))},
    };
    return styles;
}

const QList<LineHeight> &lineHeights()
{
    static const QList<LineHeight> heights = {
        {u"lineSingle", 20}, {u"line115", 24}, {u"line125", 26}, {u"lineNormal", 30},
        {u"lineDouble", 40}, {u"line25", 50},  {u"line3", 60},
    };
    return heights;
}

QJsonObject clearFormatPatch()
{
    QJsonObject patch;
    // Switches are written as false and the rotation as 0, while the fields of the next loop are
    // removed with null. A format field named in neither loop is left out of the patch and so
    // survives.
    for (const char *field : {"bold", "italic", "underline", "strikethrough", "superscript", "subscript", "wrap"})
        patch.insert(L(field), false);
    patch.insert(L("rotate"), 0);
    for (const char *field : {"color", "bgColor", "fontSize", "fontFamily", "align", "numberFormat", "borderTop",
                              "borderRight", "borderBottom", "borderLeft"})
        patch.insert(L(field), kRemove);
    return patch;
}

QJsonObject quoteBlockPatch()
{
    return {{L("italic"), true}, {L("color"), QStringLiteral("#64748b")}, {L("bgColor"), QStringLiteral("#f8fafc")},
            {L("borderLeft"), QStringLiteral("3px solid #94a3b8")}, {L("paddingLeft"), 16}};
}

QJsonObject codeBlockPatch()
{
    return {{L("fontFamily"), QStringLiteral("'Courier New', 'Consolas', monospace")}, {L("fontSize"), 12},
            {L("bgColor"), QStringLiteral("#1e293b")}, {L("color"), QStringLiteral("#e2e8f0")}};
}

QJsonObject indentPatch(double activeIndent, int steps)
{
    // A NaN would pass straight through the clamp, because its comparisons are all false, so
    // anything not finite counts as no indent.
    const double base = std::isfinite(activeIndent) ? activeIndent : 0;
    // From 90, one step gives 106 and is held at 96; from 8, one step back gives -8 and is held at
    // 0.
    return {{L("paddingLeft"), std::clamp(base + 16.0 * steps, 0.0, 96.0)}};
}

namespace ops {

Workbook applyBorders(const Workbook &wb, const CellRange &range, const QJsonObject &sides, bool outlineOnly)
{
    if (!outlineOnly)
        return setFormat(wb, range, sides);
    // A patch with a single side, so a cell on one edge keeps its other three borders.
    auto side = [&sides](const char *field) { return QJsonObject{{L(field), sides.value(L(field))}}; };
    // Each step starts from the previous result, so corner cells collect two sides and a lone cell
    // all four. For B2:D4 the top goes to B2:D2, the bottom to B4:D4, the left to B2:B4 and the
    // right to D2:D4; C3 is never touched.
    Workbook next = setFormat(wb, CellRange{range.minRow, range.minRow, range.minCol, range.maxCol}, side("borderTop"));
    next = setFormat(next, CellRange{range.maxRow, range.maxRow, range.minCol, range.maxCol}, side("borderBottom"));
    next = setFormat(next, CellRange{range.minRow, range.maxRow, range.minCol, range.minCol}, side("borderLeft"));
    return setFormat(next, CellRange{range.minRow, range.maxRow, range.maxCol, range.maxCol}, side("borderRight"));
}

Workbook horizontalSeparator(const Workbook &wb, int row)
{
    // Columns count from 0 and rows from 1, so the last grid column is kGridCols - 1.
    return setFormat(wb, CellRange{row, row, 0, kGridCols - 1},
                     {{L("borderBottom"), QStringLiteral("2px solid #94a3b8")}, {L("bgColor"), QStringLiteral("#f8fafc")}});
}

Workbook setRowHeights(const Workbook &wb, int firstRow, int lastRow, int px)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        // Both ends are included, and a lastRow below firstRow changes nothing. A height already
        // set for a row is overwritten.
        for (int row = firstRow; row <= lastRow; ++row)
            sheet.rowHeights.insert(row, px);
    });
}

Workbook setTheme(const Workbook &wb, const QString &themeId)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        // An empty id is stored as a null string, so "no theme" has one form only.
        sheet.themeId = themeId.isEmpty() ? QString() : themeId;
    });
}

Workbook setDataBars(const Workbook &wb, const CellRange &range, const QString &color)
{
    // Each cell stores the whole range as text, such as "A1:B5", because a bar's length depends on
    // the other numbers of the range and not on its own cell alone.
    return setFormat(wb, range, {{L("dataBar"), QJsonObject{{L("range"), rangeText(range)}, {L("color"), color}}}});
}

Workbook setConditionalRules(const Workbook &wb, const QList<ConditionalRule> &rules)
{
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.conditionalFormats = rulesToJson(rules); });
}

Workbook addHeatmap(const Workbook &wb, const Heatmap &map)
{
    // Appended without looking at existing maps, so several may cover the same cell.
    return editActiveSheet(wb, [&](Sheet &sheet) { sheet.heatmaps.append(map.toJson()); });
}

Workbook removeHeatmapsAt(const Workbook &wb, int row, int col)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        QJsonArray kept;
        // as_const keeps the loop on the read-only iterators, so the shared array is not detached.
        for (const QJsonValue &stored : std::as_const(sheet.heatmaps)) {
            const std::optional<Heatmap> map = Heatmap::fromJson(stored);
            // An entry that cannot be read as a heat map is kept. Those that stay are put back as
            // stored, not rewritten from the parsed form.
            if (!map || !map->range.contains(row, col))
                kept.append(stored);
        }
        sheet.heatmaps = kept;
    });
}

Workbook setValidation(const Workbook &wb, int row, int col, const std::optional<CellValidation> &rule)
{
    return editActiveSheet(wb, [&](Sheet &sheet) {
        // Rules are keyed by address text, one to a cell, so an insert replaces the earlier rule.
        // Removing where there is none does nothing.
        if (rule)
            sheet.validations.insert(cellAddress(row, col), rule->toJson());
        else
            sheet.validations.remove(cellAddress(row, col));
    });
}

} // namespace ops
} // namespace sheets
