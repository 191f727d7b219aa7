/*
 * Maps a range of a block to one string per character, looking at neighbouring characters in the
 * block where word or sentence starts matter.
 */
#include "case_change.h"

namespace richtext {
namespace {

QString withoutAccents(QChar c)
{
    // Decomposition splits "é" into "e" and an accent, which is dropped; a lone combining accent
    // gives an empty string.
    QString out;
    for (const QChar part : QString(c).normalized(QString::NormalizationForm_D))
        if (part.category() != QChar::Mark_NonSpacing)
            out.append(part);
    return out;
}

bool endsSentence(const QString &block, int at)
{
    // The space is required, so "3.5" starts no sentence.
    return at >= 1 && block[at].isSpace() && (block[at - 1] == u'.' || block[at - 1] == u'!' || block[at - 1] == u'?');
}

} // namespace

QList<QString> caseChanged(const QString &block, int from, int to, CaseChange change)
{
    // Entry i - from belongs to block[i], even where its length differs, as when "ß" becomes "SS".
    QList<QString> out;
    out.reserve(to - from);
    bool sentenceStart = true;
    for (int i = from; i < to; ++i) {
        const QChar c = block[i];
        switch (change) {
        case CaseChange::Upper: out.append(QString(c).toUpper()); break;
        case CaseChange::Lower: out.append(QString(c).toLower()); break;
        case CaseChange::Toggle: out.append(c.isUpper() ? QString(c).toLower() : QString(c).toUpper()); break;
        case CaseChange::NoAccents: out.append(withoutAccents(c)); break;
        case CaseChange::WordStarts: {
            // An apostrophe also begins a word: "l'été" becomes "L'Été".
            const bool start = c.isLetter() && (i == 0 || !block[i - 1].isLetterOrNumber());
            out.append(start ? QString(c).toUpper() : QString(c));
            break;
        }
        case CaseChange::SentenceStarts:
            if (endsSentence(block, i))
                sentenceStart = true;
            // The flag outlasts spaces and punctuation: in "a. (b" it is the "b" that becomes a
            // capital.
            if (c.isLetter() && sentenceStart) {
                out.append(QString(c).toUpper());
                sentenceStart = false;
            } else {
                out.append(QString(c));
            }
            break;
        }
    }
    return out;
}

} // namespace richtext
