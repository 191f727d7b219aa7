/*
 * Follows whole tasks through the board page: drawing and connecting, presenting, importing and
 * exporting, finding, automatic versions, and moving between boards. Input goes in as keys, clicks
 * or calls on the page, and the outcome is read from the store, the page's labels, the router or a
 * written file. File choosers and questions are answered by functions the tests install
 * beforehand, so nothing waits for a person. Time passes when a test advances the clock.
 */
#include "board_page_fixture.h"
#include "suite/board/model/board_file.h"
#include "suite/board/ui/board_chrome.h"
#include "suite/board/ui/board_presentation.h"
#include "suite/board/ui/board_sidebar.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTemporaryDir>

using namespace board;

TEST_F(BoardPageTest, StickyTypedConnectedToAShapeFollowsItsMoveAndUndoTakesBackOnlyTheMove)
{
    const Board created = boards.createBoard();
    open(created.id);
    canvas().setView(1, QPointF(0, 0));

    // A sticky from the tool, and its text typed into the field that opens on it.
    key(Qt::Key_S);
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at({300, 200}));
    drainEvents();
    ASSERT_EQ(current().elements.size(), 1);
    const QString stickyId = current().elements[0].id;
    // The click is the centre of the new sticky: 300 − 160 / 2 = 220 and 200 − 120 / 2 = 140.
    EXPECT_EQ(current().elements[0].box(), QRectF(220, 140, 160, 120));
    QPlainTextEdit *field = canvas().textEditor();
    ASSERT_TRUE(field && field->isVisible());
    type(field, QStringLiteral("Idée du jour"));
    // Escape closes the field and keeps the text; it does not cancel the typing.
    QTest::keyClick(field, Qt::Key_Escape);
    drainEvents();
    EXPECT_EQ(current().element(stickyId)->content, "Idée du jour");

    // A rectangle to its right.
    canvas().setFocus();
    // The canvas was given the focus back first. In a text field, R would be typed instead of
    // choosing the rectangle tool.
    key(Qt::Key_R);
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at({660, 400}));
    drainEvents();
    ASSERT_EQ(current().elements.size(), 2);
    const QString shapeId = current().elements[1].id;
    // Centred on the click again: 660 − 60 = 600 and 400 − 40 = 360.
    EXPECT_EQ(current().element(shapeId)->box(), QRectF(600, 360, 120, 80));

    // Connected from the sticky's right dot to the shape's left dot.
    key(Qt::Key_C);
    // The sticky's right edge is at 220 + 160 = 380 and its middle at y = 200; the shape's left
    // edge is at 600 and its middle at y = 400.
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at({380, 200}));
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at({600, 400}));
    drainEvents();
    ASSERT_EQ(current().connectors.size(), 1);
    // A copy, so its id stays usable while the moves and the undo below change the board.
    const BoardConnector link = current().connectors[0];
    EXPECT_EQ(link.fromId, stickyId);
    EXPECT_EQ(link.toId, shapeId);
    EXPECT_EQ(link.style, "elbow");
    // The tool returns to Select once the connector is made. The drag below relies on it to move
    // the shape.
    EXPECT_EQ(canvas().tool(), Tool::Select);
    EXPECT_EQ(canvas().connectorItemOf(link.id)->route().last(), QPointF(600, 400));

    // The shape dragged down: the drop snaps to 20 and the connector's end follows.
    drag(at({660, 400}), at({660, 503}));
    // Moved down by 103, the shape would be at 360 + 103 = 463, which snaps to 460. Its left
    // middle, where the connector ends, is then at 460 + 40 = 500.
    EXPECT_EQ(current().element(shapeId)->box().topLeft(), QPointF(600, 460));
    EXPECT_EQ(canvas().connectorItemOf(link.id)->route().last(), QPointF(600, 500));

    // Undo takes back the move, and only the move.
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(current().element(shapeId)->box().topLeft(), QPointF(600, 360));
    EXPECT_EQ(canvas().connectorItemOf(link.id)->route().last(), QPointF(600, 400));
    EXPECT_EQ(current().connectors.size(), 1);
    EXPECT_EQ(current().element(stickyId)->content, "Idée du jour");

    // What the store saved is the board as shown.
    BoardsStore reread(&storage);
    // The page is still open, so the undone position must already have been saved without waiting
    // for it to close.
    reread.restore();
    EXPECT_EQ(reread.board(created.id)->element(shapeId)->box().topLeft(), QPointF(600, 360));
}

