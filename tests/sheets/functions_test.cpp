/*
 * Pins down what the spreadsheet functions return, called by their English and French names. A
 * test hands a table of typed formulas and expected values to check, which evaluates them against
 * the shared workbook from dataBook. MATCH on descending data brings its own workbook, and NaN and
 * infinite results are tested outside the table. Errors are expected as text such as #VALEUR!, so
 * they compare like other text values.
 */
#include "sheet_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace sheets;
using namespace sheets::testing;

namespace {

struct Case
{
    const char *entry;
    CellValue expected;
};

// A1:A10 holds five numbers and a word; B1:B4 and C1:C4 a small table.
Workbook dataBook()
{
    // Expected values below depend on these cells: A7:A10 must stay empty, and A6 must stay a
    // word. Adding a cell or changing one shifts counts, criteria matches and lookups in several
    // tests at once.
    return workbookOf({{"A1", "1"}, {"A2", "2"}, {"A3", "3"}, {"A4", "4"}, {"A5", "10"}, {"A6", "mot"},
                       {"B1", "x"}, {"B2", "y"}, {"B3", "X"}, {"B4", "abc"},
                       {"C1", "10"}, {"C2", "20"}, {"C3", "30"}, {"C4", "40"},
                       {"D1", "ABC"}, {"E1", "premier"}, {"D2", "def"}, {"E2", "second"},
                       {"F1", "=1/0"}, {"F2", "#tag"}, {"G1", "14/12/2026"}, {"G2", "2026-12-14"},
                       {"H1", "VRAI"}, {"H2", "12,5"}, {"I1", "45000"}, {"I2", "60"}});
}

void check(const std::initializer_list<Case> &cases)
{
    // One workbook serves the whole table; evaluate opens a fresh pass for each case, so no case
    // sees another's results.
    const Workbook wb = dataBook();
    for (const Case &c : cases) {
        const CellValue actual = evaluate(QString::fromUtf8(c.entry), wb);
        // The tolerance applies only when both sides are numbers and the expected one is finite. A
        // wrong type, such as text where a number is due, falls to the exact comparison and fails
        // there.
        if (c.expected.isNumber() && actual.isNumber() && std::isfinite(c.expected.number))
            EXPECT_NEAR(actual.number, c.expected.number, 1e-9) << c.entry;
        else
            EXPECT_EQ(actual, c.expected) << c.entry;
    }
}

} // namespace

TEST(Functions, Aggregates)
{
    // The five numbers of A1:A10 add up to 20, so the average is 20/5 = 4. With no number at all
    // MAX and AVERAGE give 0, whereas ECARTYPE of one value divides by n-1 = 0. STDEV is the
    // sample form: the squared deviations add up to 32, and the root of 32/7 is 2.138. SUMPRODUCT
    // gives 10+40+90+160 = 300 and needs equal shapes, not just equal counts: A1:A2 against C1:D1
    // fails though both hold two cells.
    check({
        {"=SUM(A1:A10)", number(20)},
        {"=AVERAGE(A1:A10)", number(4)},
        {"=COUNT(A1:A10)", number(5)},
        {"=COUNTA(A1:A10)", number(6)},
        {"=COUNTBLANK(A1:A10)", number(4)},
        {"=MIN(A1:A10;-1)", number(-1)},
        {"=MAX(A1:A10)", number(10)},
        {"=MAX(B1:B2)", number(0)},
        {"=AVERAGE(B1:B2)", number(0)},
        {"=PRODUCT(A1:A4)", number(24)},
        {"=PRODUCT()", number(1)},
        {"=SUM(\"5\";H1;H2;\"x\";F1)", number(17.5)}, // numeric text counts; booleans, words, errors do not
        {"=somme(a1:a3)", number(6)},
        {"=MEDIAN(A1:A5)", number(3)},
        {"=MEDIANE(A1:A4)", number(2.5)},
        {"=STDEV(2;4;4;4;5;5;7;9)", number(2.138089935299395)},
        {"=ECARTYPE(1)", text("#DIV/0!")},
        // SUMPRODUCT multiplies position by position.
        {"=SUMPRODUCT(A1:A4;C1:C4)", number(300)},
        {"=SOMMEPROD(A1:A2;C1:C2;A3:A4)", number(1 * 10 * 3 + 2 * 20 * 4)},
        {"=SUMPRODUCT(A1:A4;C1:C3)", text("#VALEUR!")},
        {"=SUMPRODUCT(A1:A2;C1:D1)", text("#VALEUR!")},
        {"=SUMPRODUCT(A1:A6)", number(20)},
        {"=SUMPRODUCT(3;4)", number(12)},
    });
}

