// How cells look: conditional rules, heat maps, data bars, themes and the preset changes.
#include "sheet_fixture.h"
#include "suite/sheets/model/cell_appearance.h"
#include "suite/sheets/model/format_presets.h"
#include "suite/sheets/model/workbook_ops.h"

#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

// Starts from the default rule and overwrites the fields a test cares about. A null fill and an
// absent bold mean that the rule has no opinion on them, which differs from a bold of false: when
// rules merge, an absent field leaves the earlier rule's choice in place.
ConditionalRule rule(const char *test, std::optional<double> value, const CellRange &range, const char *fill,
                     std::optional<bool> bold = std::nullopt, std::optional<double> value2 = std::nullopt)
{
    ConditionalRule r = ConditionalRule::createDefault(range);
    r.rule = QString::fromLatin1(test);
    r.value = value;
    r.value2 = value2;
    r.format = RuleFormat{fill ? QString::fromLatin1(fill) : QString(), QString(), bold, {}};
    return r;
}

// Resolves every listed cell of the first sheet through one pass.
struct Looks
{
    // The evaluation is declared before the pass because the pass is built from it. Operations on
    // a workbook return a new one, so after a change a test makes a new Looks instead of using the
    // old one again.
    explicit Looks(const Workbook &wb) : evaluation(wb, 0), pass(evaluation) {}
    CellAppearance at(const char *address)
    {
        // The address must be valid, as the optional is read without a check. The cell may well be
        // missing: an empty position hands a null cell to resolve().
        const CellPos pos = *parseAddress(QString::fromLatin1(address));
        const CellPtr cell = evaluation.workbook().sheet(0).cells.get(pos);
        return pass.resolve(pos.row, pos.col, cell.get(), evaluation.value(pos.row, pos.col));
    }
    Evaluation evaluation;
    AppearancePass pass;
};

// A1:A10, given as first row, last row, first column, last column. Rows count from 1 and columns
// from 0.
const CellRange kColumnA{1, 10, 0, 0};

} // namespace

TEST(ConditionalRules, EachTestOnNumbersTextsAndEmptyCells)
{
    struct Case
    {
        const char *test;
        std::optional<double> value, value2;
        CellValue cell;
        bool holds;
    };
    // Ordering tests read a leading number, so "4 pommes" counts as 4 and is below 5. Text without
    // a number is not taken as 0: "abc" fails "greater than -1", as does a boolean, and an empty
    // text fails "less than 1". Equality compares the written form, so the text "5" equals 5 but
    // "5 " with a space does not. The number 0 is not empty.
    const Case cases[] = {
        {"gt", 5, {}, number(6), true},           {"gt", 5, {}, number(5), false},
        {"gte", 5, {}, number(5), true},          {"lt", 5, {}, text("4 pommes"), true},
        {"lte", 5, {}, number(5.0001), false},    {"gt", {}, {}, number(0.1), true}, // missing counts 0
        {"between", 1, 3, number(3), true},       {"between", 1, 3, number(3.5), false},
        {"between", 1, {}, number(0.5), false},   {"gt", -1, {}, text("abc"), false},
        {"gt", -1, {}, boolean(true), false},     {"lt", 1, {}, text(""), false},
        {"eq", 5, {}, number(5), true},           {"eq", 5, {}, text("5"), true},
        {"eq", 5, {}, text("5 "), false},         {"eq", 0.5, {}, number(0.5), true},
        {"notEmpty", {}, {}, text("x"), true},    {"notEmpty", {}, {}, text(""), false},
        {"empty", {}, {}, text(""), true},        {"empty", {}, {}, number(0), false},
    };
    for (const Case &c : cases) {
        const ConditionalRule r = rule(c.test, c.value, kColumnA, "#ff0000", std::nullopt, c.value2);
        EXPECT_EQ(r.holds(c.cell), c.holds) << c.test << " " << toText(c.cell).toStdString();
    }
}