TEST_F(BoardPageTest, TextBeingTypedIsKeptWhenThePageCloses)
{
    const Board created = boards.createBoard();
    open(created.id);
    key(Qt::Key_S);
    QTest::mouseClick(canvas().viewport(), Qt::LeftButton, Qt::NoModifier, at({300, 200}));
    drainEvents();
    type(canvas().textEditor(), QStringLiteral("À garder"));
    // Destroys the page with the text field still open, so the text has to reach the store on the
    // way out. The store outlives the page.
    page.reset();
    drainEvents();
    // Read from the store directly, as current() needs a page. value(0) gives an empty element if
    // the list is empty, so the check fails instead of reading out of bounds.
    EXPECT_EQ(boards.board(created.id)->elements.value(0).content, "À garder");
}

TEST_F(BoardPageTest, PresentationShowsTheListedFramesFirstThenTheOthersByStacking)
{
    const Board created = boards.createBoard();
    BoardElement frameTemplate;
    frameTemplate.type = "frame";
    frameTemplate.width = 300;
    frameTemplate.height = 200;
    QStringList ids;
    for (const QString &label : {QStringLiteral("Un"), QStringLiteral("Deux"), QStringLiteral("Trois")}) {
        BoardElement f = frameTemplate;
        f.label = label;
        // Frames are placed at x = 0, 400 and 800, so the third, shown first, is not the one at
        // the origin.
        f.x = ids.size() * 400;
        ids.append(boards.addElement(created.id, f).id);
    }
    // One frame of the three is listed. The other two must follow it in stacking order, here the
    // order they were added: Trois, Un, Deux.
    boards.setPresentationOrder(created.id, {ids[2]});
    open(created.id);

    key(Qt::Key_F5);
    ASSERT_TRUE(page->presenting());
    const auto *bar = page->findChild<PresentationBar *>();
    // Looks the label up on each call, so it reads what is shown after the latest key.
    auto label = [this] { return page->findChild<QLabel *>(QStringLiteral("boardPresentationLabel"))->text(); };
    EXPECT_EQ(bar->counter()->text(), "1 / 3");
    EXPECT_EQ(label(), "Trois");
    // The frame fills the window less 80 on every side.
    const QPointF topLeft = canvas().toViewport(QPointF(800, 0));
    // The third frame starts at x = 800. A margin of 80 is expected, and 79 leaves a pixel for
    // rounding.
    EXPECT_GE(topLeft.x(), 79);
    key(Qt::Key_Right);
    EXPECT_EQ(label(), "Un");
    key(Qt::Key_Down);
    EXPECT_EQ(label(), "Deux");
    key(Qt::Key_Right); // stops at the end
    EXPECT_EQ(bar->counter()->text(), "3 / 3");
    // Escape ends the presentation and puts the index back to 0, so the next one would start from
    // the first frame.
    key(Qt::Key_Escape);
    EXPECT_FALSE(page->presenting());
    EXPECT_EQ(page->presentationIndex(), 0);
}

TEST_F(BoardPageTest, AnInvalidBoardFileSaysSoAndChangesNothing)
{
    const Board created = boards.createBoard();
    BoardElement sticky;
    sticky.type = "sticky";
    sticky.width = sticky.height = 100;
    boards.addElement(created.id, sticky);
    open(created.id);
    QTemporaryDir dir;
    const QString path = dir.path() + "/board.json";
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    // Both arrays are present, so it is the one element in the file that gets it refused.
    file.write(R"({"elements": [{"id": "x", "type": "image", "src": "https://tracker.example/p.png"}], "connectors": []})");
    // Closed before the import so that the bytes are on disk when the page reads the file.
    file.close();
    // Stands in for the file dialog and returns the path at once.
    BoardPage::openChooser() = [&path](QWidget *, const QString &) { return path; };
    const QString updated = current().updatedAt;
    page->importJson();
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last(), "Fichier JSON invalide ou format de tableau non reconnu.");
    EXPECT_EQ(current().elements.size(), 1);
    EXPECT_EQ(current().updatedAt, updated);
}

