#pragma once
// The board file: the JSON object {elements, connectors} of a board, written indented by
// two spaces. Reading checks everything before anything is used: known types, finite
// numbers within bounds, pictures only as data: URLs.
#include "board_records.h"

#include <QByteArray>
#include <optional>

namespace board {

QByteArray boardFileText(const BoardContent &content);

// nullopt for text that is not such a board file.
std::optional<BoardContent> readBoardFile(const QByteArray &text);
std::optional<BoardContent> readBoardObject(const QJsonObject &object);

// Every element gets a new id; connectors' ends and frames' and groups' children follow
// (an id the file does not define is kept); connectors get new ids.
BoardContent withNewIds(const BoardContent &content, const std::function<QString()> &newId);

} // namespace board
