/*
 * Checks the numbers and texts behind charts, sparklines and pivot tables, including the shapes of
 * sparklines, without painting anything. Chart and sparkline tests read a range text through an
 * Evaluation, so formulas count by their results. Pivot tests go from a sheet to a PivotSource,
 * through computePivot to a result, and from there to CSV text. The last tests store charts and
 * sparklines in a workbook through operations that return the changed workbook.
 */
#include "sheet_fixture.h"
#include "suite/common/table/table_writer.h"
#include "suite/sheets/model/pivot_table.h"
#include "suite/sheets/model/sheet_charts.h"

#include <gtest/gtest.h>

namespace sheets {
namespace {

using namespace testing;

// The odd cells are deliberate inputs: B3 is a formula giving 20, C3 is a number with a unit, B4
// is text and C4 is missing.
Workbook salesBook()
{
    return workbookOf({{"A1", "Mois"}, {"B1", "Ventes"}, {"C1", "Coûts"}, {"A2", "Jan"}, {"B2", "10"}, {"C2", "4"},
                       {"A3", "Fév"}, {"B3", "=B2*2"}, {"C3", "5 €"}, {"A4", "Mar"}, {"B4", "x"}});
}

TEST(ChartData, HeadersGiveLabelsAndNamedSeries)
{
    Evaluation pass(salesBook(), 0);
    // Spaces, lower case and swapped corners are accepted, so this reads the same cells as A1:C4.
    const std::optional<ChartData> data = chartData(u" c4:a1 ", true, pass);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->labels, (QStringList{"Jan", "Fév", "Mar"}));
    ASSERT_EQ(data->series.size(), 2);
    EXPECT_EQ(data->series[0].name, "Ventes");
    EXPECT_EQ(data->series[0].values, (std::vector<double>{10, 20, 0})); // formula evaluated, text is 0
    EXPECT_EQ(data->series[1].name, "Coûts");
    EXPECT_EQ(data->series[1].values, (std::vector<double>{4, 5, 0})); // leading number, empty cell
}

TEST(ChartData, WithoutHeadersRowsAreNumberedAndSeriesLettered)
{
    Evaluation pass(salesBook(), 0);
    const std::optional<ChartData> data = chartData(u"B2:C3", false, pass);
    ASSERT_TRUE(data);
    // Labels are the sheet's row numbers, not a count from 1 within the range.
    EXPECT_EQ(data->labels, (QStringList{"2", "3"}));
    ASSERT_EQ(data->series.size(), 2);
    EXPECT_EQ(data->series[1].name, "C");
    EXPECT_EQ(data->series[1].values, (std::vector<double>{4, 5}));
}

TEST(ChartData, MissingHeaderCellIsNamedByItsLetters)
{
    Evaluation pass(workbookOf({{"A2", "x"}, {"B2", "3"}}), 0);
    EXPECT_EQ(chartData(u"A1:B2", true, pass)->series.at(0).name, "B");
}

TEST(ChartData, RangeMustBeTwoAddresses)
{
    // Refused in turn: a single address, nothing, three parts, an empty second part, a row 0,
    // which does not exist, and a word.
    for (const char16_t *text : {u"B5", u"", u"A1:B2:C3", u"A1:", u"A0:B2", u"feuille"})
        EXPECT_FALSE(chartRange(text)) << QString::fromUtf16(text).toStdString();
    EXPECT_EQ(chartRange(u"b4 : a1"), (CellRange{1, 4, 0, 1}));
}

TEST(SheetChartRecord, RoundTripsDefaultsAndUnknownFields)
{
    // The unknown field z must survive reading and writing, and a missing title stays null and is
    // not written out as an empty one.
    SheetChart c = SheetChart::fromJson(QJsonObject{{"id", "c1"}, {"dataRange", "A1:B3"}, {"z", 1}});
    EXPECT_EQ(c.type, "bar");
    EXPECT_TRUE(c.hasHeaders);
    EXPECT_TRUE(c.title.isNull());
    EXPECT_EQ(c.position, ChartBox{});
    EXPECT_FALSE(c.toJson().contains("title"));
    EXPECT_EQ(c.toJson().value("z").toInt(), 1);
    c.title = "Ventes";
    c.position = {10, 20, 200, 150};
    EXPECT_EQ(SheetChart::fromJson(c.toJson()), c);
}

TEST(SheetChartRecord, BoxLimits)
{
    // A negative position moves to 0 and a small size grows to the minimum; the box on the next
    // line is within the limits and stays as it is.
    EXPECT_EQ(boundedBox({-5, -1, 100, 50}), (ChartBox{0, 0, kChartMinWidth, kChartMinHeight}));
    EXPECT_EQ(boundedBox({5, 7, 500, 400}), (ChartBox{5, 7, 500, 400}));
}

TEST(Sparkline, ValuesReadRowByRowAsWritten)
{
    const Workbook wb = workbookOf({{"A1", "3"}, {"B1", "1"}, {"C1", "2 kg"}, {"A2", "x"}, {"B2", "=A1*3"}});
    Evaluation pass(wb, 0);
    EXPECT_EQ(sparklineValues(u"A1:C1", pass), (std::vector<double>{3, 1, 2}));
    // Text is left out here, where a chart would count it as 0: A2 holds "x", so four cells give
    // three values.
    EXPECT_EQ(sparklineValues(u"a1:b2", pass), (std::vector<double>{3, 1, 9}));
    // Unlike a chart's range, a sparkline's range with swapped corners is not put in order and
    // gives no values.
    EXPECT_TRUE(sparklineValues(u"C1:A1", pass).empty());
    EXPECT_TRUE(sparklineValues(u"nope", pass).empty());
}

TEST(Sparkline, FewerThanTwoValuesDrawNothing)
{
    EXPECT_TRUE(sparklineShape(u"line", {}).isEmpty());
    EXPECT_TRUE(sparklineShape(u"bar", {4}).isEmpty());
}

TEST(Sparkline, BarsStandOnTheBaseline)
{
    const SparklineShape s = sparklineShape(u"bar", {3, 1, 2});
    ASSERT_EQ(s.bars.size(), 3);
    EXPECT_TRUE(s.points.isEmpty());
    // The bars share a width of 86 starting at x = 2, each one unit narrower than its share.
    // Heights run from 0 for the lowest value to 16 for the highest: with 3, 1 and 2, the last
    // lies halfway and is 8 high, so its top is at 18 - 8 = 10.
    const double w = 86.0 / 3;
    EXPECT_EQ(s.bars[0], QRectF(2, 2, w - 1, 16)); // tallest first
    EXPECT_EQ(s.bars[1], QRectF(2 + w, 18, w - 1, 0));
    EXPECT_EQ(s.bars[2], QRectF(2 + 2 * w, 10, w - 1, 8));
}

TEST(Sparkline, LineSpansTheBoxAndFlatValuesLieLow)
{
    const SparklineShape s = sparklineShape(u"line", {0, 10, 5});
    EXPECT_EQ(s.points, (QList<QPointF>{{2, 18}, {45, 2}, {88, 10}}));
    // Equal values have no span, so the line lies at the bottom, y = 18.
    EXPECT_EQ(sparklineShape(u"line", {7, 7}).points, (QList<QPointF>{{2, 18}, {88, 18}}));
}

// Column B has a blank header, and row 5 is empty before the row for Nice. Both gaps test where
// reading skips and where it stops.
PivotSource citySource()
{
    const Sheet sheet = sheetOf("Feuil1", {{"A1", "Ville"}, {"B1", " "}, {"C1", "Montant"}, {"D1", "Mois"}, {"A2", "Paris"},
                                     {"C2", "10"}, {"D2", "jan"}, {"A3", "Lyon"}, {"C3", "5"}, {"D3", "fév"},
                                     {"A4", "Paris"}, {"C4", "20"}, {"D4", "fév"}, {"A6", "Nice"}, {"C6", "99"}});
    return pivotSource(sheet);
}

TEST(Pivot, FieldsAndRowsUntilTheFirstEmptyKey)
{
    const PivotSource source = citySource();
    EXPECT_EQ(source.fields, (QStringList{"Ville", "Montant", "Mois"})); // blank header skipped
    EXPECT_EQ(source.columns, (QList<int>{0, 2, 3}));
    ASSERT_EQ(source.rows.size(), 3); // Nice lies after the empty row 5
    EXPECT_EQ(source.rows[1], (QStringList{"Lyon", "5", "fév"}));
    // These are positions in source.fields, not sheet columns: field 1 is Montant, which sits in
    // column 2.
    const PivotSettings d = defaultPivotSettings(source);
    EXPECT_EQ(d.rowField, 0);
    EXPECT_EQ(d.columnField, 1);
    EXPECT_EQ(d.valueField, 2);
}

TEST(Pivot, MeanByCityWithoutColumns)
{
    // The settings are row field, column field, value field and aggregate. A column field of -1
    // puts everything in one column named Total.
    const std::optional<PivotResult> r = computePivot(citySource(), {0, -1, 1, PivotAggregate::Mean});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rowKeys, (QStringList{"Lyon", "Paris"}));
    EXPECT_EQ(r->columnKeys, (QStringList{"Total"}));
    EXPECT_EQ(r->rowTotals, (std::vector<double>{5, 15}));
    const QLocale fr(QLocale::French, QLocale::France);
    // The grand total is the mean of the three rows, 35 / 3 = 11.67, and not the mean of the two
    // city means, which would be 10.
    EXPECT_EQ(pivotValueText(r->grandTotal, r->aggregate, fr), "11,67");
    EXPECT_EQ(pivotCsv(*r, "Ville", fr), QString(QChar(0xfeff)) + "Ville;Total;Total\nLyon;5;5\nParis;15;15\nTotal;11,67;11,67");
}

