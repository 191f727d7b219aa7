/*
 * Lets the user write a LaTeX formula in an overlay and watch it drawn. Each change of the source
 * or the mode runs refresh, which passes the trimmed text to the preview and the error label and
 * switches the insert button. The dialog does not touch the document: it emits insertRequested and
 * leaves the insertion to the receiver. Insert, cancel and dismissal all end in deleteLater, so
 * the dialog must be created with new, and a pointer to it does not outlive its closing.
 */
#include "equation_dialog.h"
#include "suite/writer/ui/writer_texts.h"

#include "suite/common/math/formula.h"
#include "suite/frame/ui/theme/theme.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace writer {

// The list is made on the first call and shared afterwards. It holds text keys and not translated
// words, so the labels are looked up when a dialog is built.
const QList<EquationExample> &equationExamples()
{
    // Backslashes are doubled for C++: the four in the matrix entry reach LaTeX as two, which is
    // its row break.
    static const QList<EquationExample> examples{
        {u"exampleFraction", u"\\frac{a}{b}"},
        {u"exampleRoot", u"\\sqrt{x^2 + y^2}"},
        {u"exampleIntegral", u"\\int_0^\\infty e^{-x^2} dx"},
        {u"exampleSum", u"\\sum_{n=1}^{\\infty} \\frac{1}{n^2}"},
        {u"exampleVector", u"\\vec{F} = m\\vec{a}"},
        {u"exampleMatrix", u"\\begin{pmatrix} a & b \\\\ c & d \\end{pmatrix}"},
        {u"exampleEnergy", u"E = mc^2"},
        {u"examplePythagoras", u"a^2 + b^2 = c^2"},
        {u"exampleEuler", u"e^{i\\pi} + 1 = 0"},
        {u"exampleDerivative", u"f'(x) = \\lim_{h \\to 0} \\frac{f(x+h) - f(x)}{h}"},
    };
    return examples;
}

// Parses the source and words the error it reports; an empty result means no error, and refresh
// then hides the label. The detail goes only to the messages that are given it as an argument.
QString equationErrorText(const QString &latex)
{
    const math::MathError error = math::parseLatex(latex).error;
    const frame::TemplateArgs detail{{QStringLiteral("detail"), error.detail}};
    // There is no default branch, so a compiler can warn when an error code is added without a
    // text. The return after the switch covers a value outside the list.
    switch (error.code) {
    case math::MathError::None: return {};
    case math::MathError::UnknownCommand: return wt(u"mathUnknownCommand", detail);
    case math::MathError::MissingBrace: return wt(u"mathMissingBrace");
    case math::MathError::MissingArgument: return wt(u"mathMissingArgument", detail);
    case math::MathError::MissingRight: return wt(u"mathMissingRight");
    case math::MathError::MissingEnd: return wt(u"mathMissingEnd", detail);
    case math::MathError::UnexpectedBrace: return wt(u"mathUnexpectedBrace");
    }
    return {};
}

// The ink is taken from the theme once, here; a view that lives through a change of theme needs a
// setInk call.
FormulaView::FormulaView(QWidget *parent) : QWidget(parent), m_ink(frame::theme::text()) {}

// A new formula can have another size, so the layout is told to ask for sizeHint again besides the
// repaint. setInk changes colour alone and needs just the repaint.
void FormulaView::setFormula(const QString &latex, bool display)
{
    m_latex = latex;
    m_display = display;
    updateGeometry();
    update();
}

void FormulaView::setInk(const QColor &ink)
{
    m_ink = ink;
    update();
}

// Leaves 12 pixels on each side and keeps a height of at least 72: a formula 30 high gives 72, one
// 60 high gives 84. The size 22 and the display flag must match those in paintEvent, or the room
// asked for would not fit what is drawn.
QSize FormulaView::sizeHint() const
{
    const QSizeF size = math::Formula(m_latex, 22, m_display).size();
    return {int(size.width()) + 24, qMax(72, int(size.height()) + 24)};
}

// Lays the formula out again at each paint and centres it in both directions. In a view 300 wide,
// a formula of 200 starts at 50; one of 400 would start at -50 and is held at 8, so it is cut on
// the right.
void FormulaView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const math::Formula formula(m_latex, 22, m_display);
    const QSizeF size = formula.size();
    // Wider than the view: its start stays in sight.
    const double x = qMax(8.0, (width() - size.width()) / 2);
    formula.paint(painter, QPointF(x, (height() - size.height()) / 2), m_ink);
}