TEST(Functions, RoundingAndArithmetic)
{
    // ROUND sends halves towards plus infinity, so -2.5 gives -2; ROUNDUP and ROUNDDOWN likewise
    // mean up and down the number line, not away from or towards zero. MOD takes the sign of the
    // dividend. The second argument of CEILING has no effect here: 2.1 goes to 3, not 5. A range
    // where one number is wanted counts as 0 in ABS. PMT at rate 0 is plain division, -1000/10; a
    // last argument of 1 means payment at the start of the period, 57.62/1.1 = 52.38.
    check({
        {"=ROUND(2.5)", number(3)},
        {"=ROUND(-2.5)", number(-2)},
        {"=ROUNDUP(-2.5)", number(-2)},
        {"=ROUNDDOWN(-2.5)", number(-3)},
        {"=ROUND(1234.5678;-2)", number(1200)},
        {"=ARRONDI(3.14159;2)", number(3.14)},
        {"=ROUND(5;1000)", number(5)},
        {"=ROUND(5;-1000)", number(0)},
        {"=ROUND(5;SQRT(-1))", text("#VALEUR!")},
        {"=MOD(-7;3)", number(-1)},
        {"=MOD(5;0)", text("#DIV/0!")},
        {"=INT(-2.5)", number(-3)},
        {"=ENT(2.9)", number(2)},
        {"=CEILING(2.1;5)", number(3)},
        {"=FLOOR(-2.1)", number(-3)},
        {"=ABS(A1:A2)", number(0)},
        {"=POWER(2;10)", number(1024)},
        {"=PUISSANCE(2)", text("#ERREUR")},
        {"=PI()", number(M_PI)},
        {"=LN(1)", number(0)},
        {"=LOG(1000;2)", number(3)},
        {"=LOG10(100)", number(2)},
        {"=EXP(0)+SIN(0)+COS(0)+TAN(0)", number(2)},
        {"=PMT(0;10;1000)", number(-100)},
        {"=VPM(0.05/12;360;200000)", number(-1073.6432460242781)},
        {"=PMT(0.1;2;100;0;1)", number(-52.38095238095238)},
        {"=PMT(0;0;100)", text("#DIV/0!")},
    });
    // These two bypass check: NaN does not equal even itself, and a difference of infinities is
    // NaN, so neither fits an equality or a tolerance.
    const Workbook wb = dataBook();
    EXPECT_TRUE(std::isnan(evaluate(QStringLiteral("=SQRT(-1)"), wb).number));
    EXPECT_TRUE(std::isinf(evaluate(QStringLiteral("=LN(0)"), wb).number));
}

TEST(Functions, LogicAndInformation)
{
    // A missing IF branch matters only when it is chosen: IF(TRUE) is #ERREUR, IF(FALSE) is false.
    // The branch not taken does not spoil the result, as 1/0 shows. F2 holds the plain word #tag,
    // yet it counts as an error, so a leading # is enough for IFERROR and ISERROR. AND and OR of
    // nothing give true and false, and a range argument does not count as true. The text "5 kg" is
    // not text for ISTEXT, since it starts with a number.
    check({
        {"=IF(1>2;\"oui\")", boolean(false)},
        {"=SI(1<2;\"oui\";\"non\")", text("oui")},
        {"=IF(TRUE)", text("#ERREUR")},
        {"=IF(FALSE)", boolean(false)},
        {"=IF(1;2;1/0)&\"\"", text("2")},
        {"=IFERROR(1/0;0)", number(0)},
        {"=IFERROR(1/0)", text("")},
        {"=SIERREUR(F2;\"erreur\")", text("erreur")},
        {"=AND()", boolean(true)},
        {"=AND(1;\"vrai\";TRUE)", boolean(true)},
        {"=AND(1;A1:A2)", boolean(false)},
        {"=OR()", boolean(false)},
        {"=OU(0;A1:A2;1)", boolean(true)},
        {"=NOT(0)", boolean(true)},
        {"=ISNUMBER(A1)", boolean(true)},
        {"=ISNUMBER(\"5\")", boolean(false)},
        {"=ISBLANK(A9)", boolean(true)},
        {"=ISTEXT(B1)", boolean(true)},
        {"=ISTEXT(\"5 kg\")", boolean(false)},
        {"=ISERROR(F1)", boolean(true)},
        {"=ESTERREUR(F2)", boolean(true)},
        {"=ISERROR(A1)", boolean(false)},
    });
}