TEST(Pivot, AggregatesPerBucketAndTotals)
{
    struct Case
    {
        PivotAggregate aggregate;
        std::vector<double> paris; // jan, fév
        double parisTotal, fevTotal, grand;
    };
    for (const Case &c : {Case{PivotAggregate::Sum, {10, 20}, 30, 25, 35}, Case{PivotAggregate::Count, {1, 1}, 2, 2, 3},
                          Case{PivotAggregate::Min, {10, 20}, 10, 5, 5}, Case{PivotAggregate::Max, {10, 20}, 20, 20, 20}}) {
        const std::optional<PivotResult> r = computePivot(citySource(), {0, 2, 1, c.aggregate});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->columnKeys, (QStringList{"fév", "jan"})); // code-unit order
        // Row 1 is Paris, since Lyon sorts first. Its cells come in key order, fév then jan, and
        // are reversed to match the order in the table of cases.
        std::vector<double> paris = r->cells[1];
        std::reverse(paris.begin(), paris.end());
        EXPECT_EQ(paris, c.paris);
        // A bucket without rows gives 0 for each of the aggregates tried, Min and Max included.
        EXPECT_EQ(r->cells[0][1], 0); // Lyon in jan: empty bucket
        EXPECT_EQ(r->rowTotals[1], c.parisTotal);
        EXPECT_EQ(r->columnTotals[0], c.fevTotal);
        EXPECT_EQ(r->grandTotal, c.grand);
    }
}

