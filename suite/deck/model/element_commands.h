#pragma once
// Edits of several elements of one slide: paste, group, align, distribute, move.
#include "deck_content.h"
#include "suite/common/canvas/arrange.h"

#include <QStringList>

namespace deck {

namespace elementops {

// The zIndex a new element takes: 1 + the largest on the slide (1 on an empty slide).
int nextZIndex(const DeckSlide &slide);
// A copy with new ids, its group children's included.
SlideElement withFreshIds(SlideElement element);
// The top-level elements of those ids, in slide-list order.
QList<SlideElement> elementsOf(const DeckSlide &slide, const QStringList &ids);
// Bounding box of the unrotated boxes.
QRectF boundsOf(const QList<SlideElement> &elements);

// Appends fresh-id copies at +20, +20, all with the same next zIndex; returns their ids.
QStringList pasteCopies(DeckSlide &slide, const QList<SlideElement> &copies);
// Removes the elements; returns how many went.
int removeElements(DeckSlide &slide, const QStringList &ids);

// Two or more elements become one group (new id, rotation 0, next zIndex) appended at
// the end, its box enclosing the members' turned boxes; returns the group's id, or an empty text when refused.
QString group(DeckSlide &slide, const QStringList &ids);
// The group's children come back with new ids and absolute positions (a rotated group
// hands its turn on to them); returns their ids, or nothing when `groupId` names no group.
QStringList ungroup(DeckSlide &slide, const QString &groupId);

using Align = canvaskit::Align;
// Two or more elements, against their common box; returns false when refused.
bool align(DeckSlide &slide, const QStringList &ids, Align how);
// Three or more elements: the outer two stay and the gaps between neighbours become equal.
bool distribute(DeckSlide &slide, const QStringList &ids, Qt::Orientation orientation);

// Moves the unlocked elements of those ids by dx, dy; returns the ids that moved.
QStringList moveBy(DeckSlide &slide, const QStringList &ids, double dx, double dy);

} // namespace elementops

} // namespace deck
