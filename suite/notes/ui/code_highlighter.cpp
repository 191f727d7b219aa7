/*
 * Paints one block at a time with four patterns, run in a fixed order so that a later one wins
 * where matches overlap. Blocks whose format is not marked codeBlock get no colour at all. Nothing
 * is carried from one block to the next, and the colours are looked up on each call, so
 * highlighting again after a theme switch picks up the new shades.
 */
#include "code_highlighter.h"

#include "suite/frame/ui/theme/theme.h"
#include "suite/writer/ui/editor/text_properties.h"

#include <QRegularExpression>
#include <QTextBlock>

namespace notes {

void CodeHighlighter::highlightBlock(const QString &text)
{
    if (currentBlock().blockFormat().stringProperty(writer::props::BlockType) != QLatin1String("codeBlock"))
        return;
    const bool dark = theme::isDark();
    const auto colour = [dark](const char *light, const char *darkStep) { return theme::step(QLatin1String(dark ? darkStep : light)); };
    static const QRegularExpression keywords(QStringLiteral(
        "\\b(auto|break|case|catch|class|const|continue|def|default|do|else|enum|export|extends|false|fn|for|from|func|"
        "function|if|import|in|interface|let|match|new|null|nullptr|return|self|static|struct|switch|this|throw|true|"
        "try|type|var|void|while|yield|async|await|pub|use|mut|impl|None|True|False)\\b"));
    static const QRegularExpression numbers(QStringLiteral("\\b\\d+(\\.\\d+)?\\b"));
    static const QRegularExpression strings(QStringLiteral("\"(\\\\.|[^\"\\\\])*\"|'(\\\\.|[^'\\\\])*'|`[^`]*`"));
    static const QRegularExpression comments(QStringLiteral("//[^\\x{2028}]*|#[^\\x{2028}]*$|/\\*.*?\\*/"));
    const struct
    {
        const QRegularExpression &pattern;
        QColor colour;
    } rules[] = {
        {keywords, colour("violet-600", "violet-300")},
        {numbers, colour("amber-600", "amber-300")},
        {strings, colour("emerald-600", "emerald-300")},
        {comments, colour("slate-400", "slate-500")},
    };
    // The order of the rules matters, since setFormat replaces what an earlier rule set. In return
    // "for 3", the word for is first violet and 3 amber, then the string rule turns both emerald.
    for (const auto &rule : rules) {
        QTextCharFormat format;
        format.setForeground(rule.colour);
        for (auto it = rule.pattern.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            setFormat(int(match.capturedStart()), int(match.capturedLength()), format);
        }
    }
}

} // namespace notes
