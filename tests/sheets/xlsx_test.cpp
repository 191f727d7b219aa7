/*
 * Checks spreadsheet files in both directions: how entries and formulas are written, how they are
 * read back, and which files are refused. One sample workbook is written to a temporary directory,
 * then read once by the suite and once by openpyxl, so a mistake shared by the suite's writer and
 * reader still shows. Small packages built in memory cover broken input and XML details that the
 * writer need not produce. Formulas change notation on the way out, so the round trip compares
 * their computed values as well as some of their texts.
 */
#include "sheet_fixture.h"

#include "suite/common/table/table_reader.h"
#include "suite/sheets/model/formats/workbook_files.h"
#include "suite/sheets/model/formats/xlsx_export.h"
#include "suite/sheets/model/formats/xlsx_formulas.h"
#include "support/zip_writer.h"

#include <QBuffer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

// A file that cannot be opened gives empty bytes; the callers then check whether the workbook
// could be read.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The macro must be a string literal, since it is joined to the slash when compiling.
QString fixture(const char *name) { return QStringLiteral(NIMBEO_SHEETS_FIXTURES "/") + QLatin1String(name); }

// The address must be valid, as its parsed value is used unchecked. The marker for a missing cell
// keeps it apart from a cell whose text is empty.
QString rawAt(const Workbook &wb, int sheet, const char *address)
{
    const CellPtr cell = wb.sheet(sheet).cells.get(*parseAddress(QString::fromLatin1(address)));
    return cell ? cell->raw : QStringLiteral("<none>");
}

// A workbook with what the file must carry: two sheets, every kind of entry, sizes,
// merges, panes and formats.
Workbook sampleWorkbook()
{
    // The entries use the suite's own notation: decimal commas, French function names and
    // semicolons. B4 is 12.5 + 1000 = 1012.5. D5 looks up "courses" in lower case and must still
    // find the row of Courses.
    Sheet first = sheetOf(QStringLiteral("Budget"), {{"A1", "Poste"}, {"B1", "Montant"}, {"C1", "Payé"},
                                                       {"A2", "Loyer"}, {"B2", "12,5"}, {"C2", "TRUE"},
                                                       {"A3", "Courses"}, {"B3", "1e3"}, {"C3", "FALSE"},
                                                       {"A4", "Total"}, {"B4", "=SOMME(B2:B3)"}, {"C4", "=NB.SI(C2:C3;VRAI)"},
                                                       {"A5", "14/12/2026"}, {"B5", "3 pommes"}, {"C5", "=B4>100"},
                                                       {"D5", "=RECHERCHEV(\"courses\";A2:B3;2)"}, {"A6", "=\"x\"&A2"}});
    // Widths are keyed by column from 0, heights by row from 1, so these are columns A and C and
    // row 1.
    first.colWidths = {{0, 160}, {2, 60}};
    first.rowHeights = {{1, 40}};
    first.freezeRows = 1;
    first.freezeCols = 1;
    // Two rows by three columns from A7, which is A7:C8 in the file. The formatted title below
    // sits in A7, the corner that names the merge.
    first.merges.insert(QStringLiteral("A7"), MergeSpan{2, 3, {}});
    auto titled = std::make_shared<Cell>();
    titled->raw = QStringLiteral("Synthèse");
    CellFormat format;
    format.bold = true;
    format.italic = true;
    format.color = QStringLiteral("#1d4ed8");
    format.bgColor = QStringLiteral("#fef3c7");
    format.align = QStringLiteral("center");
    format.fontSize = 16;
    format.borderBottom = QStringLiteral("2px solid #64748b");
    titled->format = std::make_shared<const CellFormat>(format);
    first.cells.set(7, 0, titled);
    // Starts from the existing record so that B2 keeps its text 12,5 and gains a format.
    auto money = std::make_shared<Cell>(*first.cells.get(2, 1));
    CellFormat currency;
    currency.numberFormat = QStringLiteral("currency");
    money->format = std::make_shared<const CellFormat>(currency);
    first.cells.set(2, 1, money);
    // The sheet is named Budget but written BUDGET here: sheet names in formulas are matched
    // without regard to case.
    const Sheet second = sheetOf(QStringLiteral("Notes"), {{"A1", "=BUDGET!B4*2"}, {"B1", "texte"}, {"A3", "-4,25"}});
    return workbookOfSheets({first, second});
}

