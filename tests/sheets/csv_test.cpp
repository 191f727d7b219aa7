/*
 * Tests CSV export, CSV import and command-line file conversion, from a cell's text to the bytes
 * on disk. Export tests evaluate a workbook and compare the CSV text of its first sheet; import
 * tests check the raw cell texts and the session's undo. Conversion tests write an input into a
 * temporary folder or take a fixture, run the converter in process, then check three things
 * together: the exit code, the captured messages and the files left behind. Failure cases also
 * check that no output file appears and that existing data stays as it was.
 */
#include "sheet_fixture.h"

#include "suite/common/table/table_reader.h"
#include "suite/sheets/model/file_conversion.h"
#include "suite/sheets/model/formats/workbook_files.h"
#include "suite/sheets/model/sheet_csv.h"
#include "suite/sheets/model/workbook_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

QString exportOf(const Workbook &wb)
{
    Evaluation pass(wb, 0, nullptr, fixedClock());
    return sheetToCsv(pass).value_or(QStringLiteral("<none>"));
}

// True only when every byte was accepted, so a short write stops the test at its ASSERT. The file
// closes when the function returns, before the converter opens it.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker differs from every expected content, so a missing output fails the comparison
    // instead of passing for an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

struct Conversion
{
    int code;
    QString out, err;
};

Conversion convert(QStringList arguments)
{
    // The converter expects a full argument list with the program name first, so callers list only
    // what follows it.
    arguments.prepend(QStringLiteral("nimbeo"));
    Conversion run;
    QTextStream out(&run.out), err(&run.err);
    run.code = runConversion(arguments, out, err);
    return run;
}

} // namespace

TEST(CsvExport, ValuesQuotingAndLineBreaks)
{
    // "12,5" is entered with a decimal comma and exported as 12.5, so it needs no quotes. Column C
    // is the widest one used, so row 2 is padded to three fields: "12.5,,". The last row has no
    // line break after it.
    const Workbook wb = workbookOf({{"A1", "=1/3"}, {"B1", "=1>0"}, {"C1", "a, \"b\""}, {"A2", "12,5"},
                                    {"C3", "=FAUX"}, {"B3", "ligne\nsuivante"}, {"A3", "=1/0"}});
    EXPECT_EQ(exportOf(wb), QStringLiteral("0.3333333333333333,true,\"a, \"\"b\"\"\"\r\n12.5,,\r\n"
                                           "#DIV/0!,\"ligne\nsuivante\",false"));
    EXPECT_EQ(exportOf(Workbook::createDefault()), QLatin1String("<none>"));
}

TEST(CsvImport, LinesFieldsAndQuotes)
{
    // One text mixes the awkward cases: a byte order mark, blanks around a quoted field, doubled
    // quotes, a blank line, an empty field, and both CR LF and a lone CR as line ends. Six cells
    // remain: three in row 1, two in row 3 and one in row 4.
    const CsvRead read = cellsFromCsv(u"\uFEFFnom, \"a, \"\"b\"\"\" ,=A2*2\r\n\r\n 3 ,,x\rlast");
    ASSERT_FALSE(read.tooLarge);
    const CellMap &cells = read.cells;
    EXPECT_EQ(cells.size(), 6);
    EXPECT_EQ(cells.get(1, 0)->raw, QLatin1String("nom"));
    EXPECT_EQ(cells.get(1, 1)->raw, QLatin1String("a, \"b\""));
    EXPECT_EQ(cells.get(1, 2)->raw, QLatin1String("=A2*2"));
    EXPECT_FALSE(cells.get(2, 0));       // the blank second line adds no cell
    EXPECT_EQ(cells.get(3, 0)->raw, QLatin1String("3")); // and the third line stays row 3
    EXPECT_FALSE(cells.get(3, 1));
    EXPECT_EQ(cells.get(3, 2)->raw, QLatin1String("x"));
    EXPECT_EQ(cells.get(4, 0)->raw, QLatin1String("last"));
    // A semicolon does not separate fields, so the whole line lands in A1.
    EXPECT_EQ(cellsFromCsv(u"a;b;c").cells.get(1, 0)->raw, QLatin1String("a;b;c"));
}

