/*
 * Walks the document block by block and searches each formatted run on its own, turning a hit's
 * offset in the run into document positions.
 */
#include "text_search.h"
#include "text_properties.h"

#include <QTextBlock>
#include <QTextDocument>

namespace richtext {

QList<TextRange> findInTextRuns(const QTextDocument &document, const QString &query, Qt::CaseSensitivity sensitivity)
{
    QList<TextRange> matches;
    // An empty query would match everywhere without ever advancing the loop below.
    if (query.isEmpty())
        return matches;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().hasProperty(props::DropCapPart))
            continue;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = fragment.text();
            // Resuming after the whole hit keeps matches apart: "aa" in "aaaa" gives offsets 0 and
            // 2, not 1.
            for (qsizetype at = text.indexOf(query, 0, sensitivity); at >= 0; at = text.indexOf(query, at + query.size(), sensitivity)) {
                const int start = fragment.position() + int(at);
                matches.append({start, start + int(query.size())});
            }
        }
    }
    return matches;
}

} // namespace richtext
