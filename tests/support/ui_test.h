#pragma once
// What every UI test program shares: its main() makes the QApplication on the offscreen
// platform and installs one manual clock that every autosave runs on. A test moves it
// past a delay instead of waiting: uiClock().advance(WorkbookSaver::kDelayMs).
#include "support/manual_clock.h"

#include <QApplication>
#include <QWidget>

ManualClock &uiClock();

// Delivers every queued call, zero-delay timer and deferred deletion: after it, an
// asynchronous answer that was due has arrived, and one that did not arrive never will.
void drainEvents();

// A few rounds of posted events: enough for a page just shown to lay itself out and paint.
inline void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// The first child of root with this object name that a person can see.
template <class W>
W *visibleChild(const QWidget &root, const QString &name)
{
    for (W *w : root.findChildren<W *>(name))
        if (w->isVisible())
            return w;
    return nullptr;
}
