// Inserting and deleting rows and columns: cells move, and every reference to them, in
// any sheet or named range, follows; references to deleted cells become "#REF!".
#include "sheet_fixture.h"

#include "suite/sheets/model/structure_ops.h"
#include "suite/sheets/model/workbook_ops.h"

#include <QJsonArray>
#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

QString rawAt(const Workbook &wb, int sheet, const char *address)
{
    const CellPtr cell = wb.sheet(sheet).cells.get(*parseAddress(QString::fromLatin1(address)));
    return cell ? cell->raw : QStringLiteral("<none>");
}

} // namespace

TEST(ReferenceMoves, FormulaTextFollowsInsertedAndDeletedRowsAndColumns)
{
    const QString own;
    // Each case applies one change to Feuil1 and gives the expected text. Rows count from 1 and
    // columns from 0, and an insertion goes before the given index: insertRows(2) turns A2 into
    // A3, insertColumns(0) turns B1 into C1. The optional second argument is a count, so
    // insertRows(1, 2) moves $B$4 to $B$6, dollars kept.
    struct Case
    {
        const char *before;
        StructureChange change;
        const char *after;
    } cases[] = {
        {"=A1+A2", StructureChange::insertRows(2), "=A1+A3"},
        {"=A1+A3", StructureChange::deleteRows(1), "=#REF!+A2"},
        {"=$B$4*2", StructureChange::insertRows(1, 2), "=$B$6*2"},
        {"=SUM(A1:A5)", StructureChange::insertRows(3), "=SUM(A1:A6)"},
        {"=SUM(A1:A5)", StructureChange::insertRows(6), "=SUM(A1:A5)"},
        {"=SUM(A2:A5)", StructureChange::deleteRows(2), "=SUM(A2:A4)"},
        {"=SUM(A5:A2)", StructureChange::deleteRows(5), "=SUM(A4:A2)"},
        {"=SUM(A2:A3)+1", StructureChange::deleteRows(2, 2), "=SUM(#REF!)+1"},
        {"=B1&\"B1\"", StructureChange::insertColumns(0), "=C1&\"B1\""},
        {"=SUM(B1:D1)", StructureChange::deleteColumns(2), "=SUM(B1:C1)"},
        {"=feuil1!a3+TOTAL", StructureChange::insertRows(2), "=feuil1!A4+TOTAL"},
        {"=Autre!A3", StructureChange::insertRows(2), "=Autre!A3"},
        {"=LOG10(A3)", StructureChange::deleteColumns(1), "=LOG10(A3)"},
        {"texte A3", StructureChange::insertRows(1), "texte A3"},
    };
    // The table's edge cases: a range grows when rows enter it (insert at 3) but not when they
    // land just after it (insert at 6). A deleted end pulls back to the cells that remain, even in
    // a reversed range, and a fully deleted range becomes #REF!. Quoted "B1", the function name
    // LOG10 and text without a leading "=" are not references. A sheet name matches in any case
    // and keeps its spelling, while the address is upper-cased.
    for (const Case &c : cases)
        EXPECT_EQ(moveReferences(QString::fromLatin1(c.before), c.change, true, QStringLiteral("Feuil1")),
                  QString::fromLatin1(c.after))
            << c.before;
    // From another sheet, a reference without a sheet name reads that sheet: it stays.
    EXPECT_EQ(moveReferences(QStringLiteral("=A3+FEUIL1!A3"), StructureChange::insertRows(2), false,
                             QStringLiteral("Feuil1")),
              QStringLiteral("=A3+FEUIL1!A4"));
    // Range text carries no "=". Deleting row 1 lies above both ends, so each moves up by one and
    // the size stays.
    EXPECT_EQ(moveRangeText(QStringLiteral("B2:B13"), StructureChange::deleteRows(1), true, QStringLiteral("Feuil1")),
              QStringLiteral("B1:B12"));
    // The single cell named here is in the deleted row, so nothing remains to point at.
    EXPECT_EQ(moveRangeText(QStringLiteral("B2"), StructureChange::deleteRows(2), true, QStringLiteral("Feuil1")),
              QStringLiteral("#REF!"));
}

TEST(StructureOps, InsertThenDeleteRowRewritesFormulasAndShowsRefError)
{
    // The insertion at row 2 pushes A2 to A3 and B5 to B6. The formula must change with them, or
    // it would add the new empty A2 and give 1 instead of 3.
    Workbook wb = workbookOf({{"A1", "1"}, {"A2", "2"}, {"B5", "=A1+A2"}});
    wb = ops::insertRowAt(wb, 2);
    EXPECT_EQ(rawAt(wb, 0, "B6"), QStringLiteral("=A1+A3"));
    EXPECT_EQ(rawAt(wb, 0, "A3"), QStringLiteral("2"));
    EXPECT_EQ(valueOf(wb, "B6"), number(3));
    // Row 1 goes: its operand is lost, while A3 slides to A2 and B6 to B5.
    wb = ops::deleteRow(wb, 1);
    EXPECT_EQ(rawAt(wb, 0, "B5"), QStringLiteral("=#REF!+A2"));
    // The error reaches the reader as a text value, not as a separate kind of value.
    EXPECT_EQ(valueOf(wb, "B5"), text("#REF!"));
    EXPECT_EQ(rawAt(wb, 0, "A2"), QStringLiteral("2"));
    // A2 and B5 remain; the deleted A1 leaves no empty record behind.
    EXPECT_EQ(wb.active().cells.size(), 2);
}

