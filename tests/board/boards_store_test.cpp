/*
 * Checks the board store's rules on undo, selection, versions, import and saving, with no widget
 * involved. A test changes boards through store calls that take the board's id, then looks the
 * board up again to read the outcome. The ids of added elements and connectors come from what the
 * add calls return, and later steps use those. The tests about saving open a second store on the
 * same data and call restore() on it first, so that what they read was written and not just held
 * in memory.
 */
#include "board_fixture.h"
#include "suite/board/model/board_documents.h"
#include "suite/board/model/boards_store.h"
#include "support/temp_storage.h"

#include <QJsonArray>
#include <QTimeZone>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace board;

namespace {

// The id is left empty, so a test must use the element that addElement returns and not the one
// passed in.
BoardElement sticky(double x, double y)
{
    BoardElement e = boardtest::element({}, "sticky", x, y, 160, 120);
    e.color = "yellow";
    return e;
}

// The order of the members matters: the store takes the address of kv, and id comes from a board
// made in the store. Members are built from top to bottom and destroyed in reverse, so kv outlives
// the store.
struct Fixture
{
    frame::MemoryKeyValueStore kv;
    BoardsStore store{&kv};
    QString id = store.createBoard().id;

    // Looks the board up on each call, so it shows the state after the latest undo or import. The
    // pointer is not checked: call it while the board exists.
    const Board &board() const { return *store.board(id); }
};

} // namespace

TEST(BoardsStore, EveryActionIsOneUndoStepAndUndoTakesBackOnlyTheLast)
{
    Fixture f;
    const BoardElement a = f.store.addElement(f.id, sticky(0, 0));
    const BoardElement b = f.store.addElement(f.id, sticky(300, 0));
    f.store.updateElement(f.id, a.id, [](BoardElement &e) { e.color = "pink"; });
    // The position lands on a grid of 20: 33 is nearest to 40, and 47 is nearest to 40 as well.
    f.store.moveElement(f.id, a.id, 33, 47);
    EXPECT_EQ(f.board().element(a.id)->box().topLeft(), QPointF(40, 40));

    f.store.undo(f.id); // the move only
    EXPECT_EQ(f.board().element(a.id)->box().topLeft(), QPointF(0, 0));
    EXPECT_EQ(f.board().element(a.id)->color, "pink");
    f.store.undo(f.id); // the recolouring
    EXPECT_EQ(f.board().element(a.id)->color, "yellow");
    f.store.redo(f.id);
    EXPECT_EQ(f.board().element(a.id)->color, "pink");

    // A drag of two elements, made of two moves, is one step.
    f.store.batch(f.id, [&] {
        f.store.moveElement(f.id, a.id, 100, 100);
        f.store.moveElement(f.id, b.id, 400, 100);
    });
    // The two undos and one redo above left the move to (40, 40) waiting to be redone. A new
    // action drops what could be redone, since it would no longer apply to the board as it stands.
    EXPECT_FALSE(f.store.canRedo(f.id));
    f.store.undo(f.id);
    EXPECT_EQ(f.board().element(a.id)->box().topLeft(), QPointF(0, 0));
    EXPECT_EQ(f.board().element(b.id)->box().topLeft(), QPointF(300, 0));

    const BoardConnector c = f.store.addConnector(f.id, boardtest::connector({}, a.id, b.id));
    // Duplicating selects the copies, and is a step apart from adding the connector: the first
    // undo below removes the copies and leaves the connector, the second removes the connector.
    const QStringList copies = f.store.duplicateElements(f.id, {a.id});
    EXPECT_EQ(f.store.selection(), copies);
    f.store.undo(f.id);
    EXPECT_EQ(f.board().elements.size(), 2);
    EXPECT_EQ(f.board().connectors.size(), 1);
    f.store.undo(f.id);
    EXPECT_FALSE(f.board().connector(c.id));
}

TEST(BoardsStore, HistoryIsKeptPerBoardAndCappedAtFifty)
{
    Fixture f;
    const QString other = f.store.createBoard().id;
    // With 60 additions and room for 50 steps, the ten oldest steps are dropped. Undoing until
    // nothing is left therefore stops at ten elements, not at an empty board.
    for (int i = 0; i < 60; ++i)
        f.store.addElement(f.id, sticky(i, 0));
    f.store.addElement(other, sticky(0, 0));
    int undone = 0;
    while (f.store.canUndo(f.id)) {
        f.store.undo(f.id);
        ++undone;
    }
    EXPECT_EQ(undone, BoardsStore::kMaxHistory);
    EXPECT_EQ(f.board().elements.size(), 10);
    // Undoing everything on the first board must leave the other board's element and its undo step
    // alone.
    EXPECT_EQ(f.store.board(other)->elements.size(), 1);
    EXPECT_TRUE(f.store.canUndo(other));
}

