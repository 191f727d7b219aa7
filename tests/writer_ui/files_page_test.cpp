// Importing and exporting on the real Writer page: the "⋯" menu's dialogs, the files they
// write and what an import does to the document (and what a failed one does not).
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/writer/model/formats/document_format.h"
#include "suite/writer/ui/files/export_dialog.h"
#include "suite/writer/ui/files/file_choosers.h"
#include "suite/writer/ui/references/footnote_list.h"
#include "suite/writer/ui/files/import_dialog.h"
#include "suite/writer/ui/writer_texts.h"
#include "tests/support/ui_test.h"
#include "writer_page_fixture.h"

#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace richtext;
using namespace writer;

namespace {

// Gives trees a form that can be compared and printed on failure. QJsonObject keeps its keys
// sorted, so the order in which attributes were set makes no difference, while the order of blocks
// does.
QString compact(const Node &node) { return QString::fromUtf8(QJsonDocument(node.toJson()).toJson(QJsonDocument::Compact)); }

Node paragraphs(const QStringList &texts)
{
    QList<Node> blocks;
    for (const QString &t : texts)
        blocks.append(makeNode(QStringLiteral("paragraph"), {}, {makeText(t)}));
    return makeNode(QStringLiteral("doc"), {}, blocks);
}

// Replaces the system's file choosers with functions that answer from savePath and openPath, so
// that the dialogs run without a person. Files go into a temporary folder that is removed with the
// fixture.
class WriterFilesTest : public WriterPageFixture
{
protected:
    void SetUp() override
    {
        WriterPageFixture::SetUp();
        window.resize(1280, 800);
        // The choosers are shared beyond this fixture, so they are copied before being replaced.
        // The replacements hold this fixture's address and must not outlive it; TearDown puts the
        // copy back.
        saved = fileChoosers();
        // The path is read when the dialog asks for it, so a test may set savePath after opening
        // the dialog but before clicking. An empty path stands for a cancelled chooser.
        fileChoosers().save = [this](QWidget *, const QString &suggested) {
            suggestedNames.append(suggested);
            return savePath;
        };
        fileChoosers().open = [this](QWidget *, const QString &) { return openPath; };
    }
    void TearDown() override { fileChoosers() = saved; }

    WriterPage *openWith(const Node &content, const QString &title = QStringLiteral("Rapport"))
    {
        return openNew({{QStringLiteral("content"), content.toJson()}, {QStringLiteral("title"), title}});
    }
    // Through the "⋯" menu, as a person does.
    template <class Dialog>
    Dialog *openDialog(WriterPage *page, const char *action)
    {
        // The action is found by name and triggered without showing the menu. The result is a
        // dialog found under the page, or null; an earlier dialog of the same type has to be gone
        // first, or it could be returned in place of the new one.
        auto *menu = page->findChild<QMenu *>(QStringLiteral("writerMoreMenu"));
        menu->findChild<QAction *>(QLatin1String(action))->trigger();
        settle();
        return page->findChild<Dialog *>();
    }
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        // Opened without the Text flag, so bytes such as "\r\n" reach the disk unchanged. The file
        // is closed when this method returns, before the caller hands the path to an import.
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    // Waits for the export to end: the dialog closes, or shows its error.
    static void waitFor(QPointer<ExportDialog> dialog)
    {
        // The pointer turns null once the dialog is deleted, which ends the wait on success; the
        // error label ends it on failure. Events keep running meanwhile, for two seconds at most.
        // Callers tell the two outcomes apart by testing their own QPointer.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->findChild<QLabel *>(QStringLiteral("writerExportError"))->isHidden(); }, 2000))
            << "the export never ended";
    }

    FileChoosers saved;
    QTemporaryDir dir;
    QString savePath, openPath;
    QStringList suggestedNames;
};

} // namespace

