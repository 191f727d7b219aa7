/*
 * Builds a modal-style form whose answers are read back through type(), range() and destination()
 * once the dialog has been accepted. The constructor creates the fields from the caller's starting
 * texts and wires them to one check that enables the insert button. The getters read the widgets
 * directly, so there is no second copy of the input to keep in step. The texts are trimmed but not
 * parsed: whether they name real cells is not checked here.
 */
#include "sparkline_dialog.h"

#include "dialog_parts.h"
#include "suite/frame/model/i18n/translations.h"
#include "suite/frame/ui/frame_context.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace sheets {

SparklineDialog::SparklineDialog(frame::FrameContext &frame, const QString &range, const QString &destination, QWidget *parent)
    : QDialog(parent)
{
    auto tr = [&frame](const char16_t *key) { return frame.tr(u"sheets", QStringView(key)); };
    setObjectName(QStringLiteral("sheetsSparklineDialog"));
    setWindowTitle(tr(u"sparklineTitle"));
    setMinimumWidth(420);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(tr(u"sparklineTitle"));
    title->setProperty("role", "heading");
    layout->addWidget(title);

    layout->addWidget(fieldTitle(tr(u"chartType")));
    auto *typeRow = new QHBoxLayout;
    m_types = new QButtonGroup(this);
    // The ids 0 and 1 are what type() reads back. One button is checked from the start, so the
    // group begins with a valid choice.
    choiceButton(tr(u"sparklineLine"), QStringLiteral("sheetsSparklineType_line"), m_types, 0, typeRow)->setChecked(true);
    choiceButton(tr(u"sparklineBars"), QStringLiteral("sheetsSparklineType_bar"), m_types, 1, typeRow);
    typeRow->addStretch();
    layout->addLayout(typeRow);

    layout->addWidget(fieldTitle(tr(u"chartRange"), tr(u"sparklineRangeHint")));
    m_range = new QLineEdit(range);
    m_range->setObjectName(QStringLiteral("sheetsSparklineRange"));
    m_range->setPlaceholderText(QStringLiteral("B1:G1"));
    layout->addWidget(m_range);
    layout->addWidget(fieldTitle(tr(u"sparklineDestination"), tr(u"sparklineDestinationHint")));
    m_destination = new QLineEdit(destination);
    m_destination->setObjectName(QStringLiteral("sheetsSparklineDestination"));
    m_destination->setPlaceholderText(QStringLiteral("H1"));
    layout->addWidget(m_destination);
    layout->addStretch();

    auto *buttons = new QDialogButtonBox;
    buttons->addButton(frame.tr(u"common", u"cancel"), QDialogButtonBox::RejectRole);
    m_insert = buttons->addButton(tr(u"chartInsert"), QDialogButtonBox::AcceptRole);
    m_insert->setObjectName(QStringLiteral("sheetsSparklineInsert"));
    m_insert->setProperty("role", "primary");
    m_insert->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The constructor's parameters range and destination hide the methods of the same name, hence
    // this->. Going through the getters means a field holding only spaces counts as empty.
    auto refresh = [this] { m_insert->setEnabled(!this->range().isEmpty() && !this->destination().isEmpty()); };
    connect(m_range, &QLineEdit::textChanged, this, refresh);
    connect(m_destination, &QLineEdit::textChanged, this, refresh);
    // textChanged does not fire for the texts given to the QLineEdit constructors, so the first
    // state must be set by hand.
    refresh();
}

QString SparklineDialog::type() const
{
    // Any id other than 1, including the -1 of a group with nothing checked, reads as a line.
    return m_types->checkedId() == 1 ? QStringLiteral("bar") : QStringLiteral("line");
}

QString SparklineDialog::range() const
{
    return m_range->text().trimmed();
}

QString SparklineDialog::destination() const
{
    return m_destination->text().trimmed();
}

} // namespace sheets
