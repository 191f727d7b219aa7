#include "sheet_fixture.h"

#include "suite/sheets/model/formula_text.h"

#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

// A1 = 1, then every cell of the grid, column after column, adds 1 to the one before.
Workbook chainWorkbook(int length)
{
    Sheet sheet = Sheet::create();
    auto first = std::make_shared<Cell>();
    first->raw = QStringLiteral("1");
    sheet.cells.set(1, 0, first);
    for (int i = 1; i < length; ++i) {
        const int row = i % kGridRows + 1, col = i / kGridRows;
        const int prevRow = (i - 1) % kGridRows + 1, prevCol = (i - 1) / kGridRows;
        auto cell = std::make_shared<Cell>();
        cell->raw = QStringLiteral("=") + cellAddress(prevRow, prevCol) + QStringLiteral("+1");
        sheet.cells.set(row, col, cell);
    }
    Workbook wb;
    wb.sheets.append(std::make_shared<const Sheet>(std::move(sheet)));
    return wb;
}

} // namespace

TEST(Evaluation, LongReferenceChainEvaluatesWithoutDeepRecursion)
{
    const int length = kGridRows * kGridCols; // 13,000 cells
    const Workbook wb = chainWorkbook(length);
    Evaluation pass(wb, 0);
    EXPECT_EQ(pass.value(kGridRows, kGridCols - 1), number(length));
    // The whole chain was memoised on the way.
    EXPECT_EQ(pass.value(kGridRows, 0), number(kGridRows));
}

TEST(Evaluation, ChainAcrossSheetsBeyondTheGrid)
{
    // Longer than any native stack would take, through rows past the grid.
    const int length = 50000;
    Sheet sheet = Sheet::create();
    auto first = std::make_shared<Cell>();
    first->raw = QStringLiteral("0,5");
    sheet.cells.set(1, 0, first);
    for (int row = 2; row <= length; ++row) {
        auto cell = std::make_shared<Cell>();
        cell->raw = QStringLiteral("=A%1+1").arg(row - 1);
        sheet.cells.set(row, 0, cell);
    }
    Workbook wb;
    wb.sheets.append(std::make_shared<const Sheet>(std::move(sheet)));
    wb.sheets.append(std::make_shared<const Sheet>(sheetOf(QStringLiteral("Recap"), {{"A1", "=FEUIL1!A50000"}})));
    Evaluation pass(wb, 1);
    EXPECT_EQ(pass.value(1, 0), number(length - 0.5));
}

TEST(Evaluation, EveryCellOfACycleReadsRefWhicheverIsAskedFirst)
{
    // A1 -> B1 -> C1 -> A1 is a cycle; D1 reads into it; E1 reads D1; C1 also reads F1.
    const Workbook wb = workbookOf({{"A1", "=B1+1"}, {"B1", "=C1+1"}, {"C1", "=A1+F1"}, {"D1", "=A1&\"!\""},
                                    {"E1", "=LEN(D1)"}, {"F1", "3"}, {"G1", "=SUM(A1:G1)"}, {"H1", "=H1"}});
    const char *orders[][4] = {{"A1", "B1", "C1", "D1"}, {"C1", "B1", "A1", "D1"}, {"D1", "B1", "C1", "A1"}};
    for (const auto &order : orders) {
        Evaluation pass(wb, 0);
        for (const char *address : order) {
            const CellPos pos = *parseAddress(QString::fromLatin1(address));
            pass.value(pos.row, pos.col);
        }
        EXPECT_EQ(pass.value(1, 0), text("#REF!")) << order[0];
        EXPECT_EQ(pass.value(1, 1), text("#REF!")) << order[0];
        EXPECT_EQ(pass.value(1, 2), text("#REF!")) << order[0];
        EXPECT_EQ(pass.value(1, 3), text("#REF!")) << order[0];
        EXPECT_EQ(pass.value(1, 4), text("#REF!")) << order[0];
        EXPECT_EQ(pass.value(1, 6), text("#REF!")) << order[0]; // a range holding its own cell
        EXPECT_EQ(pass.value(1, 7), text("#REF!")) << order[0];
    }
}