TEST(BoardsStore, DeletingAGroupEmptiesTheSelectionOfWhatWent)
{
    Fixture f;
    const BoardElement a = f.store.addElement(f.id, sticky(0, 0));
    const BoardElement b = f.store.addElement(f.id, sticky(300, 0));
    const BoardElement c = f.store.addElement(f.id, sticky(600, 0));
    const BoardConnector link = f.store.addConnector(f.id, boardtest::connector({}, b.id, c.id));
    const QString group = f.store.groupElements(f.id, {a.id, b.id});
    EXPECT_EQ(f.store.selection(), QStringList{group});
    // The selection holds the group, an element outside it and a connector that is about to go, so
    // the deletion has to sort out which ids still exist.
    f.store.select({group, c.id, link.id});
    f.store.deleteElements(f.id, {group});
    // Deleting the group takes a and b with it and leaves c. The connector ran from b to c, so it
    // goes too, having lost one of its ends.
    EXPECT_EQ(f.board().elements.size(), 1);
    EXPECT_TRUE(f.board().connectors.isEmpty());
    EXPECT_EQ(f.store.selection(), QStringList{c.id});
}

TEST(BoardsStore, VersionsDoNotTouchUpdatedAtAndRestoreIsUndoable)
{
    Fixture f;
    QDateTime now = QDateTime(QDate(2027, 1, 2), QTime(10, 0), QTimeZone::utc());
    // The clock reads the local variable by reference, so moving that variable forward moves the
    // store's time.
    f.store.setClock([&now] { return now; });
    const BoardElement a = f.store.addElement(f.id, sticky(0, 0));
    const QString updated = f.board().updatedAt;
    // A minute passes before the version is saved. If saving counted as an edit, updatedAt would
    // read 10:01 instead of 10:00.
    now = now.addSecs(60);
    // An empty label makes the store supply one; the last argument marks the version as automatic.
    const BoardVersion v = f.store.saveVersion(f.id, {}, true);
    EXPECT_EQ(f.board().updatedAt, updated);
    EXPECT_FALSE(v.label.isEmpty());
    EXPECT_TRUE(f.board().versions.first().automatic);

    f.store.deleteElements(f.id, {a.id});
    // Restoring brings back the deleted element as an undoable step, so the undo after it returns
    // to the empty board and not to the board before the deletion.
    f.store.restoreVersion(f.id, v.id);
    EXPECT_EQ(f.board().elements.size(), 1);
    f.store.undo(f.id);
    EXPECT_TRUE(f.board().elements.isEmpty());
}

TEST(BoardsStore, ImportsReplaceTheContentOrChangeNothing)
{
    Fixture f;
    f.store.addElement(f.id, sticky(0, 0));
    const QString before = f.board().updatedAt;
    // There is an elements array but no connectors, which is enough for a refusal. The element
    // already on the board and its updatedAt must stay as they were.
    EXPECT_FALSE(f.store.importBoardFromJSON(f.id, QJsonObject{{"elements", QJsonArray()}}));
    EXPECT_EQ(f.board().elements.size(), 1);
    EXPECT_EQ(f.board().updatedAt, before);

    const QJsonObject file = QJsonDocument::fromJson(R"({"elements": [
        {"id": "f", "type": "frame", "x": 0, "y": 0, "width": 300, "height": 200, "childIds": ["s"]},
        {"id": "s", "type": "sticky", "x": 10, "y": 40, "width": 100, "height": 80}],
        "connectors": [{"id": "c", "fromId": "f", "toId": "s", "style": "curved"}]})").object();
    ASSERT_TRUE(f.store.importBoardFromJSON(f.id, file));
    const Board &b = f.board();
    ASSERT_EQ(b.elements.size(), 2);
    // Imported elements get new ids, so childIds has to be rewritten to match: the frame's "s"
    // becomes the new id of the sticky. Left as it was, it would point at nothing and the frame
    // would lose its child.
    EXPECT_EQ(b.elements[0].childIds, QStringList{b.elements[1].id});
    EXPECT_NE(b.elements[1].id, "s");
    // The imported frame still carries its child.
    f.store.moveElement(f.id, b.elements[0].id, 100, 100);
    // The frame moved by (100, 100), and its child goes from (10, 40) to (110, 140) with it.
    EXPECT_EQ(f.board().elements[1].box().topLeft(), QPointF(110, 140));

    f.store.importBoardFromTemplate(f.id, *boardTemplate("retrospective"));
    const Board &r = f.board();
    ASSERT_EQ(r.elements.size(), 8);
    EXPECT_EQ(r.elements[0].childIds, QStringList{r.elements[4].id}); // the note laid in its column
}

