#pragma once
// Deck- and slide-level edits on a content value. Each returns what the editor needs to
// know afterwards (the slide to show, or whether anything happened).
#include "deck_content.h"

namespace deck {

namespace slideops {

// Sets the theme id, every slide's fill, top-level text colours (and fonts when the theme
// has a heading font) and the fill of top-level shapes that are not transparent.
void applyTheme(DeckContent &content, const QString &themeId);

// A blank slide after `index`; returns the new slide's index.
int insertBlankSlide(DeckContent &content, int index);
// A copy of slide `index` right after it, with a new slide id and its comments re-keyed to
// the copy (element ids unchanged); returns the copy's index.
int duplicateSlide(DeckContent &content, int index);
// Refused (nullopt) when it is the only slide or the index is out of range; otherwise the
// index of the slide to show: the same slide when it survives, else its neighbour.
std::optional<int> deleteSlide(DeckContent &content, int index, int current);
// Several slides at once; refused when none, or all, would go, or an index is out of range.
// Returns the index to show: the current slide when it survives, else the one now in its place.
std::optional<int> deleteSlides(DeckContent &content, QList<int> indices, int current);
// Moves slide `from` to `to`; returns the index to show (`to`), or nullopt when refused.
std::optional<int> moveSlide(DeckContent &content, int from, int to);
// Replaces the slide's elements by the layout's.
void setLayout(DeckSlide &slide, const QString &layoutId);
void applyTransitionToAll(DeckContent &content, const QString &transition);
// Trimmed text, or removed when the trimmed text is empty.
void setSectionTitle(DeckSlide &slide, const QString &text);
// Appends slides read elsewhere (imports); each gets a fresh id when it has none.
void appendSlides(DeckContent &content, const QList<DeckSlide> &slides);

} // namespace slideops

} // namespace deck
