#pragma once
// Bars that follow the caret: the table toolbar under the ribbon while the caret is in a
// table, and the bubble menu just above a non-empty selection.
#include <QFrame>

namespace richtext {
class RichTextEditor;
}

namespace writer {

class TableToolbar : public QFrame
{
    Q_OBJECT
public:
    TableToolbar(richtext::RichTextEditor *editor, QWidget *parent = nullptr);
    // Shows itself while the caret is in a table.
    void follow();

private:
    richtext::RichTextEditor *m_editor;
};

class BubbleMenu : public QFrame
{
    Q_OBJECT
public:
    BubbleMenu(richtext::RichTextEditor *editor, QWidget *parent = nullptr);
    void setDark(bool dark);

Q_SIGNALS:
    void commentRequested();

private:
    richtext::RichTextEditor *m_editor;
};

} // namespace writer
