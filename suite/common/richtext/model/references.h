#pragma once
// Numbers and entries the reference apparatus derives from the document: footnote
// numbers, citation numbers, headings for the contents, the contents leader and the
// estimated page of a position.
#include "node.h"

#include <QStringList>
#include <functional>

namespace richtext {

// Gives every footnote reference its place among the references, from 1, in document order.
// Returns whether a number changed.
bool renumberFootnotes(Node &doc);
// The footnote reference ids in document order.
QStringList footnoteIds(const Node &doc);

// Citations show their source's current number; `numberOf` gives it, or 0 when the source
// is gone (the citation then keeps the number it had).
using CitationNumber = std::function<int(const QString &sourceId)>;
bool renumberCitations(Node &doc, const CitationNumber &numberOf);

struct Heading
{
    int level = 1;
    QString text; // trimmed
};
// The headings of the given levels with non-blank text, in document order.
QList<Heading> headings(const Node &doc, int maxLevel = 6);

// The dotted leader of a contents entry: "· " fewer times the longer its text.
QString contentsLeader(const QString &text);
// The page a vertical offset of the text falls on, counted on A4 pages whatever the paper.
int estimatedPage(double offset);

// The word of a caption's label for its kind: figure, tableau or equation.
QString captionWordKey(const QString &captionType);

} // namespace richtext
