#pragma once
// A first pass over outside HTML before a full parser sees it. It reads tags the way a
// browser's tokenizer does and writes them back strictly nested: every element it keeps is
// closed explicitly, at most maxDepth are open at once (deeper start and end tags are
// dropped, their text kept), comments and declarations are dropped, and so are scripts,
// styles, titles and the other raw-text elements with their content. Text keeps its
// character references; a stray "<" becomes "&lt;".
//
// What a parser builds from the result is at most a small multiple of maxDepth deep, and
// the pass itself runs in time linear in the input: deeply nested or hostile markup can
// neither exhaust a recursive walker's stack nor make a parser's scope checks quadratic.
#include <QByteArray>
#include <string_view>

namespace htmlsafe {

inline constexpr int kMaxNesting = 256;

QByteArray balanced(std::string_view html, int maxDepth = kMaxNesting);

} // namespace htmlsafe
