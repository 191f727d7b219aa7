// The editing operations of the grid on plain workbooks: typed entry shapes, jumps, fill
// series and fill copies, clipboard and paste special, merges and frozen panes.
#include "sheet_fixture.h"

#include "suite/sheets/model/cell_clipboard.h"
#include "suite/sheets/model/entry_shape.h"
#include "suite/sheets/model/fill_ops.h"
#include "suite/sheets/model/fill_series.h"
#include "suite/sheets/model/grid_navigation.h"
#include "suite/sheets/model/layout_ops.h"
#include "suite/sheets/model/workbook_ops.h"

#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

QString rawAt(const Workbook &wb, const char *address)
{
    const CellPos pos = *parseAddress(QString::fromLatin1(address));
    const CellPtr cell = wb.active().cells.get(pos);
    return cell ? cell->raw : QStringLiteral("<none>");
}

// Gives an empty string alike for a missing cell, a cell without format and a format without
// number format.
QString formatAt(const Workbook &wb, const char *address)
{
    const CellPtr cell = wb.active().cells.get(*parseAddress(QString::fromLatin1(address)));
    return cell && cell->format ? cell->format->numberFormat : QString();
}

QStringList series(std::initializer_list<const char *> values, int n)
{
    QStringList in;
    for (const char *v : values)
        in << QString::fromUtf8(v);
    return fillSeries(in, n).value_or(QStringList{QStringLiteral("<none>")});
}

QStringList list(std::initializer_list<const char *> values)
{
    QStringList out;
    for (const char *v : values)
        out << QString::fromUtf8(v);
    return out;
}

} // namespace

TEST(EntryShapes, TypedShapesBecomeNumbersWithTheirFormat)
{
    struct Case
    {
        const char *typed, *raw, *format;
    } cases[] = {
        {"50%", "0.5", "percent"},          {"12,5 %", "0.125", "percent"},   {"12/03/2026", "12/03/2026", "date"},
        {" 1-2-2026 ", "1-2-2026", "date"}, {"€12", "12", "currency"},        {"1 234,50 €", "1234.50", "currency"},
        {"12$", "12", "currency"},          {"1\u00a0000 €", "1000", "currency"},
    };
    for (const Case &c : cases) {
        const std::optional<EntryShape> shape = readEntryShape(QString::fromUtf8(c.typed));
        // Must be an ASSERT: the lines after it dereference the optional.
        ASSERT_TRUE(shape) << c.typed;
        EXPECT_EQ(shape->raw, QString::fromUtf8(c.raw)) << c.typed;
        EXPECT_EQ(shape->numberFormat, QLatin1String(c.format)) << c.typed;
    }
    // Not shapes: formulas, a symbol without number, a date without day or with a two-digit year,
    // and numbers followed by other words.
    for (const char *plain : {"=50%", "abc", "%", "€", "12/2026", "1/2/26", "12 pommes", "€ douze", ""})
        EXPECT_FALSE(readEntryShape(QString::fromUtf8(plain))) << plain;
    EXPECT_EQ(valueOf(ops::commitEntry(Workbook::createDefault(), 1, 0, QStringLiteral("1 234,50 €")), "A1"),
              number(1234.5));
}

TEST(EntryShapes, CommitKeepsTheRestOfTheFormatAndEmptyRemoves)
{
    // Ranges are first row, last row, first column, last column, with rows counted from 1 and
    // columns from 0, so this one is A1. Positions such as {1, 0} follow the same rule.
    Workbook wb = ops::setFormat(workbookOf({{"A1", "x"}}), {1, 1, 0, 0}, {{QStringLiteral("bold"), true}});
    wb = ops::commitEntry(wb, 1, 0, QStringLiteral("50%"));
    EXPECT_EQ(rawAt(wb, "A1"), QStringLiteral("0.5"));
    EXPECT_EQ(formatAt(wb, "A1"), QStringLiteral("percent"));
    EXPECT_TRUE(wb.active().cells.get(1, 0)->format->bold.value_or(false));
    // Committing an empty entry removes the cell itself, and its bold format goes with it.
    wb = ops::commitEntry(wb, 1, 0, QString());
    EXPECT_FALSE(wb.active().cells.get(1, 0));
}

