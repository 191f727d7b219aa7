#pragma once
// The format painter: pressing it takes the look at the caret; the next selection made with
// the mouse gets that look and the painter turns off. Links and comments stay where they are.
#include "suite/common/richtext/model/node.h"

#include <QObject>

class QToolButton;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class FormatPainter : public QObject
{
    Q_OBJECT
public:
    FormatPainter(richtext::RichTextEditor *editor, QToolButton *button);

    bool armed() const { return m_armed; }
    void arm();
    void disarm();
    // The captured look on the selection; false (and still armed) when nothing is selected.
    bool paintSelection();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    richtext::RichTextEditor *m_editor;
    QToolButton *m_button;
    bool m_armed = false;
    QList<richtext::Mark> m_marks;
    QJsonObject m_blockAttrs; // textAlign, lineHeight, spaceBefore, spaceAfter
};

} // namespace writer
