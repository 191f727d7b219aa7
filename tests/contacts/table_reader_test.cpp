/*
 * Exercises the path from a table file to contacts and back. The table::read functions turn CSV,
 * XLSX or XLS input into rows or an error, readEntriesFile goes from a path to contacts by way of
 * the column headers, and writeCsv produces the export that the last tests read in again. XLS is
 * decoded by a separate program whose path is a shared setting: it is set before the tests run,
 * and FakeXlsReader replaces it for a while and puts it back. Limits bound the rows, bytes and
 * decoding time.
 */
#include "suite/common/table/table_reader.h"
#include "suite/common/table/table_writer.h"
#include "suite/contacts/model/contact_files.h"
#include "support/zip_writer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

using namespace contacts;


namespace {

QString fixture(const char *name) { return QStringLiteral(NIMBEO_CONTACTS_FIXTURES "/") + QLatin1String(name); }

// The value itself is not used; the lambda runs for its side effect while globals are initialised,
// so the decoder path is set before the first test.
const bool xlsReaderSet = [] {
    table::setXlsReaderProgram(QStringLiteral(NIMBEO_XLS_READER));
    return true;
}();

// A stand-in for the XLS decoder: a shell script with the given body.
class FakeXlsReader
{
public:
    // The order matters: the script is written, made executable and closed before its path is
    // registered. Closing flushes the text, and Linux refuses to execute a file that is still open
    // for writing.
    explicit FakeXlsReader(const QByteArray &body)
    {
        m_path = m_dir.filePath(QStringLiteral("reader.sh"));
        QFile file(m_path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body + "\n");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        file.close();
        table::setXlsReaderProgram(m_path);
    }
    // Restores the real decoder for whatever runs next; the temporary directory and the script in
    // it go away right after.
    ~FakeXlsReader() { table::setXlsReaderProgram(QStringLiteral(NIMBEO_XLS_READER)); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};

// The file is flushed and closed when it goes out of scope at the return. The path stays valid
// only as long as the caller keeps dir.
QString writeTemp(const QTemporaryDir &dir, const char *name, const QByteArray &bytes)
{
    const QString path = dir.filePath(QLatin1String(name));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

} // namespace

TEST(TableReader, CsvQuotesSeparatorsAndEncodings)
{
    // A doubled quote inside quotes stands for one, a quoted line break stays within its cell, and
    // two commas in a row give an empty cell.
    const auto rows = table::readCsv("a,\"b,c\",\"say \"\"hi\"\"\"\r\n\"multi\nline\",,x\n").table.rows;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], (QStringList{"a", "b,c", "say \"hi\""}));
    EXPECT_EQ(rows[1], (QStringList{"multi\nline", "", "x"}));
    // A spreadsheet's French CSV: semicolons and Windows-1252.
    const auto french = table::readCsv("Pr\xe9nom;Nom\r\nZo\xe9;M\x9c\r\n").table.rows;
    // The bytes are not valid UTF-8, so they have to be read as Windows-1252, where E9 is "é" and
    // 9C is "œ". Latin-1 would turn the latter into a control character.
    ASSERT_EQ(french.size(), 2);
    EXPECT_EQ(french[0][0], QStringLiteral("Prénom"));
    EXPECT_EQ(french[1], (QStringList{QStringLiteral("Zoé"), QStringLiteral("Mœ")}));
    // The byte order mark must not stay attached to the first cell, or the first header would not
    // be recognised.
    EXPECT_EQ(table::readCsv("\xEF\xBB\xBFx,y\n").table.rows[0][0], QStringLiteral("x"));
}

TEST(TableReader, CapsRowsAndSize)
{
    table::Limits limits;
    // The header counts as a row: of the four lines, "h" and "1" are kept and two are reported as
    // dropped.
    limits.maxRows = 2;
    const auto result = table::readCsv("h\n1\n2\n3\n", limits);
    EXPECT_EQ(result.table.rows.size(), 2);
    EXPECT_EQ(result.table.droppedRows, 2);
    // Too many rows are cut off, but too many bytes are an error: these 6 exceed the 4 allowed.
    limits.maxFileBytes = 4;
    EXPECT_EQ(table::readCsv("h\n1\n2\n", limits).error, table::ReadError::TooLarge);
}

