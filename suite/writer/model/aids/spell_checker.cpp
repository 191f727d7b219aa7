/*
 * Splits text into word ranges and asks Hunspell about each one. The constructor picks the
 * dictionary and its encoding, and every word passes through that encoding on its way in, every
 * suggestion on its way out. Without dictionary files the checker stays usable but accepts every
 * word and suggests nothing.
 */
#include "suite/writer/model/aids/spell_checker.h"

#include <QFile>
#include <hunspell.hxx>

namespace writer {

namespace {

// Non-spacing marks count, so a letter followed by a separate combining accent does not break the
// word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.category() == QChar::Mark_NonSpacing; }
bool isJoiner(QChar c) { return c == u'\'' || c == u'\u2019' || c == u'-'; }

}

QList<WordRange> wordsOf(QStringView text)
{
    QList<WordRange> words;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        if (!isWordChar(text[i])) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        // A joiner needs a word character right after it: "l'arbre" is one range (0, 7), "chat-"
        // ends at length 4, and "a--b" gives two words.
        while (i < size && (isWordChar(text[i]) || (isJoiner(text[i]) && i + 1 < size && isWordChar(text[i + 1]) && i > start)))
            ++i;
        words.append({int(start), int(i - start)});
    }
    return words;
}

SpellChecker::SpellChecker(const QString &language, const QString &dictionaryDir)
    : m_language(language == QLatin1String("en") ? QStringLiteral("en") : QStringLiteral("fr"))
{
    const QString dir = dictionaryDir.isEmpty() ? QStringLiteral("/usr/share/hunspell") : dictionaryDir;
    const QString base = dir + (m_language == QLatin1String("en") ? QStringLiteral("/en_US") : QStringLiteral("/fr"));
    // Both files are needed. If either is absent m_hunspell stays null, which loaded() reports and
    // the other methods test.
    if (!QFile::exists(base + QLatin1String(".aff")) || !QFile::exists(base + QLatin1String(".dic")))
        return;
    m_hunspell = std::make_unique<Hunspell>(QFile::encodeName(base + QLatin1String(".aff")).constData(),
                                            QFile::encodeName(base + QLatin1String(".dic")).constData());
    // The dictionary declares its own encoding; anything but UTF-8 is handled as Latin-1.
    m_utf8 = QByteArray(m_hunspell->get_dic_encoding()).toUpper() == "UTF-8";
}

SpellChecker::~SpellChecker() = default;

std::string SpellChecker::encoded(QStringView word) const
{
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    return bytes.toStdString();
}

QString SpellChecker::decoded(const std::string &word) const
{
    return m_utf8 ? QString::fromStdString(word) : QString::fromLatin1(word.data(), qsizetype(word.size()));
}

bool SpellChecker::knows(QStringView word) const
{
    if (!m_hunspell)
        return true;
    // Numbers and words with digits are not the dictionary's business.
    for (QChar c : word)
        if (c.isDigit())
            return true;
    QString plain = word.toString();
    // The typographic apostrophe is looked up as the plain one, so both spellings get the same
    // answer.
    plain.replace(u'\u2019', u'\'');
    if (m_hunspell->spell(encoded(plain)))
        return true;
    // A compound the dictionary does not list is right when each of its parts is.
    if (!plain.contains(u'-'))
        return false;
    // The whole word was refused, so "chat-chien" passes only if "chat" and "chien" both do.
    const QStringList parts = plain.split(u'-', Qt::SkipEmptyParts);
    return std::all_of(parts.begin(), parts.end(), [this](const QString &part) { return m_hunspell->spell(encoded(part)); });
}

// Ranges count UTF-16 units from the start of the given view, not of the document.
QList<WordRange> SpellChecker::misspelt(QStringView text) const
{
    QList<WordRange> wrong;
    if (!m_hunspell)
        return wrong;
    for (const WordRange &word : wordsOf(text))
        if (!knows(text.mid(word.start, word.length)))
            wrong.append(word);
    return wrong;
}

QStringList SpellChecker::suggestions(QStringView word, int max) const
{
    QStringList found;
    if (!m_hunspell)
        return found;
    QString plain = word.toString();
    plain.replace(u'\u2019', u'\'');
    for (const std::string &suggestion : m_hunspell->suggest(encoded(plain))) {
        // Hunspell's order is kept and the list cut at max, so a max of 0 gives an empty list.
        if (found.size() >= max)
            break;
        found.append(decoded(suggestion));
    }
    return found;
}

}