TEST(Pivot, NeedsRowAndValueFields)
{
    EXPECT_FALSE(computePivot(citySource(), {-1, -1, 1, PivotAggregate::Sum}));
    EXPECT_FALSE(computePivot(citySource(), {0, 2, -1, PivotAggregate::Sum}));
}

TEST(Pivot, TypedTextsEmptyKeysAndFormulas)
{
    Workbook wb = workbookOf({{"A1", "Clé"}, {"B1", "Val"}, {"C1", "Groupe"}, {"A2", "b"}, {"B2", "=1+1"},
                              {"A3", "B"}, {"B3", "12,5"}, {"C3", "g"}, {"A4", "b"}, {"B4", "2.5 kg"}});
    // The source keeps the written text, so "=1+1" adds nothing. The empty group takes the rows
    // with "=1+1" and "2.5 kg" and sums to 2.5, while "12,5" is read with its decimal comma.
    const std::optional<PivotResult> r = computePivot(pivotSource(wb.active()), {2, -1, 1, PivotAggregate::Sum});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->rowKeys, (QStringList{"", "g"})); // the empty key first
    EXPECT_EQ(r->rowTotals, (std::vector<double>{2.5, 12.5})); // the formula's text holds no number
    const QString csv = pivotCsv(*r, "Groupe", QLocale(QLocale::French));
    EXPECT_TRUE(csv.contains("\n;2,5;2,5\n")); // an empty key stays empty in the file
}