TEST(CsvImport, RoundTripAndOneUndoableChange)
{
    const QString text = QStringLiteral("\"a, \"\"b\"\"\",50%\r\n=SUM(B1:B1)");
    WorkbookSession session;
    session.setColumnWidth(1, 200);
    ASSERT_TRUE(session.importCsv(text));
    EXPECT_EQ(session.activeSheet().columnWidth(1), 200); // only the cells are replaced
    // 50% comes out as 50, and the imported SUM over B1 gives 50 too. Row 2 has one field and is
    // padded to two, hence the final comma.
    EXPECT_EQ(exportOf(session.workbook()), QStringLiteral("\"a, \"\"b\"\"\",50\r\n50,"));
    // A single undo must take back the whole import, not one cell of it.
    session.undo();
    EXPECT_TRUE(session.activeSheet().cells.isEmpty());
}

TEST(CsvImport, TooManyRowsIsRefusedAndChangesNothing)
{
    WorkbookSession session;
    session.setCellText(1, 0, QStringLiteral("kept"));
    // kMaxRow line breaks put the "x" on row kMaxRow + 1, the first row that does not fit.
    QString text(kMaxRow, u'\n');
    text += QStringLiteral("x");
    EXPECT_FALSE(session.importCsv(text));
    EXPECT_EQ(session.activeSheet().cells.get(1, 0)->raw, QLatin1String("kept"));
}

TEST(CsvConversion, ConvertsFormulasToTheirExportedValues)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("in.csv"));
    // Row 2 gives 2, then 2*3 = 6, then 2+6 = 8. The line break at the end of the input adds no
    // third row to the output.
    ASSERT_TRUE(writeFile(input, "=1/3,=1=1,\"a, \"\"b\"\"\"\r\n2,=A2*3,=SOMME(A2:B2)\r\n"));
    // Neither folder level exists yet, so the conversion has to create both.
    const QString outdir = dir.filePath(QStringLiteral("out/deeper"));
    const Conversion run = convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), outdir, input});
    EXPECT_EQ(run.code, 0) << run.err.toStdString();
    const QString output = QDir(outdir).filePath(QStringLiteral("in.csv"));
    EXPECT_EQ(readFile(output), QByteArray("0.3333333333333333,true,\"a, \"\"b\"\"\"\r\n2,6,8"));
    EXPECT_TRUE(run.out.contains(output));
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(CsvConversion, StopsAtTheFirstUnreadableFile)
{
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("good.csv"));
    ASSERT_TRUE(writeFile(good, "1,2"));
    const QString missing = dir.filePath(QStringLiteral("missing.csv"));
    const QString later = dir.filePath(QStringLiteral("later.csv"));
    ASSERT_TRUE(writeFile(later, "3"));
    const QString out = dir.filePath(QStringLiteral("out"));
    // Inputs are handled in the order given: the result for the good file stays, the missing one
    // ends the run with code 1, and the later one is not converted. This call also covers the
    // "--option=value" spelling.
    const Conversion run = convert({QStringLiteral("--convert-to=csv"), QStringLiteral("--outdir=") + out, good, missing, later});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(missing));
    EXPECT_EQ(readFile(QDir(out).filePath(QStringLiteral("good.csv"))), QByteArray("1,2"));
    EXPECT_FALSE(QFile::exists(QDir(out).filePath(QStringLiteral("later.csv"))));
}

TEST(CsvConversion, UnwritableTargetLeavesNothingHalfWritten)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("data.csv"));
    ASSERT_TRUE(writeFile(input, "=2+2"));
    // A folder where the output file should go cannot be replaced by a file.
    const QString out = dir.filePath(QStringLiteral("out"));
    ASSERT_TRUE(QDir().mkpath(QDir(out).filePath(QStringLiteral("data.csv"))));
    const Conversion run = convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), out, input});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("cannot write")));
    // Only files are counted, so the blocking folder does not matter, but a partial output left
    // beside it would.
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 0);
}

TEST(CsvConversion, NeverOverwritesItsInput)
{
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("sums.csv"));
    ASSERT_TRUE(writeFile(input, "=1+1"));
    // The output folder is the input's own and the extension stays csv, so the target path is the
    // input itself.
    const Conversion run = convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), dir.path(), input});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(readFile(input), QByteArray("=1+1"));
}