TEST_F(WriterFilesTest, ExportWritesEachFormatUnderTheTitlesName)
{
    // The slash and the colon cannot stay in a file name: the suggested names below carry an
    // underscore for each, "a_b_c".
    WriterPage *page = openWith(paragraphs({QStringLiteral("Premier"), QStringLiteral("Second")}), QStringLiteral("a/b:c"));
    const struct
    {
        // Only the opening bytes are compared. A DOCX is a ZIP archive, hence "PK", and the two
        // text formats start with the document's own paragraphs, separated by an empty line.
        const char *button, *name;
        QByteArray start;
    } cases[] = {
        {"writerExport_docx", "a_b_c.docx", "PK\x03\x04"}, {"writerExport_markdown", "a_b_c.md", "Premier\n\nSecond"},
        {"writerExport_html", "a_b_c.html", "<!DOCTYPE html>"}, {"writerExport_txt", "a_b_c.txt", "Premier\n\nSecond"},
        {"writerExport_pdf", "a_b_c.pdf", "%PDF-"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        // A successful export closes its dialog, so each format opens a new one.
        QPointer<ExportDialog> dialog = openDialog<ExportDialog>(page, "writerExportAction");
        ASSERT_TRUE(dialog);
        // As many buttons as cases: a format added to the dialog needs a case here too.
        ASSERT_EQ(dialog->findChildren<QPushButton *>().size(), 5);
        savePath = dir.filePath(QString::fromLatin1(c.name));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(c.button)), Qt::LeftButton);
        waitFor(dialog);
        EXPECT_FALSE(dialog) << "the dialog closes once the file is written";
        EXPECT_EQ(suggestedNames.last(), QString::fromLatin1(c.name));
        QFile file(savePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().startsWith(c.start));
    }
    // The DOCX holds the document.
    QFile docx(dir.filePath(QStringLiteral("a_b_c.docx")));
    // Reading the file back and comparing whole trees shows that the content survived, which the
    // opening bytes checked above cannot.
    docx.open(QIODevice::ReadOnly);
    EXPECT_EQ(compact(*docxFormat().read(docx.readAll()).tree), compact(page->editor()->tree()));
}

TEST_F(WriterFilesTest, AFailedExportSaysSoAndKeepsTheDialogOpen)
{
    WriterPage *page = openWith(paragraphs({QStringLiteral("Texte")}));
    QPointer<ExportDialog> dialog = openDialog<ExportDialog>(page, "writerExportAction");
    // These folders do not exist in the temporary folder, so the file cannot be created.
    savePath = dir.filePath(QStringLiteral("no/such/folder/x.docx"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerExport_docx")), Qt::LeftButton);
    waitFor(dialog);
    // waitFor also returns when the dialog closes, so this has to hold before the label is looked
    // up.
    ASSERT_TRUE(dialog);
    auto *error = dialog->findChild<QLabel *>(QStringLiteral("writerExportError"));
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), wt(u"exportFailed"));
    // The buttons work again after the failure, so the export can be tried once more from the same
    // dialog.
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        EXPECT_TRUE(button->isEnabled());
    // Cancelling the file chooser writes nothing and keeps the dialog.
    savePath.clear();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerExport_txt")), Qt::LeftButton);
    drainEvents();
    EXPECT_TRUE(dialog);
}

TEST_F(WriterFilesTest, PdfExportFollowsThePageSettings)
{
    QJsonObject fields{{QStringLiteral("content"), paragraphs({QStringLiteral("Paysage")}).toJson()},
                       {QStringLiteral("pageSettings"), QJsonObject{{QStringLiteral("size"), QStringLiteral("Letter")},
                                                                    {QStringLiteral("orientation"), QStringLiteral("landscape")}}}};
    WriterPage *page = openNew(fields);
    QPointer<ExportDialog> dialog = openDialog<ExportDialog>(page, "writerExportAction");
    savePath = dir.filePath(QStringLiteral("paysage.pdf"));
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerExport_pdf")), Qt::LeftButton);
    waitFor(dialog);
    QProcess info;
    // pdfinfo must be installed: if it cannot start, waitForFinished returns false and the test
    // stops here.
    info.start(QStringLiteral("pdfinfo"), {savePath});
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    // Letter is 8.5 by 11 inches, and a PDF point is 1/72 inch: 11 × 72 = 792 wide and 8.5 × 72 =
    // 612 high once turned to landscape.
    EXPECT_TRUE(pages.contains(QLatin1String("792 x 612 pts"))) << pages.toStdString();
}

