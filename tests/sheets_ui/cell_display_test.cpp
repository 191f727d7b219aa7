// Reading typed entries, showing values, and Ctrl+arrow jumps.
#include "suite/sheets/model/workbook_ops.h"
#include "suite/sheets/ui/cell_display.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace sheets;

// A percentage is stored divided by 100 and a currency amount loses its sign and grouping space,
// but a date keeps the digits and separators that were typed.
TEST(EntryShapes, TypedShapesBecomeNumbersWithTheirFormat)
{
    struct Case
    {
        QString typed, raw, format;
    };
    // "12,5 %" loses its space, its comma becomes a point and 12.5 / 100 gives "0.125". "1 234,50
    // €" becomes "1234.50", trailing zero included, so raw is rewritten text and not a reprinted
    // double. The dates only lose the spaces around them.
    const Case cases[] = {
        {QStringLiteral("50%"), QStringLiteral("0.5"), QStringLiteral("percent")},
        {QStringLiteral("12,5 %"), QStringLiteral("0.125"), QStringLiteral("percent")},
        {QStringLiteral("12/03/2026"), QStringLiteral("12/03/2026"), QStringLiteral("date")},
        {QStringLiteral(" 1-3-2026 "), QStringLiteral("1-3-2026"), QStringLiteral("date")},
        {QStringLiteral("€12"), QStringLiteral("12"), QStringLiteral("currency")},
        {QStringLiteral("1 234,50 €"), QStringLiteral("1234.50"), QStringLiteral("currency")},
        {QStringLiteral("$3.25"), QStringLiteral("3.25"), QStringLiteral("currency")},
    };
    for (const Case &c : cases) {
        const std::optional<EntryShape> shape = readEntryShape(c.typed);
        // Ends the test here when no shape is found, because the next lines dereference the
        // optional.
        ASSERT_TRUE(shape) << c.typed.toStdString();
        EXPECT_EQ(shape->raw, c.raw) << c.typed.toStdString();
        EXPECT_EQ(shape->numberFormat, c.format) << c.typed.toStdString();
    }
    // Entries that must stay as typed: a formula even when it ends in %, words beside a sign, a
    // sign with no amount, a bare number (it brings no format), a two-digit year and an empty
    // entry.
    for (const QString &plain : {QStringLiteral("=A1%"), QStringLiteral("abc%"), QStringLiteral("€"), QStringLiteral("12"),
                                 QStringLiteral("1/2/26"), QStringLiteral("mot €"), QString()})
        EXPECT_FALSE(readEntryShape(plain)) << plain.toStdString();
}

