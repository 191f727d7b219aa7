/*
 * Checks how a workbook leaves the page and comes back: xlsx and CSV files, share links, and
 * printing to PDF. The fixture replaces the file choosers with functions that answer at once, so
 * that menu commands run from start to finish and write into a temporary directory. Most tests
 * then compare the files, clipboard, messages or stored document with what the session shows.
 * Refused input matters as much as good input: it must leave the sheet, the clipboard and the
 * library as they were.
 */
#include "sheets_page_fixture.h"

#include "suite/frame/ui/shell/dialogs.h"
#include "suite/sheets/model/formats/share_link.h"
#include "suite/sheets/model/formats/workbook_files.h"
#include "suite/sheets/model/formats/xlsx_export.h"
#include "suite/sheets/ui/sheet_printer.h"

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QToolButton>

using namespace sheets;

namespace {

// A file that cannot be opened reads as empty, so a missing export fails the comparison that uses
// it.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a sheet directly, without a session or undo history. Addresses must be valid, because the
// parsed position is dereferenced unchecked.
Sheet sheetWith(const QString &name, std::initializer_list<std::pair<const char *, const char *>> entries)
{
    Sheet sheet = Sheet::create(name);
    for (const auto &[address, raw] : entries) {
        auto cell = std::make_shared<Cell>();
        cell->raw = QString::fromUtf8(raw);
        const CellPos at = *parseAddress(QString::fromLatin1(address));
        sheet.cells.set(at.row, at.col, cell);
    }
    return sheet;
}

// The text of each page of a PDF, by poppler's reader.
QStringList pdfPages(const QString &path, int pages)
{
    QStringList out;
    // The reader runs once per page, with the same first and last page number. A page past the end
    // yields an empty string, so the list has one entry for each page asked for and callers can
    // index up to that number.
    for (int i = 1; i <= pages; ++i) {
        QProcess pdftotext;
        // The final "-" sends the text to standard output, where it is read back.
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"), QString::number(i),
                                                     QStringLiteral("-layout"), path, QStringLiteral("-")});
        pdftotext.waitForFinished(30000);
        out << QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    return out;
}

} // namespace

class SheetsFilesTest : public OpenWorkbookTest
{
protected:
    void SetUp() override
    {
        OpenWorkbookTest::SetUp();
        // The choosers are shared by the whole program, so they are kept here and put back in
        // TearDown. The replacements capture this fixture and must not outlive it.
        saved = sheetFileChoosers();
        // Opening returns whatever path the test put in chosen and records the filter that the
        // page asked for.
        sheetFileChoosers().open = [this](QWidget *, const QString &filter) {
            filters << filter;
            return chosen;
        };
        // Saving accepts the proposed name inside the temporary directory and records it, so a
        // test can check the name and then find the file.
        sheetFileChoosers().save = [this](QWidget *, const QString &name) {
            defaultNames << name;
            return dir.filePath(name);
        };
    }
    void TearDown() override { sheetFileChoosers() = saved; }
    // Goes through the real menu: the button opens it, the action is found by object name and must
    // be enabled, because triggering a disabled action does nothing.
    void command(const char *name)
    {
        page->findChild<QToolButton *>(QStringLiteral("sheetsMoreButton"))->click();
        auto *menu = page->findChild<QMenu *>(QStringLiteral("sheetsMoreMenu"));
        ASSERT_TRUE(menu);
        QAction *action = menu->findChild<QAction *>(QString::fromLatin1(name));
        ASSERT_TRUE(action && action->isEnabled()) << name;
        action->trigger();
        menu->close();
        QApplication::processEvents();
    }
    // Empty when no message has been shown yet, which lets a test wait for the first one.
    QString lastMessage() { return suite.dialogs().shown().isEmpty() ? QString() : suite.dialogs().shown().last(); }

    SheetFileChoosers saved;
    QTemporaryDir dir;
    QString chosen;
    QStringList filters, defaultNames;
};

