#pragma once
// The HTML form of a document tree, as each type's rule writes it.
#include "node.h"

namespace richtext {

QString toHtml(const Node &doc);
// The HTML of a list of blocks or inline nodes (clipboard, export of a selection).
QString toHtml(const QList<Node> &nodes);

// The style text of a block's attributes ("text-align: center; padding-left: 60px" …).
QString blockStyle(const Node &node);
// The CSS of a paragraph border value, with its one stroke.
QString borderStyle(const QString &border);

} // namespace richtext
