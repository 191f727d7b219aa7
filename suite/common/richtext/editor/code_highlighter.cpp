/*
 * Lays colours over code blocks in four passes: numbers, keywords, strings, then comments. Where
 * two passes meet, the later setFormat replaces the earlier one, so the order of the passes
 * decides the result: in "if 42" with its quotes, all ends up in the string colour. A code block
 * is one text block whose lines are U+2028 apart, so no state is passed from block to block. A
 * drop cap's letter is dealt with before any of this.
 */
#include "code_highlighter.h"

#include "drop_caps.h"
#include "text_properties.h"

#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextBlock>

namespace richtext {
namespace {

// Neighbouring literals are joined by the compiler, so a list that goes on to another line needs a
// space before its closing quote, or two keywords fuse into one.
QStringList spacedWords(const char *spaced)
{
    return QString::fromLatin1(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The names must be lower case, because keywords() lowers the language before it looks it up.
QHash<QString, QStringList> makeKeywords()
{
    const QStringList js = spacedWords("async await break case catch class const continue default do else export extends false "
                                       "finally for function if import in instanceof let new null of return switch this throw "
                                       "true try typeof undefined var while yield interface type enum");
    const QStringList python = spacedWords("and as class def elif else except False finally for from if import in is lambda None "
                                           "not or pass raise return True try while with yield self");
    const QStringList cpp = spacedWords("auto bool break case char class const constexpr continue double else enum false float for "
                                        "if int long namespace nullptr private public return static struct switch template true "
                                        "using void while fn let mut impl pub func package import new");
    // Kept in lower case: highlightBlock lowers the words of SQL text before comparing, so SELECT
    // and select both match.
    const QStringList sql = spacedWords("select from where insert into values update set delete create table join on and or not "
                                        "null order by group");
    QHash<QString, QStringList> table;
    for (const char *name : {"js", "javascript", "ts", "typescript", "jsx", "tsx", "json"})
        table.insert(QLatin1String(name), js);
    for (const char *name : {"py", "python"})
        table.insert(QLatin1String(name), python);
    for (const char *name : {"c", "cpp", "c++", "java", "cs", "csharp", "rust", "rs", "go", "kotlin", "swift", "php"})
        table.insert(QLatin1String(name), cpp);
    table.insert(QStringLiteral("sql"), sql);
    return table;
}

bool hashComments(const QString &language)
{
    return language == QLatin1String("py") || language == QLatin1String("python") || language == QLatin1String("bash")
           || language == QLatin1String("sh") || language == QLatin1String("yaml") || language == QLatin1String("ruby");
}

} // namespace

CodeHighlighter::CodeHighlighter(QTextDocument *doc) : QSyntaxHighlighter(doc) {}

// The result refers to static data, the empty list included, so it stays valid after the call.
const QStringList &CodeHighlighter::keywords(const QString &language)
{
    static const QHash<QString, QStringList> table = makeKeywords();
    static const QStringList none;
    const auto it = table.constFind(language.toLower());
    return it == table.constEnd() ? none : *it;
}

void CodeHighlighter::highlightBlock(const QString &text)
{
    // A letter outside the basic plane takes two UTF-16 units, and both must be hidden. The return
    // keeps the code colours off such a block.
    if (dropcap::boxBefore(currentBlock())) {
        setFormat(0, !text.isEmpty() && text.at(0).isHighSurrogate() ? 2 : 1, dropcap::hiddenLetter());
        return;
    }
    const QTextBlockFormat block = currentBlock().blockFormat();
    if (block.stringProperty(props::BlockType) != QLatin1String("codeBlock"))
        return;
    // Missing or malformed attributes end as an empty language: no keywords, while numbers,
    // strings and comments are still coloured.
    const QString language = QJsonDocument::fromJson(block.stringProperty(props::BlockAttrs).toUtf8())
                                 .object()
                                 .value(QLatin1String("language"))
                                 .toString()
                                 .toLower();
    QTextCharFormat keyword, string, comment, number;
    keyword.setForeground(QColor(0x7c3aed));
    keyword.setFontWeight(QFont::DemiBold);
    string.setForeground(QColor(0x059669));
    comment.setForeground(QColor(0x94a3b8));
    comment.setFontItalic(true);
    number.setForeground(QColor(0xd97706));
    // Takes 3.14 as one number and leaves the 1 in x1 alone, as no word boundary lies between
    // them.
    static const QRegularExpression numbers(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
    for (auto it = numbers.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), number);
    }
    const QStringList &words = keywords(language);
    if (!words.isEmpty()) {
        // Digits are not in the set, so int8 gives no match and its int is not taken for a
        // keyword.
        static const QRegularExpression word(QStringLiteral("\\b[A-Za-z_]+\\b"));
        const bool caseless = language == QLatin1String("sql");
        for (auto it = word.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            if (words.contains(caseless ? m.captured().toLower() : m.captured()))
                setFormat(int(m.capturedStart()), int(m.capturedLength()), keyword);
        }
    }
    // An escaped quote does not end a string. A bare U+2028 does stop the two quoted forms, so a
    // lone apostrophe cannot pair with one on the next line; backticks may span lines.
    static const QRegularExpression strings(QStringLiteral("\"(?:[^\"\\\\\\x{2028}]|\\\\.)*\"|'(?:[^'\\\\\\x{2028}]|\\\\.)*'|`[^`]*`"));
    for (auto it = strings.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), string);
    }
    // Comments run to the end of their line (lines inside a block are U+2028 apart).
    static const QRegularExpression slashes(QStringLiteral("//[^\\x{2028}]*|/\\*.*?\\*/"));
    static const QRegularExpression hashes(QStringLiteral("#[^\\x{2028}]*"));
    // Runs last, so keywords and numbers inside a comment take the comment colour.
    for (auto it = (hashComments(language) ? hashes : slashes).globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        setFormat(int(m.capturedStart()), int(m.capturedLength()), comment);
    }
}

} // namespace richtext