TEST(BoardsStore, SavedOneRowPerBoardAndRestoredWithHistoryForgotten)
{
    TempStorage disk;
    QString id, frameId;
    {
        BoardsStore store(&disk.store());
        store.restore();
        id = store.createBoard().id;
        const QString folder = store.createFolder("Projets", "#3b82f6");
        store.moveBoardToFolder(id, folder);
        BoardElement frame = boardtest::element({}, "frame", 0, 0, 300, 200);
        frame.label = "Section";
        frameId = store.addElement(id, frame).id;
        store.saveVersion(id, "Première");
        store.updateBoardTitle(id, "Atelier");
        store.moveElement(id, frameId, 100, 100); // an element saved before, then changed
        // A second board, so that the restored list has to hold two.
        store.createBoard();
    }
    // A board's own row leaves out its versions, and the shared row leaves out the elements.
    // Saving one board therefore need not rewrite the content of the others.
    const std::optional<QByteArray> row = disk.store().get(boardRowKey(id));
    ASSERT_TRUE(row);
    EXPECT_FALSE(QJsonDocument::fromJson(*row).object().contains("versions"));
    EXPECT_FALSE(disk.store().get("vellum-boards")->contains("elements"));

    BoardsStore again(&disk.reopen());
    again.restore();
    ASSERT_EQ(again.state().boards.size(), 2);
    const Board *b = again.board(id);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->title, "Atelier");
    EXPECT_EQ(b->element(frameId)->label, "Section");
    EXPECT_EQ(b->element(frameId)->box().topLeft(), QPointF(100, 100));
    EXPECT_EQ(b->versions.first().label, "Première");
    EXPECT_EQ(again.state().folders.first().name, "Projets");
    EXPECT_EQ(b->folderId, again.state().folders.first().id);
    // Undo history is not saved: a restored board starts with nothing to undo.
    EXPECT_FALSE(again.canUndo(id));

    // Deleting has to remove both rows of the board, its content and its versions, or they would
    // stay in storage with no board to lead to them.
    again.deleteBoard(id);
    EXPECT_FALSE(disk.store().get(boardRowKey(id)));
    EXPECT_FALSE(disk.store().get(versionsRowKey(id)));
}

TEST(BoardsStore, ABoardSavedWholeIsReadAndSplitOnTheNextSave)
{
    frame::MemoryKeyValueStore kv;
    // The layout in which a single row holds the boards with their elements inside. It names no
    // active board, so restore() has to choose one, here b1.
    kv.set("vellum-boards", R"({"state":{"boards":[{"id":"b1","title":"Semé","elements":[{"id":"e","type":"sticky","x":1,"y":2,"width":3,"height":4}],"connectors":[]}],"folders":[]},"version":1})");
    BoardsStore store(&kv);
    store.restore();
    ASSERT_TRUE(store.board("b1"));
    EXPECT_EQ(store.activeBoardId(), "b1");
    // Any saved change would do: it is the save that gives the board a row of its own. The second
    // store must then find both the new title and the element that came from the old layout.
    store.updateBoardTitle("b1", "Semé et gardé");
    EXPECT_TRUE(kv.get(boardRowKey("b1")));
    BoardsStore again(&kv);
    again.restore();
    EXPECT_EQ(again.board("b1")->title, "Semé et gardé");
    EXPECT_EQ(again.board("b1")->elements.size(), 1);
}

TEST(BoardsStore, DocumentsPageListsBoardsAndTheTileOpensTheFirst)
{
    frame::MemoryKeyValueStore kv;
    BoardsStore store(&kv);
    const QString created = firstBoardOrNew(store);
    EXPECT_EQ(store.state().boards.size(), 1);
    // The first call found no board and made one. The second must return that same board instead
    // of making another.
    EXPECT_EQ(firstBoardOrNew(store), created);
    const frame::DocumentSource source = boardsDocumentSource(store);
    const QList<frame::ListedDocument> listed = source.list();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].route, "/board/" + created);
    EXPECT_EQ(listed[0].title, "Nouveau tableau");
    // Removal through the document list acts on the store itself, and with no board left there is
    // no active id either.
    source.remove(created);
    EXPECT_TRUE(store.state().boards.isEmpty());
    EXPECT_TRUE(store.activeBoardId().isEmpty());
}
