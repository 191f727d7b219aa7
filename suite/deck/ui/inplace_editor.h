#pragma once
// The editable field opened over a text element or a table cell. It reports once, when
// it is left: committed with its text, or cancelled.
#include <QTextEdit>

namespace deck {

class InPlaceEditor : public QTextEdit
{
    Q_OBJECT
public:
    enum class Kind {
        Text, // Escape and leaving both store; Enter is a line break
        Cell, // Enter stores, Shift+Enter is a line break, Escape drops the change
    };
    InPlaceEditor(Kind kind, QWidget *parent);

    Kind kind() const { return m_kind; }
    // Lines at this multiple of the font size, placed at the top, middle or bottom.
    void setLayout(double lineHeight, Qt::Alignment vertical);
    void finish(bool store);

Q_SIGNALS:
    void committed(const QString &text);
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();

    Kind m_kind;
    bool m_done = false;
    double m_lineHeight = 1.3;
    Qt::Alignment m_vertical = Qt::AlignTop;
};

} // namespace deck
