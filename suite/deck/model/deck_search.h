#pragma once
// Find and replace over a deck: the top-level text elements of every slide, matched
// literally, with or without case and as whole words only.
#include "deck_content.h"

#include <QRegularExpression>

namespace deck {

struct SearchOptions
{
    bool matchCase = false;
    bool wholeWord = false;
};

// One text element holding the searched text at least once.
struct SearchMatch
{
    int slide = 0;
    QString elementId;
    QString excerpt; // the first 60 characters of its text
};

// The pattern the options make of the text; invalid when the text is blank.
QRegularExpression searchPattern(const QString &text, SearchOptions options);
// In slide order, then element order.
QList<SearchMatch> findMatches(const DeckContent &content, const QString &text, SearchOptions options);
// Replaces every occurrence in every matched element; returns the number of matched elements.
// The replacement is taken as it stands (no back references).
int replaceAll(DeckContent &content, const QString &text, const QString &replacement, SearchOptions options);

} // namespace deck