// How a reader that is not ours sees the file: per sheet, per cell, its formula or value
// and its type, and the cached value of formulas.
QJsonObject independentRead(const QString &path)
{
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess python;
    // The file is loaded twice because openpyxl gives either the formula or its cached result for
    // a cell, not both at once. Cells are keyed as sheet!address; merges and frozen panes are
    // taken from the first sheet.
    python.start(interpreter, {QStringLiteral("-c"), QStringLiteral(
        "import json, sys, openpyxl\n"
        "formulas = openpyxl.load_workbook(sys.argv[1])\n"
        "values = openpyxl.load_workbook(sys.argv[1], data_only=True)\n"
        "out = {'sheets': formulas.sheetnames, 'cells': {}}\n"
        "for name in formulas.sheetnames:\n"
        "    for row in formulas[name].iter_rows():\n"
        "        for c in row:\n"
        "            if c.value is None: continue\n"
        "            cached = values[name][c.coordinate].value\n"
        "            out['cells'][name + '!' + c.coordinate] = [c.value, c.data_type, cached]\n"
        "out['merged'] = [str(r) for r in formulas[formulas.sheetnames[0]].merged_cells.ranges]\n"
        "out['frozen'] = formulas[formulas.sheetnames[0]].freeze_panes\n"
        "print(json.dumps(out, default=str))\n"), path});
    if (!python.waitForFinished(30000) || python.exitCode() != 0) {
        ADD_FAILURE() << "openpyxl could not read the file (tools/setup installs python3-openpyxl): "
                      << python.readAllStandardError().toStdString();
        // The empty object makes the caller's comparisons fail too, after the message that gives
        // the cause.
        return {};
    }
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

const QByteArray kContentTypes = "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
const QByteArray kWorkbook = "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
// The id joins the sheet entry in the workbook to its part. The target is relative to the xl
// folder, so it must match the sheet path used in xlsxWithSheet.
const QByteArray kRels = "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>";

QByteArray sheetXml(const QByteArray &cells)
{
    return "<worksheet><sheetData>" + cells + "</sheetData></worksheet>";
}

// The parts around the sheet are fixed, so a difference between two results comes from the sheet's
// XML or from the limits given.
QByteArray xlsxWithSheet(const QByteArray &sheet)
{
    return makeZip({{QStringLiteral("[Content_Types].xml"), kContentTypes}, {QStringLiteral("xl/workbook.xml"), kWorkbook},
                    {QStringLiteral("xl/_rels/workbook.xml.rels"), kRels}, {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}});
}

} // namespace

