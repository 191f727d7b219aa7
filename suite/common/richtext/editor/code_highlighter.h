#pragma once
// Colours the text of code blocks by their language: keywords, strings, comments and
// numbers. The colours are layout decorations only; the document keeps plain text.
// It also lays out a drop cap's own letter as good as invisible (see drop_caps.h).
#include <QSyntaxHighlighter>

namespace richtext {

class CodeHighlighter : public QSyntaxHighlighter
{
    Q_OBJECT
public:
    explicit CodeHighlighter(QTextDocument *doc);

    // The keywords known for a language name ("js", "python" …); empty when unknown.
    static const QStringList &keywords(const QString &language);

protected:
    void highlightBlock(const QString &text) override;
};

} // namespace richtext
