/*
 * Finds and replaces text by turning the user's input into a regular expression. findMatches and
 * replaceAll both get it from searchPattern, so the same options select the same elements, and
 * both stop early when the pattern is invalid.
 */
#include "deck_search.h"

namespace deck {

QRegularExpression searchPattern(const QString &text, SearchOptions options)
{
    // An unclosed group is deliberately invalid, which is how callers recognise blank input. An
    // empty pattern would be valid and match everywhere.
    if (text.trimmed().isEmpty())
        return QRegularExpression(QStringLiteral("("));
    QString pattern = QRegularExpression::escape(text);
    if (options.wholeWord)
        pattern = QStringLiteral("\\b") + pattern + QStringLiteral("\\b");
    // Unicode classes, so that "é" is a letter for word boundaries and case folding.
    QRegularExpression::PatternOptions flags = QRegularExpression::UseUnicodePropertiesOption;
    if (!options.matchCase)
        flags |= QRegularExpression::CaseInsensitiveOption;
    return QRegularExpression(pattern, flags);
}

QList<SearchMatch> findMatches(const DeckContent &content, const QString &text, SearchOptions options)
{
    const QRegularExpression pattern = searchPattern(text, options);
    QList<SearchMatch> matches;
    if (!pattern.isValid())
        return matches;
    for (int s = 0; s < content.slides.size(); ++s)
        for (const SlideElement &e : content.slides[s].elements)
            if (e.is(elementtype::text) && pattern.match(e.content).hasMatch())
                matches.append({s, e.id, e.content.left(60)});
    return matches;
}

int replaceAll(DeckContent &content, const QString &text, const QString &replacement, SearchOptions options)
{
    const QRegularExpression pattern = searchPattern(text, options);
    if (!pattern.isValid())
        return 0;
    int replaced = 0;
    for (DeckSlide &slide : content.slides)
        for (SlideElement &e : slide.elements) {
            if (!e.is(elementtype::text))
                continue;
            QString out;
            qsizetype from = 0;
            // Scans the original text while building `out`, so inserted text is never searched
            // again: replacing "a" with "aa" turns "banana" into "baanaanaa".
            for (QRegularExpressionMatchIterator it = pattern.globalMatch(e.content); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                out += QStringView(e.content).mid(from, m.capturedStart() - from);
                out += replacement;
                from = m.capturedEnd();
            }
            // True only without a match: a match has at least one character, so it moves `from`
            // past 0 even when the replacement is empty.
            if (from == 0 && out.isEmpty())
                continue;
            out += QStringView(e.content).mid(from);
            e.content = out;
            ++replaced;
        }
    return replaced;
}

} // namespace deck
