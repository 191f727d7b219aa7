#pragma once
// Literal search inside each run of equally formatted text: a match never spans a change of
// formatting, so replacing it keeps one look.
#include <QList>
#include <QString>

class QTextDocument;

namespace richtext {

struct TextRange
{
    int start = 0;
    int end = 0;
    bool operator==(const TextRange &) const = default;
};

// Matches in document order; they do not overlap.
QList<TextRange> findInTextRuns(const QTextDocument &document, const QString &query, Qt::CaseSensitivity sensitivity);

} // namespace richtext