TEST_F(WriterFilesTest, ImportingAFileReplacesTheContentAsOneUndoableChange)
{
    WriterPage *page = openWith(paragraphs({QStringLiteral("Ancien texte")}));
    const Node before = page->editor()->tree();
    ImportDialog *dialog = openDialog<ImportDialog>(page, "writerImportAction");
    ASSERT_TRUE(dialog);
    // The empty line between the two texts separates paragraphs, and the Windows line ends must
    // leave no trace in them.
    openPath = write(QStringLiteral("notes.txt"), "Ligne un\r\n\r\nLigne deux");
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerImportDropZone")), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(page->findChild<ImportDialog *>());
    EXPECT_EQ(compact(page->editor()->tree()), compact(paragraphs({QStringLiteral("Ligne un"), QStringLiteral("Ligne deux")})));
    // Saved as any change is.
    uiClock().advance(WriterPage::kTextDelayMs + 10);
    drainEvents();
    // Compares what the library stored, not what the editor holds. The clock was moved just past
    // the save delay, so the test does not have to wait for it in real time.
    EXPECT_EQ(compact(*documentFromStored(suite.library().getDoc(page->documentId())->content).node), compact(page->editor()->tree()));
    // A single step back must restore the whole old tree; an import recorded as several changes
    // would leave a mixture.
    ASSERT_TRUE(page->editor()->undoStep());
    EXPECT_EQ(compact(page->editor()->tree()), compact(before));
}

TEST_F(WriterFilesTest, HeaderFooterAndNotesLeaveInTheDocxAndPdfAndComeBackOnImport)
{
    // The reference in the text and the entry in the footnotes field below belong together through
    // the id "fn-1".
    const Node content = makeNode(QStringLiteral("doc"), {}, {makeNode(QStringLiteral("paragraph"), {}, {
        makeText(QStringLiteral("Texte annoté")), makeNode(QStringLiteral("footnoteRef"), {{"id", "fn-1"}, {"number", 1}})})});
    WriterPage *page = openNew({{QStringLiteral("content"), content.toJson()}, {QStringLiteral("title"), QStringLiteral("Notes")},
                                {QStringLiteral("header"), QStringLiteral("En-tête {{page}}")}, {QStringLiteral("footer"), QStringLiteral("Pied")},
                                {QStringLiteral("footnotes"), footnotesToJson({{QStringLiteral("fn-1"), 1, QStringLiteral("Ma note.")}})}});
    // Returns the path it wrote to. It also leaves savePath set to that path, so the DOCX path is
    // kept in a variable before the PDF export replaces it.
    const auto exportAs = [&](const char *button, const QString &name) {
        QPointer<ExportDialog> dialog = openDialog<ExportDialog>(page, "writerExportAction");
        savePath = dir.filePath(name);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(button)), Qt::LeftButton);
        waitFor(dialog);
        return savePath;
    };
    const QString docx = exportAs("writerExport_docx", QStringLiteral("notes.docx"));
    QProcess text;
    // The export runs while the arguments are built, so the PDF is complete before pdftotext
    // starts. The "-" sends the text to standard output.
    text.start(QStringLiteral("pdftotext"), {exportAs("writerExport_pdf", QStringLiteral("notes.pdf")), QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString printed = QString::fromUtf8(text.readAllStandardOutput());
    // On paper the placeholder {{page}} becomes "Page 1 / 1". The import further down must bring
    // back the placeholder itself, not the printed number.
    EXPECT_TRUE(printed.contains(QStringLiteral("En-tête Page 1 / 1"))) << printed.toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("1. Ma note."))) << printed.toStdString();

    // A new document has none of these fields filled, so what is found there afterwards came from
    // the file.
    WriterPage *other = openNew();
    ImportDialog *dialog = openDialog<ImportDialog>(other, "writerImportAction");
    openPath = docx;
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerImportDropZone")), Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(child<QLineEdit>(other, "writerHeaderField")->text(), QStringLiteral("En-tête {{page}}"));
    EXPECT_EQ(child<QLineEdit>(other, "writerFooterField")->text(), QStringLiteral("Pied"));
    ASSERT_EQ(other->footnotes()->entries().size(), 1);
    EXPECT_EQ(other->footnotes()->entries()[0].text, QStringLiteral("Ma note."));
    // The note's reference adds nothing to the paragraph's text content, so the plain words are
    // expected.
    EXPECT_EQ(other->editor()->tree().content.at(0).textContent(), QStringLiteral("Texte annoté"));
}

