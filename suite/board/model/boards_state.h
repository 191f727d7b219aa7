#pragma once
// The saved state of "vellum-boards" (version 1): the boards, newest first, and the folders.
#include "board_records.h"

namespace board {

struct BoardsState
{
    QList<Board> boards;
    QList<BoardFolder> folders;
    QJsonObject extra;

    const Board *board(const QString &id) const;
    qsizetype boardIndex(const QString &id) const;
    const BoardFolder *folder(const QString &id) const;

    QJsonObject toJson() const;
    static BoardsState fromJson(const QJsonObject &object);
};

} // namespace board
