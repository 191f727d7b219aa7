#pragma once
// The document tree in and out of a QTextDocument, losslessly. Leaf blocks become text
// blocks carrying their type, attributes and containers; tables become text tables whose
// cells hold their blocks; atoms become object characters drawn by AtomRenderer.
#include "suite/common/richtext/model/node.h"
#include "suite/common/richtext/model/text_extract.h"

#include <QJsonArray>
#include <QTextCursor>

class QTextDocument;

namespace richtext {

// Replaces the whole text document with the tree (not undoable).
void loadTree(QTextDocument *doc, const Node &tree);
Node treeFromDocument(const QTextDocument *doc);

// The blocks between two positions (a selection), cut at its ends. A selection inside one
// table cell gives that cell's blocks; a table the selection only touches is taken whole.
QList<Node> blocksInRange(const QTextDocument *doc, int from, int to);

// Inserts blocks at the cursor inside the containers given, as one edit of the caller.
// A single paragraph is inserted as text into the current block.
void insertBlocks(QTextCursor &cursor, const QList<Node> &blocks);

// The counts of the text document, as countText() gives them for its tree.
Counts countDocument(const QTextDocument *doc);
// The text of the first block of the tree (for the automatic title).
QString firstBlockText(const QTextDocument *doc);

} // namespace richtext
