// Data rules on cells and the replacement rule of find and replace.
#include "suite/sheets/model/cell_validation.h"
#include "suite/sheets/model/find_replace.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace sheets;

TEST(CellValidation, EntriesAcceptedByEachRule)
{
    // Both bounds belong to the range: "0" and " 10 " are accepted, "10.01" and "-1" are not.
    const CellValidation number = CellValidation::fromJson(
        QJsonObject{{QStringLiteral("type"), QStringLiteral("number")}, {QStringLiteral("min"), 0}, {QStringLiteral("max"), 10}});
    const CellValidation list = CellValidation::fromJson(
        QJsonObject{{QStringLiteral("type"), QStringLiteral("list")}, {QStringLiteral("list"), QJsonArray{QStringLiteral("Oui"), QStringLiteral("Non")}}});
    const CellValidation text = CellValidation::fromJson(QJsonObject{{QStringLiteral("type"), QStringLiteral("text")}});
    struct Case
    {
        // Holds a reference, so the three rules above must outlive the table.
        const CellValidation &rule;
        const char *entry;
        bool accepted;
    };
    // An empty entry passes the number and the list rule alike, so clearing a cell is never
    // blocked by them. A number may have a decimal comma and spaces around it, but the whole entry
    // must be one: "5 pommes" is refused here, although a cell would read it as 5. List entries
    // must match in case too.
    const Case cases[] = {
        {number, "7", true},   {number, "7,5", true}, {number, " 10 ", true}, {number, "0", true},
        {number, "10.01", false}, {number, "-1", false}, {number, "abc", false}, {number, "5 pommes", false},
        {number, "", true},    {list, "Oui", true},   {list, "oui", false},   {list, "Peut-être", false},
        {list, "", true},      {text, "n'importe quoi", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(acceptsEntry(c.rule, QString::fromUtf8(c.entry)), c.accepted) << c.entry;
}

TEST(CellValidation, UnknownFieldsSurviveTheRoundTrip)
{
    const QJsonObject stored{{QStringLiteral("type"), QStringLiteral("number")}, {QStringLiteral("max"), 5},
                             {QStringLiteral("message"), QStringLiteral("Trop grand")}, {QStringLiteral("hint"), true}};
    // The absent minimum must stay absent and not turn into 0, which would refuse negative numbers
    // and add a field when written back. The message and the hint are carried along unchanged.
    const CellValidation rule = CellValidation::fromJson(stored);
    EXPECT_FALSE(rule.min.has_value());
    EXPECT_EQ(rule.max, 5.0);
    EXPECT_EQ(rule.toJson(), stored);
}

TEST(FindReplace, ReplacesTheMatchedTextOnlyUnlessTheWholeCellIsSought)
{
    struct Case
    {
        const char *raw, *find;
        // With matchCase off, "PARIS" finds both "Paris" and "paris". With wholeCell on, the cell
        // must hold nothing but the sought text.
        bool matchCase, wholeCell;
        const char *result;
    };
    // The replacement works on the raw entry, formulas included, so an "A" inside an address is
    // replaced like any other letter.
    const Case cases[] = {
        {"Vol Paris-Nice, retour paris", "PARIS", false, false, "Vol Lyon-Nice, retour Lyon"},
        {"Vol Paris-Nice, retour paris", "paris", true, false, "Vol Paris-Nice, retour Lyon"},
        {"Paris", "paris", false, true, "Lyon"},
        {"Paris 2026", "Paris", false, true, "Paris 2026"}, // no whole-cell match: untouched
        {"=SUM(A1:A3)", "A", true, false, "=SUM(Lyon1:Lyon3)"},
        {"banana", "a", false, false, "bLyonnLyonnLyon"}, // every occurrence, nothing around them
    };
    for (const Case &c : cases)
        EXPECT_EQ(replaceEntry(QString::fromUtf8(c.raw), FindQuery{QString::fromUtf8(c.find), c.matchCase, c.wholeCell},
                               QStringLiteral("Lyon")),
                  QString::fromUtf8(c.result))
            << c.raw;
}

// Few cells and many take different paths; both must give the same sheet.
TEST(FindReplace, ReplaceAllGivesTheSameCellsForFewAndManyMatches)
{
    // Two cells in each row contain an "a", so the runs replace 6 and 400 matches.
    for (const int rows : {3, 200}) {
        Sheet sheet = Sheet::create();
        for (int row = 1; row <= rows; ++row)
            for (const auto &[col, raw] : {std::pair{0, "banana"}, {1, "a"}, {2, "Lyon"}}) {
                auto cell = std::make_shared<Cell>();
                cell->raw = QString::fromLatin1(raw);
                sheet.cells.set(row, col, std::move(cell));
            }
        Workbook wb;
        wb.sheets.append(std::make_shared<const Sheet>(std::move(sheet)));
        const FindQuery query{QStringLiteral("a")};
        // The replacement is empty: "banana" becomes "bnn", and "a" becomes an empty entry, whose
        // cell must disappear. The matches are positions, so they must come from the same sheet
        // that is being changed.
        const Workbook out = ops::replaceMatches(wb, findMatches(wb.active(), query), query, QString());
        const CellMap &cells = out.active().cells;
        EXPECT_EQ(cells.size(), rows * 2) << rows; // the cells left empty are gone
        EXPECT_EQ(cells.get(rows, 0)->raw, QStringLiteral("bnn")) << rows;
        EXPECT_EQ(cells.get(rows, 1), nullptr) << rows;
        // Compares pointers, so an equal copy of the record would fail.
        EXPECT_EQ(cells.get(rows, 2), wb.active().cells.get(rows, 2)) << rows; // untouched records are shared
    }
}

TEST(FindReplace, MatchesInReadingOrderWithinTheGrid)
{
    Sheet sheet = Sheet::create();
    // Stored out of order on purpose of the check: the result must be sorted by row, then by
    // column. Row 501 and column 26 (AA) lie outside the grid, so these two cells exist but are
    // not found.
    for (const auto &[row, col] : {std::pair{3, 0}, {1, 2}, {1, 0}, {501, 0}, {2, 26}}) {
        auto cell = std::make_shared<Cell>();
        cell->raw = QStringLiteral("total");
        sheet.cells.set(row, col, std::move(cell));
    }
    const std::vector<CellPos> found = findMatches(sheet, FindQuery{QStringLiteral("TOT")});
    EXPECT_EQ(found, (std::vector<CellPos>{{1, 0}, {1, 2}, {3, 0}}));
    // The search starts at B1, so the next match is C1, at index 1 of the list.
    EXPECT_EQ(firstMatchFrom(found, CellPos{1, 1}), 1);
    EXPECT_EQ(firstMatchFrom(found, CellPos{4, 0}), 0); // none after: the first
    // An empty query finds nothing, instead of matching every cell.
    EXPECT_TRUE(findMatches(sheet, FindQuery{}).empty());
}