TEST(Functions, CriteriaAndLookups)
{
    // "<5" finds 1 to 4, the word and four empty cells, hence 9. Plain words match in any case, so
    // "x" also finds X. SUMIF over C1:F1 takes positions 1 and 3, which are C1 = 10 and E1, a word
    // worth 0. MATCH without a type stops at the last value not above 25, position 2. VLOOKUP
    // without its fourth argument is exact: zzz sorts after both keys and still gives #N/A. Its
    // column 3 reaches F1, hence #DIV/0!. INDEX drops the fraction of 1.5 and fails only when it
    // leaves the grid.
    check({
        {"=COUNTIF(C1:C4;\">=20\")", number(3)},
        {"=COUNTIF(B1:B4;\"a*\")", number(1)},
        {"=COUNTIF(B1:B4;\"?\")", number(3)},
        {"=COUNTIF(A1:A10;\"<5\")", number(9)}, // words and empty cells read as 0
        {"=COUNTIF(A1:A10;\"\")", number(4)},
        {"=COUNTIF(B1:B4;\"x\")", number(2)},
        {"=COUNTIF(B1:B4;\"<>x\")", number(2)},
        {"=COUNTIF(C1:C4;20)", number(1)},
        {"=NB.SI(B1:B4;\"=X\")", number(2)},
        {"=nb.si(B1:B4;\">a\")", number(0)},
        {"=COUNTIF(1;2)", text("#VALEUR!")},
        {"=SUMIF(B1:B4;\"x\";C1:C4)", number(40)},
        {"=SOMME.SI(C1:C4;\">15\")", number(90)},
        {"=SUMIF(B1:B4;\"x\";C1:F1)", number(10 + 0)}, // paired by position in reading order
        {"=SUMIF(A1:A10;\"\";C1:C10)", number(0)},
        {"=MATCH(25;C1:C4)", number(2)},
        {"=MATCH(25;C1:C4;0)", text("#N/A")},
        {"=EQUIV(\">25\";C1:C4;0)", number(3)},
        {"=MATCH(\"a*\";B1:B4;0)", number(4)},
        {"=MATCH(5;C1:C4)", text("#N/A")},
        {"=VLOOKUP(\"abc\";D1:E2;2)", text("premier")},
        {"=RECHERCHEV(\"DEF\";D1:E2;2;FAUX)", text("second")},
        {"=VLOOKUP(\"zzz\";D1:E2;2)", text("#N/A")},
        {"=VLOOKUP(\"abc\";D1:E2)", text("#ERREUR")},
        {"=VLOOKUP(\"abc\";D1:E2;3)", text("#DIV/0!")}, // the result column may lie outside
        {"=VLOOKUP(\"abc\";\"D1\";2)", text("#VALEUR!")},
        {"=INDEX(C1:C4;2)", number(20)},
        {"=INDEX(B1:C4;3;2)", number(30)},
        {"=INDEX(C1:C4;6)", text("")}, // no check against the size of the range
        {"=INDEX(C1:C4;1.5)", number(10)},
        {"=INDEX(C1:C4;-5)", text("#REF!")},
        {"=INDEX(C1:C4;POWER(10;300))", text("#REF!")},
        {"=INDEX(C1:C4;SQRT(-1))", text("#VALEUR!")},
    });
}

