#pragma once
// "Raccourcis clavier": the editor's and the show's keys in five groups.
#include <QDialog>

struct FrameContext;

namespace deck {

class ShortcutsDialog : public QDialog
{
    Q_OBJECT
public:
    ShortcutsDialog(FrameContext &frame, QWidget *parent);
};

} // namespace deck
