// The offline dictionary check with the system's French and English dictionaries.
#include "suite/writer/model/aids/spell_checker.h"

#include <gtest/gtest.h>

namespace writer {
namespace {

// Turns ranges back into words so that a failure shows text instead of offsets. Start and length
// count UTF-16 units, as QString::mid does.
QStringList wordsIn(const QString &text, const QList<WordRange> &ranges)
{
    QStringList words;
    for (const WordRange &range : ranges)
        words.append(text.mid(range.start, range.length));
    return words;
}

TEST(SpellWords, KeepInnerApostrophesAndHyphensOnly)
{
    struct Case
    {
        QString text;
        QStringList words;
    };
    // The emoji takes two UTF-16 units, so "mot" starts at 2 and not at 1. A lone "--" gives no
    // word, "rouge-" loses its hyphen and 'cité' its quotes, while the typographic apostrophe
    // stays inside "aujourd’hui".
    const QList<Case> cases{
        {QStringLiteral("l'arbre est peut-être là."), {QStringLiteral("l'arbre"), QStringLiteral("est"), QStringLiteral("peut-être"), QStringLiteral("là")}},
        {QStringLiteral("aujourd\u2019hui -- rouge- 'cité'"), {QStringLiteral("aujourd\u2019hui"), QStringLiteral("rouge"), QStringLiteral("cité")}},
        {QStringLiteral("😀mot 3e"), {QStringLiteral("mot"), QStringLiteral("3e")}},
        {QString(), {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(wordsIn(c.text, wordsOf(c.text)), c.words) << c.text.toStdString();
}

TEST(SpellChecker, FrenchRejectsOnlyMisspeltWords)
{
    const SpellChecker checker(QStringLiteral("fr"));
    ASSERT_TRUE(checker.loaded());
    const QString text = QStringLiteral("Le chat mangge une pomme et bouv de l\u2019eau. Peut-être demain, dit-il, en 2027.");
    // The whole list is compared, so "l’eau", "Peut-être", "dit-il" and "2027" must all pass the
    // check too.
    EXPECT_EQ(wordsIn(text, checker.misspelt(text)), QStringList({QStringLiteral("mangge"), QStringLiteral("bouv")}));
    EXPECT_TRUE(checker.suggestions(QStringLiteral("mangge")).contains(QStringLiteral("mange")));
    EXPECT_LE(checker.suggestions(QStringLiteral("mangge")).size(), 5);
}

TEST(SpellChecker, EnglishUsesTheEnglishDictionary)
{
    const SpellChecker checker(QStringLiteral("en"));
    ASSERT_TRUE(checker.loaded());
    const QString text = QStringLiteral("The quick brwn fox jumps over the lazy dog.");
    // "The" and "quick" would not pass a French dictionary, so a single rejected word shows that
    // the language code chose the dictionary.
    EXPECT_EQ(wordsIn(text, checker.misspelt(text)), QStringList{QStringLiteral("brwn")});
    EXPECT_TRUE(checker.suggestions(QStringLiteral("brwn")).contains(QStringLiteral("brown")));
}

TEST(SpellChecker, WithoutDictionaryNothingIsMarked)
{
    // The second argument names a folder that does not exist. With nothing loaded, both queries
    // must answer with empty lists, otherwise every word would be marked.
    const SpellChecker checker(QStringLiteral("fr"), QStringLiteral("/nonexistent"));
    EXPECT_FALSE(checker.loaded());
    EXPECT_TRUE(checker.misspelt(QStringLiteral("zzkq xqw")).isEmpty());
    EXPECT_TRUE(checker.suggestions(QStringLiteral("zzkq")).isEmpty());
}

}
}
