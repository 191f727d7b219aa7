#pragma once
// The figures of the Writer's status bar: session time, reading time, word goal and the
// readability score, from counts and plain text only.
#include <QString>
#include <optional>

namespace writer {

// "61:05": minutes and seconds, each at least two digits.
QString sessionTime(qint64 elapsedMs);
// Minutes to read at 200 words a minute, rounded up; nullopt without words.
std::optional<int> readingMinutes(int words);

struct GoalProgress
{
    int percent = 0; // rounded, at most 100
    bool reached = false;
};
// nullopt when no goal is set (0 or less).
std::optional<GoalProgress> goalProgress(int words, int goal);

struct Readability
{
    int score = 0; // 0 … 100, rounded
    double rawScore = 0;
    QString label;
    QString color;
    int lexicalDensity = 0;      // per cent
    double averageSentence = 0; // words per sentence
};
// nullopt for an empty text or one of fewer than three words.
std::optional<Readability> readability(const QString &text);
// Vowel groups of a word once reduced to the letters counted.
int syllables(const QString &word);

} // namespace writer