TEST(Navigation, CtrlArrowJumpsToTheNextFilledCellOrTheEdge)
{
    // The grid ends at row 500 and column 25 (Z). A jump that meets no filled cell stops at that
    // edge, and one that starts on the edge stays where it is.
    const Workbook wb = workbookOf({{"A1", "1"}, {"A2", "2"}, {"A7", "x"}, {"D2", "y"}});
    const Sheet &s = wb.active();
    EXPECT_EQ(jumpFrom(s, {1, 0}, 1, 0), (CellPos{2, 0}));  // next filled, not the block's end
    EXPECT_EQ(jumpFrom(s, {2, 0}, 1, 0), (CellPos{7, 0}));
    EXPECT_EQ(jumpFrom(s, {7, 0}, 1, 0), (CellPos{500, 0}));
    EXPECT_EQ(jumpFrom(s, {2, 0}, 0, 1), (CellPos{2, 3}));
    EXPECT_EQ(jumpFrom(s, {2, 3}, 0, 1), (CellPos{2, 25}));
    EXPECT_EQ(jumpFrom(s, {1, 0}, -1, 0), (CellPos{1, 0}));
    EXPECT_EQ(jumpFrom(s, {5, 2}, 0, -1), (CellPos{5, 0}));
}

TEST(FillSeries, ContinuesNumbersNamesQuartersAndDates)
{
    // The inner lists live as long as the array because Case is a plain aggregate. With a
    // constructor taking them, their contents could be gone before the loop runs.
    struct Case
    {
        std::initializer_list<const char *> values;
        int n;
        std::initializer_list<const char *> expected;
    } cases[] = {
        {{"lundi"}, 2, {"mardi", "mercredi"}},
        {{"Dimanche"}, 1, {"Lundi"}},
        {{"Jan"}, 2, {"Feb", "Mar"}},
        {{"fév"}, 2, {"mar", "avr"}},
        {{"Novembre", "Décembre"}, 2, {"Janvier", "Février"}},
        {{"mar"}, 1, {"apr"}}, // months come before weekdays
        {{"T1"}, 4, {"T2", "T3", "T4", "T1"}},
        {{"q3"}, 2, {"q4", "q1"}},
        {{"2", "4"}, 2, {"6", "8"}},
        {{"2", "4", "8"}, 2, {"16", "32"}},
        {{"5"}, 2, {"6", "7"}},
        {{"0,1", "0,2"}, 2, {"0.3", "0.4"}},
        {{"1", "1.5"}, 2, {"2", "2.5"}},
        {{"100", "50", "25"}, 2, {"12.5", "6.25"}},
        {{"01/01/2026", "08/01/2026"}, 2, {"15/01/2026", "22/01/2026"}},
        {{"30/12/2026"}, 3, {"31/12/2026", "01/01/2027", "02/01/2027"}},
        {{"1/1/2026", "2/1/2026", "5/1/2026"}, 1, {"02/01/2026"}}, // uneven: day by day from the first
        {{"12/2026"}, 2, {"01/2027", "02/2027"}},
    };
    // Two numbers set a step, so 2, 4 gives 6; a third can reveal a ratio, so 2, 4, 8 gives 16.
    // Names and quarters wrap round and keep the case of the source. Decimal commas are read but
    // points are written, and 0.3 must come out without binary noise.
    for (const Case &c : cases)
        EXPECT_EQ(series(c.values, c.n), list(c.expected)) << *c.values.begin();
    // Refused: numbers with neither constant step nor constant ratio, unknown words, a mix of
    // weekday and month, an impossible date and an empty entry.
    for (const auto &none : {list({"1", "3", "4"}), list({"1", "2", "4", "7"}), list({"mot"}),
                             list({"lundi", "janvier"}), list({"31/02/2026"}), list({""})})
        EXPECT_FALSE(fillSeries(none, 3)) << none.join(QLatin1Char(',')).toStdString();
    EXPECT_FALSE(fillSeries(list({"1"}), 0));
}

