#pragma once
// "Collage spécial": what of the copied cells to paste.
#include "suite/sheets/model/cell_clipboard.h"

#include <QDialog>

namespace frame {
struct FrameContext;
}

class QButtonGroup;

namespace sheets {

class PasteSpecialDialog : public QDialog
{
    Q_OBJECT
public:
    PasteSpecialDialog(frame::FrameContext &frame, QWidget *parent);
    PasteMode mode() const;
    void setMode(PasteMode mode);

private:
    QButtonGroup *m_choices;
};

} // namespace sheets