TEST(ConditionalRules, MatchingRulesMergeInOrderFieldByField)
{
    Workbook wb = workbookOf({{"A1", "12"}, {"A2", "3"}});
    // A1 holds 12 and passes both tests. The later rule's fill replaces the earlier one, while
    // bold survives from the first rule because the second leaves it unset. A2 holds 3 and passes
    // neither.
    wb = ops::setConditionalRules(wb, {rule("gt", 10, kColumnA, "#ff0000", true), rule("gt", 5, kColumnA, "#00ff00")});
    Looks looks(wb);
    const CellAppearance a1 = looks.at("A1");
    EXPECT_EQ(a1.fill, 0x00ff00u);
    EXPECT_TRUE(a1.bold);
    const CellAppearance a2 = looks.at("A2");
    EXPECT_FALSE(a2.fill);
    EXPECT_FALSE(a2.bold);
    // Outside the range nothing applies.
    wb = ops::setCellText(wb, 1, 1, QStringLiteral("99"));
    // B1 holds 99 and would pass both tests, so only its column keeps the rules away.
    EXPECT_FALSE(Looks(wb).at("B1").fill);
}

TEST(ConditionalRules, StoredRulesReadBackAndBadOnesAreSkipped)
{
    ConditionalRule r = rule("between", 1, CellRange{2, 4, 1, 3}, "#fef9c3", false, 9);
    r.format.color = QStringLiteral("#854d0e");
    // One good rule is followed by an object without a range and by a plain string. Reading must
    // drop the last two without losing the first.
    QJsonArray stored = rulesToJson({r});
    stored.append(QJsonObject{{QStringLiteral("rule"), QStringLiteral("gt")}}); // no range
    stored.append(QStringLiteral("not a rule"));
    const QList<ConditionalRule> read = conditionalRules(stored);
    ASSERT_EQ(read.size(), 1);
    // Comparing the JSON covers the stored fields together, including the bold of false, which
    // must not come back as unset.
    EXPECT_EQ(read[0].toJson(), r.toJson());
    EXPECT_EQ(read[0].range, (CellRange{2, 4, 1, 3}));
}

TEST(Heatmaps, ChannelsInterpolateBetweenTheExtremesOfTheRange)
{
    // The range gives 10, 20 and 30: the formula counts by its result and "30 km" by its leading
    // number. The text in A4 neither takes part in the extremes nor gets a colour.
    Workbook wb = workbookOf({{"A1", "10"}, {"A2", "=A1*2"}, {"A3", "30 km"}, {"A4", "texte"}});
    Heatmap map{QStringLiteral("h"), kColumnA, QStringLiteral("#ffffff"), QStringLiteral("#1e40af"), {}, {}};
    wb = ops::addHeatmap(wb, map);
    Looks looks(wb);
    EXPECT_EQ(looks.at("A1").fill, 0xffffffu);
    // 20 lies halfway between 10 and 30, so each channel is the mean of both ends: red (255 + 30)
    // / 2 = 142.5, rounded to 143 or 8f, green 159.5 to a0, and blue 215 or d7.
    EXPECT_EQ(hexColor(*looks.at("A2").fill), QStringLiteral("#8fa0d7"));
    EXPECT_EQ(looks.at("A3").fill, 0x1e40afu);
    EXPECT_FALSE(looks.at("A4").fill);
    EXPECT_FALSE(looks.at("A5").fill);
}

TEST(Heatmaps, AFlatRangeColoursNothingAndTheFirstMapDecides)
{
    Workbook wb = workbookOf({{"A1", "4"}, {"A2", "4"}});
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("a"), kColumnA, QStringLiteral("#ffffff"), QStringLiteral("#000000"), {}, {}});
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("b"), CellRange{1, 1, 0, 0}, QStringLiteral("#ff0000"), QStringLiteral("#00ff00"), {}, {}});
    // Both maps are flat: the first sees 4 and 4, the second sees A1 alone. When the lowest value
    // equals the highest there is no span to place a value in, so no fill is set.
    EXPECT_FALSE(Looks(wb).at("A1").fill);
}

