#pragma once
// Colours keywords, strings, numbers and comments inside code blocks. The colours live in
// the layout only, so they never reach the saved note.
#include <QSyntaxHighlighter>

namespace notes {

class CodeHighlighter : public QSyntaxHighlighter
{
public:
    explicit CodeHighlighter(QTextDocument *doc) : QSyntaxHighlighter(doc) {}

protected:
    void highlightBlock(const QString &text) override;
};

} // namespace notes