TEST(XlsxExport, NumbersOnlyWhenTheWholeEntryIsOne)
{
    // Both decimal signs, an exponent and outer blanks are accepted. A date, a number followed by
    // a word, a grouped number or a percentage must stay text: taking just its leading digits
    // would turn 14/12/2026 into 14.
    const struct
    {
        const char *raw;
        std::optional<double> number;
    } cases[] = {
        {"12,5", 12.5}, {" 7 ", 7}, {"-4.25", -4.25}, {"1e3", 1000}, {".5", 0.5},
        {"14/12/2026", std::nullopt}, {"3 pommes", std::nullopt}, {"1 234", std::nullopt}, {"12,5,3", std::nullopt},
        {"Infinity", std::nullopt}, {"50%", std::nullopt}, {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xlsx::wholeNumber(QString::fromUtf8(c.raw)), c.number) << c.raw;
}

TEST(XlsxExport, FormulasInTheNotationOtherProgramsRead)
{
    // Named ranges are keyed in upper case, and the export puts the range in place of the name.
    const NamedRanges names{{QStringLiteral("REVENU"), QStringLiteral("B2:B13")}};
    // Besides translating names and separators, the export mends what the suite tolerates: a
    // missing or surplus separator, an open bracket, or text after the end, so 1+2 3 becomes 1+2.
    // VLOOKUP gets an explicit FALSE when the last argument is absent, because other programs
    // would then look for an approximate match. CONCAT carries the prefix the format uses for
    // newer functions, and an unknown function goes out under its own name.
    const struct
    {
        const char *raw, *written;
    } cases[] = {
        {"=SOMME(A1;B2)", "SUM(A1,B2)"},
        {"=somme.si(A1:A4; \"x\" ;B1:B4)", "SUMIF(A1:A4,\"x\",B1:B4)"},
        {"=RECHERCHEV(A1;B1:C5;2)", "VLOOKUP(A1,B1:C5,2,FALSE)"},
        {"=VLOOKUP(A1,B1:C5,2,TRUE)", "VLOOKUP(A1,B1:C5,2,TRUE)"},
        {"=SUM(1 2)", "SUM(1,2)"},
        {"=SUM(1;2;)", "SUM(1,2)"},
        {"=SI(VRAI;1", "IF(TRUE,1)"},
        {"=SUM(REVENU)*2", "SUM(B2:B13)*2"},
        {"=SOMMEPROD(A1:A2;B1:B2)", "SUM(A1:A2,B1:B2)"},
        {"=CONCATENER(A1;\" \";B1)", "_xlfn.CONCAT(A1,\" \",B1)"},
        {"=Feuil2!$A$1+50%", "FEUIL2!$A$1+50%"},
        {"=1+2 3", "1+2"},
        {"=FOO(1)", "FOO(1)"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xlsx::exportFormula(QString::fromUtf8(c.raw), names), QString::fromUtf8(c.written)) << c.raw;
}

TEST(XlsxImport, FormulasTheLanguageCanReadAndTheOnesItCannot)
{
    // A formula is taken over when the suite can read it in full. Whole columns and rows, a quoted
    // sheet name with a space, an unknown function, an exponent, doubled quotes, an error constant
    // and an array each give no formula; importing part of one would change its result.
    const struct
    {
        const char *text;
        const char *raw; // null: kept as its stored value
    } cases[] = {
        {"SUM(A2:C2)", "=SUM(A2:C2)"},
        {"_xlfn.CONCAT(A1,B1)", "=CONCAT(A1,B1)"},
        {"'Data'!A1+1", "=Data!A1+1"},
        {"IF(A1=\"\",1,2)", "=IF(A1=\"\",1,2)"},
        {"SUM(A:A)", nullptr},
        {"SUM(1:3)", nullptr},
        {"'Sheet 1'!A1", nullptr},
        {"STDEVP(A1:A3)", nullptr},
        {"1E5+A1", nullptr},
        {"\"a\"\"b\"", nullptr},
        {"IF(ISNA(A1),#N/A,1)", nullptr},
        {"SUM({1,2})", nullptr},
    };
    for (const auto &c : cases) {
        const std::optional<QString> raw = xlsx::importFormula(QString::fromUtf8(c.text));
        // A null entry expects no value. The message that reads through the optional is built just
        // when the check fails, and there is a value then.
        if (c.raw)
            EXPECT_EQ(raw, QString::fromUtf8(c.raw)) << c.text;
        else
            EXPECT_FALSE(raw) << c.text << " -> " << raw->toStdString();
    }
}

TEST(XlsxRoundTrip, SameCellsValuesAndLayout)
{
    const Workbook original = sampleWorkbook();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    QString error;
    ASSERT_TRUE(xlsx::writeWorkbook(original, path, &error)) << error.toStdString();
    const WorkbookRead read = readXlsxWorkbook(readBytes(path));
    ASSERT_TRUE(read.ok());
    const Workbook &back = read.workbook;
    ASSERT_EQ(back.sheets.size(), 2);
    EXPECT_EQ(back.sheet(0).name, QLatin1String("Budget"));
    EXPECT_EQ(back.sheet(1).name, QLatin1String("Notes"));
    // Formulas come back in the file's notation; their values are the same, cell for cell.
    for (int s = 0; s < 2; ++s) {
        // Both evaluations get the same fixed clock, so a result that depends on the time cannot
        // differ between them.
        Evaluation before(original, s, nullptr, fixedClock()), after(back, s, nullptr, fixedClock());
        original.sheet(s).cells.forEach([&](int row, int col, const CellPtr &cell) {
            // Cells without text carry a format or nothing and have no value to compare.
            if (cell->raw.isEmpty())
                return;
            EXPECT_EQ(after.value(row, col), before.value(row, col)) << cellAddress(row, col).toStdString();
        });
        // The loop walks the original's cells and would not notice extra ones in the file that was
        // read; the count does.
        EXPECT_EQ(back.sheet(s).cells.size(), original.sheet(s).cells.size()) << s;
    }
    // The entry was 12,5. It went out as a number, so it comes back with a decimal point, while
    // the date in A5 was text and is unchanged.
    EXPECT_EQ(rawAt(back, 0, "B2"), QLatin1String("12.5"));
    EXPECT_EQ(rawAt(back, 0, "A5"), QLatin1String("14/12/2026"));
    EXPECT_EQ(rawAt(back, 0, "B5"), QLatin1String("3 pommes"));
    EXPECT_EQ(rawAt(back, 0, "C2"), QLatin1String("TRUE"));
    // SOMME returns as SUM: the file holds the exported name, and it is not translated back.
    EXPECT_EQ(rawAt(back, 0, "B4"), QLatin1String("=SUM(B2:B3)"));
    EXPECT_EQ(rawAt(back, 1, "A1"), QLatin1String("=BUDGET!B4*2"));
    const Sheet &sheet = back.sheet(0);
    EXPECT_EQ(sheet.colWidths.value(0), 160);
    EXPECT_EQ(sheet.colWidths.value(2), 60);
    EXPECT_EQ(sheet.rowHeights.value(1), 40);
    EXPECT_EQ(sheet.freezeRows, 1);
    EXPECT_EQ(sheet.freezeCols, 1);
    ASSERT_TRUE(sheet.merges.contains(QStringLiteral("A7")));
    EXPECT_EQ(sheet.merges.value(QStringLiteral("A7")).rowSpan, 2);
    EXPECT_EQ(sheet.merges.value(QStringLiteral("A7")).colSpan, 3);
    const CellPtr titled = sheet.cells.get(7, 0);
    ASSERT_TRUE(titled && titled->format);
    // Compares the formats by value, so the font size, the colours and the border text must each
    // survive the file's style tables.
    EXPECT_EQ(*titled->format, *original.sheet(0).cells.get(7, 0)->format);
    EXPECT_EQ(sheet.cells.get(2, 1)->format->numberFormat, QLatin1String("currency"));
}

TEST(XlsxRoundTrip, AnIndependentReaderSeesNumbersFormulasAndTheirValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("book.xlsx"));
    ASSERT_TRUE(xlsx::writeWorkbook(sampleWorkbook(), path));
    const QJsonObject read = independentRead(path);
    EXPECT_EQ(read.value(QLatin1String("sheets")).toArray(), (QJsonArray{QStringLiteral("Budget"), QStringLiteral("Notes")}));
    const QJsonObject cells = read.value(QLatin1String("cells")).toObject();
    // Each entry holds the value or formula, openpyxl's type letter and the cached value: n for
    // numbers, b for booleans, s for text, f for formulas.
    auto cell = [&](const char *key) { return cells.value(QLatin1String(key)).toArray(); };
    EXPECT_EQ(cell("Budget!B2"), (QJsonArray{12.5, QStringLiteral("n"), 12.5}));
    EXPECT_EQ(cell("Budget!B3"), (QJsonArray{1000, QStringLiteral("n"), 1000}));
    EXPECT_EQ(cell("Budget!C2"), (QJsonArray{true, QStringLiteral("b"), true}));
    EXPECT_EQ(cell("Budget!A5"), (QJsonArray{QStringLiteral("14/12/2026"), QStringLiteral("s"), QStringLiteral("14/12/2026")}));
    EXPECT_EQ(cell("Budget!B5").at(1), QLatin1String("s"));
    // The last item is the result stored in the file by the export; openpyxl does not calculate.
    // Without it, programs that just read values would see an empty cell.
    EXPECT_EQ(cell("Budget!B4"), (QJsonArray{QStringLiteral("=SUM(B2:B3)"), QStringLiteral("f"), 1012.5}));
    EXPECT_EQ(cell("Budget!D5"), (QJsonArray{QStringLiteral("=VLOOKUP(\"courses\",A2:B3,2,FALSE)"), QStringLiteral("f"), 1000}));
    EXPECT_EQ(cell("Budget!A6").at(2), QLatin1String("xLoyer"));
    // Crosses sheets: 1012.5 * 2 = 2025, so the export must evaluate with the whole workbook at
    // hand.
    EXPECT_EQ(cell("Notes!A1"), (QJsonArray{QStringLiteral("=BUDGET!B4*2"), QStringLiteral("f"), 2025}));
    EXPECT_EQ(cell("Notes!A3").at(0), -4.25);
    EXPECT_EQ(read.value(QLatin1String("merged")).toArray(), QJsonArray{QStringLiteral("A7:C8")});
    // The pane is named by the first cell that still scrolls, so one frozen row and one frozen
    // column give B2.
    EXPECT_EQ(read.value(QLatin1String("frozen")).toString(), QLatin1String("B2"));
}

TEST(XlsxExport, SheetsOfOneNameGoOutUnderDistinctNames)
{
    const Workbook wb = workbookOfSheets({sheetOf(QStringLiteral("Feuil1"), {{"A1", "1"}}), sheetOf(QStringLiteral("feuil1"), {{"A1", "2"}}),
                                          sheetOf(QStringLiteral("Q1: [ventes]/2026 et encore bien plus long"), {{"A1", "3"}})});
    const QStringList names = xlsx::fileSheetNames(wb);
    // Spreadsheet programs compare sheet names without case, so feuil1 clashes with Feuil1 and
    // gets a number. In the third name the characters : [ ] and / become underscores, and the
    // result is cut to 31 characters, the format's limit.
    EXPECT_EQ(names, (QStringList{QStringLiteral("Feuil1"), QStringLiteral("feuil1 (2)"), QStringLiteral("Q1_ _ventes__2026 et encore bie")}));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("twins.xlsx"));
    ASSERT_TRUE(xlsx::writeWorkbook(wb, path));
    const WorkbookRead read = readXlsxWorkbook(readBytes(path));
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.workbook.sheets.size(), 3);
    // The second twin must keep its own content and not that of the sheet it shares a name with.
    EXPECT_EQ(rawAt(read.workbook, 1, "A1"), QLatin1String("2"));
}

