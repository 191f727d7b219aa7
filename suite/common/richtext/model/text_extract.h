#pragma once
// Plain text of a document tree and the word and character counts shown to the user.
#include "node.h"

namespace richtext {

struct TextOptions
{
    QString blockSeparator = QStringLiteral("\n\n");
    // Text written for every leaf that is not text (line breaks, notes, citations, objects);
    // when unset, line breaks give "\n" and the others nothing.
    std::optional<QString> leafText;
};

QString plainText(const Node &doc, const TextOptions &options = {});

struct Counts
{
    int words = 0;
    int characters = 0;
    bool operator==(const Counts &other) const { return words == other.words && characters == other.characters; }
};

// Words: blocks and non-text leaves read as spaces, split on single spaces, empty pieces
// dropped. Characters: blocks joined without separator, each non-text leaf one character.
Counts countText(const Node &doc);
int countWords(const QString &textWithSpaces);

} // namespace richtext