// Builds the widgets first, connects them next and fills the preview last, since refresh uses the
// field, the mode button, the preview, the error label and the insert button.
EquationDialog::EquationDialog(QWidget *page) : frame::PageOverlay(page, 560, wt(u"equationDialogTitle"))
{
    setObjectName(QStringLiteral("writerEquationDialog"));
    auto *codeLabel = new QLabel(wt(u"equationCode"));
    codeLabel->setProperty("role", "muted");
    m_field = new QPlainTextEdit(QStringLiteral("E = mc^2"));
    m_field->setObjectName(QStringLiteral("writerEquationField"));
    m_field->setPlaceholderText(QStringLiteral("\\frac{a}{b}"));
    // Tab goes to the next control instead of putting a tab character into the formula.
    m_field->setTabChangesFocus(true);
    QFont code(QStringLiteral("DejaVu Sans Mono"));
    code.setStyleHint(QFont::Monospace);
    code.setPixelSize(13);
    m_field->setFont(code);
    m_field->setFixedHeight(QFontMetrics(code).lineSpacing() * 3 + 16);

    auto *modeRow = new QHBoxLayout;
    auto *modeLabel = new QLabel(wt(u"equationMode"));
    modeLabel->setProperty("role", "muted");
    m_block = new QRadioButton(wt(u"equationBlock"));
    m_block->setObjectName(QStringLiteral("writerEquationBlock"));
    auto *inlineMode = new QRadioButton(wt(u"equationInline"));
    inlineMode->setObjectName(QStringLiteral("writerEquationInline"));
    m_block->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_block);
    modes->addButton(inlineMode);
    modeRow->addWidget(modeLabel);
    modeRow->addWidget(m_block);
    modeRow->addWidget(inlineMode);
    modeRow->addStretch();

    auto *previewLabel = new QLabel(wt(u"equationPreview"));
    previewLabel->setProperty("role", "muted");
    m_preview = new FormulaView;
    m_preview->setObjectName(QStringLiteral("writerEquationPreview"));
    // A plain QWidget subclass does not draw the border and background of a style sheet unless
    // this attribute is set.
    m_preview->setAttribute(Qt::WA_StyledBackground);
    m_preview->setStyleSheet(QStringLiteral("#writerEquationPreview { border: 1px solid %1; border-radius: 8px; background: %2; }")
                                 .arg(frame::theme::border().name(), frame::theme::isDark() ? QStringLiteral("#0f172a")
                                                                                              : QStringLiteral("#f8fafc")));
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("writerEquationError"));
    m_error->setProperty("role", "error");
    m_error->setWordWrap(true);

    auto *examplesLabel = new QLabel(wt(u"equationExamples"));
    examplesLabel->setProperty("role", "muted");
    auto *examples = new QGridLayout;
    examples->setSpacing(6);
    for (int i = 0; i < equationExamples().size(); ++i) {
        const EquationExample &example = equationExamples()[i];
        auto *button = new QPushButton(wt(example.labelKey));
        button->setObjectName(QStringLiteral("writerEquationExample"));
        button->setToolTip(QString::fromUtf16(example.latex));
        button->setCursor(Qt::PointingHandCursor);
        // The handler keeps its own copy of the formula. Setting the text fires textChanged, so
        // the preview follows without a further call.
        connect(button, &QPushButton::clicked, this, [this, latex = QString::fromUtf16(example.latex)] {
            m_field->setPlainText(latex);
            m_field->setFocus();
        });
        // Five to a row: example 7 goes to row 1, column 2.
        examples->addWidget(button, i / 5, i % 5);
    }

    auto *buttons = new QHBoxLayout;
    auto *cancel = new QPushButton(wt(u"sourceCancel"));
    cancel->setObjectName(QStringLiteral("writerEquationCancel"));
    m_insert = new QPushButton(wt(u"equationInsert"));
    m_insert->setObjectName(QStringLiteral("writerEquationInsert"));
    m_insert->setProperty("role", "primary");
    m_insert->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(m_insert);
    connect(cancel, &QPushButton::clicked, this, &QObject::deleteLater);
    connect(this, &frame::PageOverlay::dismissed, this, &QObject::deleteLater);
    // The signal goes out before the deletion is asked for, and deleteLater waits for the event
    // loop, so directly connected receivers still find the dialog alive.
    connect(m_insert, &QPushButton::clicked, this, [this] {
        Q_EMIT insertRequested(m_field->toPlainText().trimmed(), blockMode());
        deleteLater();
    });
    connect(m_field, &QPlainTextEdit::textChanged, this, &EquationDialog::refresh);
    // One connection serves both modes: the two buttons exclude each other, so choosing inline
    // unchecks this one and fires toggled too.
    connect(m_block, &QRadioButton::toggled, this, &EquationDialog::refresh);

    body()->addWidget(codeLabel);
    body()->addWidget(m_field);
    body()->addLayout(modeRow);
    body()->addWidget(previewLabel);
    body()->addWidget(m_preview);
    body()->addWidget(m_error);
    body()->addWidget(examplesLabel);
    body()->addLayout(examples);
    body()->addLayout(buttons);
    // The first text and mode were set before the connections, so nothing has filled the preview
    // yet.
    refresh();
    m_field->setFocus();
    // With the sample formula selected, the first key typed replaces it.
    m_field->selectAll();
}

bool EquationDialog::blockMode() const { return m_block->isChecked(); }

void EquationDialog::refresh()
{
    const QString latex = m_field->toPlainText().trimmed();
    m_preview->setFormula(latex.isEmpty() ? QStringLiteral("\\square") : latex, blockMode());
    const QString error = equationErrorText(latex);
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
    m_insert->setEnabled(!latex.isEmpty());
}

} // namespace writer
