#pragma once
// The headings of the text at the left edge, in one of two forms: "Table des matières"
// (levels 1 to 3 with their estimated page, and "Insérer dans le document" that puts a
// live contents block at the caret) or "Carte mentale" (levels 1 to 6 as a tree, each
// heading under the last one of a smaller level, branches folding). A click brings the
// heading to the top of the view. Both follow every change of the text.
#include "reference_panel.h"

#include "suite/common/richtext/editor/document_numbers.h"
#include "suite/writer/model/references/outline.h"

#include <QSet>

namespace richtext {
class RichTextEditor;
}

namespace writer {

class ContentsPanel : public ReferencePanel
{
    Q_OBJECT
public:
    enum Form { Contents, HeadingTree };
    ContentsPanel(richtext::RichTextEditor *editor, Form form, QWidget *parent = nullptr);
    void refresh();

Q_SIGNALS:
    void revealRequested(int position, bool centre);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void build();
    void addTree(const QList<OutlineNode> &nodes, int depth);
    QWidget *entry(const richtext::DocumentHeading &heading, int indent, const QString &prefix, const QString &suffix,
                   const QColor &colour);

    richtext::RichTextEditor *m_editor;
    Form m_form;
    QList<richtext::DocumentHeading> m_headings;
    QSet<int> m_closed; // heading indexes whose branch is folded
    QWidget *m_insert = nullptr;
    bool m_built = false;
};

} // namespace writer
