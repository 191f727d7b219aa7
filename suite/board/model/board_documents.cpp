/*
 * Adapts the boards store to the documents page through callbacks that run on the live store at
 * each call, and picks the board to open first, creating one only when the store has none.
 */
#include "board_documents.h"

#include "boards_store.h"

namespace board {

// The callbacks hold the store by reference, so it must outlive the returned source.
frame::DocumentSource boardsDocumentSource(BoardsStore &store)
{
    frame::DocumentSource source;
    source.kind = QStringLiteral("board");
    source.list = [&store] {
        QList<frame::ListedDocument> items;
        for (const Board &b : store.state().boards)
            items.append({b.id, b.title, QStringLiteral("board"), QDateTime::fromString(b.updatedAt, Qt::ISODateWithMs),
                          QDateTime::fromString(b.createdAt, Qt::ISODateWithMs), QStringLiteral("/board/") + b.id, false});
        return items;
    };
    source.remove = [&store](const QString &id) { store.deleteBoard(id); };
    source.create = [&store] { return QStringLiteral("/board/") + store.createBoard().id; };
    return source;
}

QString firstBoardOrNew(BoardsStore &store)
{
    const QList<Board> &boards = store.state().boards;
    return boards.isEmpty() ? store.createBoard().id : boards.first().id;
}

} // namespace board
