#pragma once
// Offline spelling: Hunspell with the system's French or English dictionary. Not
// thread-safe: one thread uses an instance at a time (the page loads and runs its first
// whole-document check off the interface thread, then keeps it for the edits).
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class Hunspell;

namespace writer {

struct WordRange
{
    int start = 0;
    int length = 0;
    bool operator==(const WordRange &) const = default;
};

// The words of a paragraph: runs of letters and digits, with apostrophes and hyphens
// kept when letters stand on both sides ("l'arbre", "peut-être").
QList<WordRange> wordsOf(QStringView text);

class SpellChecker
{
public:
    // "en" picks the English dictionary, anything else the French one. `dictionaryDir`
    // empty: the system's hunspell folder.
    explicit SpellChecker(const QString &language, const QString &dictionaryDir = {});
    ~SpellChecker();
    SpellChecker(const SpellChecker &) = delete;
    SpellChecker &operator=(const SpellChecker &) = delete;

    bool loaded() const { return m_hunspell != nullptr; }
    const QString &language() const { return m_language; }
    bool knows(QStringView word) const;
    // The words of `text` the dictionary rejects.
    QList<WordRange> misspelt(QStringView text) const;
    QStringList suggestions(QStringView word, int max = 5) const;

private:
    std::string encoded(QStringView word) const;
    QString decoded(const std::string &word) const;

    QString m_language;
    std::unique_ptr<Hunspell> m_hunspell;
    bool m_utf8 = true;
};

}