TEST(XlsxImport, WorkbookMadeByAnotherSuite)
{
    const WorkbookRead read = readWorkbookFile(fixture("other_suite_workbook.xlsx"));
    ASSERT_TRUE(read.ok());
    const Workbook &wb = read.workbook;
    ASSERT_EQ(wb.sheets.size(), 2);
    EXPECT_EQ(wb.sheet(0).name, QLatin1String("Ventes"));
    EXPECT_EQ(wb.sheet(1).name, QLatin1String("Notes"));
    EXPECT_EQ(wb.activeIndex(), 0);
    EXPECT_EQ(rawAt(wb, 0, "C1"), QLatin1String("Pomme")); // a shared string, used twice
    EXPECT_EQ(rawAt(wb, 0, "D2"), QLatin1String("Pomme"));
    EXPECT_EQ(rawAt(wb, 0, "A3"), QLatin1String("46370")); // 14/12/2026 as its day count
    EXPECT_EQ(rawAt(wb, 0, "B3"), QLatin1String("TRUE"));
    EXPECT_EQ(rawAt(wb, 0, "C2"), QLatin1String("=A2*B2"));
    EXPECT_EQ(rawAt(wb, 0, "D3"), QLatin1String("2.75")); // a function the suite lacks: its stored result
    EXPECT_EQ(rawAt(wb, 1, "B1"), QLatin1String("=Ventes!C2+1"));
    EXPECT_EQ(valueOf(wb, "C3"), number(107));
    Evaluation notes(wb, 1);
    // B1 here is Ventes!C2 + 1, so C2 must evaluate to 87.5. This follows an imported formula
    // across sheets.
    EXPECT_EQ(notes.value(1, 1), number(88.5));
    EXPECT_EQ(wb.sheet(0).merges.value(QStringLiteral("A1")).colSpan, 2);
    EXPECT_EQ(wb.sheet(0).cells.get(1, 0)->format->bold, true);
    EXPECT_EQ(wb.sheet(0).cells.get(1, 0)->format->bgColor, QLatin1String("#ffff00"));
    EXPECT_EQ(wb.sheet(0).cells.get(3, 0)->format->numberFormat, QLatin1String("date"));
    EXPECT_EQ(wb.sheet(0).colWidths.value(0), 119);
}

