// Heat maps, data bars and validations through XLSX files: back into the suite, and as
// another program reads them.
#include "sheet_fixture.h"
#include "suite/sheets/model/cell_validation.h"
#include "suite/sheets/model/format_presets.h"
#include "suite/sheets/model/formats/workbook_files.h"
#include "suite/sheets/model/formats/xlsx_export.h"

#include <QFile>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace sheets;
using namespace sheets::testing;

namespace {

// Builds the workbook that both the round trip and the outside reader check, so a change here must
// be followed in the expectations of both tests. Ranges are given as first row, last row, first
// column, last column: 1, 3, 0, 0 is A1:A3.
Workbook ruledWorkbook()
{
    Workbook wb = workbookOf({{"A1", "10"}, {"A2", "20"}, {"A3", "30"}, {"B1", "5"}, {"B2", "10"}, {"C1", "Oui"}});
    // No middle colour is given, which makes this a scale of two colours. The next one has three,
    // so both forms go through the file.
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("h1"), CellRange{1, 3, 0, 0}, QStringLiteral("#ffffff"), QStringLiteral("#1e40af"), {}, {}});
    wb = ops::addHeatmap(wb, Heatmap{QStringLiteral("h2"), CellRange{5, 9, 2, 4}, QStringLiteral("#15803d"), QStringLiteral("#dc2626"),
                                     QStringLiteral("#facc15"), {}});
    wb = ops::setDataBars(wb, CellRange{1, 2, 1, 1}, QStringLiteral("#10b981"));
    CellValidation list;
    list.type = QStringLiteral("list");
    list.list = {QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("En attente")};
    // The accents and guillemets check that messages keep their characters through the XML.
    list.message = QStringLiteral("Choisir « Oui » ou « Non »");
    wb = ops::setValidation(wb, 1, 2, list);
    CellValidation number;
    number.type = QStringLiteral("number");
    number.min = 0;
    number.max = 100.5;
    wb = ops::setValidation(wb, 2, 2, number);
    // A lower bound without an upper one: the missing side must come back as missing, not as some
    // number.
    CellValidation atLeast;
    atLeast.type = QStringLiteral("number");
    atLeast.min = -3;
    wb = ops::setValidation(wb, 3, 2, atLeast);
    // A text rule sets no limit; its type and message are what the file has to carry.
    CellValidation text;
    text.type = QStringLiteral("text");
    text.message = QStringLiteral("Texte libre");
    wb = ops::setValidation(wb, 4, 2, text);
    // Relies on the default rule being "greater than"; the read-back test expects gt with the
    // value 15.
    ConditionalRule first = ConditionalRule::createDefault(CellRange{1, 3, 0, 0});
    first.value = 15;
    first.format = RuleFormat{QStringLiteral("#ff0000"), QString(), true, {}};
    ConditionalRule second = ConditionalRule::createDefault(CellRange{1, 3, 0, 0});
    second.rule = QStringLiteral("between");
    second.value = 25;
    second.value2 = 35.5;
    // Bold is left unset here, which is not the same as false, and the text colour is set where
    // the first rule left it null.
    second.format = RuleFormat{QStringLiteral("#00ff00"), QStringLiteral("#123456"), std::nullopt, {}};
    ConditionalRule blank = ConditionalRule::createDefault(CellRange{1, 9, 3, 3});
    // Needs no value. Column D has no entries, and the rule goes out as containsBlanks.
    blank.rule = QStringLiteral("empty");
    return ops::setConditionalRules(wb, {first, second, blank});
}

// Runs a script of the system's Python (openpyxl comes from python3-openpyxl) on the file.
QByteArray runPython(const QString &script, const QString &path)
{
    // The system's interpreter comes first because a python3 found earlier on the path may lack
    // the openpyxl package installed for the system.
    const QString interpreter = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
    QProcess python;
    python.start(interpreter, {QStringLiteral("-c"), script, path});
    // Allows 30 seconds. A program that did not start, ran too long or returned an error is
    // reported here, but the caller goes on with whatever output there is, so its own checks may
    // fail as well.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        ADD_FAILURE() << "openpyxl: " << python.readAllStandardError().toStdString();
    return python.readAllStandardOutput();
}

