/*
 * Maps a key press to one editor action through a chain of tests where the first match wins, so
 * the order of the tests decides which shortcuts work while typing.
 */
#include "deck_keys.h"

namespace deck {

DeckKey deckKeyAction(int key, Qt::KeyboardModifiers modifiers, bool inTextField)
{
    const bool ctrl = modifiers & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = modifiers & Qt::ShiftModifier;
    auto act = [](DeckKeyAction a) { return DeckKey{a, {}}; };

    if (ctrl && key == Qt::Key_Z)
        return act(shift ? DeckKeyAction::Redo : DeckKeyAction::Undo);
    if (ctrl && key == Qt::Key_Y)
        return act(DeckKeyAction::Redo);
    if (key == Qt::Key_F5)
        return act(DeckKeyAction::StartShow);
    if (key == Qt::Key_Escape)
        return act(DeckKeyAction::LeaveFocus);
    if (ctrl && shift && key == Qt::Key_S)
        return act(DeckKeyAction::ToggleSorter);
    if (ctrl && key == Qt::Key_F)
        return act(DeckKeyAction::ToggleFind);
    // The dividing line: tests above it act everywhere, those below only outside text fields. A
    // shortcut moved above it would take keys such as Delete or the arrows away from text editing.
    if (inTextField)
        return {};

    // Modifiers are ignored because many keyboard layouts need Shift to type a question mark.
    if (key == Qt::Key_Question)
        return act(DeckKeyAction::ToggleShortcuts);
    if (ctrl && key == Qt::Key_C)
        return act(DeckKeyAction::Copy);
    if (ctrl && key == Qt::Key_V)
        return act(DeckKeyAction::Paste);
    if (ctrl && key == Qt::Key_D)
        return act(DeckKeyAction::Duplicate);
    if (ctrl && key == Qt::Key_G)
        return act(shift ? DeckKeyAction::Ungroup : DeckKeyAction::Group);
    if (!ctrl && (key == Qt::Key_Delete || key == Qt::Key_Backspace))
        return act(DeckKeyAction::DeleteSelection);
    if (!ctrl) {
        // Shift+Left gives (-10, 0), plain Down (0, 1); with Ctrl the arrows give None.
        const double step = shift ? 10 : 1;
        switch (key) {
        case Qt::Key_Left: return {DeckKeyAction::Nudge, QPointF(-step, 0)};
        case Qt::Key_Right: return {DeckKeyAction::Nudge, QPointF(step, 0)};
        case Qt::Key_Up: return {DeckKeyAction::Nudge, QPointF(0, -step)};
        case Qt::Key_Down: return {DeckKeyAction::Nudge, QPointF(0, step)};
        default: break;
        }
    }
    return {};
}

} // namespace deck