TEST(TableReader, HeaderAliasesIgnoreCaseAndSpaces)
{
    const FileEntries read = readEntriesFile(fixture("headers.csv"));
    ASSERT_EQ(read.error, FileError::None);
    ASSERT_EQ(read.entries.size(), 2) << "a row with only a phone is not an entry";
    EXPECT_EQ(read.entries[0].firstName, QStringLiteral("Marie"));
    // The reader keeps the address as typed, capitals included.
    EXPECT_EQ(read.entries[0].email, QStringLiteral("Marie.Curie@Example.org"));
    EXPECT_EQ(read.entries[0].phone, QStringLiteral("+33 1 23 45 67 89"));
    EXPECT_EQ(read.entries[1].email, QStringLiteral("pierre@example.org"));
}

TEST(TableReader, FirstAliasHoldingAValueWins)
{
    // Two rules at once: the empty "Phone" cell lets "Mobile" supply the number, and between two
    // filled address columns the order of the known names decides, not the order of the columns.
    const QList<QStringList> rows = {{"Phone", "Mobile", "Courriel", "E-mail"},
                                     {"", "06", "c@x.fr", "e@x.fr"}};
    const QList<contacts::Contact> entries = entriesFromTable(rows);
    ASSERT_EQ(entries.size(), 1);
    EXPECT_EQ(entries[0].phone, QStringLiteral("06"));
    EXPECT_EQ(entries[0].email, QStringLiteral("e@x.fr")) << "\"email\" comes before \"courriel\" among the names";
}

TEST(TableReader, SpreadsheetFilesFromARealProgram)
{
    for (const char *name : {"contacts.xlsx", "contacts.xls"}) {
        const FileEntries read = readEntriesFile(fixture(name));
        ASSERT_EQ(read.error, FileError::None) << name;
        ASSERT_EQ(read.entries.size(), 3) << name;
        EXPECT_EQ(read.entries[0].company, QStringLiteral("Analytical Engines, Ltd")) << name;
        // Dates before 1900 do not exist in the older format's reader.
        if (QLatin1String(name).endsWith(QLatin1String("xlsx"))) {
            EXPECT_EQ(read.entries[0].birthday, QStringLiteral("1815-12-10"));
        }
        // A contact without a birthday must give an empty string, not some default date.
        EXPECT_EQ(read.entries[1].birthday, QString()) << name;
        EXPECT_EQ(read.entries[2].email, QStringLiteral("alan@example.org")) << name;
        EXPECT_EQ(read.entries[2].birthday, QStringLiteral("1912-06-23")) << name;
    }
}

TEST(TableReader, FuzzedXlsGivesAnErrorAndTheReaderCarriesOn)
{
    // Made by fuzz_xls.py: the first makes the decoder read below a stack buffer, the
    // second makes it crash.
    for (const char *name : {"fuzzed_underflow.xls", "fuzzed_crash.xls"})
        EXPECT_EQ(readEntriesFile(fixture(name)).error, FileError::Unreadable) << name;
    // A decoder that failed on the previous file leaves nothing behind: an ordinary workbook still
    // yields its three contacts.
    EXPECT_EQ(readEntriesFile(fixture("contacts.xls")).entries.size(), 3);
}

