#pragma once
// A labelled value that turns into an input when clicked. Enter or leaving saves the
// trimmed value, Escape cancels. A required field refuses an empty value.
#include <QFrame>
#include <functional>

class QLabel;
class QLineEdit;
class QStackedWidget;

namespace contacts {

class EditableField : public QFrame
{
    Q_OBJECT
public:
    EditableField(const QString &icon, const QString &label, const QString &placeholder, QWidget *parent = nullptr);

    void setValue(const QString &value);
    void setRequired(const QString &message) { m_requiredMessage = message; }
    void setHint(const QString &hint);
    void setInputHint(const QString &placeholder, Qt::InputMethodHints hints);
    void setOnSave(std::function<void(const QString &)> onSave) { m_onSave = std::move(onSave); }
    bool isEditing() const;
    void startEditing();
    QLineEdit *input() const { return m_input; }
    QLabel *valueLabel() const { return m_value; }
    QLabel *errorLabel() const { return m_error; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void finish(bool save);

    QString m_valueText;
    QString m_placeholder;
    QString m_requiredMessage;
    QLabel *m_value;
    QLabel *m_hint;
    QLabel *m_error;
    QLineEdit *m_input;
    QStackedWidget *m_stack;
    std::function<void(const QString &)> m_onSave;
    bool m_finishing = false;
};

} // namespace contacts