TEST(Heatmaps, ThreeColourPresetsPassThroughTheirMiddle)
{
    const QList<HeatmapPreset> &presets = heatmapPresets();
    const auto find = [&](QStringView key) {
        // The result is read without comparing it to end(), so the key must exist in the preset
        // list.
        return *std::find_if(presets.begin(), presets.end(), [&](const HeatmapPreset &p) { return key == p.key; });
    };
    const HeatmapPreset gyr = find(u"heatGreenYellowRed");
    // The middle colour is given after the maximum here, although it lies between the two on the
    // scale.
    Heatmap map{{}, kColumnA, QLatin1String(gyr.minColor), QLatin1String(gyr.maxColor), QLatin1String(gyr.midColor), {}};
    EXPECT_EQ(hexColor(map.colorAt(0)), QStringLiteral("#15803d"));
    EXPECT_EQ(hexColor(map.colorAt(0.5)), QStringLiteral("#facc15"));
    EXPECT_EQ(hexColor(map.colorAt(1)), QStringLiteral("#dc2626"));
    const HeatmapPreset bwr = find(u"heatBlueWhiteRed");
    map = Heatmap{{}, kColumnA, QLatin1String(bwr.minColor), QLatin1String(bwr.maxColor), QLatin1String(bwr.midColor), {}};
    EXPECT_EQ(hexColor(map.colorAt(0.5)), QStringLiteral("#ffffff"));
    // A stored map without a middle goes straight, as before.
    map.midColor = QString();
    // Without a middle colour, 0.5 gives the mix of the two end colours instead of white.
    EXPECT_EQ(hexColor(map.colorAt(0.5)), QStringLiteral("#7d3a7f"));
}

TEST(Heatmaps, RemovingTakesEveryMapOverTheCellOnly)
{
    Workbook wb = workbookOf({{"A1", "1"}});
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("a"), kColumnA, QStringLiteral("#ffffff"), QStringLiteral("#000000"), {}, {}});
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("b"), CellRange{1, 5, 1, 1}, QStringLiteral("#ffffff"), QStringLiteral("#000000"), {}, {}});
    // Row 3, column 0 is A3. The cell is empty, but it lies inside the first map's A1:A10, and the
    // range alone decides. The second map covers B1:B5 and stays.
    wb = ops::removeHeatmapsAt(wb, 3, 0);
    const QList<Heatmap> left = heatmaps(wb.active().heatmaps);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].id, QStringLiteral("b"));
}

TEST(DataBars, WidthsFromTheRangeWithZeroAsTheLeastMinimum)
{
    struct Case
    {
        Entries cells;
        const char *cell;
        double fraction;
    };
    // The scale starts at the smallest value or at 0, whichever is lower. For 5 and 10 it runs
    // from 0 to 10, so 5 fills half. For -5 to 5, the value 0 lies at 5 / 10 and -5 at 0. Two
    // cells of 7 are measured from 0 and fill the whole width, two zeros leave no span and give 0,
    // and text gives 0.
    const Case cases[] = {
        {{{"A1", "5"}, {"A2", "10"}}, "A1", 0.5},
        {{{"A1", "-5"}, {"A2", "5"}, {"A3", "0"}}, "A3", 0.5},
        {{{"A1", "-5"}, {"A2", "5"}, {"A3", "0"}}, "A1", 0},
        {{{"A1", "7"}, {"A2", "7"}}, "A1", 1},
        {{{"A1", "0"}, {"A2", "0"}}, "A1", 0},
        {{{"A1", "abc"}, {"A2", "10"}}, "A1", 0},
    };
    for (const Case &c : cases) {
        Workbook wb = workbookOf(c.cells);
        wb = ops::setDataBars(wb, CellRange{1, 3, 0, 0}, QStringLiteral("#3b82f6"));
        const CellAppearance look = Looks(wb).at(c.cell);
        // The colour is set even when the bar has no width, so a zero fraction does not mean that
        // the cell has no bar.
        EXPECT_EQ(look.barColor, 0x3b82f6u);
        EXPECT_DOUBLE_EQ(look.barFraction, c.fraction) << c.cell;
    }
}

