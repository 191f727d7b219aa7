#pragma once
// A text area for a comment or a reply with its two buttons: the submit button stays
// disabled while the text is blank, Ctrl+Enter submits, Escape cancels.
#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace writer {

class CommentEditor : public QWidget
{
    Q_OBJECT
public:
    CommentEditor(const QString &placeholder, const QString &submitText, int lines, QWidget *parent = nullptr);

    QPlainTextEdit *field() const { return m_field; }
    QPushButton *submitButton() const { return m_submit; }

Q_SIGNALS:
    void submitted(const QString &text); // trimmed, never empty
    void cancelled();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void submit();

    QPlainTextEdit *m_field;
    QPushButton *m_submit;
};

} // namespace writer
