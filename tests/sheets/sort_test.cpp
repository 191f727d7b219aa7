// Sorting whole rows by one or more columns.
#include "sheet_fixture.h"
#include "suite/sheets/model/sort_rows.h"

#include <gtest/gtest.h>

namespace sheets {
namespace {

using namespace testing;

// The entries of a column from row 1 down to `rows`, "|"-joined, absent as "".
QString column(const Workbook &wb, int col, int rows)
{
    QStringList out;
    for (int row = 1; row <= rows; ++row) {
        // A missing cell still takes its place in the list, so n rows always give n-1 bars.
        const CellPtr cell = wb.sheets.first()->cells.get(row, col);
        out << (cell ? cell->raw : QString());
    }
    return out.join(u'|');
}

Workbook sorted(const Workbook &wb, const std::vector<SortLevel> &levels)
{
    // The pass must be over the same workbook that is sorted, since the keys are read from it as
    // computed values.
    Evaluation pass(wb, 0);
    return ops::sortRows(wb, pass, levels);
}

TEST(Sort, OrdersRowsByTheirValuesInFrenchOrder)
{
    struct Case
    {
        const char *name;
        Entries entries;
        // Each level is a column, counted from 0, and whether it is descending: {1, true} sorts by
        // column B from high to low.
        std::vector<SortLevel> levels;
        const char *columnA;
        const char *columnB;
    };
    // Accents and case only decide between words that are otherwise equal: "Ete" and "éte" both
    // come before "ez", and "Ete" goes first although it was entered second. An empty key ends the
    // block, so in the case with A3 missing, rows 1 and 2 are swapped and A4 stays where it is.
    const Case cases[] = {
        // The first row is data like any other: a header sorts with the rest.
        {"header sorted with the data", {{"A1", "Nom"}, {"A2", "zoé"}, {"A3", "Émile"}, {"A4", "adam"}},
         {{0, false}}, "adam|Émile|Nom|zoé", "|||"},
        {"descending", {{"A1", "b"}, {"A2", "c"}, {"A3", "a"}}, {{0, true}}, "c|b|a", "||"},
        {"accents and case fold into the letter", {{"A1", "éte"}, {"A2", "Ete"}, {"A3", "ez"}, {"A4", "eta"}},
         {{0, false}}, "eta|Ete|éte|ez", "|||"},
        {"numbers by size, not by their first digit", {{"A1", "10"}, {"A2", "9"}, {"A3", "100"}}, {{0, false}},
         "9|10|100", "||"},
        {"equal keys keep their order", {{"A1", "x"}, {"B1", "1"}, {"A2", "a"}, {"B2", "2"}, {"A3", "x"}, {"B3", "3"}, {"A4", "a"}, {"B4", "4"}},
         {{0, false}}, "a|a|x|x", "2|4|1|3"},
        {"second level decides ties, in its own direction",
         {{"A1", "x"}, {"B1", "1"}, {"A2", "a"}, {"B2", "2"}, {"A3", "x"}, {"B3", "3"}, {"A4", "a"}, {"B4", "4"}},
         {{0, false}, {1, true}}, "a|a|x|x", "4|2|3|1"},
        {"stops at the first empty key", {{"A1", "c"}, {"A2", "b"}, {"A4", "a"}}, {{0, false}}, "b|c||a", "|||"},
        {"an empty first cell sorts nothing", {{"A2", "b"}, {"A3", "a"}}, {{0, false}}, "|b|a", "||"},
        {"keys are values, not entries", {{"A1", "=\"z\""}, {"A2", "m"}}, {{0, false}}, "m|=\"z\"", "|"},
    };
    for (const Case &c : cases) {
        const Workbook wb = sorted(workbookOf(c.entries), c.levels);
        // The expected text tells how many rows to read: "a|a|x|x" has three bars, hence four
        // rows.
        const int rows = int(std::count(c.columnA, c.columnA + strlen(c.columnA), '|')) + 1;
        EXPECT_EQ(column(wb, 0, rows), QString::fromUtf8(c.columnA)) << c.name;
        EXPECT_EQ(column(wb, 1, rows), QString::fromUtf8(c.columnB)) << c.name;
    }
}

TEST(Sort, FormulasTravelWithTheirRowAndStillReadIt)
{
    const Workbook wb = sorted(workbookOf({{"A1", "c"}, {"B1", "3"}, {"C1", "10"}, {"D1", "=B1*C1"},
                                           {"A2", "a"}, {"B2", "1"}, {"C2", "20"}, {"D2", "=B2*C2+$B$1"},
                                           {"A3", "b"}, {"B3", "2"}, {"C3", "30"}, {"D3", "=B3*C3"}}),
                               {{0, false}});
    // The keys put the old rows in the order 2, 3, 1. Relative references follow their row, so
    // =B2*C2 becomes =B1*C1, while $B$1 keeps its address and now reads the value that moved
    // there.
    EXPECT_EQ(column(wb, 3, 3), QStringLiteral("=B1*C1+$B$1|=B2*C2|=B3*C3"));
    EXPECT_EQ(valueOf(wb, "D1"), number(21)); // 1 × 20 + the fixed B1, now 1
    EXPECT_EQ(valueOf(wb, "D2"), number(60));
    EXPECT_EQ(valueOf(wb, "D3"), number(30));
}

TEST(Sort, AnOrderedBlockIsLeftAsItIs)
{
    const Workbook wb = workbookOf({{"A1", "a"}, {"A2", "b"}});
    // The sheets are held by shared pointers, so equality here means the very same sheet object,
    // not a rebuilt one with equal content. Sorting without any level must leave it alone as well.
    EXPECT_EQ(sorted(wb, {{0, false}}).sheets, wb.sheets);
    EXPECT_EQ(sorted(wb, {}).sheets, wb.sheets);
}

} // namespace
} // namespace sheets
