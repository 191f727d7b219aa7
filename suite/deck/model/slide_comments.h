#pragma once
// Comments of one slide: adding, replying, resolving and deleting, each a change of the
// slide (saved and undoable), and the ages the comments panel shows.
#include "deck_content.h"

namespace deck {

namespace commentops {

// The comments listed for the slide: those keyed to its id.
QList<SlideComment> commentsOf(const DeckSlide &slide);
int openCount(const DeckSlide &slide);
int openCount(const DeckContent &content);

// Blank text is ignored (false). Text is trimmed; the author is "Moi".
bool add(DeckSlide &slide, const QString &text, qint64 nowMs);
bool reply(DeckSlide &slide, const QString &commentId, const QString &text, qint64 nowMs);
bool toggleResolved(DeckSlide &slide, const QString &commentId);
bool remove(DeckSlide &slide, const QString &commentId);

// "il y a quelques secondes", "il y a 5 min", "il y a 3 h", then "03 déc." (English alike).
QString commentAge(qint64 whenMs, qint64 nowMs, QStringView lang);

} // namespace commentops

} // namespace deck