TEST(CellLooks, ARuleBeatsAHeatMapWhichBeatsTheOwnFillWhichBeatsTheTheme)
{
    Workbook wb = workbookOf({{"A1", "Titre"}, {"A2", "1"}, {"A3", "2"}, {"A4", "3"}, {"B1", ""}, {"B2", "x"}, {"B3", "y"}});
    wb = ops::setTheme(wb, QStringLiteral("nature"));
    wb = ops::setFormat(wb, CellRange{2, 4, 0, 0}, {{QStringLiteral("bgColor"), QStringLiteral("#123456")}});
    // The map covers A2:A3 with the values 1 and 2. A3 is therefore at the maximum and turns
    // white, A2 would be black without the rule below, and A4 lies outside and keeps its own fill.
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("h"), CellRange{2, 3, 0, 0}, QStringLiteral("#000000"), QStringLiteral("#ffffff"), {}, {}});
    wb = ops::setConditionalRules(wb, {rule("eq", 1, kColumnA, "#ff0000")});
    Looks looks(wb);
    EXPECT_EQ(looks.at("A2").fill, 0xff0000u);
    EXPECT_EQ(looks.at("A3").fill, 0xffffffu);
    EXPECT_EQ(looks.at("A4").fill, 0x123456u);
    // The theme: accent heading, white and bold text, heading font; bands on odd rows.
    const CellAppearance heading = looks.at("A1");
    EXPECT_EQ(heading.themeFill, ThemeFill::Heading);
    EXPECT_TRUE(heading.bold && heading.headingInk);
    EXPECT_EQ(heading.fontFamily, QStringLiteral("Georgia, serif"));
    // B1 is in the heading row but holds an empty text, so it gets the plain look instead of the
    // heading's.
    EXPECT_EQ(looks.at("B1").themeFill, ThemeFill::Plain);
    EXPECT_EQ(looks.at("B2").themeFill, ThemeFill::Background);
    EXPECT_EQ(looks.at("B3").themeFill, ThemeFill::Band);
    EXPECT_FALSE(looks.at("B3").bold);
    EXPECT_TRUE(looks.at("B3").fontFamily.isEmpty()); // Nature has no body font
    // An unknown theme reads as the default: no theme looks at all.
    wb = ops::setTheme(wb, QStringLiteral("inconnu"));
    // B2 had a theme background before, so this shows that an unknown name removes the look
    // instead of keeping the previous theme.
    EXPECT_EQ(Looks(wb).at("B2").themeFill, ThemeFill::None);
    EXPECT_FALSE(Looks(wb).at("A1").bold);
}

TEST(FormatPresets, OuterBordersDrawTheOutlineAndKeepInnerBorders)
{
    Workbook wb = workbookOf({{"B2", "x"}});
    // C3 is the centre of the B2:D4 block used below. Its own border shows whether the outline
    // touches inner cells.
    wb = ops::setFormat(wb, CellRange{3, 3, 2, 2}, {{QStringLiteral("borderTop"), QStringLiteral("2px solid #000000")}});
    // The outline preset is taken by its position in the list, so reordering the presets changes
    // what this test applies.
    const QJsonObject &outer = borderPresets()[2].patch;
    wb = ops::applyBorders(wb, CellRange{2, 4, 1, 3}, outer, true);
    // Reads wb by reference, so it sees the workbook as it is at the call. A missing cell, format
    // or side gives a null string, which compares equal to QString().
    auto border = [&](const char *address, const char *side) {
        const CellPtr cell = wb.active().cells.get(*parseAddress(QString::fromLatin1(address)));
        return cell && cell->format ? cell->format->toJson().value(QLatin1String(side)).toString() : QString();
    };
    const QString thin = QStringLiteral("1px solid #64748b");
    EXPECT_EQ(border("B2", "borderTop"), thin);
    EXPECT_EQ(border("B2", "borderLeft"), thin);
    // The right side of B2 faces C2, inside the block, so the outline leaves it out.
    EXPECT_EQ(border("B2", "borderRight"), QString());
    EXPECT_EQ(border("D4", "borderRight"), thin);
    EXPECT_EQ(border("D4", "borderBottom"), thin);
    EXPECT_EQ(border("C3", "borderTop"), QStringLiteral("2px solid #000000")); // inside: untouched
    EXPECT_EQ(border("C3", "borderLeft"), QString());
    EXPECT_EQ(border("B2", "raw"), QString());
    EXPECT_EQ(wb.active().cells.get(2, 1)->raw, QStringLiteral("x"));
}