// The caller owns the directory, and the file disappears with it, so it must outlive the use of
// the path. A fatal assertion cannot be used in a function that returns a value, hence the EXPECT.
QString written(const Workbook &wb, QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("rules.xlsx"));
    QString error;
    EXPECT_TRUE(xlsx::writeWorkbook(wb, path, &error)) << error.toStdString();
    return path;
}

} // namespace

TEST(XlsxRules, HeatMapsBarsAndValidationsComeBack)
{
    QTemporaryDir dir;
    const WorkbookRead read = readWorkbookFile(written(ruledWorkbook(), dir));
    ASSERT_TRUE(read.ok());
    const Sheet &sheet = read.workbook.sheet(0);
    const QList<Heatmap> maps = heatmaps(sheet.heatmaps);
    ASSERT_EQ(maps.size(), 2);
    EXPECT_EQ(maps[0].range, (CellRange{1, 3, 0, 0}));
    EXPECT_EQ(maps[0].minColor, QStringLiteral("#ffffff"));
    EXPECT_EQ(maps[0].maxColor, QStringLiteral("#1e40af"));
    // A null middle colour tells a scale of two colours from one of three; an invented middle
    // would change how the scale looks.
    EXPECT_TRUE(maps[0].midColor.isNull());
    EXPECT_EQ(maps[1].midColor, QStringLiteral("#facc15"));
    EXPECT_EQ(maps[1].range, (CellRange{5, 9, 2, 4}));
    // A data bar is kept in the format of each cell it covers, and each copy names the full range,
    // B1:B2, not its own address.
    for (int row : {1, 2}) {
        const CellPtr cell = sheet.cells.get(row, 1);
        ASSERT_TRUE(cell && cell->format && cell->format->dataBar) << row;
        EXPECT_EQ(cell->format->dataBar->range, QStringLiteral("B1:B2"));
        EXPECT_EQ(cell->format->dataBar->color, QStringLiteral("#10b981"));
    }
    const QList<ConditionalRule> rules = conditionalRules(sheet.conditionalFormats);
    ASSERT_EQ(rules.size(), 3);
    EXPECT_EQ(rules[0].rule, QStringLiteral("gt"));
    EXPECT_EQ(rules[0].value, 15);
    EXPECT_EQ(rules[0].format.bgColor, QStringLiteral("#ff0000"));
    EXPECT_EQ(rules[0].format.bold, true);
    EXPECT_TRUE(rules[0].format.color.isNull());
    EXPECT_EQ(rules[1].rule, QStringLiteral("between"));
    EXPECT_EQ(rules[1].value2, 35.5);
    EXPECT_EQ(rules[1].format.color, QStringLiteral("#123456"));
    // Checks that bold has no value, where the first rule above has one that is true.
    EXPECT_FALSE(rules[1].format.bold);
    EXPECT_EQ(rules[2].rule, QStringLiteral("empty"));
    EXPECT_EQ(rules[2].range, (CellRange{1, 9, 3, 3}));
    const std::optional<CellValidation> list = validationAt(sheet, 1, 2);
    // Checked fatally, because the lines below read through the optional.
    ASSERT_TRUE(list && list->isList());
    EXPECT_EQ(list->list, (QStringList{QStringLiteral("Oui"), QStringLiteral("Non"), QStringLiteral("En attente")}));
    EXPECT_EQ(list->message, QStringLiteral("Choisir « Oui » ou « Non »"));
    const std::optional<CellValidation> number = validationAt(sheet, 2, 2);
    ASSERT_TRUE(number && number->isNumber());
    EXPECT_EQ(number->min, 0);
    EXPECT_EQ(number->max, 100.5);
    EXPECT_EQ(validationAt(sheet, 3, 2)->min, -3);
    EXPECT_FALSE(validationAt(sheet, 3, 2)->max);
    EXPECT_EQ(validationAt(sheet, 4, 2)->type, QStringLiteral("text"));
    EXPECT_EQ(validationAt(sheet, 4, 2)->message, QStringLiteral("Texte libre"));
}

