#pragma once
// "Raccourcis clavier": the editor's and the show's keys in five groups.
#include <QDialog>

namespace frame {
struct FrameContext;
}

namespace deck {

class ShortcutsDialog : public QDialog
{
    Q_OBJECT
public:
    ShortcutsDialog(frame::FrameContext &frame, QWidget *parent);
};

} // namespace deck
