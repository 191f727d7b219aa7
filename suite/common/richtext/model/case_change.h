#pragma once
// Case changes of a passage. Word and sentence starts are read on the whole text of the
// block, so a change of part of a word still knows where that word begins.
#include <QList>
#include <QString>

namespace richtext {

enum class CaseChange { Upper, Lower, WordStarts, Toggle, SentenceStarts, NoAccents };

// What each character of block[from, to) becomes (a letter may become two, a combining
// accent nothing); characters before `from` only give the context.
QList<QString> caseChanged(const QString &block, int from, int to, CaseChange change);

} // namespace richtext
