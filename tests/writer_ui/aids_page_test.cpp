// Spelling marks on the real Writer page, with no grammar service reachable.
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/ui/aids/issue_popup.h"
#include "suite/writer/ui/aids/spelling_marks.h"
#include "suite/writer/ui/aids/writing_aids.h"
#include "suite/frame/ui/theme/theme.h"
#include "support/ui_test.h"
#include "writer_page_fixture.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextBlock>

namespace writer {
namespace {

using richtext::RichTextEditor;

// Opens real pages with given paragraphs and reads the marks back as words, so the tests can
// compare what a user would see underlined.
class WriterSpellingTest : public WriterPageFixture
{
protected:
    // Builds a document with one paragraph node for each string and returns the page once its
    // spelling marks are ready to be read.
    WriterPage *openChecked(const QStringList &paragraphs)
    {
        QList<richtext::Node> blocks;
        for (const QString &text : paragraphs)
            blocks.append(richtext::makeNode(QStringLiteral("paragraph"), {}, {richtext::makeText(text)}));
        WriterPage *page = openNew({{QStringLiteral("content"), richtext::makeNode(QStringLiteral("doc"), {}, blocks).toJson()}});
        SpellingMarks *marks = page->aids()->spelling();
        // The wait is only for marks that are not ready yet: a signal sent before the spy exists
        // would never be seen, and the wait would run its full ten seconds and fail.
        if (!marks->ready()) {
            QSignalSpy checked(marks, &SpellingMarks::checked);
            EXPECT_TRUE(checked.wait(10000));
        }
        return page;
    }
    // Selects each range in the current document, so a range left behind by an edit shows up as
    // the wrong piece of text and fails the comparison.
    static QStringList marked(WriterPage *page)
    {
        QStringList words;
        QTextCursor cursor(page->editor()->document());
        for (const auto &[from, to] : page->aids()->spelling()->ranges()) {
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            words.append(cursor.selectedText());
        }
        return words;
    }
    // An index in the plain text serves as a cursor position because a paragraph break counts as
    // one character in both. It finds the first occurrence, and gives -1 when the word is absent.
    static int positionOf(WriterPage *page, const QString &word)
    {
        return int(page->editor()->document()->toPlainText().indexOf(word));
    }
};

TEST_F(WriterSpellingTest, MarksExactlyTheRejectedWordsAndFollowsEdits)
{
    WriterPage *page = openChecked({QStringLiteral("Le chat mangge une pomme."), QStringLiteral("Il buvat de l\u2019eau fraîche.")});
    EXPECT_EQ(marked(page), QStringList({QStringLiteral("mangge"), QStringLiteral("buvat")}));

    // Text typed before a mark moves it; a new wrong word is marked as it is typed.
    QTextCursor start(page->editor()->document());
    page->editor()->setTextCursor(start);
    // These six characters go in before both words, so "mangge" moves from position 8 to 14 and
    // its range has to move with it.
    page->editor()->typeText(QStringLiteral("Hier, "));
    QTextCursor end(page->editor()->document());
    end.movePosition(QTextCursor::End);
    page->editor()->setTextCursor(end);
    page->editor()->typeText(QStringLiteral(" Ensuite il dormmait"));
    // The marks are read straight after typing, without waiting for the checked signal, so they
    // must already be up to date when typeText returns.
    EXPECT_EQ(marked(page), QStringList({QStringLiteral("mangge"), QStringLiteral("buvat"), QStringLiteral("dormmait")}));

    // Mending a word takes its mark away.
    QTextCursor fix(page->editor()->document());
    // Four characters into "buvat" is between the "a" and the "t", so the "i" typed there makes
    // "buvait".
    fix.setPosition(positionOf(page, QStringLiteral("buvat")) + 4);
    page->editor()->setTextCursor(fix);
    page->editor()->typeText(QStringLiteral("i"));
    EXPECT_EQ(marked(page), QStringList({QStringLiteral("mangge"), QStringLiteral("dormmait")}));
}

TEST_F(WriterSpellingTest, ClickOnAMarkOffersSuggestionsAndReplacingIsOneUndoStep)
{
    WriterPage *page = openChecked({QStringLiteral("Le chat mangge une pomme.")});
    RichTextEditor *editor = page->editor();
    QTextCursor at(editor->document());
    at.setPosition(positionOf(page, QStringLiteral("mangge")) + 2);
    // The middle of the caret two characters into "mangge" is a point inside the marked word,
    // whatever the font or the layout.
    const QPoint click = editor->caretRect(at).center();
    QTest::mouseClick(editor->viewport(), Qt::LeftButton, {}, click);
    drainEvents();
    auto *popup = editor->findChild<IssuePopup *>();
    ASSERT_TRUE(popup && popup->isVisible());
    QPushButton *mange = nullptr;
    // The replacement is picked by its text, so the test does not depend on the order of the
    // suggestions.
    for (QPushButton *button : popup->findChildren<QPushButton *>(QStringLiteral("issueReplacement")))
        if (button->text() == QLatin1String("mange"))
            mange = button;
    ASSERT_TRUE(mange);
    QTest::mouseClick(mange, Qt::LeftButton);
    drainEvents();
    EXPECT_EQ(editor->document()->firstBlock().text(), QStringLiteral("Le chat mange une pomme."));
    EXPECT_TRUE(marked(page).isEmpty());
    // findChild also returns hidden widgets, so the popup must be gone from the editor and not
    // merely closed.
    EXPECT_FALSE(editor->findChild<IssuePopup *>());
    // One step must bring the old word back. If the removal and the insertion were separate steps,
    // the text would stop halfway between the two.
    editor->undoStep();
    EXPECT_EQ(editor->document()->firstBlock().text(), QStringLiteral("Le chat mangge une pomme."));
}

TEST_F(WriterSpellingTest, IgnoreClosesThePopupAndLeavesTheText)
{
    WriterPage *page = openChecked({QStringLiteral("Le chat mangge une pomme.")});
    // Opens the popup by text position, without a mouse. The result tells whether there is an
    // issue at that place, which is why the same call on "chat" must give false at the end.
    ASSERT_TRUE(page->aids()->showIssueAt(positionOf(page, QStringLiteral("mangge")) + 1));
    auto *popup = page->editor()->findChild<IssuePopup *>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->findChild<QLabel *>(QStringLiteral("issueMessage"))->text(), QStringLiteral("« mangge » est absent du dictionnaire."));
    QTest::mouseClick(popup->findChild<QPushButton *>(QStringLiteral("issueIgnore")), Qt::LeftButton);
    drainEvents();
    EXPECT_FALSE(page->editor()->findChild<IssuePopup *>());
    EXPECT_EQ(page->editor()->document()->firstBlock().text(), QStringLiteral("Le chat mangge une pomme."));
    EXPECT_FALSE(page->aids()->showIssueAt(positionOf(page, QStringLiteral("chat"))));
}

TEST_F(WriterSpellingTest, EnglishInterfaceChecksWithTheEnglishDictionary)
{
    // The language is set before the page is opened, so that the first check, the one openChecked
    // waits for, already uses it.
    suite.language().setLang(QStringLiteral("en"));
    WriterPage *page = openChecked({QStringLiteral("The quick brwn fox jumps over the lazy dog.")});
    EXPECT_EQ(marked(page), QStringList{QStringLiteral("brwn")});
}

TEST_F(WriterSpellingTest, TheHeaderButtonSwitchesTheMarksOffAndOn)
{
    WriterPage *page = openChecked({QStringLiteral("Le chat mangge une pomme.")});
    auto *button = child<QToolButton>(page, "writerSpellButton");
    ASSERT_TRUE(button);
    // The marks start switched on, so this first click turns them off and must clear the one that
    // is showing.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(marked(page).isEmpty());
    QTextCursor end(page->editor()->document());
    end.movePosition(QTextCursor::End);
    page->editor()->setTextCursor(end);
    // A wrong word typed while the marks are off stays unmarked now but must show once they are
    // back on. Switching on therefore has to check the present text, not bring back the old
    // ranges.
    page->editor()->typeText(QStringLiteral(" zorglubique"));
    EXPECT_TRUE(marked(page).isEmpty());
    showTab(page, 5);
    // The marks come back through the ribbon and not the header, so the header button must follow
    // a change it did not make itself.
    QTest::mouseClick(child<QToolButton>(page, "writerRibbonSpelling"), Qt::LeftButton);
    EXPECT_EQ(marked(page), QStringList({QStringLiteral("mangge"), QStringLiteral("zorglubique")}));
    EXPECT_TRUE(button->isChecked());
}

// Looked at by a reviewer: NIMBEO_WRITER_SHOTS=DIR writer_ui_tests --gtest_filter='*Screenshots*Spelling*'.
TEST_F(WriterSpellingTest, ScreenshotsOfSpellingMarks)
{
    // Without a folder to write to, the test is skipped, so an ordinary run leaves no images
    // behind.
    const QString shots = qEnvironmentVariable("NIMBEO_WRITER_SHOTS");
    if (shots.isEmpty())
        GTEST_SKIP() << "NIMBEO_WRITER_SHOTS not set";
    window.resize(1280, 800);
    for (bool dark : {false, true}) {
        frame::theme::apply(*qApp, dark);
        WriterPage *page = openChecked({QStringLiteral("Compte rendu de la réunion"),
                                        QStringLiteral("Les membres du bureau ont aprouvé le budget et choisi la date de la prochaine assemblée générale."),
                                        QStringLiteral("La trésorière présentera les comptes et les projets de l\u2019anée à venir.")});
        page->aids()->showIssueAt(positionOf(page, QStringLiteral("aprouvé")) + 1);
        drainEvents();
        QTest::qWait(50);
        QImage shot = window.grab().toImage();
        // A popup that is a window of its own would be missing from the grab of the main window,
        // so it is painted in separately. Its origin goes through screen coordinates to land where
        // the user sees it.
        if (auto *popup = page->editor()->findChild<IssuePopup *>()) {
            QPainter painter(&shot);
            painter.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint())), popup->grab());
            popup->close();
        }
        shot.save(shots + QStringLiteral("/spelling-%1.png").arg(dark ? QStringLiteral("dark") : QStringLiteral("light")));
    }
    // The theme belongs to the whole application, so the light one is put back for the tests that
    // run after this one in the same process.
    frame::theme::apply(*qApp, false);
}

}
}