TEST(FormatPresets, ClearingFormatsKeepsBarsSparklinesAndIndents)
{
    Workbook wb = workbookOf({{"A1", "5"}});
    const CellRange a1{1, 1, 0, 0};
    wb = ops::setDataBars(wb, a1, QStringLiteral("#10b981"));
    wb = ops::setFormat(wb, a1, {{QStringLiteral("sparkline"), QJsonObject{{QStringLiteral("range"), QStringLiteral("B1:F1")}}},
                                 {QStringLiteral("paddingLeft"), 32}, {QStringLiteral("bold"), true},
                                 {QStringLiteral("bgColor"), QStringLiteral("#ff0000")}, {QStringLiteral("numberFormat"), QStringLiteral("percent")},
                                 {QStringLiteral("borderLeft"), QStringLiteral("1px solid #000000")}, {QStringLiteral("rotate"), 45}});
    // The patch is merged into the format like the one before it, so whatever it does not mention
    // stays.
    wb = ops::setFormat(wb, a1, clearFormatPatch());
    const CellFormat &f = *wb.active().cells.get(1, 0)->format;
    EXPECT_TRUE(f.dataBar);
    EXPECT_TRUE(f.sparkline);
    EXPECT_EQ(f.paddingLeft, 32);
    // Bold and rotation end up as explicit false and 0 rather than unset, while the fill, number
    // format and border become null.
    EXPECT_EQ(f.bold, false);
    EXPECT_EQ(f.rotate, 0);
    EXPECT_TRUE(f.bgColor.isNull() && f.numberFormat.isNull() && f.borderLeft.isNull());
}

TEST(FormatPresets, IndentStepsStayWithinZeroAndNinetySix)
{
    // One step is 16. From 90 a step up would reach 106 and is cut to 96; from 8 a step down would
    // reach -8 and stops at 0.
    EXPECT_EQ(indentPatch(0, 1).value(QLatin1String("paddingLeft")).toDouble(), 16);
    EXPECT_EQ(indentPatch(90, 1).value(QLatin1String("paddingLeft")).toDouble(), 96);
    EXPECT_EQ(indentPatch(8, -1).value(QLatin1String("paddingLeft")).toDouble(), 0);
}

TEST(Validation, SettingAndRemovingACellsRule)
{
    CellValidation list;
    list.type = QStringLiteral("list");
    list.list = {QStringLiteral("Oui"), QStringLiteral("Non")};
    // Row 2, column 1 is B2, which is empty in a default workbook: a validation needs no cell
    // content. Passing nullopt for the same position removes it again.
    Workbook wb = ops::setValidation(Workbook::createDefault(), 2, 1, list);
    ASSERT_TRUE(validationAt(wb.active(), 2, 1));
    EXPECT_EQ(validationAt(wb.active(), 2, 1)->list, list.list);
    wb = ops::setValidation(wb, 2, 1, std::nullopt);
    EXPECT_FALSE(validationAt(wb.active(), 2, 1));
}
