#pragma once
// "Vue trieuse": every slide as a card in a grid, in place of the editor's body. Click,
// Ctrl+click and Shift+click select; a double-click opens that slide; pulling a card onto
// another moves the slide there; Delete removes the selection when one slide would remain.
#include "suite/deck/model/sorter_selection.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace frame {
struct FrameContext;
}

class QLabel;
class QScrollArea;

namespace deck {

class DeckEditor;
class SlideCommands;
class SorterGrid;

class SlideSorter : public QWidget
{
    Q_OBJECT
public:
    SlideSorter(frame::FrameContext &frame, DeckEditor &editor, SlideCommands &slides, QWidget *parent = nullptr);

    // Selection from the editor's current slide, and a fresh picture of the deck.
    void open();
    const SorterSelection &selection() const { return m_selection; }
    SorterSelection &selection() { return m_selection; }
    // Delete: refused when no slide would remain.
    bool deleteSelected();
    // Where card i is drawn, in the grid's coordinates (tests and pointer helpers).
    QRect cardRect(int index) const;
    QWidget *grid() const;
    void applyLook();

Q_SIGNALS:
    void closeRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    friend class SorterGrid;
    void refresh();
    QString footerText() const;

    frame::FrameContext &m_frame;
    DeckEditor &m_editor;
    SlideCommands &m_slides;
    SorterSelection m_selection;
    SorterGrid *m_grid;
    QScrollArea *m_scroll;
    QLabel *m_footer;
};

} // namespace deck