TEST(FillHandle, SeriesCopiesAndShiftedFormulas)
{
    // The values are read from the workbook before the fill, because fillFromHandle takes them as
    // an argument. The release cell marks how far the drag went.
    auto drag = [](const Workbook &wb, CellRange source, const char *release) {
        Evaluation pass(wb, 0);
        return ops::fillFromHandle(wb, source, *parseAddress(QString::fromLatin1(release)), ops::sourceValues(pass, source));
    };
    // A formula fills down with its references moving.
    Workbook wb = drag(workbookOf({{"A1", "=B1*$C$1"}}), {1, 1, 0, 0}, "A3");
    EXPECT_EQ(rawAt(wb, "A2"), QStringLiteral("=B2*$C$1"));
    EXPECT_EQ(rawAt(wb, "A3"), QStringLiteral("=B3*$C$1"));
    // No series: the source repeats.
    wb = drag(workbookOf({{"A1", "1"}, {"A2", "3"}, {"A3", "4"}}), {1, 3, 0, 0}, "A7");
    // 1, 3, 4 has no constant step, so A4 to A7 receive 1, 3, 4, 1.
    EXPECT_EQ(rawAt(wb, "A4"), QStringLiteral("1"));
    EXPECT_EQ(rawAt(wb, "A6"), QStringLiteral("4"));
    EXPECT_EQ(rawAt(wb, "A7"), QStringLiteral("1"));
    // Up: the series is laid out backwards, ending next to the source.
    wb = drag(workbookOf({{"A5", "2"}, {"A6", "4"}}), {5, 6, 0, 0}, "A3");
    // Continuing 4, 2 upwards gives 0 next to the source, then -2 above it.
    EXPECT_EQ(rawAt(wb, "A4"), QStringLiteral("0"));
    EXPECT_EQ(rawAt(wb, "A3"), QStringLiteral("-2"));
    // Right from one row: a series; a two-row block copies with column shifts.
    wb = drag(workbookOf({{"B2", "T1"}}), {2, 2, 1, 1}, "D2");
    EXPECT_EQ(rawAt(wb, "D2"), QStringLiteral("T3"));
    // A single 5 in one row would continue as 6. With two rows selected the block is copied
    // instead, so B2 stays 5 while the formula's column moves.
    wb = drag(workbookOf({{"A1", "=A2"}, {"A2", "5"}}), {1, 2, 0, 0}, "B2");
    EXPECT_EQ(rawAt(wb, "B1"), QStringLiteral("=B2"));
    EXPECT_EQ(rawAt(wb, "B2"), QStringLiteral("5"));
    // Released inside the source: nothing changes.
    const Workbook same = workbookOf({{"A1", "1"}, {"A2", "2"}});
    // Sheets are held by shared pointer, so this checks that the very same sheet comes back, not
    // an equal copy.
    EXPECT_EQ(drag(same, {1, 2, 0, 0}, "A2").sheets.first(), same.sheets.first());
}

TEST(FillDownAndRight, CopyTheNeighbourShiftedOneStep)
{
    Workbook wb = workbookOf({{"A1", "=C1+1"}, {"B1", "7"}});
    EXPECT_EQ(ops::fillDown(wb, {1, 3, 0, 1}).sheets.first(), wb.sheets.first()); // starts in row 1
    // The source is the row just above the range, here row 1, which is why a range starting in row
    // 1 has nothing to copy. The 7 in B1 is repeated, not continued as a series.
    wb = ops::fillDown(wb, {2, 3, 0, 1});
    EXPECT_EQ(rawAt(wb, "A2"), QStringLiteral("=C2+1"));
    EXPECT_EQ(rawAt(wb, "A3"), QStringLiteral("=C3+1"));
    EXPECT_EQ(rawAt(wb, "B3"), QStringLiteral("7"));
    // The source is the column to the left, A. C1 lies two columns away, so =A2 becomes =C2. A
    // range that starts in column A is left alone.
    wb = ops::fillRight(workbookOf({{"A1", "=A2"}}), {1, 1, 1, 2});
    EXPECT_EQ(rawAt(wb, "C1"), QStringLiteral("=C2"));
    const Workbook untouched = workbookOf({{"A1", "1"}});
    EXPECT_EQ(ops::fillRight(untouched, {1, 1, 0, 2}).sheets.first(), untouched.sheets.first());
}

TEST(Clipboard, CopyGivesTabTextAndPasteKeepsFormulasAsCopied)
{
    const Workbook wb = workbookOf({{"A1", "=B1*2"}, {"B1", "4"}, {"A2", "mot"}});
    Evaluation pass(wb, 0);
    const CellClipboard clip = copyRange(pass, {1, 2, 0, 1});
    // The text carries results, not formulas: B1*2 is 8. The empty B2 leaves an empty field after
    // the tab.
    EXPECT_EQ(clip.text(), QStringLiteral("8\t4\nmot\t"));
    Workbook pasted = ops::paste(wb, clip, {3, 0});
    EXPECT_EQ(rawAt(pasted, "A3"), QStringLiteral("=B1*2"));
    EXPECT_EQ(rawAt(pasted, "A4"), QStringLiteral("mot"));
    // Empty cells of the copied block create no cell in the target.
    EXPECT_EQ(rawAt(pasted, "B4"), QStringLiteral("<none>"));
    // Near the grid's edge the cells that fall outside are dropped.
    pasted = ops::paste(wb, clip, {500, 25});
    // Z500 is the last cell of the grid, so only the top-left of the 2 by 2 block fits: three
    // original cells plus one make four.
    EXPECT_EQ(rawAt(pasted, "Z500"), QStringLiteral("=B1*2"));
    EXPECT_EQ(pasted.active().cells.size(), 4);

    // CRLF and LF both end a row, and the final newline adds no third one. The second row has one
    // field, but the width is that of the longest row.
    const CellClipboard fromText = clipboardFromText(QStringLiteral("1\t=A1\r\nx\n"));
    EXPECT_EQ(fromText.rows, 2);
    EXPECT_EQ(fromText.cols, 2);
    pasted = ops::paste(Workbook::createDefault(), fromText, {2, 1});
    EXPECT_EQ(rawAt(pasted, "C2"), QStringLiteral("=A1"));
    EXPECT_EQ(rawAt(pasted, "B3"), QStringLiteral("x"));
    EXPECT_TRUE(clipboardFromText(QString()).isEmpty());
}