TEST(Functions, MatchWalksTheWayTheTypeSays)
{
    // Type -1 expects descending values, which dataBook does not offer. The walk ends at the last
    // value not below the one sought: 30 for 25, position 2. For 50 the first cell is already too
    // small.
    const Workbook wb = workbookOf({{"A1", "40"}, {"A2", "30"}, {"A3", "20"}});
    EXPECT_EQ(evaluate(QStringLiteral("=MATCH(25;A1:A3;-1)"), wb), number(2));
    EXPECT_EQ(evaluate(QStringLiteral("=MATCH(50;A1:A3;-1)"), wb), text("#N/A"));
}

TEST(Functions, Text)
{
    // Lengths count UTF-16 units, so the emoji is 2 long. TRIM strips the ends and leaves inner
    // double spaces. Counts drop their fraction (2.5 takes two characters) and are capped at the
    // text's length, even for 10^300; negative or NaN counts are #VALEUR!. MID and FIND count from
    // 1, and a start past the end gives empty text rather than an error. FIND respects case.
    // Replacing an empty string changes nothing.
    check({
        {"=LEN(\"héllo\")", number(5)},
        {"=LEN(A1:A2)", number(8)},
        {"=NBCAR(\"😀\")", number(2)},
        {"=UPPER(\"été\")", text("ÉTÉ")},
        {"=MINUSCULE(\"ABC\")", text("abc")},
        {"=TRIM(\"  a  b  \")", text("a  b")},
        {"=CONCAT(\"a\";1;TRUE;B1:B2)", text("a1VRAIxy")},
        {"=CONCATENATE(\"a\";\"b\")", text("ab")},
        {"=CONCATENER(D1)", text("ABC")},
        {"=LEFT(\"abcdef\")", text("a")},
        {"=LEFT(\"abcdef\";2.5)", text("ab")},
        {"=GAUCHE(\"abc\";0)", text("")},
        {"=LEFT(\"abc\";-1)", text("#VALEUR!")},
        {"=LEFT(\"abc\";POWER(10;300))", text("abc")},
        {"=RIGHT(\"abcdef\";2)", text("ef")},
        {"=DROITE(\"abc\";SQRT(-1))", text("#VALEUR!")},
        {"=MID(\"abcdef\";2;3)", text("bcd")},
        {"=STXT(\"abc\";10;2)", text("")},
        {"=MID(\"abc\";0;2)", text("#VALEUR!")},
        {"=MID(\"abc\";1)", text("#ERREUR")},
        {"=MID(\"abc\";POWER(10;300);POWER(10;300))", text("")},
        {"=FIND(\"c\";\"abcabc\")", number(3)},
        {"=FIND(\"C\";\"abc\")", text("#VALEUR!")},
        {"=TROUVE(\"\";\"abc\")", number(1)},
        {"=SUBSTITUTE(\"a-b-c\";\"-\";\"+\")", text("a+b+c")},
        {"=SUBSTITUE(\"abc\";\"\";\"x\")", text("abc")},
        {"=VALUE(\"12,5\")", number(12.5)},
        {"=VALEUR(\"mot\")", number(0)},
        {"=HYPERLINK(\"https://exemple.fr\";\"Site\")", text("Site")},
        {"=LIEN_HYPERTEXTE(\"https://exemple.fr\")", text("https://exemple.fr")},
    });
}