TEST(XlsImport, EverySheetOfAWorkbookMadeByAnotherSuite)
{
    // Old binary files are decoded by a separate program, so its path has to be set before the
    // file is read.
    table::setXlsReaderProgram(QStringLiteral(NIMBEO_XLS_READER));
    const WorkbookRead read = readWorkbookFile(fixture("other_suite_workbook.xls"));
    ASSERT_TRUE(read.ok());
    const Workbook &wb = read.workbook;
    ASSERT_EQ(wb.sheets.size(), 2);
    EXPECT_EQ(wb.sheet(0).name, QLatin1String("Ventes"));
    EXPECT_EQ(wb.sheet(1).name, QLatin1String("Notes"));
    EXPECT_EQ(rawAt(wb, 0, "A1"), QString::fromUtf8("Titre fusionné"));
    EXPECT_EQ(rawAt(wb, 0, "D2"), QLatin1String("Pomme"));
    EXPECT_EQ(rawAt(wb, 0, "A2"), QLatin1String("12.5"));
    EXPECT_EQ(rawAt(wb, 0, "A3"), QLatin1String("46370"));
    // The decoder gives no formula cells: neither their formulas nor their stored results.
    EXPECT_EQ(rawAt(wb, 0, "C2"), QLatin1String("<none>"));
}

