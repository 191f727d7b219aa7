/*
 * Folds text by splitting accented letters into base and marks, dropping the nonspacing marks,
 * then folding case.
 */
#include "text_folding.h"

namespace text {

QString folded(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c);
    return out.toCaseFolded();
}

} // namespace text