TEST_F(WriterFilesTest, AFileThatCannotBeReadChangesNothing)
{
    WriterPage *page = openWith(paragraphs({QStringLiteral("À garder")}));
    const Node before = page->editor()->tree();
    const struct
    {
        const char *name;
        // The image's length is given explicitly because its bytes include zeros, at which a
        // QByteArray built from a plain literal would stop. The name says text, but the content
        // starts with the PNG signature.
        QByteArray bytes;
        const char16_t *message;
    } cases[] = {
        {"lettre.odt", "PK\x03\x04", u"importUnsupported"},
        {"casse.docx", "ceci n'est pas un zip", u"importFailed"},
        {"image.txt", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 12), u"importFailed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<ImportDialog> dialog = openDialog<ImportDialog>(page, "writerImportAction");
        openPath = write(QString::fromLatin1(c.name), c.bytes);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerImportDropZone")), Qt::LeftButton);
        settle();
        // Unlike a successful import, a failed one leaves the dialog in place to show its message.
        ASSERT_TRUE(dialog) << "the dialog stays open";
        auto *error = dialog->findChild<QLabel *>(QStringLiteral("writerImportError"));
        EXPECT_TRUE(error->isVisible());
        EXPECT_EQ(error->text(), wt(c.message));
        EXPECT_EQ(compact(page->editor()->tree()), compact(before));
        // Dismisses the dialog before the next pass, because openDialog looks one up under the
        // page and must not find this one.
        emit dialog->dismissed();
        drainEvents();
    }
}

TEST_F(WriterFilesTest, ACsvFileGoesInAsATableAtTheCaret)
{
    WriterPage *page = openWith(paragraphs({QStringLiteral("Avant"), QStringLiteral("Après")}));
    // textCursor returns a copy, so moving it changes nothing in the editor until it is set back.
    // The caret ends up after "Avant", between the two paragraphs.
    QTextCursor caret = page->editor()->textCursor();
    caret.movePosition(QTextCursor::Start);
    caret.movePosition(QTextCursor::EndOfBlock);
    page->editor()->setTextCursor(caret);
    QPointer<ImportDialog> dialog = openDialog<ImportDialog>(page, "writerImportAction");
    // The quoted field contains a comma and must stay one cell, without its quotes.
    openPath = write(QStringLiteral("villes.csv"), "Ville,Pays\n\"Paris, centre\",France\n");
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerImportDropZone")), Qt::LeftButton);
    settle();
    const Node tree = page->editor()->tree();
    // The two paragraphs and the table make three. More blocks are accepted, so the table is
    // searched for by type instead of being expected at a fixed index.
    ASSERT_GE(tree.content.size(), 3);
    EXPECT_EQ(tree.content.first().textContent(), QStringLiteral("Avant"));
    EXPECT_EQ(tree.content.last().textContent(), QStringLiteral("Après"));
    const auto table = std::find_if(tree.content.cbegin(), tree.content.cend(), [](const Node &b) { return b.type == QLatin1String("table"); });
    ASSERT_NE(table, tree.content.cend());
    // The indexes are row, then cell: the first line of the file becomes header cells, and the
    // second row starts with the quoted city.
    EXPECT_EQ(table->content[0].content[0].type, QStringLiteral("tableHeader"));
    EXPECT_EQ(table->content[1].content[0].textContent(), QStringLiteral("Paris, centre"));
}