TEST_F(SheetsFilesTest, ExportedWorkbookImportsBackAsTheSameSheets)
{
    grid->setFocus();
    typeText(QStringLiteral("12,5"));
    enter();
    typeText(QStringLiteral("=A1*2"));
    enter();
    page->session()->addSheet();
    // Written to the sheet just added. It refers to the first sheet by name, in upper case, so the
    // export has to carry a reference between sheets.
    page->session()->setCellText(1, 0, QStringLiteral("=FEUIL1!A2+1"));
    page->findChild<QLineEdit *>(QStringLiteral("sheetsTitle"))->setText(QStringLiteral("Budget 2027"));

    command("exportXlsx");
    EXPECT_EQ(defaultNames, QStringList{QStringLiteral("Budget 2027.xlsx")});
    const QString file = dir.filePath(QStringLiteral("Budget 2027.xlsx"));
    const WorkbookRead read = readWorkbookFile(file);
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.workbook.sheets.size(), 2);

    // Importing replaces the workbook in one step that one undo takes back, and is saved.
    page->session()->deleteSheet(1);
    chosen = file;
    page->findChild<QToolButton *>(QStringLiteral("sheetsImportButton"))->click();
    EXPECT_EQ(filters.last(), QStringLiteral("Classeurs (*.xlsx *.xls)"));
    // The file is read off the interface thread.
    QTRY_COMPARE(page->session()->workbook().sheets.size(), 2);
    EXPECT_EQ(page->session()->workbook().activeIndex(), 0);
    EXPECT_EQ(raw(2, 0), QStringLiteral("=A1*2"));
    // Evaluates the second sheet: 12.5 * 2 = 25 in the first sheet's A2, plus 1, is 26.
    Evaluation second(page->session()->workbook(), 1);
    EXPECT_EQ(second.value(1, 0).number, 26);
    page->session()->undo();
    EXPECT_EQ(page->session()->workbook().sheets.size(), 1);
    // The import is put back before leaving, since the stored document is expected to hold both
    // sheets.
    page->session()->redo();
    leave();
    const QJsonArray stored = suite.library().getDoc(doc.id)->field(QLatin1String("sheetsContent")).toObject().value(QLatin1String("sheets")).toArray();
    EXPECT_EQ(stored.size(), 2);
}

TEST_F(SheetsFilesTest, AFileThatCannotBeReadSaysSoAndChangesNothing)
{
    page->session()->setCellText(1, 0, QStringLiteral("kept"));
    const QString bad = dir.filePath(QStringLiteral("broken.xlsx"));
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first four bytes are those of a ZIP archive, the container of xlsx, so the file is only
    // found to be no workbook once its content is read.
    file.write("PK\x03\x04 this is no workbook");
    file.close();
    chosen = bad;
    command("importXlsx");
    // Reading happens off the interface thread, so the message arrives later and has to be waited
    // for.
    QTRY_VERIFY(!lastMessage().isEmpty());
    EXPECT_EQ(lastMessage(), QStringLiteral("Ce fichier ne peut pas être lu comme un classeur ; rien n'a été modifié."));
    EXPECT_EQ(raw(1, 0), QStringLiteral("kept"));
    EXPECT_EQ(page->session()->workbook().sheets.size(), 1);
}

TEST_F(SheetsFilesTest, CsvOutAndBackIn)
{
    page->session()->setCellText(1, 0, QStringLiteral("a,\"b"));
    page->session()->setCellText(1, 1, QStringLiteral("=1/3"));
    command("exportCsv");
    EXPECT_EQ(defaultNames, QStringList{QStringLiteral("export.csv")});
    const QString file = dir.filePath(QStringLiteral("export.csv"));
    // A field holding a comma or a quote is quoted and its inner quotes are doubled. The formula
    // leaves as its full-precision result, with a decimal point and no line break at the end.
    EXPECT_EQ(readBytes(file), QByteArray("\"a,\"\"b\",0.3333333333333333"));
    // Empties A1:B1, so that the values checked next can only come from the file. B1 then returns
    // as a plain number, because CSV carried no formula.
    page->session()->clearRange({1, 1, 0, 1});
    chosen = file;
    command("importCsv");
    EXPECT_EQ(filters.last(), QStringLiteral("Fichiers CSV (*.csv)"));
    EXPECT_EQ(raw(1, 0), QStringLiteral("a,\"b"));
    EXPECT_EQ(raw(1, 1), QStringLiteral("0.3333333333333333"));
}

