#pragma once
// The HTML parser's work grows with the square of the nesting depth, and so does the stack
// of anything that walks its tree. Before parsing, tags that would open elements deeper
// than a bound are taken out (their text stays), following the open elements the way the
// parser will, closely enough that what it builds never goes deeper than the bound.
#include <QByteArray>

namespace richtext {

constexpr int kMaxHtmlNesting = 100;

QByteArray boundedNesting(const QByteArray &html, int maxDepth = kMaxHtmlNesting);

} // namespace richtext
