#pragma once
// Find and replace in the editor. Matches are literal and never span a change of formatting;
// every replacement is one undo step, replacing all included.
#include "suite/common/richtext/editor/text_search.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace richtext {
class RichTextEditor;
}

namespace writer {

class FindBar : public QFrame
{
    Q_OBJECT
public:
    FindBar(richtext::RichTextEditor *editor, QWidget *parent = nullptr);

    // Shown over the top right corner of `area`, a widget of the same page.
    void floatOver(QWidget *area);
    void open(bool replace);
    void close();
    bool findNext() { return step(+1); }
    bool findPrevious() { return step(-1); }
    bool replaceCurrent();
    int replaceAll();
    void refreshTexts();

    const QList<richtext::TextRange> &matches() const { return m_matches; }
    int current() const { return m_current; }
    QLineEdit *findField() const { return m_find; }
    QLineEdit *replaceField() const { return m_replace; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();
    void setReplaceShown(bool shown);
    void recompute();
    void restart();
    bool step(int delta);
    void selectCurrent();
    void updateControls();

    richtext::RichTextEditor *m_editor;
    QWidget *m_area = nullptr;
    QList<richtext::TextRange> m_matches;
    int m_current = -1;
    QLabel *m_title;
    QToolButton *m_toggle;
    QToolButton *m_close;
    QLineEdit *m_find;
    QLabel *m_counter;
    QToolButton *m_matchCase;
    QToolButton *m_previous;
    QToolButton *m_next;
    QWidget *m_replaceRow;
    QLineEdit *m_replace;
    QPushButton *m_replaceOne;
    QPushButton *m_replaceAll;
};

} // namespace writer