TEST(DisplayValue, FrenchConventionsPerFormat)
{
    // The no-break space stands before % and €, the narrow one between groups of three digits.
    // They look like ordinary spaces in a failure message but do not compare equal to them.
    const QChar nbsp(0x00A0), narrow(0x202F);
    struct Case
    {
        CellValue value;
        QString format, shown;
    };
    // Rounding comes before the sign: -0.001 in currency is "0,00" with no minus, and -1e-11 is
    // plain "0". Without a format a whole number such as 1234567 is not grouped, yet 1234.5 is.
    // Booleans and text ignore the format, and a number under "date" is shown as a grouped number
    // with up to three decimals.
    const Case cases[] = {
        {CellValue::fromNumber(0.5), QStringLiteral("percent"), QStringLiteral("50") + nbsp + QLatin1Char('%')},
        {CellValue::fromNumber(0.12345), QStringLiteral("percent"), QStringLiteral("12,35") + nbsp + QLatin1Char('%')},
        {CellValue::fromNumber(0.5), QStringLiteral("currency"), QStringLiteral("0,50") + nbsp + QStringLiteral("€")},
        {CellValue::fromNumber(-1234.5), QStringLiteral("currency"), QStringLiteral("-1") + narrow + QStringLiteral("234,50") + nbsp + QStringLiteral("€")},
        {CellValue::fromNumber(0.5), QString(), QStringLiteral("0,5")},
        {CellValue::fromNumber(1234567), QString(), QStringLiteral("1234567")},
        {CellValue::fromNumber(1234567), QStringLiteral("number"), QStringLiteral("1") + narrow + QStringLiteral("234") + narrow + QStringLiteral("567")},
        {CellValue::fromNumber(1234.5678), QStringLiteral("number"), QStringLiteral("1") + narrow + QStringLiteral("234,568")},
        {CellValue::fromNumber(1234.5), QString(), QStringLiteral("1") + narrow + QStringLiteral("234,5")},
        {CellValue::fromNumber(0.1 + 0.2), QString(), QStringLiteral("0,3")},
        {CellValue::fromNumber(-1e-11), QString(), QStringLiteral("0")},
        {CellValue::fromNumber(-1e20), QString(), QStringLiteral("-100") + narrow + QStringLiteral("000") + narrow + QStringLiteral("000") + narrow
                                                      + QStringLiteral("000") + narrow + QStringLiteral("000") + narrow + QStringLiteral("000") + narrow + QStringLiteral("000")},
        {CellValue::fromBool(true), QString(), QStringLiteral("VRAI")},
        {CellValue::fromBool(false), QStringLiteral("currency"), QStringLiteral("FAUX")},
        {CellValue::fromNumber(1234.5), QStringLiteral("currency"), QStringLiteral("1") + narrow + QStringLiteral("234,50") + nbsp + QStringLiteral("€")},
        {CellValue::fromNumber(-0.001), QStringLiteral("currency"), QStringLiteral("0,00") + nbsp + QStringLiteral("€")},
        {CellValue::fromNumber(std::nan("")), QString(), QStringLiteral("NaN")},
        {CellValue::fromNumber(std::numeric_limits<double>::infinity()), QString(), QStringLiteral("∞")},
        {CellValue::fromNumber(-std::numeric_limits<double>::infinity()), QStringLiteral("number"), QStringLiteral("-∞")},
        {CellValue::fromNumber(std::numeric_limits<double>::infinity()), QStringLiteral("currency"), QStringLiteral("∞") + nbsp + QStringLiteral("€")},
        {CellValue::fromNumber(12345.678), QStringLiteral("date"), QStringLiteral("12") + narrow + QStringLiteral("345,678")},
        {CellValue::fromText(QStringLiteral("#REF!")), QStringLiteral("currency"), QStringLiteral("#REF!")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(displayValue(c.value, c.format), c.shown) << c.shown.toStdString();
}

TEST(JumpFrom, StopsAtTheNextFilledCellOrTheEdge)
{
    Workbook wb = Workbook::createDefault();
    // setCellText hands back the changed workbook, so each result has to be assigned for the next
    // edit to build on it.
    wb = ops::setCellText(wb, 1, 0, QStringLiteral("a"));
    wb = ops::setCellText(wb, 2, 0, QStringLiteral("b"));
    wb = ops::setCellText(wb, 10, 0, QStringLiteral("c"));
    const Sheet &sheet = wb.active();
    EXPECT_EQ(jumpFrom(sheet, {1, 0}, 1, 0), (CellPos{2, 0}));  // next filled cell, not block end
    EXPECT_EQ(jumpFrom(sheet, {2, 0}, 1, 0), (CellPos{10, 0}));
    // Rows count from 1 and columns from 0, so the last row is kGridRows itself while the last
    // column is kGridCols - 1.
    EXPECT_EQ(jumpFrom(sheet, {10, 0}, 1, 0), (CellPos{kGridRows, 0}));
    EXPECT_EQ(jumpFrom(sheet, {1, 0}, 0, 1), (CellPos{1, kGridCols - 1}));
    // Row 1 is already the edge, so the jump returns its starting cell.
    EXPECT_EQ(jumpFrom(sheet, {1, 0}, -1, 0), (CellPos{1, 0}));
}
