#pragma once
// Builds a document tree from HTML with a real HTML parser and the schema's parse rules.
// Markup that no rule accepts is dropped and its text kept; scripts and styles are dropped
// whole; links keep only http, https, mailto and tel; images only data:image/… and https.
#include "node.h"

namespace richtext {

// Markup nested deeper than this is read as the text it holds.
constexpr int kMaxHtmlNesting = 100;

// Always a valid document: at least one block.
Node parseHtml(const QString &html);

} // namespace richtext
