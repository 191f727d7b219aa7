// What a person reaches on the desk: the end of a long document, the caret while typing,
// the right edge of a wide page, several pages at a small zoom. Every check maps the caret
// or the card into the desk's viewport, where the user sees them.
#include "writer_page_fixture.h"
#include "suite/common/richtext/editor/rich_text_editor.h"
#include "suite/writer/ui/layout/desk_view.h"
#include "suite/writer/ui/workspace/ribbon.h"

#include <QComboBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QTextBlock>
#include <QTest>

using namespace richtext;
using namespace writer;

namespace {

class WriterDeskTest : public WriterPageFixture
{
protected:
    // The base class prepares the window, so its SetUp runs first. The fixed size gives every test
    // here the same desk to measure against.
    void SetUp() override
    {
        WriterPageFixture::SetUp();
        window.resize(1280, 800);
        QApplication::processEvents();
    }
    // Numbers start at 1, so the last paragraph's text carries the count: paragraphs(1200) ends
    // with "Paragraphe 1200".
    static Node paragraphs(int count)
    {
        QList<Node> blocks;
        for (int i = 1; i <= count; ++i)
            blocks << makeNode(QStringLiteral("paragraph"), {}, {makeText(QStringLiteral("Paragraphe %1").arg(i))});
        return makeNode(QStringLiteral("doc"), {}, blocks);
    }
    // The caret's rectangle where the desk shows it.
    static QRect caretOnDesk(WriterPage *page)
    {
        // caretRect is relative to the editor's viewport. Both corners are mapped separately, so
        // the result also follows any scaling between editor and desk.
        const QRect caret = page->editor()->caretRect();
        const DeskView *desk = page->desk();
        return QRect(desk->toView(page->editor()->viewport(), caret.topLeft()),
                     desk->toView(page->editor()->viewport(), caret.bottomRight()));
    }
    // The whole rectangle has to fit: a caret cut by the viewport's edge counts as not visible.
    static bool caretVisible(WriterPage *page) { return page->desk()->viewport()->rect().contains(caretOnDesk(page)); }
};

} // namespace

TEST_F(WriterDeskTest, CtrlEndShowsTheLastParagraphOfALongDocument)
{
    WriterPage *page = openNew({{QStringLiteral("content"), paragraphs(1200).toJson()}});
    RichTextEditor *editor = page->editor();
    editor->setFocus();
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(editor->textCursor().block().text(), QStringLiteral("Paragraphe 1200"));
    EXPECT_TRUE(caretVisible(page)) << "caret at " << caretOnDesk(page).y() << " in a desk " << page->desk()->viewport()->height() << " high";
    // The card holds the whole text: its last line is inside the card the desk scrolls over.
    EXPECT_GE(page->card()->height(), editor->document()->size().height());
    // The scroll range has to reach the card's foot. A card 5000 high in a viewport of 700 needs a
    // maximum of at least 4300.
    EXPECT_GE(page->desk()->verticalScrollBar()->maximum(), page->card()->height() - page->desk()->viewport()->height());

    QTest::keyClick(editor, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_TRUE(caretVisible(page));
}

TEST_F(WriterDeskTest, TypingFortyFiveLinesKeepsTheCaretInView)
{
    WriterPage *page = openNew();
    RichTextEditor *editor = page->editor();
    editor->setFocus();
    for (int line = 1; line <= 45; ++line) {
        QTest::keyClicks(editor, QStringLiteral("Ligne %1").arg(line));
        QApplication::processEvents();
        // Checked after the line's text and before Return, so the scroll caused by each Return is
        // judged once the next line is typed. ASSERT stops at the first line that fails.
        ASSERT_TRUE(caretVisible(page)) << "line " << line;
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // The last Return leaves an empty paragraph after the 45 typed ones.
    EXPECT_EQ(editor->tree().content.size(), 46);
}

TEST_F(WriterDeskTest, WidePageShowsItsRightMargin)
{
    WriterPage *page = openNew();
    PageSettings letter = page->pageSettings();
    letter.size = QStringLiteral("Letter");
    letter.orientation = QStringLiteral("landscape");
    page->applyPageSettings(letter);
    QApplication::processEvents();
    // Makes sure the new settings have reached the card before its edge is measured.
    ASSERT_EQ(page->card()->width(), 1054);
    DeskView *desk = page->desk();
    // Scrolled fully right, the card's last pixel column, width minus one, must lie inside the
    // viewport.
    desk->horizontalScrollBar()->setValue(desk->horizontalScrollBar()->maximum());
    const QPoint rightEdge = desk->toView(page->card(), QPoint(page->card()->width() - 1, 200));
    EXPECT_TRUE(desk->viewport()->rect().contains(rightEdge)) << "right edge at x " << rightEdge.x() << " in a desk " << desk->viewport()->width() << " wide";
}

TEST_F(WriterDeskTest, HalfZoomShowsMoreThanOnePageOfCard)
{
    WriterPage *page = openNew({{QStringLiteral("content"), paragraphs(400).toJson()}});
    page->setZoom(50);
    QApplication::processEvents();
    DeskView *desk = page->desk();
    // The card reaches the foot of the viewport: more than a whole page shows at once.
    const QPoint foot = desk->toView(page->card(), QPoint(page->card()->width() / 2, 0));
    // foot is the card's top edge in the viewport. Half zoom means one viewport pixel covers two
    // of the card: with a viewport 700 high and the top at 24, 676 pixels show 1352 of the card.
    const int shown = (desk->viewport()->height() - foot.y()) * 2;
    EXPECT_GT(shown, 1123);
    const QPoint bottom = desk->toView(page->card(), QPoint(page->card()->width() / 2, page->card()->height()));
    // The card must run past the viewport's foot; otherwise part of the height counted above would
    // be empty desk.
    EXPECT_GT(bottom.y(), desk->viewport()->height());
    // The scroll bar counts viewport pixels, so the card's height is halved here.
    EXPECT_GE(desk->verticalScrollBar()->maximum(), page->card()->height() / 2 - desk->viewport()->height());
}

TEST_F(WriterDeskTest, HomeTabShowsEveryToolWithoutScrolling)
{
    WriterPage *page = openNew();
    auto *marks = page->ribbon()->findChild<QToolButton *>(QStringLiteral("writerShowMarks"));
    ASSERT_TRUE(marks && marks->isVisible());
    QWidget *tools = marks->parentWidget();
    // A scroll area's content sits in its viewport, and the viewport in the area, hence the two
    // parent steps. The climb stops with tools as the whole scrolled content.
    while (tools && !qobject_cast<QScrollArea *>(tools->parentWidget()->parentWidget()))
        tools = tools->parentWidget();
    auto *home = qobject_cast<QScrollArea *>(tools->parentWidget()->parentWidget());
    ASSERT_TRUE(home);
    EXPECT_FALSE(home->horizontalScrollBar()->isVisible());
    QList<QWidget *> controls;
    for (QToolButton *b : tools->findChildren<QToolButton *>())
        controls << b;
    for (QComboBox *b : tools->findChildren<QComboBox *>())
        controls << b;
    // Guards the loop below, which would pass without checking anything if no controls were found.
    ASSERT_GT(controls.size(), 30);
    for (QWidget *control : controls) {
        // Mapped into the scroll area's viewport, each control must lie there whole; one that is
        // hidden or partly scrolled away fails and is named by its tooltip.
        const QRect shown(control->mapTo(home->viewport(), QPoint(0, 0)), control->size());
        EXPECT_TRUE(control->isVisible() && home->viewport()->rect().contains(shown))
            << control->toolTip().toStdString() << " at " << shown.x() << "," << shown.y();
    }
}
