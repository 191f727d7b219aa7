#pragma once
// The editor's page-level keys and what they do; Ctrl stands for Cmd as well.
#include <QPointF>
#include <Qt>

namespace deck {

enum class DeckKeyAction {
    None,
    Undo,
    Redo,
    StartShow,
    LeaveFocus,
    ToggleShortcuts,
    ToggleSorter,
    ToggleFind,
    Copy,
    Paste,
    Duplicate,
    Group,
    Ungroup,
    DeleteSelection,
    Nudge,
};

struct DeckKey
{
    DeckKeyAction action = DeckKeyAction::None;
    QPointF nudge; // for Nudge: 1 unit, 10 with Shift
};

// `inTextField`: a text field, text area or editable field has the focus, where only
// undo, redo, F5, Escape, the sorter and find still act.
DeckKey deckKeyAction(int key, Qt::KeyboardModifiers modifiers, bool inTextField);

} // namespace deck
