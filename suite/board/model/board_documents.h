#pragma once
// How the documents page lists boards: every board, opening /board/{id}; deleting one
// there deletes the board.
#include "suite/frame/model/library/document_list.h"

namespace board {

class BoardsStore;

frame::DocumentSource boardsDocumentSource(BoardsStore &store);
// The id the Board tile opens: the first board, or a new one when there is none.
QString firstBoardOrNew(BoardsStore &store);

} // namespace board
