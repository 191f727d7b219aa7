#pragma once
// "Insérer une équation": the LaTeX field, block or inline, a preview that follows every
// keystroke, the examples, and the buttons. A source with errors can still be inserted:
// its faulty part shows in red in the text, as in the preview.
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace writer {

// A formula painted at its natural size, centred.
class FormulaView : public QWidget
{
public:
    explicit FormulaView(QWidget *parent = nullptr);
    void setFormula(const QString &latex, bool display);
    void setInk(const QColor &ink);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_latex;
    bool m_display = true;
    QColor m_ink;
};

struct EquationExample
{
    const char16_t *labelKey;
    const char16_t *latex;
};
const QList<EquationExample> &equationExamples();

class EquationDialog : public frame::PageOverlay
{
    Q_OBJECT
public:
    explicit EquationDialog(QWidget *page);

    QPlainTextEdit *field() const { return m_field; }
    QPushButton *insertButton() const { return m_insert; }
    QLabel *errorLabel() const { return m_error; }
    bool blockMode() const;

Q_SIGNALS:
    void insertRequested(const QString &latex, bool block);

private:
    void refresh();

    QPlainTextEdit *m_field;
    QRadioButton *m_block;
    FormulaView *m_preview;
    QLabel *m_error;
    QPushButton *m_insert;
};

// The words of a reading error, in the interface language.
QString equationErrorText(const QString &latex);

} // namespace writer