TEST_F(SheetsFilesTest, ShareLinkOnTheClipboardOrTheSizeMessage)
{
    page->session()->setCellText(1, 0, QStringLiteral("Bonjour"));
    command("shareLink");
    const QString link = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(link.startsWith(QStringLiteral("nimbeo://app/sheets/") + doc.id + QStringLiteral("#share="))) << link.toStdString();
    EXPECT_EQ(lastMessage(), QStringLiteral("Lien copié dans le presse-papiers !"));

    // A known text on the clipboard shows that a refused link does not overwrite it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    // 7000 letters are fewer than the 8 000 or so in the message, but base64 writes 4 characters
    // for every 3 bytes, about 9 333 here, so the link is too long.
    page->session()->setCellText(2, 0, QString(7000, u'x'));
    command("shareLink");
    EXPECT_EQ(lastMessage(), QStringLiteral("La feuille est trop grande pour être partagée par URL (limite ~8 000 caractères)."));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

TEST_F(SheetsFilesTest, SharedLinkOpensReadOnlyAndIsNeverSaved)
{
    // The stored text differs from the shared one, so each later check shows which of the two
    // sheets is on screen or in the library.
    page->session()->setCellText(1, 0, QStringLiteral("stored"));
    leave();
    Sheet sheet = sheetWith(QStringLiteral("Partage"), {{"A1", "shared"}, {"B1", "=2*21"}});
    sheet.colWidths.insert(1, 180);
    const QString link = shareLink(sheetPageAddress(doc.id), sheet);
    // The router takes a path, so the scheme and host at the front of the link are cut off.
    suite.router().push(link.mid(int(QLatin1String("nimbeo://app").size())));
    QApplication::processEvents();
    // Following the link changes the current page, so page and grid are fetched again before use.
    page = qobject_cast<SheetsPage *>(window.pages().currentPage());
    ASSERT_TRUE(page && page->grid() && page->isShared());
    grid = page->grid();
    auto *banner = page->findChild<QLabel *>(QStringLiteral("sheetsSharedBanner"));
    ASSERT_TRUE(banner && banner->isVisible());
    EXPECT_EQ(banner->text(), QStringLiteral("Mode lecture seule — feuille partagée"));
    EXPECT_EQ(page->session()->activeSheet().name, QStringLiteral("Partage"));
    EXPECT_EQ(page->session()->activeSheet().columnWidth(1), 180);
    EXPECT_EQ(grid->evaluation().value(1, 1).number, 42);
    // Typing and clearing are refused; nothing reaches the library.
    click(grid, 1, 0);
    QTest::keyClicks(grid, QStringLiteral("changed"));
    QTest::keyClick(grid, Qt::Key_Return);
    // Returns to A1 in case Return moved the active cell down, so that Delete is tried on the cell
    // that holds "shared".
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(raw(1, 0), QStringLiteral("shared"));
    EXPECT_FALSE(grid->isEditing());
    leave();
    // Read from the library after leaving, when a pending save would have been written: the
    // document still has its own text.
    EXPECT_EQ(savedCells(doc.id).value(QLatin1String("A1")).toObject().value(QLatin1String("raw")).toString(), QStringLiteral("stored"));

    // A fragment that is no sheet is ignored: the document opens as stored.
    suite.router().push(QStringLiteral("/sheets/") + doc.id + QStringLiteral("#share=%%%not-base64"));
    QApplication::processEvents();
    page = qobject_cast<SheetsPage *>(window.pages().currentPage());
    ASSERT_TRUE(page && page->grid());
    EXPECT_FALSE(page->isShared());
    EXPECT_EQ(raw(1, 0), QStringLiteral("stored"));
}

TEST(SharedSheetPayload, OnlyASheetOfTheExpectedShapeIsAccepted)
{
    // Wraps JSON as a link does: percent-encoded first, which leaves only ASCII, then base64.
    auto payload = [](const QByteArray &json) {
        return QString::fromLatin1(QUrl::toPercentEncoding(QString::fromUtf8(json)).toBase64());
    };
    EXPECT_TRUE(decodeSharedSheet(payload(R"({"name":"N","cells":{"A1":{"raw":"1"}},"merges":{"A1":{"rowSpan":2,"colSpan":1}}})")));
    // Each entry breaks one rule: not base64, not an object, cells as an array, a key that is no
    // address, a raw value or name that is a number, a column key that is no index, a span given
    // as text, and one character over the length limit.
    const QString bad[] = {
        QStringLiteral("!!!"),
        payload("[1,2]"),
        payload(R"({"cells":[]})"),
        payload(R"({"cells":{"NOT AN ADDRESS":{"raw":"1"}}})"),
        payload(R"({"cells":{"A1":{"raw":5}}})"),
        payload(R"({"name":7})"),
        payload(R"({"colWidths":{"x":10}})"),
        payload(R"({"merges":{"A1":{"rowSpan":"2"}}})"),
        QString(kMaxShareLinkLength + 1, u'A'),
    };
    for (const QString &p : bad)
        EXPECT_FALSE(decodeSharedSheet(p)) << p.left(60).toStdString();
    const std::optional<Sheet> unnamed = decodeSharedSheet(payload(R"({"cells":{}})"));
    ASSERT_TRUE(unnamed);
    // A missing name is allowed and replaced by a default, whereas a name of the wrong type is
    // refused above.
    EXPECT_EQ(unnamed->name, QStringLiteral("Partagée"));
}

TEST_F(SheetsFilesTest, PrintedPagesRepeatTheFrozenRowsAndHeaders)
{
    Sheet sheet = sheetWith(QStringLiteral("Liste"), {{"A1", "Nom"}, {"B1", "Montant"}});
    // 120 rows are enough to spread over at least three A4 pages, which the repeated header needs
    // in order to show.
    for (int r = 2; r <= 120; ++r) {
        auto cell = std::make_shared<Cell>();
        cell->raw = QStringLiteral("Ligne%1").arg(r);
        sheet.cells.set(r, 0, cell);
    }
    sheet.freezeRows = 1;
    Workbook wb;
    wb.sheets.append(std::make_shared<const Sheet>(sheet));
    Evaluation pass(wb, 0);
    SheetPrinter printer(pass, true, true);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    ASSERT_TRUE(printer.print(writer));
    // Asks for four pages because the last row may fall on the third or the fourth, depending on
    // the fonts.
    const QStringList pages = pdfPages(pdf, 4);
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Ligne2")));
    EXPECT_TRUE(pages[2].contains(QStringLiteral("Ligne120")) || pages[3].contains(QStringLiteral("Ligne120")));
    // "Nom" exists only in A1, so finding it on the second and third pages means the frozen row
    // was printed again there.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Nom"))) << i << pages[i].left(200).toStdString();
    // The space after the number keeps Ligne20 to Ligne29 from being taken for Ligne2.
    EXPECT_FALSE(pages[1].contains(QStringLiteral("Ligne2 ")));

    // From the menu: the platform's preview of the pages.
    command("print");
    // The preview must open without blocking, since the test carries on while it is visible and
    // closes it itself.
    auto *preview = page->findChild<QPrintPreviewDialog *>(QStringLiteral("sheetsPrintPreview"));
    ASSERT_TRUE(preview && preview->isVisible());
    preview->close();
}