TEST(Functions, TextFormats)
{
    // Halves go away from zero here, so -2.5 gives -3 where ROUND gives -2. The double nearest
    // 1.005 lies slightly below it, yet 1.01 is expected, so plain binary rounding would fail. A
    // value that rounds to zero loses its minus sign. Text that reads as a number or a date is
    // formatted; other text comes back unchanged.
    check({
        {"=TEXT(3.14159;\"0.00\")", text("3.14")},
        {"=TEXT(3.14159;0.00)", text("3")}, // 0.00 unquoted is the number 0, the format "0"
        {"=TEXT(2.5;\"0\")", text("3")},
        {"=TEXT(-2.5;\"0\")", text("-3")},
        {"=TEXT(1.005;\"0.00\")", text("1.01")},
        {"=TEXT(1234567.891;\"#,##0\")", text("1,234,568")},
        {"=TEXT(1234567.891;\"#,##0.00\")", text("1,234,567.89")},
        {"=TEXT(0.256;\"0%\")", text("26%")},
        {"=TEXTE(0.5;\"0.0%\")", text("50.0%")},
        {"=TEXT(-0.001;\"0.00\")", text("0.00")},
        {"=TEXT(\"12,5\";\"0.00\")", text("12.50")},
        {"=TEXT(45000;\"dd/mm/yyyy\")", text("15/03/2023")},
        {"=TEXT(\"2026-12-14\";\"dd/mm/yyyy\")", text("14/12/2026")},
        {"=TEXT(\"mot\";\"0.00\")", text("mot")},
        {"=TEXT(3.5;\"General\")", text("3.5")},
        {"=TEXT(3.5)", text("3.5")},
    });
}

TEST(Functions, Dates)
{
    // TODAY and NOW give text, taken from the fixture's fixed clock. Day numbers follow the usual
    // spreadsheet count from 1900, which includes a 29 February that year did not have: 60 is that
    // day and 61 is 1 March. By the same count 2026 falls on 18 July 1905, hence the 18. DATEDIF
    // counts completed units: from 15/01 to 14/12 the eleventh month lacks one day, so 10.
    // Reversed dates and unknown units are #VALEUR!.
    check({
        {"=TODAY()", text("14/12/2026")},
        {"=AUJOURDHUI()", text("14/12/2026")},
        {"=NOW()", text("14/12/2026 09:05:07")},
        {"=YEAR(G1)", number(2026)},
        {"=MONTH(G1)", number(12)},
        {"=DAY(\"2026-12-14\")", number(14)},
        {"=DAY(G2)", number(18)}, // a typed 2026-12-14 is the number 2026, a day count
        {"=ANNEE(I1)", number(2023)},
        {"=MOIS(I1)", number(3)},
        {"=JOUR(I1)", number(15)},
        {"=DAY(1)", number(1)},
        {"=MONTH(I2)", number(2)},
        {"=DAY(I2)", number(29)},
        {"=DAY(61)", number(1)},
        {"=YEAR(\"12/2026\")", number(2026)},
        {"=YEAR(NOW())", number(2026)},
        {"=YEAR(\"31/02/2026\")", text("#VALEUR!")},
        {"=YEAR(\"mot\")", text("#VALEUR!")},
        {"=YEAR(A9)", text("#VALEUR!")},
        {"=YEAR(0)", text("#VALEUR!")},
        {"=YEAR(POWER(10;300))", text("#VALEUR!")},
        {"=YEAR()", text("#ERREUR")},
        {"=WEEKDAY(G1)", number(2)}, // a Monday
        {"=JOURSEM(G1;2)", number(1)},
        {"=WEEKDAY(G1;3)", number(0)},
        {"=WEEKDAY(45000)", number(4)},
        {"=WEEKDAY(G1;99)", text("#VALEUR!")},
        {"=DATEDIF(\"01/01/2020\";G1;\"Y\")", number(6)},
        {"=DATEDIF(\"15/01/2026\";\"14/12/2026\";\"M\")", number(10)},
        {"=DATEDIF(\"13/12/2026\";\"2026-12-14\";\"d\")", number(1)},
        {"=DATEDIF(G1;\"01/01/2020\";\"Y\")", text("#VALEUR!")},
        {"=DATEDIF(G1;G1;\"W\")", text("#VALEUR!")},
    });
}

TEST(Functions, NamesInAnyCaseAndUnknownNames)
{
    // Case is ignored even in dotted names. A name that matches no function gives #NOM?, distinct
    // from the #ERREUR of a missing argument.
    check({
        {"=Somme.Si(B1:B4;\"x\";C1:C4)", number(40)},
        {"=moyenne(A1:A5)", number(4)},
        {"=SOMME.SO(1)", text("#NOM?")},
        {"=MEDIAN(1;3;2)", number(2)},
    });
}
