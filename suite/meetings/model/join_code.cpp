/*
 * Draws meeting codes at random and brings typed ones into the same lower-case form.
 */
#include "join_code.h"

#include <QRandomGenerator>

namespace meetings {

QString newJoinCode()
{
    QRandomGenerator *random = QRandomGenerator::system();
    QString code;
    code.reserve(kCodeLength);
    // Gives 3 + 1 + 4 + 1 + 3 = 12 characters with the dashes, which has to match kCodeLength.
    for (int group : {3, 4, 3}) {
        if (!code.isEmpty())
            code.append(u'-');
        for (int i = 0; i < group; ++i)
            code.append(kCodeAlphabet[random->bounded(int(kCodeAlphabet.size()))]);
    }
    return code;
}

QString normalisedCode(const QString &code) { return code.trimmed().toLower(); }

QString filteredCodeInput(const QString &typed)
{
    // Lower-cased first: a code read out in capitals is still the same code.
    QString kept;
    for (QChar c : typed.toLower()) {
        // Counts kept characters only, so dropped spaces do not use up the limit.
        if (kept.size() == kCodeLength)
            break;
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'-')
            kept.append(c);
    }
    return kept;
}

} // namespace meetings