TEST(Evaluation, EveryMemberAndDependentOfACycleIsRefInAnyOrder)
{
    struct Case
    {
        const char *name;
        Entries first, second; // the second sheet, "Recap", may be empty
        std::vector<const char *> refs; // "Recap!A1" for the second sheet
        std::vector<std::pair<const char *, double>> untouched;
    };
    const Case cases[] = {
        {"two cells", {{"A1", "=B1+1"}, {"B1", "=A1+1"}, {"C1", "5"}}, {}, {"A1", "B1"}, {{"C1", 5}}},
        {"three cells", {{"A1", "=B1+1"}, {"B1", "=C1+1"}, {"C1", "=A1+1"}}, {}, {"A1", "B1", "C1"}, {}},
        {"self reference", {{"A1", "=A1+1"}, {"A2", "=A1*2"}, {"A3", "=2"}}, {}, {"A1", "A2"}, {{"A3", 2}}},
        {"consumer after the cycle", {{"A1", "=B1+1"}, {"B1", "=A1+1"}, {"C1", "=A1*2"}}, {}, {"A1", "B1", "C1"}, {}},
        {"consumer before the cycle",
         {{"A1", "=B2*2"}, {"B2", "=C3+1"}, {"C3", "=B2+1"}, {"D4", "=A1+1"}}, {}, {"A1", "B2", "C3", "D4"}, {}},
        {"through a range and a lookup",
         {{"A1", "=B1+1"}, {"B1", "=A1"}, {"C1", "=SUM(A1:B1)"}, {"D1", "=IFERROR(C1;0)"}, {"E1", "=INDEX(A1:B1;1;2)"},
          {"F1", "=SUM(G1:G2)"}, {"G1", "4"}},
         {}, {"A1", "B1", "C1", "D1", "E1"}, {{"F1", 4}}},
        {"consumer on another sheet", {{"A1", "=B1+1"}, {"B1", "=A1+1"}, {"C1", "3"}},
         {{"A1", "=FEUIL1!A1*2"}, {"A2", "=A1&\"x\""}, {"A3", "=FEUIL1!C1+1"}}, {"A1", "B1", "Recap!A1", "Recap!A2"},
         {{"Recap!A3", 4}}},
    };
    for (const Case &c : cases) {
        const Workbook wb = workbookOfSheets({sheetOf(QStringLiteral("Feuil1"), c.first), sheetOf(QStringLiteral("Recap"), c.second)});
        std::vector<std::pair<int, CellPos>> cells;
        auto locate = [](const char *address) {
            const QString a = QString::fromLatin1(address);
            const bool recap = a.startsWith(QLatin1String("Recap!"));
            return std::pair{recap ? 1 : 0, *parseAddress(recap ? a.mid(6) : a)};
        };
        for (const char *address : c.refs)
            cells.push_back(locate(address));
        for (const auto &[address, value] : c.untouched)
            cells.push_back(locate(address));
        // Every cell asked first, then the rest forwards and backwards.
        for (size_t first = 0; first < cells.size(); ++first) {
            for (const bool backwards : {false, true}) {
                Evaluation pass(wb, 0);
                pass.valueAt(cells[first].first, cells[first].second.row, cells[first].second.col);
                for (size_t k = 0; k < cells.size(); ++k) {
                    const auto &[sheet, pos] = cells[backwards ? cells.size() - 1 - k : k];
                    pass.valueAt(sheet, pos.row, pos.col);
                }
                for (const char *address : c.refs) {
                    const auto [sheet, pos] = locate(address);
                    EXPECT_EQ(pass.valueAt(sheet, pos.row, pos.col), text("#REF!")) << c.name << " " << address << " first " << first;
                }
                for (const auto &[address, value] : c.untouched) {
                    const auto [sheet, pos] = locate(address);
                    EXPECT_EQ(pass.valueAt(sheet, pos.row, pos.col), number(value)) << c.name << " " << address;
                }
            }
        }
    }
}