TEST(PivotCsv, FieldsAreQuotedAndGuarded)
{
    PivotResult r;
    r.rowKeys = {"a;b", "dit \"oui\"", "deux\nlignes", "=HYPERLINK(1)"};
    r.columnKeys = {"Total"};
    r.cells = {{1}, {2}, {3}, {4}};
    r.rowTotals = {1, 2, 3, 4};
    r.columnTotals = {10};
    r.grandTotal = 10;
    const QStringList lines = pivotCsv(r, "", QLocale(QLocale::English)).sliced(1).split('\n');
    // An empty row title is replaced by "Ligne".
    EXPECT_EQ(lines.at(0), "Ligne;Total;Total");
    EXPECT_EQ(lines.at(1), "\"a;b\";1;1");
    EXPECT_EQ(lines.at(2), "\"dit \"\"oui\"\"\";2;2");
    EXPECT_EQ(lines.at(3), "\"deux");
    EXPECT_EQ(lines.at(4), "lignes\";3;3");
    EXPECT_EQ(lines.at(5), table::formulaSafe("=HYPERLINK(1)") + ";4;4");
    EXPECT_NE(lines.at(5).front(), '=');
}

} // namespace
} // namespace sheets

namespace sheets {
namespace {

TEST(ChartOps, SaveReplacesBySameIdAndRemoveDrops)
{
    SheetChart a;
    a.id = "a";
    a.dataRange = "A1:B2";
    SheetChart b = a;
    b.id = "b";
    Workbook wb = ops::saveChart(ops::saveChart(Workbook::createDefault(), a), b);
    a.type = "pie";
    // Saving under an existing id replaces that chart in its place, so the changed one is still
    // first and the count stays at two.
    wb = ops::saveChart(wb, a);
    QList<SheetChart> charts = chartsOf(wb.active());
    ASSERT_EQ(charts.size(), 2);
    EXPECT_EQ(charts[0].type, "pie");
    wb = ops::removeChart(wb, "a");
    charts = chartsOf(wb.active());
    ASSERT_EQ(charts.size(), 1);
    EXPECT_EQ(charts[0].id, "b");
}

TEST(ChartOps, SparklineErasesTheDestinationText)
{
    const Workbook wb = ops::insertSparkline(testing::workbookOf({{"H1", "old"}}), " h1", "b1:g1", "bar");
    const CellPtr cell = wb.active().cells.get(1, 7);
    ASSERT_TRUE(cell && cell->format && cell->format->sparkline);
    EXPECT_EQ(cell->raw, "");
    EXPECT_EQ(cell->format->sparkline->range, "B1:G1");
    EXPECT_EQ(cell->format->sparkline->type, "bar");
    // An invalid destination adds nothing: the workbook still has the one cell from before.
    EXPECT_EQ(ops::insertSparkline(wb, "nowhere", "A1:B1", "line").active().cells.size(), 1);
}

} // namespace
} // namespace sheets
