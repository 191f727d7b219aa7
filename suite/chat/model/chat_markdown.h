#pragma once
// The answers' Markdown subset, turned into blocks for display. Every character of the
// answer is escaped before any tag of ours is added, so an answer is never read as HTML.
#include <QList>
#include <QString>

namespace chat {

struct ChatBlock
{
    enum Kind { Rich, Code };
    Kind kind = Rich;
    QString html;     // Rich: escaped text with our own tags only
    QString language; // Code: the label after the backquotes
    QString code;     // Code: shown as plain text
};

struct ChatInk
{
    QString inlineCodeBackground; // "#rrggbb"
};

// Bold, italic and inline code inside one line; the shortest match wins, no nesting.
QString chatInlineHtml(const QString &line, const ChatInk &ink);
QList<ChatBlock> chatBlocks(const QString &answer, const ChatInk &ink);

} // namespace chat
