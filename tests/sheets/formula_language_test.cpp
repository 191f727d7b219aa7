/*
 * Checks the formula language from typed entry to computed value, then the helpers that read or
 * rewrite formula text. Most tests walk a table of cases and print the entry that failed, so a new
 * rule usually needs only a new row. Entries that need no other cells go through evaluate. Tests
 * about cells build a small workbook first and read it back with valueOf, which looks at the first
 * sheet. The tests of shifting, referenced cells, suggestions and moved formulas compare texts,
 * positions and names, and compute no cell value.
 */
#include "sheet_fixture.h"

#include "suite/sheets/model/formula_functions.h"
#include "suite/sheets/model/formula_text.h"

#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

// One entry as a user would type it, in UTF-8, with the value it must give. Without a leading "="
// it is read as plain input, not as a formula.
struct Case
{
    const char *entry;
    CellValue expected;
};

} // namespace

TEST(FormulaLanguage, EntriesAndOperators)
{
    // Parsing is lenient: a missing ")" is supplied, one trailing ";" is dropped and text after a
    // complete expression is ignored, but an argument left empty at the start or in the middle is
    // an error. Powers group from the right, so 2^3^2 is 2^9 = 512, and unary minus binds tighter
    // than "^", so -2^2 is (-2)^2 = 4. "+" comes before "&": 1+2&3 joins "3" and "3". Plain input
    // keeps its leading number, yet dates stay text.
    const Case cases[] = {
        {"=", text("#ERREUR")},
        {"=(1+2", number(3)},
        {"=SUM(1 2)", number(3)},
        {"=1+2 3", number(3)},
        {"=SUM(1;2;)", number(3)},
        {"=SUM(1;;2)", text("#ERREUR")},
        {"=SUM(;1)", text("#ERREUR")},
        {"=1+", text("#ERREUR")},
        {"=2^3^2", number(512)},
        {"=-2^2", number(4)},
        {"=-A9^2", number(0)},
        {"=10-2-3", number(5)},
        {"=2*3+4*5", number(26)},
        {"=1+2&3", text("33")},
        {"=50%", number(0.5)},
        {"=-50%", number(-0.5)},
        {"=2^-1", number(0.5)},
        {"=\"abc\"=\"ABC\"", boolean(true)},
        {"=\"pommes\">\"poires\"", boolean(false)},
        {"=1=\"1\"", boolean(true)},
        {"=1<>2", boolean(true)},
        {"=3>=3", boolean(true)},
        {"=1/0", text("#DIV/0!")},
        {"=A1:B2", text("#VALEUR!")},
        {"=FEUIL9!A1", text("#REF!")},
        {"=FOO(1)", text("#NOM?")},
        {"=TOTAL", text("")},
        {"=vrai", boolean(true)},
        {"=FAUX", boolean(false)},
        {"=\"a\"\"b\"", text("a")},         // a doubled quote ends one literal and opens another
        {"=\"unterminated", text("unterminated")},
        {"=1.2.3", number(1.2)},
        {"=1E5", number(1)},                // no exponent notation in formulas
        {"=1:3", number(1)},                // no whole-row ranges
        {"={1}", number(1)},                // characters that start nothing are skipped
        {"=0.1+0.2", number(0.30000000000000004)},
        {"12,5", number(12.5)},
        {"3 pommes", number(3)},
        {"1 234", number(1)},
        {"14/12/2026", text("14/12/2026")},
        {"12-2026", text("12-2026")},
        {"   ", text("   ")},
        {"abc", text("abc")},
        {"5e3", number(5000)},
        {".5", number(0.5)},
        {"-Infinity", number(-std::numeric_limits<double>::infinity())},
        {"", text("")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(evaluate(QString::fromUtf8(c.entry)), c.expected) << c.entry;
}

TEST(FormulaLanguage, ErrorsCountAsZeroInArithmeticAndAsTextWhenJoined)
{
    // A1 holds an error. B1 takes it as 0 and gives 0+1 = 1, while C1 joins its text unchanged, so
    // an error does not spread through arithmetic.
    const Workbook wb = workbookOf({{"A1", "=1/0"}, {"B1", "=A1+1"}, {"C1", "=A1&\"x\""}});
    EXPECT_EQ(valueOf(wb, "B1"), number(1));
    EXPECT_EQ(valueOf(wb, "C1"), text("#DIV/0!x"));
}

TEST(FormulaLanguage, NestingDeeperThanFiftyReadsRef)
{
    // The first two terms of a left-leaning sum lie deepest.
    auto ones = [](int terms) {
        // Builds a sum of the given number of ones: 3 gives "=1+1+1", which parses as (1+1)+1, one
        // level deeper for each added term.
        QString formula = QStringLiteral("=1");
        for (int i = 1; i < terms; ++i)
            formula += QStringLiteral("+1");
        return formula;
    };
    EXPECT_EQ(evaluate(ones(51)), number(51));
    // With 52 terms the two deepest ones pass the limit, read as #REF! and count as 0 in the sum,
    // which leaves 52-2 = 50.
    EXPECT_EQ(evaluate(ones(52)), number(50));
    // Parentheses add no depth; absurd nesting is refused rather than exhausting the stack.
    EXPECT_EQ(evaluate(QStringLiteral("=") + QString(60, u'(') + QStringLiteral("7")), number(7));
    EXPECT_EQ(evaluate(QStringLiteral("=") + QString(100000, u'(') + QStringLiteral("1")), text("#ERREUR"));
    // Each "^" becomes "^1", giving 2^1^1 and so on, 20000 times. Since 1 to any power is 1, the
    // result is 2 even where the depth limit cuts the chain.
    EXPECT_EQ(evaluate(QStringLiteral("=2") + QString(20000, u'^').replace(QStringLiteral("^"), QStringLiteral("^1"))),
              number(2));
}

TEST(FormulaLanguage, NumberToTextIsShortestRoundTrip)
{
    // Plain digits are kept below 1e21 and down to 1e-6; beyond these the exponent form takes
    // over, with a sign on positive exponents. Negative zero loses its sign.
    const std::pair<double, const char *> cases[] = {
        {0.1 + 0.2, "0.30000000000000004"}, {12.5, "12.5"}, {1.0 / 3, "0.3333333333333333"},
        {1e21, "1e+21"}, {123456789012345680000.0, "123456789012345680000"}, {1e-6, "0.000001"},
        {1.5e-7, "1.5e-7"}, {-0.0, "0"}, {-42, "-42"}, {2.5e300, "2.5e+300"},
        {std::nan(""), "NaN"}, {std::numeric_limits<double>::infinity(), "Infinity"},
    };
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(numberToText(value), QLatin1String(expected)) << expected;
}

TEST(FormulaLanguage, CoercionsAndLeadingNumbers)
{
    // A decimal comma is accepted and the text after the number is ignored. Text without a leading
    // number, such as an error, counts as 0.
    EXPECT_EQ(toNumber(text("12,5 kg")), 12.5);
    EXPECT_EQ(toNumber(text("#DIV/0!")), 0);
    EXPECT_EQ(toNumber(boolean(true)), 1);
    EXPECT_EQ(toText(boolean(false)), QLatin1String("FAUX"));
    EXPECT_TRUE(toBoolean(text("vrai")));
    EXPECT_FALSE(toBoolean(text("oui")));
    EXPECT_EQ(leadingNumber(u"  -.5e2x"), -50);
    // Too large a number becomes infinity and too small a one becomes 0; neither is refused. Text
    // with no digit before the exponent, as in the last two checks, gives a result that tests
    // false.
    EXPECT_EQ(leadingNumber(u"1e999"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber(QStringLiteral("0.") + QString(400, u'0') + QStringLiteral("1")), 0);
    EXPECT_FALSE(leadingNumber(u"e5"));
    EXPECT_FALSE(leadingNumber(u"."));
}

TEST(FormulaLanguage, CellsNamedRangesAndOtherSheets)
{
    Sheet first = sheetOf(QStringLiteral("Feuil1"), {{"A1", "5"}, {"B2", "10"}, {"B3", "20"}, {"C1", "=SUM(revenu)"},
                                                      {"C2", "=revenu"}, {"C3", "=Feuil2!B1"}, {"C4", "=SUM(feuil2!a1:b1)"},
                                                      {"C5", "=SUM(UN)"}});
    // The names are stored in capitals while C1 and C2 write "revenu", so a name is found whatever
    // its case in the formula.
    first.namedRanges.insert(QStringLiteral("REVENU"), QStringLiteral("B2:B3"));
    first.namedRanges.insert(QStringLiteral("UN"), QStringLiteral("A1"));
    const Sheet second = sheetOf(QStringLiteral("Feuil2"), {{"A1", "7"}, {"B1", "=A1*2"}});
    // Feuil1 must come first, because valueOf reads the first sheet.
    const Workbook wb = workbookOfSheets({first, second});
    EXPECT_EQ(valueOf(wb, "C1"), number(30));
    EXPECT_EQ(valueOf(wb, "C2"), text("#VALEUR!")); // a name is a range, not a value
    EXPECT_EQ(valueOf(wb, "C3"), number(14));         // B1 of Feuil2 reads A1 of Feuil2
    // A1 of Feuil2 is 7 and B1 is 7*2 = 14, so the sum is 21. The sheet name and the addresses are
    // in lower case here and still resolve.
    EXPECT_EQ(valueOf(wb, "C4"), number(21));
    EXPECT_EQ(valueOf(wb, "C5"), number(5));
}

TEST(FormulaLanguage, RangesReadInReadingOrderWhateverTheCorners)
{
    // CONCAT makes the reading order visible, which a sum would hide: B2:A1 must give a, b, c, d,
    // row by row from the top left.
    const Workbook wb = workbookOf({{"A1", "a"}, {"B1", "b"}, {"A2", "c"}, {"B2", "d"},
                                    {"D1", "=CONCAT(B2:A1)"}, {"D2", "=CONCAT(A1:B2)"}, {"D3", "=CONCAT(B:A)"}});
    EXPECT_EQ(valueOf(wb, "D1"), text("abcd"));
    EXPECT_EQ(valueOf(wb, "D2"), text("abcd"));
    EXPECT_EQ(valueOf(wb, "D3"), text("ab")); // column-only ranges cover row 1
}

TEST(FormulaLanguage, ShiftingReferences)
{
    const struct
    {
        const char *formula;
        // Offsets to add to the parts of a reference that have no "$", down and to the right when
        // positive. A reference that would leave the grid keeps its text, as do A9999 moved down,
        // ZZ1 moved right and A1 moved left. Rewritten references come out in capitals: a1 moved
        // by 2 rows and 1 column is B3.
        int rows, cols;
        const char *expected;
    } cases[] = {
        {"=A1*$B$1", 1, 0, "=A2*$B$1"},
        {"=SUM(A$1:A3)", 0, 2, "=SUM(C$1:C3)"},
        {"=LOG10(A1)", 1, 0, "=LOG10(A2)"},
        {"=\"A1\"&A1", 1, 0, "=\"A1\"&A2"},
        {"=A9999+1", 1, 0, "=A9999+1"},
        {"=A1", 0, -1, "=A1"},
        {"=a1+ $b2", 2, 1, "=B3+ $B4"},
        {"=Feuil2!B2+feuil2!A1:B2", 1, 0, "=Feuil2!B3+feuil2!A2:B3"},
        {"=SUM(REVENU)+TOTAL", 5, 5, "=SUM(REVENU)+TOTAL"},
        {"=ABCD1+A10000", 1, 1, "=ABCD1+A10000"},
        {"=ZZ1", 0, 1, "=ZZ1"},
        {"plain A1", 1, 1, "plain A1"},
        {"=A1", 0, 0, "=A1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shiftReferences(QString::fromUtf8(c.formula), c.rows, c.cols), QString::fromUtf8(c.expected))
            << c.formula;
}

TEST(FormulaLanguage, ReferencedCells)
{
    NamedRanges names{{QStringLiteral("TAUX"), QStringLiteral("D4")}};
    // Rows count from 1 and columns from 0, so $C$3 is {3, 2}, and taux leads to D4, {4, 3}.
    // Feuil2!E5 is left out because it lies on another sheet, and F6 because it is inside a text.
    const QList<CellPos> cells = referencedCells(QStringLiteral("=SUM(A1:B2)+$C$3*taux+Feuil2!E5+\"F6\""), names);
    const QList<CellPos> expected{{1, 0}, {1, 1}, {2, 0}, {2, 1}, {3, 2}, {4, 3}};
    EXPECT_EQ(cells, expected);
    EXPECT_TRUE(referencedCells(QStringLiteral("A1+B1"), names).isEmpty());
    // Highlighting stays within the grid however large the written range.
    EXPECT_EQ(referencedCells(QStringLiteral("=SUM(A1:ZZ99999)"), {}).size(), kGridRows * kGridCols);
}

TEST(FormulaLanguage, NameSuggestions)
{
    const NamedRanges names{{QStringLiteral("SOMMES"), QStringLiteral("A1:A3")}};
    const QList<NameSuggestion> list = nameSuggestions(QStringLiteral("=1+somm"), names);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_TRUE(list.contains(NameSuggestion{QStringLiteral("SOMME"), true}));
    EXPECT_TRUE(list.contains(NameSuggestion{QStringLiteral("SOMME.SI"), true}));
    // The flag tells functions (true) from named ranges (false), and the named range comes after
    // the functions.
    EXPECT_EQ(list.last(), (NameSuggestion{QStringLiteral("SOMMES"), false}));
    EXPECT_LE(nameSuggestions(QStringLiteral("=S"), names).size(), 8);
    EXPECT_TRUE(nameSuggestions(QStringLiteral("=SUM"), {}).isEmpty() == false); // SUMIF, SUMPRODUCT
    // A cell address gets no suggestions, and neither does text without a leading "=".
    EXPECT_TRUE(nameSuggestions(QStringLiteral("=A1"), names).isEmpty());
    EXPECT_TRUE(nameSuggestions(QStringLiteral("SOM"), names).isEmpty());
    EXPECT_FALSE(suggestedFunctionNames().contains(QStringLiteral("CONCATENATE")));
    EXPECT_FALSE(suggestedFunctionNames().contains(QStringLiteral("LOG10")));
    EXPECT_EQ(acceptedFunctionNames().size(), 104 + 11);
}

TEST(FormulaLanguage, AFormulaFilledDownIsRecognisedOnlyWhenNothingButItsRowsMoved)
{
    const struct
    {
        // The formulas are written without "=". text counts as source moved by rows only if each
        // row without "$" grew by exactly that amount and every other character is the same: A9*B9
        // moved by 1 must read A10*B10. The rows reach from 1 to 1048576 here, well beyond the
        // limit seen when shifting references.
        const char *source;
        const char *text;
        int rows;
        bool moved;
    } cases[] = {
        {"A1+1", "A2+1", 1, true},
        {"A1+1", "A3+1", 1, false},
        {"A9*B9", "A10*B10", 1, true},
        {"A1:F6", "A3:F8", 2, true},
        {"$A$1+A1", "$A$1+A2", 1, true},
        {"$A$1+A1", "$A$2+A2", 1, false}, // a "$" row stays
        {"$B1+C$1", "$B2+C$1", 1, true},
        {"LOG10(A1)", "LOG11(A2)", 1, false}, // a function name is no row
        {"\"A1\"&A1", "\"A2\"&A2", 1, false}, // nor is a text
        {"A01+1", "A02+1", 1, false}, // an odd spelling stays as written
        {"SUM(A:A)", "SUM(A:A)", 5, true},
        {"Feuil2!B3", "Feuil2!B4", 1, true},
        {"Feuil2!B3", "Feuil3!B4", 1, false},
        {"A2", "A1", -1, true},
        {"A1", "A0", -1, false},
        {"A1048575", "A1048576", 1, true},
        {"A1048576", "A1048577", 1, false},
        {"A1+1", "A2+10", 1, false},
        {"A1", "A2+1", 1, false},
    };
    for (const auto &c : cases) {
        const QString source = QString::fromUtf8(c.source), text = QString::fromUtf8(c.text);
        // The compiled formula and the source passed below must come from the same text. The null
        // pointer means that no named ranges are in play.
        const FormulaPtr formula = compileFormula(source, nullptr);
        EXPECT_EQ(readsAsMovedFormula(*formula, source, text, c.rows), c.moved) << c.source << " / " << c.text;
    }
    // With named ranges any name may look like a cell: only the same text is the same formula.
    const NamedRanges names{{QStringLiteral("TAUX"), QStringLiteral("B1")}};
    // A2*TAUX would be a correct move by one row, yet it is refused as soon as named ranges exist.
    EXPECT_FALSE(readsAsMovedFormula(*compileFormula(u"A1*TAUX", &names), u"A1*TAUX", u"A2*TAUX", 1));
    EXPECT_TRUE(readsAsMovedFormula(*compileFormula(u"A1*TAUX", &names), u"A1*TAUX", u"A1*TAUX", 1));
}