TEST_F(BoardPageTest, PngExportPaintsTheWholeBoardNotTheVisibleArea)
{
    const Board created = boards.createBoard();
    BoardElement e;
    e.type = "shape";
    e.kind = "rect";
    e.fill = "#ef4444";
    e.width = 100;
    e.height = 100;
    boards.addElement(created.id, e);
    e.x = 3000;
    e.fill = "#22c55e";
    boards.addElement(created.id, e);
    open(created.id);
    // At zoom 2 a window 1280 wide shows at most 640 units, far short of the second shape at 3000.
    // An export of the visible area would miss it.
    canvas().setView(2, QPointF(0, 0)); // only the first is on screen
    QTemporaryDir dir;
    const QString path = dir.path() + "/out.png";
    // Also checks the name offered to the person saving, made from the board's title.
    BoardPage::saveChooser() = [&path](QWidget *, const QString &name, const QString &) {
        EXPECT_EQ(name, "Nouveau tableau.png");
        return path;
    };
    page->exportPng();
    const QImage picture(path);
    ASSERT_FALSE(picture.isNull());
    // Both boxes and a margin of 40, at twice the density.
    EXPECT_EQ(picture.size(), QSize((3100 + 80) * 2, (100 + 80) * 2));
    // The middles of the two shapes: board point (50, 50) falls on pixel (180, 180), and (3050,
    // 50) on (6180, 180).
    EXPECT_EQ(picture.pixelColor((40 + 50) * 2, (40 + 50) * 2), QColor(0xef, 0x44, 0x44));
    EXPECT_EQ(picture.pixelColor((40 + 3050) * 2, (40 + 50) * 2), QColor(0x22, 0xc5, 0x5e));
}