TEST_F(WriterFilesTest, PastedMarkdownOrHtmlReplacesTheContent)
{
    WriterPage *page = openWith(paragraphs({QStringLiteral("Ancien")}));
    const struct
    {
        const char *kind, *text, *heading;
    } cases[] = {{"writerImportMarkdown", "## Titre collé\n\nDu **texte**.", "Titre collé"},
                 {"writerImportHtml", "<html><body><h2>Titre HTML</h2><p>Du texte.</p></body></html>", "Titre HTML"}};
    // Both passes use the same page, so the HTML replaces what the Markdown pass left there.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        QPointer<ImportDialog> dialog = openDialog<ImportDialog>(page, "writerImportAction");
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("writerImportPasteTab")), Qt::LeftButton);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QLatin1String(c.kind)), Qt::LeftButton);
        auto *button = dialog->findChild<QPushButton *>(QStringLiteral("writerImportButton"));
        // With the text field still empty the button is disabled, and filling the field enables it
        // at once, without events having to run in between.
        EXPECT_FALSE(button->isEnabled()) << "nothing to import yet";
        dialog->findChild<QPlainTextEdit *>(QStringLiteral("writerImportText"))->setPlainText(QString::fromUtf8(c.text));
        ASSERT_TRUE(button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        drainEvents();
        EXPECT_FALSE(dialog);
        const Node tree = page->editor()->tree();
        EXPECT_EQ(tree.content.first().type, QStringLiteral("heading"));
        EXPECT_EQ(tree.content.first().textContent(), QString::fromUtf8(c.heading));
        // Exactly a heading and a paragraph: nothing of the earlier content remains.
        EXPECT_EQ(tree.content.size(), 2);
    }
}

TEST_F(WriterFilesTest, ScreenshotsOfTheDialogs)
{
    // The variable names the folder for the pictures. It has to exist already, since saving an
    // image does not create folders.
    const QString shots = qEnvironmentVariable("NIMBEO_WRITER_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_WRITER_SHOTS not set";
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        WriterPage *page = openWith(paragraphs({QStringLiteral("Rapport annuel"), QStringLiteral("Texte du rapport.")}));
        QPointer<ExportDialog> exportDialog = openDialog<ExportDialog>(page, "writerExportAction");
        QTest::qWait(100);
        window.grab().save(shots + (dark ? "/export-dark.png" : "/export-light.png"));
        // Deleted at once, so that it neither covers the import dialog nor appears in the next
        // picture.
        delete exportDialog;
        QPointer<ImportDialog> importDialog = openDialog<ImportDialog>(page, "writerImportAction");
        // No such file was written, so the import cannot succeed and the picture shows the dialog
        // after a failed attempt.
        importDialog->importFile(dir.filePath(QStringLiteral("x.odt")));
        QTest::qWait(100);
        window.grab().save(shots + (dark ? "/import-dark.png" : "/import-light.png"));
        QTest::mouseClick(importDialog->findChild<QPushButton *>(QStringLiteral("writerImportPasteTab")), Qt::LeftButton);
        QTest::qWait(100);
        window.grab().save(shots + (dark ? "/import-paste-dark.png" : "/import-paste-light.png"));
        delete importDialog;
    }
    // The theme belongs to the application object, which later tests in the same process share, so
    // the light one is put back.
    frame::theme::apply(*qApp, false);
}