TEST(Clipboard, PasteSpecialChoices)
{
    Workbook wb = workbookOf({{"A1", "=B1+1"}, {"B1", "1"}, {"D1", "old"}});
    wb = ops::setFormat(wb, {1, 1, 0, 0}, {{QStringLiteral("bold"), true}});
    wb = ops::setFormat(wb, {1, 1, 3, 3}, {{QStringLiteral("italic"), true}});
    Evaluation pass(wb, 0);
    const CellClipboard clip = copyRange(pass, {1, 1, 0, 0});
    struct Case
    {
        // Source A1 is bold with value 2; target D1 is italic and holds old. Each mode decides
        // separately who supplies the entry and who supplies the format: Values and Formulas keep
        // the italic, Format keeps old but replaces italic by bold.
        PasteMode mode;
        const char *raw;
        bool bold, italic;
    } cases[] = {
        {PasteMode::All, "=B1+1", true, false},
        {PasteMode::Values, "2", false, true},
        {PasteMode::Formulas, "=B1+1", false, true},
        {PasteMode::Format, "old", true, false},
    };
    for (const Case &c : cases) {
        // The paste returns a new workbook, so each mode starts from the same untouched wb.
        const Workbook out = ops::paste(wb, clip, {1, 3}, c.mode);
        const CellPtr cell = out.active().cells.get(1, 3);
        EXPECT_EQ(cell->raw, QLatin1String(c.raw)) << int(c.mode);
        EXPECT_EQ(cell->format && cell->format->bold.value_or(false), c.bold) << int(c.mode);
        EXPECT_EQ(cell->format && cell->format->italic.value_or(false), c.italic) << int(c.mode);
    }
}

TEST(Layout, MergeReplacesOverlapsKeepsHiddenCellsAndUnmergeRestores)
{
    Workbook wb = workbookOf({{"B2", "a"}, {"C3", "hidden"}});
    wb = ops::merge(wb, {3, 4, 2, 3});
    wb = ops::merge(wb, {2, 3, 1, 2}); // overlaps C3:D4, which gives way
    // This refers to the sheet of the present wb. Once wb is reassigned by the unmerge below it
    // must not be used again, so the last checks call active() afresh.
    const Sheet &s = wb.active();
    ASSERT_EQ(s.merges.size(), 1);
    // Merges are keyed by the address of their top-left cell, while mergeBlockAt finds the block
    // from a covered cell such as C3.
    EXPECT_EQ(s.merges.value(QStringLiteral("B2")), (MergeSpan{2, 2, {}}));
    EXPECT_EQ(mergeBlockAt(s, 3, 2), (CellRange{2, 3, 1, 2}));
    EXPECT_EQ(rawAt(wb, "C3"), QStringLiteral("hidden"));
    EXPECT_EQ(ops::merge(wb, {5, 5, 1, 1}).active().merges.size(), 1); // one cell merges nothing
    EXPECT_EQ(ops::unmerge(wb, {3, 2}).active().merges.size(), 1);     // not the top-left
    wb = ops::unmerge(wb, {2, 1});
    EXPECT_TRUE(wb.active().merges.isEmpty());
    EXPECT_EQ(rawAt(wb, "C3"), QStringLiteral("hidden"));
}

TEST(Layout, FreezeTogglesRowsAndColumns)
{
    // Rows are given as numbers from 1 and columns as indexes from 0: row 3 freezes three rows,
    // column 1 freezes A and B. With something already frozen, the next toggle clears it, whatever
    // row or column is passed.
    Workbook wb = ops::toggleFreezeRows(Workbook::createDefault(), 3);
    EXPECT_EQ(wb.active().freezeRows, 3);
    wb = ops::toggleFreezeColumns(wb, 1);
    EXPECT_EQ(wb.active().freezeCols, 2);
    wb = ops::toggleFreezeRows(wb, 7);
    EXPECT_EQ(wb.active().freezeRows, 0);
    EXPECT_EQ(ops::toggleFreezeColumns(wb, 4).active().freezeCols, 0);
}
