#pragma once
// Bars that follow the caret: the table toolbar under the ribbon while the caret is in a
// table, and the bubble menu just above a non-empty selection.
#include <QFrame>

namespace writer {

class WriterEditor;

class TableToolbar : public QFrame
{
    Q_OBJECT
public:
    TableToolbar(WriterEditor *editor, QWidget *parent = nullptr);
    // Shows itself while the caret is in a table.
    void follow();

private:
    WriterEditor *m_editor;
};

class BubbleMenu : public QFrame
{
    Q_OBJECT
public:
    BubbleMenu(WriterEditor *editor, QWidget *parent = nullptr);
    void setDark(bool dark);

private:
    WriterEditor *m_editor;
};

} // namespace writer
