#pragma once
// What typing at the caret turns into: block rules at the start of a block, inline mark
// rules and typographic replacements. Each takes the block's text up to the caret (the
// typed character included) and says what to replace; the editor applies it.
#include <QJsonObject>
#include <QString>
#include <optional>

namespace richtext {

struct BlockRule
{
    QString type;       // heading, blockquote, bulletList, orderedList, taskItem, codeBlock, horizontalRule
    QJsonObject attrs;  // level, start, checked, language
    int matchedLength = 0; // characters to remove from the start of the block
};

// `atLineEnd` is true when Enter was pressed after the text instead of a character typed.
std::optional<BlockRule> matchBlockRule(const QString &textBeforeCaret, bool atLineEnd = false);

struct MarkRule
{
    QString mark;     // bold, italic, strike, code, highlight
    int start = 0;    // where the delimited text begins (opening delimiter included)
    int end = 0;      // the caret
    QString inner;    // the text that keeps the mark
};

std::optional<MarkRule> matchMarkRule(const QString &textBeforeCaret);

struct ImageRule
{
    int start = 0;
    int end = 0;
    QString src, alt, title;
};

std::optional<ImageRule> matchImageRule(const QString &textBeforeCaret);

struct Replacement
{
    int start = 0; // into textBeforeCaret
    int end = 0;
    QString text;
};

std::optional<Replacement> matchTypography(const QString &textBeforeCaret);

// A web address that a typed space has just ended, to be linked.
std::optional<Replacement> matchTypedLink(const QString &textBeforeCaret);

} // namespace richtext
