/*
 * Matches the text before the caret against regular expressions anchored at its end, so a rule
 * fires at the moment its last character is typed. None of the functions changes the text: each
 * returns offsets or a length into it, together with what to put there, or nullopt when no rule
 * fits. The matchers share no state and can be called in any order, but inside each one the order
 * of the patterns decides which rule wins.
 */
#include "input_rules.h"

#include <QList>
#include <QRegularExpression>

namespace richtext {
namespace {

// Decodes the pattern as UTF-8, because some patterns hold characters outside ASCII, such as the
// dash in the horizontal rule.
QRegularExpression re(const char *pattern) { return QRegularExpression(QString::fromUtf8(pattern)); }

} // namespace

// The patterns are anchored at both ends, so a match covers the whole text and its length is what
// has to be removed. "## " gives a heading of level 2 with length 3.
std::optional<BlockRule> matchBlockRule(const QString &text, bool atLineEnd)
{
    static const QRegularExpression heading = re("^(#{1,6})\\s$");
    static const QRegularExpression quote = re("^\\s*>\\s$");
    static const QRegularExpression bullet = re("^\\s*([-+*])\\s$");
    static const QRegularExpression ordered = re("^(\\d+)\\.\\s$");
    static const QRegularExpression task = re("^\\s*\\[([( |x])?\\]\\s$");
    static const QRegularExpression code = re("^(?:```|~~~)([a-z]+)?[\\s\\n]$");
    static const QRegularExpression codeAtEnd = re("^(?:```|~~~)([a-z]+)?$");
    // "---" needs no space after it. The variant with the long dash is there because
    // matchTypography turns the first two hyphens into that dash before the third is typed.
    static const QRegularExpression rule = re("^(?:---|—-|___\\s|\\*\\*\\*\\s)$");
    const int length = int(text.size());
    QRegularExpressionMatch m;
    // After Enter only a code fence counts, and the text then has no trailing whitespace: "```cpp"
    // gives a codeBlock with language "cpp".
    if (atLineEnd) {
        if ((m = codeAtEnd.match(text)).hasMatch()) {
            QJsonObject attrs;
            if (!m.captured(1).isEmpty())
                attrs.insert(QStringLiteral("language"), m.captured(1));
            return BlockRule{QStringLiteral("codeBlock"), attrs, length};
        }
        return std::nullopt;
    }
    if ((m = heading.match(text)).hasMatch())
        return BlockRule{QStringLiteral("heading"), {{QStringLiteral("level"), int(m.captured(1).size())}}, length};
    if (quote.match(text).hasMatch())
        return BlockRule{QStringLiteral("blockquote"), {}, length};
    if (bullet.match(text).hasMatch())
        return BlockRule{QStringLiteral("bulletList"), {}, length};
    if ((m = ordered.match(text)).hasMatch())
        return BlockRule{QStringLiteral("orderedList"), {{QStringLiteral("start"), m.captured(1).toInt()}}, length};
    // "[x] " gives checked = true; "[ ] " and "[] " give false.
    if ((m = task.match(text)).hasMatch())
        return BlockRule{QStringLiteral("taskItem"), {{QStringLiteral("checked"), m.captured(1) == QLatin1String("x")}}, length};
    if ((m = code.match(text)).hasMatch()) {
        QJsonObject attrs;
        if (!m.captured(1).isEmpty())
            attrs.insert(QStringLiteral("language"), m.captured(1));
        return BlockRule{QStringLiteral("codeBlock"), attrs, length};
    }
    if (rule.match(text).hasMatch())
        return BlockRule{QStringLiteral("horizontalRule"), {}, length};
    return std::nullopt;
}

std::optional<MarkRule> matchMarkRule(const QString &text)
{
    struct Rule
    {
        QRegularExpression pattern;
        const char *mark;
    };
    // Longer delimiters first, so "**a**" is bold and not italic.
    static const QList<Rule> rules{
        {re("(?:^|\\s)(\\*\\*(?!\\s+\\*\\*)([^*]+)\\*\\*(?!\\s+\\*\\*))$"), "bold"},
        {re("(?:^|\\s)(__(?!\\s+__)([^_]+)__(?!\\s+__))$"), "bold"},
        {re("(?:^|\\s)(~~(?!\\s+~~)([^~]+)~~(?!\\s+~~))$"), "strike"},
        {re("(?:^|\\s)(==(?!\\s+==)([^=]+)==(?!\\s+==))$"), "highlight"},
        {re("(?:^|\\s)(`(?!\\s+`)([^`]+)`(?!\\s+`))$"), "code"},
        {re("(?:^|\\s)(\\*(?!\\s+\\*)([^*]+)\\*(?!\\s+\\*))$"), "italic"},
        {re("(?:^|\\s)(_(?!\\s+_)([^_]+)_(?!\\s+_))$"), "italic"},
    };
    for (const Rule &rule : rules) {
        const QRegularExpressionMatch m = rule.pattern.match(text);
        // Group 1 is the delimited text without the whitespace before it, group 2 the text inside.
        // For "a **b**" the result is start 2, end 7, inner "b".
        if (m.hasMatch())
            return MarkRule{QLatin1String(rule.mark), int(m.capturedStart(1)), int(text.size()), m.captured(2)};
    }
    return std::nullopt;
}

std::optional<ImageRule> matchImageRule(const QString &text)
{
    static const QRegularExpression image = re("(?:^|\\s)(!\\[(.+|:?)]\\((\\S+)(?:\\s+[\"'](\\S+)[\"'])?\\))$");
    const QRegularExpressionMatch m = image.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // The groups are in source order, alt before address, but ImageRule wants src first. Without a
    // title, group 4 is empty.
    return ImageRule{int(m.capturedStart(1)), int(text.size()), m.captured(3), m.captured(2), m.captured(4)};
}

std::optional<Replacement> matchTypography(const QString &text)
{
    struct Rule
    {
        QRegularExpression pattern;
        const char *replacement;
        bool group = false; // replace capture 1 only
    };
    // The first match wins, so an opening quote is tried before the closing one: after a space or
    // bracket the first pattern fits, after a letter only the second does.
    static const QList<Rule> rules{
        {re("--$"), "—"},
        {re("\\.\\.\\.$"), "…"},
        {re("(?:^|[\\s{\\[(<'\"\\x{2018}\\x{201C}])(\")$"), "“", true},
        {re("\"$"), "”"},
        {re("(?:^|[\\s{\\[(<'\"\\x{2018}\\x{201C}])(')$"), "‘", true},
        {re("'$"), "’"},
        {re("<-$"), "←"},
        {re("->$"), "→"},
        {re("\\(c\\)$"), "©"},
        {re("\\(tm\\)$"), "™"},
        {re("\\(sm\\)$"), "℠"},
        {re("\\(r\\)$"), "®"},
        {re("(?:^|\\s)(1/2)\\s$"), "½", true},
        {re("(?:^|\\s)(1/4)\\s$"), "¼", true},
        {re("(?:^|\\s)(3/4)\\s$"), "¾", true},
        {re("\\+/-$"), "±"},
        {re("!=$"), "≠"},
        {re("<<$"), "«"},
        {re(">>$"), "»"},
        {re("\\d+\\s?([*x])\\s?\\d+$"), "×", true},
        {re("\\^2$"), "²"},
        {re("\\^3$"), "³"},
    };
    for (const Rule &rule : rules) {
        const QRegularExpressionMatch m = rule.pattern.match(text);
        if (!m.hasMatch())
            continue;
        // With `group` set, the surrounding characters only serve as context and stay: in "2x3"
        // just the range 1 to 2 becomes the multiplication sign.
        const int group = rule.group ? 1 : 0;
        return Replacement{int(m.capturedStart(group)), int(m.capturedEnd(group)), QString::fromUtf8(rule.replacement)};
    }
    return std::nullopt;
}

std::optional<Replacement> matchTypedLink(const QString &text)
{
    static const QRegularExpression link = re("(?:^|\\s)((?:https?://|www\\.)[^\\s<>\"]*[^\\s<>\".,;:!?)\\]'])[.,;:!?)\\]']*\\s$");
    const QRegularExpressionMatch m = link.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    QString href = m.captured(1);
    if (href.startsWith(QLatin1String("www.")))
        href.prepend(QLatin1String("https://"));
    return Replacement{int(m.capturedStart(1)), int(m.capturedEnd(1)), href};
}

} // namespace richtext
