/*
 * Finds boards and folders by scanning for their id, and converts the whole state to and from one
 * JSON object. Keys it does not know are carried in `extra` and written back.
 */
#include "boards_state.h"

#include "suite/common/json_fields.h"

namespace board {

using namespace Qt::Literals::StringLiterals;

const Board *BoardsState::board(const QString &id) const
{
    const qsizetype i = boardIndex(id);
    // Points into the list, so it holds only until `boards` changes.
    return i < 0 ? nullptr : &boards[i];
}

qsizetype BoardsState::boardIndex(const QString &id) const
{
    for (qsizetype i = 0; i < boards.size(); ++i)
        if (boards[i].id == id)
            return i;
    return -1;
}

const BoardFolder *BoardsState::folder(const QString &id) const
{
    for (const BoardFolder &f : folders)
        if (f.id == id)
            return &f;
    return nullptr;
}

QJsonObject BoardsState::toJson() const
{
    QJsonObject o = extra;
    o.insert("boards"_L1, json::fromRecords(boards));
    o.insert("folders"_L1, json::fromRecords(folders));
    return o;
}

BoardsState BoardsState::fromJson(const QJsonObject &object)
{
    BoardsState s;
    s.boards = json::records<Board>(object, "boards"_L1);
    s.folders = json::records<BoardFolder>(object, "folders"_L1);
    // boardIds is left out because BoardsStore writes it afresh from its own list.
    s.extra = json::without(object, {"boards"_L1, "folders"_L1, "boardIds"_L1});
    return s;
}

} // namespace board
