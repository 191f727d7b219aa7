#pragma once
// Algorithms of the editor's commands that need only texts and numbers.
#include "node.h"

#include <QStringList>

namespace richtext {

enum class SortDirection { Ascending, Descending };
enum class SortKind { Alpha, Numeric };

// The order (indexes into texts) the texts take when sorted; stable. Alpha compares with
// French collation without regard to case or accents; numeric compares the leading number
// (0 when a text does not start with one).
QList<int> sortedOrder(const QStringList &texts, SortDirection direction, SortKind kind);

// Legal numbers of headings of the given levels, in document order: "1", "1.1", "2.0.1".
QStringList legalNumbers(const QList<int> &levels);

// The number of a new footnote: one more than the notes already in the document.
int nextFootnoteNumber(const Node &doc);

// The automatic title: the first block's text, trimmed, at most 80 characters.
QString titleFromFirstBlock(const Node &doc);

// Follows the first block into the title until the user names the document.
class TitleRule
{
public:
    // A title that is not empty and not "Sans titre" was chosen by the user.
    explicit TitleRule(const QString &storedTitle);

    bool namedByUser() const { return m_named; }
    void userEdited() { m_named = true; }
    // The new title after a change of the text, or nullopt to keep the current one.
    std::optional<QString> titleAfterChange(const QString &currentTitle, const QString &firstBlockTitle);

private:
    bool m_named;
    QString m_lastSet;
};

} // namespace richtext