TEST(XlsxImport, HostileOrBrokenFilesGiveAnErrorAndNoWorkbook)
{
    // Four cells against a limit of three, so the cell limit can be tested with a tiny file.
    ImportLimits small;
    small.maxCells = 3;
    // Unreadable means that the package or its XML cannot be used; TooLarge means that it is well
    // formed but goes past a limit. The last case is 8 << 20 = 8388608 blanks: it has no cells at
    // all and is still refused for its size.
    const struct
    {
        const char *what;
        QByteArray bytes;
        ImportError error;
        ImportLimits limits;
    } cases[] = {
        {"not a zip", "PK but not really", ImportError::Unreadable, {}},
        {"no workbook part", makeZip({{QStringLiteral("a.txt"), "x"}}), ImportError::Unreadable, {}},
        {"a declared entity", xlsxWithSheet("<!DOCTYPE x [<!ENTITY a \"aaaa\">]><worksheet/>"), ImportError::Unreadable, {}},
        {"broken XML", xlsxWithSheet("<worksheet><sheetData><row>"), ImportError::Unreadable, {}},
        {"a row past the last", xlsxWithSheet(sheetXml("<row r=\"99999999\"><c><v>1</v></c></row>")), ImportError::TooLarge, {}},
        {"a column past the last", xlsxWithSheet(sheetXml("<row r=\"1\"><c r=\"ZZZZ1\"><v>1</v></c></row>")), ImportError::TooLarge, {}},
        {"too many cells", xlsxWithSheet(sheetXml("<row r=\"1\"><c><v>1</v></c><c><v>2</v></c><c><v>3</v></c><c><v>4</v></c></row>")),
         ImportError::TooLarge, small},
        {"a compression bomb", xlsxWithSheet(sheetXml(QByteArray(8 << 20, ' '))), ImportError::TooLarge, {}},
    };
    for (const auto &c : cases) {
        const WorkbookRead read = readXlsxWorkbook(c.bytes, c.limits);
        EXPECT_EQ(read.error, c.error) << c.what;
        // A failed read must leave no sheets behind, so that a caller cannot go on with half a
        // workbook.
        EXPECT_TRUE(read.workbook.sheets.isEmpty()) << c.what;
    }
    // The same files are readable once sane.
    const WorkbookRead sane = readXlsxWorkbook(xlsxWithSheet(sheetXml("<row r=\"2\"><c r=\"B2\" t=\"inlineStr\"><is><t>ok</t></is></c></row>")));
    ASSERT_TRUE(sane.ok());
    EXPECT_EQ(rawAt(sane.workbook, 0, "B2"), QLatin1String("ok"));
}