TEST(StructureOps, OtherSheetsNamesMergesValidationsAndSizesMoveWithTheirCells)
{
    // The fixture places something on row 2, below it or across it for each kind of data that must
    // follow a deletion.
    Sheet first = sheetOf(QStringLiteral("Budget"), {{"A3", "10"}, {"C1", "=SUM(A2:A4)"}});
    first.namedRanges.insert(QStringLiteral("TOTAL"), QStringLiteral("A3"));
    // MergeSpan holds rows, then columns: B2 covers rows 2 to 4. Deleting row 2 removes its anchor
    // row, yet the merge must survive at B2 with two rows. D5 lies wholly below and just moves to
    // D4.
    first.merges.insert(QStringLiteral("B2"), MergeSpan{3, 1, {}});
    first.merges.insert(QStringLiteral("D5"), MergeSpan{2, 2, {}});
    first.validations.insert(QStringLiteral("A3"), QJsonObject{{QStringLiteral("type"), QStringLiteral("number")}});
    // A2's rule dies with its row and A3's rule takes over the key A2. The differing types let the
    // test tell which one survived.
    first.validations.insert(QStringLiteral("A2"), QJsonObject{{QStringLiteral("type"), QStringLiteral("text")}});
    first.rowHeights.insert(3, 40);
    first.conditionalFormats.append(QJsonObject{
        {QStringLiteral("range"), QJsonObject{{QStringLiteral("minRow"), 2}, {QStringLiteral("maxRow"), 4},
                                              {QStringLiteral("minCol"), 0}, {QStringLiteral("maxCol"), 0}}}});
    // BUDGET!A3 must follow the change although its case differs from the sheet's name. The plain
    // A3 reads Feuil2 itself and must stay.
    Sheet second = sheetOf(QStringLiteral("Feuil2"), {{"A1", "=BUDGET!A3*2"}, {"A3", "=A3"}});
    second.namedRanges.insert(QStringLiteral("LOIN"), QStringLiteral("Budget!A3:A4"));
    Workbook wb = workbookOfSheets({first, second});

    wb = ops::deleteRow(wb, 2);
    const Sheet &s = wb.sheet(0);
    EXPECT_EQ(rawAt(wb, 0, "A2"), QStringLiteral("10"));
    EXPECT_EQ(rawAt(wb, 0, "C1"), QStringLiteral("=SUM(A2:A3)"));
    EXPECT_EQ(s.namedRanges.value(QStringLiteral("TOTAL")), QStringLiteral("A2"));
    EXPECT_EQ(s.merges.value(QStringLiteral("B2")), (MergeSpan{2, 1, {}}));
    EXPECT_EQ(s.merges.value(QStringLiteral("D4")), (MergeSpan{2, 2, {}}));
    EXPECT_EQ(s.validations.keys(), QStringList{QStringLiteral("A2")});
    EXPECT_EQ(s.validations.value(QStringLiteral("A2")).toObject().value(QStringLiteral("type")).toString(),
              QStringLiteral("number"));
    EXPECT_EQ(s.rowHeights.value(2), 40);
    EXPECT_EQ(s.conditionalFormats.at(0).toObject().value(QStringLiteral("range")).toObject().value(QStringLiteral("maxRow")).toInt(), 3);
    EXPECT_EQ(rawAt(wb, 1, "A1"), QStringLiteral("=BUDGET!A2*2"));
    EXPECT_EQ(rawAt(wb, 1, "A3"), QStringLiteral("=A3"));
    // The sheet name stands before the first end but covers both, so A3 and A4 each move up.
    EXPECT_EQ(wb.sheet(1).namedRanges.value(QStringLiteral("LOIN")), QStringLiteral("Budget!A2:A3"));
    EXPECT_EQ(valueOf(wb, "A2"), number(10));

    // A one-row merge is no merge; a sheet that reads nothing of the change is shared.
    const Workbook cols = ops::insertColumnAt(wb, 0);
    // Inserting column A shifts the anchor from B2 to C2; the span lies wholly to the right and
    // keeps its size.
    EXPECT_EQ(cols.sheet(0).merges.value(QStringLiteral("C2")), (MergeSpan{2, 1, {}}));
    EXPECT_EQ(ops::deleteRow(workbookOf({{"A1", "x"}}), 1).active().cells.size(), 0);
    // B's formula names no sheet, so it reads B's own A1 and an insertion in A cannot affect it.
    // The second entry of both workbooks must then compare equal.
    const Workbook lone = workbookOfSheets({sheetOf(QStringLiteral("A"), {{"A1", "1"}}), sheetOf(QStringLiteral("B"), {{"A1", "=A1"}})});
    EXPECT_EQ(ops::insertRowAt(lone, 1).sheets.at(1), lone.sheets.at(1));
}