TEST(CsvConversion, CommandLineMistakes)
{
    EXPECT_TRUE(isConversionRequest({QStringLiteral("nimbeo"), QStringLiteral("--convert-to"), QStringLiteral("csv")}));
    EXPECT_TRUE(isConversionRequest({QStringLiteral("nimbeo"), QStringLiteral("--convert-to=csv")}));
    EXPECT_FALSE(isConversionRequest({QStringLiteral("nimbeo"), QStringLiteral("--app=sheets")}));
    // Code 2 means a wrong command line, while 1 means a file that failed. The test creates no
    // a.csv, so getting 2 here shows the arguments are judged before the input is read.
    EXPECT_EQ(convert({QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("a.csv")}).code, 2);
    EXPECT_EQ(convert({QStringLiteral("--convert-to"), QStringLiteral("csv")}).code, 2);
    EXPECT_EQ(convert({QStringLiteral("--convert-to")}).code, 2);
    EXPECT_EQ(convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--bogus"), QStringLiteral("a.csv")}).code, 2);
}

TEST(CsvConversion, FilesThatAreNotCsvTextAreRefusedAndWriteNothing)
{
    const struct
    {
        const char *file, *reason;
    } cases[] = {
        {"picture.png", "PNG picture"},
        {"archive.zip", "ZIP archive"},
        {"latin1.csv", "not UTF-8"},
    };
    for (const auto &c : cases) {
        // A fresh folder for each case, so a file written by one cannot be blamed on another.
        QTemporaryDir dir;
        const QString input = QStringLiteral(NIMBEO_SHEETS_FIXTURES "/") + QLatin1String(c.file);
        const Conversion run = convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), dir.path(), input});
        EXPECT_EQ(run.code, 1) << c.file;
        EXPECT_TRUE(run.err.contains(QLatin1String(c.reason))) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.file;
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << c.file;
    }
    // Control bytes are no text either.
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("data.csv"));
    // The explicit length of 6 keeps the zero byte and what follows it; without it the array would
    // end after "1,2" and be valid text.
    ASSERT_TRUE(writeFile(input, QByteArray("1,2\0,3", 6)));
    const Conversion run = convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), dir.filePath(QStringLiteral("out")), input});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("binary")));
}

TEST(CsvConversion, HugeRangesAndTextsGiveErrorsWithoutWalkingOrBuilding)
{
    // Each line is a whole CSV file and the one it converts to.
    const struct
    {
        // NB.VIDE counts 1,048,575 rows of 16,384 columns, which is 17,179,852,800, too many to
        // visit one by one. For the text limit, 200 characters each replaced by 200 make 40,000
        // and fail, as do 20,000 joined twice, while 16,000 joined twice make 32,000 and pass. LEN
        // of a failed text is 8, the length of "#VALEUR!" itself.
        QByteArray csv;
        QByteArray converted;
    } cases[] = {
        {"=CONCATENER(Z!A1:XFD1048576)", "#REF!"},
        {"=NBVAL(Z!A1:XFD1048576)", "#REF!"},
        {"=SOMME(Z!A1:B2),=SIERREUR(NBVAL(Z!A1:XFD1048576);-1)", "#REF!,-1"},
        // Ranges past the sheet's last column and row are clipped to it.
        {"abc,=CONCATENER(A1:A1048576;A1:A99999999)", "abc,abcabc"},
        {"x,=NB.VIDE(A2:XFD1048576),=NB.VIDE(A2:ZZZZ99999999)", "x,17179852800,17179852800"},
        // Texts past 32,767 characters are "#VALEUR!".
        {QByteArray(200, 'a') + ",\"=SUBSTITUTE(A1;\"\"a\"\";A1)\"", QByteArray(200, 'a') + ",#VALEUR!"},
        {QByteArray(20000, 'x') + ",=A1&A1,=LEN(B1),=LEN(CONCATENER(A1;A1))", QByteArray(20000, 'x') + ",#VALEUR!,8,8"},
        {QByteArray(16000, 'x') + ",=LEN(A1&A1)", QByteArray(16000, 'x') + ",32000"},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString input = dir.filePath(QStringLiteral("big.csv"));
        ASSERT_TRUE(writeFile(input, c.csv));
        const QString out = dir.filePath(QStringLiteral("out"));
        const Conversion run = convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), out, input});
        EXPECT_EQ(run.code, 0) << run.err.toStdString();
        // Some inputs hold 20,000 characters, so a failure prints only the first 60.
        EXPECT_EQ(readFile(QDir(out).filePath(QStringLiteral("big.csv"))), c.converted) << c.csv.left(60).toStdString();
    }
}

