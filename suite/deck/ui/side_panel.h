#pragma once
// The editor's right-hand panels (find, comments, versions) share one frame: a fixed
// width, a title and a close button above the panel's own content.
#include <QString>

class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace frame {
class FrameContext;
}

namespace deck {

struct SidePanelFrame
{
    QVBoxLayout *column = nullptr;
    QLabel *title = nullptr;
    QToolButton *close = nullptr;
};

// Lays out `panel` and names it and its close button (styles and tests find them by name).
SidePanelFrame buildSidePanel(QWidget &panel, frame::FrameContext &frame, const QString &panelName, const QString &closeName);

// The close icon is drawn in the look's ink: a switch of look draws it again.
void redrawCloseIcon(QWidget &panel, const QString &closeName);

} // namespace deck