TEST(TableReader, XlsDecoderIsConfinedAndStopped)
{
    table::Limits limits;
    limits.maxDecodeMs = 2000;
    {
        // It sees none of the files the suite holds open, and may not write any.
        QTemporaryDir dir;
        // Opened without O_CLOEXEC, so a program started in the ordinary way would inherit the
        // descriptor. That gives the check below something to catch.
        const int held = ::open(QFile::encodeName(dir.filePath(QStringLiteral("storage.sqlite3"))).constData(),
                                O_CREAT | O_RDWR, 0600); // inheritable, as a library may leave it
        ASSERT_GE(held, 0);
        // The script answers with one row describing its own surroundings: its CPU time limit, its
        // file size limit, and the targets of its open descriptors.
        FakeXlsReader reader(R"sh(printf '{"rows":[["%s","%s","%s"]]}' "$(ulimit -t)" "$(ulimit -f)" "$(readlink /proc/$$/fd/* | tr '\n' ' ')")sh");
        const auto result = table::readXls(fixture("contacts.xls"), limits);
        ASSERT_TRUE(result.ok());
        ASSERT_EQ(result.table.rows.size(), 1);
        // With 2000 ms allowed, the CPU limit seen by the decoder is 3 seconds. The file size
        // limit of 0 stops it from writing to regular files but does not affect pipes, so it can
        // still send its answer.
        EXPECT_EQ(result.table.rows[0][0], QStringLiteral("3"));
        EXPECT_EQ(result.table.rows[0][1], QStringLiteral("0"));
        EXPECT_FALSE(result.table.rows[0][2].contains(QLatin1String("storage.sqlite3"))) << qPrintable(result.table.rows[0][2]);
        ::close(held);
    }
    {
        limits.maxDecodeMs = 300;
        // exec replaces the shell, so the process being stopped is the sleep itself and no child
        // lingers. The bound of 10 seconds is far above the 300 ms limit to allow for slow
        // machines, yet well below the 60 seconds of an unstopped run.
        FakeXlsReader reader("exec sleep 60");
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(table::readXls(fixture("contacts.xls"), limits).error, table::ReadError::Unreadable);
        EXPECT_LT(clock.elapsed(), 10000) << "a hung decoder is stopped at its time limit";
    }
    {
        limits.maxDecodeMs = 5000;
        // The script prints without end, so the 1 MiB cap (1 << 20 bytes) should be reached long
        // before the 5 seconds are up. TooLarge shows that the size limit ended the run, not the
        // clock.
        limits.maxPartBytes = 1 << 20;
        FakeXlsReader reader("exec yes");
        EXPECT_EQ(table::readXls(fixture("contacts.xls"), limits).error, table::ReadError::TooLarge);
    }
    {
        // Here the program ends normally and within its limits; the output alone makes the result
        // unreadable.
        FakeXlsReader reader("printf 'not json'");
        EXPECT_EQ(table::readXls(fixture("contacts.xls"), limits).error, table::ReadError::Unreadable);
    }
}

TEST(TableReader, XlsxInlineStringsAndGaps)
{
    // A minimal workbook as some generators write it: inline strings, rich-text runs, a
    // skipped column and an absolute relationship target.
    const QByteArray sheet = R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>
<row r="1"><c r="A1" t="inlineStr"><is><t>Email</t></is></c><c r="C1" t="inlineStr"><is><r><t>Pré</t></r><r><t>nom</t></r></is></c></row>
<row r="2"><c r="A2" t="inlineStr"><is><t>x@y.fr</t></is></c><c r="C2" t="inlineStr"><is><t>Léa</t></is></c></row>
</sheetData></worksheet>)";
    // The reader has to follow a chain: the workbook names the sheet's relationship rId1, and the
    // relationships part maps that to a path. The leading slash makes the path start at the root
    // of the archive and not at "xl/".
    const QByteArray zip = makeZip({{QStringLiteral("xl/workbook.xml"),
                                     R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
                                    {QStringLiteral("xl/_rels/workbook.xml.rels"),
                                     R"(<Relationships><Relationship Id="rId1" Target="/xl/worksheets/data.xml"/></Relationships>)"},
                                    {QStringLiteral("xl/worksheets/data.xml"), sheet}});
    const auto result = table::readXlsx(zip);
    ASSERT_TRUE(result.ok());
    ASSERT_EQ(result.table.rows.size(), 2);
    // Cells are placed by their reference. With A1 and C1 present and no B1, an empty cell must
    // fill the gap, or "Prénom" would slide under the wrong column. The two runs "Pré" and "nom"
    // join into one text.
    EXPECT_EQ(result.table.rows[0], (QStringList{"Email", "", "Prénom"}));
    EXPECT_EQ(result.table.rows[1], (QStringList{"x@y.fr", "", "Léa"}));
}

TEST(TableReader, UnknownAndBrokenFilesChangeNothing)
{
    QTemporaryDir dir;
    // The .txt file is refused as a type, while the known extensions below are tried and fail on
    // their content. A missing file also counts as unreadable.
    EXPECT_EQ(readEntriesFile(writeTemp(dir, "notes.txt", "hello")).error, FileError::Unsupported);
    EXPECT_EQ(readEntriesFile(writeTemp(dir, "broken.xlsx", "not a zip")).error, FileError::Unreadable);
    EXPECT_EQ(readEntriesFile(writeTemp(dir, "broken.xls", "not a workbook")).error, FileError::Unreadable);
    EXPECT_EQ(readEntriesFile(dir.filePath(QStringLiteral("missing.csv"))).error, FileError::Unreadable);
}

TEST(ContactCsv, ColumnsAndFormulaGuard)
{
    contacts::Contact c;
    c.firstName = QStringLiteral("=HYPERLINK(\"http://evil\")");
    c.lastName = QStringLiteral("Curie, Marie");
    c.email = QStringLiteral("m@x.fr");
    c.phone = QStringLiteral("+33 1 02");
    c.tags = {QStringLiteral("a"), QStringLiteral("b")};
    c.groupIds = {QStringLiteral("g")};
    c.customFields.insert(QStringLiteral("f"), QStringLiteral("@SUM(1)"));
    c.sentCount = 3;
    // The contact stores only the ids "g" and "f"; the two lists passed along supply the group's
    // name for its cell and the custom field's label for its column.
    const QByteArray csv = writeCsv({c}, {{QStringLiteral("g"), QStringLiteral("Labo"), {}, {}, {}}},
                                    {{QStringLiteral("f"), QStringLiteral("Badge"), QStringLiteral("text"), {}, {}}});
    // Reading the export back checks the quoting too: the last name with a comma must return as
    // one cell.
    const auto rows = table::readCsv(csv).table.rows;
    ASSERT_EQ(rows.size(), 2);
    // Fifteen fixed columns come first and the custom fields follow, so "Badge" is at index 15.
    EXPECT_EQ(rows[0].join(u'|'), QStringLiteral("Prénom|Nom|Email|Email 2|Téléphone|Tél. 2|Entreprise|Poste|Site "
                                                 "web|Adresse|Anniversaire|Tags|Groupes|Source|Emails échangés|Badge"));
    EXPECT_EQ(rows[1][0], QStringLiteral("'=HYPERLINK(\"http://evil\")"));
    EXPECT_EQ(rows[1][1], QStringLiteral("Curie, Marie"));
    EXPECT_EQ(rows[1][4], QStringLiteral("+33 1 02")) << "a phone number is not a formula";
    EXPECT_EQ(rows[1][11], QStringLiteral("a, b"));
    EXPECT_EQ(rows[1][12], QStringLiteral("Labo"));
    EXPECT_EQ(rows[1][14], QStringLiteral("3"));
    EXPECT_EQ(rows[1][15], QStringLiteral("'@SUM(1)"));
}

TEST(ContactCsv, GuardsOnlyWhatASpreadsheetWouldRun)
{
    // A leading "+" or "-" does not decide by itself; what follows does. "-2+A1" contains a cell
    // reference, and the last case, joined from two literals, begins like a phone number but goes
    // on with other text.
    for (const char *formula : {"=1+1", "@SUM(A1)", "+HYPERLINK(\"x\")", "-cmd|' /C calc'!A0", "-2+A1", "\tx", "+"
                                "33 6 00 00 00 01 ou ="})
        EXPECT_TRUE(table::runsAsFormula(QString::fromUtf8(formula))) << formula;
    // Numbers, phone punctuation and a lone "-" are left as they are, and so is text that already
    // starts with a quote.
    for (const char *plain : {"+33 6 00 00 00 01", "-12,5", "+1 (555) 010-0199", "-", "06 12", "a=b", "", "'=x"})
        EXPECT_FALSE(table::runsAsFormula(QString::fromUtf8(plain))) << plain;
}

TEST(ContactCsv, OurOwnExportImportsBackWithoutItsGuard)
{
    contacts::Contact c;
    // Each field tries the guard differently. "=Jean" gains a quote on export and must lose it on
    // import, while the quote in "'Quoted" precedes no formula and stays. The job title is the
    // hard case: as typed, it already looks like a guarded formula, and its own quote must not be
    // taken for the added one.
    c.firstName = QStringLiteral("=Jean");
    c.lastName = QStringLiteral("'Quoted");
    c.email = QStringLiteral("jean@x.fr");
    c.phone = QStringLiteral("+33 6 00 00 00 01");
    c.company = QStringLiteral("@Atelier");
    c.jobTitle = QStringLiteral("'=déjà entre guillemets");
    QTemporaryDir dir;
    const QFileInfo file(writeTemp(dir, "export.csv", writeCsv({c}, {}, {})));
    const FileEntries read = readEntriesFile(file.filePath());
    ASSERT_EQ(read.entries.size(), 1);
    EXPECT_EQ(read.entries[0].firstName, c.firstName);
    EXPECT_EQ(read.entries[0].lastName, c.lastName) << "a quote the user typed stays";
    EXPECT_EQ(read.entries[0].phone, c.phone);
    EXPECT_EQ(read.entries[0].company, c.company);
    EXPECT_EQ(read.entries[0].jobTitle, c.jobTitle);
}
