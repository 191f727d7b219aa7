#pragma once
// Puts, changes or removes the link at the caret (the whole link, or the selection).
// Only web, mail and phone addresses are accepted.
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QTextCursor>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class LinkDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    LinkDialog(QWidget *page, richtext::RichTextEditor *editor);

    bool apply();
    void removeLink();
    QLineEdit *addressField() const { return m_address; }
    QCheckBox *newTabBox() const { return m_newTab; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void finish();

    richtext::RichTextEditor *m_editor;
    QTextCursor m_range; // the link at the caret, or the selection
    QLineEdit *m_address;
    QCheckBox *m_newTab;
    QLabel *m_error;
};

} // namespace writer
