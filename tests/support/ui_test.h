#pragma once
// What every UI test program shares: its main() makes the QApplication on the offscreen
// platform and installs one manual clock that every autosave runs on. A test moves it
// past a delay instead of waiting: uiClock().advance(WorkbookSaver::kDelayMs).
#include "support/manual_clock.h"

ManualClock &uiClock();

// Delivers every queued call, zero-delay timer and deferred deletion: after it, an
// asynchronous answer that was due has arrived, and one that did not arrive never will.
void drainEvents();