TEST(XlsxRules, AnotherReaderSeesTheScalesBarsAndRules)
{
    QTemporaryDir dir;
    const QString path = written(ruledWorkbook(), dir);
    // The reader lists each rule as its range and type, and each validation as range, type, first
    // formula and error text. Both lists are sorted, so the order of rules in the file does not
    // matter to the comparison.
    const QByteArray out = runPython(QStringLiteral(
        "import json, sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "rules = []\n"
        "for rng, rs in ws.conditional_formatting._cf_rules.items():\n"
        "    for r in rs: rules.append([str(rng.sqref), r.type])\n"
        "dv = [[str(v.sqref), v.type, v.formula1, v.error] for v in ws.data_validations.dataValidation]\n"
        "print(json.dumps({'rules': sorted(rules), 'validations': sorted(dv, key=str)}, default=str))\n"), path);
    const QJsonObject seen = QJsonDocument::fromJson(out).object();
    const QJsonArray rules = seen.value(QLatin1String("rules")).toArray();
    QStringList kinds;
    for (const QJsonValue &rule : rules)
        kinds.append(rule.toArray()[0].toString() + QLatin1Char(' ') + rule.toArray()[1].toString());
    // Two rules and a scale lie over A1:A3, so that range appears three times. C5:E9 is the second
    // heat map: rows 5 to 9, columns 2 to 4.
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("A1:A3 cellIs"), QStringLiteral("A1:A3 cellIs"), QStringLiteral("A1:A3 colorScale"),
                                  QStringLiteral("B1:B2 dataBar"), QStringLiteral("C5:E9 colorScale"), QStringLiteral("D1:D9 containsBlanks")}));
    // Without this flag the test would pass when the C1 validation is missing, since the checks
    // inside the loop would not run.
    bool sawList = false;
    for (const QJsonValue &v : seen.value(QLatin1String("validations")).toArray()) {
        const QJsonArray row = v.toArray();
        if (row[0].toString() == QLatin1String("C1")) {
            sawList = true;
            EXPECT_EQ(row[1].toString(), QStringLiteral("list"));
            // A list written into the rule itself is one quoted string with commas between the
            // choices.
            EXPECT_EQ(row[2].toString(), QStringLiteral("\"Oui,Non,En attente\""));
            EXPECT_EQ(row[3].toString(), QStringLiteral("Choisir « Oui » ou « Non »"));
        }
    }
    EXPECT_TRUE(sawList);
}

TEST(XlsxRules, ValidationsOverWholeColumnsStayWithinTheGrid)
{
    // A file from elsewhere: a rule over a whole column and one read from cells.
    QTemporaryDir dir;
    // The suite writes a plain file first and the script then adds the rules to it in place, so
    // the read below sees the file as openpyxl saved it.
    Workbook wb = workbookOf({{"A1", "1"}});
    const QString path = written(wb, dir);
    runPython(QStringLiteral(
        "import sys, openpyxl\n"
        "from openpyxl.worksheet.datavalidation import DataValidation\n"
        "wb = openpyxl.load_workbook(sys.argv[1]); ws = wb.active\n"
        "a = DataValidation(type='whole', operator='greaterThan', formula1='4'); a.add('B1:B1048576'); ws.add_data_validation(a)\n"
        "b = DataValidation(type='list', formula1='$A$1:$A$3'); b.add('C1'); ws.add_data_validation(b)\n"
        "wb.save(sys.argv[1])\n"), path);
    const WorkbookRead read = readWorkbookFile(path);
    ASSERT_TRUE(read.ok());
    const Sheet &sheet = read.workbook.sheet(0);
    // A validation is stored per cell, so the rule over B1:B1048576 is cut to the rows of the
    // grid; otherwise it would make more than a million entries. The count also shows that C1
    // added nothing.
    EXPECT_EQ(sheet.validations.size(), kGridRows);
    EXPECT_EQ(validationAt(sheet, kGridRows, 1)->min, 4);
    // The choices for C1 are a reference to A1:A3 instead of a written list, and such a rule is
    // left out.
    EXPECT_FALSE(validationAt(sheet, 1, 2));
}
