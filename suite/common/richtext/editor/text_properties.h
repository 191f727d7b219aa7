#pragma once
// Where the document tree lives inside a QTextDocument. Every block carries its node type,
// its attributes and the chain of containers (quotations, lists, items) it sits in; every
// character carries its marks. What the text engine draws (sizes, margins, list bullets)
// is derived from these and never read back.
#include <QTextFormat>

namespace richtext::props {

enum : int {
    BlockType = QTextFormat::UserProperty + 100, // node type of the block ("gap": filler around tables)
    BlockAttrs,                                  // compact JSON object
    Containers,                                  // compact JSON list of {"t": type, "a": attrs, "k": key}
    Marks,                                       // compact JSON list of marks, in schema order
    AtomType,                                    // on the object character of an atom
    AtomAttrs,
    CellType, // tableCell / tableHeader ("filler" for grid cells the tree does not have)
    CellAttrs,
    ListStart, // on a numbered list that does not count from 1: we draw its numbers
    DropCapLetter, // on the floating frame that makes room for a drop cap: the letter it shows
    DropCapPart,   // on the blocks of that frame and the empty one before it
};

constexpr int AtomObject = QTextFormat::UserObject + 7;

inline const QString &gapType()
{
    static const QString gap = QStringLiteral("gap");
    return gap;
}

} // namespace richtext::props