TEST(CsvExport, TextsOtherProgramsWouldRunAreGuardedAndReadBack)
{
    // The apostrophe goes before texts that start with "=" or "-", even when a formula produced
    // them. "-12,5" is a number and stays bare.
    const Workbook wb = workbookOf({{"A1", "=\"=HYPERLINK(1)\""}, {"B1", "-abc"}, {"C1", "-12,5"}, {"D1", "a,\"b"}});
    const QString csv = exportOf(wb);
    EXPECT_EQ(csv, QStringLiteral("'=HYPERLINK(1),'-abc,-12.5,\"a,\"\"b\""));
    const CsvRead back = cellsFromCsv(csv);
    // Import removes the apostrophe again, so the cell gets its original text back.
    EXPECT_EQ(back.cells.get(1, 1)->raw, QLatin1String("-abc"));
    EXPECT_EQ(back.cells.get(1, 3)->raw, QLatin1String("a,\"b"));
}

TEST(Conversion, WorkbooksToCsvAndCsvToWorkbooks)
{
    table::setXlsReaderProgram(QStringLiteral(NIMBEO_XLS_READER));
    QTemporaryDir dir;
    // A workbook of two sheets gives its first, formulas as the values the suite computes.
    const Conversion fromXlsx = convert({QStringLiteral("--convert-to"), QStringLiteral("csv"), QStringLiteral("--outdir"), dir.path(),
                                         QStringLiteral(NIMBEO_SHEETS_FIXTURES "/other_suite_workbook.xlsx")});
    EXPECT_EQ(fromXlsx.code, 0) << fromXlsx.err.toStdString();
    EXPECT_EQ(readFile(dir.filePath(QStringLiteral("other_suite_workbook.csv"))),
              QByteArray("Titre fusionné,,Pomme,\r\n12.5,7,87.5,Pomme\r\n46370,TRUE,107,2.75"));
    // The format name is accepted in capitals. Both workbooks share a base name, so this result
    // goes to its own folder, away from the CSV made from the XLSX.
    const Conversion fromXls = convert({QStringLiteral("--convert-to=CSV"), QStringLiteral("--outdir"), dir.filePath(QStringLiteral("xls")),
                                        QStringLiteral(NIMBEO_SHEETS_FIXTURES "/other_suite_workbook.xls")});
    EXPECT_EQ(fromXls.code, 0) << fromXls.err.toStdString();
    EXPECT_TRUE(readFile(dir.filePath(QStringLiteral("xls/other_suite_workbook.csv"))).startsWith("Titre fusionné,,Pomme"));

    const QString input = dir.filePath(QStringLiteral("sums.csv"));
    // Commas always separate fields here, so "texte,12,5" is three cells, not a text and 12.5.
    ASSERT_TRUE(writeFile(input, "2,3,=SOMME(A1:B1)\r\ntexte,12,5"));
    const Conversion toXlsx = convert({QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), dir.path(), input});
    EXPECT_EQ(toXlsx.code, 0) << toXlsx.err.toStdString();
    EXPECT_TRUE(toXlsx.out.contains(dir.filePath(QStringLiteral("sums.xlsx"))));
    const WorkbookRead back = readWorkbookFile(dir.filePath(QStringLiteral("sums.xlsx")));
    ASSERT_TRUE(back.ok());
    // The formula typed as SOMME reads back from the workbook as SUM, and still evaluates to 2+3 =
    // 5.
    EXPECT_EQ(back.workbook.sheet(0).cells.get(1, 2)->raw, QLatin1String("=SUM(A1:B1)"));
    EXPECT_EQ(valueOf(back.workbook, "C1"), number(5));
}

TEST(Conversion, UnreadableWorkbooksSaySoAndWriteNothing)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.xlsx"));
    // The first four bytes are a ZIP signature, as in a real XLSX, so the content behind them is
    // what has to be rejected. The space also ends the \x04 escape, which would otherwise take in
    // any hex digits after it.
    ASSERT_TRUE(writeFile(broken, "PK\x03\x04 not really a workbook"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const Conversion run = convert({QStringLiteral("--convert-to"), QStringLiteral("xlsx"), QStringLiteral("--outdir"), out, broken});
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.err.contains(QLatin1String("not a readable XLSX workbook"))) << run.err.toStdString();
    // The list is empty for a folder that does not exist too, so this holds whether or not the
    // folder was created.
    EXPECT_TRUE(QDir(out).entryList(QDir::Files).isEmpty());
}
