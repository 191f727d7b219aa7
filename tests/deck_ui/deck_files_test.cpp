// Importing presentations made by another office suite, exporting PDF, and the sharing dialog,
// from the deck page's own menu and header.
#include "deck_page_fixture.h"
#include "support/ui_test.h"
#include "suite/deck/ui/deck_pdf.h"
#include "suite/deck/ui/share_dialog.h"
#include "suite/deck/ui/slide_painter.h"
#include "suite/frame/ui/shell/file_choosers.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFutureWatcher>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace deck;

namespace {

QString fixture(const char *name) { return QStringLiteral(NIMBEO_DECK_FIXTURES "/") + QLatin1String(name); }

// Gives only the standard output. A tool that fails to start gives an empty string, which the
// checks on its text then report.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns -1 when pdfinfo names no page count, so a missing or broken PDF never passes for one
// with pages.
int pageCount(const QString &pdf)
{
    const QRegularExpressionMatch m = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(run(u"pdfinfo"_s, {pdf}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The PDF's pages as pictures at one pixel per point.
QImage pdfPage(const QString &pdf, int page, const QString &folder)
{
    // With -singlefile the tool adds just .png to this stem and no page number, so a second call
    // for the same folder overwrites the first picture.
    const QString stem = QDir(folder).filePath(u"page"_s);
    // PDF points are 72 to the inch, so at 72 dpi a page of 960 by 540 points becomes 960 by 540
    // pixels. Pages count from 1, and the first and last page asked for are the same.
    run(u"pdftoppm"_s, {u"-r"_s, u"72"_s, u"-f"_s, QString::number(page), u"-l"_s, QString::number(page), u"-png"_s, u"-singlefile"_s, pdf, stem});
    return QImage(stem + u".png"_s);
}

// Answers the file choosers from fields, so that import and export run through the page's real
// actions without a dialog waiting for a user. A test sets openPath or savePath, calls trigger()
// and then looks at the deck, the file or the recorded questions.
class DeckFilesTest : public DeckPageTest
{
protected:
    void SetUp() override
    {
        DeckPageTest::SetUp();
        // The choosers are shared by the whole process, so they are copied before being replaced.
        saved = frame::fileChoosers();
        // The function holds a pointer to this fixture and must not outlive it, which is why
        // TearDown puts the old choosers back.
        frame::fileChoosers().open = [this](QWidget *, const QString &filter) {
            askedFilter = filter;
            return openPath;
        };
        frame::fileChoosers().save = [this](QWidget *, const QString &suggested) {
            // Recorded only: the export goes to savePath whatever name was suggested.
            suggestedName = suggested;
            return savePath;
        };
    }
    void TearDown() override
    {
        frame::fileChoosers() = saved;
        DeckPageTest::TearDown();
    }

    // Runs a page action by its object name and returns once its work is done. It returns nothing
    // because the ASSERT macros leave the function they stand in; a failure here ends trigger()
    // but not the calling test.
    void trigger(const char *action)
    {
        QAction *a = page->findChild<QAction *>(QLatin1String(action));
        ASSERT_TRUE(a) << action;
        ASSERT_TRUE(a->isEnabled());
        // The work is followed by watchers that are children of the page, so when none is left the
        // result has been handed over.
        a->trigger();
        // Reading and writing happen off the interface thread; the page hears back.
        QTRY_VERIFY(page->findChildren<QFutureWatcherBase *>().isEmpty());
        settle();
    }

    frame::FileChoosers saved;
    // The first two are answers the test gives, the last two are what the page asked with.
    QString openPath, savePath, suggestedName, askedFilter;
    QTemporaryDir dir;
};

// The contents of the text elements in stacking order, leaving out shapes and tables.
QStringList textsOf(const DeckSlide &slide)
{
    QStringList texts;
    for (const SlideElement &e : slide.elements)
        if (e.is(elementtype::text))
            texts.append(e.content);
    return texts;
}

} // namespace

TEST_F(DeckFilesTest, ImportAppendsTheSlidesInOneUndo)
{
    openNew();
    DeckEditor &editor = *page->editor();
    // Also the index of the first imported slide, since the imported ones go after the deck's own.
    const int before = int(editor.content().slides.size());
    openPath = fixture("title_bullets.pptx");
    trigger("deckImportPptx");
    EXPECT_EQ(askedFilter, u"Présentations (*.pptx)");
    // Stops the test if slides are missing, because they are read by index below.
    ASSERT_EQ(editor.content().slides.size(), before + 3);
    // The editor shows the first imported slide.
    EXPECT_EQ(editor.currentSlideIndex(), before);
    EXPECT_EQ(textsOf(editor.content().slides[before]), (QStringList{u"Rapport annuel"_s, u"Équipe Nimbeo"_s}));
    // The paragraphs of one text body become a single element with line breaks between them.
    EXPECT_EQ(textsOf(editor.content().slides[before + 1]), (QStringList{u"Objectifs"_s, u"Premier point\nDeuxième point\nTroisième point"_s}));
    const DeckSlide &dark = editor.content().slides[before + 2];
    EXPECT_EQ(dark.background, u"#1f3864");
    ASSERT_EQ(textsOf(dark), QStringList{u"Merci de votre attention"_s});
    EXPECT_EQ(dark.elements[0].color, u"#ffffff");
    // A single undo takes away all three slides, so the import is one step and not one per slide.
    EXPECT_TRUE(editor.undo());
    EXPECT_EQ(editor.content().slides.size(), before);
    // Saving waits for a delay on a clock the test controls. Moving it on by that delay makes the
    // save due without real waiting.
    uiClock().advance(DeckSession::kSaveDelayMs);
    EXPECT_EQ(DeckContent::fromJson(savedContent()).slides.size(), before);
}

// The files are imported one after another into the same deck. Each check gets the slide shown
// after its import, which is the first one that came with it. An ASSERT in a check leaves only
// that check, so the other files are still tried.
TEST_F(DeckFilesTest, FilesOfAnotherOfficeSuiteKeepTheirContent)
{
    openNew();
    DeckEditor &editor = *page->editor();
    struct Case
    {
        const char *file;
        std::function<void(const DeckSlide &)> check;
    } cases[] = {
        {"picture_table.pptx",
         [](const DeckSlide &s) {
             const auto image = std::find_if(s.elements.begin(), s.elements.end(), [](const SlideElement &e) { return e.is(elementtype::image); });
             ASSERT_NE(image, s.elements.end());
             // Having a source is not enough; it must decode to a picture.
             EXPECT_FALSE(imageFromSource(image->src).isNull());
             const auto table = std::find_if(s.elements.begin(), s.elements.end(), [](const SlideElement &e) { return e.is(elementtype::table); });
             ASSERT_NE(table, s.elements.end());
             EXPECT_EQ(table->rows, 3);
             EXPECT_EQ(table->cols, 3);
             // Second row, third column, and a letter outside ASCII to show that the encoding
             // holds.
             EXPECT_EQ(table->cells[1][2].text, u"Rhône");
             // The columns keep their proportions (3 : 5 : 4).
             EXPECT_GT(table->colWidths[1], table->colWidths[2]);
             EXPECT_GT(table->colWidths[2], table->colWidths[0]);
         }},
        {"shapes_group.pptx",
         [](const DeckSlide &s) {
             QStringList kinds;
             int lines = 0;
             for (const SlideElement &e : s.elements) {
                 if (e.is(elementtype::shape))
                     kinds.append(e.kind);
                 // The test gives true or false, which adds 1 or 0.
                 lines += e.is(elementtype::line);
             }
             // Three shapes and the two of the group, drawn on the slide itself.
             EXPECT_EQ(kinds.count(u"ellipse"_s), 2) << kinds.join(u',').toStdString();
             EXPECT_EQ(kinds.count(u"rect"_s), 3) << kinds.join(u',').toStdString();
             EXPECT_EQ(lines, 1);
             EXPECT_EQ(textsOf(s), (QStringList{u"Jaune"_s, u"Sombre"_s}));
             for (const SlideElement &e : s.elements) {
                 if (e.is(elementtype::text)) {
                     // The text named for the dark shape is white, the other one black, so each
                     // colour has to come from its own shape.
                     EXPECT_EQ(e.color, e.content == u"Sombre" ? u"#ffffff" : u"#000000");
                 }
             }
         }},
        {"four_three.pptx",
         [](const DeckSlide &s) {
             // The 4:3 slide sits in the middle of the frame, its corners at 120 and 840.
             QList<QRectF> boxes;
             for (const SlideElement &e : s.elements)
                 if (e.is(elementtype::shape))
                     boxes.append(e.box());
             // At the full height of 540 a 4:3 slide is 720 wide. That leaves 960 - 720 = 240, or
             // 120 on each side, so it spans 120 to 840.
             ASSERT_EQ(boxes.size(), 2);
             EXPECT_EQ(boxes[0].topLeft(), QPointF(120, 0));
             EXPECT_EQ(boxes[1].bottomRight(), QPointF(840, 540));
         }},
    };
    for (const Case &c : cases) {
        // Names the file in a failure message, since the checks are shared by a loop.
        SCOPED_TRACE(c.file);
        openPath = fixture(c.file);
        trigger("deckImportPptx");
        c.check(editor.currentSlide());
    }
}

TEST_F(DeckFilesTest, AFileThatCannotBeReadChangesNothing)
{
    openNew();
    DeckEditor &editor = *page->editor();
    const QJsonObject before = editor.content().toJson();
    // Kept beside the content, as a failed import could leave the slides alone and still add an
    // undo step that does nothing.
    const int depth = editor.session().undoDepth();
    QFile broken(dir.filePath(u"broken.pptx"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The signature of a ZIP entry followed by 200 bytes that form no archive.
    broken.write(QByteArray::fromHex("504b0304") + QByteArray(200, 'x'));
    broken.close();
    // Three ways to fail with one message: a damaged archive, a path without a file, and a file of
    // another kind.
    for (const QString &path : {broken.fileName(), dir.filePath(u"missing.pptx"_s), fixture("make_pptx_fixtures.py")}) {
        openPath = path;
        trigger("deckImportPptx");
        // Guards last(), which must not be called on an empty list.
        ASSERT_FALSE(f.dialogs.shown().isEmpty());
        EXPECT_EQ(f.dialogs.shown().last(), u"Erreur lors de l'import PPTX.");
        EXPECT_EQ(editor.content().toJson(), before);
        EXPECT_EQ(editor.session().undoDepth(), depth);
    }
}

TEST_F(DeckFilesTest, PdfHasOnePagePerSlideWithItsText)
{
    openNew();
    DeckEditor &editor = *page->editor();
    // The number of slides the new deck came with; they are removed from the front after the
    // import.
    const qsizetype own = editor.content().slides.size();
    openPath = fixture("title_bullets.pptx");
    trigger("deckImportPptx");
    // Only the imported slides, so the pages are theirs.
    editor.session().changeContent([own](DeckContent &c) { c.slides.remove(0, own); });
    // The last of the three slides left. The chart is inserted on the current slide, so its words
    // come at the end of the PDF.
    editor.setCurrentSlide(2);
    editor.insertChart();
    savePath = dir.filePath(u"out.pdf"_s);
    trigger("deckExportPdf");
    EXPECT_EQ(suggestedName, pdfFileName(page->session()->title()));
    ASSERT_TRUE(QFile::exists(savePath));
    // Three pages for the three slides.
    EXPECT_EQ(pageCount(savePath), 3);
    EXPECT_TRUE(run(u"pdfinfo"_s, {savePath}).contains(u"960 x 540 pts"_s));
    // Line breaks and runs of spaces become single spaces, so words wrapped over two lines are
    // still found.
    const QString text = run(u"pdftotext"_s, {savePath, u"-"_s}).simplified();
    const QStringList order{u"Rapport annuel"_s, u"Équipe Nimbeo"_s, u"Objectifs"_s, u"Premier point"_s, u"Troisième point"_s,
                            u"Merci de votre attention"_s};
    // Each search starts where the last one matched, which checks the order of the words as well
    // as their presence. Words not found give -1, which fails the check, and the position then
    // stays where it was.
    qsizetype at = 0;
    for (const QString &words : order) {
        const qsizetype found = text.indexOf(words, at);
        EXPECT_GE(found, at) << words.toStdString() << " in " << text.toStdString();
        at = std::max(at, found);
    }
    // The chart is drawn as lines and words, not left out.
    const SlideElement chart = editor.currentSlide().elements.last();
    ASSERT_TRUE(chart.is(elementtype::chart));
    for (const QString &label : chart.labels)
        EXPECT_TRUE(text.contains(label)) << label.toStdString();
}

TEST_F(DeckFilesTest, APdfPageLooksLikeTheSlide)
{
    openNew();
    DeckEditor &editor = *page->editor();
    openPath = fixture("picture_table.pptx");
    trigger("deckImportPptx");
    // The slash cannot stand in a file name, so the suggested name has an underscore in its place.
    editor.session().commitTitle(u"Villes / 2027"_s);
    savePath = dir.filePath(u"villes.pdf"_s);
    trigger("deckExportPdf");
    EXPECT_EQ(suggestedName, u"Villes _ 2027.pdf");
    // Pages count from 1 and slide indexes from 0. The deck's own slides were kept here, so the
    // imported one is not on page 1.
    const QImage printed = pdfPage(savePath, editor.currentSlideIndex() + 1, dir.path());
    // Both pictures must have the same size before they are compared.
    ASSERT_EQ(printed.size(), QSize(960, 540));
    // As the editor's canvas shows the slide (with the selection cleared).
    editor.setSelection({});
    settle();
    // The PDF is drawn by another program than the canvas, so edges and letters differ a little;
    // under 2 % is taken as the same picture.
    EXPECT_LT(differingShare(printed, page->canvas()->slidePicture(QSize(960, 540))), 0.02);
}

TEST(DeckPdf, FileNamesComeFromTheTitle)
{
    // An empty or blank title falls back to a fixed name. In the last case the leading dots go and
    // the slash becomes an underscore, so the name cannot climb out of a folder.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"", u"presentation.pdf"}, {u"  ", u"presentation.pdf"}, {u"Plan / 2027", u"Plan _ 2027.pdf"}, {u"../x", u"_x.pdf"}};
    for (const auto &[title, name] : cases)
        EXPECT_EQ(pdfFileName(QString::fromUtf16(title)), QString::fromUtf16(name));
}

TEST_F(DeckFilesTest, AnExportThatCannotBeWrittenSaysSo)
{
    openNew();
    // The folders on the way are not there, so the file cannot be opened for writing.
    savePath = dir.filePath(u"no/such/folder/out.pdf"_s);
    trigger("deckExportPdf");
    ASSERT_FALSE(f.dialogs.shown().isEmpty());
    EXPECT_EQ(f.dialogs.shown().last(), u"Erreur lors de l'export PDF.");
}

// Goes through the dialog as a user would: invite, make the link public, copy it, show the dialog
// again and close it. The order counts, since each check builds on the state before.
TEST_F(DeckFilesTest, TheSharingDialogSendsNothing)
{
    openNew();
    page->session()->commitTitle(u"Budget"_s);
    // visibleChild gives null for a child that is hidden, so the same call serves below to check
    // that something is not shown.
    QToolButton *share = visibleChild<QToolButton>(*page, u"deckShare"_s);
    ASSERT_TRUE(share);
    ASSERT_TRUE(share->isEnabled());
    share->click();
    settle();
    auto *dialog = page->findChild<ShareDialog *>();
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(visibleChild<QLabel>(*dialog, u"deckShareDeckTitle"_s)->text(), u"Budget");
    QStringList labels;
    for (QLabel *label : dialog->findChildren<QLabel *>())
        labels.append(label->text());
    // The number in brackets is part of the label and counts the people listed.
    for (const QString &expected : {u"Accès (4)"_s, u"Moi"_s, u"Partage par lien"_s})
        EXPECT_TRUE(labels.contains(expected)) << expected.toStdString();

    QLineEdit *address = visibleChild<QLineEdit>(*dialog, u"deckShareAddress"_s);
    QPushButton *send = visibleChild<QPushButton>(*dialog, u"deckShareSend"_s);
    // Spaces alone count as no address: the click must not bring up the confirmation.
    address->setText(u"   "_s);
    send->click();
    EXPECT_EQ(visibleChild<QLabel>(*dialog, u"deckShareSent"_s), nullptr);
    address->setText(u"paul@example.org"_s);
    send->click();
    // The field empties after sending, ready for the next address.
    EXPECT_TRUE(address->text().isEmpty());
    ASSERT_TRUE(visibleChild<QLabel>(*dialog, u"deckShareSent"_s));
    EXPECT_EQ(visibleChild<QLabel>(*dialog, u"deckShareSent"_s)->text(), u"Invitation envoyée !");

    // There is no link until the public choice is made, neither in the dialog's state nor on
    // screen.
    EXPECT_TRUE(dialog->publicLink().isEmpty());
    EXPECT_EQ(visibleChild<QLineEdit>(*dialog, u"deckShareLink"_s), nullptr);
    visibleChild<QPushButton>(*dialog, u"deckSharePublic"_s)->click();
    // Anchored at both ends, so nothing may follow the six characters.
    const QRegularExpression link(u"^https://nimbeo\\.eu/deck/share/demo-[0-9a-z]{6}$"_s);
    // Kept for comparing with the clipboard and with the link of the next showing.
    const QString first = dialog->publicLink();
    EXPECT_TRUE(link.match(first).hasMatch()) << first.toStdString();
    QPushButton *copy = visibleChild<QPushButton>(*dialog, u"deckShareCopy"_s);
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text(), first);
    EXPECT_EQ(copy->text(), u"Copié");
    // Drawn anew each time the dialog is shown.
    dialog->hide();
    dialog->show();
    // The public choice outlasts hiding, as there is a link again without another click.
    EXPECT_TRUE(link.match(dialog->publicLink()).hasMatch());
    // Six characters out of 36 give about 2.2 billion links, so two equal ones in a row are not to
    // be expected.
    EXPECT_NE(dialog->publicLink(), first);
    visibleChild<QPushButton>(*dialog, u"deckShareClose"_s)->click();
    EXPECT_FALSE(dialog->isVisible());
    // Sharing leaves the deck's title as it was.
    EXPECT_EQ(page->session()->title(), u"Budget");
}

TEST_F(DeckFilesTest, TheSharingDialogSpeaksEnglish)
{
    // Set before the page and the dialog are built, so their texts are made in English from the
    // start.
    f.language.setLang(u"en"_s);
    openNew();
    // Built directly from a frame and a title: the dialog needs no deck to show its texts.
    ShareDialog dialog(f.frame, u"Budget"_s);
    dialog.show();
    QStringList texts;
    for (QLabel *label : dialog.findChildren<QLabel *>())
        texts.append(label->text());
    // Labels and buttons go into one list because the expected words are spread over both. Hidden
    // ones are included, so the state of the link does not matter.
    for (QPushButton *button : dialog.findChildren<QPushButton *>())
        texts.append(button->text());
    for (const QString &expected : {u"Share"_s, u"Access (4)"_s, u"Link sharing"_s, u"Private"_s, u"Public link"_s, u"Close"_s, u"Send"_s})
        EXPECT_TRUE(texts.contains(expected)) << expected.toStdString() << " in " << texts.join(u'|').toStdString();
    // Optional: with this variable naming a folder, a picture of the dialog is saved there for
    // looking at. Unset, the test ends here. The name hides the fixture's temporary folder, which
    // would be deleted with the test.
    const QString dir = qEnvironmentVariable("NIMBEO_DECK_SHOTS");
    if (!dir.isEmpty()) {
        // Made public first, so that the picture also shows the link.
        visibleChild<QPushButton>(dialog, u"deckSharePublic"_s)->click();
        settle();
        dialog.grab().save(dir + u"/share-en.png"_s);
    }
}