TEST(XlsxImport, SharedFormulasMoveOverTheWholeSheet)
{
    // One formula filled down past row 9,999 and right past column ZZ, stored without values.
    const WorkbookRead read = readXlsxWorkbook(xlsxWithSheet(sheetXml(
        "<row r=\"9999\"><c r=\"A9999\"><v>1</v></c><c r=\"B9999\"><f t=\"shared\" si=\"0\" ref=\"B9999:B10001\">A9999*2</f></c>"
        "<c r=\"ZY9999\"><f t=\"shared\" si=\"1\" ref=\"ZY9999:AAA9999\">ZY1+A$9999</f></c>"
        "<c r=\"ZZ9999\"><f t=\"shared\" si=\"1\"/></c><c r=\"AAA9999\"><f t=\"shared\" si=\"1\"/></c></row>"
        "<row r=\"10000\"><c r=\"A10000\"><v>2</v></c><c r=\"B10000\"><f t=\"shared\" si=\"0\"/></c></row>"
        "<row r=\"10001\"><c r=\"A10001\"><v>3</v></c><c r=\"B10001\"><f t=\"shared\" si=\"0\"/></c></row>")));
    ASSERT_TRUE(read.ok());
    // One row down from B9999, so A9999 becomes A10000 and the row number gains a digit.
    EXPECT_EQ(rawAt(read.workbook, 0, "B10000"), QLatin1String("=A10000*2"));
    EXPECT_EQ(rawAt(read.workbook, 0, "B10001"), QLatin1String("=A10001*2"));
    // One column right of ZY: ZY1 becomes ZZ1 and A$9999 becomes B$9999, since the dollar sign
    // fixes the row alone. AAA9999 is two columns away and gets C.
    EXPECT_EQ(rawAt(read.workbook, 0, "ZZ9999"), QLatin1String("=ZZ1+B$9999"));
    EXPECT_EQ(rawAt(read.workbook, 0, "AAA9999"), QLatin1String("=AAA1+C$9999"));
    Evaluation pass(read.workbook, 0);
    // The file stores no result for this cell, so the value comes from the rebuilt formula: 3 * 2
    // = 6.
    EXPECT_EQ(pass.value(10001, 1), CellValue::fromNumber(6));
}

TEST(XlsxImport, TheFirstSheetAloneUnlessItReadsTheOthers)
{
    QTemporaryDir dir;
    const QString alone = dir.filePath(QStringLiteral("alone.xlsx")), reading = dir.filePath(QStringLiteral("reading.xlsx"));
    // Both files have this second sheet. They differ in whether the first sheet's formula refers
    // to it.
    const Sheet second = sheetOf(QStringLiteral("Ventes"), {{"A1", "4"}, {"A2", "=A1*10"}});
    ASSERT_TRUE(xlsx::writeWorkbook(workbookOfSheets({sheetOf(QStringLiteral("Résumé"), {{"A1", "=2+3"}}), second}), alone));
    ASSERT_TRUE(xlsx::writeWorkbook(workbookOfSheets({sheetOf(QStringLiteral("Résumé"), {{"A1", "=Ventes!A2+1"}}), second}), reading));

    const WorkbookRead first = readXlsxWorkbook(readBytes(alone), {}, WorkbookPart::FirstSheet);
    ASSERT_TRUE(first.ok());
    // Nothing in the first sheet needs Ventes, so it is left out, and the formula still gives 2 +
    // 3 = 5.
    EXPECT_EQ(first.workbook.sheets.size(), 1);
    EXPECT_EQ(Evaluation(first.workbook, 0).value(1, 0), CellValue::fromNumber(5));

    const WorkbookRead whole = readXlsxWorkbook(readBytes(reading), {}, WorkbookPart::FirstSheet);
    ASSERT_TRUE(whole.ok());
    // The same request brings both sheets, because the first could not be calculated without the
    // second: 4 * 10 + 1 = 41.
    EXPECT_EQ(whole.workbook.sheets.size(), 2);
    EXPECT_EQ(Evaluation(whole.workbook, 0).value(1, 0), CellValue::fromNumber(41));
}