TEST_F(BoardPageTest, FindBarFramesMatchesAndCountsNothingAsZero)
{
    const Board created = boards.createBoard();
    BoardElement e;
    e.type = "sticky";
    e.width = e.height = 100;
    QStringList ids;
    for (const QString &text : {QStringLiteral("Budget"), QStringLiteral("Équipe"), QStringLiteral("budget 2027")}) {
        e.content = text;
        e.x += 300;
        ids.append(boards.addElement(created.id, e).id);
    }
    open(created.id);
    key(Qt::Key_F, Qt::ControlModifier);
    auto *bar = page->findBar();
    ASSERT_TRUE(bar->isVisible());
    // Case is ignored, so the first and third stickies match and the second does not. The first
    // match is selected as soon as the text is typed.
    type(bar->field(), QStringLiteral("BUDGET"));
    EXPECT_EQ(bar->counter()->text(), "1 / 2");
    EXPECT_EQ(boards.selection(), QStringList{ids[0]});
    // Return goes to the next match and Shift+Return to the one before, passing over the sticky
    // that does not match.
    QTest::keyClick(bar->field(), Qt::Key_Return);
    EXPECT_EQ(boards.selection(), QStringList{ids[2]});
    QTest::keyClick(bar->field(), Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(boards.selection(), QStringList{ids[0]});
    // With no match the counter shows a plain 0, and the earlier match must not stay selected.
    bar->field()->setText("introuvable");
    EXPECT_EQ(bar->counter()->text(), "0");
    EXPECT_TRUE(boards.selection().isEmpty());
}

TEST_F(BoardPageTest, AutomaticVersionsOnlyWhenTheBoardChanged)
{
    const Board created = boards.createBoard();
    open(created.id);
    uiClock().advance(BoardPage::kVersionTickMs);
    EXPECT_TRUE(current().versions.isEmpty()); // nothing changed since the page opened

    BoardElement e;
    e.type = "sticky";
    e.width = e.height = 100;
    boards.addElement(created.id, e);
    // After an edit, a quiet spell is enough for one automatic version to be saved.
    uiClock().advance(BoardPage::kQuietVersionMs);
    ASSERT_EQ(current().versions.size(), 1);
    EXPECT_TRUE(current().versions[0].automatic);
    EXPECT_TRUE(current().versions[0].label.startsWith("Sauvegarde auto — "));
    EXPECT_TRUE(page->findChild<QLabel *>("boardSavedAt")->text().startsWith("Sauvegardé à "));
    // A further tick finds the board unchanged since that version, so no second one is added.
    uiClock().advance(BoardPage::kVersionTickMs);
    EXPECT_EQ(current().versions.size(), 1);
}

TEST_F(BoardPageTest, DeletingTheOpenBoardFromTheSideBarOpensTheFirstRemaining)
{
    const Board older = boards.createBoard();
    // Copies of both boards are kept, so the id of the deleted one can still be used for the
    // checks afterwards.
    const Board open_ = boards.createBoard();
    boards.updateBoardTitle(open_.id, "À jeter");
    open(open_.id);
    QStringList asked;
    // Replaces the default answerer to record the question, and still answers yes so that the
    // deletion goes ahead.
    dialogs.setAnswerer([&asked](const QString &question) {
        asked.append(question);
        return true;
    });
    // The sidebar's signal is sent directly, so this covers the page's response and not the click
    // that would cause it.
    Q_EMIT page->sidebar()->deleteRequested(open_.id);
    drainEvents();
    EXPECT_EQ(asked, QStringList{"Supprimer « À jeter » ?"});
    EXPECT_FALSE(boards.board(open_.id));
    EXPECT_EQ(router.current().path, "/board/" + older.id);
}

TEST_F(BoardPageTest, UnknownAddressSaysSoAndOffersTheFirstBoard)
{
    const Board only = boards.createBoard();
    // No such board is in the store, so current() must not be called in this test.
    open("not-a-board");
    auto *message = page->findChild<QLabel *>("boardMissingMessage");
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "Tableau introuvable.");
    // The button leads to the one board there is, through the router.
    QTest::mouseClick(page->findChild<QPushButton *>("boardMissingAction"), Qt::LeftButton);
    EXPECT_EQ(router.current().path, "/board/" + only.id);
}

TEST_F(BoardPageTest, GallerySearchesTemplatesAndUsingOneReplacesTheContent)
{
    const Board created = boards.createBoard();
    BoardElement old;
    old.type = "sticky";
    old.width = old.height = 100;
    boards.addElement(created.id, old);
    open(created.id);
    QTest::mouseClick(page->findChild<QToolButton *>("boardGallery"), Qt::LeftButton);
    drainEvents();
    // Counts the visible cards, since a card can exist while the search or a closed gallery keeps
    // it hidden.
    auto cards = [this] {
        int n = 0;
        for (QWidget *w : page->findChildren<QWidget *>("boardTemplateCard"))
            n += w->isVisible();
        return n;
    };
    EXPECT_EQ(cards(), 8);
    auto *search = visibleChild<QLineEdit>(*page, "boardTemplateSearch");
    ASSERT_TRUE(search);
    type(search, QStringLiteral("retro")); // accents and case ignored
    drainEvents();
    EXPECT_EQ(cards(), 1);
    search->setText("zzz");
    drainEvents();
    EXPECT_EQ(cards(), 0);
    EXPECT_TRUE(visibleChild<QLabel>(*page, "boardNoTemplates"));
    // The search is emptied so that the template's button is visible again and can be found and
    // clicked.
    search->clear();
    drainEvents();
    QTest::mouseClick(visibleChild<QPushButton>(*page, "boardUseTemplate_kanban-visual"), Qt::LeftButton);
    drainEvents();
    // Seven elements come from the template; the old sticky is gone and the gallery has closed
    // itself.
    EXPECT_EQ(current().elements.size(), 7);
    EXPECT_FALSE(visibleChild<QWidget>(*page, "boardTemplateGallery"));
    key(Qt::Key_Z, Qt::ControlModifier); // the template replaced the board in one step
    // The single undo brings back the one sticky that was there before, not a half-emptied board.
    EXPECT_EQ(current().elements.size(), 1);
}