TEST(Evaluation, ReadsOutsideTheWrittenRangeAreComputedFirst)
{
    // INDEX and VLOOKUP may read cells their written range does not hold.
    const Workbook wb = workbookOf({{"A1", "=INDEX(B1;3)"}, {"B3", "=C3*2"}, {"C3", "=D3+1"}, {"D3", "4"},
                                    {"E1", "x"}, {"E2", "=VLOOKUP(\"x\";E1:E1;2)"}, {"F1", "=A1+1"},
                                    {"G1", "=INDEX(G2;1)"}, {"G2", "=INDEX(G1;1)"}, {"H1", "=INDEX(H2;0)"}});
    for (const char *first : {"A1", "E2", "B3"}) {
        Evaluation pass(wb, 0);
        const CellPos pos = *parseAddress(QString::fromLatin1(first));
        pass.value(pos.row, pos.col);
        EXPECT_EQ(pass.value(1, 0), number(10)) << first;
        EXPECT_EQ(pass.value(2, 4), number(11)) << first;
    }
    // A cycle made only of such reads is a cycle too.
    Evaluation pass(wb, 0);
    EXPECT_EQ(pass.value(1, 6), text("#REF!"));
    EXPECT_EQ(pass.value(2, 6), text("#REF!"));
    // H1's INDEX(H2; 0) reads H1 itself.
    EXPECT_EQ(pass.value(1, 7), text("#REF!"));
}

TEST(Evaluation, EvaluateSheetAndEntries)
{
    const Workbook wb = workbookOf({{"A1", "2"}, {"A2", "=A1*3"}, {"C1", "=A2&\"€\""}});
    Evaluation pass(wb, 0);
    const auto values = pass.evaluateSheet();
    ASSERT_EQ(values.size(), 3u);
    EXPECT_EQ(values[0].second, number(2));
    EXPECT_EQ(values[1].first, (CellPos{1, 2})); // reading order: A1, C1, A2
    EXPECT_EQ(values[1].second, text("6€"));
    EXPECT_EQ(pass.evaluateEntry(QStringLiteral("=A2+C9")), number(6));
}

TEST(Evaluation, PassKeepsItsOwnWorkbook)
{
    Workbook wb = workbookOf({{"A1", "1"}, {"A2", "=A1+1"}});
    FormulaCache cache;
    Evaluation pass(wb, 0, &cache);
    wb.sheets.clear();
    EXPECT_EQ(pass.value(2, 0), number(2));
}

TEST(Evaluation, FormulasCompiledWithTheActiveSheetNames)
{
    Sheet first = sheetOf(QStringLiteral("Feuil1"), {{"A1", "=SUM(PLAGE)"}});
    first.namedRanges.insert(QStringLiteral("PLAGE"), QStringLiteral("B1:B2"));
    Sheet second = sheetOf(QStringLiteral("Feuil2"), {{"A1", "=SUM(PLAGE)"}, {"B1", "4"}, {"B2", "5"}});
    const Workbook wb = workbookOfSheets({first, second});
    FormulaCache cache;
    {
        Evaluation pass(wb, 1, &cache); // Feuil2 has no names: PLAGE is a cell key
        EXPECT_EQ(pass.value(1, 0), number(0));
    }
    Evaluation pass(wb, 0, &cache); // Feuil1's names apply, also to Feuil2's cells
    EXPECT_EQ(pass.valueAt(1, 1, 0), number(9));
}

