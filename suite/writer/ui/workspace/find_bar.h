#pragma once
// Find and replace in the editor: the next match is selected; replacing goes through the
// editor's undo steps.
#include <QWidget>

class QLabel;
class QLineEdit;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class FindBar : public QWidget
{
    Q_OBJECT
public:
    FindBar(richtext::RichTextEditor *editor, QWidget *parent = nullptr);

    void open(bool replace);
    bool findNext();
    bool replaceCurrent();
    int replaceAll();
    QLineEdit *findField() const { return m_find; }
    QLineEdit *replaceField() const { return m_replace; }

private:
    richtext::RichTextEditor *m_editor;
    QLineEdit *m_find;
    QLineEdit *m_replace;
    QWidget *m_replaceRow;
    QLabel *m_status;
};

} // namespace writer
