/*
 * Computes status bar figures from plain numbers and text, without keeping state between calls.
 * Readability is the longest path: it splits the text into sentences and words, reduces each word
 * to counted letters, counts its syllables as vowel groups, and turns the averages into a score
 * with a label and colour.
 */
#include "status_metrics.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <cmath>

namespace writer {
namespace {

// Used twice: reduced keeps these letters and isVowel counts them as vowels, so a letter added
// here gains both effects.
const QString &accented()
{
    static const QString letters = QStringLiteral("àâäéèêëîïôùûüœ");
    return letters;
}

bool isVowel(QChar c)
{
    static const QString vowels = QStringLiteral("aeiouy") + accented();
    return vowels.contains(c);
}

QString reduced(const QString &word)
{
    QString out;
    for (const QChar c : word.toLower())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || accented().contains(c))
            out.append(c);
    return out;
}

} // namespace

QString sessionTime(qint64 elapsedMs)
{
    // Part seconds are cut off, so 59999 ms shows 00:59, and a negative time shows 00:00. Minutes
    // do not roll over into hours.
    const qint64 seconds = qMax<qint64>(0, elapsedMs / 1000);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

std::optional<int> readingMinutes(int words)
{
    if (words <= 0)
        return std::nullopt;
    // Integer division rounded up: 200 words give 1 minute, 201 give 2.
    return (words + 199) / 200;
}

std::optional<GoalProgress> goalProgress(int words, int goal)
{
    if (goal <= 0)
        return std::nullopt;
    GoalProgress progress;
    // Converted to double first, since 300 / 1000 in integers would be 0. The goal counts as
    // reached on the rounded figure, so 996 of 1000 words gives 100 and reached.
    progress.percent = qMin(100, int(std::lround(double(words) / goal * 100)));
    progress.reached = progress.percent >= 100;
    return progress;
}

int syllables(const QString &word)
{
    const QString letters = reduced(word);
    if (letters.isEmpty())
        return 0;
    // Adjacent vowels form one group: "maison" has "ai" and "o", so 2. A word with letters but no
    // vowel still counts 1, one without counted letters, such as "2024", counts 0.
    int groups = 0;
    bool inGroup = false;
    for (const QChar c : letters) {
        const bool vowel = isVowel(c);
        if (vowel && !inGroup)
            ++groups;
        inGroup = vowel;
    }
    return qMax(1, groups);
}

std::optional<Readability> readability(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    static const QRegularExpression sentenceEnd(QStringLiteral("[.!?]+"));
    static const QRegularExpression wordChar(QStringLiteral("\\w"));
    static const QRegularExpression space(QStringLiteral("\\s+"));
    int sentences = 0;
    // Pieces without a word character are skipped, so the empty rest after a final full stop adds
    // no sentence. The minimum of 1 below keeps the divisions valid.
    for (const QString &piece : trimmed.split(sentenceEnd))
        if (piece.contains(wordChar))
            ++sentences;
    sentences = qMax(1, sentences);
    const QStringList words = trimmed.split(space, Qt::SkipEmptyParts);
    if (words.size() < 3)
        return std::nullopt;
    int syllableCount = 0;
    QSet<QString> distinct;
    for (const QString &word : words) {
        syllableCount += syllables(word);
        distinct.insert(reduced(word));
    }
    const double n = words.size();
    Readability r;
    // The Flesch reading ease formula, held within 0 and 100. With 100 words, 5 sentences and 150
    // syllables it gives 206.835 - 20.3 - 126.9 = 59.635, shown as 60 and labelled "Standard".
    r.rawScore = qBound(0.0, 206.835 - 1.015 * (n / sentences) - 84.6 * (syllableCount / n), 100.0);
    r.score = int(std::lround(r.rawScore));
    // The bands use the unrounded score, so 79.6 is shown as 80 but labelled "Facile".
    if (r.rawScore >= 80) {
        r.label = QStringLiteral("Très facile");
        r.color = QStringLiteral("#22c55e");
    } else if (r.rawScore >= 65) {
        r.label = QStringLiteral("Facile");
        r.color = QStringLiteral("#84cc16");
    } else if (r.rawScore >= 50) {
        r.label = QStringLiteral("Standard");
        r.color = QStringLiteral("#eab308");
    } else if (r.rawScore >= 35) {
        r.label = QStringLiteral("Difficile");
        r.color = QStringLiteral("#f97316");
    } else {
        r.label = QStringLiteral("Très difficile");
        r.color = QStringLiteral("#ef4444");
    }
    // Share of different words after reduction: "Le chat et le chien" has 4 among 5, so 80.
    r.lexicalDensity = int(std::lround(distinct.size() / n * 100));
    r.averageSentence = std::round(n / sentences * 10) / 10;
    return r;
}

} // namespace writer