namespace {

// A sheet of rows: numbers, texts and codes in A:C, then each template filled down the way
// the grid fills, with gaps; a second sheet that some templates read.
Workbook filledDown(int rows, std::initializer_list<const char *> templates)
{
    std::vector<CellMap::Entry> entries;
    auto put = [&](int row, int col, const QString &raw) {
        auto cell = std::make_shared<Cell>();
        cell->raw = raw;
        entries.emplace_back(cellKey(row, col), std::move(cell));
    };
    for (int row = 1; row <= rows; ++row) {
        put(row, 0, QString::number((row * 37) % 50));
        put(row, 1, row % 7 == 0 ? QStringLiteral("x") : QString::number(row % 5));
        put(row, 2, QStringLiteral("c%1").arg(row % 9));
        int t = 0;
        for (const char *formula : templates) {
            if ((row + t) % 11 != 0) // gaps: some cells of a column are no formula
                put(row, 3 + t, shiftReferences(QString::fromLatin1(formula), row - 1, 0, kSheetLimits));
            ++t;
        }
    }
    Workbook wb = Workbook::createDefault();
    auto sheet = std::make_shared<Sheet>(wb.sheet(0));
    sheet->cells = CellMap::fromEntries(std::move(entries));
    wb.sheets[0] = sheet;
    wb.sheets.append(std::make_shared<const Sheet>(sheetOf(QStringLiteral("Feuil2"), {{"A5", "7"}, {"A30", "=3*2"}})));
    return wb;
}

// Every cell of the first sheet through a pass that reads each formula on its own, one
// cell at a time (the grid's, with a cache), against evaluateSheet() of a single pass.
void expectSameAsOneCellAtATime(const Workbook &wb)
{
    FormulaCache cache;
    Evaluation each(wb, 0, &cache);
    Evaluation whole(wb, 0);
    int formulas = 0;
    for (const auto &[pos, value] : whole.evaluateSheet()) {
        const CellPtr cell = wb.sheet(0).cells.get(pos);
        formulas += cell->isFormula();
        EXPECT_EQ(value, each.value(pos.row, pos.col)) << cellAddress(pos.row, pos.col).toStdString() << " " << cell->raw.toStdString();
    }
    EXPECT_GT(formulas, 800);
}

} // namespace

TEST(Evaluation, FilledDownFormulasSharingOneReadingGiveTheirOwnValues)
{
    expectSameAsOneCellAtATime(filledDown(60, {
        "=A1*2+$B$1",          "=SUM(A1:C3)",           "=B1&\"-\"&A$1",      "=IF(A1>20;\"haut\";C1)",
        "=VLOOKUP(A1;A$1:C$60;3)", "=COUNTIF(A$1:A1;\">10\")", "=LOG10(A1+1)",    "=H1+1",
        "=\"A1\"&A1",          "=INDEX(C1:C60;2)",      "=SUM(A:A)-A1",       "=Feuil2!A1+A1",
        "=MATCH(A1;A$1:A$60;0)", "=I2&\"/\"&I1",         "=A70+A1",            "=ROW(A1)+COLUMN(B1)",
    }));
}

TEST(Evaluation, ALargeSheetComputedOnEveryCoreGivesTheOneCoreValues)
{
    // Over 20,000 formulas: those reading only entries are computed ahead on several
    // cores; the rest (chains, a cycle, reads of another sheet's formula, a lookup reaching
    // past its range into formulas) by the pass.
    expectSameAsOneCellAtATime(filledDown(1800, {
        "=VLOOKUP(A1;A$1:C$1800;3)", "=COUNTIF(A$1:A$1800;\">\"&A1)", "=SUMIF(B$1:B$1800;B1;A$1:A$1800)",
        "=MATCH(A1;A$1:A$1800;0)",   "=UPPER(LEFT(C1&\"-\"&A1;4))",   "=SUM(A1:C5)/MAX(1;B1)",
        "=IF(A1>25;\"haut\";\"bas\")",  "=K1*2",                        "=L2+M1",
        "=Feuil2!A30+A1",             "=VLOOKUP(A1;A$1:B$1800;5)",       "=N1+O2",
        "=COUNTIF(D$1:D$1800;\"c1\")",  "=P1&Q1",
    }));
}
