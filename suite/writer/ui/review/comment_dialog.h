#pragma once
// "Ajouter un commentaire": the passage between « and », the comment's text area and
// its buttons. A click beside the card or Escape cancels; the dialog goes either way.
#include "suite/frame/ui/widgets/page_overlay.h"

namespace writer {

class CommentEditor;

class CommentDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    CommentDialog(QWidget *page, const QString &quote);
    CommentEditor *editor() const { return m_editor; }

Q_SIGNALS:
    void submitted(const QString &text);

private:
    CommentEditor *m_editor;
};

// «passage», cut with "…" past 160 characters.
QString quoted(const QString &passage);

} // namespace writer
